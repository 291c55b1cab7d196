// Marks on the drawing surface that are not part of the drawing: the grid,
// the selection frame and handles, the user origin, the reference point and
// the cursor cross. The frame, the handles, the reference point and the
// cross are drawn in inverting or XOR pen modes into the surface's screen
// image (or, where the redraw asks, the back buffer), so drawing one twice
// gives back the pixels it was drawn over.
//
// Owns the "on the screen" marks of frame and handles and the layer-move
// switch; the reference point is the tool model's (interaction/werkzeuge.h). Reads the view, the
// selection box and handle buffers of the store and the display options.
#pragma once

#include <cstdint>

#include "interaction/werkzeuge.h"
#include "platform/canvas.h"

inline std::uint8_t rahmengezeichnet = 0;
inline std::uint8_t griffegezeichnet = 0;
inline std::uint8_t ebenenverschiebemodus = 0;

// The pen colour whose XOR with white shows colour choice 0..3 ("Rot",
// "Grün", "Blau", "Schwarz").
platform::COLORREF xorfarbe(int wahl);

// The grid (black pixels) on the back buffer, or the surface when drawing
// directly. Nothing when a spacing is 5 pixels or less.
void rasterpunktezeichnen();
void rasterpunktezeichnen(platform::Canvas& canvas);
// The selection frame, once; and its removal.
void auswahlrahmenzeichnen();
void auswahlrahmenloeschen();
// The handles of the single picked object; and their removal in direct mode.
void griffezeichnen();
void griffeentfernen();
// The user origin in copy mode; only a redraw removes it.
void nullpunktzeichnen();
void nullpunktzeichnen(platform::Canvas& c);
// Toggles the reference point mark (XOR); the mark alone onto a canvas.
void referenzpunktzeichnen();
void referenzpunktmarke(platform::Canvas& c);
// Toggles the cursor cross at (x, y) pixels of the surface (XOR).
void fadenkreuzzeichnen(double x, double y);
