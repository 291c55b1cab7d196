/*
 * Draws small pictures through bitmapzeichnen, or as stored objects through objektbereichzeichnen,
 * and checks where each source pixel lands. A picture is placed by three corners: its top left,
 * top right and bottom left, from which scaling and turning follow. Image canvases show resulting
 * colours, a QPicture shows what a page receives that cannot be read back, and a RecordingCanvas
 * shows which drawing call was chosen. Object 0 stands for a picture without a stored record;
 * masks need a real slot.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTransform>

#include "model/auswahl.h"
#include "model/textbildobjekte.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/bitmapfarben.h"
#include "render/bitmapzeichnen.h"
#include "zeichnungsfixture.h"

namespace {

using platform::CanvasCall;
using platform::COLORREF;
using platform::ImageCanvas;
using platform::RecordingCanvas;
using platform::rgb;
using platform::TargetKind;

constexpr COLORREF weiss = 0xFFFFFF;
constexpr COLORREF schluesselfarbe = rgb(137, 129, 253);

// Rebuilds the colour through rgb, because a QRgb also carries alpha and cannot be compared with a
// COLORREF directly.
COLORREF farbe(const QImage& b, int x, int y) {
    const QRgb p = b.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// 5 x 3 pixels, every one different; (1, 1) has the old background key and
// the bottom-left pixel is green.
QImage muster() {
    QImage b(5, 3, QImage::Format_BGR888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) b.setPixelColor(x, y, QColor(40 * x, 60 * y, 200));
    b.setPixelColor(1, 1, QColor(137, 129, 253));
    b.setPixelColor(3, 1, QColor(255, 255, 255));
    b.setPixelColor(0, 2, QColor(0, 255, 0));
    b.setPixelColor(4, 0, QColor(0, 255, 0));  // the key colour inside
    return b;
}

QImage weissesbild(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(Qt::white);
    return b;
}

class Bitmapzeichnen : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        transparenzzeigen = 1;
        windowsnt = 1;
    }
    void TearDown() override {
        // One test switches the platform flag off. It is global, so it is put back here for
        // whatever runs next.
        windowsnt = 1;
        Zeichnung::TearDown();
    }

    // A bitmap object of the store with the picture and its corners.
    static std::int32_t bitmap(const QImage& b, std::uint8_t transparent, double x1, double y1,
                               double x2, double y2, double x3, double y3) {
        const std::int32_t slot = objekt(oaBitmap);
        TBitmapdaten& d = *bitmapsatz(slot);
        // The buffer writes straight into the byte array of the record. PNG is lossless, so
        // colours read back from the object can be compared exactly.
        QBuffer puffer(&d.bild);
        puffer.open(QIODevice::WriteOnly);
        b.save(&puffer, "PNG");
        d.transparent = transparent;
        d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2, d.x3 = x3, d.y3 = y3;
        d.planteil = aktplanteil;
        d.folie = aktfolie;
        return slot;
    }
};

TEST_F(Bitmapzeichnen, AxisParallelPicturesAreStretchedIntoTheirRectangle) {
    QImage ziel = weissesbild(30, 20);
    {
        ImageCanvas c(ziel, TargetKind::BackBuffer);
        QImage b = muster();
        // The rectangle is 10 x 6 for a picture of 5 x 3, so each source pixel becomes a block of
        // 2 x 2. The loop checks two opposite corners of each block. Right edge 12 and bottom edge
        // 9 are exclusive and stay white.
        bitmapzeichnen(c, 0, 2, 3, 12, 3, 2, 9, b, 0);
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(farbe(ziel, 2 + 2 * x, 3 + 2 * y), farbe(muster(), x, y)) << x << "," << y;
            EXPECT_EQ(farbe(ziel, 3 + 2 * x, 4 + 2 * y), farbe(muster(), x, y)) << x << "," << y;
        }
    EXPECT_EQ(farbe(ziel, 12, 3), weiss);
    EXPECT_EQ(farbe(ziel, 2, 9), weiss);
}

TEST_F(Bitmapzeichnen, AQuarterTurnEqualsQtsTransformAndKeepsEveryColour) {
    QImage ziel = weissesbild(30, 20);
    {
        ImageCanvas c(ziel, TargetKind::BackBuffer);
        QImage b = muster();
        // First row downwards from (13, 4), first column leftwards.
        bitmapzeichnen(c, 0, 13, 4, 13, 9, 10, 4, b, 0);
    }
    // The row of 5 runs down from y = 4 to 8 and the 3 rows lie side by side from x = 12 back to
    // 10, which is a clockwise quarter turn. The corner x = 13 is exclusive, so columns 9 and 13
    // must stay white.
    const QImage gedreht = muster().transformed(QTransform().rotate(90));
    ASSERT_EQ(gedreht.size(), QSize(3, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(farbe(ziel, 10 + x, 4 + y), farbe(gedreht, x, y)) << x << "," << y;
    EXPECT_EQ(farbe(ziel, 9, 4), weiss);
    EXPECT_EQ(farbe(ziel, 13, 4), weiss);
    EXPECT_EQ(farbe(ziel, 10, 9), weiss);
}

TEST_F(Bitmapzeichnen, TheKeyColourLeavesHolesStraightAndTurned) {
    for (bool gedreht : {false, true}) {
        QImage ziel(30, 20, QImage::Format_BGR888);
        // This grey does not occur in the picture, so finding it proves a hole and not a drawn
        // pixel.
        ziel.fill(QColor(9, 9, 9));
        {
            ImageCanvas c(ziel, TargetKind::Screen);
            QImage b = muster();
            if (gedreht)
                bitmapzeichnen(c, 0, 13, 4, 13, 9, 10, 4, b, 1);
            else
                bitmapzeichnen(c, 0, 2, 3, 7, 3, 2, 6, b, 1);
        }
        // The green pixels (bottom-left and top-right) are holes.
        const QPoint links = gedreht ? QPoint(10, 4) : QPoint(2, 5);
        // Turned, source pixel (x, y) lands at (12 - y, 4 + x): the bottom-left (0, 2) at (10, 4)
        // and the top-right (4, 0) at (12, 8). Straight, it lands at (2 + x, 3 + y).
        const QPoint rechts = gedreht ? QPoint(12, 8) : QPoint(6, 3);
        EXPECT_EQ(farbe(ziel, links.x(), links.y()), rgb(9, 9, 9)) << gedreht;
        EXPECT_EQ(farbe(ziel, rechts.x(), rechts.y()), rgb(9, 9, 9)) << gedreht;
        // Source pixel (1, 1) holds schluesselfarbe and must be drawn like any other. The key is
        // the colour of the bottom-left pixel, not a fixed value.
        const QPoint alt = gedreht ? QPoint(11, 5) : QPoint(3, 4);
        EXPECT_EQ(farbe(ziel, alt.x(), alt.y()), schluesselfarbe) << gedreht;
    }
}

TEST_F(Bitmapzeichnen, MasksBlendStraightTurnedAndOnPaper) {
    QImage b(4, 4, QImage::Format_BGR888);
    b.fill(QColor(0, 0, 0));
    QImage maske(4, 4, QImage::Format_BGR888);
    maske.fill(QColor(0, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) maske.setPixelColor(x, y, QColor(128, 0, 0));
    // The corners of the record are all zero because the object only supplies the mask; the
    // position is passed to bitmapzeichnen directly.
    const std::int32_t slot = bitmap(b, 1, 0, 0, 0, 0, 0, 0);
    bitmapmaskesetzen(slot, maske);
    bitmaptransparenzsetzen(slot, 1);
    // Without an accepted mask the pixel checks below would say nothing about blending.
    ASSERT_TRUE(bitmapmaskepruefen(slot));
    // Straight and turned by a quarter on a readable target: half weight on
    // the left half of the picture, nothing on the right half.
    for (bool gedreht : {false, true}) {
        QImage ziel = weissesbild(20, 20);
        {
            ImageCanvas c(ziel, TargetKind::ImageExport);
            QImage bild = b;
            if (gedreht)
                bitmapzeichnen(c, slot, 14, 2, 14, 6, 10, 2, bild, 1);
            else
                bitmapzeichnen(c, slot, 2, 2, 6, 2, 2, 6, bild, 1);
        }
        // Source pixel (0, 0) has mask weight 128 and gives 255 - 128 = 127 from black on white.
        // Source pixel (3, 0) has weight 0 and leaves the target as it was. Turned, they land at
        // (13, 2) and (13, 5).
        const QPoint halb = gedreht ? QPoint(13, 2) : QPoint(2, 2);
        const QPoint leer = gedreht ? QPoint(13, 5) : QPoint(5, 2);
        EXPECT_EQ(farbe(ziel, halb.x(), halb.y()), rgb(127, 127, 127)) << gedreht;
        EXPECT_EQ(farbe(ziel, leer.x(), leer.y()), weiss) << gedreht;
    }
    // A printer page cannot be read: the mask blends against white paper
    // and the unweighted part is left out, straight and turned.
    for (bool gedreht : {false, true}) {
        QPicture seite;
        {
            // The painter and its canvas end with this block, which completes the recording before
            // it is played back.
            QPainter maler(&seite);
            platform::PainterCanvas c(maler, QSize(20, 20), TargetKind::Printer);
            QImage bild = b;
            if (gedreht)
                bitmapzeichnen(c, slot, 14, 2, 14, 6, 10, 2, bild, 1);
            else
                bitmapzeichnen(c, slot, 2, 2, 6, 2, 2, 6, bild, 1);
        }
        QImage ziel(20, 20, QImage::Format_RGB32);
        // The blue ground tells the two ways apart: blending with it would give about (0, 0, 100),
        // while blending with assumed white paper gives grey 127. Where the mask has no weight the
        // blue must show through.
        ziel.fill(QColor(0, 0, 200));
        {
            QPainter p(&ziel);
            seite.play(&p);
        }
        const QPoint halb = gedreht ? QPoint(13, 2) : QPoint(2, 2);
        const QPoint leer = gedreht ? QPoint(13, 5) : QPoint(5, 2);
        EXPECT_EQ(farbe(ziel, halb.x(), halb.y()), rgb(127, 127, 127)) << gedreht;
        EXPECT_EQ(farbe(ziel, leer.x(), leer.y()), rgb(0, 0, 200)) << gedreht;
    }
}

TEST_F(Bitmapzeichnen, PrinterCasesTakeTheirPaths) {
    // Lists corners, the key colour flag and the one call expected. In the second row 2.2 and 3.1
    // round to 2 and 3, so the slightly skewed picture counts as straight and takes the plain
    // stretch.
    const struct {
        double x1, y1, x2, y2, x3, y3;
        std::uint8_t transparent;
        CanvasCall::Op op;
    } faelle[] = {
        {2, 3, 12, 3, 2, 9, 0, CanvasCall::Op::StretchBlt},        // exact
        {2.2, 3, 12, 3.1, 2, 9, 0, CanvasCall::Op::StretchBlt},    // straight after rounding
        {2, 3, 12, 3, 2, 9, 1, CanvasCall::Op::TransparentBlt},    // key colour
        {13, 4, 13, 9, 10, 4, 0, CanvasCall::Op::TransparentBlt},  // turned: covered part only
    };
    for (const auto& f : faelle) {
        RecordingCanvas c(TargetKind::Printer, 40, 30);
        QImage b = muster();
        bitmapzeichnen(c, 0, f.x1, f.y1, f.x2, f.y2, f.x3, f.y3, b, f.transparent);
        // The call count is asserted first, because the next line reads element 0.
        ASSERT_EQ(c.calls().size(), 1u) << f.x1;
        EXPECT_EQ(c.calls()[0].op, f.op) << f.x1;
    }
    // Rotated pictures need the NT platform.
    windowsnt = 0;
    RecordingCanvas c(TargetKind::Printer, 40, 30);
    QImage b = muster();
    bitmapzeichnen(c, 0, 13, 4, 13, 9, 10, 4, b, 0);
    EXPECT_TRUE(c.calls().empty());
}

TEST_F(Bitmapzeichnen, CropAndScaleTables) {
    // The side meets the 100 x 100 target: no cut.
    EXPECT_EQ(bitmapschnitt(10, -50, 10, 150, 90, -50, 90, 150, 100, 100), 0);
    // The left side far out: the first step reaching x = 0 is k = 51 of a
    // side moving from -1000 to 1000.
    EXPECT_EQ(bitmapschnitt(-1000, -50, -1000, 150, 1000, -50, 1000, 150, 100, 100), 49);
    // Never meeting within 98 steps: 98, the most ever cut.
    EXPECT_EQ(bitmapschnitt(-100000, 0, -100000, 50, 1000, 0, 1000, 50, 100, 100), 98);

    // A picture of 1000 x 1000 x 3 bytes fits the limit and is not reduced.
    EXPECT_EQ(bitmapskalierung(1000, 1000), 1.0);
    for (double seite : {1600.0, 3000.0, 20000.0}) {
        // The factor divides both sides and grows in tenths. It must be just large enough: with f
        // the raster of three bytes per pixel fits, and with f - 0.1 it would not.
        const double f = bitmapskalierung(seite, seite);
        EXPECT_GT(f, 1.0);
        EXPECT_LE((seite / f) * (seite / f) * 3, bitmaprastergrenze) << seite;
        EXPECT_GT((seite / (f - 0.1)) * (seite / (f - 0.1)) * 3, bitmaprastergrenze) << seite;
    }
}

TEST_F(Bitmapzeichnen, AHugeTurnedPictureShowsItsMiddleWithinTheRasterLimit) {
    // 200 x 200 pixels zoomed to 100,000 pixels, turned by 30 degrees: only
    // the middle is visible, and the raster stays within its memory.
    QImage b(200, 200, QImage::Format_BGR888);
    b.fill(QColor(10, 200, 30));
    const double c30 = std::cos(M_PI / 6) * 1e5, s30 = std::sin(M_PI / 6) * 1e5;
    // The centre of the picture is the first corner plus half of both side vectors, (c30, s30) and
    // (-s30, c30). Subtracting that half from (50, 40) puts the centre in the middle of the 100 x
    // 80 target.
    const double x1 = 50 - (c30 - s30) / 2, y1 = 40 - (s30 + c30) / 2;
    QImage ziel = weissesbild(100, 80);
    {
        ImageCanvas c(ziel, TargetKind::BackBuffer);
        bitmapzeichnen(c, 0, x1, y1, x1 + c30, y1 + s30, x1 - s30, y1 + c30, b, 0);
    }
    for (QPoint p : {QPoint(0, 0), QPoint(99, 79), QPoint(50, 40)})
        EXPECT_EQ(farbe(ziel, p.x(), p.y()), rgb(10, 200, 30)) << p.x() << "," << p.y();
}

TEST_F(Bitmapzeichnen, CullingByTheCornerParallelogram) {
    // Corners come as top left, top right, bottom left and bottom right. A picture that only
    // touches the edge at x = 0 still counts as inside, so no border pixel is lost.
    const struct {
        double x[4], y[4];
        bool aussen;
    } faelle[] = {
        {{-30, -10, -30, -10}, {10, 10, 20, 20}, true},   // left of the window
        {{110, 130, 110, 130}, {10, 10, 20, 20}, true},   // right
        {{10, 20, 10, 20}, {-30, -30, -5, -5}, true},     // above
        {{10, 20, 10, 20}, {90, 90, 95, 95}, true},       // below
        {{-10, 10, -10, 10}, {-10, -10, 10, 10}, false},  // over the corner
        {{-5, 0, -5, 0}, {10, 10, 20, 20}, false},        // touching the edge
    };
    for (const auto& f : faelle)
        EXPECT_EQ(viereckausserhalb(0, 0, 100, 80, f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2],
                                    f.x[3], f.y[3]),
                  f.aussen)
            << f.x[0] << "," << f.y[0];
}

TEST_F(Bitmapzeichnen, SelectedPicturesAreTintedAndOtherLayersGreyOnTheScreen) {
    QImage b(2, 2, QImage::Format_BGR888);
    b.fill(QColor(200, 40, 40));
    planteilnamen[1] = "A";
    planteilnamen[2] = "B";
    alleebenensichtbar = 1;
    aktplanteil = 1;
    const std::int32_t markiert = bitmap(b, 0, 0, 0, 10, 0, 0, 10);
    // The second picture is stored on layer 2, then layer 1 becomes current again. That makes it a
    // picture of another layer, shown in grey.
    aktplanteil = 2;
    bitmap(b, 0, 20, 0, 30, 0, 20, 10);
    aktplanteil = 1;
    markierungsetzen(markiert, 1);
    auswahlvorhanden = 1;
    bitmapfunktionenaktiv = 0;
    markierungsfarbe = 2;
    planteilgrau = 1;
    // The expected colours come from the recolouring functions themselves, so this test checks
    // only when they are applied.
    QImage erwartetmarkiert = b, erwartetgrau = b;
    bitmapeinfaerben(erwartetmarkiert);
    bitmapgraustufen(erwartetgrau);
    for (TargetKind art : {TargetKind::BackBuffer, TargetKind::Printer}) {
        QImage ziel = weissesbild(40, 20);
        {
            ImageCanvas c(ziel, art);
            objektbereichzeichnen(c, 1, objektende, 0, 0, 40, 20, 0, 0, 40, 20, 1, 1);
        }
        const bool bildschirm = art == TargetKind::BackBuffer;
        // The screen's buffer shows the changed colours; the printer gets the stored ones. The
        // points 5, 5 and 25, 5 lie inside the first and the second picture.
        EXPECT_EQ(farbe(ziel, 5, 5), farbe(bildschirm ? erwartetmarkiert : b, 0, 0));
        EXPECT_EQ(farbe(ziel, 25, 5), farbe(bildschirm ? erwartetgrau : b, 0, 0));
    }
    // These switches are globals and are put back by hand.
    planteilgrau = 0;
    alleebenensichtbar = 0;
    markierungsfarbe = 0;
}

TEST_F(Bitmapzeichnen, ThePictureObjectOutsideTheWindowIsNotRead) {
    QImage b(2, 2, QImage::Format_BGR888);
    b.fill(QColor(200, 40, 40));
    const std::int32_t slot = bitmap(b, 0, -50, 0, -40, 0, -50, 10);
    RecordingCanvas c(TargetKind::BackBuffer, 40, 20);
    objektbereichzeichnen(c, slot, slot, 0, 0, 40, 20, 0, 0, 40, 20, 1, 1);
    // The flag stays 0 when the picture was not decoded, so culling has to come before reading.
    // Only StretchBlt is ruled out below, because a back buffer redraw may record other calls,
    // such as its frame.
    EXPECT_EQ(bitmapsatz(slot)->cachegueltig, 0);
    for (const CanvasCall& k : c.calls()) EXPECT_NE(k.op, CanvasCall::Op::StretchBlt);
}

}  // namespace

// Corners beyond any pixel range (a symbol file may hold 1e300) reach the
// target rectangles without integer overflow; the test build aborts on any.
TEST_F(Bitmapzeichnen, HugeCornersDrawWithoutOverflow) {
    // The first two values exceed the range of a 32-bit int by far and by little. The third is its
    // maximum, where adding 1 overflows, and a width from -w to w, 4294967294, does not fit
    // either.
    const double weit[] = {1e300, 3e9, 2147483647.0};
    for (const double w : weit)
        for (const TargetKind ziel :
             {TargetKind::Printer, TargetKind::Metafile, TargetKind::Screen})
            for (const std::uint8_t transparent : {0, 1}) {
                // Nothing is compared: the test passes when each combination of target and key
                // colour flag returns.
                RecordingCanvas c(ziel, 40, 30);
                QImage b = muster();
                bitmapzeichnen(c, 0, -w, -w, w, -w, -w, w, b, transparent);
                QImage s = muster();
                // Here one corner is ordinary and only the far ends are huge, so part of the
                // picture does lie on the target.
                bitmapzeichnen(c, 0, 5, 5, w, 5, 5, w, s, transparent);
            }
}
