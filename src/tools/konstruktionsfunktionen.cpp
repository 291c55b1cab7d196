/*
 * Turns mouse clicks and moves of the construction tools into new lines and arcs, in sequences of
 * one to four steps that the klickschritt flags mark. A move snaps the step point, applies the
 * tool's constraint and swaps the XOR rubber band; a click erases that band, converts the point to
 * stored units, appends objects through linieneu or bogenneu and shows them through zeigen. Tool
 * codes from 800 up make help lines, the lower ones drawing objects. The steps communicate through
 * globals such as bezugslinie, konstruktionspunktx and the preview point, so a band has to be
 * erased before the values it was drawn from change.
 */
#include "tools/konstruktionsfunktionen.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "files/einstellungsgruppen.h"
#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/pickhilfen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/boegen.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/transformpanels.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
#include "tools/eingabefenster.h"
#include "tools/familienhilfen.h"
#include "tools/werkzeugfunktionen.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;
using familie::kopiermodus;
using familie::kreuz;
using familie::xormodus;
using familie::zeichnen;

namespace {

using Canvas = platform::Canvas;

// ---- Coordinates and the surface ------------------------------------------------

double wx(double px) {
    // zoomfaktor is stored units per pixel: with zoomfaktor 0.5 and ursprungx 100, pixel 40
    // becomes 120, and bx(120) gives 40 again. Differences convert by the factor alone, without
    // the origin.
    return px * zoomfaktor + ursprungx;
}
double wy(double py) {
    return py * zoomfaktor + ursprungy;
}
double bx(double x) {
    return (x - ursprungx) / zoomfaktor;
}
double by(double y) {
    return (y - ursprungy) / zoomfaktor;
}

void strecke(Canvas& c, double x1, double y1, double x2, double y2) {
    // Both ends are rounded here, so callers keep fractional pixels; the same input yields the
    // same pixels, which XOR erasing depends on.
    c.moveTo(platform::round32(x1), platform::round32(y1));
    c.lineTo(platform::round32(x2), platform::round32(y2));
}

// Direction a as (cos a, -sin a).
double rx(float a) {
    return cosinusgrad(a);
}
double ry(float a) {
    // The sine is negated because pixel y grows downwards: 90 degrees gives (0, -1), straight up.
    return -sinusgrad(a);
}

float winkel(double x1, double y1, double x2, double y2) {
    float a = 0.0f;
    linienwinkel(a, x1, y1, x2, y2);
    return a;
}

// The infinite line through two pixel points, clipped to the paint box.
void randgerade(double& x1, double& y1, double& x2, double& y2) {
    // Without a window the stored surface size stands in for the widget's. The two points only
    // have to fix the direction; they are overwritten with the clipped ends, so callers pass a
    // second point at any convenient distance.
    TFenster* w = fenster();
    const double b = w ? w->zeichenflaeche()->width() : zeichenflaechebreite;
    const double h = w ? w->zeichenflaeche()->height() : zeichenflaechehoehe;
    geradeclippen(x1, y1, 0, 0, b, h, x2, y2);
}

bool mitte(std::uint16_t c) {
    return c == 210 || c == 806;
}
bool mittezwei(std::uint16_t c) {
    return c == 211 || c == 808;
}
bool hilfe(std::uint16_t c) {
    return c >= 800;
}

// ---- Appending ---------------------------------------------------------------------

enum class Linienart { objekt, strecke, gerade, geradeaktstift };

// Appends a line (stored units) in the current or the help-line attributes;
// its slot, stamped, or 0.
std::int32_t linieneu(double x1, double y1, double x2, double y2, Linienart art) {
    // linieanfuegen takes the colour as an argument but not the type or pen, so these two globals
    // are swapped for the call and put back afterwards; an exit added between would leave the
    // user's attributes changed.
    const std::int16_t typ = aktlinientyp;
    const std::uint8_t stift = aktstift;
    std::int32_t farbe = aktfarbe;
    if (art != Linienart::objekt) {
        farbe = hilfslinienfarbe;
        // The offset separates the two kinds of help line: hilfslinienstil + 50 for a segment, +
        // 60 for an endless line. geradeaktstift also gets + 60 but keeps the current pen.
        aktlinientyp =
            static_cast<std::int16_t>(hilfslinienstil + (art == Linienart::strecke ? 50 : 60));
        if (art != Linienart::geradeaktstift) aktstift = 0;
    }
    const std::int32_t vorher = objektanzahl;
    linieanfuegen(farbe, bx(x1), by(y1), bx(x2), by(y2));
    aktlinientyp = typ;
    aktstift = stift;
    // An unchanged object count means that nothing was appended, and then no undo entry may be
    // stamped. Otherwise the new object is in the last slot.
    if (objektanzahl == vorher) return 0;
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

Linienart hilfsart(std::uint16_t code, bool gerade) {
    // Tools below 800 ignore the gerade argument and get the current attributes, so callers can
    // pass it without checking the tool.
    if (!hilfe(code)) return Linienart::objekt;
    return gerade ? Linienart::gerade : Linienart::strecke;
}

std::int32_t bogenneu(double r1, double r2, bool hilfsbogen) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // radii. Centre, angles and rotation come from the globals that bogenlesen filled; the radii
    // arrive in stored units.
    if (!(r1 > 0.0) || !(r2 > 0.0)) return 0;
    const std::int16_t typ = aktlinientyp;
    const std::uint8_t stift = aktstift;
    std::int32_t farbe = aktfarbe;
    if (hilfsbogen) {
        farbe = hilfslinienfarbe;
        aktlinientyp = static_cast<std::int16_t>(hilfslinienstil + 50);
        aktstift = 0;
    }
    const std::int32_t vorher = objektanzahl;
    boganfuegen(farbe, bx(bogenmittelpunktx), by(bogenmittelpunkty), r1 / zoomfaktor,
                r2 / zoomfaktor, bezugswinkel, bezugsendwinkel, bogendrehung);
    aktlinientyp = typ;
    aktstift = stift;
    if (objektanzahl == vorher) return 0;
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

void zeigen(const std::vector<std::int32_t>& neu) {
    TFenster* w = fenster();
    if (!w) return;
    // New objects are painted in copy mode to stay on the picture; the mode goes back to XOR
    // afterwards because the next rubber band relies on it. Slots of 0, from failed appends, are
    // skipped, so callers may push results unchecked.
    kopiermodus();
    for (std::size_t i = 0; i < neu.size(); ++i)
        if (neu[i] > 0) w->objektzeichnen(neu[i], i + 1 == neu.size() ? 1 : 0);
    xormodus();
}

// ---- Picks --------------------------------------------------------------------------

bool liniepicken(double px, double py, std::int32_t& slot) {
    // Cleared first so that a miss reads as 0 and not as the slot of an earlier pick.
    slot = 0;
    liniesuchen(platform::round32(px), platform::round32(py), slot, 1);
    return slot > 0;
}

void bezuglesen(std::int32_t slot) {
    // Leaves the line in stored units in bezugslinie, the base for fusspunkt, versatzrechnen and
    // einschraenken. It has to be loaded again whenever another line is picked.
    linienkoordinatenlesen(slot, bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3]);
    hilfslinieclip(slot, bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3]);
}

