/*
 * Forms the texts of dimensions, measures them in their fonts and places them, then derives
 * selection boxes and text outlines from the result. A number is built from the settings in
 * vermassungsobjektwerte, beschriftunganfangen measures it with its tolerances and unit, and a
 * placement function for the kind of dimension sets the positions. Placement works in pixels with
 * y growing downwards; the box and outline functions multiply by zoomfaktor to return to stored
 * units. The settings, unit and scale must be in place before a call, and measuring overwrites the
 * shared logfont.
 */
#include "model/massgeometrie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/logfont.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"

namespace {

using platform::roundEven;

using namespace masspunkte;

// Rounds to whole pixels but stays in double, so further offsets can be added to the rounded
// position without a conversion.
Punkt gerundet(Punkt p) {
    return {roundEven(p.x), roundEven(p.y)};
}

const Vermassungseinstellungen& werte() {
    return vermassungsobjektwerte;
}

// Decimals 5 to 9 mean centimetres: the unit code and factor are switched
// while the number is formed and restored on every exit.
class Zentimeterwechsel {
public:
    // Takes d by reference and lowers it, so the caller must read d and einheitenfaktor after
    // construction: d = 7 becomes 2 decimals, and a length of 1234 is then multiplied by 0.1 to
    // give 123.40. The old values are stored before the early return, so the destructor can
    // restore them whether or not anything was switched.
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

// Numbers travel as whole ten-thousandths: 12.34567 becomes 123457. Anything past the fourth
// decimal is lost here, so later formatting with more places can add nothing but zeros.
std::int64_t zehntausendstel(double wert) {
    return platform::round64(wert * 10000.0);
}

// A measured value in metric or decimal English units, or as an imperial
// fraction.
QString gemessenezahl(std::int64_t v, int d) {
    // While a Zentimeterwechsel is active einheit is 2, so decimals 5 to 9 take the decimal branch
    // even if an English unit is set. The fraction branch ignores d.
    if (einheit < 5 || werte().englischdezimal == 1)
        return masszahlformatieren(v, d, werte().keinenullen == 1);
    return zollbruchtext(v);
}

// An edited text with decimals 0 to 3 is rewritten with exactly that many
// decimals; a text that is no number is drawn as it stands.
QString editiertezahl(const QString& text, int d) {
    // d is the raw setting, not lowered by a Zentimeterwechsel, so values from 4 upwards leave an
    // edited text untouched. A text read as 12.5 becomes 12.50 with d = 2.
    if (d < 0 || d > 3) return text;
    try {
        return QString::number(double(zehntausendstel(textzuzahl(text))) / 10000.0, 'f', d);
    } catch (const Konvertierungsfehler&) {
        return text;
    }
}

// Marks in the drawers' order, each before everything so far.
QString markensetzen(QString t, bool r, bool durchmesser) {
    // Since each mark is prepended, the last one tested ends up leftmost. With a prefix "ca" and
    // the marks for a diameter all switched on, 12 becomes "ca MØD~12".
    const Vermassungseinstellungen& w = werte();
    if (w.zeichenungefaehr == 1) t.prepend(u'~');
    if (r && w.zeichenR == 1) t.prepend(u'R');
    if (durchmesser && w.zeichenD == 1) t.prepend(u'D');
    if (durchmesser && w.zeichenDurchmesser == 1) t.prepend(QChar(0x00D8));
    if (w.zeichenM == 1) t.prepend(u'M');
    if (!w.textvor.isEmpty()) t.prepend(w.textvor + u' ');
    return t;
}

// " " and the unit when shown (not with the architectural form), then " "
// and the text after the number.
QString einheitentext() {
    // The space before textnach is added even when textnach is empty, so the result holds at least
    // one character. masstextreichweite counts the same spaces and has to change together with
    // this.
    const Vermassungseinstellungen& w = werte();
    QString t;
    if (w.einheitanzeigen == 1 && w.nachkommastellen != 4) t += u' ' + einheitenname;
    return t + u' ' + w.textnach;
}

bool editiertgezeigt() {
    return masstexteditiert == 1 && !werte().masstext.isEmpty();
}

// Each call overwrites the shared logfont and returns a separate font made from it. An angle of 45
// degrees is passed on as 450 tenths.
platform::Font schrift(std::int32_t hoehe, double winkel) {
    logfontsetzen(hoehe, 0, platform::round32(winkel * 10), false, false, false, werte().fontname);
    return logfontschrift();
}

Massschrift messen(const QString& text, const platform::Font& f) {
    return {text, QPoint(), platform::fontTextExtent(f, text)};
}

// The upper and lower tolerance texts ("±" before a single upper one) in
// the tolerance font.
void toleranzenmessen(Massbeschriftung& b) {
    const Vermassungseinstellungen& w = werte();
    const platform::Font f = schrift(b.toleranzhoehe, b.winkel);
    QString ober = w.obertoleranz;
    if (w.untertoleranz.isEmpty() && w.plusminus == 1 && !ober.isEmpty())
        ober.prepend(QChar(0x00B1));
    b.ober = messen(ober, f);
    b.unter = messen(w.untertoleranz, f);
    // The wider of the two texts counts, because they stand one above the other and the unit has
    // to start beyond both.
    if (!ober.isEmpty() || !w.untertoleranz.isEmpty())
        b.toleranzbreite = std::max(b.ober.groesse.width(), b.unter.groesse.width());
}

// Raised: the upper text over a lower one, or a single one unless not
// raised.
bool obenhoch() {
    return !werte().untertoleranz.isEmpty() || werte().toleranznichthoch == 0;
}

// Common first step of the placement functions: fixes angle and font heights and measures the
// texts, leaving their positions at zero for the caller to set. The tolerances are measured last,
// so logfont describes the tolerance font afterwards, not that of the number.
Massbeschriftung beschriftunganfangen(double winkel, double zoom, const QString& zahl,
                                      const QString& einheitstext) {
    const Vermassungseinstellungen& w = werte();
    Massbeschriftung b;
    b.winkel = winkel;
    b.schrifthoehe = massschrifthoehe(w.texthoehe, zoom);
    b.toleranzhoehe = massschrifthoehe(w.toleranztexthoehe, zoom);
    const platform::Font f = schrift(b.schrifthoehe, winkel);
    b.zahl = messen(zahl, f);
    b.einheit = messen(einheitstext, f);
    toleranzenmessen(b);
    return b;
}

// ---- Boxes ----------------------------------------------------------------------------

// Grows the selection box by a point given in pixels without the origin.
void pixelwachsen(Punkt p) {
    grenzenerweitern(p.x * zoomfaktor, p.y * zoomfaktor);
}

// The rectangle of a text from its reference corner along and down the
// text, enlarged by k.
void textrechteckwachsen(QPoint lage, QSize g, double winkel, double k) {
    // The factor k stretches the rectangle away from the reference corner, along and down the
    // text, while the corner itself stays put. All four corners are needed because, with a turned
    // text, different ones reach furthest. An empty text adds nothing, not even its position.
    if (g.isEmpty()) return;
    const Punkt t = von(lage);
    const Punkt n = t + (k * g.width()) * schritt(winkel);
    const Punkt runter = (k * g.height()) * schritt(winkel - 90);
    pixelwachsen(gerundet(t));
    pixelwachsen(gerundet(n));
    pixelwachsen(gerundet(n + runter));
    pixelwachsen(gerundet(t + runter));
}

void beschriftungwachsen(const Massbeschriftung& b) {
    textrechteckwachsen(b.zahl.lage, b.zahl.groesse, b.winkel, 1.1);
    if (!b.ober.text.isEmpty()) textrechteckwachsen(b.ober.lage, b.ober.groesse, b.winkel, 1.0);
    if (!b.unter.text.isEmpty()) textrechteckwachsen(b.unter.lage, b.unter.groesse, b.winkel, 1.0);
    textrechteckwachsen(b.einheit.lage, b.einheit.groesse, b.winkel, 1.0);
}

// The outline of the whole text line (number, tolerances and unit) enlarged
// by a tenth, in stored units.
void umrissschreiben(const Massbeschriftung& b) {
    const Punkt t = von(b.zahl.lage);
    const double breite = b.zahl.groesse.width() + b.toleranzbreite + b.einheit.groesse.width();
    const Punkt n = t + (1.1 * breite) * schritt(b.winkel);
    const Punkt runter = (1.1 * b.zahl.groesse.height()) * schritt(b.winkel - 90);
    const Punkt ecken[4] = {t, n, n + runter, t + runter};
    // Index k % 4 returns to the first corner for the fifth point, which closes the outline. Cells
    // 0 to 4 of the shared point buffers are overwritten.
    for (int k = 0; k < 5; ++k) {
        punktex[k] = ecken[k % 4].x * zoomfaktor;
        punktey[k] = ecken[k % 4].y * zoomfaktor;
    }
    punktanzahl = 5;
}

bool manuellertext() {
    // A position of exactly 0, 0 means that no manual place is set; one coordinate other than zero
    // is enough to make it manual.
    return masszahlpositionx != 0.0 || masszahlpositiony != 0.0;
}

// The manual text point in pixels without the origin.
std::optional<QPointF> manuellerpunkt() {
    if (!manuellertext()) return std::nullopt;
    return QPointF((masszahlpositionx + ursprungx) / zoomfaktor,
                   (masszahlpositiony + ursprungy) / zoomfaktor);
}

Massbeschriftung streckenbeschriftungvon(std::uint8_t art, double x1, double y1, double x2,
                                         double y2, double x3, double y3, double x4, double y4) {
    const double z = zoomfaktor;
    // The line ends are converted to pixels, but the measured length is the distance between
    // points 3 and 4 in stored units. The number therefore does not change with the zoom, while
    // the placement does.
    return streckenbeschriftung(art, x1 / z, y1 / z, x2 / z, y2 / z, std::hypot(x3 - x4, y3 - y4),
                                vermassungsmassstab, z, masspixelbreite(werte().masslinienstift, z),
                                manuellerpunkt());
}

Massbeschriftung hoehenbeschriftungvon(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4, Hoehenkotesymbol& s) {
    const double z = zoomfaktor;
    const QPoint p3 = ganz({x3 / z, y3 / z});
    const QPoint p4 = ganz({x4 / z, y4 / z});
    // A height of 2·√3 over a half base of 2 gives an equilateral triangle with sides of 4 stored
    // units, here divided by the zoom. The number comes from points 1 and 2, the symbol from
    // points 3 and 4.
    s = hoehenkotesymbol(p3, p4, 2 * std::sqrt(3.0) / z, 2 / z);
    return hoehenbeschriftung(y1, y2, std::hypot(x1 - x2, y1 - y2), vermassungsmassstab, s, z,
                              manuellerpunkt());
}

}  // namespace

// Dimensions ask for the same few directions over and over.
QPointF massschritt(double winkel) {
    // Brings the angle into one turn first, so that equal directions share a cache entry: 450
    // becomes 90 and -90 becomes 270. fmod keeps the sign, which is why the negative case needs a
    // further 360. The cache is a ring of eight entries in static storage, so calls have to stay
    // on one thread; its start value -1 cannot match a normalised angle.
    float w = static_cast<float>(winkel);
    if (w < 0.0f || w >= 360.0f) w = static_cast<float>(std::fmod(double(w), 360.0));
    if (w < 0.0f) w += 360.0f;
    constexpr int kGroesse = 8;
    static float zuletzt[kGroesse] = {-1, -1, -1, -1, -1, -1, -1, -1};
    static QPointF werte_[kGroesse];
    static int naechster = 0;
    for (int k = 0; k < kGroesse; ++k)
        if (zuletzt[k] == w) return werte_[k];
    // The sine is negated because pixel y grows downwards: 90 degrees leads up, towards smaller y.
    const QPointF p(cosinusgrad(w), -sinusgrad(w));
    zuletzt[naechster] = w;
    werte_[naechster] = p;
    naechster = (naechster + 1) % kGroesse;
    return p;
}

// vermassungsmassstab multiplies measured lengths, so they come out as zero until a scale is set
// after this reset.
void massgeometrie_init() {
    masstextankerx = 0.0;
    masstextankery = 0.0;
    vermassungsmassstab = 0.0;
}

// v is in ten-thousandths: 125000 with d = 2 gives "12.50". With kurz the value is first rounded
// to d decimals and then given to allgemeinerzahltext, so that formatting sees 12.5. The long form
// has a decimal point whatever the locale; dezimaltrenneranpassen changes it afterwards.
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
    // One replacement is enough for a bare number. On a longer text the first match might belong
    // to a prefix, so callers that add one do so after this call.
    if (const qsizetype i = text.indexOf(von); i >= 0) text[i] = nach;
}

