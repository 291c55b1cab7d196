// Value lists: short arrays of numbers kept in one text value of a settings
// or pattern file, each item followed by ";" (the last one too), for example
// "1;1;2;3;4;5;" or "0,00;5,00;10,00;" under a German locale. Items go to the
// cells from 0 upward in list order; at most as many as the array has cells.
// Numbers are read with either decimal separator.
//
// Free functions without state. Conversion failures are thrown as
// Konvertierungsfehler (model/zahltexte.h) where a function says so.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

// Each value in fixed notation with two decimals after rounding to seven
// significant digits, the locale's separator ("2,00" / "2.00"); beyond seven
// integer digits the exponent form. Always true.
bool zahlenlisteschreiben(QString& text, std::span<const double> werte);
// Each value in decimal. Always true.
bool intlisteschreiben(QString& text, std::span<const std::int32_t> werte);

// Each item through listenwertlesen; an empty item gives 0. Throws for an
// item that is no number; the cells stored before keep their new values,
// cells without an item keep theirs.
bool zahlenlistelesen(const QString& text, std::span<double> zellen);
// Sets every cell to 0, then stores the items that are decimal integers; an
// empty or malformed item leaves its cell 0 but still takes its position.
bool intlistelesen(const QString& text, std::span<std::int32_t> zellen);
// 1 for an item whose integer value is 1, else 0. Throws for an item that is
// no decimal integer.
bool boollistelesen(const QString& text, std::span<std::uint8_t> zellen);
// Each item's integer value as a byte (its low eight bits). Throws like
// boollistelesen.
bool bytelistelesen(const QString& text, std::span<std::uint8_t> zellen);
// Each item's integer value; cells beyond the list keep what they held.
// Throws like boollistelesen.
bool intlistefuellen(const QString& text, std::span<std::int32_t> zellen);

// One decimal number with "," or "." as separator; an empty text is 0.
// Throws Konvertierungsfehler for a text that is no number.
double listenwertlesen(const QString& text);
// The strict integer conversion of the lists: decimal digits with an
// optional sign, nothing else (no blanks, no empty text). Throws
// Konvertierungsfehler otherwise, also beyond 32 bits.
std::int32_t listenganzzahllesen(const QString& text);

// True when the value of key in section of the profile file equals erwartet
// exactly (case-sensitive). A missing key or file reads as "keine Version".
bool versionpruefen(const QString& dateiname, const QString& abschnitt, const QString& schluessel,
                    const QString& erwartet);
