// The program's millisecond clock: monotonic and 64 bits wide, so intervals
// such as the automatic save never wrap, however long the program runs.
// Tests set the clock by hand instead of waiting.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Milliseconds since an arbitrary start; never goes backwards.
std::int64_t tickCount();

// Fixes the clock at a value (tests); std::nullopt gives the real clock back.
void setTickCount(std::optional<std::int64_t> value);

}  // namespace platform
