/*
 * Computes directions, crossings, feet, tangents, circles, splines, clips and areas for plane
 * points whose y axis points down. Results leave through reference parameters, return values, the
 * shared scratch globals, or punktex/punktey, which the spline and polygon routines read and some
 * polygon routines also write. Tangents and arc angles go through linienwinkel, whose answer
 * depends on aktwerkzeug, and geradeclippen goes through geradenschnittpunkt. A spline point takes
 * splineknoten, splinebasis and splinepunkt in that order, because each of the last two uses what
 * the one before left in the work areas.
 */
#include "model/berechnungen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"

namespace {

// An absolute distance in the caller's own unit, so the same value is a different tolerance for
// pixels than for stored units.
constexpr double epsilon = 1e-7;
constexpr long double pi = 3.14159265358979323846264338328L;

// ---- Direction angle --------------------------------------------------------

bool ellipsenwerkzeug(std::uint16_t w) {
    return w == 6 || w == 12 || w == 21 || w == 22;
}

// The direction from point 1 to point 2, held in floats as everywhere in the
// program. mitellipse scales the vertical part by the construction radii.
float richtung(double x1, double y1, double x2, double y2, bool mitellipse) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    const float dx = static_cast<float>(std::fabs(x2 - x1));
    float dy = static_cast<float>(std::fabs(y2 - y1));
    // With either radius at 0 the vertical part stays unscaled, which also avoids dividing by
    // zero.
    if (mitellipse && radiusy != 0.0 && radiusx != 0.0)
        dy = static_cast<float>(dy * radiusx / radiusy);
    float a;
    if (dx == 0.0f) {
        a = y2 < y1 ? 90.0f : 270.0f;
    } else {
        // The arctangent of the absolute differences lies between 0 and 90; the signs then pick
        // the quadrant. From (0, 0) to (1, 1), right and down on the screen, 45 becomes 360 - 45 =
        // 315.
        a = std::atan(dy / dx) * static_cast<float>(180.0L / pi);
        if (x2 < x1 && y2 < y1)
            a = 180.0f - a;
        else if (x2 < x1 && y2 > y1)
            a = 180.0f + a;
        else if (x2 > x1 && y2 > y1)
            a = 360.0f - a;
    }
    // The quadrant tests are strict, so a level line matches none of them and still has angle 0
    // here; pointing left it must be 180.
    if (dy == 0.0f && x2 < x1) a = 180.0f;
    // 360 - a rounds to 360 for a hair below the x axis; NaN input gives 0.
    if (!(a < 360.0f)) a = 0.0f;
    return a;
}

// ---- B-spline work areas ------------------------------------------------------

std::vector<std::int32_t> knoten;  // the knot window, 2K entries
std::vector<long double> basis;    // K + 1 basis values
std::int32_t basisordnung = 0;     // order the basis was built for (0 = none)

bool splinegueltig(std::int32_t a, std::int32_t k) {
    return k >= 2 && a >= k - 1;
}

// The integer part of t, held inside the curve's parameter range.
std::int32_t spanne(std::int32_t a, std::int32_t k, long double t) {
    // The last span number is a - k + 2, reached only at the end of the curve: with a = 4 and k =
    // 3, t = 2.7 gives 2 and t = 3 gives 3. NaN falls into the first return and gives 0.
    const long double s = std::trunc(t);
    const std::int32_t hoechste = a - k + 2;
    if (!(s > 0)) return 0;
    return s >= hoechste ? hoechste : static_cast<std::int32_t>(s);
}

long double parameter(std::int32_t a, std::int32_t k, long double t) {
    if (!(t > 0)) return 0;
    return std::min<long double>(t, a - k + 2);
}

// ---- Area helpers -------------------------------------------------------------

// Stored units to user units for a slot.
double massfaktor(std::int32_t slot) {
    std::uint8_t planteil = aktplanteil;  // slot 0 and slots without a layer
    planteillesen(slot, planteil);
    return planteilmassstablesen(planteil) * einheitenfaktor;
}

