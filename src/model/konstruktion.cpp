/*
 * Trims, joins and bridges picked lines, arcs and curves, and turns the selection onto a line. A
 * tool checks the two picked slots, reads their geometry and works out the new points from the
 * clicks; without a usable result it returns before changing a record. The trimming tools then
 * take a snapshot, rewrite the picked records and, for fillet and chamfer, append the new object
 * behind the first line. Geometry is computed in stored units, and origin and zoom are applied
 * just before an append. Picks, clicks and some helper inputs are shared globals, so the order of
 * reads and writes matters.
 */
#include "model/konstruktion.h"

#include <cmath>
#include <numbers>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

struct Punkt {
    double x = 0.0, y = 0.0;
};

struct Strecke {
    Punkt a, b;
};

Strecke linielesen(std::int32_t slot) {
    Strecke s;
    linienkoordinatenlesen(slot, s.a.x, s.a.y, s.b.x, s.b.y);
    return s;
}

void liniesetzen(std::int32_t slot, Punkt a, Punkt b) {
    linienkoordinatensetzen(slot, a.x, a.y, b.x, b.y);
}

// Takes degrees. The negated sine makes 90 degrees point to (0, -1), so angles open towards
// smaller y. Angles from winkel are fed back in through versetzt, so both must keep the same sense
// of rotation.
Punkt richtung(float a) {
    return {cosinusgrad(a), -sinusgrad(a)};
}

Punkt versetzt(Punkt p, double d, float a) {
    const Punkt r = richtung(a);
    return {p.x + d * r.x, p.y + d * r.y};
}

float winkel(Punkt von, Punkt nach) {
    float a = 0.0f;
    linienwinkel(a, von.x, von.y, nach.x, nach.y);
    return a;
}

double abstand(Punkt p, Punkt q) {
    return std::hypot(q.x - p.x, q.y - p.y);
}

