// Metafile objects (kind 38) on any target: played straight into their
// rectangle when axis-parallel, otherwise rasterised white and handed to the
// bitmap drawer with their key colour.
//
// Reads markierungen and markierungsfarbe (selection tint on the screen) and
// windowsnt. Owns nothing program-wide.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "platform/metafile.h"

// Longest side of the raster of a rotated or skewed metafile.
inline constexpr int metafilerastergrenze = 3200;

// Corners in target pixels as for bitmaps; bildschirm is true on the back
// buffer and the drawing surface.
void metafilezeichnen(platform::Canvas& canvas, std::int32_t slot, double x1, double y1, double x2,
                      double y2, double x3, double y3, const platform::Metafile& metafile,
                      bool bildschirm);