double tausendstel(double v) {
    // Dropping the sign makes the result independent of the polygon's winding: -12.3456 becomes
    // 12.346.
    return std::fabs(platform::roundEven(v * 1000.0)) / 1000.0;
}

// Calls f(xa, ya, xb, yb) for every edge of the polygon in the point buffers,
// closing it first. The closing point is appended when there is room; a full
// buffer is closed without being written to.
template <class F>
void fuerjedekante(std::int32_t n, F&& f) {
    n = std::clamp<std::int32_t>(n, 0, punktpuffergroesse);
    if (n < 2) return;
    bool virtuell = false;
    // The comparison is exact, so end points that differ only by rounding still get a closing
    // edge. The appended point does not raise punktanzahl; only the local n counts it.
    if (punktex[n - 1] != punktex[0] || punktey[n - 1] != punktey[0]) {
        if (n < punktpuffergroesse) {
            punktex[n] = punktex[0];
            punktey[n] = punktey[0];
            ++n;
        } else {
            virtuell = true;
        }
    }
    for (std::int32_t i = 0; i + 1 < n; ++i)
        f(punktex[i], punktey[i], punktex[i + 1], punktey[i + 1]);
    if (virtuell) f(punktex[n - 1], punktey[n - 1], punktex[0], punktey[0]);
}

double trapez(double faktor, double x1, double y1, double x2, double y2) {
    // The factor enters twice because this is an area. The sign comes from y alone, since the x
    // difference is absolute; polygonflaeche puts the edge's direction back in.
    return std::fabs(x2 - x1) * (y1 + y2) / 2.0 * faktor * faktor;
}

// ---- Circle through three points ------------------------------------------------

double begrenzen(double v, double grenze) {
    return std::fabs(v) > grenze ? std::copysign(grenze, v) : v;
}

}  // namespace

void berechnungen_init() {
    radiusx = radiusy = 0.0;
    mittelpunktx = mittelpunkty = radius = 0.0;
    bogenwinkel1 = bogenwinkel2 = bogenwinkel3 = 0.0f;
    punkt3x = punkt3y = punkt4x = punkt4y = 0.0;
    klickpunkt1x = klickpunkt1y = 0.0;
    vorschauaktiv = 0;
    eingabewiedergabe = 0;
    // Order 0 makes splinepunkt return (0, 0) until splinebasis has run again. The work areas keep
    // their memory, and an installed dreipunktvorschauzeichnen stays installed.
    basisordnung = 0;
}

// ---- Trigonometry -------------------------------------------------------------

namespace {
bool bogenmass(float grad, long double& r) {
    r = static_cast<long double>(grad) * (pi / 180);
    return std::fabs(r) < 9.2233720368547758e18L;  // false for NaN too
}
}  // namespace

namespace {
// Drawings repeat their angles (0, 90, a text's own, the ends of arcs
// drawn by the same tool) thousands of times per redraw, and the long-double
// functions are slow: results are kept in a table indexed by a hash of the
// angle's bits, and compared by those bits, so -0 and NaN stay apart.
template <long double (*F)(long double)>
double gemerkt(float grad) {
    // One entry of a table with a single place per hash value: an angle that lands on an occupied
    // place simply replaces it. Each function F has its own table, and each thread too, so no
    // locking is needed.
    struct Eintrag {
        std::uint32_t bits;
        bool belegt;
        double wert;
    };
    constexpr int indexbits = 10;
    thread_local std::array<Eintrag, std::size_t{1} << indexbits> merker{};
    const auto bits = std::bit_cast<std::uint32_t>(grad);
    Eintrag& e = merker[(bits * 0x9E3779B1u) >> (32 - indexbits)];
    // The test of belegt matters for angle 0, whose bits are all zero like those of an untouched
    // entry; without it the first cosinusgrad(0) would return 0 instead of 1.
    if (e.belegt && e.bits == bits) return e.wert;
    long double r;
    const double wert = bogenmass(grad, r) ? static_cast<double>(F(r)) : 0.0;
    e = {bits, true, wert};
    return wert;
}
// Gives the overloaded std::sin a single long double signature that can be passed as the template
// argument of gemerkt.
long double sinus(long double r) {
    return std::sin(r);
}
long double kosinus(long double r) {
    return std::cos(r);
}
}  // namespace

