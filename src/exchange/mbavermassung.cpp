/*
 * Breaks a dimension into line, arc and text records. mbavermassungexportieren reads the dimension
 * in a slot and hands its points, by kind, to one of three writers: for lengths and radii, for
 * angles, or for height markers. The writers get the points as arguments but take settings, number
 * text, number position and scale from program-wide variables, so these must belong to the same
 * dimension when a writer is called. Angles are in degrees, counterclockwise on a sheet whose y
 * grows downward.
 */
#include "exchange/mbavermassung.h"

#include <cmath>

#include "exchange/mbaspeichern.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/fonts.h"
#include "platform/rounding.h"

namespace {

using P = Massexportpunkt;
constexpr double grad = M_PI / 180.0;

// The sine is negated because y grows downward: u(90) is (0, -1), up the sheet.
P u(double phi) { return {std::cos(phi * grad), -std::sin(phi * grad)}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }
double laenge(P a, P b) { return std::hypot(b.x - a.x, b.y - a.y); }
// 0 <= angle < 360, 90 pointing to smaller y.
double winkel(P a, P b) {
    double w = std::atan2(-(b.y - a.y), b.x - a.x) / grad;
    if (w < 0) w += 360;
    if (w >= 360) w -= 360;
    return w;
}
double runden(double v) { return platform::roundEven(v); }
P runden(P p) { return {runden(p.x), runden(p.y)}; }

void linie(std::uint8_t stift, P a, P b) { mbamasslinieschreiben(stift, a.x, a.y, b.x, b.y); }

struct Textmass {
    double breite = 0, hoehe = 0;  // pixels
};
Textmass messen(const QString& font, const QString& text, double pixelhoehe) {
    // The clamp has to come before the conversion, as an int cannot hold every double.
    const int px = std::max(1, static_cast<int>(std::clamp(pixelhoehe, 1.0, 1e6)));
    const QFont f = platform::windowsFont(font, px);
    return {platform::textWidth(f, text), platform::textHeight(f)};
}

// The position (0, 0) stands for none given; one coordinate other than 0 makes it a manual one.
bool manuell() { return masszahlpositionx != 0 || masszahlpositiony != 0; }

// The number with the drawing's unit: fixed decimals, or the imperial
// fraction.
QString zahltext(double v, int stellen, bool imperial) {
    if (imperial) {
        // zollbruchtext gets whole ten-thousandths: 2.5 is passed as 25000. Values outside the
        // limit, NaN among them, are passed as 0 so that the conversion stays defined.
        const double w = runden(v * 10000);
        return zollbruchtext(std::fabs(w) < 9e15 ? static_cast<std::int64_t>(w) : 0);
    }
    return mbafestkomma(v, stellen);
}

}  // namespace

QString mbafestkomma(double v, int nachkommastellen) {
    if (nachkommastellen < 0 || nachkommastellen > 4) return {};
    return QString::number(v, 'f', nachkommastellen);
}

void mbavermassungexportieren(std::int32_t slot, std::uint8_t stift) {
    const std::uint8_t altroh = vermassungrohlesen;
    vermassungrohlesen = 1;
    // Puts both globals back on every way out, exceptions included. Massstabwechsel is declared
    // later and so destroyed first, which leaves the last word on the scale to this.
    struct Zurueck {
        std::uint8_t a;
        double m = zeichnungsmassstab;
        ~Zurueck() {
            vermassungrohlesen = a;
            zeichnungsmassstab = m;
        }
    } zurueck{altroh};
    double x1, y1, x2, y2, x3, y3, x4, y4;
    std::uint8_t art = 0;
    vermassunglesen(slot, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    Massstabwechsel massstab(vermassungssatz(slot) ? vermassungssatz(slot)->planteil : aktplanteil);
    const P p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};
    const std::int32_t farbe = objektfarbe;
    // Kinds 7, 8, 9 and 11 match no branch and write nothing.
    if (art <= 6)
        mbavermassungschreiben(art, stift, farbe, p1, p2, p3, p4);
    else if (art == 10)
        mbawinkelvermassungschreiben(stift, farbe, p1, p2, p3, p4);
    else if (art >= 12)
        mbahoehenkoteschreiben(art, stift, farbe, p1, p2, p3, p4);
}

