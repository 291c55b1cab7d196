#include "model/massgeometrie.h"

#include <QFont>
#include <algorithm>
#include <cmath>

#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/fonts.h"
#include "platform/rounding.h"

namespace {

using platform::roundEven;

struct Punkt {
    double x = 0.0;
    double y = 0.0;
};

Punkt operator+(Punkt a, Punkt b) {
    return {a.x + b.x, a.y + b.y};
}
Punkt operator-(Punkt a, Punkt b) {
    return {a.x - b.x, a.y - b.y};
}
Punkt operator*(double k, Punkt a) {
    return {k * a.x, k * a.y};
}

// The unit step of a direction on the screen (y grows downward).
Punkt schritt(double winkel) {
    const auto w = static_cast<float>(winkel);
    return {cosinusgrad(w), -sinusgrad(w)};
}

Punkt gerundet(Punkt p) {
    return {roundEven(p.x), roundEven(p.y)};
}

float richtung(Punkt a, Punkt b) {
    float w = 0.0f;
    linienwinkel(w, a.x, a.y, b.x, b.y);
    return w;
}

// Grows the selection box by a point given in pixels without the origin.
void pixelwachsen(Punkt p) {
    grenzenerweitern(p.x * zoomfaktor, p.y * zoomfaktor);
}
void wachsen(Punkt p) {
    grenzenerweitern(p.x, p.y);
}

// Width and cell height of a text in the dimension's font of character
// height h pixels (at least 1).
struct Textmass {
    double breite = 0.0;
    double hoehe = 0.0;
};

Textmass textmessen(const QString& text, double h) {
    const int pixel = std::max(1, platform::round32(h));
    const QFont font = platform::windowsFont(vermassungsobjektwerte.fontname, -pixel);
    return {platform::textWidth(font, text), platform::textHeight(font)};
}

double schrifthoehe(double teiler) {
    return vermassungsobjektwerte.texthoehe * 1.38 / teiler;
}

// Decimals 5 to 9 mean centimetres: the unit code and factor are switched
// while the number is formed and restored on every exit.
class Zentimeterwechsel {
public:
    explicit Zentimeterwechsel(int& d) : einheit_(einheit), faktor_(einheitenfaktor) {
        if (d < 5 || d > 9) return;
        d -= 5;
        einheit = 2;
        einheitenfaktor = 0.1;
    }
    ~Zentimeterwechsel() {
        einheit = einheit_;
        einheitenfaktor = faktor_;
    }
    Zentimeterwechsel(const Zentimeterwechsel&) = delete;
    Zentimeterwechsel& operator=(const Zentimeterwechsel&) = delete;

private:
    std::uint8_t einheit_;
    double faktor_;
};

// A measured value in metric or decimal English units, or as an imperial
// fraction.
QString gemessenezahl(std::int64_t v, int d, bool kurz) {
    if (einheit < 5 || vermassungsobjektwerte.englischdezimal == 1)
        return masszahlformatieren(v, d, kurz);
    return zollbruchtext(v);
}

std::int64_t zehntausendstel(double wert) {
    return platform::round64(wert * 10000.0);
}

// ---- Linear, diameter and radius dimensions ------------------------------------------

// The measured text with its marks and unit, or the edited text as it is,
// with the upper tolerance behind either.
QString streckenzahl(double x1, double y1, double x2, double y2) {
    const double laenge = std::hypot(x1 - x2, y1 - y2) * einheitenfaktor * zeichnungsmassstab;
    return gemessenezahl(zehntausendstel(laenge),
                         std::clamp<int>(vermassungsobjektwerte.nachkommastellen, 0, 9), true);
}

// " " and the unit when shown (not with the architectural form), then " "
// and the text after the number.
QString einheitentext() {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    QString t;
    if (w.einheitanzeigen == 1 && w.nachkommastellen != 4) t += u' ' + einheitenname;
    return t + u' ' + w.textnach;
}

QString streckentext(std::uint8_t art, double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    QString t = w.masstext;
    if (t.isEmpty()) {
        t = streckenzahl(x1, y1, x2, y2);
        if (art == 6 && w.zeichenR == 1) t.prepend(u'R');
        if (art == 5 && w.zeichenD == 1) t.prepend(u'D');
        if (art == 5 && w.zeichenDurchmesser == 1) t.prepend(QChar(0x00D8));
        if (w.zeichenM == 1) t.prepend(u'M');
        if (w.zeichenungefaehr == 1) t.prepend(u'~');
        if (w.einheitanzeigen == 1) t += u' ' + einheitenname;
    }
    return t + w.obertoleranz;
}

// The text as the pick outline measures it: marks in the drawer's order,
// the texts around the number and the unit text.
QString umrisstext(std::uint8_t art, double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    QString t = w.masstext;
    if (t.isEmpty()) {
        t = streckenzahl(x1, y1, x2, y2);
        if (w.zeichenungefaehr == 1) t.prepend(u'~');
        if ((art == 6 || art == 8) && w.zeichenR == 1) t.prepend(u'R');
        if ((art == 5 || art == 9) && w.zeichenD == 1) t.prepend(u'D');
        if ((art == 5 || art == 9) && w.zeichenDurchmesser == 1) t.prepend(QChar(0x00D8));
        if (w.zeichenM == 1) t.prepend(u'M');
        if (!w.textvor.isEmpty()) t.prepend(w.textvor + u' ');
        t += einheitentext();
    }
    return t + w.obertoleranz;
}

bool manuellertext() {
    return masszahlpositionx != 0.0 || masszahlpositiony != 0.0;
}

// The manual text point in pixels without the origin.
Punkt manuellerpunkt() {
    return gerundet({(masszahlpositionx + ursprungx) / zoomfaktor,
                     (masszahlpositiony + ursprungy) / zoomfaktor});
}

// The reference corner of the text as the linear dimension drawer places it.
struct Textlage {
    Punkt t;
    double winkel = 0.0;
    bool aussen = false;
};

Textlage streckentextlage(std::uint8_t art, double a0, Punkt u1, Punkt u2, Punkt p1, Punkt p2,
                          Textmass m) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    constexpr double linienbreite = 1.0;  // the drawer's width for the outside placement
    const double a = (a0 > 91 && a0 < 271) ? a0 + 180 : a0;
    const double l = roundEven(std::hypot(u1.x - u2.x, u1.y - u2.y));
    const double s = w.begrenzungsgroesse / zoomfaktor;
    const Punkt mitte = 0.5 * (p1 + p2);
    const bool pfeil = w.begrenzungsart == 0;
    Textlage lage;
    lage.winkel = a;
    lage.aussen = w.textrechts == 1 && m.breite >= l - (pfeil ? 3.0 : 1.5) * s;
    Punkt e;
    if (lage.aussen && art == 6 && a0 > 90 && a0 < 271)
        e = mitte - ((l + 2 * s + 2 * m.breite) / 2) * schritt(a);
    else if (lage.aussen && w.textposition == 1)
        e = mitte + ((l + (pfeil ? 4 : 2) * s + 3 * linienbreite) / 2) * schritt(a);
    else if (lage.aussen)
        e = mitte + ((l + 3 * linienbreite) / 2) * schritt(a);
    else
        e = mitte - (m.breite / 2) * schritt(a);
    e = gerundet(e);
    const double k = w.textposition == 1 ? 0.5 : w.textposition == 2 ? -0.1 : 1.1;
    lage.t = manuellertext() ? manuellerpunkt() : gerundet(e + (k * m.hoehe) * schritt(a + 90));
    return lage;
}