void fusspunkt(double px, double py, double& fx, double& fy) {
    lotfusspunkt(fx, fy, bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3], px, py);
}

void referenzpunktsetzen(double x, double y) {
    if (!(zoomfaktor > 0.0)) return;
    // The mark is drawn before and after the change, first at the old place and then at the new
    // one. The reference point is stored divided by zoomfaktor but without subtracting the origin,
    // so it is not a paint-box pixel like the result of bx.
    referenzpunktzeichnen();
    referenzpunktx = x / zoomfaktor;
    referenzpunkty = y / zoomfaktor;
    referenzpunktzeichnen();
}

bool bogenlesen(std::int32_t slot) {
    // Checked before reading, so a slot without an arc record leaves the shared arc globals as
    // they were.
    if (!bogensatz(slot)) return false;
    boglesen(slot, bogenmittelpunktx, bogenmittelpunkty, bogenradius1, bogenradius2, bezugswinkel,
             bezugsendwinkel, bogendrehung);
    return true;
}

// ---- Step-2 geometry ------------------------------------------------------------------

// The perpendicular constraint through konstruktionspunkt (200, 803, 211,
// 808) and the angle constraint (209, 804), applied to M2 and step point 2.
void einschraenken() {
    // Moves M2 parallel to the reference line until its foot, or its intersection at the tool's
    // angle, falls on konstruktionspunkt. With the line y = 0, konstruktionspunkt (10, 0) and M2
    // (14, 5), the foot is (14, 0), the shift (4, 0) and M2 becomes (10, 5).
    const std::uint16_t c = aktwerkzeug;
    double lx = 0, ly = 0;
    if (c == 200 || c == 803 || mittezwei(c)) {
        fusspunkt(messpunkt2x, messpunkt2y, lx, ly);
    } else if (c == 209 || c == 804) {
        bezugswinkel = winkel(bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3]);
        const float a =
            bezugswinkel + (c == 209 ? static_cast<float>(konstruktionswinkel) : hilfslinienwinkel);
        // The second point, 100 units along angle a, only gives the direction. If that direction
        // is parallel to the reference line there is no intersection, and M2 stays where it is.
        if (!geradenschnittpunkt(lx, ly, bezugslinie[0], bezugslinie[1], bezugslinie[2],
                                 bezugslinie[3], messpunkt2x, messpunkt2y,
                                 messpunkt2x + 100.0 * rx(a), messpunkt2y + 100.0 * ry(a)))
            return;
    } else {
        return;
    }
    const double dx = lx - konstruktionspunktx, dy = ly - konstruktionspunkty;
    messpunkt2x -= dx;
    messpunkt2y -= dy;
    // The pixel point takes the same shift divided by zoomfaktor, which keeps punkt2 and
    // messpunkt2 the same place in both units.
    punkt2x -= dx / zoomfaktor;
    punkt2y -= dy / zoomfaktor;
}

void versatzrechnen(double mx, double my) {
    // Stores both ends of the reference line relative to the foot of the point, so adding them to
    // a point gives a parallel of equal length through it. Line (0, 0) to (10, 0) and point (4,
    // 3): foot (4, 0), offsets (-4, 0) and (6, 0), parallel (0, 3) to (10, 3).
    fusspunkt(mx, my, schnittpunktx, schnittpunkty);
    parallelversatz = {bezugslinie[0] - schnittpunktx, bezugslinie[1] - schnittpunkty,
                       bezugslinie[2] - schnittpunktx, bezugslinie[3] - schnittpunkty};
}

struct Teilung {
    int n = 0;
    // Filled from index 1 to n; entry 0 is unused, which is why n is limited to 127.
    double qx[128]{}, qy[128]{};
    float alpha = 0.0f;
};

// The division points of the segment from step point 1 to (px, py), pixels.
Teilung teilungrechnen(double px, double py) {
    // Besides returning the points this updates teilungsprozent and teilungsabstand, which
    // mitteklick and mittezweiklick use later, so the last call before them has to be the one for
    // the clicked point.
    const Konstruktionswerte w = konstruktionswerte();
    const bool hilfs = aktwerkzeug == 806 || aktwerkzeug == 808;
    Teilung t;
    t.n = std::clamp(platform::round32(hilfs ? w.hlanzahl : w.lanzahl), 0, 127);
    float& prozent = hilfs ? hilfslinienteilung : konstruktionsteilung;
    // Several points divide the segment evenly: n = 3 gives 25 percent and points at 25, 50 and
    // 75. A single point sits at the set percentage instead. The computed value is written back to
    // that setting, so going from 3 points to 1 without a new entry starts at 25 percent.
    if (t.n > 1) {
        teilungsprozent = 100.0 / (t.n + 1);
        prozent = static_cast<float>(teilungsprozent);
    } else {
        teilungsprozent = prozent;
    }
    t.alpha = winkel(punkt1x, punkt1y, px, py);
    for (int i = 1; i <= t.n; ++i) {
        t.qx[i] = punkt1x + (px - punkt1x) * teilungsprozent * i / 100.0;
        t.qy[i] = punkt1y + (py - punkt1y) * teilungsprozent * i / 100.0;
    }
    // The step from one division point to the next in pixels; it needs two points, so with fewer
    // it is zero.
    teilungsabstand = t.n >= 2 ? std::array<double, 2>{t.qx[2] - t.qx[1], t.qy[2] - t.qy[1]}
                               : std::array<double, 2>{0.0, 0.0};
    return t;
}