bool endlich(Punkt p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Both limits are excluded, and equal limits enclose nothing. ersteseite relies on this: on a
// horizontal line the y range is empty and x alone decides.
bool zwischen(double q, double a, double b) {
    return (a < q && q < b) || (b < q && q < a);
}

// The clicked-side rule: true when the first end point's side stays.
bool ersteseite(Punkt p1, Punkt s, Punkt klick) {
    // One coordinate is enough. With p1 (0, 0), s (10, 0) and a click at (4, 1), x lies between 0
    // and 10, so the first end stays; a click at (12, 1) gives false and the second end stays.
    return zwischen(klick.x, p1.x, s.x) || zwischen(klick.y, p1.y, s.y);
}

// The line shortened or lengthened to s on the clicked side.
void anpunkttrimmen(std::int32_t slot, Punkt s, Punkt klick) {
    const Strecke l = linielesen(slot);
    if (ersteseite(l.a, s, klick))
        liniesetzen(slot, l.a, s);
    else
        liniesetzen(slot, s, l.b);
}

bool schnitt(const Strecke& l1, const Strecke& l2, Punkt& s) {
    return geradenschnittpunkt(s.x, s.y, l1.a.x, l1.a.y, l1.b.x, l1.b.y, l2.a.x, l2.a.y, l2.b.x,
                               l2.b.y);
}

Punkt klick1() {
    return {klickpunkt1x, klickpunkt1y};
}
Punkt klick2() {
    return {klickpunkt2x, klickpunkt2y};
}

void zeichnen(std::int32_t slot) {
    hookrufen(shellhooks.objektzeichnen, slot, 0);
}

// Undo snapshot of the two picked objects; the picked slots follow it.
void pickssichern() {
    // Deselecting forgets the picks; they are what is to be kept.
    const std::int32_t g1 = gewaehltesobjekt1, g2 = gewaehltesobjekt2;
    auswahlaufhebenstill();
    gewaehltesobjekt1 = g1;
    gewaehltesobjekt2 = g2;
    // With the old selection gone, the picks are marked just for the duration of the snapshot and
    // unmarked right after it.
    if (gewaehltesobjekt1 > 0) markierungsetzen(gewaehltesobjekt1, 1);
    if (gewaehltesobjekt2 > 0) markierungsetzen(gewaehltesobjekt2, 1);
    undosichern();
    // Reads the globals again instead of g1 and g2, because the snapshot may have moved the picks
    // to other slots. Callers must likewise use gewaehltesobjekt1/2 afterwards and not a slot
    // number saved earlier.
    if (gewaehltesobjekt1 > 0) markierungsetzen(gewaehltesobjekt1, 0);
    if (gewaehltesobjekt2 > 0) markierungsetzen(gewaehltesobjekt2, 0);
}

// Slots count from 1 and 0 stands for no pick. The range test runs first, so the record lookup
// gets existing slot numbers only.
bool istlinie(std::int32_t slot) {
    return slot >= 1 && slot <= objektanzahl && liniensatz(slot) != nullptr;
}

bool istbogen(std::int32_t slot) {
    return slot >= 1 && slot <= objektanzahl && bogensatz(slot) != nullptr;
}

// From stored units to the units the append calls are given here: with v = 300, ursprungx = 100
// and zoomfaktor = 2 the result is 100. Lengths such as radii are divided by zoomfaktor alone,
// without the origin.
double bildx(double v) {
    return (v - ursprungx) / zoomfaktor;
}
double bildy(double v) {
    return (v - ursprungy) / zoomfaktor;
}

void linieanfuegenpunkte(Punkt a, Punkt b) {
    linieanfuegen(aktfarbe, bildx(a.x), bildy(a.y), bildx(b.x), bildy(b.y));
}

// Colour, line type and pen of the first line for the new object while it
// lives, when the switch says so.
class Eigenschaftenvonlinie {
public:
    // The default initialisers of farbe_, typ_ and stift_ run before this body, so they hold the
    // old values by the time the current ones are overwritten. With the switch off neither
    // constructor nor destructor touches the globals.
    Eigenschaftenvonlinie(bool an, std::int32_t slot) : an_(an) {
        if (!an_) return;
        farbelesen(slot, aktfarbe);
        TLinientyp typ = 0;
        linientyplesen(slot, typ);
        aktlinientyp = typ;
        stiftlesen(slot, aktstift);
    }
    ~Eigenschaftenvonlinie() {
        if (!an_) return;
        aktfarbe = farbe_;
        aktlinientyp = typ_;
        aktstift = stift_;
    }

private:
    bool an_;
    std::int32_t farbe_ = aktfarbe;
    TLinientyp typ_ = aktlinientyp;
    std::uint8_t stift_ = aktstift;
};

// Appends through anfuegen directly behind slot hinter in the drawing order;
// the new slot, stamped and drawn, or 0 when nothing was appended.
template <class F>
std::int32_t einfuegenhinter(std::int32_t hinter, F&& anfuegen) {
    // The append call puts its object behind the last slot, so the count is lowered to hinter for
    // that call. With 10 objects and hinter = 4 the new object gets slot 5 and the count becomes
    // 11. This holds for an append of exactly one object.
    const std::int32_t alt = objektanzahl;
    objektanzahl = hinter;
    anfuegen();
    // An unchanged count means that nothing was appended, as when abrundungsbogenanfuegen finds no
    // circle through its points. The old count must come back, or the slots behind hinter would no
    // longer be counted.
    if (objektanzahl == hinter) {
        objektanzahl = alt;
        return 0;
    }
    const std::int32_t neu = objektanzahl;
    objektanzahl = alt + 1;
    undoneuesobjekt(neu);
    zeichnen(neu);
    return neu;
}

// The kept ends of the two lines of a fillet or chamfer and their corner.
struct Ecke {
    Punkt s, k1, k2;
};

// Runs before the snapshot, so parallel lines end in the message without an undo step. Besides
// filling e it publishes the corner in konstruktionspunktx/y, even if the caller gives up later.
bool eckebestimmen(Ecke& e) {
    const Strecke l1 = linielesen(gewaehltesobjekt1), l2 = linielesen(gewaehltesobjekt2);
    if (!schnitt(l1, l2, e.s)) {
        parallelmeldung();
        return false;
    }
    konstruktionspunktx = e.s.x;
    konstruktionspunkty = e.s.y;
    e.k1 = ersteseite(l1.a, e.s, klick1()) ? l1.a : l1.b;
    e.k2 = ersteseite(l2.a, e.s, klick2()) ? l2.a : l2.b;
    return true;
}

// In mode 0 both lines stay as they are and just a new object is added, so opening a step is
// enough. The other modes rewrite lines, whose old state has to be saved first.
void eckeundosichern(std::uint8_t modus) {
    if (modus == 0)
        undoschrittbeginnen();
    else
        pickssichern();
}

// New angles of an arc at the two intersections, keeping the part on the
// side of the click; measured in the arc's own rotated frame.
void bogenschneiden(std::int32_t slot, const Schnittpunkte& s, Punkt klick, bool zweiter) {
    double mx, my, rx, ry;
    float anfang, ende, drehung;
    boglesen(slot, mx, my, rx, ry, anfang, ende, drehung);
    // linienwinkelgedreht is given neither rotation nor radii as arguments; they are placed in
    // these globals for the three calls. The former values are put back afterwards, since other
    // code shares them.
    const float benutzer = benutzerwinkel;
    const double altrx = radiusx, altry = radiusy;
    benutzerwinkel = drehung;
    radiusx = rx;
    radiusy = ry;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    linienwinkelgedreht(a1, mx, my, s.x1, s.y1);
    linienwinkelgedreht(a2, mx, my, s.x2, s.y2);
    linienwinkelgedreht(a3, mx, my, klick.x, klick.y);
    benutzerwinkel = benutzer;
    radiusx = altrx;
    radiusy = altry;
    // With intersections at 30 and 120 degrees, a click at 60 lies between them and leaves the arc
    // 30 to 120. A click at 200 leaves the rest, written as 120 to 390 so that the end angle stays
    // above the start.
    if (a1 < a3 && a3 < a2)
        bogenwinkelsetzen(slot, a1, a2, drehung);
    else if (zweiter && a1 > a2)
        bogenwinkelsetzen(slot, a1, a2 + 360.0f, drehung);
    else
        bogenwinkelsetzen(slot, a2, a1 + 360.0f, drehung);
}

// Trims the first line to the intersections with an arc or curve.
void linieanschnitttrimmen(const Schnittpunkte& s) {
    // Returning before the snapshot keeps a trim without intersections from leaving an empty undo
    // step.
    if (s.anzahl == 0) return;
    pickssichern();
    const Punkt q = klick1(), s1{s.x1, s.y1}, s2{s.x2, s.y2};
    if (s.anzahl == 1) {
        anpunkttrimmen(gewaehltesobjekt1, s1, q);
        return;
    }
    // Inside the box of the two intersections: the chord between them.
    const bool innen = std::fmin(s1.x, s2.x) <= q.x && q.x <= std::fmax(s1.x, s2.x) &&
                       std::fmin(s1.y, s2.y) <= q.y && q.y <= std::fmax(s1.y, s2.y);
    if (innen) {
        liniesetzen(gewaehltesobjekt1, s1, s2);
        return;
    }
    // Outside that box the intersection nearer to the click becomes the new end. On a line from
    // (0, 0) to (20, 0) cut at x = 2 and x = 8, a click at x = 9 chooses 8 and leaves the piece
    // from 8 to 20.
    anpunkttrimmen(gewaehltesobjekt1, abstand(q, s1) < abstand(q, s2) ? s1 : s2, q);
}

struct Kreis {
    Punkt m;
    double r = 0.0;
};

// A circle or circular arc (both radii equal).
bool kreislesen(std::int32_t slot, Kreis& k) {
    // The radii are compared exactly, so an ellipse is refused even when it is nearly round. k is
    // already filled in that case; its contents count only after true. Start and end angle are
    // dropped, so an arc is treated as its full circle.
    if (!istbogen(slot)) return false;
    double rx, ry;
    float a, e, d;
    boglesen(slot, k.m.x, k.m.y, rx, ry, a, e, d);
    k.r = rx;
    return rx == ry;
}

Punkt tangentenpunktvon(Punkt p, const Kreis& k) {
    Punkt t = p;
    tangentenpunkt(t.x, t.y, k.m.x, k.m.y, k.r, p.x, p.y);
    return t;
}

// Angles within one degree of the target match, the limits themselves excluded.
bool nahe(float d, float ziel) {
    return ziel - 1.0f < d && d < ziel + 1.0f;
}

}  // namespace

