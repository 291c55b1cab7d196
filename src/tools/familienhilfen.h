// What every tool family asks of the main window while it draws rubber
// bands: the window, drawing onto the surface's screen image, the cursor
// cross, the cursor area and the pen mode of the surface.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/canvas.h"

class TFenster;

namespace familie {

TFenster* fenster();
// Runs arbeit on the surface's screen image (nothing without a window).
void zeichnen(const std::function<void(platform::Canvas&)>& arbeit);
// Toggles the cursor cross at (x, y) surface pixels.
void kreuz(double x, double y);
void cursorclip(std::uint8_t an);
// The surface's canvas in XOR with the rubber-band pen, or back in copy mode.
void xormodus();
void kopiermodus();
// The cursor lies inside the area the tool keeps it in.
bool cursorinnen();
// The rectangle over P1 and (px, py) with sides along the user system: its
// other corners into punkt3 and punkt4.
void rechteckecken(double px, double py);

}  // namespace familie
