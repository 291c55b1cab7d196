// A small rich-text (RTF) reader and writer for what the text editor shows:
// fonts, sizes, bold, italic, underline, colour, alignment and paragraphs,
// with \'xx and \uN characters. The reader distrusts every byte: it caps the
// size and the group depth, checks every number and the braces, and skips
// destinations it does not know; a damaged file gives a German reason and
// no text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

struct RtfLauf {
    QString text;
    int stil = 0;             // bold 1 + italic 2 + underline 4
    QString schrift;          // empty: none given
    double punkte = 0.0;      // size in points, 0: none given
    std::int32_t farbe = -1;  // 0x00BBGGRR, -1: automatic
};

struct RtfAbsatz {
    std::vector<RtfLauf> laeufe;
    int ausrichtung = 0;  // 0 left, 1 centred, 2 right
};

struct RtfText {
    std::vector<RtfAbsatz> absaetze;
};

// The largest file the reader takes.
inline constexpr qsizetype rtfhoechstgroesse = 32 * 1024 * 1024;

// True when daten starts like a rich-text file.
bool rtferkennen(QByteArrayView daten);
// False with the reason in fehler when the bytes are no sound RTF.
bool rtflesen(QByteArrayView daten, RtfText& aus, QString& fehler);
QByteArray rtfschreiben(const RtfText& text);