Konstruktionsparameter konstruktionsparameter() {
    return konstruktionsparameterlesen ? konstruktionsparameterlesen() : Konstruktionsparameter{};
}

void konstruktion_init() {
    klickpunkt2x = klickpunkt2y = 0.0;
    konstruktionspunktx = konstruktionspunkty = 0.0;
}

void parallelmeldung() {
    platform::errorBox(systemtext(60100));
}

// ---- Lines against lines ----------------------------------------------------

void linientrimmen() {
    if (!istlinie(gewaehltesobjekt1) || !istlinie(gewaehltesobjekt2)) return;
    const Konstruktionsparameter p = konstruktionsparameter();
    Punkt s;
    if (!schnitt(linielesen(gewaehltesobjekt1), linielesen(gewaehltesobjekt2), s)) {
        parallelmeldung();
        return;
    }
    // The intersection is already known here, so parallel lines cost no snapshot. With
    // mehrfachtrimmen set to 1 no undo step is made in this function at all.
    if (p.mehrfachtrimmen != 1) pickssichern();
    anpunkttrimmen(gewaehltesobjekt1, s, klick1());
    if (p.beidetrimmen == 1) anpunkttrimmen(gewaehltesobjekt2, s, klick2());
}

void linienabrunden() {
    if (!istlinie(gewaehltesobjekt1) || !istlinie(gewaehltesobjekt2)) return;
    const Konstruktionsparameter p = konstruktionsparameter();
    Ecke e;
    if (!eckebestimmen(e)) return;
    const float a1 = winkel(e.s, e.k1), a2 = winkel(e.s, e.k2);
    // a3 is the bisector of the corner. The plain mean is wrong by half a turn when the smaller
    // angle spans 0 degrees: 20 and 350 give 185, the correction makes 365, and the next line
    // brings it to 5.
    float a3 = (a1 + a2) / 2.0f;
    if (std::fabs(a1 - a2) > 180.0f) a3 += 180.0f;
    if (a3 > 360.0f) a3 -= 360.0f;
    const float gamma = std::fabs(a1 - a3) * std::numbers::pi_v<float> / 180.0f;
    const float sinus = std::sin(gamma);
    // Lines on one another have no fillet; nothing may divide by zero.
    if (sinus == 0.0f) return;
    const double r = p.abrundungsradius;
    // dc is the distance from the corner to the arc's centre, dt that to the touching points. For
    // a right angle and radius 10, gamma is 45 degrees, dc 14.14 and dt 10. The absolute values
    // matter because gamma can come out as 345 instead of 15 degrees, which makes the sine
    // negative.
    const double dc = std::fabs(r / sinus), dt = std::fabs(r * std::cos(gamma) / sinus);
    const Punkt t1 = versetzt(e.s, dt, a1), t2 = versetzt(e.s, dt, a2);
    // The arc's point nearest the corner, dc - r away on the bisector; 4.14 in the example above.
    // With t1 and t2 it gives the three points that define the arc.
    const Punkt m = versetzt(e.s, std::fabs(dc - r), a3);
    // Tested before the snapshot and the first write, so an overflowing result leaves the drawing
    // and the undo list alone.
    if (!endlich(t1) || !endlich(t2) || !endlich(m)) return;
    eckeundosichern(p.abrundenmodus);
    if (p.abrundenmodus >= 1) {
        liniesetzen(gewaehltesobjekt1, e.k1, t1);
        zeichnen(gewaehltesobjekt1);
    }
    if (p.abrundenmodus == 2) {
        liniesetzen(gewaehltesobjekt2, e.k2, t2);
        zeichnen(gewaehltesobjekt2);
    }
    // Must be a named object that lives until the append below is done; a temporary would restore
    // the old colour, line type and pen at once.
    Eigenschaftenvonlinie look(p.eigenschaftenuebernehmen, gewaehltesobjekt1);
    einfuegenhinter(gewaehltesobjekt1,
                    [&] { abrundungsbogenanfuegen(t1.x, t1.y, m.x, m.y, t2.x, t2.y); });
}

