// Duplicate searches: lines, arcs and polygons lying exactly on top of others,
// and polygon slots sharing one record. Each search marks the duplicates
// selected, reports the count through the message seam and, on Yes, deletes
// them as one undo step. Of each group of duplicates the highest slot (drawn
// last) survives.
//
// Matching goes through hashes of the exact keys (and, for arcs, a grid of
// the tolerances), so a search is linear in the drawing, not quadratic.
//
// Owns the duplicates dialog's choices below. Writes the selected flags and,
// in the line search, markierungsicherung (cleared afterwards); sets
// vorganglaeuft while it runs and polls abbruchflag. Reports progress
// through shellhooks.kopierfortschritt, which lets events through once per
// percent.
#pragma once

#include <cstdint>

// The choices of the duplicates dialog: the scope (0 whole drawing, 1 the
// current layer, 2 the current layer's current sublayer) and "Nur bei
// identischen Parametern löschen" (1 = the attributes must match too).
inline std::uint8_t duplikatbereich = 0;
inline std::uint8_t duplikatnurgleicheparameter = 1;

// Puts the dialog's choices back to their defaults.
void duplikate_init();

// The searches the menu "Löschen aller doppelten" runs once the dialog ended
// with OK; identischeobjekteloeschen needs no dialog. Esc during a search
// (abbruchflag) stops it: its marks are cleared and nothing is asked.
void doppeltelinienloeschen();
void doppeltekreiseloeschen();
void doppeltepolygoneloeschen();
void identischeobjekteloeschen();
