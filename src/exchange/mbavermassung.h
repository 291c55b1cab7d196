// The dimensions of the DXF export, taken apart into the plain records of
// the MBA writer: "L" lines, "B" circles, "F" polylines and "D" texts, so the
// converter needs no knowledge of dimensions. Linear kinds 0..6, the angle
// dimension (10) and the height markers (12 and above); 7, 8, 9 and 11 write
// nothing.
//
// Points are stored units (the writer subtracts the sheet's corner); angles
// are degrees counter-clockwise on the sheet, whose y axis points down.
// Texts are measured with the platform's fonts as the drawing surface would.
#pragma once

#include <QString>
#include <cstdint>

struct Massexportpunkt {
    double x = 0, y = 0;
};

// Prepares one dimension slot (its layer's scale, vermassunglesen) and calls
// the writer of its kind with the dimension's pen stift and colour
// objektfarbe.
void mbavermassungexportieren(std::int32_t slot, std::uint8_t stift);

// The three writers, on the values that vermassunglesen loaded.
void mbavermassungschreiben(std::uint8_t art, std::uint8_t stift, std::int32_t farbe,
                            Massexportpunkt p1, Massexportpunkt p2, Massexportpunkt p3,
                            Massexportpunkt p4);
void mbawinkelvermassungschreiben(std::uint8_t stift, std::int32_t farbe, Massexportpunkt p1,
                                  Massexportpunkt p2, Massexportpunkt p3, Massexportpunkt p4);
void mbahoehenkoteschreiben(std::uint8_t art, std::uint8_t stift, std::int32_t farbe,
                            Massexportpunkt p1, Massexportpunkt p2, Massexportpunkt p3,
                            Massexportpunkt p4);

// The number of a linear dimension or height marker: v with fixed decimals
// and "." (empty for other decimals values).
QString mbafestkomma(double v, int nachkommastellen);