// The number comes from the distance p3 to p4, the layout from the dimension line p1 to p2.
// Everything is worked out first; the lambdas then write the records in the order chosen at the
// end.
void mbavermassungschreiben(std::uint8_t art, std::uint8_t stift, std::int32_t farbe, P p1, P p2,
                            P p3, P p4) {
    const Vermassungseinstellungen& v = vermassungsobjektwerte;
    const P m = 0.5 * (p1 + p2);
    const double L = laenge(p1, p2);
    const double a = winkel(p1, p2);
    const double s = v.begrenzungsgroesse, o = v.masslinienueberstand,
                 e = v.masshilfslinienueberstand, l = v.masshilfslinienlaenge;
    const double hT = v.texthoehe, hTol = v.toleranztexthoehe;

    // 1. The value text.
    QString V;
    if (!vermassungstext.isEmpty()) {
        V = vermassungstext;
    } else {
        int stellen = v.nachkommastellen;
        double faktor = einheitenfaktor;
        bool imperial = !(einheit < 5 || v.englischdezimal != 0);
        // Codes 5 to 9 mean 0 to 4 decimals with the factor 0.1: code 7 at scale 1 turns a length
        // of 1234 into 123.40.
        if (stellen >= 5 && stellen <= 9) {
            // Centimetre decimals: as the height markers show them.
            stellen -= 5;
            faktor = 0.1;
            imperial = false;
        }
        const double wert = runden(laenge(p3, p4) * faktor * zeichnungsmassstab * 10000) / 10000;
        V = imperial ? zahltext(wert, stellen, true)
                     : (stellen <= 3 || v.nachkommastellen >= 5 ? mbafestkomma(wert, stellen)
                                                                : QString());
        // Each sign goes in front of those already there, so kind 5 with all of them set reads
        // ~ØD12.5.
        if (art == 6 && v.zeichenR != 0) V = QStringLiteral("R") + V;
        if (art == 5 && v.zeichenD != 0) V = QStringLiteral("D") + V;
        if (art == 5 && v.zeichenDurchmesser != 0) V = QStringLiteral("Ø") + V;
        if (v.zeichenungefaehr != 0) V = QStringLiteral("~") + V;
        if (v.einheitanzeigen != 0) V += QStringLiteral(" ") + einheitenname;
    }

    // 2. Direction of the text.
    const double aT = (a > 91 && a < 271) ? a + 180 : a;
    const double aTw = runden(aT * 10) / 10;
    const P t = u(aT), n = u(aT + 90);

    // 3. Measure.
    const Textmass tm = messen(v.fontname, V, runden(hT * 157));
    const double w = tm.breite / 100, h = tm.hoehe / 100;

    // 4. Placement.
    const bool pfeil = v.begrenzungsart == 0;
    // With L = 30 and s = 3, arrows leave 21 for the text, the other marks 25.5.
    const bool passt = pfeil ? L - 3 * s > w : L - 1.5 * s > w;
    const bool innen = !(v.textrechts != 0 && !passt);
    const bool radiusaussenlinks = !innen && art == 6 && a > 90 && a < 271;
    // X is the start of the text on the dimension line. Outside, it lies 2 s past the line's end:
    // L = 20 and s = 3 give 16 from the middle, 6 beyond the end.
    P X;
    if (innen)
        X = m - (w / 2) * t;
    else if (radiusaussenlinks)
        X = m - ((4 * s + L + 2 * w) / 2) * t;
    else
        X = m + ((4 * s + L) / 2) * t;

    // 5. Reference point.
    const int pos = v.textposition;
    // Moves from the line to the text's upper edge. With h = 10 that is 11 up for position 0,
    // leaving 1 free above the line, 5 up for 1, and 1 down otherwise.
    auto versatz = [&](P x) {
        return pos == 0 ? x + (1.1 * h) * n : pos == 1 ? x + (0.5 * h) * n : x - (0.1 * h) * n;
    };
    const bool man = manuell();
    const P mpos{masszahlpositionx, masszahlpositiony};
    const P Q = man ? mpos : versatz(X);

    // 7. Tolerance (worked out before any record, written after the value).
    QString T1 = v.obertoleranz;
    const QString T2 = v.untertoleranz;
    const bool toleranz = !T1.isEmpty() || !T2.isEmpty();
    double w2 = 0, h2 = 0;
    P Q2;
    if (toleranz) {
        const Textmass t2m = messen(v.fontname, T1, runden(1.57 * hTol) * 100);
        w2 = t2m.breite / 100;
        h2 = t2m.hoehe / 100;
        P X2;
        if (man)
            X2 = mpos + (1.15 * w) * t;
        else if (innen)
            X2 = m + (0.65 * w) * t;
        else if (radiusaussenlinks)
            X2 = X;
        else
            X2 = m + ((4 * s + L) / 2 + w) * t;
        if (T2.isEmpty() && v.plusminus != 0) T1 = QStringLiteral("±") + T1;
        const bool hoch = !T2.isEmpty() || v.toleranznichthoch == 0;
        if (man)
            Q2 = X2 + (0.25 * h2) * n;
        else if (hoch)
            Q2 = pos == 0   ? X2 + (0.7 * h + 0.75 * h2) * n
                 : pos == 1 ? X2 + (0.75 * h2) * n
                            : X2 + (0.75 * h2 - 0.6 * h) * n;
        else
            Q2 = versatz(X2);
    }
    auto texte = [&] {
        mbamasstextschreiben(V, v.fontname, Q.x, Q.y, hT, aTw);
        if (toleranz && !T1.isEmpty()) mbamasstextschreiben(T1, v.fontname, Q2.x, Q2.y, hTol, aTw);
    };

    // 8. Lines.
    const P ua = u(a);
    // Text centred on the line interrupts it. A manual position gets the whole line; kind 6 with
    // its text outside gets none here, only the short piece from ueberstaende.
    auto masslinie = [&] {
        if (!man && pos == 1 && innen) {
            linie(stift, m - ((w + 1) / 2) * ua, p1);
            linie(stift, m + ((w + 1) / 2 + w2) * ua, p2);
        } else if (man || !(art == 6 && !innen)) {
            linie(stift, p1, p2);
        }
    };
    // ueberstaende may turn phi and begrenzungen reads it, so begrenzungen has to run later. With
    // a = 0 and s = 3, the arrow at p1 has its base 3 to the left, and 3 to the right once phi is
    // 180.
    double phi = a;
    auto ueberstaende = [&] {
        if (o > 0 && art != 6) {
            phi = a + 180;
            linie(stift, p1 - o * ua, p1);
            linie(stift, p2 + o * ua, p2);
        }
        if (!man && art == 6 && !innen) {
            phi = a + 180;
            linie(stift, p2 + (2 * s) * ua, p2);
        }
    };
    const std::uint8_t bs = v.begrenzungsstift;
    auto pfeilschreiben = [&](P spitze, P basis, P quer) {
        const P k1 = basis + (s / 4) * quer, k2 = basis - (s / 4) * quer;
        linie(bs, spitze, k1);
        linie(bs, spitze, k2);
        linie(bs, k1, k2);
    };
    // Kind 6 gets one arrow, at p2, whatever begrenzungsart says. For the others 0 draws arrows, 1
    // slanted strokes of length s, 2 circles, and a different value nothing.
    auto begrenzungen = [&] {
        if (art != 6 && v.begrenzungsart == 1) {
            for (P p : {p1, p2}) {
                const P d = (s / 2) * u(phi - 135);
                linie(bs, p + d, p - d);
            }
        } else if (art != 6 && v.begrenzungsart == 2) {
            for (P p : {p2, p1})
                mbabogenschreiben(bs, false, p.x, p.y, s / 2, s / 2, 0, 360, 0, QString(), farbe,
                                  false);
        } else if (art == 6 || v.begrenzungsart == 0) {
            if (art != 6) pfeilschreiben(p1, p1 + s * u(phi - 180), u(phi - 90));
            pfeilschreiben(p2, p2 + s * u(phi), u(phi + 90));
        }
    };
    auto hilfslinien = [&] {
        for (auto [p, q] : {std::pair{p1, p3}, std::pair{p2, p4}}) {
            // If both points coincide, winkel would give 0, so the line is set square to the
            // dimension line instead.
            const P r = (p.x != q.x || p.y != q.y) ? u(winkel(p, q)) : u(a + 90);
            linie(stift, p - e * r, p + l * r);
        }
    };
    if (!man) {
        texte();
        masslinie();
        ueberstaende();
        begrenzungen();
        hilfslinien();
    } else {
        masslinie();
        ueberstaende();
        hilfslinien();
        texte();
        begrenzungen();
    }
}

