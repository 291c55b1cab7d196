// The cleaning and resizing commands on the selected bitmap: single stray
// pixels removed, filled areas hollowed to their outlines, the resolution
// lowered to a percentage while the object keeps its place and size.
//
// Works in the frame of bitmapfunktionen.h. Owns nothing.
#pragma once

#include <QImage>
#include <cstdint>

void einzelpixelentfernen();
void bitmapaushoehlen();
void aufloesungreduzieren(std::int32_t prozent);

// The filters on a 24-bit picture: quelle stays as it is, ziel (a copy of
// quelle) gets the changes. They show progress per row and stop after the
// row in which abbruchflag was set; false then.
bool einzelpixelfiltern(const QImage& quelle, QImage& ziel);
bool aushoehlenfiltern(const QImage& quelle, QImage& ziel);
