// The store guards itself: the structure check walks the drawing list for
// broken group brackets between commands, and the emergency save writes the
// drawing to "Notsicherung.qnz" beside the current drawing and ends the
// program. The emergency save runs at most once per run.
#pragma once

#include <QString>
#include <cstdint>

inline std::uint8_t strukturpruefunglaeuft = 0;
inline std::uint8_t stoerunggemeldet = 0;
inline std::uint8_t notsicherungerfolgt = 0;
inline std::uint8_t abbruchanforderung = 0;
// 1 while a drawing or symbol file is read or written.
inline std::uint8_t dateioperationlaeuft = 0;
// 1 while a file reader (drawing, symbol, exchange format) runs; "&Alles"
// then selects without deselecting first.
inline std::uint8_t ladenaktiv = 0;

// The file name of the current drawing (what the main window's save dialog
// holds); empty for a drawing that was never saved.
inline QString zeichnungsdateiname;

// The emergency file: the folder of the current drawing + "Notsicherung.qnz".
QString notsicherungsdateiname();

void strukturpruefen();
void notsicherung();

// Resets this unit's state (new program run, tests).
void strukturpruefung_init();
