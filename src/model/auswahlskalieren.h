// Scaling the selection about the drawing origin, and rescaling it from the
// scale of each object's layer to a new one about the sheet's top left
// corner. Both change the records in place: the caller takes the undo
// snapshot first, evaluates the selection and redraws afterwards. An
// elliptic arc that cannot stay an arc under the scaling becomes a spline in
// the same slot.
#pragma once

#include <cstdint>
#include <functional>

// 1 only while a change of a layer's or the drawing's scale rescales objects.
inline std::uint8_t massstabwechsel = 0;
// Dimension option "Texthöhen maßstabsabhängig".
inline std::uint8_t texthoehenmassstab = 0;

// Re-wraps the lines of a flowing text to a new box width in pixels with the
// given font height in pixels; installed by the text unit. Without it the
// lines stay as they are.
inline std::function<void(std::int32_t slot, std::int32_t breite, std::int32_t fonthoehe)>
    fliestextumbrechenhook;

// Scales every selected object by sx, sy about (0, 0).
void auswahlskalieren(double sx, double sy);

// Direction of P1 -> P2 on the sheet (y grows downward), 0 <= a < 360; 0 for
// one point.
float richtungswinkel(double x1, double y1, double x2, double y2);
// Rescales every selected object from its layer's scale to neuermassstab
// about (blattlinks, blattoben).
void auswahlmassstabanpassen(double neuermassstab);
