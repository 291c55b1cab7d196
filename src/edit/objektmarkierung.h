// The single-object marking of the pointer tool: a picked line, polygon,
// spline, Bezier curve, gradient, dimension, bitmap or metafile is shown with
// its handle points, which the handle drag moves; objects without handles
// are shown as an ordinary selection.
//
// Writes the handle list (griffanzahl points in punktpuffer 5 and 6, stored
// value / zoomfaktor), griffeangezeigt (model/auswahl.h) and the dimension
// drag values griffabstand, griffwinkeldifferenz (edit/pfeilfunktionen.h).
// Reads gewaehltesobjekt1.
#pragma once

#include <cstdint>

// Marks gewaehltesobjekt1 with its handles; erweitern = 1 widens the pending
// redraw rectangle instead of replacing it (angle and arc-length dimensions).
void objektmarkierungzeigen(std::uint8_t erweitern);