void linienbefasen() {
    if (!istlinie(gewaehltesobjekt1) || !istlinie(gewaehltesobjekt2)) return;
    const Konstruktionsparameter p = konstruktionsparameter();
    Ecke e;
    if (!eckebestimmen(e)) return;
    const float a1 = winkel(e.s, e.k1), a2 = winkel(e.s, e.k2);
    // Unlike the fillet, this needs no correction across 0 degrees: 20 and 350 differ by 330, and
    // the sine of half of it, 165 degrees, equals that of the true half angle 15.
    const float halb = std::fabs(a1 - a2) / 2.0f * std::numbers::pi_v<float> / 180.0f;
    const float sinus = std::sin(halb);
    if (sinus == 0.0f) return;
    // Both cuts lie equally far from the corner, so that the new edge has the length fasenlaenge.
    // A length of 10 at a right angle gives 7.07 along each line.
    const double d = p.fasenlaenge / (2.0 * sinus);
    const Punkt c1 = versetzt(e.s, d, a1), c2 = versetzt(e.s, d, a2);
    if (!endlich(c1) || !endlich(c2)) return;
    eckeundosichern(p.fasenmodus);
    if (p.fasenmodus >= 1) liniesetzen(gewaehltesobjekt1, e.k1, c1);
    if (p.fasenmodus == 2) liniesetzen(gewaehltesobjekt2, e.k2, c2);
    zeichnen(gewaehltesobjekt1);
    zeichnen(gewaehltesobjekt2);
    Eigenschaftenvonlinie look(p.eigenschaftenuebernehmen, gewaehltesobjekt1);
    einfuegenhinter(gewaehltesobjekt1, [&] { linieanfuegenpunkte(c1, c2); });
}

