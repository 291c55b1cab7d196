/*
 * Turns control points into a polyline, either as a B-spline or as a natural cubic spline. The
 * control points lie in the shared buffers punktex/punktey from index 0; the flattened points go
 * to kurvenpunktex/kurvenpunktey from index 1, with their number in kurvenpunktanzahl.
 * kurveberechnen is the centre: it picks the segment count, runs one of the two methods and, for
 * negative line types, copies the result back over the control points. Each run overwrites the
 * previous one, so a caller must use the points before the next curve.
 */
#include "model/kurven.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"

namespace {

// Appends one flattened point; points that are not finite and points beyond
// the buffers are left out.
void kurvenpunktspeichern(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (kurvenpunktanzahl >= kurvenpuffergroesse) return;
    // Counting up first leaves index 0 unused and makes the count the index of the last point as
    // well.
    ++kurvenpunktanzahl;
    kurvenpunktex[kurvenpunktanzahl] = x;
    kurvenpunktey[kurvenpunktanzahl] = y;
}

// The length of the control polygon, each leg rounded to whole pixels. Legs
// that are not finite count 0; the sum is capped well above any segment count.
std::int64_t kontrollpolygonlaenge(std::int32_t n) {
    double summe = 0.0;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const double d = std::hypot(punktex[i + 1] - punktex[i], punktey[i + 1] - punktey[i]);
        if (std::isfinite(d)) summe += std::nearbyint(d);
    }
    // The cap also keeps the conversion defined, since a double beyond the range of int64 must not
    // be converted.
    return static_cast<std::int64_t>(std::min(summe, 1e15));
}

// B-spline of order k over control points 0..a. The parameter's last step
// lands exactly on the end, so the curve reaches control point a.
void bsplineflachlegen(std::int32_t a, std::int32_t k, std::int32_t segmente) {
    // The order cannot exceed the number of control points, a + 1. a must be at least 1, or the
    // lower limit of the clamp would lie above the upper one.
    k = std::clamp(k, 2, a + 1);
    const double ende = a - k + 2;
    const double h = ende / segmente;
    for (std::int32_t i = 0; i <= segmente; ++i) {
        const double t = i == segmente ? ende : i * h;
        double x, y;
        splineknoten(a, k, t);
        splinebasis(a, k, t);
        splinepunkt(a, k, t, x, y);
        kurvenpunktspeichern(x, y);
    }
}

TExtendedArray werteausziehen(const Punktpuffer& puffer, std::int32_t n) {
    return TExtendedArray(puffer.begin(), puffer.begin() + n);
}

// Natural spline through control points 0..n-1, from the first to the last.
void splineflachlegen(std::int32_t n, std::int32_t segmente) {
    kurvenpunktspeichern(punktex[0], punktey[0]);
    if (n <= 2) return;
    const TExtendedArray kx = splinekoeffizienten(werteausziehen(punktex, n));
    const TExtendedArray ky = splinekoeffizienten(werteausziehen(punktey, n));
    const long double ende = n - 1;
    const long double h = ende / segmente;
    for (std::int32_t i = 1; i <= segmente; ++i) {
        const long double t = i == segmente ? ende : i * h;
        kurvenpunktspeichern(static_cast<double>(splinewert(kx, t)),
                             static_cast<double>(splinewert(ky, t)));
    }
}

}  // namespace

void kurven_init() {
    kurvenverfeinerung = 1;
    kurvenexakt = 0;
    kurvenurberechnen = 0;
    kurvenpunktex = {};
    kurvenpunktey = {};
    kurvenpunktanzahl = 0;
}

// ---- Natural cubic spline -----------------------------------------------------

TExtendedArray splinekoeffizienten(const TExtendedArray& werte) {
    TExtendedArray y = werte;
    // Pads to three values by repeating the last, so that at least two segments exist and the
    // sizes below stay positive.
    if (y.empty()) y.push_back(0.0L);
    while (y.size() < 3) y.push_back(y.back());
    const std::size_t n = y.size() - 1;  // segments, at least 2

    // Half curvatures z at the interior knots 1..n-1 (0 at both ends), from
    // the tridiagonal system with 4 on the diagonal and 1 beside it.
    std::vector<long double> z(n - 1, 0.0L), q(n - 1, 0.0L);
    if (n >= 3) {
        long double w = 4.0L;
        z[0] = 3.0L * (y[2] - 2.0L * y[1] + y[0]) / w;
        // Forward elimination: w is the current pivot and q the factor kept for the way back. The
        // values 0, 1, 0, 1 give z = -1.5 and 2; the back substitution then turns -1.5 into -2,
        // and 4 * -2 + 2 = -6 satisfies the first equation.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            q[i] = 1.0L / w;
            w = 4.0L - q[i];
            z[i] = (3.0L * (y[i + 2] - 2.0L * y[i + 1] + y[i]) - z[i - 1]) / w;
        }
        for (std::size_t i = n - 2; i-- > 0;) z[i] -= q[i + 1] * z[i + 1];
    }

    TExtendedArray k(4 * n, 0.0L);
    for (std::size_t i = 0; i < n; ++i) {
        // z[i] belongs to knot i + 1, so c is the value at the segment's right end and cvor that
        // at its left. The four coefficients are powers of the distance from the right end, which
        // is why the constant term is y[i + 1].
        const long double c = i + 1 < n ? z[i] : 0.0L;
        const long double cvor = i > 0 ? z[i - 1] : 0.0L;
        k[4 * i] = y[i + 1];
        k[4 * i + 1] = (2.0L * c + cvor) / 3.0L + (y[i + 1] - y[i]);
        k[4 * i + 2] = c;
        k[4 * i + 3] = (c - cvor) / 3.0L;
    }
    return k;
}

