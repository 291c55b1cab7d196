// Selection evaluation and the pickability test: the start of this unit.
//
// What is here is what grouping and the attribute setters need today; the
// full rules of picking and selection (curve and arc sampling, help-line
// clipping, counts, kind flags, menus, the preview timing trial, layer scopes
// and display toggles) come with the picking and selection routines and
// replace these bodies without changing their callers.
//
// Writes auswahlvorhanden (store) and the selection box auswahlxmin..
// auswahlymax (global.h); writes the selected flags in gruppemarkieren.
#pragma once

#include <cstdint>

// Grows the selection box by a point (stored units).
void grenzenerweitern(double x, double y);

// Recomputes auswahlvorhanden and the selection box from the selected slots
// 1..objektanzahl; an empty box is (+1e9, +1e9, -1e9, -1e9).
void auswahlauswerten();

// May the slot be picked now? Alive, not fixed, on a shown and unprotected
// layer and an unprotected sublayer.
bool objektanwaehlbar(std::int32_t slot, std::int32_t modus);

// Sets the selected flag of every alive member of the group that encloses
// slot, tiefe levels up, to wert; anfang receives the slot of that group's
// begin marker (unchanged when none is found). The slot itself is left to
// the caller.
void gruppemarkieren(std::int32_t slot, std::int32_t tiefe, std::uint8_t wert,
                     std::int32_t& anfang);
