// Attribute changes of the selection: the line type, the colour, the fill
// colour and the swapped colours that the line-style boxes and the colour
// palette of the main window give every selected object, and the fonts of the
// text tool bar.
//
// Reads aktlinientyp, aktfarbe, aktwerkzeug (120: the information tool may
// set any line type; 901: a call from the palette) and sammelaenderung. Each
// setter takes one undo snapshot of its own unless sammelaenderung is 1, and
// prepares a partial redraw of the selection box; none of them redraws.
#pragma once

#include <cstdint>

#include "model/global.h"  // sammelaenderung

// Font settings from the text tool bar: set for a font, height or angle
// change around auswahlschriftsetzen; flowing texts then take only that.
inline std::uint8_t schriftgeaendert = 0, hoehegeaendert = 0, winkelgeaendert = 0;

// Single-line texts take the bar's font, height and style buttons; flowing
// texts take the flagged attribute and are re-wrapped to their width.
void auswahlschriftsetzen();

// Line type of lines, arcs, polygons, splines and Bézier curves := aktlinientyp;
// help lines keep theirs outside the information tool, filled areas stay filled.
void auswahllinientypsetzen();
// Colour of lines, texts, dimensions and curves := aktfarbe; from the palette
// (tool 901) a filled area takes it as its border colour.
void auswahlfarbesetzen();
// Fill colour of filled areas := farbe; bitmap fills take it in every pixel
// that is not white.
void auswahlfuellfarbesetzen(std::int32_t farbe);
// Colour and border colour of bordered areas, and the two colours of
// gradients, change places.
void auswahlfarbentauschen();
