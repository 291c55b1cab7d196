// The wall merge: turns the walls of one layer into clean outlines. Every
// wall is a group "Mauerlinien" of face A, face B and axis (wall lines, kind
// 11), the filled wall polygon and its outline lines (kind 12). The merge
// deletes the layer's outline lines, rebuilds each wall's outline with its
// two ends finished against the walls it meets, cuts the outline pieces that
// cross other walls or lie under erase markers, and reshapes the polygons.
// It opens no undo step and draws nothing.
//
// Owns wandzeitgrenze and wandindexaktiv. Uses waendegeaendert and the
// working values of dimensions/wandroutinen.h, mauerstaerke, the current
// attributes (saved and restored) and wandberechnunglaeuft.
#pragma once

#include <cstdint>

// Milliseconds the two cutting phases may take together; each phase still
// runs its first line when the budget is spent.
inline std::int64_t wandzeitgrenze = 2000;

// false makes the merge's searches walk the store instead of asking its
// spatial index (the result is the same; tests compare the two).
inline bool wandindexaktiv = true;

// Back to the start state (also clears waendegeaendert and the working
// values of the wall routines).
void wandverschmelzen_init();

// Merges the walls of one layer (1..64).
void waendeverschmelzen(std::uint8_t planteil);

// Merges every layer whose waendegeaendert byte is 1 and that holds a wall
// line up to the highest undo step reached; every byte ends at 0.
void waendeberechnen();

// Marks the layers of the wall lines among slots 1..objektende whose undo
// step lies in [von, bis] as changed (for undo and redo of walls).
void wandplanteilemarkieren(std::int8_t von, std::int8_t bis);