struct Kreisdaten {
    double rc = 0.0, r2 = 0.0;
};

// Radii of the concentric copy through (mx, my): both change alike, the
// second never below 0.
Kreisdaten konzentrisch(double mx, double my) {
    Kreisdaten k;
    // With radii 10 and 4 and the point at distance 7, both shrink by 3, giving 7 and 1. At
    // distance 5 the second would become -1, so the change is held at 4 and the result is 6 and 0.
    k.rc = std::hypot(mx - bogenmittelpunktx, my - bogenmittelpunkty);
    double o = radius1neu - k.rc;
    if (radius2neu - o < 0.0) {
        o = radius2neu;
        k.rc = radius1neu - radius2neu;
    }
    k.r2 = radius2neu - o;
    return k;
}

bool tangente(double mx, double my, double& tx, double& ty) {
    // From a point inside or on the circle no tangent line can be drawn to a separate contact
    // point; the result is then false and tx and ty stay unset, so callers must test it first.
    if (std::hypot(mx - bogenmittelpunktx, my - bogenmittelpunkty) <= bogenradius1) return false;
    klickpunkt1x = messpunkt1x;
    klickpunkt1y = messpunkt1y;
    tx = mx;
    ty = my;
    tangentenpunkt(tx, ty, bogenmittelpunktx, bogenmittelpunkty, bogenradius1, mx, my);
    return true;
}

// The rubber band of step 2 for the point (mx, my) in stored units.
void band2(double mx, double my) {
    // Called once to draw and once more to erase, so it has to produce identical pixels both
    // times: the tool, the reference data and the settings it reads may not change in between. It
    // also overwrites schnittpunkt, parallelversatz and the division globals for some tools, hence
    // the recomputation in the click routines.
    const double px = bx(mx), py = by(my);
    kreuz(px, py);
    const std::uint16_t c = aktwerkzeug;
    zeichnen([&](Canvas& k) {
        if (c == 200 || c == 803 || c == 209 || c == 804) {
            strecke(k, px, py, bx(konstruktionspunktx), by(konstruktionspunkty));
        } else if (c == 201 || c == 805 || c == 208 || c == 807) {
            versatzrechnen(mx, my);
            strecke(k, bx(mx + parallelversatz[0]), by(my + parallelversatz[1]),
                    bx(mx + parallelversatz[2]), by(my + parallelversatz[3]));
        } else if (c == 204) {
            // Two sides of a parallelogram on the reference line: from its start to the cursor,
            // then on by the line's own vector. The click adds the closing side.
            const double ex = bezugslinie[2] - bezugslinie[0], ey = bezugslinie[3] - bezugslinie[1];
            strecke(k, bx(bezugslinie[0]), by(bezugslinie[1]), px, py);
            strecke(k, px, py, bx(mx + ex), by(my + ey));
        } else if (mitte(c)) {
            const Teilung t = teilungrechnen(px, py);
            strecke(k, punkt1x, punkt1y, px, py);
            for (int i = 1; i <= t.n; ++i) {
                double x1 = t.qx[i], y1 = t.qy[i];
                // A point 100 pixels off at right angles to the segment gives the direction;
                // randgerade then stretches the line to the edges of the paint box.
                double x2 = x1 + 100.0 * rx(t.alpha + 90.0f), y2 = y1 + 100.0 * ry(t.alpha + 90.0f);
                randgerade(x1, y1, x2, y2);
                strecke(k, x1, y1, x2, y2);
            }
        } else if (mittezwei(c)) {
            // One line for each division point, all shifted copies of the first. The distances
            // come from mitteklick and are not recomputed here, because the reference segment is
            // fixed by now.
            const double kx = bx(konstruktionspunktx), ky = by(konstruktionspunkty);
            for (int i = 0; i < teilungsanzahl; ++i) {
                const double ox = i * teilungsabstand[0], oy = i * teilungsabstand[1];
                strecke(k, px + ox, py + oy, kx + ox, ky + oy);
            }
        } else if (c == 202) {
            double tx, ty;
            if (tangente(mx, my, tx, ty)) strecke(k, px, py, bx(tx), by(ty));
        } else if (c == 206 || c == 811 || c == 213 || c == 812) {
            const Kreisdaten d = konzentrisch(mx, my);
            // Set only around this call, so that bogenzeichnen runs as a preview and later drawing
            // does not.
            vorschauaktiv = 1;
            bogenzeichnen(k, 0, bx(bogenmittelpunktx), by(bogenmittelpunkty), d.rc / zoomfaktor,
                          d.r2 / zoomfaktor, bezugswinkel, bezugsendwinkel, bogendrehung, 1,
                          aktfarbe);
            vorschauaktiv = 0;
        }
    });
}

// ---- Steps 3 and 4: segments along a fixed direction -------------------------------------

// Start of the segment of step 3 (805, 807: the parallel's point; 212, 809:
// the vertex), pixels.
double segmentx = 0.0, segmenty = 0.0;

float segmentrichtung() {
    // The bisector tools follow the computed half angle, the parallel tools the angle of the
    // reference line that parallelklick saved.
    return aktwerkzeug == 212 || aktwerkzeug == 809 ? winkelhalbierende : bezugswinkel2;
}

// (px, py) projected onto the direction from (sx, sy), either way.
void projizieren(double sx, double sy, double& px, double& py) {
    // This is not a perpendicular foot: the distance from the start is kept and only the direction
    // is replaced. From (0, 0) along 0 degrees, (3, -4) becomes (5, 0), and (-3, -4), more than 90
    // degrees off, becomes (-5, 0). Applying it again changes nothing, so a click may repeat what
    // the move did.
    const double r = std::hypot(px - sx, py - sy);
    const float b = segmentrichtung();
    float beta = b;
    const float d = std::fabs(winkel(sx, sy, px, py) - b);
    if (d > 90.0f && d < 270.0f) beta = b + 180.0f;
    px = sx + r * rx(beta);
    py = sy + r * ry(beta);
}

void band34(int schritt, double px, double py) {
    kreuz(px, py);
    // Step 3 starts at the parallel's point or the vertex; step 4 starts at the end chosen in step
    // 3.
    const double sx = schritt == 3 ? segmentx : punkt3x, sy = schritt == 3 ? segmenty : punkt3y;
    zeichnen([&](Canvas& k) { strecke(k, sx, sy, px, py); });
}