std::int32_t massschrifthoehe(double mm, double zoom) {
    // 5 mm at zoom 0.1 gives 5 * 1.38 / 0.1 = 69 pixels. The floor of 1 matters because a height
    // of 0 in a LOGFONT asks for the default size, not for a tiny text.
    return std::max(1, platform::round32(mm * 1.38 / zoom));
}

std::int32_t masspixelbreite(std::uint8_t stift, double zoom) {
    // Pen 0, a pen number above maxstifte and switched-off width display all give a one-pixel
    // line. A stored width of 5000 at zoom 0.1 gives 5000 / 0.1 / 10000 = 5 pixels.
    if (stiftbreitenzeigen == 0) return 1;
    const int p = stift <= maxstifte ? stift : 0;
    if (p == 0) return 1;
    return std::max(1, platform::round32(double(stiftbreiten[p]) / zoom / 10000.0));
}

// ---- Texts and their placement ------------------------------------------------------

QString streckenzahl(std::uint8_t art, double laenge, double massstab) {
    const Vermassungseinstellungen& w = werte();
    QString zahl;
    if (editiertgezeigt()) {
        zahl = editiertezahl(w.masstext, w.nachkommastellen);
    } else {
        int d = w.nachkommastellen;
        Zentimeterwechsel zentimeter(d);
        zahl = gemessenezahl(zehntausendstel(laenge * einheitenfaktor * massstab), d);
    }
    dezimaltrenneranpassen(zahl);
    return markensetzen(zahl, art == 6, art == 5);
}