// ---- Lines against arcs and curves -----------------------------------------------

void linieankreistrimmen() {
    // The routine is tested as well, because calling an empty std::function throws.
    if (!istlinie(gewaehltesobjekt1) || !istbogen(gewaehltesobjekt2) || !schnittroutinen.liniebogen)
        return;
    linieanschnitttrimmen(schnittroutinen.liniebogen(gewaehltesobjekt1, gewaehltesobjekt2));
}

void linieankurvetrimmen() {
    if (!istlinie(gewaehltesobjekt1) || gewaehltesobjekt2 < 1 || !schnittroutinen.liniekurve)
        return;
    linieanschnitttrimmen(schnittroutinen.liniekurve(gewaehltesobjekt1, gewaehltesobjekt2));
}

// ---- Arcs against arcs and lines -----------------------------------------------------

void kreisetrimmen() {
    Kreis k1, k2;
    if (!kreislesen(gewaehltesobjekt1, k1) || !kreislesen(gewaehltesobjekt2, k2) ||
        !schnittroutinen.bogenbogen)
        return;
    // Both arcs are cut with this one result, computed before the first changes. Cutting the first
    // and then intersecting again could lose a point that the second still needs.
    const Schnittpunkte s = schnittroutinen.bogenbogen(gewaehltesobjekt1, gewaehltesobjekt2);
    if (s.anzahl != 2) return;
    const Konstruktionsparameter p = konstruktionsparameter();
    pickssichern();
    bogenschneiden(gewaehltesobjekt1, s, klick1(), false);
    if (p.kreisebeidetrimmen == 1) bogenschneiden(gewaehltesobjekt2, s, klick2(), true);
}

