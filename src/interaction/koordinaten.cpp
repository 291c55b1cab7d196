/*
 * Turns the tool values of the pending click step into five short texts and joins them into one
 * caption. statusfelderfuellen empties the fields, writes position into fields 1 and 2, then lets
 * the routine of the open step add sizes; this order matters because some size routines blank the
 * position again. Tool points are mostly pixels while origin, selection box and intersection point
 * are stored units, so each routine brings both ends of a distance into one system before
 * measuring. The fields are shared globals, and values not rewritten in a pass stay empty.
 */
#include "interaction/koordinaten.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "interaction/werkzeugwerte.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/zahltexte.h"
#include "resources/stringtabelle.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

// Carries either pixels or stored units; the type does not tell which, so mixing them up compiles
// without complaint.
struct Punkt {
    double x = 0, y = 0;
};

double massstab() {
    return planteilmassstablesen(aktplanteil);
}

// User lengths of a pixel length and of a stored length.
double pixellaenge(double p) {
    // Zoom leads from pixels to stored units, scale and unit factor from there to the user's unit.
    // With zoom 0.5, scale 100 and factor 0.1, 40 pixels are 20 stored units and read as 200.
    return p * zoomfaktor * massstab() * einheitenfaktor;
}
double weltlaenge(double s) {
    return s * massstab() * einheitenfaktor;
}

Punkt welt(Punkt p) {
    return {p.x * zoomfaktor + ursprungx, p.y * zoomfaktor + ursprungy};
}
// The inverse of welt; zoomfaktor must not be zero here.
Punkt pixel(Punkt s) {
    return {(s.x - ursprungx) / zoomfaktor, (s.y - ursprungy) / zoomfaktor};
}