// Here the number position holds the corner of the angle and p4.x the length of the legs. p1 only
// serves to take the directions to p2 and p3.
void mbawinkelvermassungschreiben(std::uint8_t stift, std::int32_t farbe, P p1, P p2, P p3,
                                  P p4) {
    const Vermassungseinstellungen& v = vermassungsobjektwerte;
    const P c{masszahlpositionx, masszahlpositiony};
    const double r = p4.x;
    const double a1 = winkel(p1, p2);
    double a2 = winkel(p1, p3);
    double d = runden(std::fabs(a2 - a1) * 10000);
    // Legs on both sides of 0 degrees: 350 and 20 differ by 330, so 20 becomes 380 and the
    // difference 30.
    if (d > 1800000 && a2 < a1) {
        a2 += 360;
        d = runden(std::fabs(a1 - a2) * 10000);
    }
    linie(stift, c, c + r * u(a1));
    linie(stift, c, c + r * u(a2));
    const double E = a2 < a1 ? a2 + 360 : a2;
    float von = static_cast<float>(a1), bis = static_cast<float>(E);
    // Draws the side of at most 180 degrees: for 100 and 40, E is 400 and the arc runs from 400 to
    // 460, that is from 40 to 100.
    if (E - a1 > 180) {
        von = static_cast<float>(E);
        bis = static_cast<float>(a1 + 360);
    }
    mbabogenschreiben(stift, false, c.x, c.y, r / 2, r / 2, von, bis, 0, QString(), farbe, true);

    QString V = vermassungstext;
    if (V.isEmpty()) V = v.nachkommastellen <= 3 ? mbafestkomma(d / 10000, v.nachkommastellen) : QString();
    // Unlike in mbavermassungschreiben, the signs are added to a given text too.
    if (v.gradzeichen != 0) V += QChar(0xBA);
    if (v.zeichenungefaehr != 0) V = QStringLiteral("~") + V;
    const bool gedreht = a1 >= 90 && a1 <= 270;
    const double ta = gedreht ? a1 + 180 : a1;
    const Textmass tm = messen(v.fontname, V, runden(v.texthoehe * 157));
    const double w = tm.breite / 100, h = tm.hoehe / 100;
    const P B = c + (0.6 * r) * u(a1);
    // Turned text reads back towards the corner, so it starts w further out along the leg.
    const P anfang = gedreht ? B + w * u(a1) : a2 > a1 ? B + h * u(a1 + 90) : B;
    mbamasstextschreiben(V, v.fontname, anfang.x, anfang.y, v.texthoehe, ta);
}