void kreisanlinietrimmen() {
    if (!istbogen(gewaehltesobjekt1) || !istlinie(gewaehltesobjekt2) || !schnittroutinen.liniebogen)
        return;
    // liniebogen expects the line first, but here the line is the second pick, hence the swapped
    // slots.
    const Schnittpunkte s = schnittroutinen.liniebogen(gewaehltesobjekt2, gewaehltesobjekt1);
    if (s.anzahl != 2) return;
    pickssichern();
    bogenschneiden(gewaehltesobjekt1, s, klick1(), false);
}

// ---- Tangents -------------------------------------------------------------------------

void tangentezweikreise() {
    Kreis k1, k2;
    if (!kreislesen(gewaehltesobjekt1, k1) || !kreislesen(gewaehltesobjekt2, k2)) return;
    const double d = abstand(k1.m, k2.m);
    // With one circle inside the other there is no common tangent. The test also keeps the
    // argument of asin below at 1 or less, and d = 0 would divide by zero there.
    if (std::fabs(k1.r - k2.r) > d || d == 0.0) return;
    const float s = winkel(k1.m, k2.m);
    const Punkt a = versetzt(k1.m, k1.r, s), b = versetzt(k2.m, k2.r, s + 180.0f);
    // Splits the gap between the circles in the ratio of their radii, which gives the crossing
    // point of the inner tangents. With radii 10 and 20 and centres 60 apart, the gap is 30 and P
    // lies 20 from the first centre and 40 from the second.
    const Punkt p = versetzt(a, k1.r * abstand(a, b) / (k1.r + k2.r), s);
    // The inner tangent exists only with P outside both circles.
    if (abstand(p, k1.m) > k1.r && abstand(p, k2.m) > k2.r) {
        const Punkt t1 = tangentenpunktvon(p, k1);
        // This copy sits between the two calls, so t1 is computed while klickpunkt1 holds the
        // first click and t2 while it holds the second. The first click is lost from here on.
        klickpunkt1x = klickpunkt2x;
        klickpunkt1y = klickpunkt2y;
        const Punkt t2 = tangentenpunktvon(p, k2);
        float diff = winkel(p, t1) - winkel(p, t2);
        if (diff < 0.0f) diff = -diff;
        // t1, P and t2 must lie on one straight line to form a tangent. When the clicks chose
        // touching points that do not fit together, the outer tangent below is drawn instead.
        if (nahe(diff, 0.0f) || nahe(diff, 180.0f) || nahe(diff, 360.0f)) {
            undoschrittbeginnen();
            linieanfuegenpunkte(t1, t2);
            undoneuesobjekt(objektanzahl);
            zeichnen(objektanzahl);
            return;
        }
    } else {
        klickpunkt1x = klickpunkt2x;
        klickpunkt1y = klickpunkt2y;
    }
    const bool erstklein = k1.r <= k2.r;
    const Kreis& ka = erstklein ? k1 : k2;
    const Kreis& kb = erstklein ? k2 : k1;
    const float theta = winkel(ka.m, kb.m);
    const float phi =
        static_cast<float>(std::asin(std::fabs(k1.r - k2.r) / d) * 180.0 / std::numbers::pi);
    // An outer tangent touches both circles at the same angle, measured from the smaller towards
    // the larger one. Radii 10 and 20 with centres 20 apart give phi = 30, so the angles are theta
    // + 120 and theta - 120; equal radii give plus and minus 90.
    const float w1 = theta + 90.0f + phi, w2 = theta - 90.0f - phi;
    // Both ways to this point have copied the second click over the first, so klick1() returns the
    // second click here.
    const Punkt q = klick1();
    const bool erstes = abstand(versetzt(k1.m, k1.r, w1), q) < abstand(versetzt(k1.m, k1.r, w2), q);
    const float w = erstes ? w1 : w2;
    undoschrittbeginnen();
    linieanfuegenpunkte(versetzt(ka.m, ka.r, w), versetzt(kb.m, kb.r, w));
    undoneuesobjekt(objektanzahl);
    zeichnen(objektanzahl);
}

