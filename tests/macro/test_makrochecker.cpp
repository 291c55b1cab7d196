/*
 * Checks the way from macro source text to the token list and to a .MAK file and back. checkzeile
 * is tried alone, one line at a time, and returns tokens together with style spans. checksource
 * runs over a whole text and fills the global list Programm and the counter tokenanzahl, which
 * makrodateischreiben then writes out and makrodateilesen reads back. These tests use no fixture,
 * so each one compiles its own source before it looks at the globals.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "macro/makrochecker.h"
#include "makrofixture.h"

namespace {

using S = Quelltextstil;

// A span is {start, length, style}, counted in characters from 0. For "12 {" the brace is the
// fourth character, hence {3, 1, S::fett}.
struct Zeilenfall {
    const char* zeile;
    QStringList tokens;
    std::vector<Stilspanne> spannen;
};

TEST(Makrochecker, ZeilenGebenTokensUndStile) {
    // A literal's token carries this prefix and loses its outer parentheses, so it cannot be
    // mistaken for a plain word with the same text.
    const QString l = literalpraefix;
    const Zeilenfall faelle[] = {
        {"12 {", {"12", "{"}, {{3, 1, S::fett}}},
        {"(Hallo Welt) ALERT",
         {l + "Hallo Welt", "ALERT"},
         {{0, 1, S::fett}, {1, 10, S::blau}, {11, 1, S::fett}, {13, 5, S::fett}}},
        // Inner parentheses stay; a character right after the closing one
        // starts the next word.
        {"(a (b) c)x y",
         {l + "a (b) c", "x", "y"},
         {{0, 1, S::fett}, {1, 7, S::blau}, {8, 1, S::fett}}},
        // Last on its line without a blank inside: one word, no literal.
        {"1 (abc)", {"1", "(abc)"}, {}},
        {"12% 3", {"12%", "3"}, {}},
        // "%" inside the first word before a later blank and "(": all comment.
        {"a%b c (x)", {}, {{1, 8, S::grau}}},
        {"add 1 %c (x)", {"add", "1"}, {{0, 3, S::fett}, {6, 6, S::grau}}},
        {"1 %", {"1"}, {{2, 1, S::grau}}},
        {"%", {}, {{0, 1, S::grau}}},
        {"\tDUP\t\tpop", {"DUP", "pop"}, {{1, 3, S::fett}, {6, 3, S::fett}}},
        {"(offen bis zum Ende", {l + "offen bis zum Ende"}, {{0, 1, S::fett}, {1, 18, S::blau}}},
        {"  ADDD  ", {"ADDD"}, {}},
        {"", {}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const Zeilenergebnis e = checkzeile(QString::fromUtf8(f.zeile));
        EXPECT_EQ(e.tokens, f.tokens);
        EXPECT_EQ(e.spannen, f.spannen);
    }
}

TEST(Makrochecker, SchluesselwoerterOhneRuecksichtAufGrossschreibung) {
    EXPECT_EQ(schluesselwortindex("add"), 6);
    EXPECT_EQ(schluesselwortindex("Xor"), 147);
    EXPECT_EQ(schluesselwortindex("!"), 0);
    EXPECT_EQ(schluesselwortindex("ADDD"), -1);
    // Pieces of the joined keyword text are no keywords.
    EXPECT_EQ(schluesselwortindex("ABS$&&$ACOS"), -1);
    // Every keyword sits between "&$" and "$&" in the joined text, so the expected start is the
    // three framed words "!", "%" and "{".
    befehlsketteaufbauen();
    EXPECT_TRUE(befehlskette.startsWith(QStringLiteral("&$!$&&$%$&&${$&")));
}

TEST(Makrochecker, UebersetzenEndetMitZweiRauten) {
    ASSERT_TRUE(checksource(QString(), true, false));
    EXPECT_EQ(Programm.texte(), (QStringList{"#", "#"}));
    // tokenanzahl leaves out the two closing "#" rows, so the list is two rows longer than the
    // count.
    EXPECT_EQ(tokenanzahl, 0);
    ASSERT_TRUE(checksource(QStringLiteral("1 2\r\n\r\n% nichts (x)\n ADD"), true, false));
    EXPECT_EQ(Programm.texte(), (QStringList{"1", "2", "ADD", "#", "#"}));
    EXPECT_EQ(tokenanzahl, 3);
}

TEST(Makrochecker, FaerbenLaesstDieTokenlisteInRuhe) {
    ASSERT_TRUE(checksource(QStringLiteral("1 2 ADD"), true, false));
    puffer = QStringList{"DUP", "x"};
    std::vector<Gefaerbtezeile> gefaerbt;
    ASSERT_TRUE(checksource(QStringLiteral("DUP\ny POP"), false, true, &gefaerbt));
    ASSERT_EQ(gefaerbt.size(), 1u);  // only the changed line
    EXPECT_EQ(gefaerbt[0].zeile, 1);
    EXPECT_EQ(gefaerbt[0].spannen, (std::vector<Stilspanne>{{2, 3, S::fett}}));
    // Still 1, 2, ADD and two closing rows from the first call, since colouring alone must not
    // touch the list.
    EXPECT_EQ(Programm.anzahl(), 5);
    ASSERT_TRUE(checksource(QStringLiteral("DUP"), true, true, &gefaerbt));
    EXPECT_EQ(Programm.texte(), (QStringList{"#", "#"}));
}

TEST(Makrochecker, ZuVieleTokensWerdenAbgelehnt) {
    // 660 lines of 100 tokens make 66000, which is over the limit. A refused source leaves the
    // list empty instead of cut short.
    const QString zeile = QStringLiteral("1 ").repeated(100);
    QStringList zeilen;
    for (int i = 0; i < 660; ++i) zeilen << zeile;
    EXPECT_FALSE(checksource(zeilen.join(u'\n'), true, false));
    EXPECT_EQ(Programm.anzahl(), 0);
}

TEST(Makrochecker, MakdateiByteFuerByte) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("t.MAK"));
    // The expected bytes are Latin-1 with CRLF after every row, so ü is the single byte FC. The
    // string literal is split after \xDF because the following e is a hex digit and would join the
    // escape.
    struct Fall {
        QString quelle;
        QByteArray bytes;
    } faelle[] = {
        {QStringLiteral("(Grüße §x) ALERT\n1 2 ADD"),
         QByteArray("$@\xA7Gr\xFC\xDF"
                    "e \xA7x\r\nALERT\r\n1\r\n2\r\nADD\r\n#\r\n#\r\n")},
        {QString(), QByteArray("#\r\n#\r\n")},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(checksource(f.quelle, true, false));
        ASSERT_TRUE(makrodateischreiben(pfad, Programm));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), f.bytes);
        QStringList zeilen;
        ASSERT_TRUE(makrodateilesen(pfad, zeilen));
        EXPECT_EQ(zeilen, Programm.texte());
    }
    // LF line ends read the same.
    QFile lf(pfad);
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    lf.write("1\nDUP\r\n#\n#\n");
    lf.close();
    QStringList zeilen;
    ASSERT_TRUE(makrodateilesen(pfad, zeilen));
    EXPECT_EQ(zeilen, (QStringList{"1", "DUP", "#", "#"}));
    EXPECT_FALSE(makrodateilesen(dir.filePath(QStringLiteral("fehlt.mak")), zeilen));
}

}  // namespace
