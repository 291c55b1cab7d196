// The step-2 previews of the pointer family: the rubber bands of the window
// selection and the zoom window, the polyline of the polygon selection, the
// scaled frame of the frame handles, the frame or ghost of the drag-move and
// the two-click mirror, and the edges of the marked object that meet the
// dragged handle. All drawn in XOR on the surface's screen image, so the
// same figure drawn at the remembered preview point erases it.
//
// The entry points pfeilmausmove2 and pfeilvorschauloeschen2 are declared
// with the family (edit/pfeilfunktionen.h). Writes the step points punkt1x
// .. punkt3y, the handle list of the marked object (tool 606), the mirror
// axis of the ghost (601, 602), the reference-point cycle and gezogen. Reads
// the selection box, the sheet, the view, the point buffers of tool 139 and
// the store's record of the marked object.
#pragma once

#include <vector>

#include "platform/canvas.h"

// When set, every preview figure (not the cursor cross) is also recorded
// here, call by call, as it goes to the screen image (tests).
inline std::vector<platform::CanvasCall>* pfeilvorschauprotokoll = nullptr;
