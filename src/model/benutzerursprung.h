// The user coordinate system's origin (stored units) and the angle of its x
// axis (degrees, counter-clockwise on the screen). The conversions between
// stored and user coordinates are in benutzerkoordinaten.h.
#pragma once

inline float benutzerwinkel = 0.0f;
inline double benutzerursprungx = 0.0;
inline double benutzerursprungy = 0.0;

// A new drawing's user system: angle 0, origin 20 units in from the sheet's
// left edge and 20 units up from its bottom edge (stored units).
void benutzerursprungsetzen();
