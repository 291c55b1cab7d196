// Layer and sublayer bytes of the objects kept in step with the layer tables:
// the selection moved onto the current layer, and the renumbering after a
// layer or a sublayer has left the tables.
//
// Reads aktplanteil, aktfolie and the selected flags; writes the layer and
// sublayer bytes of the records, and folienamen / foliesichtbar /
// foliegeschuetzt of a sublayer that a move by name creates (global.h). Owns
// nothing. None of them takes an undo snapshot or redraws: the callers do.
#pragma once

#include <cstdint>

// Moves every selected live object (kinds with a record) onto aktplanteil.
// Mode 0: onto aktfolie. Mode 1: onto the sublayer of the current layer that
// carries the name of the object's old sublayer: the same number when its
// name is exactly the same there, else the first of that name (line kinds
// compare ignoring case), else a new sublayer behind the named ones, else
// sublayer 64. Other modes change nothing.
void auswahlplanteilsetzen(std::uint8_t modus);

// Layer n has left the tables: every object above it, undo copies included,
// moves down by one layer number.
void planteilnummernkorrigieren(std::uint8_t n);

// Sublayer n of the current layer has left the tables: every object of the
// current layer above it, undo copies included, moves down by one sublayer.
void folienummernkorrigieren(std::uint8_t n);
