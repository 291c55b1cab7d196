// Picking at a point: which object lies under a pixel of the drawing area.
//
// objektanklicken is the pick of the select tool and of every tool that
// starts from a clicked object: it scans the store from the topmost slot
// down, keeps the nearest hit, collects the top-level objects under the point
// in the candidate list, and then toggles the selection of the hit object or
// its group, switches layers, selects a whole layer, or grabs the text of a
// dimension. objektgetroffen tests one slot with no side effect on the
// selection; streckegetroffen is the segment test every pick shares.
//
// Owns the pick state below. Reads the view (zoomfaktor, ursprungx/y), the
// pick radius fangradius (a byte of pixels, taken unsigned), the current tool
// and layer, the selection scope and the store. Writes the selected flags,
// the selection box and the partial-redraw request (global.h), and uses the
// point buffers and the curve buffers as scratch. Reaches the main window
// only through shellhooks; no pick lets window messages through.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/global.h"
#include "model/objektdaten.h"

// ---- Pick state -----------------------------------------------------------------

// Candidate list: the top-level objects found under the last pick point,
// topmost first, in cells 1..trefferanzahl - 1 (trefferanzahl 1 = empty).
// trefferindex is the entry "Nächstes Objekt suchen" hands out next; the
// pointer tool sets it to 1 after each pick.
inline constexpr int maxtreffer = 100;
inline std::array<std::int32_t, maxtreffer + 1> trefferliste{};
inline std::uint16_t trefferanzahl = 1;
inline std::uint16_t trefferindex = 1;

// The drawing-area pixel of the last objektanklicken.
inline std::int32_t letzterklickx = 0;
inline std::int32_t letzterklicky = 0;

// Pick box of the last pick in pixels: x - r, x + r, y - r, y + r. The
// intersection searches of the trim tools read it; the snap search sets it
// to its own square in stored units (same order) while it runs.
inline std::array<double, 4> fangfenster{};

// Distance in pixels of the last successful segment test.
inline double trefferabstand = 0.0;

// Set by the handlers that drop a texture or hatch onto the drawing: group
// markers are not counted, the hit object is not redrawn, the select tool is
// not re-armed.
inline std::uint8_t ziehenablegen = 0;

// The selection frame stands for something else than the selected objects (a
// grabbed dimension text, a whole layer); it is drawn with a 3-pixel pen.
inline std::uint8_t pfeilteilbereich = 0;

// The pick grabbed the text of a dimension: only the text's frame is shown
// and the dimension itself is not marked.
inline std::uint8_t nurrahmenauswahl = 0;

// The closed text box of the grabbed dimension text, cells 1..5, stored
// units; the pointer tool drags the text by it.
inline std::array<double, 6> masstextrahmenx{};
inline std::array<double, 6> masstextrahmeny{};

// "Ebene / Unterebene aktivieren beim Anklicken eines Objektes" of the
// selection dialog: a click on an object out of scope makes its layer and
// sublayer current.
inline std::uint8_t ebeneaktivierenbeiklick = 0;

// 1 while the pick switches layer and sublayer through their menu items; the
// layer menu handler then skips its redraw.
inline std::uint8_t ebenenwechselohnebild = 0;

// Tools the pick treats apart.
inline constexpr std::uint16_t wzAuswahl = 100;          // select tool
inline constexpr std::uint16_t wzFarbeauswaehlen = 130;  // "Farbe aus&wählen"
inline constexpr std::uint16_t wzEigenschaftenuebertragen = 140;
inline constexpr std::uint16_t wzMasseaddieren = 316;  // "Maße addieren"

// Puts every variable of this unit back to its start state.
void anklicken_init();

// ---- Picking -------------------------------------------------------------------

// True when the segment (pixels) lies within the pick radius of the point:
// the foot of the perpendicular must lie in the segment's box widened by one
// pixel, and its distance be at most the radius. trefferabstand is set to
// twice the radius first and to the distance on a hit.
bool streckegetroffen(std::int32_t px, std::int32_t py, double x1, double y1, double x2, double y2);

// The pick at a drawing-area pixel. slot receives the picked slot, the begin
// marker of the group that was toggled as a whole, or 0. May be passed
// gewaehltesobjekt1 itself (the select tool does).
void objektanklicken(std::int32_t px, std::int32_t py, std::int32_t& slot);

