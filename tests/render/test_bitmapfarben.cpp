/*
 * Checks the two recolouring functions on a picture of one dark and one bright pixel with known
 * luminance. Both work in place and change the format to BGR888.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "model/global.h"
#include "model/shellhooks.h"
#include "render/bitmapfarben.h"

namespace {

QImage zweipixel() {
    QImage b(2, 1, QImage::Format_RGB32);
    b.setPixel(0, 0, qRgb(40, 80, 120));    // L = (3080 + 12080 + 3360) div 256 = 72
    b.setPixel(1, 0, qRgb(250, 200, 100));  // L = (19250 + 30200 + 2800) div 256 = 204
    return b;
}

// Drops the alpha byte, which is no part of the comparison.
QRgb pixel(const QImage& b, int x) {
    return b.pixel(x, 0) & 0xFFFFFF;
}

// The luminance is doubled. For 72 the chosen channel gets 144 and the others 0; for 204 it is
// full and the others get 408 - 256 = 152. Colour 3 gives plain grey.
TEST(Bitmapfarben, TintInTheSelectionColour) {
    const struct {
        std::uint8_t farbe;
        QRgb dunkel, hell;
    } faelle[] = {
        {0, qRgb(144, 0, 0), qRgb(255, 152, 152)},
        {1, qRgb(0, 144, 0), qRgb(152, 255, 152)},
        {2, qRgb(0, 0, 144), qRgb(152, 152, 255)},
        {3, qRgb(72, 72, 72), qRgb(204, 204, 204)},
    };
    // Returns to 0 only if each switching on of the wait cursor is matched by one off.
    int wartend = 0;
    shellhooks.wartecursor = [&](bool an) { wartend += an ? 1 : -1; };
    for (const auto& f : faelle) {
        markierungsfarbe = f.farbe;
        QImage b = zweipixel();
        bitmapeinfaerben(b);
        EXPECT_EQ(b.format(), QImage::Format_BGR888);
        EXPECT_EQ(pixel(b, 0), f.dunkel & 0xFFFFFF) << int(f.farbe);
        EXPECT_EQ(pixel(b, 1), f.hell & 0xFFFFFF) << int(f.farbe);
    }
    EXPECT_EQ(wartend, 0);
    // The hook refers to the local wartend, so it must go before the test returns.
    shellhooks = {};
    markierungsfarbe = 0;
}

TEST(Bitmapfarben, GreyFromTheLuminance) {
    QImage b = zweipixel();
    bitmapgraustufen(b);
    EXPECT_EQ(b.format(), QImage::Format_BGR888);
    EXPECT_EQ(pixel(b, 0), qRgb(72, 72, 72) & 0xFFFFFF);
    EXPECT_EQ(pixel(b, 1), qRgb(204, 204, 204) & 0xFFFFFF);
    QImage leer;
    bitmapgraustufen(leer);
    EXPECT_TRUE(leer.isNull());
}

}  // namespace
