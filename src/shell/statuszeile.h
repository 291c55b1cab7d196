// The status line of the main window (cursor position and size of what is
// being drawn) and the two selectors of the current layer and sublayer with
// the scale panel beside them.
//
// Owns the five status fields, which the coordinate read-outs fill through
// the seams of statusauslesen. Reads the read-out modes, the click steps and
// the layer tables.
#pragma once

#include <QString>
#include <array>
#include <functional>

// Each at most 23 characters; filled by the read-outs.
inline std::array<QString, 5> statusfelder;

// The read-outs of the pending point: cartesian, polar, and one per click
// step. Installed by the coordinate read-out; empty ones leave the fields.
struct Statusauslesen {
    std::function<void()> koordinaten;
    std::function<void()> polar;
    std::array<std::function<void()>, 4> schritt;
};
inline Statusauslesen statusauslesen;
// Writes the pending point into the coordinate-entry panel when it is shown.
inline std::function<void()> eingabefelderfuellen;

// The status text of the five fields: two blanks, then the fields three
// blanks apart, each piece cut where the line would pass its column (at most
// 20 characters of a field and 114 in all).
QString statuszeilentext(const std::array<QString, 5>& felder);
// Recomposes the status line from the read-outs.
void statuszeileaktualisieren();
// Refill the layer and the sublayer selector (and the scale panel).
void ebenenlistefuellen();
void unterebenenlistefuellen();
