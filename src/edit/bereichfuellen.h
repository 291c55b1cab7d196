// "Flächen füllen (pixelbasiert)": the closed region around a click, found
// on a rendering of the whole view, becomes a bitmap fill lying exactly over
// it.
#pragma once

#include <cstdint>

// Fills the region around (x, y), paint-box pixels, with the area colour.
// One undo step when something was added.
void bereichfuellen(std::int32_t x, std::int32_t y);
