// What the open dialog with preview needs of the drawing files, without a
// widget: the preview picture from the start of a drawing file, and the
// dialog filters in their "text|patterns|text|patterns" form turned into the
// entries of Qt's file dialog.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The preview stored in the header of a drawing file (.QNZ, .PLA, .ZEI or
// .BAK with the magic "MK1.00" or "ZEI.01"). Reads only the start of the
// file. False, with bild untouched, for any other file, a file without a
// preview or one that ends early.
bool zeichnungsvorschaulesen(const QString& dateiname, QImage& bild);

// "Plan (*.PLA)|*.pla|Alle|*.qnz;*.zei;" -> {"Plan (*.PLA) (*.pla)",
// "Alle (*.qnz *.zei)"}: each text followed by its patterns, which Qt reads
// from the last parentheses.
QStringList dateifilterumwandeln(const QString& filter);
