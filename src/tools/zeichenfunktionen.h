// The drawing family (stem "zeichen"): line (1), right-angled line (7),
// polyline (8), rectangle (3), regular polygon (36), circles (2, 26, 15),
// ellipses (4, 28), arcs (5, 11, 14), elliptic arcs (6, 12), the Bezier
// curve (10), the spline (25), help lines (800, 801, 802), the help circle
// (810) and the rotation of the user coordinate system (135). Points are
// paint-box pixels in the step points of the tool model; the store's adders
// turn them into stored units. Rubber bands are drawn in XOR on the drawing
// surface's screen image, and drawing one twice leaves the image as it was.
//
// Owns eckenzahl, aktsplineart and rastermitdrehen. Reads the current
// attributes (model/global.h), benutzerwinkel (the rotation of the user
// coordinate system) and the help-line settings; tool 135 writes
// benutzerwinkel and rasterwinkel.
#pragma once

#include <cstdint>

#include "shell/panelwerte.h"  // rastermitdrehen

class QObject;

// Corners of the regular polygon 36, taken at each first click.
inline std::uint8_t eckenzahl = 6;
// Spline type of tool 25: 0 over control points, 1 through the points.
inline std::uint8_t aktsplineart = 0;
// 1: tool 135 turns the grid with the user coordinate system.

void zeichenmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausmove3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenmausmove4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void zeichenabbruch(void* nil);
void zeichenvorschauloeschen(void* nil);

// The erase routines of the steps: each draws its step's rubber band once
// more at the preview point; nothing when the preview point is negative.
void zeichenvorschau1loeschen();
void zeichenvorschau2loeschen();
void zeichenvorschau3loeschen();
void zeichenvorschau4loeschen();
