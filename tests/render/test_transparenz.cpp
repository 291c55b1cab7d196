/*
 * Checks the blending of one picture over another, from a single channel up to whole images. The
 * expected values come from a rounding rule written out again here, which the image tests then
 * meet pixel by pixel. Images are drawn on through a canvas in an inner block and read back after
 * it has gone. The dialog preview is chosen by two globals, which the test has to set and put
 * back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "render/transparenz.h"

namespace {

using platform::COLORREF;
using platform::ImageCanvas;
using platform::rgb;
using platform::TargetKind;

// Weight w for the upper value o, the rest for the target t, halves rounded to even. Example: w
// 128, o 200, t 10 gives (25600 + 1270) / 256 = 104.96, so 105.
int regel(int w, int o, int t) {
    return static_cast<int>(std::nearbyint((w * o + (255 - w) * t) / 256.0));
}

TEST(Transparenz, BlendRuleOnKnownValues) {
    const struct {
        int w, o, t, ergebnis;
    } faelle[] = {
        {0, 255, 255, 255},  // weight 0: the target as it is
        {0, 0, 77, 77},       {128, 200, 10, regel(128, 200, 10)},
        {128, 255, 0, 128},    // 32640 / 256 = 127.5: to even
        {128, 0, 255, 127},    // 32385 / 256 = 126.504
        {128, 1, 0, 0},        // 0.5: to even
        {128, 3, 0, 2},        // 1.5: to even
        {255, 255, 255, 254},  // never 255
        {255, 255, 0, 254},   {1, 255, 255, 254},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(kanalmischen(f.w, f.o, f.t), f.ergebnis) << f.w << " " << f.o << " " << f.t;
        // Weight 0 has to be a case of its own: the rule would turn a target of 255 into 65025 /
        // 256 = 254 and darken pixels that should stay untouched.
        EXPECT_EQ(kanalmischen(f.w, f.o, f.t), f.w == 0 ? f.t : regel(f.w, f.o, f.t));
    }
    for (int w = 0; w <= 255; ++w)
        for (int o : {0, 1, 127, 128, 254, 255})
            for (int t : {0, 3, 128, 255})
                ASSERT_EQ(kanalmischen(w, o, t), w == 0 ? t : regel(w, o, t)) << w << o << t;
    EXPECT_EQ(farbemischen(128, rgb(255, 0, 50), rgb(100, 150, 200)),
              rgb(regel(128, 255, 100), regel(128, 0, 150), regel(128, 50, 200)));
}

QImage bild(int w, int h, QColor c) {
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(c);
    return b;
}

// Turns Qt's pixel into a COLORREF, whose red sits in the low byte, so the two can't be compared
// directly.
COLORREF farbe(const QImage& b, int x, int y) {
    const QRgb p = b.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

TEST(Transparenz, MaskBlendClipsToTheDestination) {
    for (auto [art, format] : {std::pair{TargetKind::BackBuffer, QImage::Format_BGR888},
                               std::pair{TargetKind::Screen, QImage::Format_RGB32}}) {
        QImage ziel(10, 10, format);
        ziel.fill(Qt::white);
        QImage quelle = bild(4, 4, QColor(0, 0, 0));
        QImage maske = bild(4, 4, QColor(0, 0, 0));
        maske.setPixelColor(3, 2, QColor(128, 0, 0));
        maske.setPixelColor(2, 2, QColor(255, 99, 99));
        maske.setPixelColor(3, 3, QColor(255, 0, 0));  // below the destination
        {
            ImageCanvas c(ziel, art);
            // At (-2, 7) the source columns 2 and 3 land on target columns 0 and 1, and rows 0 to
            // 2 on rows 7 to 9. Source row 3 would fall on row 10, outside the image.
            alphaeinblenden(c, -2, 7, quelle, maske);
        }
        EXPECT_EQ(quelle.format(), QImage::Format_BGR888);
        EXPECT_EQ(farbe(ziel, 1, 9), rgb(127, 127, 127));  // mask 128
        // The mask pixel was (255, 99, 99): only its red channel is the weight, otherwise green
        // and blue would not come out black.
        EXPECT_EQ(farbe(ziel, 0, 9), rgb(0, 0, 0));        // mask 255 of black
        EXPECT_EQ(farbe(ziel, 0, 7), rgb(255, 255, 255));  // mask 0: unchanged
        EXPECT_EQ(farbe(ziel, 5, 5), rgb(255, 255, 255));
    }
}

TEST(Transparenz, DialogPreviewAndScratchBlend) {
    QImage vorschau = bild(3, 3, Qt::white);
    bitmapdialogbild = &vorschau;
    bitmapdialogvorschau = 1;
    QImage quelle = bild(2, 2, QColor(0, 0, 0));
    QImage maske = bild(2, 2, QColor(255, 0, 0));
    QImage anderes = bild(3, 3, Qt::white);
    {
        ImageCanvas c(anderes, TargetKind::Other);
        // While the preview flag is set, a canvas of kind Other sends the blend to the dialog's
        // image and stays white itself.
        alphaeinblenden(c, 0, 0, quelle, maske);
    }
    EXPECT_EQ(farbe(vorschau, 0, 0), rgb(0, 0, 0));
    EXPECT_EQ(farbe(anderes, 0, 0), rgb(255, 255, 255));
    EXPECT_EQ(bitmapdialogvorschau, 1);
    {
        // The back buffer takes the blend itself and clears the flag.
        ImageCanvas c(anderes, TargetKind::BackBuffer);
        alphaeinblenden(c, 0, 0, quelle, maske);
    }
    EXPECT_EQ(bitmapdialogvorschau, 0);
    EXPECT_EQ(farbe(anderes, 1, 1), rgb(0, 0, 0));
    // The global points at a local image, so it must be cleared before the test ends.
    bitmapdialogbild = nullptr;

    // Scratch pixels of the key colour are left out.
    QImage puffer = bild(3, 1, QColor(254, 2, 253));
    puffer.setPixelColor(1, 0, QColor(0, 0, 0));
    QImage ziel = bild(3, 1, QColor(200, 200, 200));
    {
        ImageCanvas c(ziel, TargetKind::BackBuffer);
        puffereinblenden(c, puffer, QRect(0, 0, 3, 1), rgb(254, 2, 253), 0);
        EXPECT_EQ(farbe(ziel, 1, 0), rgb(200, 200, 200));  // weight 0
        puffereinblenden(c, puffer, QRect(0, 0, 3, 1), rgb(254, 2, 253), 128);
    }
    EXPECT_EQ(farbe(ziel, 0, 0), rgb(200, 200, 200));
    // The black pixel at weight 128 leaves 127 x 200 / 256 = 99.2, so 99 in each channel; its
    // neighbours carry the key colour and keep 200.
    EXPECT_EQ(farbe(ziel, 1, 0), rgb(regel(128, 0, 200), regel(128, 0, 200), regel(128, 0, 200)));
}

}  // namespace
