// Attribute changes of the selection: the line type, the colour, the fill
// colour and the swapped colours that the line-style boxes and the colour
// palette of the main window give every selected object, the fonts and line
// spacing of the text tool bar, the sublayer, and the settings of the
// dimension dialog.
//
// Owns the text tool bar's change flags below. Reads aktlinientyp, aktfarbe,
// aktfolie, aktwerkzeug (120: the information tool may set any line type;
// 901: a call from the palette), sammelaenderung and the dimension dialog's
// values (edit/vermassungsdialogwerte.h). Unless a routine says otherwise it
// takes one undo snapshot of its own unless sammelaenderung is 1; the colour
// and line-type setters also prepare a partial redraw of the selection box.
// None of them redraws, and with an empty store none changes anything or
// takes a snapshot.
#pragma once

#include <cstdint>

#include "model/global.h"  // sammelaenderung
#include "model/objektdaten.h"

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
// Fill colour of filled areas := farbe; a bitmap fill takes it in every
// pixel but those of its key colour (its bottom-left pixel's), which stay
// transparent.
void auswahlfuellfarbesetzen(std::int32_t farbe);
// Colour and border colour of bordered areas, and the two colours of
// gradients, change places.
void auswahlfarbentauschen();

// Line spacing (percent) of every selected flowing text; always an undo step
// of its own, whatever sammelaenderung says.
void fliestextzeilenabstandsetzen(std::uint8_t abstand);
// Sublayer of every selected object := aktfolie; each keeps its layer.
void auswahlfoliesetzen();
// The dimension dialog's decided settings into every selected dimension;
// the flags say whether a text position, a decimals and an end-mark button
// is checked. No snapshot: the dialog takes it. "bei Platzmangel nach rechts"
// is always written.
void auswahlvermassungsetzen(bool position, bool nachkommastellen, bool begrenzung);
// The dialog's texts before and after the number into every selected
// dimension (cleared where the box is not ticked, kept where it is grayed).
// No snapshot.
void auswahlmasstextsetzen();

// The line type, colour and fill attributes of an arc, polygon, spline or
// Bézier curve; all null for any other kind or a slot without its record.
struct Kurvenfelder {
    TLinientyp* linientyp = nullptr;
    std::int32_t* farbe = nullptr;
    Flaechenattribute* flaeche = nullptr;
};
Kurvenfelder kurvenfelder(std::int32_t slot, TObjektart art);
