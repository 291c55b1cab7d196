// The list of raster vectors that the vectoriser collects (straight pixel
// runs in picture pixels, in scan order), the eight merge phases that join
// runs continuing each other, and the transfer of what is left as line
// objects over the bitmap bildobjekt.
//
// Owns vektorliste, vektoranzahl and zusammengefasst. Reads and sets
// abbruchflag (global.h).
#pragma once

#include <cstdint>
#include <vector>

// 1 horizontal, 2 vertical, 3 diagonal down to the right, 4 down to the left.
using TRastervektorart = std::uint8_t;

// Coordinates are 32 bit, so no picture size wraps them.
struct TRastervektor {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TRastervektorart art = 0;
    std::int16_t breite = 0;  // run length (drawing path) or 0 (photo path)
    std::int32_t farbe = 0;   // red in the low byte
    std::uint8_t geloescht = 0;
};

// Positions 1 .. vektoranzahl are in use (element 0 is unused).
inline std::vector<TRastervektor> vektorliste;
inline std::int32_t vektoranzahl = 0;
inline std::int32_t zusammengefasst = 0;

// Empties the list and gives back its memory.
void vektorlisteleeren();
// Appends a vector; throws std::bad_alloc when memory fails.
void rastervektoranfuegen(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::int16_t breite, TRastervektorart art, std::int32_t farbe);

// The merge phases 1 .. 8 (a phase stops after the vector in which
// abbruchflag was set). Phase 1 clears abbruchflag first. Partners are
// found through an index by colour and point; the result is that of the
// plain walk comparing every vector with every later one.
void vektorenzusammenfassen(int phase);
// The plain quadratic walk, the reference the indexed one must equal.
void vektorenzusammenfassenschlicht(int phase);

// Runs the phases (each only while abbruchflag is 0) and appends every vector
// left as a line over the bitmap bildobjekt, in one new undo step: pixel
// (x, y) lies at P1 + (P2 - P1) x / W + (P3 - P1) y / H, so the lines of a
// rotated or mirrored bitmap lie on its picture. Empties the list.
void vektorenuebertragen();
