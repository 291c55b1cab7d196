/*
 * Tests whether two wall points coincide within a tolerance that follows the shared mauerstaerke;
 * while that is 0, not even identical points match.
 */
#include "model/wandgeometrie.h"

#include <cmath>

namespace {

bool imbereich(double v) {
    return v >= -200000.0 && v <= 200000.0;  // false for NaN too
}

}  // namespace

void wandgeometrie_init() {
    mauerstaerke = 0.0;
}

bool punktegleich(double x1, double y1, double x2, double y2) {
    if (!imbereich(x1) || !imbereich(y1) || !imbereich(x2) || !imbereich(y2)) return false;
    const double toleranz = mauerstaerke / 10.0;
    return std::fabs(x1 - x2) < toleranz && std::fabs(y1 - y2) < toleranz;
}