double abstand(Punkt a, Punkt b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

float winkel(Punkt a, Punkt b) {
    float w = 0;
    linienwinkelgedreht(w, a.x, a.y, b.x, b.y);
    return w;
}

bool istin(std::uint16_t w, std::initializer_list<std::uint16_t> liste) {
    for (const std::uint16_t t : liste)
        if (t == w) return true;
    return false;
}

// ---- Texts ------------------------------------------------------------------------

// Fixed-point with the current decimals; other decimals give no number.
QString zahltext(double v) {
    // An empty text is the answer for more than 3 decimals, infinity and NaN. With 2 decimals,
    // -0.004 first becomes "-0.00" and then loses its sign.
    const int n = masszahlnachkommastellen;
    if (n > 3 || !std::isfinite(v)) return {};
    QString t = QString::number(v, 'f', n);
    // A value that rounds to zero shows no sign.
    if (t.startsWith(u'-') && t.mid(1).remove(u'0').remove(u'.').isEmpty()) t.remove(0, 1);
    return t;
}

// Units numbered 5 and up get a fraction text unless decimals are asked for. The fraction routine
// takes a whole number of ten-thousandths, so 2.5 is passed as 25000.
QString laengentext(double v) {
    if (einheit < 5 || zolldezimal == 1) return zahltext(v);
    return zollbruchtext(std::llround(v * 10000), masszahlnachkommastellen, einheit);
}

QString mitEinheit(const QString& t) {
    return t + u' ' + einheitenname;
}

QString text(int id) {
    return stringtabelle(id);
}

// Every write from the routines below passes here, which keeps a field within the length that the
// caption's caps count on.
void setzen(int feld, const QString& t) {
    statusfeld(feld) = t.left(statusfeldlaenge);
}

// Runs at the start of both position read-outs, so decimals set elsewhere last no longer than
// until the next one. Names match exactly, and an unknown name gets 3.
void nachkommastellensetzen() {
    if (einheitenname == QLatin1String("mm"))
        masszahlnachkommastellen = 1;
    else if (einheitenname == QLatin1String("cm") || einheitenname == QLatin1String("in"))
        masszahlnachkommastellen = 2;
    else
        masszahlnachkommastellen = 3;
}

// ---- The point of the pending step -------------------------------------------------

int offenerschritt() {
    // The lowest flag that equals 1 wins when several are set; 0 means that no step is open.
    const std::uint8_t* schritte[] = {&klickschritt1, &klickschritt2, &klickschritt3,
                                      &klickschritt4, &klickschritt5};
    for (int i = 0; i < 5; ++i)
        if (*schritte[i] == 1) return i + 1;
    return 0;
}

bool messwerkzeug() {
    return aktwerkzeug >= 300 && aktwerkzeug <= 399;
}

// Pixels; (0, 0) with no pending step.
Punkt schrittpunkt(const Werkzeugwerte& w) {
    // Measuring tools hold their second point in stored units and the rest in pixels, hence the
    // one conversion. Callers can then apply welt to the result whatever the tool.
    const int s = offenerschritt();
    if (messwerkzeug()) {
        if (s == 2) return pixel({w.messpunktx[2], w.messpunkty[2]});
        if (s >= 1) return {w.messpunktx[s], w.messpunkty[s]};
        return {};
    }
    if (s >= 1 && s <= 4) return {w.punktx[s], w.punkty[s]};
    return {};
}

Punkt P(const Werkzeugwerte& w, int i) {
    return {w.punktx[i], w.punkty[i]};
}

// ---- Step 2 rows --------------------------------------------------------------------

void laengeundwinkel(const Werkzeugwerte& w) {
    double l = 0;
    float a = 0;
    if (aktwerkzeug == 301) {
        const Punkt d1{w.messpunktx[1], w.messpunkty[1]}, d2{w.messpunktx[2], w.messpunkty[2]};
        l = weltlaenge(abstand(d1, d2));
        a = winkel(d1, d2);
        // Tool 301 shows angles beyond a half turn as negative: 270 becomes -90, while 180 itself
        // stays.
        if (a > 180 && a < 360) a -= 360;
    } else {
        l = pixellaenge(abstand(P(w, 1), P(w, 2)));
        a = winkel(P(w, 1), P(w, 2));
    }
    if (aktwerkzeug != 135) setzen(3, text(60048) + mitEinheit(laengentext(l)));
    setzen(4, text(60049) + zahltext(a) + QStringLiteral("°"));
    // The spin edit gets the shorter way round, so 350 arrives as -10 although field 4 still shows
    // 350. The function may be unset, as when no shell installed it.
    if (aktwerkzeug == 135 && drehwinkelfeldsetzen) drehwinkelfeldsetzen(a > 180 ? a - 360 : a);
}

// The share of the selection box that a handle drag keeps, in percent.
double groessenanteil(const Werkzeugwerte& w) {
    // The box is converted to pixels because the dragged point is in pixels. For a box from 100 to
    // 300 and a point at 250, tool 110 measures from the far edge and gives 50 / 200 = 25 percent,
    // tool 112 from the near edge and gives 75. A box without extent gives 0 instead of a division
    // by zero, and a point dragged past the fixed edge gives a negative share.
    const Punkt a = pixel({auswahlxmin, auswahlymin}), b = pixel({auswahlxmax, auswahlymax});
    const double breite = b.x - a.x, hoehe = b.y - a.y;
    const double px = w.punktx[2], py = w.punkty[2];
    double f = 0;
    const std::uint16_t t = aktwerkzeug;
    if (istin(t, {110, 111, 117}))
        f = breite == 0 ? 0 : (b.x - px) / breite;
    else if (istin(t, {112, 114, 118}))
        f = breite == 0 ? 0 : (px - a.x) / breite;
    else if (t == 115)
        f = hoehe == 0 ? 0 : (b.y - py) / hoehe;
    else if (t == 116)
        f = hoehe == 0 ? 0 : (py - a.y) / hoehe;
    return f * 100;
}

void breiteundhoehe(const Werkzeugwerte& w) {
    const std::uint16_t t = aktwerkzeug;
    double b = 0, h = 0;
    if (istin(t, {3, 16, 700})) {
        // In a turned coordinate system the axis differences of the diagonal are no longer the
        // sides, so these tools measure from corner 2 to its neighbours 3 and 4.
        if (benutzerwinkel == 0.0f) {
            b = std::fabs(w.punktx[2] - w.punktx[1]);
            h = std::fabs(w.punkty[2] - w.punkty[1]);
        } else {
            b = abstand(P(w, 2), P(w, 3));
            h = abstand(P(w, 2), P(w, 4));
        }
    } else {
        b = std::fabs(w.punktx[3] - w.punktx[1]);
        h = std::fabs(w.punkty[3] - w.punkty[1]);
    }
    const QString bt = laengentext(pixellaenge(b)), ht = laengentext(pixellaenge(h));
    if (t == 119) {
        setzen(3, text(30043) + mitEinheit(bt));
        setzen(4, text(30044) + mitEinheit(ht));
    } else if (t == 700) {
        setzen(3, text(30045) + bt);
        setzen(4, text(30046) + ht);
    } else {
        setzen(3, text(60050) + mitEinheit(bt));
        setzen(4, text(60051) + mitEinheit(ht));
    }
    if (istin(t, {110, 111, 112, 114, 115, 116, 117, 118}))
        setzen(5, QStringLiteral("Größe: ") + zahltext(groessenanteil(w)) + QStringLiteral("%"));
}

void radiusfeld(int feld, const QString& vorsatz, double laenge) {
    setzen(feld, vorsatz + text(60054) + mitEinheit(laengentext(laenge)));
}

// The intersection point is in stored units and must become pixels before its distance to point 2
// is taken.
void abstandzumbezug(const Werkzeugwerte& w) {
    const Punkt t = pixel({w.schnittpunktx, w.schnittpunkty});
    const QString l = mitEinheit(laengentext(pixellaenge(abstand(P(w, 2), t))));
    setzen(3, (istin(aktwerkzeug, {200, 211, 808}) ? text(60048) : text(60052)) + l);
}

void tangente(const Werkzeugwerte& w) {
    const Punkt t = pixel({w.schnittpunktx, w.schnittpunkty});
    setzen(3, text(60048) + mitEinheit(laengentext(pixellaenge(abstand(t, P(w, 2))))));
    setzen(4, text(60049) + zahltext(winkel(t, P(w, 2))) + QStringLiteral("°"));
}

// Blanks the position that was written earlier in the same pass, so it has to run after the
// coordinate routines.
void festerabstand(const Werkzeugwerte& w) {
    setzen(1, {});
    setzen(2, {});
    setzen(3, text(60052) + zahltext(w.radius) + QStringLiteral(" mm"));
}

void anfangswinkel(int feld, const Werkzeugwerte& w) {
    setzen(feld, text(60055) + zahltext(w.bezugswinkel) + QStringLiteral("°"));
}

void strecke34(const Werkzeugwerte& w) {
    setzen(3, text(60048) + mitEinheit(laengentext(pixellaenge(abstand(P(w, 3), P(w, 4))))));
    setzen(4, {});
}

}  // namespace

