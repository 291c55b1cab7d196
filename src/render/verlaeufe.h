// Gradients (kind 6): one drawer per gradient type, the transparent variant
// that draws into the scratch picture and blends it, and the RGB/HLS
// conversions the band interpolation shares with the colour dialogs.
//
// Owns hlsverlauf and farbkreisgegenuhrzeigersinn. Reads the point buffers
// punktex/punktey (target pixels), transparenzpuffer (renderzustand.h);
// writes objektfarbe (global.h) with every band. Types 3, 5 and 6 move the
// points in place, type 7 leaves its resampled outlines there.
//
// A gradient whose counts do not fit its type (see verlaufpasst) draws
// nothing and touches no point beyond its count.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

// Interpolate in HLS instead of RGB, and run the hue the other way round the
// colour circle. Set from the gradient's type byte before a drawer runs.
inline std::uint8_t hlsverlauf = 0;
inline std::uint8_t farbkreisgegenuhrzeigersinn = 0;

// Hue 0..359 (blue 0, magenta 60, red 120, yellow 180, green 240, cyan 300),
// lightness and saturation 0..255.
void rgbzuhsl(std::uint8_t rot, std::uint8_t gruen, std::uint8_t blau, std::uint16_t& farbton,
              std::uint8_t& helligkeit, std::uint8_t& saettigung);
void hslzurgb(std::uint16_t farbton, std::uint8_t helligkeit, std::uint8_t saettigung,
              std::uint8_t& rot, std::uint8_t& gruen, std::uint8_t& blau);

// True when a gradient of the type with these counts stays inside its limits:
// type 1 at least 3 points, type 2 at least 8, types 3 to 5 an outline of 2 to
// 128 points and the focus, type 6 242 points or at least 72, type 7 two
// outlines of at least 2 points, at most 121 in all and at most 121 resampled.
bool verlaufpasst(std::uint8_t art, std::uint16_t anzahl, std::uint16_t zweitanzahl);

void linearverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2);
void rechteckverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                             std::int32_t farbe2);
// Types 3 and 5.
void polygonverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                            std::int32_t farbe2);
// Type 4: every band a filled closed B-spline.
void kurvenverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2);
void radialverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2);
// Type 7: the first outline morphs into the second, ending on colour 2.
void formverlaufzeichnen(platform::Canvas& canvas, std::uint16_t anzahl, std::uint16_t zweitanzahl,
                         std::int32_t farbe1, std::int32_t farbe2);

// The drawer of the type with opaque bands; other types draw nothing.
// The least rows a gradient on a 24-bit image must cover to be drawn on a
// 32-bit copy of its part (Qt fills large polygons on three-byte pixels
// through its thread pool); the pixels are the same either way.
inline int verlaufzwischenbildzeilen = 64;

void verlaufzeichnen(platform::Canvas& canvas, std::uint8_t art, std::uint16_t anzahl,
                     std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2);

// Draws the gradient into transparenzpuffer and blends it into the canvas
// with weight transparenz (1..255); white scratch pixels are skipped.
void verlauftransparentzeichnen(platform::Canvas& canvas, std::uint8_t art, std::uint16_t anzahl,
                                std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2,
                                std::uint8_t transparenz);
