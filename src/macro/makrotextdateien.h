// Text files of a macro: one file open for reading and one for writing at
// a time, line by line, in Windows-1252 with CR LF line ends. Both are
// closed at the end of every run.
#pragma once

#include <QFile>
#include <memory>

#include "macro/makrointerpreter.h"

inline std::unique_ptr<QFile> lesedatei;
inline std::uint8_t lesedateioffen = 0;
inline std::unique_ptr<QFile> schreibdatei;
inline std::uint8_t schreibdateioffen = 0;

void textdateibefehleeintragen(Befehlstabelle& tabelle);

// Closes both files when open.
void makrodateienschliessen();
