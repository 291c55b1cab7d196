// The area family (stem "flaechen"): polygon (9), rectangle (16), full
// circle (17), ellipse (18), filled arc (19), elliptic arc (21), ring (23),
// ring segment (24), circle and arc through three points (30, 31), Bezier
// curve (34), spline (35), regular polygon (37) and circle segment (38).
// Points are paint-box pixels in the step points of the tool model; every
// object is appended with the negated current line type and the fill colour,
// then gets the fill of the area panel (flaechefuellen). Rubber bands are
// drawn in XOR on the surface's screen image; drawing one twice leaves the
// image as it was.
//
// Owns splineart and radius2. Reads the area panel's values (shell/
// panelwerte.h), eckenzahl (tools/zeichenfunktionen.h), benutzerwinkel and
// the current attributes; the working radii and angles are the drawing
// family's (radius, radiusx, radiusy, startwinkel, endwinkel).
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "interaction/werkzeuge.h"  // radius2

// Spline type of the spline area: 0 by its control points, 1 through the
// points; the two spline buttons set it.
inline std::uint8_t splineart = 0;
// Second radius of the ring tools, whole pixels.

// Asked at clicks 1 and 2: true when the coordinate panel takes the point
// instead (the tool then stays at its step). Empty: the panel's own test
// (paneleingabeklick).
inline std::function<bool(int schritt)> flaechenpaneleingabe;

void flaechenmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausmove3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenmausmove4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void flaechenabbruch(void* nil);
void flaechenvorschauloeschen(void* nil);

// The erase routines of the steps: each draws its step's rubber band once
// more at the preview point; nothing when the preview point is negative.
void flaechenvorschau1loeschen();
void flaechenvorschau2loeschen();
void flaechenvorschau3loeschen();
void flaechenvorschau4loeschen();

// ---- Fill attributes

// The fill mode of a fill-mode item (0 solid, 1 hatched, 2 textured,
// 3 transparent) with or without border.
std::uint8_t fuellmodusvon(int fuellart, bool rand);
// Transparency byte of a slider position 0..20 (0 = opaque).
std::uint8_t transparenzvon(int position);
// The pattern name the hatch dialog holds (Tschraffur_dlg.schraffurholen);
// the hatch list sets it.
QString schraffurholen();
// Gives slot s the hatch, border, transparency, texture and border colour of
// the area panel, in that order.
void flaechefuellen(std::int32_t slot);
// Gives slot s the texture the fill mode asks for: in the texture modes the
// selected entry of the texture list, entered into the drawing's texture
// list once; otherwise (and with no entry selected) no texture.
void texturzuweisen(std::int32_t slot);
