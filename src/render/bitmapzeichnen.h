// Bitmaps, bitmap fills and rasterised metafiles on any target: stretched into
// their rectangle when axis-parallel, otherwise mapped onto their corner
// parallelogram through a scratch raster of the renderer's own, cropped to
// what the target shows and scaled down when it would grow too large.
//
// Reads the selection and layer state of the slot (markierungen,
// auswahlvorhanden, bitmapfunktionenaktiv, markierungsfarbe, planteilgrau,
// foliegrau, aktplanteil, aktfolie, the sublayer names), transparenzzeigen and
// windowsnt. Owns nothing program-wide.
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/canvas.h"

// Memory the parallelogram raster may take, at 3 bytes a pixel.
inline constexpr double bitmaprastergrenze = 7168000.0;

// True when the parallelogram lies wholly on one outer side of the window.
bool viereckausserhalb(double links, double oben, double rechts, double unten, double x1, double y1,
                       double x2, double y2, double x3, double y3, double x4, double y4);

// Prints the picture stretched into the rectangle (printer pixels).
void druckbitmapzeichnen(platform::Canvas& canvas, const QImage& bild, std::int32_t links,
                         std::int32_t oben, std::int32_t rechts, std::int32_t unten);

// Draws the picture with its first row from P1 to P2 and its first column
// from P1 to P3 (target pixels). transparent = 1 leaves out the colour of the
// picture's bottom-left pixel. Slot 0 is a picture of no object (a printed
// page): no mask, tint or grey. bild may be tinted, greyed or cropped.
void bitmapzeichnen(platform::Canvas& canvas, std::int32_t slot, double x1, double y1, double x2,
                    double y2, double x3, double y3, QImage& bild, std::uint8_t transparent);

// The crop of one side of a parallelogram picture: the first 1 % step (1..98)
// at which the side moved towards the opposite one meets the rectangle gives
// k - 1; 98 when none does; 0 when the side itself meets it. For tests.
int bitmapschnitt(double ax, double ay, double bx, double by, double gx, double gy, double hx,
                  double hy, double breite, double hoehe);

// The scale divisor of a raster of the box size: 1.0, grown in steps of 0.1
// while the raster would exceed bitmaprastergrenze.
double bitmapskalierung(double boxbreite, double boxhoehe);
