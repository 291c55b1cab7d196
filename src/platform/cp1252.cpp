/*
 * Converts between UTF-16 text and Windows-1252 bytes. Decoding looks each byte up in a 256-entry
 * table built at compile time. Encoding passes the ranges shared with Latin-1 straight through and
 * searches the 32 special entries for the rest.
 */
#include "platform/cp1252.h"

#include <array>

namespace platform {

namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 32; ++i) t[0x80 + i] = kHigh[i];
    return t;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

}  // namespace

QChar fromCp1252Char(unsigned char byte) {
    return QChar(kTable[byte]);
}

char toCp1252Char(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    // U+20AC sits at index 0 and becomes byte 0x80. U+0080 is in neither range nor table, so it
    // ends as '?'.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) return static_cast<char>(0x80 + i);
    }
    return '?';
}

QString fromCp1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    // Read as unsigned, since a plain char may be negative above 0x7F and would index before the
    // table.
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) dst[i] = kTable[src[i]];
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair stands for one character outside the code page.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        // For a pair, c is still the high half, which no table entry matches, so one '?' results.
        out.append(toCp1252Char(c));
    }
    return out;
}

}  // namespace platform