// The text's rectangle enlarged by a tenth, from its reference corner along
// and down the text.
void textrechteckwachsen(Punkt t, double winkel, Textmass m, void (*wachsen)(Punkt)) {
    const Punkt n = t + (1.1 * m.breite) * schritt(winkel);
    const Punkt runter = (1.1 * m.hoehe) * schritt(winkel - 90);
    wachsen(gerundet(t));
    wachsen(gerundet(n));
    wachsen(gerundet(n + runter));
    wachsen(gerundet(t + runter));
}

// ---- Height marks -------------------------------------------------------------------

QString nullhoehe(int d) {
    static const char16_t* formen[] = {u"0", u"0.0", u"0.00", u"0.000"};
    return QChar(0x00B1) + QString::fromUtf16(d >= 0 && d <= 3 ? formen[d] : u"0.00");
}

// The sign follows the points: the marked point below the reference is
// negative, level with it zero.
QString mitvorzeichen(const QString& zahl, double y1, double y2, const QString& null) {
    if (y2 > y1) return u'-' + zahl;
    if (y2 == y1) return null;
    return u'+' + zahl;
}

// The signed height with the locale's separator.
QString hoehenzahl(double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    int d = w.nachkommastellen;
    QString t;
    if (!w.masstext.isEmpty()) {
        t = w.masstext;
        t.remove(0, t.indexOf(u'-') + 1);
        t.remove(0, t.indexOf(u'+') + 1);
        if (d <= 3) t = masszahlformatieren(zehntausendstel(textzuzahl(t)), d, w.keinenullen == 1);
        t = mitvorzeichen(t, y1, y2, nullhoehe(d));
    } else {
        Zentimeterwechsel zentimeter(d);
        const double hoehe = std::hypot(x1 - x2, y1 - y2) * einheitenfaktor * zeichnungsmassstab;
        t = gemessenezahl(zehntausendstel(hoehe), d, w.keinenullen == 1);
        t = mitvorzeichen(t, y1, y2, nullhoehe(2));
    }
    dezimaltrenneranpassen(t);
    return t;
}