// Estimates how many characters streckenzahl can return without forming the text; 0 means that no
// bound is given. Length 123.4 with factor and scale 1, two decimals and no marks gives 1 + 3 + 1
// + 2 = 7, enough for "123.40". It repeats the unit and mark rules of streckenzahl and must follow
// changes there.
qsizetype streckenzahlgrenze(const Vermassungseinstellungen& w, std::uint8_t art, double laenge,
                             double massstab) {
    // Edited texts may be rewritten longer; fractions of an inch and the
    // architectural form have forms of their own.
    if (!w.masstext.isEmpty() || w.nachkommastellen == 4 ||
        (einheit >= 5 && w.englischdezimal != 1))
        return 0;
    int d = std::clamp(int(w.nachkommastellen), 0, 9);
    double faktor = einheitenfaktor;
    if (d >= 5) {
        d -= 5;
        faktor = 0.1;
    }
    // The added 1 covers rounding up to another digit, as when 9.996 is written "10.00". The
    // negated comparison below also turns away a value that is not a number.
    const double wert = std::fabs(laenge * faktor * massstab) + 1;
    if (!(wert < 1e15)) return 0;
    qsizetype marken = w.textvor.isEmpty() ? 0 : w.textvor.size() + 1;
    marken += (w.zeichenungefaehr == 1) + (art == 6 && w.zeichenR == 1) + (w.zeichenM == 1) +
              (art == 5 && w.zeichenD == 1) + (art == 5 && w.zeichenDurchmesser == 1);
    // Sign, whole digits, separator and decimals.
    qsizetype ziffern = 1;
    for (double zehner = 10; wert >= zehner; zehner *= 10) ++ziffern;
    return marken + 1 + ziffern + 1 + d;
}

