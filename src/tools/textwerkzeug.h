// The text tool family (stem "text"): flowing texts placed horizontally with
// one click (500), or along a clicked direction (502 with the text's top,
// 503 with its left edge along it), written in the rich-text editor; and
// editing a placed text again in the editor (tool code 501 while it is
// open), written back into the same slot as one undo step.
//
// Owns the current text settings below. Reads the text panel of the main
// window (font list, height box), the settings' text defaults
// (files/einstellungsgruppen.h) and the colours of shell/panelwerte.h.
#pragma once

#include <cstdint>

#include "model/global.h"

class QObject;

// The current text settings, written by the editor's OK and given to new
// flowing texts: gradient code (direction 1, 2, + 50 "HLS 1", + 100
// "HLS 2"), 3-D direction 0..8, 3-D depth and line spacing in percent.
inline std::uint8_t textverlauf = 0;
inline std::uint8_t text3deffekt = 0;
inline std::uint8_t text3dtiefe = 10;
inline std::uint8_t textzeilenabstand = 100;

void textmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void textmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void textmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void textmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void textabbruch(void* nil);
void textvorschauloeschen(void* nil);
// Erase the crosshair / the step-2 preview at the preview point, when one
// is shown.
void textfadenkreuzloeschen();
void textbeispielloeschen();

// The angle of tools 502 and 503 from point 1 to point 2, degrees.
float textrichtungswinkel(std::uint16_t werkzeug, double x1, double y1, double x2, double y2);

// Edits the flowing text in slot fliestextobjekt (nothing for 0 or less).
void fliestextbearbeiten();

// Puts every variable of this unit back to its start state.
void textwerkzeug_init();

// The slot of the flowing text being edited; the undo snapshot keeps it up
// to date when it moves the text.
inline std::int32_t& fliestextobjekt = bearbeiteterfliestext;