QString hoehentext(double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    QString t = hoehenzahl(x1, y1, x2, y2);
    if (!w.textvor.isEmpty()) t = w.textvor + u' ' + t;
    return t;
}

QString hoehenumrisstext(double x1, double y1, double x2, double y2) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    QString t = hoehenzahl(x1, y1, x2, y2);
    if (w.zeichenungefaehr == 1) t.prepend(u'~');
    if (w.zeichenM == 1) t.prepend(u'M');
    if (!w.textvor.isEmpty()) t.prepend(w.textvor + u' ');
    return t + einheitentext();
}

// The symbol's direction: up when point 4 lies above the foot.
double hoehenrichtung(Punkt fuss, Punkt p4) {
    const double r = richtung(fuss, p4);
    return (r > 0 && r < 180) ? 90 : 270;
}

void umrissschreiben(const Punkt (&ecken)[4]) {
    for (int k = 0; k < 5; ++k) {
        punktex[k] = ecken[k % 4].x * zoomfaktor;
        punktey[k] = ecken[k % 4].y * zoomfaktor;
    }
    punktanzahl = 5;
}

void streckenumriss(std::uint8_t art, double x1, double y1, double x2, double y2) {
    const double z = zoomfaktor;
    const Punkt u1{x1 / z, y1 / z};
    const Punkt u2{x2 / z, y2 / z};
    const Textmass m = textmessen(umrisstext(art, x1, y1, x2, y2), schrifthoehe(z));
    const double a0 = std::trunc(richtung(u1, u2));
    const Textlage lage = streckentextlage(art, a0, u1, u2, gerundet(u1), gerundet(u2), m);
    masstextankerx = lage.t.x * z;
    masstextankery = lage.t.y * z;
    const Punkt n = lage.t + (1.1 * m.breite) * schritt(lage.winkel);
    const Punkt runter = (1.1 * m.hoehe) * schritt(lage.winkel - 90);
    umrissschreiben({lage.t, n, n + runter, lage.t + runter});
}