QString koordinatenzahltext(double v) {
    return zahltext(v);
}

void nachkommastellenausname() {
    nachkommastellensetzen();
}

// Numbers outside 1 to 5 are clamped, so 0 reaches field 1 and 9 reaches field 5. The result is a
// reference through which callers write.
QString& statusfeld(int nummer) {
    QString* felder[] = {&statusfeld1, &statusfeld2, &statusfeld3, &statusfeld4, &statusfeld5};
    return *felder[std::clamp(nummer, 1, 5) - 1];
}

void statusfelderleeren() {
    for (int i = 1; i <= 5; ++i) statusfeld(i).clear();
}

void statuskoordinaten() {
    nachkommastellensetzen();
    const Werkzeugwerte w = werkzeugwerte();
    Punkt s = welt(schrittpunkt(w));
    const double ox = benutzerursprungx, oy = benutzerursprungy;
    // Turns the point back about the user origin, after which plain differences are user
    // coordinates. With a 90 degree system, a point 10 units above the origin has dx 0 and dy -10
    // and comes out as X 10, Y 0. Y is negated below because stored y grows downwards.
    if (benutzerwinkel != 0.0f) {
        const double sn = sinusgrad(-benutzerwinkel), cs = cosinusgrad(-benutzerwinkel);
        const double dx = s.x - ox, dy = s.y - oy;
        s = {ox + dy * sn + dx * cs, oy + dy * cs - dx * sn};
    }
    const double ux = weltlaenge(s.x - ox), uy = -weltlaenge(s.y - oy);
    setzen(1, text(30040) + mitEinheit(laengentext(ux)));
    setzen(2, text(30041) + mitEinheit(laengentext(uy)));
}

void statuspolar() {
    nachkommastellensetzen();
    const Werkzeugwerte w = werkzeugwerte();
    const int schritt = offenerschritt();
    // Without a step from 1 to 4 the pixel (0, 0) stands in, so the fields then describe that
    // corner of the view.
    const Punkt p = schritt >= 1 && schritt <= 4 ? schrittpunkt(w) : Punkt{};
    const Punkt s = welt(p), o{benutzerursprungx, benutzerursprungy};
    const double d = weltlaenge(abstand(o, s));
    const float a =
        winkel({o.x / zoomfaktor, o.y / zoomfaktor}, {s.x / zoomfaktor, s.y / zoomfaktor});
    setzen(1, text(60052) + mitEinheit(laengentext(d)));
    setzen(2, text(60049) + zahltext(a) + QStringLiteral("°"));
}

void statusschritt1() {
    if (aktwerkzeug != 600) return;
    const Werkzeugwerte w = werkzeugwerte();
    // The centre of the selection box is in stored units, so the clicked point goes through welt
    // before the angle is taken.
    const Punkt c{(auswahlxmin + auswahlxmax) / 2, (auswahlymin + auswahlymax) / 2};
    setzen(3, text(60049) + zahltext(winkel(c, welt(P(w, 1)))) + QStringLiteral("°"));
}