void mbahoehenkoteschreiben(std::uint8_t, std::uint8_t stift, std::int32_t farbe, P p1, P p2,
                            P p3, P p4) {
    const Vermassungseinstellungen& v = vermassungsobjektwerte;
    // Rounded first, because the tests for equal height below compare exactly: 99.8 and 100.3 both
    // become 100.
    p1 = runden(p1), p2 = runden(p2), p3 = runden(p3), p4 = runden(p4);
    const int stellen = v.nachkommastellen;
    QString V;
    auto nullform = [&](int k) {
        static const char* const formen[] = {"±0", "±0.0", "±0.00", "±0.000", "±0.00"};
        return QString::fromUtf8(formen[std::clamp(k, 0, 4)]);
    };
    if (!vermassungstext.isEmpty()) {
        QString rest = vermassungstext;
        // Cuts through the first minus, then the first plus: "+1.25" leaves "1.25". The sign is
        // set anew from the points.
        rest = rest.mid(rest.indexOf(QLatin1Char('-')) + 1);
        rest = rest.mid(rest.indexOf(QLatin1Char('+')) + 1);
        double wert = runden(textzuzahl(rest) * 10000) / 10000;
        if (v.keinenullen != 0) {
            if (stellen < 4) {
                const double f = std::pow(10.0, stellen);
                wert = runden(wert * f) / f;
            }
            V = QString::number(wert, 'g', 15);
        } else if (stellen <= 3) {
            V = mbafestkomma(wert, stellen);
        } else {
            V = rest;
        }
        if (p2.y > p1.y)
            V = QStringLiteral("-") + V;
        else if (p2.y == p1.y)
            V = nullform(stellen);
        else
            V = QStringLiteral("+") + V;
    } else {
        int k = stellen;
        double faktor = einheitenfaktor;
        bool imperial = !(einheit < 5 || v.englischdezimal != 0);
        if (k > 4) {
            k -= 5;
            faktor = 0.1;
            imperial = false;
        }
        const double wert = runden(laenge(p1, p2) * faktor * zeichnungsmassstab * 10000) / 10000;
        V = imperial ? zahltext(wert, k, true) : (k <= 3 || stellen > 4 ? mbafestkomma(wert, k) : QString());
        if (p2.y > p1.y)
            V = QStringLiteral("-") + V;
        else if (p2.y == p1.y)
            V = nullform(2);
        else
            V = QStringLiteral("+") + V;
    }
    // The locale's decimal separator.
    if (dezimaltrenner() == QLatin1String(",")) {
        // Only the first separator is changed. The other branch matters for a typed text, which
        // may hold a comma.
        const qsizetype i = V.indexOf(QLatin1Char('.'));
        if (i >= 0) V[i] = QLatin1Char(',');
    } else {
        const qsizetype i = V.indexOf(QLatin1Char(','));
        if (i >= 0) V[i] = QLatin1Char('.');
    }

    // F is level with p3 and straight above or below p4; g points to p4's side, and up when F and
    // p4 coincide.
    const P F{p4.x, p3.y};
    linie(stift, p3, F);
    const double fw = winkel(F, p4);
    const double g = fw >= 0 && fw <= 180 ? 90 : 270;
    // For F = (50, 100) and p4 above, A is (50, 97), B1 (48, 97) and B2 (52, 97). With p4 below,
    // B1 and B2 change sides, so B2 is then the left corner where the text starts.
    const P A = runden(F + std::sqrt(12.0) * u(g));
    const P B1 = runden(A + 2 * u(g + 90)), B2 = runden(A + 2 * u(g - 90));
    const bool kreuz = v.stilbyte == 1;
    if (!kreuz) {
        linie(stift, F, B1);
        linie(stift, B1, B2);
        linie(stift, B2, F);
    } else {
        linie(stift, {F.x, F.y - 3}, {F.x, F.y + 3});
        linie(stift, {F.x - 3, F.y}, {F.x + 3, F.y});
        mbabogenschreiben(stift, false, F.x, F.y, 2, 2, 0, 360, 0, QString(), farbe, false);
    }
    const Textmass tm = messen(v.fontname, V, runden(1.38 * v.texthoehe));
    const double th = tm.hoehe, tw = tm.breite;
    P pos = p3.y < p4.y ? (kreuz ? P{F.x, F.y + 0.1 * th} : P{B2.x, B2.y + 0.1 * th})
                        : P{B1.x, B1.y - 1.1 * th};
    pos = runden(pos);
    mbamasstextschreiben(V, v.fontname, pos.x, pos.y, v.texthoehe, 0);
    QString T1 = v.obertoleranz;
    const QString T2 = v.untertoleranz;
    if (!T1.isEmpty() || !T2.isEmpty()) {
        const double th2 = messen(v.fontname, T1, runden(1.38 * v.toleranztexthoehe)).hoehe;
        if (!T1.isEmpty()) {
            if (T2.isEmpty() && v.plusminus != 0) T1 = QStringLiteral("±") + T1;
            // With th = 20 and th2 = 10 the raised upper tolerance starts 1 below the number's top
            // and the lower one 9 below it.
            const bool hoch = !T2.isEmpty() || v.toleranznichthoch == 0;
            const P q = hoch ? P{pos.x + tw, pos.y + 0.5 * th - 0.9 * th2} : P{pos.x + tw, pos.y};
            mbamasstextschreiben(T1, v.fontname, q.x, q.y, v.toleranztexthoehe, 0);
        }
        if (!T2.isEmpty())
            mbamasstextschreiben(T2, v.fontname, pos.x + tw, pos.y + 0.5 * th - 0.1 * th2,
                                 v.toleranztexthoehe, 0);
    }
}
