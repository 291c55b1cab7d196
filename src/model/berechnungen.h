// Plane geometry shared by the whole program: direction angles (plain and in
// the user coordinate system), the crossing of two infinite lines, the foot of
// a perpendicular, tangent points, the circle through three points, uniform
// B-spline evaluation, segment/line/polygon clipping, the GDI range test and
// the area and perimeter of a polygon.
//
// The routines work in any unit whose x axis points right and whose y axis
// points down (stored units or pixels, as the caller chooses); angles are
// degrees, counter-clockwise on the screen, so direction a has the vector
// (cos a, -sin a). Only the area and perimeter routines assume stored units.
//
// Owns the construction scratch globals below. Reads aktwerkzeug, the layer
// scales and einheitenfaktor (global.h), the layer of a slot (attribute.h),
// benutzerwinkel (benutzerursprung.h) and the point buffers punktex/punktey/
// punktanzahl (vektorenverwaltung.h). Nothing here is re-entrant: the B-spline
// work areas and the scratch globals are shared.
#pragma once

#include <cstdint>
#include <functional>

// ---- Construction scratch ---------------------------------------------------

// Radii of the ellipse being constructed; the angle routines of the ellipse
// tools turn a direction from the centre into the parameter angle with them.
inline double radiusx = 0.0;
inline double radiusy = 0.0;
// Centre and radius left by kreisdreipunkte.
inline double mittelpunktx = 0.0;
inline double mittelpunkty = 0.0;
inline double radius = 0.0;
// Start, middle and end angle left by bogenwinkeldreipunkte.
inline float bogenwinkel1 = 0.0f;
inline float bogenwinkel2 = 0.0f;
inline float bogenwinkel3 = 0.0f;
// Step points 3 and 4 of the current tool.
inline double punkt3x = 0.0;
inline double punkt3y = 0.0;
inline double punkt4x = 0.0;
inline double punkt4y = 0.0;
// The first click of the current tool (stored units).
inline double klickpunkt1x = 0.0;
inline double klickpunkt1y = 0.0;
// 1 while a tool draws a rubber band.
inline std::uint8_t vorschauaktiv = 0;
// 1 while typed coordinates are replayed as clicks: previews are not drawn.
inline std::uint8_t eingabewiedergabe = 0;

// Puts the scratch globals of this unit back to zero.
void berechnungen_init();

// ---- Trigonometry in degrees ----------------------------------------------

// The angle is taken as a float and turned into radians in extended
// precision. An angle whose radian value is 2^63 or more in magnitude, and a
// NaN, give 0.
double sinusgrad(float grad);
double cosinusgrad(float grad);

// ---- Directions, crossings, feet ------------------------------------------

// Direction from point 1 to point 2, 0 <= winkel < 360; equal points give 0.
// For the ellipse tools (6, 12, 21, 22) with both radii non-zero the vertical
// part is scaled by radiusx / radiusy, which gives the parameter angle.
void linienwinkel(float& winkel, double x1, double y1, double x2, double y2);

// The same direction measured in the user coordinate system (turned by
// benutzerwinkel); the ellipse scaling also applies to tools 105 and 106.
void linienwinkelgedreht(float& winkel, double x1, double y1, double x2, double y2);

// Crossing of the infinite line through P1, P2 with the one through P3, P4.
// True with the point in x, y; false when there is none (parallel lines, or
// a crossing beyond +-100,000,000 or not a number). On false x and y are set
// to (0, 0) for callers that still test for that point; a real crossing at
// (0, 0) returns true. Shared end points (within 1e-7) are returned first, so
// collinear segments that touch give their common point.
bool geradenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2,
                         double x3, double y3, double x4, double y4);

// Foot of the perpendicular from (px, py) onto the infinite line through
// P1, P2. A line whose points coincide (within 1e-7) is that point.
void lotfusspunkt(double& x, double& y, double x1, double y1, double x2, double y2, double px,
                  double py);

// Tangent point on the circle (cx, cy, r) seen from (px, py), the one of the
// two nearer to (klickpunkt1x, klickpunkt1y) (T2 on a tie). Both candidates
// are left in punkt3 (T1) and punkt4 (T2); bogenwinkel1..3 are used as
// scratch. Nothing changes unless the point lies outside the circle.
void tangentenpunkt(double& x, double& y, double cx, double cy, double r, double px, double py);

// ---- Circle and arc through three points ----------------------------------

// The construction alone: centre and radius of the circle through three
// points, with the program's guards for collinear and level points (a zero
// height becomes 0.1, equal bisector slopes are nudged by 0.1). No clamping,
// no side effects. False when all x or all y are equal.
bool kreisdurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& mx, double& my, double& r);

