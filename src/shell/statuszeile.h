// The status line of the main window (cursor position and size of what is
// being drawn) and the two selectors of the current layer and sublayer with
// the scale panel beside them.
//
// The five status fields and their read-outs are interaction/koordinaten's;
// this shows them. Reads the layer tables.
#pragma once

#include <QString>

// Recomposes the status line from the read-outs and writes the pending
// point into the coordinate-entry panel when it is shown.
void statuszeileaktualisieren();
// Refill the layer and the sublayer selector (and the scale panel).
void ebenenlistefuellen();
void unterebenenlistefuellen();
