// The ZVG reader: binary drawings of the drawing program Zeichenkunst, read
// into an emptied drawing. The header rebuilds the sheet, pens, layers and
// dimension settings; every record appends one object through the store's
// adders. The file is read whole and every field is checked against the
// bytes left; counts are capped by what the rest of the file could hold.
//
// A wrong magic shows "Datei enthält keine gültige Zeichnung oder ist
// defekt!"; a file that ends before its end record sets ladefehler and keeps
// what was read (the caller reports it). Pictures are decoded from memory;
// a named picture is looked up by its plain name beside the file.
#pragma once

#include <QByteArray>
#include <QString>

void zvgladen(const QString& dateiname);
void zvgausdatenladen(const QByteArray& daten, const QString& dateiname);
