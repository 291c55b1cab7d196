// The ghost of the selection: thin white XOR outlines of the selected
// objects as the current tool would leave them (rotated, mirrored, scaled or
// displaced), drawn over the unchanged drawing. Drawn twice with the same
// parameters it is gone, so every caller draws once to show and once more
// with the old parameters to erase. The frame variant draws only the
// transformed selection box, for selections too large or too slow.
//
// Owns the transform parameters the transform panels edit and the ghost
// reads, and the switches below. Reads aktwerkzeug, zoomfaktor, the view
// origin, the selection box (global.h), the selected and partly selected
// flags, aufgezogenerrahmen and the point buffers (vektorenverwaltung.h),
// teilmarkierteverschieben, vorschauzeitmessung and auswahluhr (auswahl.h).
// Lets no window messages through.
#pragma once

#include <array>
#include <cstdint>

#include "model/global.h"  // hilfslinienverschiebbar
#include "platform/canvas.h"

// ---- Transform parameters -----------------------------------------------------------

// Angle of the rotate preview (minus the typed angle); 360 and 0: none.
inline float drehvorschauwinkel = 360.0f;
// Centre of the rotation (stored units).
inline double drehpunktx = 0.0, drehpunkty = 0.0;
// Move vector of the move panel in stored units, unrotated; (0, 0): none.
inline double verschiebungx = 0.0, verschiebungy = 0.0;
// Scale factors and their fixed point (stored units); (1, 1): none.
inline double skalierungx = 1.0, skalierungy = 1.0;
inline double fixpunktx = 0.0, fixpunkty = 0.0;
// Mirror axis x1, y1, x2, y2 (stored units) of the mirror panel and of the
// two-click mirror, and whether one was chosen: an axis on y = 0 is as good
// as any other.
inline std::array<double, 4> spiegelachse{};
inline std::uint8_t spiegelachsegesetzt = 0;

// 1 while the ghost is drawn: line types are read as stored.
inline std::uint8_t vorschauzeichnet = 0;

// The move panel's vector as the view takes it: turned by the user
// coordinate system's angle (stored units).
void verschiebungsvektor(double& dx, double& dy);

// ---- Drawing ------------------------------------------------------------------------

// Draws the ghost of every selected slot (with tool 119 and
// teilmarkierteverschieben also of every partly selected one) on leinwand,
// transformed by the current tool: 600 rotates, 601, 602 and 610 mirror, 609
// scales; every tool adds (dx, dy) pixels, which a partly selected line or
// polygon applies only to its points inside aufgezogenerrahmen. Nothing for
// tool 610 before an axis was chosen. While vorschauzeitmessung is 1 it
// draws with the no-op pen and gives up after vorschauzeitgrenze ms.
// The erase, drawn with the same parameters, puts down the curves and arcs
// kept from the draw when the inputs of each are bit for bit the same
// (anything changed in between makes them anew).
void auswahlvorschauzeichnen(platform::Canvas& leinwand, double dx, double dy);

// Lets go of the kept curves and arcs (memory of a large selection); the
// next ghost makes them anew.
void auswahlvorschauvergessen();

// Draws the four edges of the selection box transformed by the current tool
// (608 adds the move panel's vector).
void rahmenvorschauzeichnen(platform::Canvas& leinwand);
