// The colour and transparency commands: grey levels, inversion and fewer
// colour levels of the selected bitmap, shifts of hue, lightness, saturation
// and the colour parts of every selected object, the transparency mask
// changed by a step and the soft edge.
//
// Works in the frame of bitmapfunktionen.h. Owns nothing.
#pragma once

#include <cstdint>

void graustufenumwandeln();
void farbeninvertieren();
void farbanzahlreduzieren();

// Over every selected object: bitmaps pixel by pixel, others through their
// stored colours; one undo step.
void farbenhsvaendern(float farbton, float helligkeit, float saettigung);
void farbenrgbaendern(float rot, float gruen, float blau);

// Adds the change to every mask pixel (positive: more opaque).
void alphatransparenzaendern(float aenderung);
// Outlines in the mask from black at the border to white breite pixels in.
void randweichzeichnen(std::int32_t breite);

// One colour (red in the low byte) shifted.
void farbehsvaendern(std::int32_t& farbe, float farbton, float helligkeit, float saettigung);
void farbergbaendern(std::int32_t& farbe, float rot, float gruen, float blau);

// One pixel value of farbanzahlreduzieren.
std::uint8_t farbstufe(std::uint8_t wert);
