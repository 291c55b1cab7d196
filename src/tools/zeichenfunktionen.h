// The drawing family (stem "zeichen"): line (1), right-angled line (7),
// polyline (8), rectangle (3) and regular polygon (36). Points are
// paint-box pixels in the step points of the tool model; the store's adders
// turn them into stored units. Rubber bands are drawn in XOR on the drawing
// surface's screen image, and drawing one twice leaves the image as it was.
//
// Owns eckenzahl. Reads the current attributes (model/global.h) and
// benutzerwinkel, the rotation of the user coordinate system.
#pragma once

#include <cstdint>

class QObject;

// Corners of the regular polygon 36, taken at each first click.
inline std::uint8_t eckenzahl = 6;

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
