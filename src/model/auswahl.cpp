/*
 * Measures the selection and keeps the state that hangs on it: kind flags, menu commands, preview
 * mode and the rectangle to repaint. A measuring pass empties the shared box, sends its slots
 * through objektbeitrag with a Grenzregeln set, and lets grenzenerweitern or teilgrenzenerweitern
 * widen the box point by point. auswahlauswerten does this for all marked slots and then switches
 * menus and times the preview; auswahlgrenzen, objektbox, objektgrenzen and the two group routines
 * are narrower passes over the same variables. Because results live in globals, a pass overwrites
 * the previous box, and the group routines save and restore it. Deselecting has to measure before
 * it clears the marks, since the repaint rectangle is built from that box.
 */
#include "model/auswahl.h"

#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"

namespace {

// Empty boxes start here and keep these values when nothing is added.
constexpr double auswahlleer = 1e9;
// The smaller start value belongs to objektgrenzen; the other passes in this unit start from
// auswahlleer.
constexpr double objektleer = 1e6;

// The box starts inside out, minimum at +grenze and maximum at -grenze, so the first point sets
// all four sides: after adding (5, 7) it reads 5, 7, 5, 7. A minimum still above its maximum means
// nothing was added.
void auswahlboxleeren(double grenze) {
    auswahlxmin = auswahlymin = grenze;
    auswahlxmax = auswahlymax = -grenze;
}

// Empties only the box of the partly marked objects; teilauswahlvorhanden keeps its value.
void teilboxleeren() {
    teilauswahlxmin = teilauswahlymin = auswahlleer;
    teilauswahlxmax = teilauswahlymax = -auswahlleer;
}

// Curves are only computed, never drawn, while extents are taken.
class Nurberechnen {
public:
    // Tied to a scope so that the flag drops back to 0 on early returns and exceptions too. The
    // destructor writes 0 and not the former value, so do not nest two of these: the inner one
    // would end the mode for the outer. Copying is barred for the same reason.
    Nurberechnen() { kurvenurberechnen = 1; }
    ~Nurberechnen() { kurvenurberechnen = 0; }
    Nurberechnen(const Nurberechnen&) = delete;
    Nurberechnen& operator=(const Nurberechnen&) = delete;
};

// While one of these runs, the evaluation and deselecting leave the menus
// alone.
bool menuesunterdrueckt() {
    return speicherumbau != 0 || symbolbearbeitung != 0 || gruppeneinlesen != 0 ||
           gruppenrahmenlauf != 0 || ziehenablegen != 0;
}

// Milliseconds for measuring durations; only differences mean anything. auswahluhr, when set,
// replaces the clock, otherwise steady_clock is used because it does not jump when the system time
// is changed.
std::int64_t jetzt() {
    if (auswahluhr) return auswahluhr();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- Extents of one object ----------------------------------------------------------

using Wachsen = void (*)(double, double);

enum class Bogenregel {
    fest,              // eighteen steps over the sweep
    adaptiv,           // about five units of arc length per step
    adaptivmitschutz,  // the same, no intermediate points for sweeps up to 1 degree
};

// Height marks: P1 and the symbol with its text, only P1, P3 and (x4, y3),
// or like a linear dimension.
enum class Hoehenkoteregel { symbol, punkte, strecke };

// What the routines of this unit take from each kind.
struct Grenzregeln {
    // Dimensions do not honour this pointer: their helpers call grenzenerweitern directly and so
    // grow the selection box. A rule set with another target must keep them out, as teilregeln
    // does through nurumrisse.
    Wachsen wachsen = grenzenerweitern;
    Bogenregel bogen = Bogenregel::fest;
    Hoehenkoteregel hoehenkote = Hoehenkoteregel::symbol;
    bool nurumrisse = false;       // only lines, arcs, polygons, gradients and curves count
    bool splinekurve = false;      // a spline gives its flattened curve, not its points
    bool ohnehilfslinien = false;  // lines of line type 50 and above give nothing
    bool nurlinieclippen = false;  // only kind 1 passes the help-line clip
    bool artflaggen = false;       // flaechegewaehlt, verlaufgewaehlt
    bool fliestextflagge = false;  // fliestextgewaehlt
    bool bildmarke = false;        // bildobjekt
    bool metafilenichtdrehbar = false;
};

// For auswahlauswerten: the marked objects also report their kinds, which the menu logic reads
// afterwards.
Grenzregeln auswertungsregeln() {
    Grenzregeln r;
    r.artflaggen = r.fliestextflagge = r.bildmarke = true;
    return r;
}

// For partly marked objects: everything goes into the separate partial box, and only outline kinds
// count, so dimensions, texts and pictures add nothing and no kind flag is set.
Grenzregeln teilregeln() {
    Grenzregeln r;
    r.wachsen = teilgrenzenerweitern;
    r.bogen = Bogenregel::adaptiv;
    r.nurumrisse = r.splinekurve = true;
    return r;
}

// For auswahlgrenzen: splines count by their real curve, help lines are left out, and a metafile
// marks the selection as not rotatable.
Grenzregeln grenzenregeln() {
    Grenzregeln r;
    r.bogen = Bogenregel::adaptivmitschutz;
    r.hoehenkote = Hoehenkoteregel::punkte;
    r.splinekurve = r.ohnehilfslinien = r.bildmarke = r.metafilenichtdrehbar = true;
    return r;
}

// For gruppengrenzen: built on grenzenregeln, so a change there carries over here. Help lines
// count again, and the kinds of the members are reported.
Grenzregeln gruppenregeln() {
    Grenzregeln r = grenzenregeln();
    r.ohnehilfslinien = r.metafilenichtdrehbar = false;
    r.nurlinieclippen = r.artflaggen = true;
    return r;
}

// Works on copies of the end points because hilfslinieclip changes its arguments in place; the
// stored line must stay as it is. An endless help line thereby adds just its part inside the view.
void linienbeitrag(std::int32_t slot, const TLiniendaten& d, const Grenzregeln& r) {
    if (r.ohnehilfslinien && d.linientyp >= 50) return;
    double x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
    if (!r.nurlinieclippen || objektarten[slot] == oaLinie) hilfslinieclip(slot, x1, y1, x2, y2);
    r.wachsen(x1, y1);
    r.wachsen(x2, y2);
}

// Step in degrees. The adaptive rules take (rx + ry) * pi as circumference and aim at 5 units per
// step: radii of 50 give 314, about 63 steps, so 5.7 degrees. The clamp holds radii of 5 (57
// degrees) at 18 and radii of 1000 (0.29 degrees) at 1.
double bogenschritt(const tbogendaten& b, Bogenregel regel) {
    if (regel == Bogenregel::fest) return (double(b.endwinkel) - b.anfangswinkel) / 18.0;
    const double umfang = (std::fabs(b.radiusx) + std::fabs(b.radiusy)) * std::numbers::pi;
    // Keeps radii at or near zero out of the division below.
    if (umfang < 1) return 18.0;
    return std::clamp(360.0 / (umfang / 5.0), 1.0, 18.0);
}

// Samples a rotated ellipse arc. The sine terms are subtracted from y, so angles run
// counter-clockwise while y grows downwards: radius 10, no rotation, 90 degrees gives the point 10
// above the centre, at mittey - 10.
void bogenbeitrag(const tbogendaten& b, const Grenzregeln& r) {
    const double cphi = cosinusgrad(b.drehung);
    const double sphi = sinusgrad(b.drehung);
    auto punkt = [&](double t) {
        const double c = cosinusgrad(static_cast<float>(t));
        const double s = sinusgrad(static_cast<float>(t));
        r.wachsen(b.mittex + b.radiusx * c * cphi - b.radiusy * s * sphi,
                  b.mittey - b.radiusy * s * cphi - b.radiusx * c * sphi);
    };
    const double a1 = b.anfangswinkel;
    const double a2 = b.endwinkel;
    punkt(a1);
    if (r.bogen != Bogenregel::adaptivmitschutz || std::fabs(a2 - a1) > 1) {
        // At least one step; a damaged record cannot loop for long.
        const double s = bogenschritt(b, r.bogen);
        // Far above what a full turn needs: at the smallest adaptive step of 1 degree that is
        // about 360 passes.
        constexpr int maxschritte = 1000;
        double t = a1;
        int n = 0;
        // The loop stops once the next step would reach the end angle, which is added separately
        // below. A fixed-step arc from 0 to 90 has s = 5, samples 5 to 85 here and gets 0 and 90
        // from the calls around the loop.
        do {
            t += s;
            punkt(t);
        } while (a2 - s > t && ++n < maxschritte);
    }
    punkt(a2);
    // A negative line type stands for a filled shape in this unit; for a filled arc the centre
    // counts as well.
    if (b.linientyp < 0) r.wachsen(b.mittex, b.mittey);
}

// The stored count is held to the real length of both coordinate arrays, so a count larger than
// the data cannot read past them.
void punktebeitrag(const Tpolygondaten& p, Wachsen wachsen) {
    const std::size_t n = std::min({std::size_t(p.anzahl), p.x.size(), p.y.size()});
    for (std::size_t i = 0; i < n; ++i) wachsen(p.x[i], p.y[i]);
}

// slotkurveberechnen leaves its points in the shared kurvenpunkt arrays, which are used from index
// 1 and are overwritten by the next curve, so they are consumed at once. A failed computation or
// fewer than two points adds nothing.
void kurvenbeitrag(std::int32_t slot, TLinientyp typ, Wachsen wachsen) {
    if (!slotkurveberechnen(slot, 1.0, 0.0, 0.0, typ)) return;
    const std::int32_t n = std::min(kurvenpunktanzahl, kurvenpuffergroesse);
    if (n < 2) return;
    for (std::int32_t i = 1; i <= n; ++i) wachsen(kurvenpunktex[i], kurvenpunktey[i]);
}

// Three corners fix a parallelogram; the fourth is point 3 moved by the edge from 1 to 2. (0, 0),
// (10, 0) and (0, 5) give (10, 5), which also covers rotated and skewed pictures.
void eckenbeitrag(double x1, double y1, double x2, double y2, double x3, double y3,
                  Wachsen wachsen) {
    wachsen(x1, y1);
    wachsen(x2, y2);
    wachsen(x3, y3);
    wachsen(x3 + (x2 - x1), y3 + (y2 - y1));
}

// Arc length dimension: the arc about the crossing of the two radial lines
// in 1-degree steps at the radius of point 4, then the four points.
void bogenlaengebeitrag(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4) {
    const Bogenlaengenbogen bogen = bogenlaengenbogen(x1, y1, x2, y2, x3, y3, x4, y4);
    const double cx = bogen.mx, cy = bogen.my;
    const double a1 = bogen.anfang, a2 = bogen.ende, r = bogen.radius;
    double t = a1;
    int n = 0;
    do {
        // Steps before it samples, so a sweep from 0 to 90 takes 1 to 89 degrees. The limit of 400
        // passes lies just above a full turn and ends the loop for odd angles.
        t += 1;
        grenzenerweitern(cx + r * cosinusgrad(float(t)), cy - r * sinusgrad(float(t)));
    } while (a2 - 1 > t && ++n < 400);
    grenzenerweitern(x1, y1);
    grenzenerweitern(x2, y2);
    grenzenerweitern(x3, y3);
    grenzenerweitern(x4, y4);
}

// Chooses which of the four measure points matter. Kinds 7 to 11 are settled in the switch
// whatever the rule says; kind 7 uses the midpoint between points 1 and 2 instead of the points
// themselves.
void massbeitragnachart(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                        double y3, double x4, double y4, Hoehenkoteregel hoehenkote) {
    switch (art) {
        case 7:
            grenzenerweitern((x1 + x2) / 2, (y1 + y2) / 2);
            grenzenerweitern(x3, y3);
            grenzenerweitern(x4, y4);
            return;
        case 8:
        case 9:
            grenzenerweitern(x2, y2);
            grenzenerweitern(x3, y3);
            grenzenerweitern(x4, y4);
            return;
        case 10:
            winkelmassgrenzen(art, x1, y1, x2, y2, x3, y3, x4, y4);
            return;
        case 11:
            bogenlaengebeitrag(x1, y1, x2, y2, x3, y3, x4, y4);
            return;
        default:
            break;
    }
    // The height mark rule counts from kind 12 up: kind 3 is measured as a linear dimension under
    // each rule, while kind 12 is so only with strecke.
    if (art < 12 || hoehenkote == Hoehenkoteregel::strecke) {
        streckenmassgrenzen(art, x1, y1, x2, y2, x3, y3, x4, y4);
    } else if (hoehenkote == Hoehenkoteregel::punkte) {
        grenzenerweitern(x1, y1);
        grenzenerweitern(x3, y3);
        grenzenerweitern(x4, y3);
    } else {
        grenzenerweitern(x1, y1);
        hoehenkotegrenzen(x1, y1, x2, y2, x3, y3, x4, y4);
    }
}

void massbeitrag(std::int32_t slot, Hoehenkoteregel hoehenkote) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint8_t art = 0;
    // Caught per object, so one dimension that cannot be read does not stop the pass over the
    // remaining slots.
    try {
        vermassunglesen(slot, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
        massbeitragnachart(art, x1, y1, x2, y2, x3, y3, x4, y4, hoehenkote);
    } catch (const std::exception&) {
        // An unreadable measure text: the points added so far stay.
    }
}

// Adds the points of one object by the rules; true when it is a picture
// object (bitmap, bitmap fill, metafile).
bool objektbeitrag(std::int32_t slot, const Grenzregeln& r) {
    // Needs a slot within 1..objektanzahl, which the callers ensure. The kind flags are only
    // raised here, never lowered, so a pass that wants them must zero them first.
    const TObjektart art = objektarten[slot];
    const bool umriss = istlinienart(art) || art == oaBogen || art == oaPolygon ||
                        art == oaVerlauf || art == oaBezier || art == oaSpline;
    if (r.nurumrisse && !umriss) return false;
    // The branch is picked by which record the slot has, not by its kind: each look-up is tried
    // until one gives a pointer.
    if (const TLiniendaten* d = liniensatz(slot)) {
        linienbeitrag(slot, *d, r);
    } else if (const tbogendaten* b = bogensatz(slot)) {
        bogenbeitrag(*b, r);
        if (r.artflaggen && b->linientyp < 0) flaechegewaehlt = 1;
    } else if (const Tbezierdaten* z = beziersatz(slot)) {
        kurvenbeitrag(slot, z->linientyp, r.wachsen);
        if (r.artflaggen && z->linientyp < 0) flaechegewaehlt = 1;
    } else if (const Tpolygondaten* p = polygonsatz(slot)) {
        // Polygons, gradients and splines share this record, hence the tests on art. Without
        // splinekurve a spline is measured by its defining points, which need not lie on the
        // curve.
        if (art == oaSpline && r.splinekurve)
            kurvenbeitrag(slot, p->linientyp, r.wachsen);
        else
            punktebeitrag(*p, r.wachsen);
        if (r.artflaggen && art == oaPolygon) flaechegewaehlt = 1;
        if (r.artflaggen && art == oaSpline && p->linientyp < 0) flaechegewaehlt = 1;
        if (r.artflaggen && art == oaVerlauf) verlaufgewaehlt = 1;
    } else if (vermassungssatz(slot) != nullptr) {
        massbeitrag(slot, r.hoehenkote);
    } else if (const TBitmapdaten* bm = bitmapsatz(slot)) {
        eckenbeitrag(bm->x1, bm->y1, bm->x2, bm->y2, bm->x3, bm->y3, r.wachsen);
        // With several pictures the last one visited wins, and the passes run upwards, so this
        // ends as the highest picture slot.
        if (r.bildmarke) bildobjekt = slot;
        return true;
    } else if (const TMetafiledaten* mf = metafilesatz(slot)) {
        eckenbeitrag(mf->x1, mf->y1, mf->x2, mf->y2, mf->x3, mf->y3, r.wachsen);
        if (r.bildmarke) bildobjekt = slot;
        if (r.metafilenichtdrehbar) nichtdrehbar = 1;
        return true;
    } else if (fliestextsatz(slot) != nullptr) {
        double x[4] = {}, y[4] = {};
        fliestextrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        for (int i = 0; i < 4; ++i) r.wachsen(x[i], y[i]);
        if (r.fliestextflagge) fliestextgewaehlt = 1;
    }
    // Single-line texts and group markers contribute nothing.
    return false;
}

// ---- The evaluation's steps ----------------------------------------------------------

void vorschauprobelauf(std::int32_t gesamt) {
    // Decides whether the preview counts as slow. From vorschaumengengrenze objects up that is
    // assumed without a test; below it one trial drawing with zero offset is timed. The flags are
    // only set here, so auswahlauswerten clears them just before.
    if (gruppenrahmenlauf != 0) return;
    bool langsam = gesamt >= vorschaumengengrenze;
    if (!langsam) {
        // Resets the measuring flag even when the drawing hook throws.
        struct Messung {
            Messung() { vorschauzeitmessung = 1; }
            ~Messung() { vorschauzeitmessung = 0; }
        };
        const std::int64_t anfang = jetzt();
        {
            Messung messung;
            hookrufen(shellhooks.auswahlvorschauzeichnen, 0.0, 0.0);
        }
        langsam = jetzt() - anfang > vorschauzeitgrenze;
    }
    if (langsam) langsamevorschau1 = langsamevorschau2 = langsamevorschau3 = 1;
}

void langsamevorschauloeschen() {
    langsamevorschau1 = langsamevorschau2 = langsamevorschau3 = 0;
}

void auswahlflagsloeschen() {
    std::fill(markierungen.begin(), markierungen.end(), 0);
    std::fill(teilmarkierungen.begin(), teilmarkierungen.end(), 0);
}

// Steps shared by both ways of deselecting: handles, picked objects, flags
// of every slot up to the capacity, and the menus.
void abwaehlen(bool zweitesbehalten) {
    // griffeloeschen returns at once when griffeangezeigt is 0, so it has to run before the flag
    // is cleared; otherwise the shell would not be told to erase the handles.
    if (griffeangezeigt != 0) {
        griffeloeschen();
        griffeangezeigt = 0;
    }
    gewaehltesobjekt1 = 0;
    if (!zweitesbehalten) gewaehltesobjekt2 = 0;
    auswahlflagsloeschen();
    auswahlvorhanden = 0;
    teilauswahlvorhanden = 0;
    if (!menuesunterdrueckt()) {
        bereichsfunktionen_inaktiv();
        bitmapfunktionen_inaktiv();
    }
    griffeangezeigt = 0;
    griffanzahl = 0;
    langsamevorschauloeschen();
    sicherungswerkzeug = -1;
}

// The order matters: setting replaces the old rectangle, extending can only enlarge it. The boxes
// must be fresh, which is why auswahlaufheben evaluates the selection first. The drawn frame is
// stored as xmin, ymin, xmax, ymax.
void neuzeichnenrechteckbilden() {
    neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    if (aufgezogenerrahmenzeigen == 1 && teilmarkierteverschieben == 1) {
        neuzeichnenbereicherweitern(teilauswahlxmin, teilauswahlymin, teilauswahlxmax,
                                    teilauswahlymax);
        const auto& f = aufgezogenerrahmen;
        neuzeichnenbereicherweitern(f[0], f[1], f[2], f[3]);
    }
}

// Coloured selected objects must be repainted once they are deselected,
// except while these run.
bool abwahlneuzeichnen() {
    // A false result only drops the immediate redraw call; the rectangle and teilneuzeichnen set
    // by auswahlaufheben stay in place.
    if (wandberechnunglaeuft != 0 || symbolbearbeitung != 0 || gruppenrahmenlauf != 0) return false;
    if (markierungsfarbe >= 3) return false;
    const std::uint16_t w = aktwerkzeug;
    return !(w == 1 || w == 3 || w == 8 || w == 36 || (w >= 700 && w <= 750));
}

// Also switches both grouping commands, which bereichsfunktionen_aktiv then narrows by what is
// selected.
void bearbeitungsbefehlesetzen(Auswahlbefehle& b, std::uint8_t an) {
    b.ausschneiden = b.kopieren = b.duplizieren = b.loeschen = b.mehrfachkopie = an;
    b.speichern = b.fixieren = b.ausrichten = b.ordnen = b.gruppieren = b.gruppeaufloesen = an;
}

// umkehren, texteigenschaften, drehwinkelfeld and eckenpanel are not touched and keep their state.
void auswahlbefehleaus(Auswahlbefehle& b) {
    b.aufheben = b.aufhebenfueralle = b.aufhebenausserfueralle = 0;
    bearbeitungsbefehlesetzen(b, 0);
    b.ausschneidenknopf = b.kopierenknopf = 0;
    b.drehen = b.spiegeln = b.schnelldrehen = 0;
    b.rahmenheraustrennen = b.eigenschaftenersetzen = 0;
    b.parameterpanel = 0;
}

}  // namespace

// ---- The partial-redraw rectangle ---------------------------------------------------

namespace {

// A pixel edge of the redraw rectangle: the rounded quotient moved by
// versatz pixels, held within 32 bits.
std::int32_t pixelkante(double quotient, int versatz) {
    // The offset is added in 64 bits and clamped afterwards, so huge quotients, such as those of
    // an empty box at 1e9, end at the 32-bit limit instead of wrapping. 12.4 with offset -10 gives
    // 2.
    const std::int64_t v = platform::round64(quotient) + versatz;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void neuzeichnenbereichsetzen(double xmin, double ymin, double xmax, double ymax) {
    // The negated test also turns away NaN. zoomfaktor is drawing units per pixel: at 2, a box
    // from 100 to 300 becomes 40 to 160 with the 10 pixel margin. ursprungx and ursprungy are not
    // subtracted, so the edges count from the drawing's zero point, not from the canvas corner.
    if (!(zoomfaktor > 0.0)) return;
    const double z = zoomfaktor;
    neuzeichnenlinks = pixelkante(xmin / z, -10);
    neuzeichnenoben = pixelkante(ymin / z, -10);
    neuzeichnenrechts = pixelkante(xmax / z, 10);
    neuzeichnenunten = pixelkante(ymax / z, 10);
}

// Each side moves only where the box lies outside it, so an empty box
// (minimum above maximum) adds nothing.
void neuzeichnenbereicherweitern(double xmin, double ymin, double xmax, double ymax) {
    if (!(zoomfaktor > 0.0)) return;
    const double z = zoomfaktor;
    if (xmin / z - 10 < neuzeichnenlinks) neuzeichnenlinks = pixelkante(xmin / z, -10);
    if (ymin / z - 10 < neuzeichnenoben) neuzeichnenoben = pixelkante(ymin / z, -10);
    if (xmax / z + 10 > neuzeichnenrechts) neuzeichnenrechts = pixelkante(xmax / z, 10);
    if (ymax / z + 10 > neuzeichnenunten) neuzeichnenunten = pixelkante(ymax / z, 10);
}

// With erweitern the former rectangle is kept and enlarged, so one redraw can cover two positions
// of the selection; without it the rectangle starts anew. The frame is added whenever it is shown,
// the partial box only when something is partly marked.
void auswahlneuzeichnenbereich(bool erweitern) {
    if (erweitern)
        neuzeichnenbereicherweitern(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    else
        neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    if (aufgezogenerrahmenzeigen != 1) return;
    const auto& f = aufgezogenerrahmen;
    neuzeichnenbereicherweitern(f[0], f[1], f[2], f[3]);
    if (teilauswahlvorhanden == 1)
        neuzeichnenbereicherweitern(teilauswahlxmin, teilauswahlymin, teilauswahlxmax,
                                    teilauswahlymax);
}

// ---- Menus, handles ---------------------------------------------------------------

void bereichsfunktionen_aktiv() {
    Auswahlbefehle& b = auswahlbefehle;
    b.aufheben = b.umkehren = b.aufhebenfueralle = b.aufhebenausserfueralle = 1;
    b.texteigenschaften = 1;
    // auswahlbefehleaus takes back most of what was switched on above, so the five commands must
    // follow it. umkehren and texteigenschaften stay on, and parameterpanel is switched on again
    // below.
    if (pfeilteilbereich == 1) {
        // The frame stands for something else: only cut, copy and delete.
        auswahlbefehleaus(b);
        b.ausschneiden = b.kopieren = b.ausschneidenknopf = b.kopierenknopf = b.loeschen = 1;
    } else {
        b.rahmenheraustrennen = aufgezogenerrahmenzeigen == 1 ? 1 : 0;
        if (teilmarkierteverschieben == 1 && griffeangezeigt != 1) {
            bearbeitungsbefehlesetzen(b, 0);
        } else {
            bearbeitungsbefehlesetzen(b, 1);
            b.eigenschaftenersetzen = 1;
            // Must come after bearbeitungsbefehlesetzen, which turns both on. The counts are of
            // top-level elements: one group of five lines gives auswahlelemente 1 and
            // auswahlgruppen 1, so it can be dissolved but not grouped; two loose lines give the
            // opposite.
            b.gruppeaufloesen = auswahlelemente == 1 && auswahlgruppen == 1 ? 1 : 0;
            b.gruppieren = auswahlelemente > 1 ? 1 : 0;
        }
        // The buttons follow their menu commands first; the rotation test below may still switch
        // the buttons off while the commands stay as they are.
        b.ausschneidenknopf = b.ausschneiden;
        b.kopierenknopf = b.kopieren;
        b.drehen = 1;
        // Mirroring and quick rotation need a selection that can be turned as a whole, so a
        // metafile flagged by auswahlgrenzen or a partial move rules them out.
        const std::uint8_t drehbar = nichtdrehbar == 1 || teilmarkierteverschieben == 1 ? 0 : 1;
        b.spiegeln = b.schnelldrehen = b.drehwinkelfeld = drehbar;
        if (drehbar == 0) b.ausschneidenknopf = b.kopierenknopf = 0;
    }
    b.parameterpanel = 1;
    if (auswahlvorhanden == 1 && (flaechegewaehlt == 1 || verlaufgewaehlt == 1)) b.eckenpanel = 1;
    hookrufen(shellhooks.bereichsfunktionenzeigen, true);
}

void bereichsfunktionen_inaktiv() {
    auswahlbefehleaus(auswahlbefehle);
    hookrufen(shellhooks.bereichsfunktionenzeigen, false);
}

void bitmapfunktionen_aktiv() {
    bitmapfunktionenaktiv = 1;
    hookrufen(shellhooks.bitmapfunktionenzeigen, true);
}

void bitmapfunktionen_inaktiv() {
    bitmapfunktionenaktiv = 0;
    hookrufen(shellhooks.bitmapfunktionenzeigen, false);
}

void griffeloeschen() {
    if (griffeangezeigt == 0) return;
    hookrufen(shellhooks.griffeloeschen);
    griffeangezeigt = 0;
}

// ---- Help lines -------------------------------------------------------------------

void hilfslinieclip(std::int32_t slot, double& x1, double& y1, double& x2, double& y2) {
    // Both result flags are rewritten on each call, so a caller must read them before the next
    // line is tested. hilfsliniegeclippt, in contrast, is only raised here and is zeroed by the
    // passes that collect it.
    hilfslinietreffer = 0;
    endloshilfslinie = 0;
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    const bool endlos = typ >= 60 && typ <= 69;
    if (endlos && hilfslinienclipaus == 0) {
        hilfsliniegeclippt = 1;
        // geradeclippen works in canvas pixels, so the points are converted, cut to the canvas
        // rectangle and converted back. With zoomfaktor 2 and ursprungx 100, x = 300 becomes pixel
        // 100 and returns as 300 if it was not cut.
        const double z = zoomfaktor;
        double a = (x1 - ursprungx) / z, b = (y1 - ursprungy) / z;
        double c = (x2 - ursprungx) / z, d = (y2 - ursprungy) / z;
        geradeclippen(a, b, 0, 0, zeichenflaechebreite, zeichenflaechehoehe, c, d);
        x1 = a * z + ursprungx;
        y1 = b * z + ursprungy;
        x2 = c * z + ursprungx;
        y2 = d * z + ursprungy;
    }
    // Type 55 is a help line of finite length: a hit, but unclipped and not endless. Type 65 sets
    // both flags, even when hilfslinienclipaus prevented the clipping.
    if (typ >= 50 && typ <= 69) hilfslinietreffer = 1;
    if (endlos) endloshilfslinie = 1;
}

// ---- Evaluation and extents ----------------------------------------------------------

void auswahl_init() {
    teilboxleeren();
    teilauswahlvorhanden = 0;
    auswahlelemente = 0;
    auswahlgruppen = 0;
    flaechegewaehlt = verlaufgewaehlt = fliestextgewaehlt = nichtdrehbar = hilfsliniegeclippt = 0;
    langsamevorschauloeschen();
    vorschauzeitmessung = 0;
    // Without a replacement clock, jetzt falls back to steady_clock.
    auswahluhr = nullptr;
    symbolbearbeitung = wandberechnunglaeuft = teilmarkierteverschieben = 0;
    griffeangezeigt = 0;
    griffanzahl = 0;
    primaerfarbegesetzt = sekundaerfarbegesetzt = 0;
    auswahlbefehle = {};
    bitmapfunktionenaktiv = 0;
    loeschenkuerzel.clear();
    zeichenflaechebreite = zeichenflaechehoehe = 0;
    hilfslinietreffer = endloshilfslinie = hilfslinienclipaus = 0;
    massgeometrie_init();
}

// Four separate tests, not else-if: the first point in an empty box has to move the minimum and
// the maximum together.
void grenzenerweitern(double x, double y) {
    // NaN fails every test and leaves the box as it was.
    if (x < auswahlxmin) auswahlxmin = x;
    if (y < auswahlymin) auswahlymin = y;
    if (x > auswahlxmax) auswahlxmax = x;
    if (y > auswahlymax) auswahlymax = y;
}

void teilgrenzenerweitern(double x, double y) {
    if (x < teilauswahlxmin) teilauswahlxmin = x;
    if (y < teilauswahlymin) teilauswahlymin = y;
    if (x > teilauswahlxmax) teilauswahlxmax = x;
    if (y > teilauswahlymax) teilauswahlymax = y;
}

// The central pass after a change of marks. It measures, counts and flags in one walk over the
// slots, then updates menus, the delete shortcut and the preview mode from the results.
void auswahlauswerten() {
    vorschauzeitmessung = 0;
    flaechegewaehlt = nichtdrehbar = fliestextgewaehlt = verlaufgewaehlt = hilfsliniegeclippt = 0;
    auswahlgruppen = 0;
    std::int32_t gesamt = 0, oben = 0, tiefe = 0, erster = 0;
    bool bild = false;
    {
        // The guard ends with this block, before the trial drawing further down, because that one
        // really has to draw its curves.
        Nurberechnen nurberechnen;
        auswahlboxleeren(auswahlleer);
        teilboxleeren();
        auswahlvorhanden = 0;
        const Grenzregeln gewaehlt = auswertungsregeln();
        const Grenzregeln teil = teilregeln();
        // Dead and superseded slots too: only the flags decide.
        for (std::int32_t i = 1; i <= objektanzahl; ++i) {
            if (markierungen[i] != 0) {
                if (erster == 0) erster = i;
                ++gesamt;
                // Counted before the depth changes, so a group's begin marker counts as one
                // element while its members and its end marker, still at depth 1 or more, do not.
                // A line plus a group of three gives 2.
                if (tiefe == 0) ++oben;
                auswahlvorhanden = 1;
                const TObjektart art = objektarten[i];
                if (art == oaGruppenanfang) {
                    if (tiefe == 0) ++auswahlgruppen;
                    ++tiefe;
                } else if (art == oaGruppenende) {
                    if (tiefe > 0) --tiefe;  // a lone end marker opens nothing
                } else if (objektbeitrag(i, gewaehlt)) {
                    bild = true;
                }
            } else if (teilmarkierungen[i] != 0) {
                // Reached only for slots without a full mark: an object carrying both marks counts
                // as fully selected and stays out of the partial box.
                teilauswahlvorhanden = 1;
                objektbeitrag(i, teil);
            }
        }
        auswahlelemente = oben;
        // The lowest marked slot, which may be a group marker, or 0 when nothing is marked.
        gewaehltesobjekt1 = erster;
    }
    if (!menuesunterdrueckt()) {
        if (auswahlvorhanden == 1 && pfeilteilbereich == 0) bereichsfunktionen_aktiv();
        // gesamt counts markers and members as well, so a picture inside a selected group does not
        // qualify; it has to be the only marked slot.
        if (gesamt == 1 && bild)
            bitmapfunktionen_aktiv();
        else
            bitmapfunktionen_inaktiv();
    }
    if (auswahlvorhanden == 1) {
        loeschenkuerzel = systemtext(65000);
        hookrufen(shellhooks.loeschenkuerzelsetzen, loeschenkuerzel);
    }
    // Cleared first because the trial run only ever sets these flags.
    langsamevorschauloeschen();
    vorschauprobelauf(gesamt);
    // Moving partly marked objects counts as a selection even if no object is fully marked. This
    // comes after the normal menu step, which saw auswahlvorhanden from full marks only.
    if (teilauswahlvorhanden == 1 && teilmarkierteverschieben == 1) {
        auswahlvorhanden = 1;
        bereichsfunktionen_aktiv();
    }
}

void auswahlgrenzen() {
    // Pure measuring: no menus, hooks or element counts, and gewaehltesobjekt1 stays. It does
    // replace both boxes, auswahlvorhanden and nichtdrehbar, and bildobjekt when a picture is
    // marked.
    nichtdrehbar = 0;
    Nurberechnen nurberechnen;
    auswahlboxleeren(auswahlleer);
    teilboxleeren();
    auswahlvorhanden = 0;
    const Grenzregeln gewaehlt = grenzenregeln();
    const Grenzregeln teil = teilregeln();
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (markierungen[i] != 0) {
            auswahlvorhanden = 1;
            objektbeitrag(i, gewaehlt);
        } else if (teilmarkierungen[i] != 0) {
            teilauswahlvorhanden = 1;
            objektbeitrag(i, teil);
        }
    }
}

void objektbox(std::int32_t slot) {
    // The answer is left in the selection box, so a caller that still needs the old one must save
    // it. A slot out of range leaves the box empty. The default rules raise no kind flags.
    Nurberechnen nurberechnen;
    auswahlboxleeren(auswahlleer);
    if (slot >= 1 && slot <= objektanzahl) objektbeitrag(slot, Grenzregeln{});
}

void gruppengrenzen(std::int32_t slot) {
    if (slot < 1 || slot > objektanzahl || objektarten[slot] != oaGruppenanfang ||
        !objektlebt(slot))
        return;
    // objektbeitrag can only grow the shared box, so it is borrowed for the group and put back at
    // the end.
    const double gesichert[4] = {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
    vorschauzeitmessung = 0;
    // Unlike the box these flags are not restored: afterwards they describe the members of this
    // group.
    flaechegewaehlt = nichtdrehbar = fliestextgewaehlt = verlaufgewaehlt = hilfsliniegeclippt = 0;
    {
        Nurberechnen nurberechnen;
        auswahlboxleeren(auswahlleer);
        // Catching everything makes sure the code below restores the selection box whatever a
        // member throws.
        try {
            const Grenzregeln regeln = gruppenregeln();
            std::int32_t tiefe = 0;
            bool geschlossen = false;
            for (std::int32_t i = slot; i <= objektanzahl && !geschlossen; ++i) {
                if (!objektlebt(i)) continue;
                // The depth starts with the group's own begin marker at 1, so nested groups go up
                // to 2 and back, and only the end marker that brings it to 0 stops the walk. Dead
                // slots, markers included, are skipped so that they cannot upset the count.
                const TObjektart art = objektarten[i];
                if (art == oaGruppenanfang)
                    ++tiefe;
                else if (art == oaGruppenende)
                    geschlossen = --tiefe == 0;
                else
                    objektbeitrag(i, regeln);
            }
            // A group without a matching end marker would have swept in everything up to the last
            // slot, so its stored box is left alone.
            if (geschlossen) {
                tgruppendaten& g = *gruppensatz(slot);
                g.x1 = auswahlxmin;
                g.y1 = auswahlymin;
                g.x2 = auswahlxmax;
                g.y2 = auswahlymax;
            }
        } catch (...) {
            // The group keeps its old box.
        }
    }
    auswahlxmin = gesichert[0];
    auswahlymin = gesichert[1];
    auswahlxmax = gesichert[2];
    auswahlymax = gesichert[3];
}

void gruppenrahmenneu(std::int32_t ende) {
    if (ende < 2 || ende > objektanzahl || objektarten[ende] != oaGruppenende) return;
    // The begin marker that closes with this end, counting alive markers
    // only, as gruppenrahmenberechnen does.
    std::int32_t zaehler = 1, anfang = 0;
    // Walks back from the end marker, which is the 1 in zaehler. With begins at 3 and 5 and ends
    // at 8 and 10, starting from 10: slot 8 makes 2, slot 5 makes 1, slot 3 makes 0, so 3 is the
    // partner and not 5.
    for (std::int32_t i = ende - 1; i >= 1 && anfang == 0; --i) {
        if (!objektlebt(i)) continue;
        if (objektarten[i] == oaGruppenanfang && --zaehler == 0) anfang = i;
        if (objektarten[i] == oaGruppenende) ++zaehler;
    }
    // anfang is still 0 when no begin matches; the null test covers that case.
    tgruppendaten* g = gruppensatz(anfang);
    if (!g) return;
    const double gesichert[4] = {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
    {
        Nurberechnen nurberechnen;
        auswahlboxleeren(auswahlleer);
        // The evaluation's rules without its flags: only the box is wanted.
        Grenzregeln regeln = auswertungsregeln();
        regeln.artflaggen = regeln.fliestextflagge = regeln.bildmarke = false;
        for (std::int32_t i = anfang + 1; i < ende; ++i) {
            const TObjektart art = objektarten[i];
            if (objektlebt(i) && art != oaGruppenanfang && art != oaGruppenende)
                objektbeitrag(i, regeln);
        }
        g->x1 = auswahlxmin;
        g->y1 = auswahlymin;
        g->x2 = auswahlxmax;
        g->y2 = auswahlymax;
    }
    auswahlxmin = gesichert[0];
    auswahlymin = gesichert[1];
    auswahlxmax = gesichert[2];
    auswahlymax = gesichert[3];
}

// Measures the single picked object, mainly from its handles, and notes its kind for the menus.
// The kinds not handled in the switch get their box from the handles alone.
void objektgrenzen() {
    Nurberechnen nurberechnen;
    auswahlboxleeren(objektleer);
    verlaufgewaehlt = 0;
    flaechegewaehlt = 0;
    // Holds the count within the buffer, since it is used as an index limit; a negative count
    // reads no handles.
    const std::int32_t griffe = std::clamp(griffanzahl, 0, punktpuffergroesse);
    for (std::int32_t k = 0; k < griffe; ++k)
        grenzenerweitern(punktpuffer[5][k] * zoomfaktor, punktpuffer[6][k] * zoomfaktor);

    // Without a valid picked object the box from the handles stands as the result.
    const std::int32_t s = gewaehltesobjekt1;
    if (s < 1 || s > objektanzahl) return;
    switch (objektarten[s]) {
        case oaBitmap:
            bildobjekt = s;
            break;
        case oaVerlauf:
            verlaufgewaehlt = 1;
            break;
        case oaPolygon:
            flaechegewaehlt = 1;
            break;
        case oaBezier:
        case oaSpline: {
            TLinientyp typ = 1;
            linientyplesen(s, typ);
            if (typ < 0) flaechegewaehlt = 1;
            break;
        }
        // endloshilfslinie is read straight after the clip call that sets it. Other lines add
        // nothing here, as their handles have already counted.
        case oaLinie: {
            // A help line across the view has no handles: its visible part.
            const TLiniendaten& d = *liniensatz(s);
            double x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
            hilfslinieclip(s, x1, y1, x2, y2);
            if (endloshilfslinie == 1) {
                grenzenerweitern(x1, y1);
                grenzenerweitern(x2, y2);
            }
            break;
        }
        case oaBemassung:
            massbeitrag(s, Hoehenkoteregel::strecke);
            break;
        default:
            break;
    }
}

// Order is essential: evaluate while the marks still exist, build the repaint rectangle from that
// box, then clear the marks, and only then redraw, so that the objects appear without the
// selection colour. pfeilteilbereich is reset last because the evaluation still reads it.
void auswahlaufheben() {
    bool warauswahl = false;
    if (auswahlvorhanden == 1) {
        auswahlauswerten();
        if (gruppenrahmenlauf == 0) {
            neuzeichnenrechteckbilden();
            teilneuzeichnen = 1;
        }
        warauswahl = true;
    }
    abwaehlen(false);
    if (warauswahl && abwahlneuzeichnen()) hookrufen(shellhooks.neuzeichnen);
    pfeilteilbereich = 0;
    primaerfarbegesetzt = 0;
    sekundaerfarbegesetzt = 0;
}

// Clears the marks without measuring or redrawing and leaves the two colour flags as they are.
// Under tool 101 the second picked object survives.
void auswahlaufhebenstill() {
    constexpr std::uint16_t trimmwerkzeug = 101;
    abwaehlen(aktwerkzeug == trimmwerkzeug);
}

// Tests a pixel position against the first n entries of punktex and punktey, which hold drawing
// coordinates. No points give 0, and a count beyond the buffer is cut to its size.
std::int32_t punktinpolygon(std::uint16_t n, std::int32_t px, std::int32_t py) {
    const int anzahl = std::min<int>(n, punktpuffergroesse);
    if (anzahl < 1) return 0;
    double xmin = 1e7, ymin = 1e7, xmax = -1e7, ymax = -1e7;
    for (int i = 0; i < anzahl; ++i) {
        xmin = std::min(xmin, punktex[i]);
        ymin = std::min(ymin, punktey[i]);
        xmax = std::max(xmax, punktex[i]);
        ymax = std::max(ymax, punktey[i]);
    }
    // The catch radius only widens this quick rectangle test, which spares building a region for
    // distant points. The final test uses the polygon itself, so a point within the radius but
    // outside the outline still gives 0.
    const double r = fangradius;  // unsigned: radii up to 255
    const double z = zoomfaktor;
    auto pixelx = [&](double v) { return (v - ursprungx) / z; };
    auto pixely = [&](double v) { return (v - ursprungy) / z; };
    const bool nahe = pixelx(xmin) - r < px && px < pixelx(xmax) + r && pixely(ymin) - r < py &&
                      py < pixely(ymax) + r;
    if (!nahe) return 0;
    QPolygon polygon;
    polygon.reserve(anzahl + 1);
    for (int i = 0; i < anzahl; ++i)
        polygon << QPoint(platform::roundPixel(pixelx(punktex[i])),
                          platform::roundPixel(pixely(punktey[i])));
    // Closes the outline, unless the last point already equals the first.
    if (punktex[anzahl - 1] != punktex[0] || punktey[anzahl - 1] != punktey[0])
        polygon << polygon.first();
    // Odd-even filling: where the outline overlaps itself, an area enclosed twice counts as
    // outside.
    return QRegion(polygon, Qt::OddEvenFill).contains(QPoint(px, py)) ? 1 : 0;
}
