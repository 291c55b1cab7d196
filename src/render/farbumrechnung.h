// Colour to hue, lightness and saturation and back, as the gradients and the
// colour commands use them. The hue circle starts at blue: blue 0, magenta 60,
// red 120, yellow 180, green 240, cyan 300 degrees.
//
// Owns nothing.
#pragma once

#include <cstdint>

void rgbzuhsl(std::uint8_t rot, std::uint8_t gruen, std::uint8_t blau, std::uint16_t& farbton,
              std::uint8_t& helligkeit, std::uint8_t& saettigung);
void hslzurgb(std::uint16_t farbton, std::uint8_t helligkeit, std::uint8_t saettigung,
              std::uint8_t& rot, std::uint8_t& gruen, std::uint8_t& blau);
