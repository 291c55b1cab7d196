// Values of the parameter panels that the tools read, so no tool needs a
// widget: the panels show and edit them.
#pragma once

#include <cstdint>

// Gradient panel: interpolate in HLS (radio buttons "RGB" / "HLS").
inline std::uint8_t verlaufhls = 0;
// Gradient panel: the hue runs counter-clockwise round the colour circle.
inline std::uint8_t verlaufgegenuhrzeigersinn = 0;
// Gradient panel: transparency track bar position 0..20 (steps of 5 %).
inline std::uint8_t verlauftransparenz = 0;
