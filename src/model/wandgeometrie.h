// Geometry of the wall merge: the tests it and the wall-line search make on
// wall lines, in stored units.
//
// Owns mauerstaerke, the thickness of the wall being merged, which the merge
// sets and keeps after it; the tolerances of the point tests follow it.
#pragma once

// Thickness of the wall being merged (stored units); 0 until a merge ran.
inline double mauerstaerke = 0.0;

// Puts mauerstaerke back to its start state.
void wandgeometrie_init();

// True when the two points lie closer than a tenth of mauerstaerke in x and
// in y (strictly). Points outside +-200,000 (or not a number) are never equal,
// so a stray far-off value cannot join walls.
bool punktegleich(double x1, double y1, double x2, double y2);
