// Rounding as the program means it: "round" goes to the nearest integer with
// halves to the even neighbour; "trunc" and "div" go toward zero.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Half-to-even rounding of a real (the FPU's default mode).
inline double roundEven(double v) {
    return std::nearbyint(v);
}

// Half-to-even rounding to a 64-bit integer; values outside the range are
// clamped and NaN gives 0, so no caller meets undefined behaviour.
inline std::int64_t round64(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 9.2233720368547748e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Half-to-even rounding to a 32-bit integer, clamped like round64.
inline std::int32_t round32(double v) {
    std::int64_t r = round64(v);
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// Truncation toward zero to a 64-bit integer, clamped.
inline std::int64_t trunc64(double v) {
    return round64(std::trunc(v));
}
inline std::int32_t trunc32(double v) {
    return round32(std::trunc(v));
}

// Pixel coordinates converted from stored or screen values are held within
// +-2^29, far beyond any target (the canvas cuts geometry at 2^25 anyway),
// so that the sum or difference of two of them plus sizes and offsets still
// fits in 32 bits: a point at 1e300 cannot overflow the arithmetic after it.
inline constexpr std::int32_t pixelLimit = std::int32_t{1} << 29;
static_assert(std::int64_t{pixelLimit} * 3 < std::numeric_limits<std::int32_t>::max());

// Half-to-even rounding to a pixel coordinate within +-pixelLimit.
inline std::int32_t roundPixel(double v) {
    const std::int32_t r = round32(v);
    return r > pixelLimit ? pixelLimit : r < -pixelLimit ? -pixelLimit : r;
}

}  // namespace platform