std::int32_t masstextzeile(const Vermassungseinstellungen& w, double zoom) {
    return std::max(massschrifthoehe(w.texthoehe, zoom),
                    massschrifthoehe(w.toleranztexthoehe, zoom));
}

// Allows two text heights per character and four more as reserve, so no font has to be measured.
// Seven number characters with the unit "mm", no trailing text and no tolerances make 7 + 4 + 1 =
// 12 characters; at h = 20 the reach is 480 + 80 = 560 pixels. The final 1 leaves room for the "±"
// that toleranzenmessen may add.
double masstextreichweite(const Vermassungseinstellungen& w, qsizetype zahlzeichen, double h) {
    // As long as einheitentext() would be.
    const qsizetype einheitzeichen =
        (w.einheitanzeigen == 1 && w.nachkommastellen != 4 ? 1 + einheitenname.size() : 0) + 1 +
        w.textnach.size();
    const qsizetype zeichen =
        zahlzeichen + einheitzeichen + std::max(w.obertoleranz.size(), w.untertoleranz.size()) + 1;
    return 2 * h * double(zeichen) + 4 * h;
}

Massbeschriftung streckenbeschriftung(std::uint8_t art, double x1, double y1, double x2, double y2,
                                      double laenge, double massstab, double zoom,
                                      std::int32_t linienbreite, std::optional<QPointF> manuell) {
    const Vermassungseinstellungen& w = werte();
    const QString zahl = streckenzahl(art, laenge, massstab);

    const Punkt u1{x1, y1}, u2{x2, y2};
    const double a0 = richtung(u1, u2);
    // Kept below a full turn: the text is turned by the same angle either
    // way, and a turn by a right angle is exact only as such.
    const double gedreht = a0 + 180 >= 360 ? a0 - 180 : a0 + 180;
    // Directions strictly between 91 and 271 are turned by half a turn so the text is not upside
    // down: 180 becomes 0 and 135 becomes 315, while 90 stays. From here on a may point against
    // the line, and offsets along the text use a, not a0.
    const double a = (a0 > 91 && a0 < 271) ? gedreht : a0;
    Massbeschriftung b = beschriftunganfangen(a, zoom, zahl, einheitentext());
    b.editiert = editiertgezeigt() && !(art == 2 && w.stilbyte == 1);
    const double W = b.zahl.groesse.width();
    const double H = b.zahl.groesse.height();

    const double l = roundEven(std::hypot(x1 - x2, y1 - y2));
    const double s = w.begrenzungsgroesse / zoom;
    const Punkt mitte = 0.5 * (gerundet(u1) + gerundet(u2));
    const bool pfeil = w.begrenzungsart == 0;
    const double lw = linienbreite;
    // The text moves outside when the room between the terminators is too small. With l = 100 and
    // s = 10, arrows push it out from a width of 70 on, other terminators from 85.
    b.aussen = w.textrechts == 1 && W >= l - (pfeil ? 3.0 : 1.5) * s;
    Punkt e;
    if (b.aussen && art == 6 && a0 > 90 && a0 < 271)
        e = mitte - ((l + 2 * s + 2 * W) / 2) * schritt(a);
    else if (b.aussen && w.textposition == 1)
        e = mitte + ((l + (pfeil ? 4 : 2) * s + 3 * lw) / 2) * schritt(a);
    else if (b.aussen)
        e = mitte + ((l + 3 * lw) / 2) * schritt(a);
    else
        e = mitte - (W / 2) * schritt(a);
    e = gerundet(e);
    // k is the height of the text's top edge above the line in text heights, since the text hangs
    // down from its position: 0.5 centres it on the line, 1.1 puts it above and -0.1 below, each
    // with a gap of a tenth. A manual point replaces the whole result, but angle and fonts stay.
    const double k = w.textposition == 1 ? 0.5 : w.textposition == 2 ? -0.1 : 1.1;
    const Punkt hoch = schritt(a + 90);
    const Punkt t = manuell ? gerundet(von(*manuell)) : gerundet(e + (k * H) * hoch);
    b.zahl.lage = ganz(t);

    // Tolerances start where the number ends.
    const Punkt basis = manuell    ? t + W * schritt(a)
                        : b.aussen ? e + W * schritt(a)
                                   : mitte + (W / 2) * schritt(a);
    const double ht = b.ober.groesse.height();
    Punkt ober, unter;
    // For automatic texts basis lies on the dimension line, for a manual one at the top edge of
    // the number, so the two need different offsets. A single tolerance that is not raised shares
    // the top edge of the number.
    if (obenhoch()) {
        if (manuell)
            ober = basis + (0.3 * ht) * hoch;
        else if (w.textposition == 1)
            ober = basis + (0.75 * ht) * hoch;
        else if (w.textposition == 2)
            ober = basis - (0.6 * H) * hoch + (0.75 * ht) * hoch;
        else
            ober = basis + (0.7 * H) * hoch + (0.75 * ht) * hoch;
    } else {
        ober = manuell ? basis : basis + (k * H) * hoch;
    }
    if (manuell)
        unter = basis - (0.3 * H) * hoch;
    else if (w.textposition == 1)
        unter = basis;
    else if (w.textposition == 2)
        unter = basis - (0.6 * H) * hoch;
    else
        unter = basis + (0.7 * H) * hoch;
    b.ober.lage = ganz(ober);
    b.unter.lage = ganz(unter);
    // The unit follows number and tolerances: with W = 60 and toleranzbreite = 25 it starts 85
    // pixels along the text.
    b.einheit.lage = ganz(t + (W + b.toleranzbreite) * schritt(a));
    return b;
}

