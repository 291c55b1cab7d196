// The saved views of a drawing (ansichten, ansichtsnamen): storing how the
// drawing is looked at into one of the twelve records, and recalling it on
// the main window. A view is defined while it has a name; naming views is
// the project manager's.
#pragma once

class TFenster;

// Stores origin, zoom, the eleven display toggles, the layer and sublayer
// display and the current layer and sublayer into view n (1..12).
void ansichtmerken(int n);

// Puts view n back into the globals; false (and nothing changed) when n is
// outside 1..12 or the view has no name. A layer or sublayer that no longer
// has a name is not made current; a record without a usable zoom keeps the
// view where it is.
bool ansichtuebernehmen(int n);

// Recalls view n on the window: its tab, the scroll bars, the toggles'
// check marks and buttons, the layer lists and a full redraw.
void ansichtzeigen(TFenster& f, int n);
