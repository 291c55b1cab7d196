// The gradient family (stem "verlauf"): linear (400), rectangular (401),
// polygon (402), spline (403), circular (404), radial (405), n corners (406)
// and two-polygon (407) gradients. The clicked points, paint-box pixels,
// become the gradient's point list; its type tells the renderer how to read
// it. Rubber bands are drawn in XOR on the drawing surface's screen image.
//
// Owns the collected outlines. Reads the step points of the tool model,
// eckenzahl (corner count of 406), the gradient panel's values
// (shell/panelwerte.h), aktfarbe and aktflaechenfarbe (the two colours) and
// benutzerwinkel.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class QObject;

void verlaufmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausmove3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void verlaufmausmove4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
// Right click at a later step, TFenster.funktionsabbruch: only a right click
// ends an outline or finishes the two-polygon gradient.
void verlaufabbruch(void* nil);
void verlaufvorschauloeschen(void* nil);

// Each draws its step's rubber band once more at the preview point, which
// erases it; nothing when the preview point is negative.
void verlaufvorschau1loeschen();
void verlaufvorschau2loeschen();
void verlaufvorschau3loeschen();
void verlaufvorschau4loeschen();

// The transparency byte of a track bar position (0..20): 0 for 0, else
// 256 - 12.75 p rounded half to even.
std::uint8_t verlauftransparenzwert(int position);
