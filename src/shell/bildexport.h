// The picture of the image export: the drawing as the view shows it, on
// white, into a bitmap of its own.
#pragma once

#include <QImage>

// Draws every object the draw test passes (with nurauswahlzeichnen only the
// selected ones) at the current zoom and view origin into a white 24-bit
// picture of breite x hoehe pixels. A null picture when it cannot be made.
QImage exportbildzeichnen(int breite, int hoehe);