void tangentialbogen() {
    Kreis k1, k2;
    if (!kreislesen(gewaehltesobjekt1, k1) || !kreislesen(gewaehltesobjekt2, k2)) return;
    const double d = abstand(k1.m, k2.m);
    if (std::fabs(k1.r - k2.r) > d) return;
    const float theta = winkel(k1.m, k2.m);
    const Punkt p1 = versetzt(k1.m, k1.r, theta), p2 = versetzt(k2.m, k2.r, theta + 180.0f);
    // The arc's circle has the gap between the facing circle points as its diameter. With centres
    // 60 apart and radii 10 and 20 those points lie at 10 and 40, giving the centre at 25 and
    // radius 15. The clicks only set where the arc starts and ends.
    const Punkt m{(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0};
    const double r = abstand(m, p1);
    const float anfang = winkel(m, klick1());
    float ende = winkel(m, klick2());
    if (ende < anfang) ende += 360.0f;
    boganfuegen(aktfarbe, bildx(m.x), bildy(m.y), r / zoomfaktor, r / zoomfaktor, anfang, ende,
                0.0f);
}

// ---- Turning the selection onto a line -------------------------------------------------

void auswahldrehenzulinie(double x, double y) {
    if (!istlinie(gewaehltesobjekt1) || !istlinie(gewaehltesobjekt2)) return;
    const Strecke l1 = linielesen(gewaehltesobjekt1), l2 = linielesen(gewaehltesobjekt2);
    Punkt s;
    if (!schnitt(l1, l2, s)) return;
    // The end farther from the pivot gives the direction of the first line; the nearer one may
    // coincide with s and would have no angle.
    const Punkt f = abstand(s, l1.a) > abstand(s, l1.b) ? l1.a : l1.b;
    Punkt f2;
    // The foot of the given point on the second line decides which of that line's two directions
    // the selection turns to. If the first line points to 30 degrees and this foot to 75, delta is
    // 45.
    lotfusspunkt(f2.x, f2.y, l2.a.x, l2.a.y, l2.b.x, l2.b.y, x, y);
    const float delta = winkel(s, f2) - winkel(s, f);
    undosichern();
    hookrufen(auswahldrehenrufen, s.x, s.y, delta);
    auswahlauswerten();
    teilneuzeichnen = 0;
    hookrufen(shellhooks.neuzeichnen);
    hookrufen(shellhooks.pfeilaktiv);
}

// ---- Arcs through three points ------------------------------------------------------------

namespace {
bool bogenwinkeldurchdrei(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& mx, double& my, double& r, float& anfang, float& ende) {
    if (!kreisdurchdreipunkte(x1, y1, x2, y2, x3, y3, mx, my, r)) return false;
    if (!std::isfinite(mx) || !std::isfinite(my) || !std::isfinite(r)) return false;
    // bogenwinkeldreipunkte gets only the three points, so centre and radius must be in the
    // globals before the call. Its results are read from bogenwinkel1 and bogenwinkel3, and all of
    // these globals keep their new values.
    mittelpunktx = mx;
    mittelpunkty = my;
    radius = r;
    bogenwinkeldreipunkte(x1, y1, x2, y2, x3, y3);
    anfang = bogenwinkel1;
    ende = bogenwinkel3;
    // Keeps the end from falling below the start: 350 to 20 becomes 350 to 380.
    if (anfang > ende) ende += 360.0f;
    return true;
}
}  // namespace

void abrundungsbogenanfuegen(double x1, double y1, double x2, double y2, double x3, double y3) {
    double mx, my, r;
    float anfang, ende;
    if (!bogenwinkeldurchdrei(x1, y1, x2, y2, x3, y3, mx, my, r, anfang, ende)) return;
    boganfuegen(aktfarbe, bildx(mx), bildy(my), r / zoomfaktor, r / zoomfaktor, anfang, ende, 0.0f);
}

void bogendreipunkte(double x1, double y1, double x2, double y2, double x3, double y3) {
    double mx, my, r;
    float anfang, ende;
    if (!bogenwinkeldurchdrei(x1, y1, x2, y2, x3, y3, mx, my, r, anfang, ende)) return;
    if (ende - anfang <= 0.0001f) return;
    boganfuegen(aktfarbe, bildx(mx), bildy(my), r / zoomfaktor, r / zoomfaktor, anfang, ende, 0.0f);
}