// ---- Step 1 move: the endless perpendicular help lines of 803 and 804 ------------------------

bool vorschaulinieda = false;
// Valid while vorschaulinieda is set; clearing the flag leaves the coordinates in place, which
// klick1 makes use of.
std::array<double, 4> vorschaulinie{};  // pixels

void vorschaulinienzeichnen() {
    // Does not touch the flag, so the same call serves for drawing and for erasing.
    if (!vorschaulinieda) return;
    zeichnen([&](Canvas& k) {
        strecke(k, vorschaulinie[0], vorschaulinie[1], vorschaulinie[2], vorschaulinie[3]);
    });
}

// The endless help line of 803 and 804 through the foot of M1 on the
// picked line gewaehltesobjekt1, clipped to the paint box.
void endloslinie() {
    // Needs gewaehltesobjekt1 and messpunkt1 set beforehand. It only computes the line and moves
    // the reference mark; drawing is left to the caller, since a typed point needs the line
    // without a preview.
    bezuglesen(gewaehltesobjekt1);
    double fx, fy;
    fusspunkt(messpunkt1x, messpunkt1y, fx, fy);
    referenzpunktsetzen(fx, fy);
    bezugswinkel = winkel(bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3]);
    const float a = bezugswinkel + (aktwerkzeug == 803 ? 90.0f : hilfslinienwinkel);
    vorschaulinie = {bx(fx), by(fy), bx(fx) + 100.0 * rx(a), by(fy) + 100.0 * ry(a)};
    randgerade(vorschaulinie[0], vorschaulinie[1], vorschaulinie[2], vorschaulinie[3]);
    vorschaulinieda = true;
}

bool endlossenkrecht() {
    // In this mode the line is complete at the first click, so its preview already belongs to step
    // 1 and step 2 is skipped.
    return (aktwerkzeug == 803 || aktwerkzeug == 804) && hilfsgeraden == 1;
}

void vorschauloeschen(int schritt) {
    // Both coordinates at -1 mean that no cross is on the screen. In step 1 the endless line can
    // still be there, because bewegung1 draws it even when the cursor has left the surface, so it
    // is erased separately.
    if (vorschaux == -1.0 && vorschauy == -1.0) {
        if (schritt == 1) vorschaulinienzeichnen();
        vorschaulinieda = false;
        return;
    }
    if (schritt == 1) {
        kreuz(vorschaux, vorschauy);
        vorschaulinienzeichnen();
        vorschaulinieda = false;
    } else if (schritt == 2) {
        // In step 2 the preview point is in stored units, in the other steps in pixels; band2
        // converts it itself. The point is not reset here, so callers must set a new one or -1
        // before the next erase, or the band would be drawn back.
        band2(vorschaux, vorschauy);
    } else {
        band34(schritt, vorschaux, vorschauy);
    }
}

void schritt1() {
    // Besides finishing a tool this also signals failure: klick1 sees from the cleared
    // klickschritt2 that the first pick found nothing.
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = 0;
}

// ---- The coordinate panel's keyboard mode ----------------------------------------------------

bool fusspunktwerkzeug(std::uint16_t c) {
    return c == 200 || c == 209 || c == 803 || c == 804;
}

// The line a panel-mode click of a foot-point tool picked (0: none); the
// replay of the typed point builds on it instead of picking again.
std::int32_t panellinie = 0;

// With the panel showing the step's edit, a real click only starts typing
// (the coordinate entry's rule); a foot-point tool also picks the line under
// the cursor for the replay and moves the reference point on to its foot.
bool paneltippen(int schritt, double px, double py) {
    // True means that the click is used up and the step routine must stop before changing any
    // state.
    if (!paneleingabeklick(schritt)) return false;
    if (schritt != 1 || !fusspunktwerkzeug(aktwerkzeug)) return true;
    if (liniepicken(px, py, panellinie)) {
        bezuglesen(panellinie);
        double fx = 0.0, fy = 0.0;
        fusspunkt(wx(px), wy(py), fx, fy);
        referenzpunktsetzen(fx, fy);
        hookrufen(shellhooks.statuszeileaktualisieren);
        hookrufen(shellhooks.koordinateneingabeanpassen);
    } else {
        // With no line under the cursor there is no foot to measure from, so the panel entry of
        // step 1 is dropped. The click still counts as used.
        paneleingabe[1] = 0;
    }
    return true;
}

// The first pick of a foot-point tool: a typed point keeps the line its
// panel-mode click picked, else the line under the point is taken.
bool fusslinie() {
    // Taken out and cleared in one go, so a remembered line serves one click at most and cannot
    // leak into a later construction.
    const std::int32_t gemerkt = std::exchange(panellinie, 0);
    // The slot is checked again because objects may have gone between the panel click and the
    // replay; if it no longer holds a line, the normal pick takes over.
    if (eingabewiedergabe == 1 && gemerkt > 0 && gemerkt <= objektanzahl &&
        liniensatz(gemerkt) != nullptr) {
        gewaehltesobjekt1 = gemerkt;
        return true;
    }
    return liniepicken(punkt1x, punkt1y, gewaehltesobjekt1);
}

// ---- Clicks of step 1 -----------------------------------------------------------------------

