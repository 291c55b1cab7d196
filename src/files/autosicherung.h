// Automatic saving and backup copies: the names the save command writes
// under. Widget-free and without program-wide state of its own; the saving
// options live with the other settings (shell/programmeinstellungen.h) and
// the callers pass them in.
//
// Names use "/" between folders. A drawing's extension is its last four
// characters (".QNZ").
#pragma once

#include <QString>
#include <array>
#include <span>

// The name the save command writes to: a name whose extension is not ".QNZ"
// (in any case) loses its extension, if it has one, and gets ".QNZ".
QString zeichnungsendungerzwingen(const QString& name);

// The proposal of the save-as dialog: the name with its extension replaced
// by ".qnz" (".qnz" appended to a name without one).
QString speichernunterVorschlag(const QString& name);

// The automatic save's copy of the drawing zeichnung (a ".QNZ" name):
// beside it as <name>_autosave.QNZ, or in the own folder when eigenerordner
// is set and ordner is not empty. Copies in the own folder carry a short
// code of the drawing's folder, so drawings of the same name from different
// folders keep copies of their own.
QString autosavename(const QString& zeichnung, bool eigenerordner, const QString& ordner);

// The backup copy of a ".QNZ" target: the same name with ".BAK".
QString sicherungsname(const QString& ziel);

// Before ziel is overwritten: copies the existing file to its backup name,
// an older backup deleted first. The target itself stays untouched, so a
// write that fails afterwards still leaves the old drawing under its name.
// False when the copy could not be made (the backup is then missing).
bool sicherungskopieanlegen(const QString& ziel, QString& backup);

// The recent-file list: the name moves to entry 0. Compared without regard
// to case, in the order entry 1..5, then 0; equal to entry 0 changes
// nothing; a new name pushes the last entry out.
void ringspeichereintragen(std::span<QString, 6> liste, const QString& name);

// Deletes the files of those names that exist (empty names are skipped).
void dateienloeschen(std::span<const QString> namen);

// The leftovers beside the program deleted at program end: the program's
// path with the extension ".bkp", and without extension + "_1.png".
void programmresteloeschen(const QString& programmdatei);
