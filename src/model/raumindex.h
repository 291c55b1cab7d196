// The spatial index of the store: which slots may lie in a rectangle of
// stored units. Picking, the pick helpers, the window and polygon selection
// and the renderer's culling ask it instead of walking every slot; the snap
// search is meant to do the same.
//
// The index keeps the extent of every line, arc, polygon, gradient, bitmap,
// bitmap fill and metafile (the kinds whose points bound everything a pick,
// a selection or a window test looks at) in a grid of several cell sizes,
// keyed by slot. Every other slot (group markers, texts, dimensions, curves,
// help lines across the view, objects without a finite extent or without
// points) is always reported, so a caller that tests what it gets sees every
// object its full walk could have found, in the same order.
//
// Slots move when others are removed or inserted, so the index is rebuilt
// lazily: every store operation that moves slots, changes a kind or changes
// the coordinates or the line type of an indexed kind bumps
// speicheraenderungen, and the next query rebuilds. Slots appended since the
// last build, and slots whose coordinates a setter changed in place, are read
// afresh on every query until there are enough of them to make a rebuild
// worth it.
#pragma once

#include <cstdint>
#include <vector>

// Bumped by every change of slot order, of a kind, or of the coordinates or
// the line type of a record. Code that writes a record's geometry directly
// (not through the store's setters) must call speichergeaendert() as well.
inline std::uint64_t speicheraenderungen = 0;
inline void speichergeaendert() {
    ++speicheraenderungen;
}

// Called instead by the setters that change the coordinates or the line type
// of one slot in place: the index then reads that slot afresh on every query
// rather than rebuilding (until so many have changed that a rebuild is due).
void slotgeaendert(std::int32_t slot);

// Families of indexed kinds, as a mask for raumabfrage.
inline constexpr std::uint8_t raLinie = 1;    // kinds 1, 11, 12, 14, 15
inline constexpr std::uint8_t raBogen = 2;    // kind 2
inline constexpr std::uint8_t raPolygon = 4;  // kinds 3, 6
inline constexpr std::uint8_t raBild = 8;     // kinds 16, 38, 39
inline constexpr std::uint8_t raAlle = 15;

// false makes every raumabfrage report every slot, as a full walk would.
inline bool raumindexaktiv = true;

// Appended slots the index leaves to be read afresh before it rebuilds:
// raumindexrest plus a 32nd of the indexed slots.
inline std::int32_t raumindexrest = 1024;

// The slots of 1..objektende, in ascending order, that the rectangle
// (stored units, closed, any order of the corners) may concern: those of
// the families in arten whose extent meets it, and every slot that is not
// indexed or belongs to a family not in arten. A corner that is not a
// number gives every slot. The result replaces the contents of slots.
void raumabfrage(double x1, double y1, double x2, double y2, std::uint8_t arten,
                 std::vector<std::int32_t>& slots);

// The slots whose extent (as the index keeps it) meets the rectangle, and
// only those, in ascending order: what a search that treats the unindexed
// kinds itself needs. The result replaces the contents of slots.
void slotsimrechteck(double x1, double y1, double x2, double y2, std::uint8_t arten,
                     std::vector<std::int32_t>& slots);

// The extent of a slot as the index takes it: false when the slot is not
// indexed (the caller must then assume it may be anywhere). Family in art.
bool slotausdehnung(std::int32_t slot, double& links, double& oben, double& rechts, double& unten,
                    std::uint8_t& art);

// Drops the index and puts the switches back; the next query builds afresh.
void raumindex_init();