// 1 when the object in slot lies under the world pixel (stored / zoomfaktor,
// no view origin), else 0. Tests neither pickability nor groups and leaves
// the selection and the candidate list alone.
std::int32_t objektgetroffen(std::int32_t px, std::int32_t py, std::int32_t slot);

// "Nächstes Objekt suchen" of the hidden menu "Test": with at least two
// candidates, clears the selection, selects the candidate at trefferindex as
// gewaehltesobjekt1 and advances trefferindex, wrapping to 1. Shows the
// object's handles for the kinds that have them, else evaluates the
// selection; then redraws. False (nothing done) with fewer than two.
bool naechstesobjektsuchen();

// ---- Shared with the pick helpers of the tools ----------------------------------

// The pick radius in pixels; the byte is taken unsigned, so 0..255.
inline double fangradiuspixel() {
    return static_cast<double>(fangradius);
}

// A stored coordinate as a rounded pixel of a frame whose pixel (0, 0) lies
// at the stored value null: the view origin for drawing-area pixels, 0 for
// world pixels.
inline double bildpixel(double wert, double null) {
    return std::nearbyint((wert - null) / zoomfaktor);
}

// The slots a pick at a drawing-area pixel may concern, ascending: every
// slot of the families in arten (raumindex.h) whose extent comes within the
// pick radius and the rounding of its pixels, and every slot of the others.
// All slots when the view gives no usable scale.
void pickkandidaten(std::int32_t px, std::int32_t py, std::uint8_t arten,
                    std::vector<std::int32_t>& slots);

// Group depth of a scan from the topmost slot down: a live end marker opens a
// level, a live begin marker closes one.
void gruppentiefefuehren(std::int32_t slot, std::int32_t& tiefe);

// Distance d from the point to the foot of its perpendicular on the line
// through the two points, when that foot lies in the segment's box widened
// by one and d is at most r. All in pixels.
bool lotinnerhalb(double px, double py, double x1, double y1, double x2, double y2, double r,
                  double& d);

// The arc of a slot as stored.
struct Bogenform {
    double mx = 0, my = 0, rx = 0, ry = 0;
    float anfang = 0, ende = 0, drehung = 0;
};
Bogenform bogenformlesen(std::int32_t slot);

// The point at parameter angle a (degrees), stored units.
void bogenpunkt(const Bogenform& b, double a, double& x, double& y);

// About one chord per 5 stored units of circumference, between 1 and 18
// degrees.
double bogenschrittadaptiv(double rx, double ry);

// The angles of a chord walk from anfang to ende in steps of schritt: chord k
// runs from anfang + k * schritt while that stays below ende - schritt, and
// the last chord ends at ende. sehne(a, b) returns true to stop; the walk
// returns whether it was stopped.
template <class S>
bool sehnenlauf(double anfang, double ende, double schritt, S&& sehne) {
    // A damaged record must not spin: no walk takes more chords than this.
    constexpr int maxsehnen = 4000;
    int k = 0;
    if (schritt > 0) {
        for (; k < maxsehnen && anfang + k * schritt < ende - schritt; ++k)
            if (sehne(anfang + k * schritt, anfang + (k + 1) * schritt)) return true;
    }
    return sehne(anfang + k * schritt, ende);
}

// Outline of an arc sector into punktex/punktey: the centre (not for a full
// turn), the arc points from anfang in steps of schritt while below ende -
// schritt, the point at ende, the centre again. Returns the point count.
std::uint16_t bogenflaechebilden(const Bogenform& b, double schritt);

// The corner parallelogram c1, c2, c2 + c3 - c1, c3 of a bitmap, bitmap fill
// or metafile into punktex/punktey; 4, or 0 for other kinds.
std::uint16_t bildflaechebilden(std::int32_t slot);

// The text box c1, c2, c3, c4, c1 of a text or flowing text into
// punktex/punktey; 5, or 0 for other kinds.
std::uint16_t textflaechebilden(std::int32_t slot);

// The flattened curve of a Bezier curve or spline into kurvenpunktex/-y;
// massstab and null as for slotkurveberechnen. Returns the point count.
std::int32_t kurveflachlegen(std::int32_t slot, double massstab, double nullx, double nully);

// Curve points 1..c mapped by x * faktor + nullx into punktex/punktey, closed
// by a copy of point 1. Returns the point count.
std::uint16_t kurvenflaechebilden(std::int32_t c, double faktor, double nullx, double nully);
