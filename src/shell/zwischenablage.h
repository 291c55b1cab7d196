// The clipboard of the main window: the selection goes out in the program's
// own format, as a metafile or as a bitmap, and pictures, metafiles and the
// own format come back in.
//
// The own format is a symbol file in the user's private runtime folder
// (zwischenablagedatei); the clipboard holds only a marker naming the file's
// SHA-256 digest, so that two running copies of the program exchange
// objects and a paste reads nothing but the file that was copied. The
// metafile form is an EMF (with an SVG beside it for other programs), the
// bitmap form a picture of the selection at the current zoom. The older
// product line's "ZVG-Format" marker pastes its symbol file
// fremdzwischenablagedatei the same way.
#pragma once

#include <QByteArray>
#include <QString>

// The clipboard type of the own format's marker.
QString zwischenablagemarkertyp();

// Copies the selection in the form zwischenablageformat (0 own format,
// 1 metafile, 2 bitmap; anything else counts as 0). False when the file or
// picture could not be made: then the user was told and the clipboard is as
// it was.
bool zwischenablagekopieren();

// The paste: a picture or metafile becomes one selected object, the own
// format a selected copy of what was copied, scaled to the current layer's
// scale and placed at the reference point or the sheet's corner; each in one
// undo step. True when something was pasted.
bool zwischenablageeinfuegen();

// The clipboard holds something the paste takes.
bool zwischenablageeinfuegbar();

// Deletes the own-format file at the end of the run, but only while the
// clipboard still holds this run's marker: another copy of the program may
// have put its own there.
void zwischenablageaufraeumen();

// The marker for the bytes of a file (what a copy puts on the clipboard).
QByteArray zwischenablagemarker(const QByteArray& dateibytes);

// The next redraw covers only this box (stored units) widened by 10 pixels.
void teilneuzeichnenbereich(double xmin, double ymin, double xmax, double ymax);
