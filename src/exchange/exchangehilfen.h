// Small helpers the exchange readers and writers share: the size value of a
// one-line text (its measured width), the plain name of a file named inside
// a file and where such a file lies.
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

// A file named inside another file (a picture of a drawing), looked up in
// ordner, the folder of that file: a relative name (either separator) below
// ordner, else its plain name in ordner ignoring case. Never the process's
// working folder: empty when ordner is empty or neither is a file.
QString nebendateisuchen(const QString& name, const QString& ordner);

// The folder a file's relative names are resolved against: the folder part
// of its name, the working folder for a bare name, empty for no name (data
// that came from no file).
QString dateiordner(const QString& dateiname);

// A new sheet of that size, centred in the world; the user origin and the
// grid origin 20 units in from its lower left corner.
void blattzentrieren(std::int32_t breite, std::int32_t hoehe);
