// Line patterns: the set-up of the line-pattern tables (the eight built-in
// dash patterns, the start values of the user patterns), the old user dash
// patterns of "Linien.ini" beside the program (read only), the line-pattern
// files ".qlm" with "standard.qlm", and the six multi-line styles of the
// settings file.
//
// Fills the line-pattern tables of global.h and sets aktlinientyp. Owns the
// multi-line styles. Reads programFolder() and writableFolder() (platform).
//
// A ".qlm" file is text, one value per line, CR LF, Windows-1252, 601 lines:
// "QLM"; 20 blocks of 15 lines for the complex patterns (name; "TRUE" or
// "FALSE" for a fixed section length; the length; twelve section codes);
// 20 blocks of 15 lines for the simple patterns of dash rows 11..30 (name;
// period and count written with "."; twelve lengths). Numbers are written in
// the locale's form and read with either decimal separator.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The multi-line tool's six lines: drawn or not, distance in mm, pen, line
// style and colour of line n (cells 0..5).
inline constexpr int mehrfachlinienanzahl = 6;
inline std::array<std::uint8_t, mehrfachlinienanzahl> mehrfachliniedarstellen{};
inline std::array<double, mehrfachlinienanzahl> mehrfachlinieabstand{};
inline std::array<std::uint8_t, mehrfachlinienanzahl> mehrfachliniestift{};
inline std::array<std::uint8_t, mehrfachlinienanzahl> mehrfachliniestil{};
inline std::array<std::int32_t, mehrfachlinienanzahl> mehrfachliniefarbe{};

// Puts the multi-line styles back to their start state (zeroed).
void linienmuster_init();

// Rebuilds the line-pattern tables: solid current line type, built-in dash
// rows 1..8, user rows 11..30 with 12 mm periods of six 2 mm lengths named
// "Selbstdefiniert 1..20", then "Linien.ini", the start names and values of
// the complex and simple patterns, then "standard.qlm" over them; finally the
// line-style pictures are redrawn. A damaged "Linien.ini" changes nothing of
// its own; its Konvertierungsfehler is thrown once everything else is set.
void linienstileinit();

// Reads "Linien.ini" of the program folder into dash rows 11.. and
// eigenestrichmusternamen: each pattern's six lengths of "Abstand" rounded
// to whole mm, their sum as the period, count 6. 0 when the file is missing
// or its version is not "1.03", else 1 (also for more than 20 names, which
// reads nothing). A malformed list throws Konvertierungsfehler and changes
// nothing.
int linienmusterladen();

// Reads a line-pattern file into the complex patterns, the names and dash
// rows 11..30. False without a change when the file is missing or its first
// line is not exactly "QLM"; false with message 60103 and without a change
// when it is damaged or cut short. A fixed length that is no number keeps
// the old length.
bool linienmusterdateilesen(const QString& pfad);

// Writes the tables as a line-pattern file, replacing an old file only when
// the new one is complete. False with a message when it could not be written.
bool linienmusterdateischreiben(const QString& pfad);

// The file's bytes for the current tables.
QByteArray linienmusterdateiinhalt();

// "standard.qlm": the one in writableFolder(), else the one in the program
// folder (names compared without case); empty when there is none.
QString standardlinienmusterdatei();

// "als Standard": writes "standard.qlm" into writableFolder(), only when a
// "standard.qlm" exists already; otherwise does nothing and returns false.
bool standardlinienmusterspeichern();

// Section "Mehrfachlinien" of the settings file at einstellungsdatei (lists
// "darstellen", "Abstand", "Stift", "Stil", "Farbe"). False for an empty
// path. A malformed list throws Konvertierungsfehler and changes nothing.
// Missing keys give a wall drawn from its inner face: lines at 0, 115, 175,
// 240, 300 and 365 mm (the faces of 11,5 to 36,5 cm masonry, the last also
// the outer face of 24 cm masonry with 12,5 cm insulation), pen 4, solid,
// black, the lines at 0, 240 and 365 mm drawn.
bool mehrfachlinienladen(const QString& einstellungsdatei);
