/*
 * Draws a small two-coloured metafile with objektbereichzeichnen and checks single pixels of the
 * result. The fixture's metafile() stores the picture with three corner points in a new object,
 * and zeichnen() paints the whole object range onto a fresh background image for the given kind of
 * target. The tests also switch the globals windowsnt and markierungsfarbe, which TearDown sets
 * back.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "model/textbildobjekte.h"
#include "platform/canvas.h"
#include "platform/emfbau.h"
#include "render/bildaufbau.h"
#include "render/bitmapfarben.h"
#include "zeichnungsfixture.h"

namespace {

using platform::COLORREF;
using platform::rgb;
using platform::TargetKind;

constexpr COLORREF blau = rgb(0, 0, 255), grund = rgb(50, 60, 70);

// Repacks Qt's pixel as a COLORREF, which holds blue in its high byte, so the result compares
// directly with blau, grund and 0xFFFFFF.
COLORREF farbe(const QImage& b, int x, int y) {
    const QRgb p = b.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// A 40 x 40 picture: white with a blue square in its top-left quarter.
QByteArray quadrat() {
    Emfbau e(40, 40);
    e.stift(0xFFFFFF);
    e.pinsel(0xFFFFFF);
    e.polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    e.stift(0xFF0000);
    e.pinsel(0xFF0000);
    e.polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    return e.bytes();
}

class Metafilezeichnen : public Zeichnung {
protected:
    // The points are the picture's top-left corner, the end of its first row and the start of its
    // last row, so their order alone decides scaling and turning.
    std::int32_t metafile(double x1, double y1, double x2, double y2, double x3, double y3) {
        const std::int32_t slot = objekt(oaMetafile);
        TMetafiledaten& d = *metafilesatz(slot);
        d.metafile = quadrat();
        d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2, d.x3 = x3, d.y3 = y3;
        d.planteil = aktplanteil;
        d.folie = aktfolie;
        return slot;
    }
    QImage zeichnen(TargetKind art) {
        QImage b(100, 100, QImage::Format_BGR888);
        b.fill(QColor(50, 60, 70));
        platform::ImageCanvas c(b, art);
        objektbereichzeichnen(c, 1, objektende, 0, 0, 100, 100, 0, 0, 100, 100, 1, 1);
        return b;
    }
    void TearDown() override {
        windowsnt = 1;
        markierungsfarbe = 0;
        Zeichnung::TearDown();
    }
};

TEST_F(Metafilezeichnen, StraightMetafilesPlayIntoTheirRectangle) {
    // The picture becomes 80 x 40, twice as wide as drawn: blue covers x 10 to 50 and y 10 to 30,
    // and the rest is white.
    metafile(10, 10, 90, 10, 10, 50);
    const QImage b = zeichnen(TargetKind::ImageExport);
    EXPECT_EQ(farbe(b, 20, 20), blau);
    EXPECT_EQ(farbe(b, 70, 30), 0xFFFFFFu);
    EXPECT_EQ(farbe(b, 50, 70), grund);
}

TEST_F(Metafilezeichnen, ASelectedMetafileIsTintedOnTheScreenWithoutItsWhite) {
    const std::int32_t slot = metafile(10, 10, 90, 10, 10, 50);
    markierungsetzen(slot, 1);
    markierungsfarbe = 1;
    // The expected tint comes from running bitmapeinfaerben on one blue pixel, so the test holds
    // whatever the tint is.
    QImage erwartet(1, 1, QImage::Format_BGR888);
    erwartet.setPixelColor(0, 0, QColor(0, 0, 255));
    bitmapeinfaerben(erwartet);
    const QImage b = zeichnen(TargetKind::BackBuffer);
    EXPECT_EQ(farbe(b, 20, 20), farbe(erwartet, 0, 0));
    EXPECT_EQ(farbe(b, 70, 30), grund);  // white is left out
    // Off the screen the selection shows nothing.
    EXPECT_EQ(farbe(zeichnen(TargetKind::ImageExport), 20, 20), blau);
}

TEST_F(Metafilezeichnen, TurnedMetafilesGoThroughTheirRaster) {
    // A quarter turn: first row downwards from (60, 10), 40 x 40.
    metafile(60, 10, 60, 50, 20, 10);
    QImage b = zeichnen(TargetKind::ImageExport);
    EXPECT_EQ(farbe(b, 50, 20), blau);   // the top-left quarter
    EXPECT_EQ(farbe(b, 50, 40), grund);  // its white is the raster's key
    EXPECT_EQ(farbe(b, 70, 20), grund);
    windowsnt = 0;
    b = zeichnen(TargetKind::ImageExport);
    EXPECT_EQ(farbe(b, 50, 20), grund);
}

}  // namespace
