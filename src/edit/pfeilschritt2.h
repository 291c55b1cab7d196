// The end of the pointer family's second step (pfeilmausdown2, declared in
// pfeilfunktionen.h) and what the main window asks of it besides: dropping
// the dragged vertex of a polygon, spline or gradient, and the shift of the
// whole drawing under a dragged sheet.
#pragma once

#include <cstdint>

// "&Löschen" while tool 606 drags a handle: a polygon, spline or gradient
// with more than three handles loses the dragged one (the handles behind
// it move down by one). Other objects keep theirs. The drag goes on at
// step 2 either way.
void gezogenengriffloeschen();
// Tool 606: the picked corner (aktgriff) stands twice in the handle list and
// the next mouse move drags the new one. False when the buffers are full or
// no corner is picked.
bool gezogenengriffverdoppeln();

// Moves every record of the store by (dx, dy) stored units: alive objects,
// help lines, and the copies undo and redo keep, so that no later undo
// brings back a place from before the move. The dragged frame, the grabbed
// dimension text's frame and the selection box move along.
void zeichnungverschieben(double dx, double dy);
