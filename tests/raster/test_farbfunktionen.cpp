/*
 * Checks the operations that change colour: level reduction, greyscale, inversion, shifts of hue,
 * lightness and single parts, alpha steps and the soft edge. The picture cases put an image in the
 * store, run an operation and read pixels or mask back from the object that now holds the result.
 * Operations act on global state such as bildobjekt, abbruchflag and aktundostufe, so calls within
 * one test build on each other and can't be reordered.
 */
#include <QByteArray>

#include "model/attribute.h"
#include "platform/messagebox.h"
#include "raster/farbfunktionen.h"
#include "rasterfixture.h"
#include "render/verlaeufe.h"

namespace {

using Farbfunktionen = Raster;

QColor pixel(const QImage& b, int x, int y) {
    return b.pixelColor(x, y);
}

// Red sits in the low byte, blue in the third. The hues expected below lie 120 degrees on from the
// usual circle: red 0, green 127, blue 254 is 210 there and 330 here.
std::uint16_t farbtonvon(std::int32_t c) {
    std::uint16_t h = 0;
    std::uint8_t l = 0, s = 0;
    rgbzuhsl(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, h, l, s);
    return h;
}

TEST_F(Farbfunktionen, GreyInvertAndLevelsPerPixel) {
    QImage b = bild(8, 1);
    const int werte[8] = {0, 8, 15, 16, 32, 200, 248, 255};
    for (int x = 0; x < 8; ++x) b.setPixelColor(x, 0, QColor(werte[x], 255 - werte[x], werte[x]));
    bitmap(b);
    farbanzahlreduzieren();
    // Not a plain rounding to sixteens: 16 goes up to 32 while 32 stays, and 248 already ends at
    // the cap of 255. Red is held to these fixed numbers, green only to what farbstufe returns.
    const int stufen[8] = {0, 16, 16, 32, 32, 208, 255, 255};
    QImage r = bildvon(lebendesbitmap());
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixel(r, x, 0).red(), stufen[x]) << werte[x];
        EXPECT_EQ(pixel(r, x, 0).green(), farbstufe(255 - werte[x])) << werte[x];
    }

    QImage g = bild(2, 1);
    g.setPixelColor(0, 0, QColor(255, 0, 0));
    bitmap(g);
    graustufenumwandeln();
    r = bildvon(bildobjekt);
    EXPECT_EQ(pixel(r, 0, 0), QColor(76, 76, 76));
    EXPECT_EQ(pixel(r, 1, 0), QColor(255, 255, 255));
    // Works on the grey result, so 76 becomes 255 - 76 = 179; without the step before, the pixel
    // would be cyan.
    farbeninvertieren();
    r = bildvon(bildobjekt);
    EXPECT_EQ(pixel(r, 0, 0), QColor(179, 179, 179));
    EXPECT_EQ(pixel(r, 1, 0), QColor(0, 0, 0));
    EXPECT_EQ(titel, (std::vector<QString>{"Stufen reduzieren", "Umwandeln in Graustufen",
                                           "Invertieren"}));
}

TEST_F(Farbfunktionen, HueWrapsAndLightnessAndPartsClamp) {
    std::int32_t c = 0 + 127 * 256 + 254 * 65536;  // hue 330
    ASSERT_EQ(farbtonvon(c), 330);
    farbehsvaendern(c, 36.f, 0.f, 0.f);
    EXPECT_EQ(farbtonvon(c), 6);
    c = 85 + 0 * 256 + 255 * 65536;  // hue 20
    ASSERT_EQ(farbtonvon(c), 20);
    farbehsvaendern(c, -36.f, 0.f, 0.f);
    EXPECT_EQ(farbtonvon(c), 344);

    c = 0xFAFAFA;  // lightness 250
    farbehsvaendern(c, 0.f, 25.5f, 0.f);
    EXPECT_EQ(c, 0xFFFFFF);
    c = 0x0A0A0A;
    farbehsvaendern(c, 0.f, -25.5f, 0.f);
    EXPECT_EQ(c, 0);

    // Each part moves and clamps by itself: 275.5 stops at 255 and -22.5 at 0, with no carry into
    // the neighbouring byte.
    c = 250 + 100 * 256 + 3 * 65536;
    farbergbaendern(c, 25.5f, 2.55f, -25.5f);
    EXPECT_EQ(c, 255 + 103 * 256 + 0 * 65536);  // 102.55 rounds to 103
}

