// Transparency: the one blend rule that transparent areas, transparent
// gradients and masked pictures share, the blend of a scratch picture into a
// target, and the mask blender of pictures.
//
// Owns bitmapdialogvorschau and bitmapdialogbild. Reads nothing else.
// Every pixel row worked on here is 24-bit, blue, green, red.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "platform/canvas.h"

// Set by the bitmap information dialogs around their call of alphaeinblenden:
// the blend then goes into bitmapdialogbild (the dialog's preview picture).
// alphaeinblenden clears it whenever it draws on the back buffer or the
// overview buffer.
inline std::uint8_t bitmapdialogvorschau = 0;
inline QImage* bitmapdialogbild = nullptr;

// One channel: round((w * quelle + (255 - w) * ziel) / 256), halves to even.
// A weight of 0 leaves the target as it is.
std::uint8_t kanalmischen(int gewicht, int quelle, int ziel);

// The same for the three channels of two COLORREF values.
platform::COLORREF farbemischen(int gewicht, platform::COLORREF quelle, platform::COLORREF ziel);

// Blends every pixel of puffer inside bereich (inclusive pixel box, already
// limited to puffer's size) that is not the key colour into the target pixel
// at the same position, with weight gewicht (1..255). Back buffer, overview
// buffer, image export and drawing preview are worked on row by row when
// their picture is 24-bit; every other target pixel by pixel through the
// canvas, skipping pixels it cannot read.
void puffereinblenden(platform::Canvas& ziel, const QImage& puffer, const QRect& bereich,
                      platform::COLORREF schluessel, int gewicht);

// Blends bild into the canvas with its top-left pixel at (x, y), the weight of
// each pixel being the red channel of the same pixel of maske (same size as
// bild). Both are switched to 24 bit. Destination: the back buffer or the
// overview buffer row by row (clearing bitmapdialogvorschau); else, while
// bitmapdialogvorschau is set, bitmapdialogbild; else the canvas pixel by
// pixel. Only the part inside the destination is blended.
void alphaeinblenden(platform::Canvas& canvas, std::int32_t x, std::int32_t y, QImage& bild,
                     QImage& maske);
