// The drawing writer: writes the whole drawing as a "ZEI.01" drawing file
// (layout in zeichnungsformat.h) to zeichnungsdateiname. Every save goes
// through it: save and save-as, the automatic save and its backup copies,
// and the emergency save.
//
// The file is built in memory (with a 168 x 168 preview, drawn by
// zeichnungsvorschau.h, except in the emergency save) and then replaces the old file in
// one step, so a failed write leaves the old file as it was. The objects
// written are those alive at the current undo step; snapshot copies and
// deleted objects never reach the file.
//
// Sets dateioperationlaeuft while it runs. Reads the store, the layer and
// pen tables, the drawing values of zeichnungsformat.h, the texture and
// hatch lists, notsicherungerfolgt and griffeangezeigt. Reports progress
// and the time taken through the shell hooks.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

// Writes the drawing to zeichnungsdateiname, replacing a file of that name.
// True when the file was written. On failure it has said why: "Fehler beim
// Speichern aufgetreten!" when building the file failed, "Die Zeichnung
// konnte nicht gespeichert werden." and the reason when the disk refused it;
// the old file is then untouched. geaendert is left to the caller.
bool zeichnungspeichern();

// What one build of the file gives.
struct Zeichnungsdaten {
    QByteArray daten;
    std::int32_t nichtgeschrieben = 0;  // objects that failed and were left out
};

// Builds the complete file in memory (with the preview unless mitvorschau is
// false). Objects that fail are left out and counted; a failure outside the
// objects throws.
Zeichnungsdaten zeichnungsdatenerzeugen(bool mitvorschau);

// The preview of block 1: the sheet drawn into a 168 x 168 24-bit picture
// (white where nothing is drawn; zeichnungsvorschau.h draws it), and that
// picture as a BMP file. The user's objects are only read. Empty when drawing
// or encoding failed.
QImage zeichnungsvorschau();
QByteArray zeichnungsvorschaubmp();

// Installs the drawing writer as shellhooks.zeichnungspeichern and the
// emergency save as shellhooks.notsicherung; the shell calls it at start-up.
void zeichnungsdateien_init();
