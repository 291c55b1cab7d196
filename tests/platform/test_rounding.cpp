/*
 * Pins down how doubles become 32-bit and 64-bit integers, by rounding and by truncation, and
 * pixel values with a narrower limit of their own. Values out of range stop at the nearest end of
 * the target and NaN gives 0, where a plain C++ cast would be undefined behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rounding.h"

using namespace platform;

namespace {
constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
}  // namespace

TEST(Rounding, RoundIsHalfToEvenAndClamped) {
    struct Case {
        double in;
        std::int64_t r64;
        std::int32_t r32;
    };
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2. The value 1e10 fits into 64 bits but
    // not into 32, so only its second result is clamped.
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {-2.5, -2, -2},
        {0.49, 0, 0},
        {2.51, 3, 3},
        {kNaN, 0, 0},
        {1e10, 10000000000, kMax32},
        {-1e10, -10000000000, kMin32},
        {1e300, kMax64, kMax32},
        {-1e300, kMin64, kMin32},
        {HUGE_VAL, kMax64, kMax32},
        {-HUGE_VAL, kMin64, kMin32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(round64(c.in), c.r64) << c.in;
        EXPECT_EQ(round32(c.in), c.r32) << c.in;
    }
    EXPECT_EQ(roundEven(2.5), 2.0);
    EXPECT_EQ(roundEven(3.5), 4.0);
}

TEST(Rounding, TruncGoesTowardZeroAndClamps) {
    struct Case {
        double in;
        std::int64_t t64;
        std::int32_t t32;
    };
    // The fraction is dropped, so -2.7 gives -2 and not -3. The value 3e9 lies above 2147483647
    // and is clamped in 32 bits only.
    const Case cases[] = {
        {2.7, 2, 2},
        {-2.7, -2, -2},
        {0.9, 0, 0},
        {-0.9, 0, 0},
        {kNaN, 0, 0},
        {3e9, 3000000000, kMax32},
        {-3e9, -3000000000, kMin32},
        {1e300, kMax64, kMax32},
        {-1e300, kMin64, kMin32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trunc64(c.in), c.t64) << c.in;
        EXPECT_EQ(trunc32(c.in), c.t32) << c.in;
    }
}

TEST(Rounding, PixelsStayWithinTheirLimit) {
    // 536870911.4 rounds to 536870911, which must be one below pixelLimit; larger values stop at
    // the limit itself, with their sign kept.
    const struct {
        double in;
        std::int32_t px;
    } cases[] = {
        {2.5, 2},
        {-1234.5, -1234},
        {536870911.4, pixelLimit - 1},
        {1e10, pixelLimit},
        {-1e10, -pixelLimit},
        {1e300, pixelLimit},
        {-1e300, -pixelLimit},
        {HUGE_VAL, pixelLimit},
        {kNaN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundPixel(c.in), c.px) << c.in;
}
