// The catalog files "Symbole.qnk" and "Texturen.qnk" of the symbol
// converter: a folder's symbol files or texture pictures packed into one
// file (entries of a name length byte, the name, a 32-bit little-endian size
// and the bytes, to the end of the file), and unpacked again when the lists
// are refreshed.
//
// Unpacking writes entries only under plain names inside the folder (others
// are skipped) and deletes the catalog only when every entry was unpacked
// whole. Packing writes the catalog whole and atomically before any source
// file is deleted; names that do not fit the length byte are not packed.
#pragma once

#include <QString>
#include <QStringList>

inline const QString symbolkatalog = QStringLiteral("Symbole.qnk");
inline const QString texturkatalog = QStringLiteral("Texturen.qnk");

// Packs the files (plain names in ordner) into the catalog of that kind in
// ordner and deletes them. False (nothing deleted) when the catalog could not
// be written whole; names longer than 255 bytes stay unpacked.
bool einpacken(bool texturen, const QString& ordner, const QStringList& dateien);

// Unpacks the catalog of that kind in ordner; true when it was unpacked whole
// and deleted.
bool auspacken(bool texturen, const QString& ordner);

// The source files of a conversion or a pack in ordner: names matching the
// mask ("*.sy2", "*.det", "*.dxf", "*.qns", "*.jpg"), case-insensitive, sorted.
QStringList konverterdateien(const QString& ordner, const QString& maske);

// Enables "Konvertieren": both folders set and at least one source file.
bool konvertercheck(const QString& quelle, const QString& ziel, const QString& maske);
