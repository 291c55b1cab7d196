// Where two given objects cross: a line and an arc, circle or ellipse, a line
// and a polygon, spline or Bezier curve, and two arcs. Curves are replaced by
// chains of short chords (arcs in steps of a degree, curves as the renderer
// flattens them, computed without drawing) and each chord is intersected with
// the other object. All coordinates are stored units; lines count as
// infinite, endless help lines are clipped to the view first.
//
// Owns schnittanzahl and the two points. Leaves radiusx/radiusy
// (berechnungen.h) and startwinkel/endwinkel (werkzeuge.h) holding the last
// arc read, and the arc-arc chords in the chord lists of the snap search.
#pragma once

#include <cstdint>

inline std::int32_t schnittanzahl = 0;
inline double schnittpunkt1x = 0.0, schnittpunkt1y = 0.0;
inline double schnittpunkt2x = 0.0, schnittpunkt2y = 0.0;

void schnittliniebogen(void* nil, std::int32_t linie, std::int32_t bogen);
void schnittliniekurve(void* nil, std::int32_t linie, std::int32_t kurve);
void schnittbogenbogen(void* nil, std::int32_t bogena, std::int32_t bogenb);

// Hands the three routines to the construction operations of the model.
void schnittobjekteanmelden();