Massbeschriftung pfeilbeschriftung(std::uint8_t art, QPoint p3, QPoint p4, double laenge,
                                   double massstab, double zoom) {
    const Vermassungseinstellungen& w = werte();
    QString zahl;
    if (editiertgezeigt()) {
        // An edited text is taken as typed here, without the rewriting to fixed decimals that
        // streckenzahl does; the marks are still put before it.
        zahl = w.masstext;
    } else {
        int d = w.nachkommastellen;
        Zentimeterwechsel zentimeter(d);
        zahl = gemessenezahl(zehntausendstel(laenge * einheitenfaktor * massstab), d);
    }
    zahl = markensetzen(zahl, art == 8, art == 9);
    Massbeschriftung b = beschriftunganfangen(0.0, zoom, zahl, einheitentext());
    b.editiert = editiertgezeigt();
    const int W = b.zahl.groesse.width();
    const double H = b.zahl.groesse.height();
    const double ht = b.ober.groesse.height();
    // The text lies on point 3's side of point 4 and touches point 4's x. With W = 40 and p4.x =
    // 100 it starts at 60 if p3.x is 10, and at 100 if p3.x is 200.
    const int x = p3.x() < p4.x() ? p4.x() - W : p4.x();
    const double y3 = p3.y();
    const bool oben = w.textposition == 0;
    // Position 0 sets the text above the line through point 3; the other positions centre it on
    // that line.
    const int top = platform::roundPixel(oben ? y3 - 1.1 * H : y3 - 0.5 * H);
    b.zahl.lage = {x, top};
    const int tx = x + W;
    double ober;
    if (obenhoch())
        ober = oben ? y3 - 0.7 * H - 0.9 * ht : y3 - 0.9 * ht;
    else
        ober = oben ? y3 - 1.1 * H : y3 - 0.7 * H;
    b.ober.lage = {tx, platform::roundPixel(ober)};
    b.unter.lage = {tx, platform::roundPixel(oben ? y3 - 0.7 * H : y3)};
    b.einheit.lage = {x + W + b.toleranzbreite, top};
    return b;
}

Massbeschriftung winkelbeschriftung(QPointF v, double r, double a1, double a2, double zoom) {
    const Vermassungseinstellungen& w = werte();
    QString t;
    if (editiertgezeigt()) {
        t = w.masstext;
    } else {
        // Decimals 5 to 9 give an angle d - 5 decimals; angles have no
        // centimetres.
        int d = w.nachkommastellen;
        if (d >= 5) d -= 5;
        t = masszahlformatieren(zehntausendstel(std::fabs(a2 - a1)), std::min(d, 4),
                                w.keinenullen == 1);
        dezimaltrenneranpassen(t);
        if (w.zeichenungefaehr == 1) t.prepend(u'~');
        if (!w.textvor.isEmpty()) t.prepend(w.textvor + u' ');
        if (w.gradzeichen == 1) t += QChar(0x00BA);
        t += u' ' + w.textnach;
    }
    // Along the first leg the text starts at six tenths of the radius, 60 pixels for r = 100. A
    // turned text runs back towards the vertex, so its start moves out by its own width and it
    // still covers the same stretch. An unturned one is raised by its height, because it hangs
    // down from its position and would otherwise lie outside the angle.
    const bool gedreht = a1 >= 90 && a1 <= 270;
    Massbeschriftung b = beschriftunganfangen(gedreht ? a1 + 180 : a1, zoom, t, QString());
    // Angles show no tolerances, so those measured by beschriftunganfangen are dropped, together
    // with the width they would take up.
    b.ober = b.unter = Massschrift{};
    b.toleranzbreite = 0;
    b.editiert = editiertgezeigt();
    const Punkt p0 = von(v) + roundEven(r / 10 * 6) * schritt(a1);
    Punkt anfang = p0;
    if (gedreht)
        anfang = p0 + b.zahl.groesse.width() * schritt(a1);
    else if (a2 > a1)
        anfang = p0 + b.zahl.groesse.height() * schritt(a1 + 90);
    b.zahl.lage = ganz(anfang);
    return b;
}

