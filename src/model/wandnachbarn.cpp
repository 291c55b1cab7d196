/*
 * Makes one pass over the store and picks, for three points together, the wall line that ends at
 * each or runs closest past it. Kind, life, skip list and layer are checked first; a line that
 * remains is then tested against each unsettled point, by punktegleich on its ends and, failing
 * that, by the distance to its perpendicular foot. mauerstaerke scales both tests, so it must be
 * set before the call.
 */
#include "model/wandnachbarn.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/vektorenverwaltung.h"
#include "model/wandgeometrie.h"

namespace {

// Both orders of a and b are tried because a line may run either way; the margin gives a
// horizontal line room for rounding: a = b = 100 accepts 99 to 101.
bool zwischen(double f, double a, double b) {
    return (a - 1.0 <= f && f <= b + 1.0) || (b - 1.0 <= f && f <= a + 1.0);
}

}  // namespace

void mauerliniensuchen(std::uint8_t planteil, std::int32_t ohne1, std::int32_t ohne2,
                       std::int32_t ohne3, std::int32_t ohne4, std::int32_t ohne5,
                       std::int32_t ohne6, double p1x, double p1y, double p2x, double p2y,
                       double p3x, double p3y, std::int32_t& r1, std::int32_t& r2,
                       std::int32_t& r3) {
    if (objektanzahl < 1) return;
    const std::array<std::int32_t, 6> ohne{ohne1, ohne2, ohne3, ohne4, ohne5, ohne6};
    const std::array<double, 3> px{p1x, p2x, p3x}, py{p1y, p2y, p3y};
    std::array<std::int32_t*, 3> r{&r1, &r2, &r3};
    std::array<double, 3> abstand{2.0, 2.0, 2.0};
    // Only an end-point hit settles a point: a line passing exactly through
    // it (distance 0) must not hide a later line that ends there.
    std::array<bool, 3> fertig{false, false, false};
    for (std::int32_t* e : r) *e = 0;
    const double vorbei = mauerstaerke / 3.0;

    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (fertig[0] && fertig[1] && fertig[2]) break;
        if (objekttyplesen(i) != oaWandlinie || !objektlebt(i)) continue;
        if (std::find(ohne.begin(), ohne.end(), i) != ohne.end()) continue;
        std::uint8_t lage = 0;
        planteillesen(i, lage);
        if (lage != planteil) continue;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        linienkoordinatenlesen(i, x1, y1, x2, y2);
        for (int k = 0; k < 3; ++k) {
            if (fertig[k]) continue;
            if (punktegleich(x1, y1, px[k], py[k]) || punktegleich(x2, y2, px[k], py[k])) {
                *r[k] = i;
                abstand[k] = 0.0;
                fertig[k] = true;
                continue;
            }
            double fx = 0.0, fy = 0.0;
            lotfusspunkt(fx, fy, x1, y1, x2, y2, px[k], py[k]);
            if (!zwischen(fx, x1, x2) || !zwischen(fy, y1, y2)) continue;
            const double d = std::hypot(px[k] - fx, py[k] - fy);
            // The strict test keeps d below the start value 2.0, so vorbei is the tighter limit
            // only for a mauerstaerke under 6: 3 gives 1.
            if (d < abstand[k] && d <= vorbei) {
                *r[k] = i;
                abstand[k] = d;
            }
        }
    }
}