TEST_F(Farbfunktionen, ColourChangeOverBitmapLineAndMetafileChangesTheLineOnly) {
    const std::int32_t b = bitmap(bild(4, 4, QColor(10, 20, 30)));
    const QByteArray vorher = bitmapsatz(b)->bild;
    undoschrittbeginnen();
    linieanfuegen(100, 0, 0, 10, 10);
    undoneuesobjekt(objektanzahl);
    const std::int32_t linie = objektanzahl;
    metafileanfuegen(0, platform::Metafile(QByteArray("EMF")), 0, 0, 1, 0, 0, 1);
    undoneuesobjekt(objektanzahl);
    const std::int32_t mf = objektanzahl;
    for (std::int32_t s : {linie, mf}) markierungsetzen(s, 1);
    const QByteArray mfvorher = metafilesatz(mf)->metafile;
    const std::int8_t stufe = aktundostufe;

    // The hook raises the cancel flag as soon as events are handled. The bitmap must then keep its
    // stored bytes, while the line still gets its colour.
    beiereignis = [] { abbruchflag = 1; };  // "&Ja" on the bitmap
    farbenrgbaendern(25.5f, 0.f, 0.f);
    EXPECT_EQ(aktundostufe, stufe + 1);
    // Starts at a value no line has, so a lost line fails the comparison. The loop searches the
    // live slots instead of trusting the old number in linie.
    std::int32_t farbe = -1;
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (!objektlebt(s)) continue;
        if (liniensatz(s)) farbelesen(s, farbe);
        if (bitmapsatz(s)) {
            EXPECT_EQ(bitmapsatz(s)->bild, vorher);
        }
        if (metafilesatz(s)) {
            EXPECT_EQ(metafilesatz(s)->metafile, mfvorher);
        }
    }
    EXPECT_EQ(farbe, 126);  // 100 + 25.5 rounds to the even 126
    EXPECT_EQ(vorganglaeuft, 0);

    undoausfuehren();
    EXPECT_EQ(aktundostufe, stufe);
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s) && liniensatz(s)) farbelesen(s, farbe);
    EXPECT_EQ(farbe, 100);
}

TEST_F(Farbfunktionen, BitmapsOfAColourChangeArePixelShifted) {
    bitmap(bild(3, 2, QColor(100, 0, 200)));
    farbenrgbaendern(0.f, 0.f, 25.5f);
    // Blue 200 + 25.5 = 225.5 goes to the even 226. The last pixel is read to prove that the walk
    // reaches the end of both axes.
    EXPECT_EQ(pixel(bildvon(lebendesbitmap()), 2, 1), QColor(100, 0, 226));
    EXPECT_EQ(titel, std::vector<QString>{"Farben ändern"});
}

TEST_F(Farbfunktionen, AlphaStepsAndClearingTheMask) {
    const std::int32_t s = bitmap(bild(3, 2));
    EXPECT_FALSE(bitmapmaskepruefen(s));
    alphatransparenzaendern(-25.5f);  // "+10%": a white mask first
    ASSERT_TRUE(bitmapmaskepruefen(bildobjekt));
    QImage m = maskevon(bildobjekt);
    ASSERT_EQ(m.size(), QSize(3, 2));
    EXPECT_EQ(pixel(m, 2, 1), QColor(230, 230, 230));  // 229.5 to the even 230
    EXPECT_EQ(bitmapsatz(bildobjekt)->transparent, 1);
    alphatransparenzaendern(2.55f);
    // The step starts from the stored 230. Carrying the unrounded 229.5 along would give 232.05
    // and so 232.
    EXPECT_EQ(pixel(maskevon(bildobjekt), 0, 0).red(), 233);  // 232.55
    alphatransparenzaendern(-255.f);
    EXPECT_EQ(pixel(maskevon(bildobjekt), 1, 1).red(), 0);
    alphatransparenzaendern(255.f);  // "Transparenzmaske löschen"
    EXPECT_EQ(pixel(maskevon(bildobjekt), 1, 0).red(), 255);
    EXPECT_TRUE(bitmapmaskepruefen(bildobjekt));
    EXPECT_EQ(titel.back(), "Alphatransparenz ändern");
    undoausfuehren();
    EXPECT_EQ(pixel(maskevon(lebendesbitmap()), 1, 0).red(), 0);
}

TEST_F(Farbfunktionen, SoftEdgeIsAThirdOfTheWidthAtMost) {
    bitmap(bild(90, 600, Qt::red));
    randweichzeichnen(255);
    ASSERT_TRUE(bitmapmaskepruefen(bildobjekt));
    const QImage m = maskevon(bildobjekt);
    ASSERT_EQ(m.size(), QSize(90, 600));
    // With 90 pixels the ramp is capped at 30, and the height of 600 keeps top and bottom away
    // from row 300. The left side counts from l = 0 and gives 255 * 15 / 30 = 127.5 at x = 15; the
    // right side counts l = 90 - x, so its outermost column is 8 and not 0.
    auto g = [&](int x, int y) { return pixel(m, x, y).red(); };
    EXPECT_EQ(g(0, 300), 0);
    EXPECT_EQ(g(15, 300), 128);  // 127.5 to the even 128
    EXPECT_EQ(g(29, 300), 246);  // 246.5 to 246
    EXPECT_EQ(g(30, 300), 255);
    EXPECT_EQ(g(45, 300), 255);  // the white mask inside
    EXPECT_EQ(g(60, 300), 255);  // the innermost right outline, l = 30
    EXPECT_EQ(g(89, 300), 8);    // l = 1 on the right: 8.5 to the even 8
    EXPECT_EQ(g(45, 0), 0);
    EXPECT_EQ(g(45, 599), g(89, 300));
    EXPECT_TRUE(titel.empty());  // no progress window
}

TEST_F(Farbfunktionen, SoftEdgeOnAOnePixelMaskChangesNothing) {
    bitmap(bild(1, 50));
    const std::int8_t stufe = aktundostufe;
    // A third of one pixel leaves no whole pixel for a ramp, so neither a mask nor an undo step
    // may appear.
    randweichzeichnen(25);
    EXPECT_FALSE(bitmapmaskepruefen(bildobjekt));
    EXPECT_EQ(aktundostufe, stufe);
}

}  // namespace
