// What the architecture panel sets for the wall, door and window tools:
// the side of a wall the clicked points lie on. The sizes, pens and styles
// live with the settings (files/einstellungsgruppen.h).
#pragma once

#include <cstdint>

// 0 the points are the wall's middle, 1 its left side, 2 its right side.
inline std::uint8_t mauerbezug = 0;