double sinusgrad(float grad) {
    return gemerkt<sinus>(grad);
}

double cosinusgrad(float grad) {
    return gemerkt<kosinus>(grad);
}

// ---- Directions, crossings, feet ------------------------------------------------

void linienwinkel(float& winkel, double x1, double y1, double x2, double y2) {
    winkel = richtung(x1, y1, x2, y2, ellipsenwerkzeug(aktwerkzeug));
}

void linienwinkelgedreht(float& winkel, double x1, double y1, double x2, double y2) {
    const bool mitellipse =
        ellipsenwerkzeug(aktwerkzeug) || aktwerkzeug == 105 || aktwerkzeug == 106;
    if (benutzerwinkel == 0.0) {
        winkel = richtung(x1, y1, x2, y2, mitellipse);
        return;
    }
    // Turn the vector by -benutzerwinkel; the centre of the turn does not
    // change a direction, so point 1 serves.
    const float w = static_cast<float>(benutzerwinkel);
    const double c = cosinusgrad(w), s = sinusgrad(w);
    const double dx = x2 - x1, dy = y2 - y1;
    // Turning the vector subtracts benutzerwinkel from its direction: a vector pointing straight
    // up (90) in a system turned by 30 gives 60. The ellipse scaling comes after the turn, so the
    // radii count along the user axes.
    winkel = richtung(0.0, 0.0, dx * c - dy * s, dy * c + dx * s, mitellipse);
}

bool geradenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2,
                         double x3, double y3, double x4, double y4) {
    const auto gleich = [](double a, double b) { return std::fabs(a - b) < epsilon; };
    double sx, sy;
    // The shared end points must be tried before the slopes are compared, otherwise collinear
    // segments that touch would be rejected as parallel.
    if (gleich(x2, x3) && gleich(y2, y3)) {
        sx = x2, sy = y2;
    } else if (gleich(x1, x3) && gleich(y1, y3)) {
        sx = x1, sy = y1;
    } else if (gleich(x1, x4) && gleich(y1, y4)) {
        sx = x1, sy = y1;
    } else if (gleich(x2, x4) && gleich(y2, y4)) {
        sx = x2, sy = y2;
    } else if (gleich(x1, x2) && gleich(y3, y4)) {
        sx = x1, sy = y3;
    } else if (gleich(x3, x4) && gleich(y1, y2)) {
        sx = x3, sy = y1;
    } else {
        // Slope form; a vertical line carries slope 0 and no intercept.
        const bool senkrecht1 = gleich(x1, x2), senkrecht2 = gleich(x3, x4);
        const double m1 = senkrecht1 ? 0.0 : (y2 - y1) / (x2 - x1);
        const double m2 = senkrecht2 ? 0.0 : (y4 - y3) / (x4 - x3);
        // Two vertical lines both carry slope 0 and are rejected here as parallel. A vertical and
        // a level line would look equal too, but the branches above have already answered that
        // pair.
        if (m1 == m2) {
            x = y = 0.0;
            return false;
        }
        const double b1 = y1 - m1 * x1, b2 = y3 - m2 * x3;
        if (senkrecht1) {
            sx = x1, sy = m2 * x1 + b2;
        } else if (senkrecht2) {
            sx = x3, sy = m1 * x3 + b1;
        } else {
            sx = (b1 - b2) / (m2 - m1);
            sy = m1 * sx + b1;
        }
    }
    constexpr double grenze = 100000000.0;
    // Written as a negated range test because comparisons with NaN are false, so NaN is rejected
    // along with crossings that are too far away, such as those of nearly parallel lines.
    if (!(sx >= -grenze && sx <= grenze && sy >= -grenze && sy <= grenze)) {
        x = y = 0.0;
        return false;
    }
    x = sx;
    y = sy;
    return true;
}