void statusschritt2() {
    const Werkzeugwerte w = werkzeugwerte();
    const std::uint16_t t = aktwerkzeug;
    if (t == 306) {
        festerabstand(w);
    } else if (istin(t, {1, 7, 8, 9, 135, 209, 210, 301, 701, 800, 801, 802, 803, 804})) {
        laengeundwinkel(w);
    } else if (istin(t, {3, 16, 110, 111, 112, 114, 115, 116, 117, 118, 119, 700})) {
        breiteundhoehe(w);
    } else if (istin(t, {2, 5, 11, 17, 19, 23, 24, 26, 206, 404, 810})) {
        // Tool 206 keeps its radius in stored units, the others of this list in pixels.
        radiusfeld(3, {}, t == 206 ? weltlaenge(w.radius) : pixellaenge(w.radius));
    } else if (istin(t, {4, 6, 12, 18, 21, 28})) {
        radiusfeld(3, text(30047), pixellaenge(w.radiusx));
        radiusfeld(4, text(30048), pixellaenge(w.radiusy));
    } else if (istin(t, {200, 201, 204, 211, 805, 808})) {
        abstandzumbezug(w);
    } else if (t == 300 || t == 304) {
        setzen(3, text(60052) + mitEinheit(laengentext(weltlaenge(w.radius))));
    } else if (t == 202) {
        tangente(w);
    }
    // These two lines take back fields that the chain above has just filled, so they must stay
    // behind it.
    if (istin(t, {209, 803, 804})) setzen(4, {});
    if (istin(t, {802, 803, 804}) && hilfsgeraden == 1) setzen(3, {});
}

void statusschritt3() {
    const Werkzeugwerte w = werkzeugwerte();
    const std::uint16_t t = aktwerkzeug;
    if (istin(t, {5, 6, 11, 12, 19, 21})) {
        anfangswinkel(3, w);
    } else if (t == 805 || t == 807) {
        strecke34(w);
    } else if (istin(t, {301, 311, 312})) {
        festerabstand(w);
    } else if (t == 23 || t == 24) {
        radiusfeld(3, text(30047), pixellaenge(w.radius));
        radiusfeld(4, text(30048), pixellaenge(w.radius2));
        if (t == 24) anfangswinkel(5, w);
    }
}

void statusschritt4() {
    const Werkzeugwerte w = werkzeugwerte();
    const std::uint16_t t = aktwerkzeug;
    if (istin(t, {5, 6, 11, 12, 19, 21, 24})) {
        anfangswinkel(3, w);
        float e = w.bezugsendwinkel;
        // Brings the end angle into one turn with a single step: -30 becomes 330 and 370 becomes
        // 10, while exactly 360 is left as 360.
        if (e < 0)
            e += 360;
        else if (e > 360)
            e -= 360;
        setzen(4, text(60056) + zahltext(e) + QStringLiteral("°"));
    } else if (t == 212) {
        strecke34(w);
    }
}

bool statusfelderfuellen() {
    if (koordinatenmodus == 0 && groessenangaben != 1) return false;
    statusfelderleeren();
    if (koordinatenmodus == 1)
        statuskoordinaten();
    else if (koordinatenmodus == 2)
        statuspolar();
    // With sizes on and coordinates off, fields 1 and 2 stay empty but keep their place in the
    // caption.
    if (groessenangaben == 1) {
        switch (offenerschritt()) {
            case 1:
                statusschritt1();
                break;
            case 2:
                statusschritt2();
                break;
            case 3:
                statusschritt3();
                break;
            case 4:
                statusschritt4();
                break;
            default:
                break;
        }
    }
    return true;
}

QString statustext() {
    QString t;
    const auto anhaengen = [&t](const QString& teil, int cap) {
        t += teil;
        t.truncate(cap);
    };
    // Running totals of blanks and full fields: 2 + 20 = 22, plus 3 is 25, plus 20 is 45, up to
    // 114. There are nine, one per append, so another field needs two more. Short fields are not
    // padded, and later ones move left.
    const int caps[] = {22, 25, 45, 48, 68, 71, 91, 94, 114};
    int k = 0;
    anhaengen(QStringLiteral("  ") + statusfeld1, caps[k++]);
    for (int f = 2; f <= 5; ++f) {
        anhaengen(QStringLiteral("   "), caps[k++]);
        anhaengen(statusfeld(f), caps[k++]);
    }
    return t;
}

void statuszeileanzeigen() {
    // An installed driver replaces the whole default path, including the filling of the fields. In
    // the default path nothing is sent while both read-outs are off, so the old caption remains.
    if (shellhooks.statuszeileaktualisieren) {
        shellhooks.statuszeileaktualisieren();
        return;
    }
    if (statusfelderfuellen()) hookrufen(shellhooks.statusanzeigesetzen, statustext());
}
