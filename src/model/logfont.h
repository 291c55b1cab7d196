// The program-wide font description: one logical-font record from which the
// text and dimension drawers create their fonts, and which the dimension
// geometry measures with. It lives in the model because the boxes and pick
// outlines of dimensions measure their texts exactly as the drawers do.
//
// Owns logfont. Changes nothing else.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/canvas.h"

// The fields of a Windows LOGFONT.
struct TLogFont {
    std::int32_t lfHeight = 0;  // < 0: character height in pixels
    std::int32_t lfWidth = 0;   // 0: the face's own aspect
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;  // tenths of a degree, counter-clockwise
    std::int32_t lfWeight = 0;       // 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;  // at most 31 characters
    bool operator==(const TLogFont&) const = default;
};

inline TLogFont logfont;

// Fills logfont completely: height -hoehe, the angle as escapement and
// orientation (tenths of a degree), weight 700 when bold, ANSI, stroke clip
// precision, proof quality, variable pitch; a face name beyond 31 characters
// is cut.
void logfontsetzen(std::int32_t hoehe, std::int32_t breite, std::int32_t winkel, bool fett,
                   bool kursiv, bool unterstrichen, const QString& fontname);

// The canvas font made from logfont (CreateFontIndirect).
platform::Font logfontschrift();