// radius places the text in pixels, rho alone gives the measured length: 90 degrees at rho 100
// make 157.08 before unit factor and scale. An edited text replaces number, marks and unit
// together, as einheitstext then stays empty.
Massbeschriftung bogenbeschriftung(const Bogenlaengenbogen& bogen, double radius, double rho,
                                   double massstab, double zoom) {
    const Vermassungseinstellungen& w = werte();
    QString zahl;
    QString einheitstext;
    if (editiertgezeigt()) {
        zahl = w.masstext;
    } else {
        // Decimals 5 to 9 switch arc lengths to centimetres as lengths do.
        int d = w.nachkommastellen;
        Zentimeterwechsel zentimeter(d);
        const double laenge = massstab * (bogen.ende - bogen.anfang) *
                              (2 * std::numbers::pi * rho / 360) * einheitenfaktor;
        zahl = gemessenezahl(zehntausendstel(laenge), d);
        if (w.zeichenungefaehr == 1) zahl.prepend(u'~');
        if (w.zeichenM == 1) zahl.prepend(u'M');
        if (!w.textvor.isEmpty()) zahl.prepend(w.textvor + u' ');
        einheitstext = einheitentext();
    }
    const double m = (bogen.anfang + bogen.ende) / 2;
    // m + 270 is the tangent at the middle of the arc. At the top, m = 90, it is 360 and the text
    // stays upright; at the bottom, m = 270, it is 180 and gets another half turn.
    double t = m + 270;
    if (t > 360) t -= 360;
    const bool gedreht = t > 135 && t < 315;
    if (gedreht) t += 180;
    Massbeschriftung b = beschriftunganfangen(t, zoom, zahl, einheitstext);
    b.editiert = editiertgezeigt();
    const double W = b.zahl.groesse.width();
    const double H = b.zahl.groesse.height();
    const double ht = b.ober.groesse.height();
    // A turned text has its upper side towards the centre, so its offsets along the radius change
    // sign. Position 0 thus puts it outside an upper arc and inside a lower one, above the arc on
    // the screen in both cases.
    const double v = gedreht ? -1.0 : 1.0;
    const bool oben = w.textposition == 0;
    const Punkt c{bogen.mx, bogen.my};
    const Punkt richtungm = schritt(m);
    const Punkt lauf = schritt(t);
    const double abstand = radius + v * (oben ? 1.1 : 0.5) * H;
    const Punkt anfang = c + abstand * richtungm - (W / 2) * lauf;
    b.zahl.lage = ganz(anfang);
    auto hinter = [&](double dist) { return ganz(c + dist * richtungm + (W / 2) * lauf); };
    double ober;
    if (obenhoch())
        ober = oben ? radius + v * (0.7 * H + 0.9 * ht) : radius + v * 0.9 * ht;
    else
        ober = radius + v * (oben ? 1.1 : 0.5) * H;
    b.ober.lage = hinter(ober);
    b.unter.lage = hinter(oben ? radius + v * 0.7 * H : radius);
    b.einheit.lage = ganz(anfang + (W + b.toleranzbreite) * lauf);
    return b;
}

Hoehenkotesymbol hoehenkotesymbol(QPoint p3, QPoint p4, double basis, double halbbasis) {
    Hoehenkotesymbol s;
    // The tip takes x from point 4 and y from point 3, so point 4 lies straight above or below it
    // and the two directions 90 and 270 are enough. The base is laid from the tip towards point 4.
    s.f = QPoint(p4.x(), p3.y());
    s.p3oben = p3.y() < p4.y();
    const double r = richtung(von(s.f), von(p4));
    s.d = (r > 0 && r < 180) ? 90 : 270;
    const Punkt b = von(s.f) + gerundet(basis * schritt(s.d));
    // Offsets are rounded before they are added to whole pixels, which keeps both base corners
    // equally far from the tip's column.
    s.k1 = ganz(b + gerundet(halbbasis * schritt(s.d + 90)));
    s.k2 = ganz(b + gerundet(halbbasis * schritt(s.d - 90)));
    return s;
}