long double splinewert(const TExtendedArray& koeffizienten, long double t) {
    const std::size_t segmente = koeffizienten.size() / 4;
    if (segmente == 0) return 0.0L;
    const long double ti = std::trunc(t);
    std::size_t i = 0;
    if (ti >= static_cast<long double>(segmente - 1))
        i = segmente - 1;
    else if (ti > 0)
        i = static_cast<std::size_t>(ti);
    // u runs from -1 at the segment's left end to 0 at its right. t = 1.25 falls in segment 1 with
    // u = -0.75; the final t equals the segment count, stays in the last segment and yields
    // exactly the last value.
    const long double u = t - static_cast<long double>(i) - 1;
    const long double* k = &koeffizienten[4 * i];
    return ((k[3] * u + k[2]) * u + k[1]) * u + k[0];
}

// ---- Flattening --------------------------------------------------------------

TLinientyp kurvenlinientyp(TLinientyp linientyp) {
    return vorschauaktiv ? 1 : linientyp;
}

std::int32_t kurvensegmente(std::int32_t n, TLinientyp linientyp) {
    linientyp = kurvenlinientyp(linientyp);
    n = std::clamp<std::int32_t>(n, 0, punktpuffergroesse - 1);
    std::int64_t s = n;
    if (kurvenverfeinerung != 0) {
        std::int64_t l = kontrollpolygonlaenge(n);
        // The coarse setting uses an eighth of the polygon length: 800 pixels give 100 segments,
        // against 800 with kurvenexakt set.
        if (!kurvenexakt) l = l / 4 / 2;
        if (exportaktiv) l += 5;
        s = std::min<std::int64_t>(l, 1000);
        if (vorschauaktiv && aktwerkzeug == 25) s = std::min<std::int64_t>(s, 100);
        // Applied after the upper limits, so a curve with many control points may exceed 1000, or
        // 100 in the preview case.
        s = std::max<std::int64_t>(s, 2 * static_cast<std::int64_t>(n));
    }
    if (linientyp > 1 || exportaktiv) s = 1024;
    // One below the buffer size, because a curve of s segments has s + 1 points.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, 1, kurvenpuffergroesse - 1));
}

TLinientyp kurveberechnen(std::int32_t n, std::int32_t k, TLinientyp linientyp,
                          std::uint8_t splineart) {
    const TLinientyp typ = kurvenlinientyp(linientyp);
    kurvenpunktanzahl = 0;
    // Room for the copy of the last point at index n.
    n = std::min<std::int32_t>(n, punktpuffergroesse - 1);
    if (n <= 0) return typ;
    // The B-spline runs over indices 0 to n and thus counts the last point twice. This writes one
    // element past the caller's points, hence the limit on n above.
    punktex[n] = punktex[n - 1];
    punktey[n] = punktey[n - 1];
    const std::int32_t segmente = kurvensegmente(n, typ);
    if (splineart == 0)
        bsplineflachlegen(n, k, segmente);
    else
        splineflachlegen(n, segmente);
    // The control points are lost in this case; punktex/punktey then hold the flattened curve from
    // index 0.
    if (typ < 0) {
        std::copy_n(kurvenpunktex.begin() + 1, kurvenpunktanzahl, punktex.begin());
        std::copy_n(kurvenpunktey.begin() + 1, kurvenpunktanzahl, punktey.begin());
    }
    return typ;
}

TLinientyp bezierberechnen(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, TLinientyp linientyp) {
    punktex[0] = x1, punktey[0] = y1;
    punktex[1] = x2, punktey[1] = y2;
    punktex[2] = x3, punktey[2] = y3;
    punktex[3] = x4, punktey[3] = y4;
    return kurveberechnen(4, 3, linientyp, 0);
}

bool slotkurveberechnen(std::int32_t slot, double massstab, double nullx, double nully,
                        TLinientyp linientyp) {
    // Dividing by a scale of 0 would give points that are not finite and get dropped, so 0 counts
    // as 1.
    if (!(massstab != 0.0)) massstab = 1.0;
    const auto abbilden = [&](std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            punktex[i] = (punktex[i] - nullx) / massstab;
            punktey[i] = (punktey[i] - nully) / massstab;
        }
    };
    kurvenpunktanzahl = 0;
    if (beziersatz(slot)) {
        bezierlesen(slot, punktex[0], punktey[0], punktex[1], punktey[1], punktex[2], punktey[2],
                    punktex[3], punktey[3]);
        // Mapping before flattening lets the segment count follow the scaled size. With nullx =
        // 100 and massstab = 2, x = 300 becomes 100.
        abbilden(4);
        kurveberechnen(4, 3, linientyp, 0);
        return true;
    }
    // A polygon record alone is not enough; the slot must also be of kind oaSpline. Otherwise the
    // result is false with no points stored.
    if (polygonsatz(slot) && objektarten[slot] == oaSpline) {
        std::uint16_t n = 0;
        std::uint8_t art = 0;
        polygonpunktelesen(slot, n);
        splineartlesen(slot, art);
        abbilden(n);
        kurveberechnen(n, 3, linientyp, art);
        return true;
    }
    return false;
}
