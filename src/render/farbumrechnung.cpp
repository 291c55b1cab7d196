/*
 * Converts 8-bit colours to hue, lightness and saturation and back. Both directions calculate with
 * values from 0 to 1 and return to bytes through alsbyte, so a round trip can differ slightly.
 */
#include "render/farbumrechnung.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t alsbyte(double wert) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(wert), 0.0, 255.0));
}

}  // namespace

void rgbzuhsl(std::uint8_t rot, std::uint8_t gruen, std::uint8_t blau, std::uint16_t& farbton,
              std::uint8_t& helligkeit, std::uint8_t& saettigung) {
    const double r = rot / 255.0, g = gruen / 255.0, b = blau / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2.0, d = mx - mn;
    helligkeit = alsbyte(l * 255.0);
    if (d == 0.0) {
        farbton = 0;
        saettigung = 0;
        return;
    }
    const double s = l <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    const double rc = (mx - r) / d, gc = (mx - g) / d, bc = (mx - b) / d;
    double h;
    // The largest and smallest channel pick the 60-degree sector: for 255, 128, 0 the smallest is
    // blue, so h = 3 - 0.498 and the hue is 150.
    if (mx == r)
        h = mn == g ? 1.0 + bc : 3.0 - gc;
    else if (mx == g)
        h = mn == b ? 3.0 + rc : 5.0 - bc;
    else
        h = mn == r ? 5.0 + gc : 1.0 - rc;
    // Pure blue reaches h = 6, the full circle, and becomes 0.
    const double grad = h < 6.0 && std::isfinite(h) ? h * 60.0 : 0.0;
    farbton = static_cast<std::uint16_t>(std::clamp(std::nearbyint(grad), 0.0, 360.0));
    saettigung = alsbyte(s * 255.0);
}

namespace {

double anteil(double m1, double m2, double h) {
    // One turn is enough while farbton is at most 360, as the largest shift is 240.
    if (h > 360.0) h -= 360.0;
    if (h < 60.0) return m1 + (m2 - m1) * h / 60.0;
    if (h < 180.0) return m2;
    if (h < 240.0) return m1 + (m2 - m1) * (240.0 - h) / 60.0;
    return m1;
}

}  // namespace

void hslzurgb(std::uint16_t farbton, std::uint8_t helligkeit, std::uint8_t saettigung,
              std::uint8_t& rot, std::uint8_t& gruen, std::uint8_t& blau) {
    const double l = helligkeit / 255.0, s = saettigung / 255.0;
    if (s <= 0.0) {
        rot = gruen = blau = alsbyte(l * 255.0);
        return;
    }
    // Lightness 128 at full saturation gives m2 = 1 and m1 = 0.0039, so hue 120 becomes 255, 1, 1.
    const double m2 = l <= 0.5 ? l * s + l : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    rot = alsbyte(anteil(m1, m2, farbton) * 255.0);
    gruen = alsbyte(anteil(m1, m2, farbton + 240.0) * 255.0);
    blau = alsbyte(anteil(m1, m2, farbton + 120.0) * 255.0);
}