Massbeschriftung hoehenbeschriftung(double y1, double y2, double hoehe, double massstab,
                                    const Hoehenkotesymbol& s, double zoom,
                                    std::optional<QPointF> manuell) {
    const Vermassungseinstellungen& w = werte();
    QString t = hoehenzahltext(y1, y2, hoehe, massstab);
    if (!w.textvor.isEmpty()) t.prepend(w.textvor + u' ');
    Massbeschriftung b = beschriftunganfangen(0.0, zoom, t, einheitentext());
    b.editiert = editiertgezeigt();
    const int W = b.zahl.groesse.width();
    const double H = b.zahl.groesse.height();
    const double ht = b.ober.groesse.height();
    const bool dreieck = w.stilbyte != 1;
    QPoint u;
    if (manuell) {
        u = ganz(von(*manuell));
    } else if (s.p3oben) {
        // Point 3 above point 4: the text below the symbol.
        const QPoint q = dreieck ? s.k2 : s.f;
        u = {q.x(), platform::roundPixel(q.y() + 0.1 * H)};
    } else {
        // k1 is the left base corner when the symbol points up to point 4, just as k2 is when it
        // points down, so the text starts at the left in either case. The gap to the symbol is a
        // tenth of the text height.
        u = {s.k1.x(), platform::roundPixel(s.k1.y() - 1.1 * H)};
    }
    b.zahl.lage = u;
    const int tx = u.x() + W;
    // Raised tolerances are arranged around the middle of the number: with H = 20 and ht = 10 the
    // upper one starts 1 pixel and the lower one 9 pixels below the number's top.
    b.ober.lage = {tx, obenhoch() ? platform::roundPixel(u.y() + 0.5 * H - 0.9 * ht) : u.y()};
    b.unter.lage = {tx, platform::roundPixel(u.y() + 0.5 * H - 0.1 * ht)};
    b.einheit.lage = {u.x() + W + b.toleranzbreite, u.y()};
    return b;
}

// ---- Height-mark numbers ---------------------------------------------------------

namespace {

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

}  // namespace

QString hoehenzahltext(double y1, double y2, double hoehe, double massstab) {
    const Vermassungseinstellungen& w = vermassungsobjektwerte;
    int d = w.nachkommastellen;
    QString t;
    if (editiertgezeigt()) {
        t = w.masstext;
        // A typed sign is removed with everything before it, since the sign is derived from the
        // points: "H -2.5" becomes "2.5". If the sign is absent, indexOf returns -1 and nothing is
        // removed.
        t.remove(0, t.indexOf(u'-') + 1);
        t.remove(0, t.indexOf(u'+') + 1);
        if (d >= 0 && d <= 3) {
            try {
                t = masszahlformatieren(zehntausendstel(textzuzahl(t)), d, w.keinenullen == 1);
            } catch (const Konvertierungsfehler&) {
                // not a number: drawn as it stands
            }
        }
        // At equal heights the zero form replaces the edited text altogether.
        t = mitvorzeichen(t, y1, y2, nullhoehe(d));
    } else {
        Zentimeterwechsel zentimeter(d);
        t = gemessenezahl(zehntausendstel(hoehe * einheitenfaktor * massstab), d);
        t = mitvorzeichen(t, y1, y2, nullhoehe(2));
    }
    dezimaltrenneranpassen(t);
    return t;
}

// ---- Boxes and outlines -------------------------------------------------------------

void streckenmassgrenzen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                         double y3, double x4, double y4) {
    const Vermassungseinstellungen& w = werte();
    const double z = zoomfaktor;
    if (art == 6) {
        grenzenerweitern(x1, y1);
        grenzenerweitern(x2, y2);
    }
    const Punkt p1 = gerundet({x1 / z, y1 / z});
    const Punkt p2 = gerundet({x2 / z, y2 / z});
    const Punkt p3 = gerundet({x3 / z, y3 / z});
    const Punkt p4 = gerundet({x4 / z, y4 / z});
    const Massbeschriftung b = streckenbeschriftungvon(art, x1, y1, x2, y2, x3, y3, x4, y4);
    // Publishes the text position in stored units; it is taken from the rounded pixel position and
    // so moves slightly with the zoom.
    masstextankerx = b.zahl.lage.x() * z;
    masstextankery = b.zahl.lage.y() * z;
    beschriftungwachsen(b);

    const double a1 = richtung(p1, p2);
    const double s = w.begrenzungsgroesse / z;
    const bool pfeil = w.begrenzungsart == 0;
    double o = w.masslinienueberstand / z;
    // Arrows outside the line need a stub to sit on, so the line runs on by 2 * s and the
    // configured overhang no longer counts.
    if (b.aussen && pfeil) o = 2 * s;
    if (art != 6) {
        if (o > 0) {
            pixelwachsen(p1 - o * schritt(a1));
            pixelwachsen(p2 + o * schritt(a1));
        }
    } else if (b.aussen) {
        pixelwachsen(p2 + (2 * s) * schritt(a1));
    }
    // The terminators as the drawer places them.
    const double dreh = (b.aussen && pfeil) ? 180.0 : 0.0;
    // theta points from the line end into the line, or outwards once dreh has turned an outside
    // arrow. With s = 12 an arrow adds two corners 12 pixels along theta and 3 to each side. Kind
    // 1 adds the ends of a slanted stroke, kind 2 a square around the point, and other kinds add
    // nothing.
    const auto begrenzung = [&](Punkt p, double theta) {
        if (w.begrenzungsart == 0) {
            const Punkt c = gerundet(p + s * schritt(theta));
            pixelwachsen(c + gerundet((s / 4) * schritt(theta + 90)));
            pixelwachsen(c + gerundet((s / 4) * schritt(theta - 90)));
        } else if (w.begrenzungsart == 1) {
            pixelwachsen(gerundet(p + (s / 2) * schritt(theta - 135)));
            pixelwachsen(gerundet(p - (s / 2) * schritt(theta - 135)));
        } else if (w.begrenzungsart == 2) {
            pixelwachsen(gerundet(p - Punkt{s / 2, s / 2}));
            pixelwachsen(gerundet(p + Punkt{s / 2, s / 2}));
        }
    };
    if (art != 6 && w.ohnemasslinie != 1) {
        begrenzung(p1, a1 + dreh);
        begrenzung(p2, a1 + 180 + dreh);
    } else if (art == 6) {
        begrenzung(p2, a1 + 180 + dreh);
    }

    if (art == 6) return;
    const double e = w.masshilfslinienueberstand / z;
    const double l = w.masshilfslinienlaenge / z;
    const double a0 = richtung({x1 / z, y1 / z}, {x2 / z, y2 / z});
    // The extension line overshoots p by e and runs l towards q. If both round to the same pixel
    // there is no direction to take, so it is set at right angles to the dimension line.
    auto hilfslinie = [&](Punkt p, Punkt q) {
        if (p.x == q.x && p.y == q.y) {
            pixelwachsen(p + e * schritt(a0 - 90));
            pixelwachsen(p + l * schritt(a0 + 90));
            return;
        }
        const double phi = richtung(p, q);
        pixelwachsen(p - e * schritt(phi));
        pixelwachsen(p + l * schritt(phi));
    };
    hilfslinie(p1, p3);
    hilfslinie(p2, p4);
}