void hoehenumriss(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
    const double z = zoomfaktor;
    const Textmass m = textmessen(hoehenumrisstext(x1, y1, x2, y2), schrifthoehe(z));
    const Punkt p3 = gerundet({x3 / z, y3 / z});
    const Punkt p4 = gerundet({x4 / z, y4 / z});
    const Punkt f{p4.x, p3.y};
    const double d = hoehenrichtung(f, p4);
    const Punkt basis = f + gerundet((4 / z) * schritt(d));
    const Punkt k1 = basis + gerundet((2 / z) * schritt(d + 90));
    const Punkt k2 = basis + gerundet((2 / z) * schritt(d - 90));
    const bool dreieck = vermassungsobjektwerte.stilbyte != 1;
    Punkt u;
    if (manuellertext()) {
        u = manuellerpunkt();
    } else if (y3 < y4) {
        const Punkt q = dreieck ? k2 : f;
        u = {q.x, roundEven(q.y + 0.1 * m.hoehe)};
    } else {
        u = {k1.x, roundEven(k1.y - 1.1 * m.hoehe)};
    }
    const double b = 1.1 * m.breite;
    const double h = 1.1 * m.hoehe;
    umrissschreiben({u, u + Punkt{b, 0}, u + Punkt{b, h}, u + Punkt{0, h}});
}

// ---- Angles -----------------------------------------------------------------------

QString winkeltext(double winkel) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    if (!w.masstext.isEmpty()) return w.masstext;
    int d = w.nachkommastellen;
    if (d >= 5) d -= 5;  // no centimetres for angles
    QString zahl = masszahlformatieren(zehntausendstel(winkel), std::min(d, 4), w.keinenullen == 1);
    dezimaltrenneranpassen(zahl);
    QString t = u' ' + zahl + u' ';
    if (w.gradzeichen == 1) t += QChar(0x00BA);
    if (w.zeichenungefaehr == 1) t.prepend(u'~');
    return t;
}

}  // namespace

void massgeometrie_init() {
    masstextankerx = 0.0;
    masstextankery = 0.0;
}

QString masszahlformatieren(std::int64_t v, int d, bool kurz) {
    d = std::clamp(d, 0, 9);
    const double wert = static_cast<double>(v) / 10000.0;
    if (!kurz) return QString::number(wert, 'f', d);
    const double stellen = std::pow(10.0, d);
    return allgemeinerzahltext(roundEven(wert * stellen) / stellen);
}

void dezimaltrenneranpassen(QString& text) {
    const QString system = dezimaltrenner();
    QChar von;
    QChar nach;
    if (system.contains(u'.')) {
        von = u',';
        nach = u'.';
    } else if (system.contains(u',')) {
        von = u'.';
        nach = u',';
    } else {
        return;
    }
    if (const qsizetype i = text.indexOf(von); i >= 0) text[i] = nach;
}

void streckenmassgrenzen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                         double y3, double x4, double y4) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    const double z = zoomfaktor;
    if (art == 6) {
        grenzenerweitern(x1, y1);
        grenzenerweitern(x2, y2);
    }
    const Punkt u1{x1 / z, y1 / z};
    const Punkt u2{x2 / z, y2 / z};
    const Punkt p1 = gerundet(u1);
    const Punkt p2 = gerundet(u2);
    const Punkt p3 = gerundet({x3 / z, y3 / z});
    const Punkt p4 = gerundet({x4 / z, y4 / z});
    const Textmass m = textmessen(streckentext(art, x1, y1, x2, y2), schrifthoehe(z));

    const Textlage lage = streckentextlage(art, richtung(u1, u2), u1, u2, p1, p2, m);
    masstextankerx = lage.t.x * z;
    masstextankery = lage.t.y * z;
    textrechteckwachsen(lage.t, lage.winkel, m, pixelwachsen);

    const double a1 = richtung(p1, p2);
    const double s = w.begrenzungsgroesse / z;
    if (w.masslinienueberstand > 0 && art != 6) {
        const double o = w.masslinienueberstand / z;
        pixelwachsen(p1 - o * schritt(a1));
        pixelwachsen(p2 + o * schritt(a1));
    } else if (art == 6 && lage.aussen) {
        pixelwachsen(p2 + (2 * s) * schritt(a1));
        pixelwachsen(lage.t);
    }

    const double e = w.masshilfslinienueberstand / z;
    const double l = w.masshilfslinienlaenge / z;
    auto hilfslinie = [&](Punkt p, Punkt q) {
        if (p.x == q.x && p.y == q.y) return;  // perpendicular: inside the rest
        const double phi = richtung(p, q);
        pixelwachsen(p - e * schritt(phi));
        pixelwachsen(p + l * schritt(phi));
    };
    hilfslinie(p1, p3);
    hilfslinie(p2, p4);
}

