/*
 * Checks how a Windows face name, height, weight and style become a QFont, and how large text set
 * in it measures. The test of installed faces needs the Liberation and DejaVu families on the
 * machine. A positive height means the whole cell and a negative one the em, so the same number
 * gives different font sizes depending on its sign.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <climits>

#include "platform/fonts.h"

using namespace platform;

TEST(Fonts, FaceNamesMap) {
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"TIMES NEW ROMAN", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"", "Liberation Sans"},
        {"Some Face", "Some Face"},
    };
    for (const auto& [windows, installed] : cases) EXPECT_EQ(mapFaceName(windows), installed);
}

TEST(Fonts, MappedFacesAreInstalled) {
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        const QFont f = windowsFont(face, 20);
        // QFontInfo names the family that Qt really picked. A missing font is substituted silently
        // and would show up here as another name.
        EXPECT_EQ(QFontInfo(f).family(), mapFaceName(face)) << face;
    }
}

TEST(Fonts, PositiveHeightIsTheCellHeight) {
    for (int h : {8, 13, 20, 50, 138, 400}) {
        for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
            const QFont f = windowsFont(face, h, 400, false, false);
            EXPECT_NEAR(textHeight(f), h, 1.0) << face << " " << h;
        }
    }
}

TEST(Fonts, NegativeHeightIsTheEmHeight) {
    const QFont f = windowsFont("Arial", -100);
    EXPECT_EQ(f.pixelSize(), 100);
    EXPECT_GT(textHeight(f), 100.0);  // the cell adds the internal leading
}

TEST(Fonts, ZeroHeightGivesTheDefaultCell) {
    // Height 0 asks for no particular size and gets a cell of about 16 pixels.
    EXPECT_NEAR(textHeight(windowsFont("Arial", 0)), 16.0, 1.0);
}

TEST(Fonts, WeightStyleAndWidth) {
    const QFont normal = windowsFont("Arial", 40, 400, false, false);
    const QFont bold = windowsFont("Arial", 40, 700, false, false);
    // Weight 0 leaves the weight open and must give the same normal weight as 400.
    const QFont italicUnderlined = windowsFont("Arial", 40, 0, true, true);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(italicUnderlined.weight(), QFont::Normal);
    EXPECT_TRUE(italicUnderlined.italic());
    EXPECT_TRUE(italicUnderlined.underline());
    EXPECT_TRUE(QFontInfo(bold).bold());
    const QString text = "Wandstärke 240 mm";
    EXPECT_GT(textWidth(bold, text), textWidth(normal, text));
    EXPECT_GT(textWidth(normal, text + "x"), textWidth(normal, text));
    EXPECT_EQ(textWidth(normal, QString()), 0.0);
}

TEST(Fonts, OddInputsDoNotCrash) {
    // INT_MIN has no positive counterpart in an int, so simply negating it for the em height would
    // overflow. Even at these extremes the pixel size has to stay above 0.
    for (int h : {INT_MIN, -1, 1, INT_MAX}) {
        const QFont f = windowsFont("No Such Face", h, 9999, false, false);
        EXPECT_GT(f.pixelSize(), 0) << h;
        EXPECT_GT(textHeight(f), 0.0) << h;
        EXPECT_GE(textWidth(f, "abc"), 0.0);
    }
    EXPECT_EQ(windowsFont("Arial", 20, -5).weight(), QFont::Normal);
}
