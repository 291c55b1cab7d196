// "Flächen füllen (pixelbasiert)": the closed region around a click, found
// on a rendering of the whole view, becomes a bitmap fill lying exactly over
// it.
//
// Reads the view (zoomfaktor, ursprungx/y, zeichnungsmassstab), the area
// colour aktflaechenfarbe and the window's "Füllen mit doppelter
// Genauigkeit" (CheckBox16). Sets naechstesbitmapfuellung for the one add and
// leaves it 0 in every case. The stages are open for the benchmark and the
// tests; bereichfuellen is what the select tool calls.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

// The message of a fill that could not be made.
inline constexpr const char16_t* bereichfuellenfehler = u"Die Fläche konnte nicht gefüllt werden.";

// One region of a picture: a mask of breite x hoehe cells (1 = in the
// region), its pixel count and its box (inclusive; empty while rechts < links).
struct Fuellbereich {
    std::vector<std::uint8_t> maske;
    int breite = 0, hoehe = 0;
    int links = 0, oben = 0, rechts = -1, unten = -1;
    std::int64_t anzahl = 0;
};

// The whole drawing as the view shows it, faktor times finer: a white 24-bit
// picture of faktor * breite x faktor * hoehe pixels (null when it cannot be
// made).
QImage fuellbildzeichnen(int breite, int hoehe, int faktor);

// The 4-connected region of the colour of pixel (x, y) of a 24-bit picture.
// Empty when (x, y) lies outside or the picture is not 24-bit.
Fuellbereich bereichsuchen(const QImage& bild, int x, int y);

// The region in farbe on hintergrund, cut to its box grown by one pixel on
// every side within the picture; the cut in picture pixels into ausschnitt.
// The bottom-left pixel is always hintergrund: the drawer keys by it.
QImage fuellbildausschneiden(const Fuellbereich& bereich, platform::COLORREF farbe,
                             platform::COLORREF hintergrund, QRect& ausschnitt);

// Fills the region around (x, y), paint-box pixels, with the area colour.
// One undo step when something was added; a click on the area colour does
// nothing; a fill that fails says so and adds nothing.
void bereichfuellen(std::int32_t x, std::int32_t y);