void hoehenkotegrenzen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    const double z = zoomfaktor;
    Hoehenkotesymbol s;
    const Massbeschriftung b = hoehenbeschriftungvon(x1, y1, x2, y2, x3, y3, x4, y4, s);
    const Punkt p3 = gerundet({x3 / z, y3 / z});
    const Punkt f = von(s.f);
    pixelwachsen(p3);
    pixelwachsen(f);
    if (werte().stilbyte != 1) {
        pixelwachsen(von(s.k1));
        pixelwachsen(von(s.k2));
    } else {
        // The other symbol style is covered by a square reaching 3 stored units each way from the
        // foot, 30 pixels at zoom 0.1.
        const double arm = roundEven(3 / z);
        pixelwachsen(f - Punkt{arm, arm});
        pixelwachsen(f + Punkt{arm, arm});
    }
    beschriftungwachsen(b);
}

// The vertex comes from the manual text position, and x4 is the radius; points 1 to 3 supply only
// the directions of the legs.
void winkelmassgrenzen(std::uint8_t /*art*/, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double /*y4*/) {
    const double z = zoomfaktor;
    const std::optional<QPointF> m = manuellerpunkt();
    const Punkt scheitel = gerundet(m ? von(*m) : Punkt{});
    const double a1 = richtung({x1, y1}, {x2, y2});
    double a2 = richtung({x1, y1}, {x3, y3});
    if (a2 < a1) a2 += 360;
    const double r = roundEven(x4 / z);

    pixelwachsen(scheitel);
    pixelwachsen(scheitel + r * schritt(a1));
    pixelwachsen(scheitel + r * schritt(a2));
    // Both bounds are whole degrees, so the steps hit 0, 90, 180 and 270 exactly, where the arc
    // reaches furthest. From 350 to 20, which was raised to 380 above, this gives 31 points.
    for (double t = roundEven(a1); t <= roundEven(a2); t += 1)
        pixelwachsen(scheitel + r * schritt(t));
    const Massbeschriftung b = winkelbeschriftung(QPointF(scheitel.x, scheitel.y), r, a1, a2, z);
    beschriftungwachsen(b);
}

void masstextumriss(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4) {
    Massbeschriftung b;
    // Kinds below 12 are lengths and also update the text anchor; the height mark branch leaves
    // the anchor as it was.
    if (art < 12) {
        b = streckenbeschriftungvon(art, x1, y1, x2, y2, x3, y3, x4, y4);
        masstextankerx = b.zahl.lage.x() * zoomfaktor;
        masstextankery = b.zahl.lage.y() * zoomfaktor;
    } else {
        Hoehenkotesymbol s;
        b = hoehenbeschriftungvon(x1, y1, x2, y2, x3, y3, x4, y4, s);
    }
    umrissschreiben(b);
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
    // Keeps ende at or above anfang, because bogenbeschriftung uses their difference as the span:
    // 300 and 40 become 300 and 400, a span of 100 degrees.
    b.ende = w2 < w1 ? w2 + 360.0 : w2;
    b.radius = std::hypot(x4 - b.mx, y4 - b.my);
    return b;
}

namespace masspunkte {

QPoint ganz(Punkt p) {
    return {platform::roundPixel(p.x), platform::roundPixel(p.y)};
}

Punkt schritt(double winkel) {
    const QPointF p = massschritt(winkel);
    return {p.x(), p.y()};
}

// Uses the same sense of rotation as schritt, so schritt(richtung(a, b)) leads from a towards b.
// The float result passes through massschritt unchanged and can match its cached angles.
float richtung(Punkt a, Punkt b) {
    float w = 0.0f;
    linienwinkel(w, a.x, a.y, b.x, b.y);
    return w;
}

}  // namespace masspunkte