// What kreisdreipunkte asks the drawing surface to draw (drawing-area pixels,
// rounded). Tools 15 and 30 show the full circle as an ellipse in the box;
// the others show the arc from anfang to ende (counter-clockwise, outline),
// tool 31 with the two lines P1 -> centre -> P3, tool 38 with the chord.
struct Dreipunktvorschau {
    bool vollkreis = false;
    std::int32_t links = 0, oben = 0, rechts = 0, unten = 0;  // box of the full circle
    double mx = 0, my = 0, r = 0;                             // the arc
    float anfang = 0, ende = 0;
    bool radien = false;  // P1 -> centre -> P3
    bool sehne = false;   // P1 -> P3
    std::int32_t x1 = 0, y1 = 0, x3 = 0, y3 = 0, mxr = 0, myr = 0;
};

// Installed by the drawing surface, which draws the preview with its pen (XOR)
// onto its canvas; with nothing installed nothing is drawn.
inline std::function<void(const Dreipunktvorschau&)> dreipunktvorschauzeichnen;

// Circle or arc through three drawing-area pixels for the current tool:
// centre and radius into mittelpunktx/y and radius (a centre coordinate beyond
// +-16384 is held there, keeping its sign; the radius is held at 32768), the
// midpoint of P1P2 into punkt4, the arc angles into bogenwinkel1..3, and the
// preview through dreipunktvorschauzeichnen unless eingabewiedergabe is set.
// When all x or all y are equal there is no circle: false, radius 0 (so no
// tool makes a circle of an earlier computation), everything else unchanged.
bool kreisdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3);

// Angles of the three points about (mittelpunktx, mittelpunkty) into
// bogenwinkel1..3, ordered so that the counter-clockwise sweep from
// bogenwinkel1 to bogenwinkel3 (plus 360 where the caller adds it) passes
// through the middle point.
void bogenwinkeldreipunkte(double x1, double y1, double x2, double y2, double x3, double y3);

// ---- Uniform B-spline -----------------------------------------------------

// Control points punktex/punktey 0..a, order K (2 <= K <= a + 1), open
// uniform knots; t runs over 0 .. a - K + 2 (clamped into it). Call in this
// order with the same a, K and t: knots, basis, point. At t = 0 the point is
// control point 0, at t = a - K + 2 control point a. Outside the valid orders
// the basis stays zero and the point is (0, 0).
void splineknoten(std::int32_t a, std::int32_t k, long double t);
void splinebasis(std::int32_t a, std::int32_t k, double t);
void splinepunkt(std::int32_t a, std::int32_t k, double t, double& x, double& y);

// ---- Clipping -------------------------------------------------------------

// Cohen-Sutherland outcode: 8 below (y > ymax), else 4 above (y < ymin);
// 2 right (x > xmax), else 1 left (x < xmin).
int bereichscode(double x, double y, double xmin, double ymin, double xmax, double ymax);

// Clips the segment to the rectangle, moving its end points onto the border;
// true when some part lies inside. Points moved before a rejection stay
// moved. Note the order: the second end point comes after the rectangle.
bool linieclippen(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                  double& x2, double& y2);

// Replaces the two points by the crossings of the infinite line through them
// with the rectangle's border, tested top, bottom, left, right; a crossing
// counts only strictly inside an edge (corners do not). The first crossing
// replaces point 1, later ones point 2; with none the points stay. Returns the
// number of crossings that counted.
int geradeclippen(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                  double& x2, double& y2);

// Liang-Barsky clip of the polygon in punktex/punktey 0..n-1 (closed by the
// caller repeating its first point). The result replaces the buffer from 0,
// its first point repeated after the last; anzahl = result points, punktanzahl
// = anzahl + 1 (both 0 when nothing is left). An outline that would need more
// than the buffer holds is cut off at the buffer's end.
void polygonclippen(std::int32_t n, std::int32_t& anzahl, double xmin, double ymin, double xmax,
                    double ymax);

// True when all four values lie within -32767..32766 (what GDI takes).
bool pixelimbereich(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// ---- Area and perimeter (stored units in, user units out) -----------------

// The polygon in punktex/punktey 0..n-1; when its last point differs from the
// first, the first is appended (when the buffer is full the closing edge is
// taken without being stored). Scaled by the layer scale of the slot (0 = the
// current layer) and einheitenfaktor; rounded to 3 decimals, never negative.
double polygonflaeche(std::int32_t slot, std::int32_t n);
double polygonumfang(std::int32_t slot, std::int32_t n);

// Area under one edge in user units squared: |x2 - x1| * (y1 + y2) / 2,
// scaled as above.
double trapezflaeche(std::int32_t slot, double x1, double y1, double x2, double y2);