void hoehenkotegrenzen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    const Textmass m = textmessen(hoehentext(x1, y1, x2, y2), schrifthoehe(1.0));
    const Punkt p3 = gerundet({x3, y3});
    const Punkt p4 = gerundet({x4, y4});
    const Punkt f{p4.x, p3.y};
    const bool dreieck = w.stilbyte != 1;
    wachsen(p3);
    if (dreieck) wachsen(f);

    const double d = hoehenrichtung(f, p4);
    const Punkt basis = f + (2 * std::sqrt(3.0)) * schritt(d);
    const Punkt k1 = gerundet(basis + 2.0 * schritt(d + 90));
    const Punkt k2 = gerundet(basis + 2.0 * schritt(d - 90));
    if (dreieck) {
        wachsen(k1);
        wachsen(k2);
    } else {
        wachsen(f - Punkt{3, 3});
        wachsen(f + Punkt{3, 3});
    }

    Punkt text;
    if (manuellertext()) {
        text = {masszahlpositionx + ursprungx, masszahlpositiony + ursprungy};
    } else if (y3 < y4) {
        const Punkt q = dreieck ? k2 : f;
        text = {q.x, q.y + 1.1 * m.hoehe};
    } else {
        text = {k1.x, k1.y - 1.1 * m.hoehe};
    }
    wachsen(text);
    wachsen({text.x + m.breite, text.y});
}

void winkelmassgrenzen(std::uint8_t /*art*/, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double /*y4*/) {
    const double z = zoomfaktor;
    const Punkt scheitel = manuellerpunkt();
    const double a1 = richtung({x1, y1}, {x2, y2});
    double a2 = richtung({x1, y1}, {x3, y3});
    if (a2 < a1) a2 += 360;
    const double r = roundEven(x4 / z);

    pixelwachsen(scheitel);
    pixelwachsen(scheitel + r * schritt(a1));
    pixelwachsen(scheitel + r * schritt(a2));
    for (double t = roundEven(a1); t <= roundEven(a2); t += 1)
        pixelwachsen(scheitel + r * schritt(t));

    const Textmass m = textmessen(winkeltext(std::fabs(a2 - a1)), schrifthoehe(z));
    const bool gedreht = a1 >= 90 && a1 <= 270;
    const double textwinkel = gedreht ? a1 + 180 : a1;
    const Punkt p0 = scheitel + roundEven(r / 10 * 6) * schritt(a1);
    Punkt anfang = p0;
    if (gedreht)
        anfang = p0 + m.breite * schritt(a1);
    else if (a2 > a1)
        anfang = p0 + m.hoehe * schritt(a1 + 90);
    textrechteckwachsen(anfang, textwinkel, m, pixelwachsen);
}

void masstextumriss(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4) {
    if (art < 12)
        streckenumriss(art, x1, y1, x2, y2);
    else
        hoehenumriss(x1, y1, x2, y2, x3, y3, x4, y4);
}

Bogenlaengenbogen bogenlaengenbogen(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4) {
    Bogenlaengenbogen b;
    if (!geradenschnittpunkt(b.mx, b.my, x1, y1, x2, y2, x3, y3, x4, y4)) {
        b.mx = (x1 + x3) / 2;
        b.my = (y1 + y3) / 2;
    }
    float w1 = 0.0f, w2 = 0.0f;
    linienwinkel(w1, b.mx, b.my, x1, y1);
    linienwinkel(w2, b.mx, b.my, x3, y3);
    b.anfang = w1;
    b.ende = w2 < w1 ? w2 + 360.0 : w2;
    b.radius = std::hypot(x4 - b.mx, y4 - b.my);
    return b;
}
