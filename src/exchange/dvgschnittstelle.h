// The DVG reader: drawings and symbols of the drawing program Zeichenkunst.
// A file starts with text lines (header, font table, sheet, scale, unit,
// pens, layers) and goes on with binary records, each one code byte and its
// content, to the end of the file. The file is read whole; every field is
// checked against the bytes left.
//
// A drawing (dvgladen) goes into an emptied drawing; a symbol
// (dvgsymbolladen) is appended selected, its box's corner moved to the world
// origin. A wrong identification line shows "Datei enthält keine gültige
// Zeichnung oder ist defekt!" (drawings only). A damaged or truncated file
// sets ladefehler; what was read up to there stays, placed on the sheet, and
// the current attributes are put back in every case.
#pragma once

#include <QByteArray>
#include <QString>

void dvgladen(const QString& dateiname);
void dvgausdatenladen(const QByteArray& daten);

void dvgsymbolladen(const QString& dateiname);
void dvgsymbolausdatenladen(const QByteArray& daten);

// The Windows font that stands in for a DVG font file name.
QString dvgschriftart(const QString& dateiname);

// Moves the records of slots von..bis by (dx, dy) stored units.
void slotsverschieben(std::int32_t von, std::int32_t bis, double dx, double dy);