void lotfusspunkt(double& x, double& y, double x1, double y1, double x2, double y2, double px,
                  double py) {
    // Here h is the horizontal and w the vertical extent of the line, so a small h means a
    // vertical line.
    const double h = std::fabs(x1 - x2), w = std::fabs(y1 - y2);
    if (h < epsilon && w < epsilon) {
        x = x1, y = y1;
    } else if (h < epsilon) {
        x = x1, y = py;
    } else if (w < epsilon) {
        x = px, y = y1;
    } else {
        // Projection onto the direction: the same foot as the slope form, but
        // without its cancellation for steep lines far from the origin.
        const double dx = x2 - x1, dy = y2 - y1;
        // The foot's position along the line, 0 at P1 and 1 at P2, not limited to that range. For
        // P1 (0, 0), P2 (4, 4) and the point (4, 0), t = 16 / 32 = 0.5 and the foot is (2, 2).
        const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
        x = x1 + t * dx;
        y = y1 + t * dy;
    }
}

void tangentenpunkt(double& x, double& y, double cx, double cy, double r, double px, double py) {
    const double d = std::hypot(px - cx, py - cy);
    // Together the two tests keep r / d strictly between -1 and 1 for acos, even for a negative
    // radius, and they reject NaN. Because x and y stay untouched on this return, the caller must
    // have given them a value.
    if (!(d > r) || !(d > -r)) return;
    float theta;
    linienwinkel(theta, px, py, cx, cy);
    const double t = std::sqrt(d * d - r * r);
    // In the right triangle of centre, tangent point and outer point, alpha is the angle at the
    // centre and beta the one at the outer point. With r = 3 and d = 5, t is 4, alpha about 53.13
    // and beta about 36.87 degrees, laid off to both sides of the direction to the centre.
    const float alpha = static_cast<float>(std::acos(r / d) * (180.0L / pi));
    const float beta = 90.0f - alpha;
    bogenwinkel1 = theta;
    bogenwinkel2 = theta + beta;
    bogenwinkel3 = theta - beta;
    punkt3x = px + t * cosinusgrad(bogenwinkel2);
    punkt3y = py - t * sinusgrad(bogenwinkel2);
    punkt4x = px + t * cosinusgrad(bogenwinkel3);
    punkt4y = py - t * sinusgrad(bogenwinkel3);
    const double d3 = std::hypot(punkt3x - klickpunkt1x, punkt3y - klickpunkt1y);
    const double d4 = std::hypot(punkt4x - klickpunkt1x, punkt4y - klickpunkt1y);
    if (d3 < d4) {
        x = punkt3x, y = punkt3y;
    } else {
        x = punkt4x, y = punkt4y;
    }
}

// ---- Circle and arc through three points ------------------------------------------

bool kreisdurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3,
                          double& mx, double& my, double& r) {
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) return false;
    // Perpendicular bisectors of P1P2 and P2P3 in slope form.
    double d1 = y2 - y1, d2 = y3 - y2;
    // A level pair has a vertical bisector, which slope form cannot hold, so a very steep one
    // through the midpoint replaces it: (0, 0) and (10, 0) give slope -100.
    if (d1 == 0.0) d1 = 0.1;
    if (d2 == 0.0) d2 = 0.1;
    double m1 = -(x2 - x1) / d1;
    const double m2 = -(x3 - x2) / d2;
    const double b1 = (y1 + y2) / 2 - m1 * (x1 + x2) / 2;
    const double b2 = (y2 + y3) / 2 - m2 * (x2 + x3) / 2;
    // Equal slopes mean collinear points, and the nudge keeps the division below from being by
    // zero. The intercept b1 still belongs to the slope before it: (0, 0), (1, 1), (2, 2) give b1
    // = 1, b2 = 3 and the centre (20, -17).
    if (m1 == m2) m1 += 0.1;
    mx = (b2 - b1) / (m1 - m2);
    my = m1 * mx + b1;
    r = std::hypot(mx - x1, my - y1);
    return true;
}

