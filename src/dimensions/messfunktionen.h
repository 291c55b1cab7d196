// The dimension and measuring tools 300-316: the click machine of up to five
// steps that picks what is measured, fixes the dimension line, lets the text
// be placed by hand and appends the dimension with the settings of new
// dimensions, one undo step each. Chains and multiple dimensions go on click
// by click until cancelled. The areas and sums of 313 and 316 are
// flaechenmessen.h; the rubber bands messvorschau.h.
//
// Owns the working values of dimensions/messwerte.h. Reads and writes the
// step flags, the step points messpunkt1..5 (messpunkt5 = the text point, in
// pixels) and vorschaux/y; reads vermassungsoptionen (textautomatisch: 0
// automatic placement, 1 by hand; mlabstand: the spacing of multiple
// dimensions), vermassungsvorgaben, bemassungsfarbe1, ohnemasslinie and
// masskettehorizontal/-vertikal.
#pragma once

#include <cstdint>

class QObject;

void messenmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausdown5(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
// Right click, Esc and the cancel of the coordinate panel: back to step 1.
void messenabbruch(void* nil);
// The tool ends: the preview of the pending step goes.
void messenvorschauloeschen(void* nil);

// Back to step 1 with nothing pending (also the failed pick).
void messenschritt1();

// Appends a dimension (points in stored units, text position in pixels,
// both 0: none) as one undo step; 0 and no undo step when the adder would
// append nothing.
std::int32_t messungenanfuegen(std::uint8_t art, const double (&p)[8], double tx, double ty);

// The settings of new dimensions from the dimension options read at
// start-up (font, heights, lengths, pens, marks, switches).
void vermassungsvorgabenuebernehmen();