void erstesobjekt() {
    const std::uint16_t c = aktwerkzeug;
    const bool linie = c == 200 || c == 209 || c == 201 || c == 204 || c == 208 || c == 803 ||
                       c == 804 || c == 805 || c == 807 || c == 212 || c == 809;
    // klick1 has already switched to step 2, so each failed pick goes back through schritt1. Tools
    // in neither list, 210 and 806, start from two free points and pass through without a pick.
    if (linie) {
        const bool gefunden =
            fusspunktwerkzeug(c) ? fusslinie() : liniepicken(punkt1x, punkt1y, gewaehltesobjekt1);
        if (!gefunden) return schritt1();
        bezuglesen(gewaehltesobjekt1);
        if (c == 200 || c == 209 || c == 803 || c == 804) {
            // The foot of the first click becomes the fixed point that einschraenken later holds
            // the line to.
            fusspunkt(messpunkt1x, messpunkt1y, konstruktionspunktx, konstruktionspunkty);
            referenzpunktsetzen(konstruktionspunktx, konstruktionspunkty);
        }
        if (c == 212 || c == 809) werkzeughervorhebungstarten();
        return;
    }
    if (c == 202 || c == 206 || c == 213 || c == 811 || c == 812 || c == 203 || c == 205) {
        std::int32_t s = 0;
        kreissuchen(platform::round32(punkt1x), platform::round32(punkt1y), s, 1);
        if (s == 0 || !bogenlesen(s)) return schritt1();
        if (c == 203 || c == 205) {
            gewaehltesobjekt1 = s;
            werkzeughervorhebungstarten();
            return;
        }
        // A zero radius would make the ratio below divide by zero or give a flat copy. The tangent
        // tool 202 also needs a true circle, so it accepts radii that differ by at most 0.1.
        if (bogenradius1 == 0.0 || bogenradius2 == 0.0 ||
            (c == 202 && std::fabs(bogenradius2 - bogenradius1) > 0.1))
            return schritt1();
        gewaehltesobjekt1 = s;
        radienverhaeltnis = bogenradius2 / bogenradius1;
        // Working copies for the concentric tools; bogenradius1 keeps the picked radius, against
        // which inside and outside are told apart later.
        radius1neu = bogenradius1;
        radius2neu = bogenradius2;
    }
}

void klick1() {
    // Comes first, so that a click that merely starts typing leaves selection, preview and step as
    // they are.
    if (paneltippen(1, punkt1x, punkt1y)) return;
    gewaehltesobjekt1 = gewaehltesobjekt2 = 0;
    paneleingabe[1] = 0;
    if (endlossenkrecht()) {
        // The previewed endless line is the result of the single click; a
        // typed point makes its own on the line it names.
        bool da = vorschaulinieda;
        // Erasing clears vorschaulinieda, so the flag had to be read before; the coordinates
        // survive and become the new line below.
        vorschauloeschen(1);
        if (eingabewiedergabe == 1) {
            messpunkt1x = wx(punkt1x);
            messpunkt1y = wy(punkt1y);
            da = fusslinie();
            if (da) endloslinie();
            // This line was computed but not drawn; with the flag still set, the next erase would
            // paint it onto the screen.
            vorschaulinieda = false;
        }
        const std::array<double, 4> l = vorschaulinie;
        vorschaux = vorschauy = -1.0;
        if (da) {
            undoschrittbeginnen();
            zeigen({linieneu(wx(l[0]), wy(l[1]), wx(l[2]), wy(l[3]), Linienart::gerade)});
        }
        schritt1();
        cursorclip(0);
        return;
    }
    vorschauloeschen(1);
    messpunkt1x = wx(punkt1x);
    messpunkt1y = wy(punkt1y);
    // Set before the pick, so that erstesobjekt can take it back when it finds no object.
    klickschritt2 = 1;
    klickschritt1 = 0;
    xormodus();
    vorschaux = vorschauy = -1.0;
    erstesobjekt();
    // The cursor is confined only while a second step is pending; after a failed pick it stays
    // free.
    if (klickschritt2 == 1) cursorclip(1);
    hookrufen(shellhooks.koordinateneingabeanpassen);
}

// ---- Clicks of step 2 -----------------------------------------------------------------------

double einheitsmassstab() {
    // Factor from stored units to the displayed ones; a unit or scale that is not positive counts
    // as 1, so the division in abstandfragen stays defined.
    const double e = einheitenfaktor > 0.0 ? einheitenfaktor : 1.0;
    const double m = planteilmassstablesen(aktplanteil);
    return e * (m > 0.0 ? m : 1.0);
}

// The distance of 208, 807, 213 and 812 in stored units; 0 = none (a
// cancelled dialog keeps the remembered one).
double abstandfragen(double feld, double& gemerkt, const QString& titel, const QString& frage) {
    const double f = einheitsmassstab();
    double d = feld;
    // An empty field or a held strgtaste opens the dialog. Values here are in displayed units:
    // with a factor of 2 and 5 remembered, the dialog offers 10, and an entry of 8 is remembered
    // and returned as 4.
    if (feld == 0.0 || strgtaste == 1) {
        d = eingabefensterfragen(titel, frage, einheitenname, -10000.0 * f, 10000.0 * f,
                                 gemerkt * f);
        strgtaste = 0;
    }
    if (d == 0.0) return 0.0;
    gemerkt = d / f;
    return gemerkt;
}

void parallelklick(std::vector<std::int32_t>& neu) {
    const std::uint16_t c = aktwerkzeug;
    const Konstruktionswerte w = konstruktionswerte();
    // Computed again for the clicked point, since erasing the band left the values of the last
    // preview behind.
    versatzrechnen(messpunkt2x, messpunkt2y);
    double nx = messpunkt2x, ny = messpunkt2y;
    if (c == 208 || c == 807) {
        const double d = c == 208 ? abstandfragen(w.abstandfeld, parallelabstandlinie,
                                                  QStringLiteral("Abstand paralleler Linien"),
                                                  QStringLiteral("Abstand zur Referenzlinie"))
                                  : abstandfragen(w.hilfsabstandfeld, parallelabstandhilfslinie,
                                                  QStringLiteral("Abstand paralleler Linien"),
                                                  QStringLiteral("Abstand zur Referenzlinie"));
        if (d == 0.0) return;
        // The direction from the foot to the click picks the side. Line y = 0, click (4, 3) and
        // distance 5: foot (4, 0), new point (4, 5). A negative distance lands on the other side,
        // at (4, -5).
        const float a = winkel(schnittpunktx, schnittpunkty, messpunkt2x, messpunkt2y);
        nx = schnittpunktx + d * rx(a);
        ny = schnittpunkty + d * ry(a);
    }
    // Without endless lines the help tools still need the end of the segment, so nothing is
    // appended yet and no undo step is opened; step 3 is entered instead.
    const bool segment = (c == 805 || c == 807) && hilfsgeraden == 0;
    if (segment) {
        bezugswinkel2 = winkel(bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3]);
        segmentx = bx(nx);
        segmenty = by(ny);
        klickschritt1 = 0;
        klickschritt3 = 1;
        return;
    }
    // For 201 and 208 hilfsart falls back to a normal object despite the true.
    const Linienart art = c == 807 ? Linienart::geradeaktstift : hilfsart(c, true);
    undoschrittbeginnen();
    neu.push_back(linieneu(nx + parallelversatz[0], ny + parallelversatz[1],
                           nx + parallelversatz[2], ny + parallelversatz[3], art));
}

