// Small helpers the exchange readers and writers share: the size value of a
// one-line text (its measured width) and the plain name of a file named
// inside a file.
#pragma once

#include <QString>
#include <cstdint>

// The width of text in the font at the given height (mm), measured as the
// drawing surface measures it: a font of rounded(height x 138) pixels, the
// width divided by 100 and rounded.
double textgroessemessen(const QString& font, const QString& text, double hoehe);

// The last component of a path with either separator; empty when that is
// no plain file name ("", ".", "..").
QString schlichtername(const QString& pfad);

// A plain file name: no separator, not "." or "..", no drive colon.
bool istschlichtername(const QString& name);

// A new sheet of that size, centred in the world; the user origin and the
// grid origin 20 units in from its lower left corner.
void blattzentrieren(std::int32_t breite, std::int32_t hoehe);
