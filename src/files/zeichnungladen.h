// The drawing reader: turns a drawing file of any accepted family ("ZEI.01"
// sub-versions up to 9, the older .ZEI and .PLA magics "Vorbek", "vOrbek",
// "vK1.01", "vK1.02" and "MK1.00"; layout in zeichnungsformat.h) into the
// drawing in the store, or merges it into the current drawing.
//
// The file is read whole into memory and parsed with bounds-checked reads.
// Every record is read completely before anything is built from it, so a
// damaged record builds nothing; in a marked file the reader resynchronises
// on the next end mark. Objects go into the store in stored units, exactly
// as the file holds them, with the current-attribute globals set from the
// attribute records; those globals are put back afterwards.
//
// A damaged or truncated file keeps what can be read: damaged blocks and
// records are skipped to the next end mark (an unmarked file ends at its
// first damage), open groups are closed, and then one warning says that
// parts of the drawing may be missing; the drawing is left marked changed
// (zeichnunggeaendert), so that the user notices and a backup copy keeps the
// original. A drawing read clean is marked unchanged, a merge changed. The
// caller must not clear the mark after a load.
//
// A load that fails leaves every drawing value, the store, the selection,
// the undo steps and the changed mark as they were before the call. It fails
// only for a file that cannot be read, for an unknown magic, for a header cut
// short, and for "Alles verwerfen". The caller then shows ladefehlermelden().
//
// Owns the flags below. Writes the layer, pen and sheet tables, the drawing
// values of zeichnungsformat.h, the dimension defaults, the freehand values,
// the line-pattern tables, the project data, the texture and hatch lists;
// sets dateioperationlaeuft and ladenaktiv while it runs. Writes hatch files that come with
// a drawing into the drawing hatch folder. Reaches the main window through
// shellhooks (progress, load-cancel question, lists to refresh).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "model/strukturpruefung.h"

// Set by the caller: 1 = merge into the current drawing ("Zuladen...").
inline std::uint8_t zuladenaktiv = 0;
// Set when the load failed; the caller tests and clears it.
inline std::uint8_t ladefehler = 0;
// The answers of the load-cancel dialog; allesverwerfen is also set by the
// reader for a file that is no drawing (whose message it has shown itself).
inline std::uint8_t folgendesverwerfen = 0;
inline std::uint8_t allesverwerfen = 0;
// In a merge: the layer slots in use before it.
inline std::uint8_t vorhandeneplanteile = 0;
// The system debugger's "Laden im Fehlerfall abbrechen": stop at the first
// damaged record, keeping what was read before it.
inline std::uint8_t ladenimfehlerfallabbrechen = 0;

// Reads the drawing file of that name (see above). The folder of the name is
// where the picture side files of unmarked files are looked up.
void zeichnungladen(const QString& dateiname);

// The same for a file already in memory; dateiname only gives the folder of
// side files (empty: none are read).
void zeichnungausdatenladen(const QByteArray& daten, const QString& dateiname);

// For the callers after a load: shows "Die gewählte Datei ist defekt und
// kann nicht verwendet werden." when the load failed and no message has been
// shown for it yet.
void ladefehlermelden();

// The pen 1..24 of the current pen table whose width is nearest to breite
// (mm); 0 for width 0. Ties keep the lower pen.
void stiftzubreite(double breite, std::uint8_t& stift);

// Empties the names of all 64 layers and their sublayers.
void ebenenmenusloeschen();