void mitteklick(std::vector<std::int32_t>& neu) {
    const std::uint16_t c = aktwerkzeug;
    // Must run for the clicked point, because it also sets the percentage and the spacing that the
    // next stage uses.
    const Teilung t = teilungrechnen(punkt2x, punkt2y);
    // Endless perpendiculars have no length to choose, so every division point gets its line at
    // once and the tool is finished.
    if (c == 806 && hilfsgeraden == 1) {
        if (t.n < 1) return;
        undoschrittbeginnen();
        for (int i = 1; i <= t.n; ++i) {
            const float a = t.alpha + 90.0f;
            neu.push_back(linieneu(wx(t.qx[i]), wy(t.qy[i]), wx(t.qx[i] + 100.0 * rx(a)),
                                   wy(t.qy[i] + 100.0 * ry(a)), Linienart::gerade));
        }
        return;
    }
    // The same step 2 runs a second time under another tool code, now asking for the length of the
    // perpendiculars. The first division point becomes the fixed point and the segment the
    // reference line, which is what einschraenken needs. mittezweiklick or an abort puts the code
    // back.
    aktwerkzeug = c == 210 ? 211 : 808;
    teilungsanzahl = t.n;
    konstruktionspunktx = wx(punkt1x + (punkt2x - punkt1x) * teilungsprozent / 100.0);
    konstruktionspunkty = wy(punkt1y + (punkt2y - punkt1y) * teilungsprozent / 100.0);
    bezugslinie = {messpunkt1x, messpunkt1y, messpunkt2x, messpunkt2y};
    klickschritt1 = 0;
    klickschritt2 = 1;
}

void mittezweiklick(std::vector<std::int32_t>& neu) {
    const bool hilfs = aktwerkzeug == 808;
    const Linienart art = hilfs ? hilfsart(808, hilfsgeraden == 1) : Linienart::objekt;
    if (teilungsanzahl > 0) undoschrittbeginnen();
    for (int i = 0; i < teilungsanzahl; ++i) {
        // The spacing is in pixels and the points are in stored units: at zoomfaktor 0.5, a
        // spacing of 20 pixels shifts the lines by 0, 10 and 20 units.
        const double ox = i * teilungsabstand[0] * zoomfaktor,
                     oy = i * teilungsabstand[1] * zoomfaktor;
        neu.push_back(linieneu(messpunkt2x + ox, messpunkt2y + oy, konstruktionspunktx + ox,
                               konstruktionspunkty + oy, art));
    }
    // Back to the first stage even when there was nothing to append; otherwise the next first
    // click would run under the second-stage code.
    aktwerkzeug = hilfs ? 806 : 210;
}

// The second pick of 203, 205, 212 and 809 at the raw click.
bool zweitesobjekt(std::int32_t x, std::int32_t y) {
    // Uses the raw click and not the snapped punkt2, since an object is being picked and a snap
    // could move the point away from it.
    messpunkt2x = wx(x);
    messpunkt2y = wy(y);
    gewaehltesobjekt2 = 0;
    if (aktwerkzeug == 212 || aktwerkzeug == 809) {
        liniesuchen(x, y, gewaehltesobjekt2, 1);
        werkzeugobjektzeichnen(gewaehltesobjekt1);
    } else {
        werkzeughervorhebungbeenden();
        kreissuchen(x, y, gewaehltesobjekt2, 1);
    }
    // A miss and the same object twice both end the tool. After success with lines, the
    // highlighting stays on until the bisector is finished.
    if (gewaehltesobjekt2 == 0 || gewaehltesobjekt2 == gewaehltesobjekt1) {
        werkzeughervorhebungbeenden();
        return false;
    }
    return true;
}

void winkelhalbierendeklick(std::vector<std::int32_t>& neu) {
    double l2[4];
    linienkoordinatenlesen(gewaehltesobjekt2, l2[0], l2[1], l2[2], l2[3]);
    hilfslinieclip(gewaehltesobjekt2, l2[0], l2[1], l2[2], l2[3]);
    double sx, sy;
    // Parallel lines have no vertex; the tool then ends without a result, as klick2 has already
    // gone back to step 1.
    if (!geradenschnittpunkt(sx, sy, bezugslinie[0], bezugslinie[1], bezugslinie[2], bezugslinie[3],
                             l2[0], l2[1], l2[2], l2[3])) {
        werkzeughervorhebungbeenden();
        return;
    }
    scheitelpunkt = {sx, sy};
    double fax, fay, fbx, fby;
    // The feet of the two clicks show which arm of each line was meant, and so which of the
    // possible angles is halved.
    fusspunkt(messpunkt1x, messpunkt1y, fax, fay);
    lotfusspunkt(fbx, fby, l2[0], l2[1], l2[2], l2[3], messpunkt2x, messpunkt2y);
    const float a1 = winkel(sx, sy, fax, fay);
    float a2 = winkel(sx, sy, fbx, fby);
    // Handles arms on both sides of zero: 350 and 20 degrees become 350 and 380, with the half at
    // 365, which is 5. Without it the mean would be 185, the same line seen the other way.
    if (a1 > 180.0f && a2 < 180.0f) a2 += 360.0f;
    winkelhalbierende = (a1 + a2) / 2.0f;
    if (aktwerkzeug == 809 && hilfsgeraden == 1) {
        const double p3x = bx(sx), p3y = by(sy);
        const double p4x = p3x + 1000.0 * rx(winkelhalbierende),
                     p4y = p3y + 1000.0 * ry(winkelhalbierende);
        undoschrittbeginnen();
        neu.push_back(linieneu(sx, sy, wx(p4x), wy(p4y), Linienart::gerade));
        werkzeughervorhebungbeenden();
        return;
    }
    // klick2 has set step 1 before, so it is cleared here in favour of step 3, where the start of
    // the segment is chosen on the bisector.
    segmentx = bx(sx);
    segmenty = by(sy);
    klickschritt1 = klickschritt2 = 0;
    klickschritt3 = 1;
}

