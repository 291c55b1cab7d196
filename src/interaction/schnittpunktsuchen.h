// The intersection searches of the snap search: line-line, line-arc and
// arc-arc pairs (schnittpunktsuchen), line-polygon and polygon-polygon pairs
// (polygonschnittsuchen). Both work in stored units on the objects near the
// cursor only, and give up, keeping what they found, once the mouse cursor
// has moved more than the snap radius away from where the search started
// (read through fangcursor and schnittsucheuhr, so tests can set both).
//
// Owns the chord lists of arcs, the search window and the candidate marks.
// Reads and lowers fangabstand (stored units while they run) and clears the
// snappable flags of objects found out of reach.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/vektorenverwaltung.h"

// Chord polylines of arcs as 32-bit points, stored units; point k and k + 1
// form chord k + 1. Polygons are read from their records directly, so a
// polygon of any size is searched without these lists.
inline constexpr int sehnenpunkteplaetze = 3600;
inline std::array<float, sehnenpunkteplaetze> sehnenpunktex{}, sehnenpunktey{};
inline std::array<float, sehnenpunkteplaetze> sehnenpunktex2{}, sehnenpunktey2{};

// The cursor -+ fangradius * zoomfaktor, stored units: xmin, xmax, ymin, ymax.
inline std::array<double, 4> suchfenster{};

// Per slot: 1 = candidate of the current polygon search (the store's spare
// per-slot column, which grows and moves with the slots).
inline std::vector<std::uint8_t>& schnittkandidaten = fangbereichfeld;

// The millisecond clock of the cursor test (tests set it; empty: the
// platform clock).
inline std::function<std::int64_t()> schnittsucheuhr;

// Replace x, y (pixels) by the nearest intersection strictly inside the snap
// radius of the cursor (xs, ys, stored units) and nearer than fangabstand,
// which then becomes its distance. nil is not used.
void schnittpunktsuchen(void* nil, double& x, double& y, double xs, double ys);
void polygonschnittsuchen(void* nil, double& x, double& y, double xs, double ys);

// Whether the segment (stored units) touches the inside of suchfenster.
bool streckeimfenster(double x1, double y1, double x2, double y2);

// The chord polyline of an arc into the lists xs, ys: its point count, at
// most sehnenpunkteplaetze. Steps of 2 degrees, 0.2 for arcs under 10.
int bogensehnen(double cx, double cy, double r1, double r2, float anfang, float ende, float drehung,
                std::array<float, sehnenpunkteplaetze>& xs,
                std::array<float, sehnenpunkteplaetze>& ys);
