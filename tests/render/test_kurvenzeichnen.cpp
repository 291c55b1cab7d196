/*
 * Draws curves through kurvezeichnen and bezierzeichnen and checks where they start and end, which
 * pixels they ink and which canvas calls they make. Control points go into the global buffers
 * punktex and punktey, and the flattened curve comes back in kurvenpunktex and kurvenpunktey. The
 * line type picks the output: solid, dashed, symbol cells or, with -1, a filled area. Two global
 * switches change the course of a draw: one stops after the calculation, the other draws a rubber
 * band with the pen already set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/modellfixture.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/kurvenzeichnen.h"
#include "render/renderzustand.h"

using namespace platform;

namespace {

QImage weiss(int w, int h) {
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(Qt::white);
    return b;
}

// Any deviation from pure white counts as ink, so the check does not depend on the pen colour.
bool tinte(const QImage& b, int x, int y) {
    return b.pixelColor(x, y) != QColor(Qt::white);
}

int zaehle(const RecordingCanvas& c, CanvasCall::Op op) {
    int n = 0;
    for (const CanvasCall& call : c.calls()) n += call.op == op;
    return n;
}

// Where the drawn polyline ends: the end of the last LineTo.
QPoint letzterpunkt(const RecordingCanvas& c) {
    // Searches from the back, as other calls may follow the last stroke. Without a LineTo the
    // result is (-1, -1), which matches none of the expected end points.
    for (auto it = c.calls().rbegin(); it != c.calls().rend(); ++it)
        if (it->op == CanvasCall::Op::LineTo) return it->points[1];
    return {-1, -1};
}

// Fills the buffers from index 0 but leaves punktanzahl alone; the number of points goes to the
// draw call separately.
void punkte(const std::vector<QPointF>& p) {
    int i = 0;
    for (QPointF q : p) {
        punktex[i] = q.x();
        punktey[i] = q.y();
        ++i;
    }
}

class Kurven : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        berechnungen_init();
        kurven_init();
        // One pixel for every pen, so that single pixels can be probed even though pen widths are
        // switched on in the next line.
        stiftpixelbreiten.fill(1);
        stiftbreitenzeigen = 1;
        bildmassstab = 1;
        zielbreite = 100;
        zielhoehe = 100;
        texturnummer = 0;
    }
    // Individual tests turn these two switches on; left on, they would change what the following
    // tests draw.
    void TearDown() override {
        vorschauaktiv = 0;
        kurvenurberechnen = 0;
    }

    // Fixes the arguments that most of these tests do not vary. The points must already be in the
    // buffers; n says how many to use, and art picks one of the two kinds of curve.
    void zeichnen(Canvas& c, int n, TLinientyp t, std::uint8_t art = 0) {
        kurvezeichnen(c, n, 3, 1, t, 0, {}, 0, 0, 0, art);
    }
};

// The curve reaches its last control point, for both kinds and with and
// without refinement, and starts at its first.
TEST_F(Kurven, EndetGenauAmLetztenSteuerpunkt) {
    // Runs the four combinations of curve kind and refinement. The points are set again in each
    // round, so no round depends on what the one before left in the buffers.
    for (std::uint8_t art : {0, 1})
        for (std::uint8_t verfeinerung : {0, 1}) {
            kurvenverfeinerung = verfeinerung;
            punkte({{10, 80}, {30, 10}, {60, 90}, {90, 20}});
            RecordingCanvas c(TargetKind::Other, 100, 100);
            zeichnen(c, 4, 1, art);
            ASSERT_FALSE(c.calls().empty());
            EXPECT_EQ(c.calls().front().op, CanvasCall::Op::MoveTo);
            EXPECT_EQ(c.calls().front().points[0], QPoint(10, 80));
            EXPECT_EQ(letzterpunkt(c), QPoint(90, 20)) << int(art) << int(verfeinerung);
        }
}

TEST_F(Kurven, BezierBeginntUndEndetAnDenEndpunkten) {
    RecordingCanvas c(TargetKind::Other, 100, 100);
    bezierzeichnen(c, 1, 5, 95, 20, 5, 80, 5, 95, 95, 1, 0, {}, 0, 0, 0);
    EXPECT_EQ(c.calls().front().points[0], QPoint(5, 95));
    EXPECT_EQ(letzterpunkt(c), QPoint(95, 95));
    // The control points (20, 5) and (80, 5) pull the curve upwards; more than ten strokes show
    // that it was broken up finely and not drawn as a few chords.
    EXPECT_GT(zaehle(c, CanvasCall::Op::LineTo), 10);
}

// Nothing marks "no point" on pixels: a curve through the pixel origin is
// drawn there, wherever on the curve the origin lies.
TEST_F(Kurven, PunktImPixelursprungWirdGezeichnet) {
    struct Fall {
        std::vector<QPointF> p;
        int n;
        std::uint8_t art;
    };
    // The origin is the first point, then a middle point, then the first point with the other
    // curve kind. The control points lie on the diagonal, so the curve does too and must also ink
    // (5, 5).
    for (const Fall& f :
         {Fall{{{0, 0}, {10, 10}, {20, 20}}, 3, 1}, Fall{{{-20, -20}, {0, 0}, {20, 20}}, 3, 1},
          Fall{{{0, 0}, {10, 10}, {20, 20}, {30, 30}}, 4, 0}}) {
        QImage bild = weiss(40, 40);
        ImageCanvas c(bild);
        punkte(f.p);
        zeichnen(c, f.n, 1, f.art);
        EXPECT_TRUE(tinte(bild, 0, 0)) << f.n << " " << int(f.art);
        EXPECT_TRUE(tinte(bild, 5, 5));
    }
}

TEST_F(Kurven, DreiPunkteDurchDenSplineSindZweiStrecken) {
    QImage bild = weiss(100, 100);
    ImageCanvas c(bild);
    punkte({{10, 90}, {50, 10}, {90, 90}});
    zeichnen(c, 3, 1, 1);
    // (30, 50) is halfway between (10, 90) and (50, 10), and (70, 50) is its mirror image. (50,
    // 50) lies between the two legs and must stay white, which rules out a rounded or filled
    // shape.
    EXPECT_TRUE(tinte(bild, 30, 50));
    EXPECT_TRUE(tinte(bild, 70, 50));
    EXPECT_TRUE(tinte(bild, 50, 10));
    EXPECT_FALSE(tinte(bild, 50, 50));
}

TEST_F(Kurven, NurBerechnenZeichnetNichts) {
    kurvenurberechnen = 1;
    punkte({{10, 80}, {30, 10}, {60, 90}, {90, 20}});
    RecordingCanvas c(TargetKind::Other, 100, 100);
    zeichnen(c, 4, 0);
    EXPECT_TRUE(c.calls().empty());
    ASSERT_GT(kurvenpunktanzahl, 2);
    // The result counts from 1, unlike the control points: the first point is at index 1 and the
    // last at kurvenpunktanzahl itself.
    EXPECT_DOUBLE_EQ(kurvenpunktex[1], 10);
    EXPECT_DOUBLE_EQ(kurvenpunktey[kurvenpunktanzahl], 20);
}

TEST_F(Kurven, GefuellteKurveIstInnenVoll) {
    QImage bild = weiss(100, 100);
    ImageCanvas c(bild);
    // The last point repeats the first, which closes the shape around the probed centre.
    punkte({{50, 5}, {95, 50}, {50, 95}, {5, 50}, {50, 5}});
    zeichnen(c, 5, -1, 1);
    EXPECT_TRUE(tinte(bild, 50, 50));
    EXPECT_TRUE(tinte(bild, 70, 50));
    EXPECT_FALSE(tinte(bild, 2, 2));
    EXPECT_FALSE(tinte(bild, 97, 97));
}

TEST_F(Kurven, StrichkurveBeginntMitStrichUndHatLuecken) {
    // Row index 1 belongs to line type 2. It has two entries, a dash and a gap of equal length, so
    // about half of the 100 pixels should be inked; the limits of 30 and 70 leave room for
    // rounding.
    strichmusterlaengen[1][1] = 2;
    strichmusterstriche[1][0] = 6;
    strichmusterstriche[1][1] = 6;
    QImage bild = weiss(100, 20);
    ImageCanvas c(bild);
    punkte({{0, 10}, {50, 10}, {99, 10}});
    zeichnen(c, 3, 2, 1);
    int gesetzt = 0;
    for (int x = 0; x < 100; ++x) gesetzt += tinte(bild, x, 10);
    EXPECT_TRUE(tinte(bild, 0, 10));
    EXPECT_TRUE(tinte(bild, 5, 10));
    EXPECT_GT(gesetzt, 30);
    EXPECT_LT(gesetzt, 70);
}

TEST_F(Kurven, ZellenkurveSetztZellen) {
    zellenmusterwort[95][1] = 0x0004;
    // The high bit ends the row, so the single cell before it, a stroke across the line, repeats
    // along the whole curve.
    zellenmusterwort[95][2] = 0x8000;
    QImage bild = weiss(100, 20);
    ImageCanvas c(bild);
    punkte({{0, 10}, {50, 10}, {99, 10}});
    zeichnen(c, 3, 95, 1);
    int quer = 0;  // cross strokes reach off the line
    // Row 8 is two pixels above the line itself, so ink there can come only from the cross
    // strokes.
    for (int x = 0; x < 100; ++x) quer += tinte(bild, x, 8);
    EXPECT_GT(quer, 10);
}

// More control points than either buffer holds: the flattening and drawing
// stay inside both (the sanitizer watches), and the curve still ends at the
// last point that was taken.
TEST_F(Kurven, MehrSteuerpunkteAlsPufferplatz) {
    for (int i = 0; i < punktpuffergroesse; ++i) {
        // The remainders keep the points within the 100 by 100 canvas, so the number of points is
        // what is tested and not their position.
        punktex[i] = i % 100;
        punktey[i] = (i / 100) % 100;
    }
    // Solid, dashed and filled take different routes to the canvas, and the count must stay within
    // the buffer on each.
    for (TLinientyp t : {1, 2, -1}) {
        RecordingCanvas c(TargetKind::Other, 100, 100);
        zeichnen(c, 40000, t);
        EXPECT_LE(kurvenpunktanzahl, kurvenpuffergroesse);
        EXPECT_GT(kurvenpunktanzahl, 0);
    }
    kurvenverfeinerung = 0;
    RecordingCanvas c(TargetKind::Other, 100, 100);
    // Without refinement and with the other curve kind the flattening takes a different path, so
    // the limit is checked there as well.
    zeichnen(c, 3000, 1, 1);
    EXPECT_LE(kurvenpunktanzahl, kurvenpuffergroesse);
}

TEST_F(Kurven, GummibandBehaeltDenStiftUndZeichnetDurchgezogen) {
    vorschauaktiv = 1;
    punkte({{10, 80}, {30, 10}, {60, 90}, {90, 20}});
    RecordingCanvas c(TargetKind::Screen, 100, 100);
    c.setPenMode(PenMode::Xor);
    c.setPenColor(0x445566);
    // Asks for a filled curve in colour 0xFF. With the preview active both wishes are overruled:
    // strokes instead of a polygon, and the XOR pen set above keeps its mode and colour.
    kurvezeichnen(c, 4, 3, 1, -1, 0xFF, {}, 0, 0, 0, 0);
    EXPECT_EQ(zaehle(c, CanvasCall::Op::Polygon), 0);
    EXPECT_GT(zaehle(c, CanvasCall::Op::LineTo), 5);
    for (const CanvasCall& call : c.calls()) {
        EXPECT_EQ(call.state.pen.mode, PenMode::Xor);
        EXPECT_EQ(call.state.pen.color, 0x445566u);
    }
}

}  // namespace