void konzentrischklick(std::vector<std::int32_t>& neu) {
    const std::uint16_t c = aktwerkzeug;
    if (c == 206 || c == 811) {
        // A typed radius (stored units in radius) stands for the cursor.
        const bool getippt = eingabewiedergabe == 1 && c == 206;
        // Placing the point at that distance to the right of the centre gives konzentrisch exactly
        // the typed radius, so typing and pointing share one calculation.
        const Kreisdaten d = getippt ? konzentrisch(bogenmittelpunktx + radius, bogenmittelpunkty)
                                     : konzentrisch(messpunkt2x, messpunkt2y);
        if (!(d.rc > 0.0) || !(d.r2 > 0.0)) return;
        undoschrittbeginnen();
        neu.push_back(bogenneu(d.rc, d.r2, c == 811));
        return;
    }
    const Konstruktionswerte w = konstruktionswerte();
    const QString titel = QStringLiteral("Abstand konzentrischer Bögen"),
                  frage = QStringLiteral("Abstand zum Referenzbogen");
    const double d = c == 213
                         ? abstandfragen(w.abstandfeld, parallelabstandhilfslinie, titel, frage)
                         : abstandfragen(w.hilfsabstandfeld, konzentrischabstand, titel, frage);
    if (d == 0.0) return;
    radius = std::hypot(messpunkt2x - bogenmittelpunktx, messpunkt2y - bogenmittelpunkty);
    // A click on or outside the picked radius enlarges the arc, one inside shrinks it. Radii 10
    // and 6 with distance 3 clicked inside give 7 and 3; with distance 6 the second becomes 0 and
    // nothing is appended. The changed working radii are loaded afresh at the next first click.
    const double vorzeichen = radius >= bogenradius1 ? 1.0 : -1.0;
    radius1neu += vorzeichen * d;
    radius2neu += vorzeichen * d;
    if (!(radius1neu > 0.0) || !(radius2neu > 0.0)) return;
    undoschrittbeginnen();
    neu.push_back(bogenneu(radius1neu, radius2neu, c == 812));
}

void klick2(std::int32_t x, std::int32_t y) {
    if (paneltippen(2, punkt2x, punkt2y)) return;
    // Kept from the start, because mitteklick and mittezweiklick change aktwerkzeug while this
    // routine runs.
    const std::uint16_t c = aktwerkzeug;
    vorschauloeschen(2);
    paneleingabe[2] = 0;
    // Step 1 is the default outcome; the branches that need another click set their own step flags
    // afterwards, so this must come before them.
    schritt1();
    messpunkt2x = wx(punkt2x);
    messpunkt2y = wy(punkt2y);
    einschraenken();
    std::vector<std::int32_t> neu;
    if (c == 200 || c == 803 || c == 209 || c == 804) {
        undoschrittbeginnen();
        neu.push_back(linieneu(messpunkt2x, messpunkt2y, konstruktionspunktx, konstruktionspunkty,
                               hilfsart(c, c == 803 && hilfsgeraden == 1)));
    } else if (c == 201 || c == 805 || c == 208 || c == 807) {
        parallelklick(neu);
    } else if (c == 204) {
        // Three sides that close a parallelogram with the reference line: line (0, 0) to (10, 0)
        // and click (2, 5) give the corners (2, 5) and (12, 5). They share one undo step.
        const double ex = bezugslinie[2] - bezugslinie[0], ey = bezugslinie[3] - bezugslinie[1];
        undoschrittbeginnen();
        neu.push_back(
            linieneu(bezugslinie[0], bezugslinie[1], messpunkt2x, messpunkt2y, Linienart::objekt));
        neu.push_back(linieneu(messpunkt2x, messpunkt2y, messpunkt2x + ex, messpunkt2y + ey,
                               Linienart::objekt));
        neu.push_back(linieneu(messpunkt2x + ex, messpunkt2y + ey, bezugslinie[2], bezugslinie[3],
                               Linienart::objekt));
    } else if (mitte(c)) {
        mitteklick(neu);
    } else if (mittezwei(c)) {
        mittezweiklick(neu);
    } else if (c == 202) {
        double tx, ty;
        if (tangente(messpunkt2x, messpunkt2y, tx, ty)) {
            undoschrittbeginnen();
            neu.push_back(linieneu(messpunkt2x, messpunkt2y, tx, ty, Linienart::objekt));
        }
    } else if (c == 203 || c == 205) {
        if (zweitesobjekt(x, y)) {
            klickpunkt1x = messpunkt1x;
            klickpunkt1y = messpunkt1y;
            klickpunkt2x = messpunkt2x;
            klickpunkt2y = messpunkt2y;
            // The two constructions report nothing back here, so a risen object count tells that
            // they succeeded and that the last slot is to be shown.
            const std::int32_t vorher = objektanzahl;
            if (c == 203) {
                tangentezweikreise();
            } else {
                undoschrittbeginnen();
                tangentialbogen();
                if (objektanzahl > vorher) undoneuesobjekt(objektanzahl);
            }
            if (objektanzahl > vorher) neu.push_back(objektanzahl);
        }
    } else if (c == 212 || c == 809) {
        if (zweitesobjekt(x, y)) winkelhalbierendeklick(neu);
    } else if (c == 206 || c == 811 || c == 213 || c == 812) {
        konzentrischklick(neu);
    }
    zeigen(neu);
    vorschaux = vorschauy = -1.0;
    // While a further step is pending the cursor stays confined.
    if (klickschritt1 == 1) cursorclip(0);
}

void klick34(int schritt) {
    double* px = schritt == 3 ? &punkt3x : &punkt4x;
    double* py = schritt == 3 ? &punkt3y : &punkt4y;
    if (paneltippen(schritt, *px, *py)) return;
    vorschauloeschen(schritt);
    // Repeated although the move has done it, because a typed point arrives without a move.
    projizieren(schritt == 3 ? segmentx : punkt3x, schritt == 3 ? segmenty : punkt3y, *px, *py);
    vorschaux = vorschauy = -1.0;
    const bool bisektor = aktwerkzeug == 212 || aktwerkzeug == 809;
    // For the bisector this point is just the start of the segment; step 4 measures from it. The
    // parallel tools already have their start in segmentx and segmenty and finish here.
    if (schritt == 3 && bisektor) {
        klickschritt3 = 0;
        klickschritt4 = 1;
        return;
    }
    const double sx = schritt == 3 ? segmentx : punkt3x, sy = schritt == 3 ? segmenty : punkt3y;
    werkzeughervorhebungbeenden();
    schritt1();
    undoschrittbeginnen();
    zeigen({linieneu(wx(sx), wy(sy), wx(*px), wy(*py), hilfsart(aktwerkzeug, false))});
    cursorclip(0);
}

