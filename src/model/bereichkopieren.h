// Region copy and region cut: new objects from the parts of the visible
// objects that lie inside a rectangle (the dragged frame or the selection
// box), for the frame commands of the main window.
//
// Lines stay lines, cut at the rectangle's edges; polygons, splines, Bezier
// curves and arcs are flattened into polygons: areas clipped as one closed
// outline, open lines into one open piece per stretch inside; selected
// pictures, metafiles, dimensions, texts and flowing texts are copied whole;
// groups, gradients and the special line kinds are left out. The caller
// opens the undo step; every appended slot is stamped with it, and the cut
// marks each source it replaces as removed in that step. Nothing is redrawn
// and the selection is not evaluated.
//
// Reads the store, weltbreite and welthoehe (global.h); writes the selected
// and partly-selected flags; the current colour, line type and pen
// (global.h) are the same afterwards.
#pragma once

// Appends the parts inside the rectangle (stored units) as new selected
// objects; the sources are deselected.
void bereichkopieren(double xmin, double ymin, double xmax, double ymax);

// Splits every object with a part inside the rectangle at its edges into up
// to five new objects (below, above, right, left, inside); the inside piece
// is selected, the source is removed in the current undo step.
void bereichausschneiden(double xmin, double ymin, double xmax, double ymax);