bool kreisdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3) {
    double mx, my, r;
    if (!kreisdurchdreipunkte(x1, y1, x2, y2, x3, y3, mx, my, r)) {
        radius = 0.0;
        return false;
    }
    punkt4x = (x1 + x2) / 2;
    punkt4y = (y1 + y2) / 2;
    mittelpunktx = begrenzen(mx, 16384.0);
    mittelpunkty = begrenzen(my, 16384.0);
    // The radius is measured again from the centre after it was held, so that the circle still
    // passes through P1 unless the radius itself reaches its limit.
    radius = std::min(std::hypot(mittelpunktx - x1, mittelpunkty - y1), 32768.0);

    Dreipunktvorschau v;
    v.mx = mittelpunktx, v.my = mittelpunkty, v.r = radius;
    if (aktwerkzeug == 15 || aktwerkzeug == 30) {
        v.vollkreis = true;
        v.links = platform::roundPixel(mittelpunktx - radius);
        v.oben = platform::roundPixel(mittelpunkty - radius);
        v.rechts = platform::roundPixel(mittelpunktx + radius);
        v.unten = platform::roundPixel(mittelpunkty + radius);
    } else {
        // Must follow the assignment of mittelpunktx and mittelpunkty, which it reads as the
        // centre.
        bogenwinkeldreipunkte(x1, y1, x2, y2, x3, y3);
        // Still needed after a swap. Angles 10, 200 and 100 are left as start 100 and end 10;
        // raising the end to 370 makes the sweep pass through 200.
        if (bogenwinkel1 >= bogenwinkel3) bogenwinkel3 += 360.0f;
        v.anfang = bogenwinkel1, v.ende = bogenwinkel3;
        v.radien = aktwerkzeug == 31;
        v.sehne = aktwerkzeug == 38;
        v.x1 = platform::roundPixel(x1), v.y1 = platform::roundPixel(y1);
        v.x3 = platform::roundPixel(x3), v.y3 = platform::roundPixel(y3);
        v.mxr = platform::roundPixel(mittelpunktx), v.myr = platform::roundPixel(mittelpunkty);
    }
    // During a replay the centre, radius and angles are already set at this point; only the
    // rubber-band flag and the drawing are skipped.
    if (eingabewiedergabe == 1) return true;
    if (!v.vollkreis) vorschauaktiv = 1;
    // Calling an empty std::function would throw, so the installed state is tested first.
    if (dreipunktvorschauzeichnen) dreipunktvorschauzeichnen(v);
    return true;
}

void bogenwinkeldreipunkte(double x1, double y1, double x2, double y2, double x3, double y3) {
    linienwinkel(bogenwinkel1, mittelpunktx, mittelpunkty, x1, y1);
    linienwinkel(bogenwinkel2, mittelpunktx, mittelpunkty, x2, y2);
    linienwinkel(bogenwinkel3, mittelpunktx, mittelpunkty, x3, y3);
    // References to the globals, so the additions and the swap below change what the callers read
    // afterwards.
    float& w1 = bogenwinkel1;
    float& w2 = bogenwinkel2;
    float& w3 = bogenwinkel3;
    // Ascending angles already sweep counter-clockwise through the middle point. The next two
    // branches handle sweeps that cross 0: 100, 200, 50 become 100, 200, 410, and 300, 20, 100
    // become 300, 380, 460.
    if (w1 < w2 && w2 < w3) return;
    if (w1 < w2 && w3 < w1) {
        w3 += 360.0f;
    } else if (w2 < w3 && w1 > w3) {
        w2 += 360.0f;
        w3 += 360.0f;
    } else {
        std::swap(w1, w3);  // clockwise: the arc runs from P3 to P1
    }
}

// ---- Uniform B-spline ---------------------------------------------------------

void splineknoten(std::int32_t a, std::int32_t k, long double t) {
    if (!splinegueltig(a, k)) return;
    knoten.resize(2 * static_cast<std::size_t>(k));
    const std::int32_t s = spanne(a, k, t);
    // Holds only the knots around the current span, not the whole knot vector. The clamp repeats
    // the end knots, which makes the curve start and end on its outer control points: a = 4, k =
    // 3, t = 0.5 gives 0, 0, 0, 1, 2, 3.
    for (std::int32_t i = 0; i < 2 * k; ++i) knoten[i] = std::clamp(s + i - k + 1, 0, a - k + 2);
}

