// The neighbours of a wall line: for three points, the wall lines of one
// layer that touch each point with an end or pass close by it. The wall
// merge asks for them while it builds the wall outlines.
//
// Reads the store, the current undo step and mauerstaerke (wandgeometrie.h).
// Owns nothing.
#pragma once

#include <cstdint>

// For each point Pk the wall line (kind 11, alive, on the layer, none of
// the six skipped slots; 0 skips nothing) found for it goes into Rk, or 0.
// A line with an end point equal to Pk (punktegleich) wins at once and ends
// the search for Pk; otherwise the nearest line passing by within 2 units
// and within mauerstaerke / 3 (its perpendicular foot inside the segment's
// box widened by 1 in x and y), the lower slot on a tie. An empty store
// leaves the results as they are.
void mauerliniensuchen(std::uint8_t planteil, std::int32_t ohne1, std::int32_t ohne2,
                       std::int32_t ohne3, std::int32_t ohne4, std::int32_t ohne5,
                       std::int32_t ohne6, double p1x, double p1y, double p2x, double p2y,
                       double p3x, double p3y, std::int32_t& r1, std::int32_t& r2,
                       std::int32_t& r3);
