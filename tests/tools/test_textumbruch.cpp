// Measuring and re-wrapping styled flowing-text lines.
#include <gtest/gtest.h>

#include <QStringList>

#include "model/global.h"
#include "tools/textumbruch.h"

namespace {

// Drives the wrapping of flowing text through the global line and style arrays and compares the
// resulting lines with expected ones. A test fills the arrays with zeilen(), calls umbrechen()
// with a width and reads the lines back with ergebnis(), so input and result share the same
// storage. Lines count from 1, and each style string holds one digit per character of its line.
// Widths are measured with breite() instead of being written as numbers, so they follow the font
// in use.
class Umbruch : public ::testing::Test {
protected:
    void SetUp() override {
        textumbruch_init();
        for (int i = 0; i < maxfliestextzeilen; ++i) {
            fliestextzeilen[i].clear();
            fliestextformate[i].clear();
        }
        fliestextschrift = QStringLiteral("Arial");
        fliestextzeilenhoehe = hoehe;
    }
    void TearDown() override { textumbruch_init(); }

    // Only the slots up to the new count are written, so higher ones keep their old text. The
    // count is stored in a byte, which limits a list to 255 lines.
    static void zeilen(const QStringList& z) {
        fliestextzeilenanzahl = static_cast<std::uint8_t>(z.size());
        for (int i = 0; i < z.size(); ++i) {
            fliestextzeilen[i + 1] = z[i];
            fliestextformate[i + 1] = QString(z[i].size(), u'0');
        }
    }
    static std::int32_t breite(const QString& z) { return textzeilenbreite(z, QString()); }
    static QStringList ergebnis() {
        QStringList z;
        for (int i = 1; i <= fliestextzeilenanzahl; ++i) z << fliestextzeilen[i];
        return z;
    }
    static void umbrechen(std::int32_t b) {
        fliestextbreite = b;
        textumbrechen(hoehe, QStringLiteral("Arial"));
    }

    static constexpr std::int32_t hoehe = 100;
};

}  // namespace

TEST_F(Umbruch, TwoWordsSplitWithTheBlankAtTheEndOfTheFirstLine) {
    const std::int32_t a = breite(QStringLiteral("abc ")), ganz = breite(QStringLiteral("abc def"));
    ASSERT_LT(a, ganz);
    zeilen({QStringLiteral("abc def")});
    // The middle of both widths lets "abc " fit but not the whole line, whatever the font
    // measures.
    umbrechen((a + ganz) / 2);
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("abc "), QStringLiteral("def")}));
    EXPECT_EQ(fliestextformate[1], QStringLiteral("0000"));
}

// A line must be narrower than the width: at exactly its own width it is split, one unit more
// keeps it whole.
TEST_F(Umbruch, AnEqualWidthIsTooWide) {
    zeilen({QStringLiteral("abc def")});
    umbrechen(breite(QStringLiteral("abc def")));
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("abc "), QStringLiteral("def")}));
    zeilen({QStringLiteral("abc def")});
    umbrechen(breite(QStringLiteral("abc def")) + 1);
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("abc def")}));
}

TEST_F(Umbruch, AWordWiderThanTheWidthStandsAloneAlsoWhenFirst) {
    const std::int32_t b = breite(QStringLiteral("Donaudampfschiff")) / 2;
    zeilen({QStringLiteral("Donaudampfschiff a b")});
    // At half the word's width no break can make it fit, so it gets a line of its own instead of
    // being cut.
    umbrechen(b);
    EXPECT_EQ(ergebnis(),
              QStringList({QStringLiteral("Donaudampfschiff "), QStringLiteral("a b")}));
    zeilen({QStringLiteral("a Donaudampfschiff b")});
    umbrechen(b);
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("a "), QStringLiteral("Donaudampfschiff "),
                                       QStringLiteral("b")}));
}

TEST_F(Umbruch, ALineWithoutATrailingBlankEndsItsParagraph) {
    // Nothing glues "abc" to "def"; a soft break after a blank is rejoined.
    zeilen({QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("gh "),
            QStringLiteral("ij"), QString(), QStringLiteral("k\r")});
    // The width is far beyond these lines, so every break that remains is a paragraph end and not
    // a wrap.
    umbrechen(100000);
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("abc"), QStringLiteral("def"),
                                       QStringLiteral("gh ij"), QString(), QStringLiteral("k\r")}));
}

TEST_F(Umbruch, StylesTravelWithTheirCharactersAndChangeTheWidth) {
    const std::int32_t normal = textzeilenbreite(QStringLiteral("Wort"), QStringLiteral("0000"));
    const std::int32_t fett = textzeilenbreite(QStringLiteral("Wort"), QStringLiteral("1111"));
    EXPECT_GT(fett, normal);
    // The closing "\r" has a style digit of its own but adds no width.
    EXPECT_EQ(textzeilenbreite(QStringLiteral("Wort\r"), QStringLiteral("00000")), normal);
    fliestextzeilenanzahl = 1;
    fliestextzeilen[1] = QStringLiteral("ab cd");
    fliestextformate[1] = QStringLiteral("11055");
    umbrechen(breite(QStringLiteral("ab ")) + 2);
    EXPECT_EQ(ergebnis(), QStringList({QStringLiteral("ab "), QStringLiteral("cd")}));
    EXPECT_EQ(fliestextformate[1], QStringLiteral("110"));
    EXPECT_EQ(fliestextformate[2], QStringLiteral("55"));
    EXPECT_EQ(textzeilenteilbreite(1, 0), 0);
}

TEST_F(Umbruch, AtMost255LinesTheRestJoinedIntoTheLast) {
    QStringList z;
    for (int i = 0; i < 255; ++i) z << QStringLiteral("w");
    zeilen(z);
    fliestextzeilen[255] = QStringLiteral("x y z");
    // The style string is replaced along with the text, since five characters need five digits.
    fliestextformate[255] = QStringLiteral("00000");
    umbrechen(breite(QStringLiteral("x")) + 1);
    EXPECT_EQ(fliestextzeilenanzahl, 255);
    EXPECT_EQ(fliestextzeilen[254], QStringLiteral("w"));
    EXPECT_EQ(fliestextzeilen[255], QStringLiteral("x y z"));
    EXPECT_EQ(fliestextformate[255].size(), 5);
}

TEST_F(Umbruch, TheStyleDigitOfTheSwitches) {
    textfett = 1;
    textkursiv = 0;
    textunterstrichen = 1;
    // Bold counts 1 and underlined 4, which makes 5.
    EXPECT_EQ(stilziffer(), QStringLiteral("5"));
    textkursiv = 2;  // only exactly 1 counts
    EXPECT_EQ(stilziffer(), QStringLiteral("5"));
}