void splinebasis(std::int32_t a, std::int32_t k, double t) {
    // Cleared first, so that a rejected call leaves splinepunkt returning (0, 0) instead of using
    // an older basis. The size check below notices knots built for another order, but not knots
    // built for another t.
    basisordnung = 0;
    if (!splinegueltig(a, k) || knoten.size() != 2 * static_cast<std::size_t>(k)) return;
    basis.assign(static_cast<std::size_t>(k) + 1, 0.0L);
    const long double u = parameter(a, k, t);
    const std::int32_t s = spanne(a, k, u);
    // A term whose knot span is empty counts as 0.
    const auto anteil = [&](long double zaehler, std::int32_t von, std::int32_t bis) {
        const std::int32_t nenner = knoten[bis] - knoten[von];
        return nenner == 0 ? 0.0L : zaehler / nenner;
    };
    // Starts with the one order-1 term that is not zero. At the very end of the curve a - s is k -
    // 2, so the start moves down by one and the weight ends up on control point a.
    std::int32_t j = std::min(k - 1, a - s);
    basis[j] = 1.0L;
    // Each round raises the order by one and reaches one term further left. Going upward in m lets
    // the update happen in place, since basis[m + 1] must still hold the previous round's value.
    // With a = 4, k = 3, t = 0.5 the result is 0.25, 0.625, 0.125.
    for (std::int32_t r = 2; r <= k; ++r) {
        if (j > 0) --j;
        for (std::int32_t m = j; m <= k - 2; ++m)
            basis[m] = anteil(u - knoten[m], m, m + r - 1) * basis[m] +
                       anteil(knoten[m + r] - u, m + 1, m + r) * basis[m + 1];
        basis[k - 1] = anteil(u - knoten[k - 1], k - 1, k + r - 2) * basis[k - 1];
    }
    basisordnung = k;
}

void splinepunkt(std::int32_t a, std::int32_t k, double t, double& x, double& y) {
    x = y = 0.0;
    if (!splinegueltig(a, k) || basisordnung != k) return;
    const std::int32_t s = spanne(a, k, parameter(a, k, t));
    long double sx = 0, sy = 0;
    // basis[0] belongs to control point s, so the index is shifted by s. The bound a matters in
    // the last span, where s + k - 1 would be one past the last control point.
    for (std::int32_t i = s; i <= std::min(a, s + k - 1); ++i) {
        sx += basis[i - s] * punktex[i];
        sy += basis[i - s] * punktey[i];
    }
    x = static_cast<double>(sx);
    y = static_cast<double>(sy);
}

// ---- Clipping -------------------------------------------------------------------

int bereichscode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    // The comparisons are strict, so a point exactly on the border has code 0 and counts as
    // inside.
    int c = 0;
    if (y > ymax)
        c |= 8;
    else if (y < ymin)
        c |= 4;
    if (x > xmax)
        c |= 2;
    else if (x < xmin)
        c |= 1;
    return c;
}

bool linieclippen(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                  double& x2, double& y2) {
    int c1 = bereichscode(x1, y1, xmin, ymin, xmax, ymax);
    int c2 = bereichscode(x2, y2, xmin, ymin, xmax, ymax);
    // Each pass puts one end on a border; rounding at a corner could make two
    // borders take turns, so the passes are bounded.
    for (int runde = 0; runde < 16; ++runde) {
        if ((c1 | c2) == 0) return true;
        // A shared bit means both ends lie beyond the same border. Past this test the other end
        // lacks the bit handled below, so the two ends differ in that coordinate and the divisions
        // are never by zero.
        if ((c1 & c2) != 0) return false;
        const bool erster = c1 != 0;
        const int c = erster ? c1 : c2;
        double x, y;
        if (c & 8) {
            x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1), y = ymax;
        } else if (c & 4) {
            x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1), y = ymin;
        } else if (c & 2) {
            x = xmax, y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
        } else {
            x = xmin, y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
        }
        if (erster) {
            x1 = x, y1 = y;
            c1 = bereichscode(x1, y1, xmin, ymin, xmax, ymax);
        } else {
            x2 = x, y2 = y;
            c2 = bereichscode(x2, y2, xmin, ymin, xmax, ymax);
        }
    }
    return false;
}

