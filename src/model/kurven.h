// Curve computation: turns the control points of a Bezier curve (kind 4) or
// a spline (kind 5), and the control points that freehand lines and smooth
// gradients build, into the flattened polyline that everything else uses.
// The renderer draws exactly these points; picking, extents, the selection
// and the region commands read them, so all agree on where a curve lies.
//
// Two evaluations: a uniform B-spline of order k over the control points
// (curve objects, Bezier curves, freehand lines) and a natural cubic spline
// through them (spline type 1).
//
// Owns the curve point buffers and the switches below. Reads the point
// buffers punktex/punktey (vektorenverwaltung.h), vorschauaktiv
// (berechnungen.h), aktwerkzeug and exportaktiv (global.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/objektdaten.h"

// ---- Switches ------------------------------------------------------------------

// 1 = the segment count follows the length of the control polygon; 0 = one
// segment per control point (the accelerated freehand display).
inline std::uint8_t kurvenverfeinerung = 1;
// 1 while the region commands flatten: the full control-polygon length is
// used instead of an eighth of it.
inline std::uint8_t kurvenexakt = 0;
// 1 while a curve is only computed, not drawn (picking, extents, selection).
// The drawing caller tests it; the computation itself never draws.
inline std::uint8_t kurvenurberechnen = 0;

// ---- Flattened points -------------------------------------------------------

// Cells 1..kurvenpuffergroesse; cell 0 is never used.
inline constexpr int kurvenpuffergroesse = 2048;
using Kurvenpuffer = std::array<double, kurvenpuffergroesse + 1>;
inline Kurvenpuffer kurvenpunktex{};
inline Kurvenpuffer kurvenpunktey{};
inline std::int32_t kurvenpunktanzahl = 0;  // points 1..kurvenpunktanzahl

// Puts the switches and the curve point buffers back to their start state.
void kurven_init();

// ---- Natural cubic spline -----------------------------------------------------

using TExtendedArray = std::vector<long double>;

// Coefficients a, b, c, d of every segment of the natural cubic spline with
// unit knot spacing through the values (4 per segment, at least 2 segments).
// Segment i runs from value i to value i + 1 and is evaluated at
// u = t - i - 1 in [-1, 0]. Three values give two straight segments. Fewer
// than three values are padded with the last one.
TExtendedArray splinekoeffizienten(const TExtendedArray& werte);

// The spline at t (0 = first value, segments - 1 + 1 = last value); t outside
// the spline uses the first or last segment.
long double splinewert(const TExtendedArray& koeffizienten, long double t);

// ---- Flattening --------------------------------------------------------------

// The line type a curve is drawn with: 1 while a rubber band is drawn
// (vorschauaktiv), otherwise its own.
TLinientyp kurvenlinientyp(TLinientyp linientyp);

// Number of segments S for n control points in punktex/punktey and the given
// line type: from the control polygon's length in pixels (an eighth of it
// unless kurvenexakt; at most 1000, at most 100 for tool 25's rubber band, at
// least 2n), or n without kurvenverfeinerung; 1024 for patterned line types
// and during the DXF export. Never more than the curve buffers take
// (kurvenpuffergroesse - 1) and at least 1.
std::int32_t kurvensegmente(std::int32_t n, TLinientyp linientyp);

// Flattens the n control points in punktex/punktey (indices 0..n-1, target
// pixels) into kurvenpunktex/kurvenpunktey from index 1 and sets
// kurvenpunktanzahl. splineart 0 = B-spline of order k (the order is held
// within 2..n + 1), any other value = natural spline through the points (n > 2;
// otherwise only the first point). Copies point n - 1 to index n. The curve
// runs from its first to its last control point; points that are not numbers
// are left out. For a filled curve (line type < 0) the flattened points are
// also copied into punktex/punktey from index 0, for the area filler and the
// region commands. Draws nothing. Returns kurvenlinientyp(linientyp).
TLinientyp kurveberechnen(std::int32_t n, std::int32_t k, TLinientyp linientyp,
                          std::uint8_t splineart);

// A Bezier curve: its four control points go to punktex/punktey 0..3 and are
// flattened as a B-spline of order 3.
TLinientyp bezierberechnen(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, TLinientyp linientyp);

// The curve of a slot, flattened: a Bezier curve (kind 4) by its four control
// points, a spline (kind 5) by its points and its spline type, order 3. The
// stored points are mapped to (stored - (nullx, nully)) / massstab first:
// massstab 1 and null 0 keep stored units, zoomfaktor and the view origin give
// drawing-area pixels, zoomfaktor alone world pixels. The control points are
// left in punktex/punktey. False, with no points, for any other kind.
bool slotkurveberechnen(std::int32_t slot, double massstab, double nullx, double nully,
                        TLinientyp linientyp);
