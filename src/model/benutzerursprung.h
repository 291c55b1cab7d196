// The user coordinate system's origin and angle.
#pragma once

inline double benutzerwinkel = 0.0;
inline double benutzerursprungx = 0.0;
inline double benutzerursprungy = 0.0;

// A new drawing's user system: angle 0, origin 20 units in from the sheet's
// left edge and 20 units up from its bottom edge (stored units).
void benutzerursprungsetzen();
