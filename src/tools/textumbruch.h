// Styled lines of flowing texts: measuring a line on the drawing surface's
// scale, re-wrapping a text word by word to a width, and the style digit of
// the bold, italic and underline switches.
//
// A line's style string holds one digit "0".."7" per character (bold 1 +
// italic 2 + underline 4); a string shorter than its line gives style 0 to
// the rest. Works on entries 1..fliestextzeilenanzahl of the line tables
// fliestextzeilen/fliestextformate (model/global.h).
//
// Owns the flowing-text working values below. Reads the font table of
// platform/fonts.h.
#pragma once

#include <QString>
#include <cstdint>

// Number of lines in the line tables (at most 255).
inline std::uint8_t fliestextzeilenanzahl = 0;
// The wrap width, in the unit of fliestextzeilenhoehe.
inline std::int32_t fliestextbreite = 0;
// Paragraph format: 0 left, 1 centred, 2 right, 4 no wrapping.
inline std::uint8_t fliestextformat = 4;
// The character height of the measuring font.
inline std::int16_t fliestextzeilenhoehe = 0;
// The angle of the measuring fonts, tenths of a degree.
inline std::int16_t fliestextwinkel = 0;
// The font name of the text being created or edited.
inline QString fliestextschrift;
// Bold, italic and underline switches of the text settings (1 = on).
inline std::uint8_t textfett = 0, textkursiv = 0, textunterstrichen = 0;

// The most lines a flowing text holds.
inline constexpr int maxtextzeilen = 255;

// The digit of textfett + textkursiv + textunterstrichen ("0".."7").
QString stilziffer();

// Width of a styled line, measured with fliestextschrift at
// fliestextzeilenhoehe; carriage returns are not measured.
std::int32_t textzeilenbreite(const QString& zeile, const QString& stil);

// Width of the first n characters of entry i of the line tables, measured
// with the font name last given to textumbrechen; 0 for n 0 or an empty line.
std::int32_t textzeilenteilbreite(int i, int n);

// Re-wraps entries 1..fliestextzeilenanzahl to fliestextbreite. A line that
// ends in a carriage return or not in a blank ends its paragraph; every
// paragraph starts a new line. At most 255 lines: what would go beyond is
// joined into the last one.
void textumbrechen(std::int32_t hoehe, const QString& fontname);

// Puts every variable of this unit back to its start state.
void textumbruch_init();
