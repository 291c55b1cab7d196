/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, for whole
 * strings and for single characters, which must agree with each other. After a round trip of the
 * 256 byte values come fixed pairs, then bytes without a printable character and characters
 * without a byte.
 */
#include <gtest/gtest.h>

#include "platform/cp1252.h"

using namespace platform;

TEST(Cp1252, AllBytesRoundTrip) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    const QString text = fromCp1252(all);
    // One byte must give exactly one UTF-16 unit, or text[i] below would not belong to byte i.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    for (int i = 0; i < 256; ++i) {
        const QChar c = fromCp1252Char(static_cast<unsigned char>(i));
        EXPECT_EQ(c, text[i]) << i;
        EXPECT_EQ(static_cast<unsigned char>(toCp1252Char(c)), i) << i;
    }
}

TEST(Cp1252, KnownCharacters) {
    struct Case {
        const char* utf8;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Größe", QByteArray("Gr\xF6\xDF"
                             "e")},
        {"Ø", QByteArray("\xD8")},
        {"±", QByteArray("\xB1")},
        {"€", QByteArray("\x80")},
        {"…", QByteArray("\x85")},
        {"–", QByteArray("\x96")},
        {"Ÿ", QByteArray("\x9F")},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(toCp1252(text), c.bytes) << c.utf8;
        EXPECT_EQ(fromCp1252(c.bytes), text) << c.utf8;
    }
}

TEST(Cp1252, UndefinedBytesAreC1Controls) {
    // An undefined byte keeps its number as code point, so 0x81 gives U+0081 and survives the
    // round trip.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(fromCp1252Char(b).unicode(), b);
    }
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(toCp1252(QString::fromUtf8("a中b")), "a?b");
    // U+0080 is a C1 control that the code page puts elsewhere (0x80 is the euro).
    EXPECT_EQ(toCp1252Char(QChar(0x0080)), '?');
    // A surrogate pair is one character; a lone surrogate is one too.
    EXPECT_EQ(toCp1252(QString::fromUtf8("x😀y")), "x?y");
    // The high surrogate has no partner: it alone becomes '?', and the z must not be swallowed as
    // its second half.
    EXPECT_EQ(toCp1252(QString(QChar(0xD800)) + "z"), "?z");
    EXPECT_EQ(toCp1252(QString(QChar(0xDC00))), "?");
}

TEST(Cp1252, EmptyInput) {
    EXPECT_TRUE(fromCp1252(QByteArrayView()).isEmpty());
    EXPECT_TRUE(toCp1252(QString()).isEmpty());
}