int geradeclippen(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                  double& x2, double& y2) {
    // Every border is crossed with the line as given, not with the points
    // already replaced.
    const double ax = x1, ay = y1, bx = x2, by = y2;
    int gezaehlt = 0;
    const auto kreuzen = [&](double ux, double uy, double vx, double vy, bool waagrecht) {
        double x, y;
        if (!geradenschnittpunkt(x, y, ax, ay, bx, by, ux, uy, vx, vy)) return;
        // Being strict, this also drops corners: a line along the diagonal of the rectangle counts
        // no crossing, and its points stay as given.
        const bool innen = waagrecht ? (xmin < x && x < xmax) : (ymin < y && y < ymax);
        if (!innen) return;
        if (gezaehlt == 0)
            x1 = x, y1 = y;
        else
            x2 = x, y2 = y;
        ++gezaehlt;
    };
    // This order, not the direction of the line, decides which crossing becomes point 1.
    kreuzen(xmin, ymin, xmax, ymin, true);
    kreuzen(xmin, ymax, xmax, ymax, true);
    kreuzen(xmin, ymin, xmin, ymax, false);
    kreuzen(xmax, ymin, xmax, ymax, false);
    return gezaehlt;
}

void polygonclippen(std::int32_t n, std::int32_t& anzahl, double xmin, double ymin, double xmax,
                    double ymax) {
    // Acts as infinity for an axis along which the edge does not move: as exit parameter it is
    // positive when the fixed coordinate lies within the rectangle's range and negative when it
    // does not.
    constexpr double unendlich = 17523.6;
    // Room for the result and its closing copy of the first point.
    constexpr std::size_t grenze = punktpuffergroesse - 1;
    // The result is collected apart from punktex/punktey because one edge can put out up to three
    // points, which would overwrite input not yet read. Being static, the vectors keep their
    // memory between calls.
    static std::vector<double> ergebnisx, ergebnisy;
    ergebnisx.clear();
    ergebnisy.clear();
    ergebnisx.reserve(5000);
    ergebnisy.reserve(5000);
    const auto ausgeben = [&](double x, double y) {
        if (ergebnisx.size() >= grenze) return;
        ergebnisx.push_back(x);
        ergebnisy.push_back(y);
    };
    n = std::clamp<std::int32_t>(n, 0, punktpuffergroesse);
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const double xi = punktex[i], yi = punktey[i];
        const double dx = punktex[i + 1] - xi, dy = punktey[i + 1] - yi;
        // For an edge with no x movement the side it lies on takes the place of a direction, so
        // that xaus is the border nearest to it when it is outside.
        const bool xvor = dx > 0 || (dx == 0 && xi > xmax);
        const bool yvor = dy > 0 || (dy == 0 && yi > ymax);
        const double xein = xvor ? xmin : xmax, xaus = xvor ? xmax : xmin;
        const double yein = yvor ? ymin : ymax, yaus = yvor ? ymax : ymin;
        // The tout and tin values are positions along the edge, 0 at its start and 1 at its end,
        // where it leaves and enters the x range and the y range.
        const double toutx =
            dx != 0 ? (xaus - xi) / dx : (xmin <= xi && xi <= xmax ? unendlich : -unendlich);
        const double touty =
            dy != 0 ? (yaus - yi) / dy : (ymin <= yi && yi <= ymax ? unendlich : -unendlich);
        const double tout1 = std::min(toutx, touty), tout2 = std::max(toutx, touty);
        // Both exits lie at or before the start of the edge, so it adds nothing to the outline.
        if (!(tout2 > 0)) continue;
        const double tinx = dx != 0 ? (xein - xi) / dx : -unendlich;
        const double tiny = dy != 0 ? (yein - yi) / dy : -unendlich;
        const double tin2 = std::max(tinx, tiny);
        if (tout1 < tin2) {
            // The edge passes outside: a corner may be turned.
            if (0 < tout1 && tout1 <= 1) {
                // Corners keep the clipped outline running along the rectangle. With the rectangle
                // 0..10, the edge (5, -5) to (25, 5) leaves the x range at 0.25 before it enters
                // the y range at 0.5, and puts out (10, 0).
                if (tinx < tiny)
                    ausgeben(xaus, yein);
                else
                    ausgeben(xein, yaus);
            }
        } else if (0 < tout1 && tin2 <= 1) {
            // Part of the edge is visible. An edge that starts outside puts out its entry point:
            // (-5, 5) to (15, 5) against 0..10 enters at 0.25 with (0, 5) and leaves at 0.75 with
            // (10, 5).
            if (0 < tin2) {
                if (tinx > tiny)
                    ausgeben(xein, yi + tinx * dy);
                else
                    ausgeben(xi + tiny * dx, yein);
            }
            if (tout1 < 1) {
                if (toutx < touty)
                    ausgeben(xaus, yi + toutx * dy);
                else
                    ausgeben(xi + touty * dx, yaus);
            } else {
                // Only the end of an edge is put out, never its start, which the preceding edge
                // supplies; this is why the input must be closed.
                ausgeben(punktex[i + 1], punktey[i + 1]);
            }
        }
        // The edge has left both ranges and ends beyond a corner. From (5, 5) to (15, 25) against
        // 0..10 it puts out (7.5, 10) and then the corner (10, 10).
        if (0 < tout2 && tout2 <= 1) ausgeben(xaus, yaus);
    }
    anzahl = static_cast<std::int32_t>(ergebnisx.size());
    if (anzahl == 0) {
        punktanzahl = 0;
        return;
    }
    std::copy(ergebnisx.begin(), ergebnisx.end(), punktex.begin());
    std::copy(ergebnisy.begin(), ergebnisy.end(), punktey.begin());
    // The limit in ausgeben keeps one place free for this copy.
    punktex[anzahl] = punktex[0];
    punktey[anzahl] = punktey[0];
    punktanzahl = static_cast<std::uint16_t>(anzahl + 1);
}

