// Start-up of the model and a new, empty drawing: the parts of the main
// window's commands that need no window.
#pragma once

// Loads the message texts and puts the model into its start state, as the
// program's start does before the main window is shown.
void modellstarten();

// Starts a new empty drawing: layer 1 with sublayer 1, both current, visible
// and unprotected in the default display modes whatever the previous drawing
// left, nothing to undo, not changed; no hatch or texture list, saved
// views or drawing information of the previous drawing.
void zeichnungneu();
