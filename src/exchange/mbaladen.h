// The MBA reader: a line-oriented exchange file (magic "MB") read as the
// drawing, or, while einfuegemodus is set, added to the drawing as one new
// layer whose sublayers are the file's layers (the older DXF and WMF import).
//
// The file is read whole and cut into lines in place; every count is capped
// by the lines left and by the point buffers. The DXF and WMF import hand
// their records over as a stream of the same lines (mbastrom.h), read with
// the same grammar. Objects go through the store's
// adders with the current attributes set from the attribute records; the
// attributes and dimension settings are put back afterwards on every path.
//
// A damaged file (a value line that is not a number, a count past the point
// buffers, a missing file) shows "Die gewählte Austauschdatei ist fehlerhaft
// ..." with the last record code and sets ladefehler. A drawing read in
// normal mode is then closed by the caller (geaendert is cleared); a failed
// insert takes back every object and table it read and leaves the user's
// drawing and its changed mark as they were.
//
// Owns the flags below. Sets ladenaktiv while it runs; uses ladefehler and
// the load-cancel answers of the drawing reader; einfuegemodus and
// einfuegebeginn live with "Alles auswählen" (auswahlbefehle.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Set by the older import while it reads a converted file: the dimension
// record then holds a one-line text offset.
inline std::uint8_t dxfimport = 0;
inline std::uint8_t wmfimport = 0;
// The file name (without folder) of the file being imported: the name of the
// new layer in insert mode.
inline QString importdateiname;
// In insert mode: the layer slot of the new layer; 0 in normal mode.
inline std::uint8_t importplanteil = 0;

// The version line of the file read last, and the group begins not yet
// closed (may go negative on a malformed file).
inline QString mbaversion;
inline std::int32_t mbagruppentiefe = 0;

// Reads the MBA file of that name (see above).
void mbaladen(const QString& dateiname);
// The same for a file already in memory; dateiname gives the folder beside
// which pictures named by the file are looked up.
void mbaausdatenladen(const QByteArray& daten, const QString& dateiname);
// The same for the records the converter hands over (mbastrom.h).
class Mbastrom;
void mbastromladen(const Mbastrom& strom, const QString& dateiname);