bool pixelimbereich(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const auto drin = [](std::int32_t v) { return v > -32768 && v < 32767; };
    return drin(a) && drin(b) && drin(c) && drin(d);
}

// ---- Area and perimeter -----------------------------------------------------------

double polygonflaeche(std::int32_t slot, std::int32_t n) {
    const double f = massfaktor(slot);
    double summe = 0.0;
    // Edges running left add their trapezoid and edges running right subtract it, which leaves the
    // enclosed area. For (0, 0), (10, 0), (10, 10), (0, 10) at factor 1 the edge at y = 0 gives 0,
    // the one at y = 10 gives 100, and the vertical ones are skipped.
    fuerjedekante(n, [&](double xa, double ya, double xb, double yb) {
        if (xa > xb)
            summe += trapez(f, xa, ya, xb, yb);
        else if (xa < xb)
            summe -= trapez(f, xa, ya, xb, yb);
    });
    return tausendstel(summe);
}

double polygonumfang(std::int32_t slot, std::int32_t n) {
    double summe = 0.0;
    fuerjedekante(n, [&](double xa, double ya, double xb, double yb) {
        summe += std::hypot(xb - xa, yb - ya);
    });
    // A length takes the scale once, so it can be applied to the finished sum.
    return tausendstel(summe * massfaktor(slot));
}

double trapezflaeche(std::int32_t slot, double x1, double y1, double x2, double y2) {
    // Unlike polygonflaeche this neither rounds nor drops the sign: an edge with negative y values
    // gives a negative area.
    return trapez(massfaktor(slot), x1, y1, x2, y2);
}