// ---- Moves ---------------------------------------------------------------------------------

void bewegung1(std::int32_t x, std::int32_t y) {
    // During numeric input the typed coordinates are already in punkt1 and must not be overwritten
    // by the snap.
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    vorschauloeschen(1);
    if (cursorbereichaktiv == 0) cursorclip(1);
    if (!cursorinnen()) {
        // Outside the surface no cross is drawn, and -1 records that, so the next erase does not
        // paint one.
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
    } else {
        kreuz(punkt1x, punkt1y);
        vorschaux = punkt1x;
        vorschauy = punkt1y;
    }
    if (endlossenkrecht()) {
        messpunkt1x = wx(punkt1x);
        messpunkt1y = wy(punkt1y);
        // On a miss no line is computed, and the flag cleared by the erase above keeps an old one
        // from coming back.
        if (liniepicken(punkt1x, punkt1y, gewaehltesobjekt1)) {
            endloslinie();
            vorschaulinienzeichnen();
        }
    }
    if (TFenster* w = fenster()) w->koordinaten();
}

void bewegung2(std::int32_t x, std::int32_t y) {
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt2x, punkt2y);
    messpunkt2x = wx(punkt2x);
    messpunkt2y = wy(punkt2y);
    // Constrained before drawing, so that the band and the status line show the point the click
    // will use.
    einschraenken();
    vorschauloeschen(2);
    band2(messpunkt2x, messpunkt2y);
    statuszeileanzeigen();
    // Kept in stored units and after the constraint, exactly as passed to band2, so that erasing
    // repeats the same drawing.
    vorschaux = messpunkt2x;
    vorschauy = messpunkt2y;
}

void bewegung34(int schritt, std::int32_t x, std::int32_t y) {
    double* px = schritt == 3 ? &punkt3x : &punkt4x;
    double* py = schritt == 3 ? &punkt3y : &punkt4y;
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, *px, *py);
    // The result goes back into the step point itself, so the following click and the status line
    // work with a point on the fixed direction.
    projizieren(schritt == 3 ? segmentx : punkt3x, schritt == 3 ? segmenty : punkt3y, *px, *py);
    vorschauloeschen(schritt);
    band34(schritt, *px, *py);
    statuszeileanzeigen();
    vorschaux = *px;
    vorschauy = *py;
}

void schritteloeschen() {
    const int s = entscheidenderschritt();
    // Outside steps 1 to 4 no band exists, so nothing is drawn.
    if (s >= 1 && s <= 4) vorschauloeschen(s);
}

}  // namespace

Konstruktionswerte konstruktionswerte() {
    // A snapshot taken at each call, with the counts widened to double and the flag turned into a
    // bool; later changes to the settings need a new call.
    return {.hlanzahl = static_cast<double>(::hlanzahl),
            .lanzahl = static_cast<double>(::lanzahl),
            .abstandfeld = konstruktionsabstand,
            .hilfsabstandfeld = hilfslinienabstand,
            .teilstuecke = static_cast<double>(teilstueckanzahl),
            .teilaendern = ::teilaendern == 1};
}

void konstruktionanmelden() {
    // These callbacks read the settings when they are called, not when they are registered, so one
    // registration is enough and later changes still get through.
    konstruktionsparameterlesen = [] {
        return Konstruktionsparameter{.beidetrimmen = ::beidetrimmen,
                                      .mehrfachtrimmen = ::mehrfachtrimmen,
                                      .kreisebeidetrimmen = ::kreisebeidetrimmen,
                                      .abrundenmodus = ::abrundenmodus,
                                      .fasenmodus = ::fasenmodus,
                                      .abrundungsradius = ::abrundungsradius,
                                      .fasenlaenge = ::fasenlaenge,
                                      .eigenschaftenuebernehmen = ::eigenschaftenuebernehmen == 1};
    };
    bezugslinielesen = [] { return bezugslinie; };
    auswahldrehenrufen = [](double x, double y, float winkel) {
        // Tested at call time, so the rotation may be connected after registration; until then the
        // call does nothing.
        if (transformoperationen.drehen) transformoperationen.drehen(x, y, winkel);
    };
}

void konstruktionmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    // The event position is not used: the click takes punkt1 as the last move or the typed input
    // left it.
    klick1();
}
void konstruktionmausdown2(void*, QObject*, std::int32_t x, std::int32_t y) {
    // The raw position is passed on for the tools that pick a second object.
    klick2(x, y);
}
void konstruktionmausdown3(void*, QObject*, std::int32_t, std::int32_t) {
    klick34(3);
}
void konstruktionmausdown4(void*, QObject*, std::int32_t, std::int32_t) {
    klick34(4);
}
void konstruktionmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung1(x, y);
}
void konstruktionmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung2(x, y);
}
void konstruktionmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung34(3, x, y);
}
void konstruktionmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung34(4, x, y);
}

void konstruktionabbruch(void*) {
    // Every pending step's band goes, steps 3 and 4 included.
    schritteloeschen();
    // Follows the erase, which still needs the step and the tool code the band was drawn with; for
    // the same reason the second-stage codes are changed back further down.
    schritt1();
    cursorclip(0);
    vorschaux = vorschauy = -1.0;
    werkzeughervorhebungbeenden();
    panellinie = 0;
    if (aktwerkzeug == 211) aktwerkzeug = 210;
    if (aktwerkzeug == 808) aktwerkzeug = 806;
}

void konstruktionvorschauloeschen(void*) {
    // Takes only the picture away and leaves the step and the picks alone, so the next move draws
    // a new band and the construction goes on.
    schritteloeschen();
    vorschaux = vorschauy = -1.0;
}

void konstruktionvorschau1loeschen() {
    // Unlike konstruktionvorschauloeschen, this and the three routines after it do not set the
    // preview point to -1; the caller has to do that before another erase.
    vorschauloeschen(1);
}
void konstruktionvorschau2loeschen() {
    vorschauloeschen(2);
}
void konstruktionvorschau3loeschen() {
    vorschauloeschen(3);
}
void konstruktionvorschau4loeschen() {
    vorschauloeschen(4);
}
