// Selecting by a dragged frame or by a drawn polygon: the pointer tool's two
// ways of selecting an area. Both walk the store once, test every pickable
// object by its own points and set selected flags (the frame also partly
// selected flags for the stretch command); groups are selected only whole.
//
// Neither clears a flag it did not set, computes the selection box for the
// caller or touches the menus: the caller evaluates the selection afterwards
// (auswahlauswerten). Uses the selection box of global.h as the running box of
// the object under test, and the point buffers (polygon on entry, then
// overwritten by the curve flattening). Lets no window messages through.
#pragma once

#include <cstdint>

// The frame between two corners in drawing-area pixels, in any order. Objects
// strictly inside are selected; lines, polygons, gradients and curves that
// only reach into it are partly selected.
void fensterauswahl(double x1, double y1, double x2, double y2);

// The closed polygon of the first punktanzahl points of punktex/punktey
// (drawing-area pixels) with its enclosing rectangle (pixels, any order):
// objects whose points all lie inside are selected; a group stays selected
// only when every member is.
void polygonauswahl(double x1, double y1, double x2, double y2);

// Even-odd test of a pixel against a closed polygon of integer pixels: the
// pixel is inside when its centre is. Points on an edge follow the half-open
// crossing rule (left and top edges in, right and bottom edges out).
bool pixelimpolygon(const std::int32_t* px, const std::int32_t* py, std::int32_t n, std::int32_t x,
                    std::int32_t y);
