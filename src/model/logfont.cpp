#include "model/logfont.h"

void logfontsetzen(std::int32_t hoehe, std::int32_t breite, std::int32_t winkel, bool fett,
                   bool kursiv, bool unterstrichen, const QString& fontname) {
    // Deliberately leaves speicherumbau alone: clearing it here would let
    // the structure check walk a store that is being rebuilt.
    TLogFont f;
    f.lfHeight = -hoehe;
    f.lfWidth = breite;
    f.lfEscapement = winkel;
    f.lfOrientation = winkel;
    f.lfWeight = fett ? 700 : 400;
    f.lfItalic = kursiv ? 1 : 0;
    f.lfUnderline = unterstrichen ? 1 : 0;
    f.lfStrikeOut = 0;
    f.lfCharSet = 0;
    f.lfOutPrecision = 0;
    f.lfClipPrecision = 2;
    f.lfQuality = 2;
    f.lfPitchAndFamily = 2;
    f.lfFaceName = fontname.left(31);
    logfont = std::move(f);
}

platform::Font logfontschrift() {
    platform::Font f;
    f.face = logfont.lfFaceName;
    f.height = logfont.lfHeight;
    f.escapement = logfont.lfEscapement;
    f.weight = logfont.lfWeight;
    f.italic = logfont.lfItalic != 0;
    f.underline = logfont.lfUnderline != 0;
    return f;
}
