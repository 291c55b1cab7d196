/*
 * Checks how areas, hatches, transparency and textures are drawn, by calling flaechezeichnen with
 * known polygons and looking either at the pixels of an image or at the calls a RecordingCanvas
 * collected. The polygon does not travel as an argument: polygonsetzen puts it into global point
 * buffers, and the draw call gets just the number of points. Scale, origin, texture and export
 * switches are globals too, so the fixture sets them before each test and puts several back
 * afterwards. A line type of -1 asks for a filled area, a positive one for an open polyline. The
 * last test checks the tile size calculation by itself, without drawing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>
#include <vector>

#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "render/flaechen.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "render/zeichentest.h"
#include "schraffurfixture.h"
#include "zeichnungsfixture.h"

namespace {

using platform::CanvasCall;
using platform::COLORREF;
using platform::ImageCanvas;
using platform::RecordingCanvas;
using platform::rgb;
using platform::TargetKind;

constexpr COLORREF weiss = rgb(255, 255, 255);
constexpr COLORREF fuellung = rgb(255, 0, 50);
// Differs from fuellung, so a test can tell an outline stroke from the area or hatch it surrounds.
constexpr COLORREF randfarbe = rgb(0, 0, 255);

// Writes from index 0 and leaves older entries beyond the end in place, so the count passed to the
// draw call must match this polygon. The tests fill the buffers again before every draw and do not
// rely on a draw leaving them unchanged. The size has to fit the buffers and the 16-bit count.
void polygonsetzen(const std::vector<QPointF>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) punktex[i] = p[i].x(), punktey[i] = p[i].y();
    punktanzahl = static_cast<std::uint16_t>(p.size());
}

// Outer square 10..50 with a square hole 20..40, joined by a bridge.
const std::vector<QPointF> ring = {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}, {20, 20},
                                   {20, 40}, {40, 40}, {40, 20}, {20, 20}, {10, 10}};
// Closed by repeating the first corner: four corners, but five points, which is why the draws of
// this square pass 5.
const std::vector<QPointF> quadrat = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};

// Picks out hatch lines, which arrive as polylines of two points. Outlines arrive as LineTo calls
// and so do not get mixed in. Call order and line direction are kept, so comparing the result with
// a list checks both.
std::vector<QLine> strecken(const RecordingCanvas& c) {
    std::vector<QLine> s;
    for (const CanvasCall& call : c.calls())
        if (call.op == CanvasCall::Op::Polyline && call.points.size() == 2)
            s.emplace_back(call.points[0], call.points[1]);
    return s;
}

int anzahl(const RecordingCanvas& c, CanvasCall::Op op) {
    int n = 0;
    for (const CanvasCall& call : c.calls()) n += call.op == op;
    return n;
}

// Gives each test the same drawing state: one unit is one pixel, the origin is at 0, and a hatch
// pattern is stored on disk for flaechezeichnen to load by name.
class Flaechen : public Zeichnung {
protected:
    // The base class goes first, so that the values below override whatever it sets. With scale 1
    // and origin 0 the polygon coordinates can be read directly as pixel positions in the 100 by
    // 80 target.
    void SetUp() override {
        Zeichnung::SetUp();
        flaechen_init();
        bildmassstab = 1;
        zielbreite = 100;
        zielhoehe = 80;
        bildursprungx = bildursprungy = 0;
        objektmassstab = 0;
        zeichnungsmassstab = 1;
        stiftbreitenzeigen = 0;
        exportaktiv = 0;
        texturnummer = 0;
        texturmassstab = 0;
        texturgrenze = 1;
        // A null image means there is no scratch buffer. The blending test supplies its own, and
        // the opaque fallback is tested by leaving this one as it is.
        transparenzpuffer = QImage();
        // Pattern "Quer": horizontal lines 4 units apart.
        TMBSchraffur m;
        m.zuruecksetzen("Quer");
        // The second value is the spacing. Lines fall on multiples of it: 12, 16, 20, 24 and 28
        // inside a square from 10 to 30.
        m.richtung[1].linie[1] = {1, 4.0, 0, 0};
        // Saving must succeed before a test draws, because the hatch is later found by its name
        // and not through this local object.
        ASSERT_TRUE(m.speichern());
    }
    // Undoes the global state in the reverse order of SetUp, with the base class last.
    void TearDown() override {
        flaechen_init();
        transparenzpuffer = QImage();
        texturnummer = 0;
        exportaktiv = 0;
        // The export test installs a lambda that holds a reference to one of its local variables.
        // That variable is gone once the test body ends, so the callback must not outlive it.
        mbalinieschreiben = nullptr;
        Zeichnung::TearDown();
    }

    // Takes its size from zielbreite and zielhoehe, so it must run after SetUp has set them; image
    // and clipping then agree.
    QImage weissesbild(QImage::Format format = QImage::Format_BGR888) const {
        QImage b(zielbreite, zielhoehe, format);
        b.fill(Qt::white);
        return b;
    }

    // Converts Qt's pixel value into the colour type of the constants above, so that results can
    // be compared directly whatever the image format.
    static COLORREF farbe(const QImage& b, int x, int y) {
        const QRgb p = b.pixel(x, y);
        return rgb(qRed(p), qGreen(p), qBlue(p));
    }

    // Both members are built before SetUp runs and destroyed after TearDown, so they cover the
    // saving of the pattern as well as the test body.
    Gebietsschema deutsch_{QLocale::German};
    Schraffurordner ordner_;
};

// ---- Solid and hatched areas, probed -----------------------------------------------

TEST_F(Flaechen, SolidAreaFillsInsideLeavesHoleAndOutside) {
    QImage b = weissesbild();
    {
        // The inner block ends the canvas before the pixels are read, so nothing is still painting
        // on the image at that point.
        ImageCanvas c(b, TargetKind::BackBuffer);
        polygonsetzen(ring);
        flaechezeichnen(c, static_cast<std::uint16_t>(ring.size()), 1, -1, fuellung, "", 0, 0, 0);
    }
    EXPECT_EQ(farbe(b, 15, 15), fuellung);
    EXPECT_EQ(farbe(b, 45, 30), fuellung);
    EXPECT_EQ(farbe(b, 30, 30), weiss);  // the hole (alternate fill)
    EXPECT_EQ(farbe(b, 60, 60), weiss);
    EXPECT_EQ(farbe(b, 5, 30), weiss);
}

TEST_F(Flaechen, HatchedAreaDrawsLinesInsideOnly) {
    QImage b = weissesbild();
    {
        ImageCanvas c(b, TargetKind::BackBuffer);
        polygonsetzen(ring);
        flaechezeichnen(c, static_cast<std::uint16_t>(ring.size()), 1, -1, fuellung, "Quer", 0,
                        randfarbe, 0);
    }
    EXPECT_EQ(farbe(b, 15, 12), fuellung);  // on the line y = 12
    EXPECT_EQ(farbe(b, 45, 32), fuellung);
    EXPECT_EQ(farbe(b, 15, 14), weiss);  // between lines
    // y = 32 carries a hatch line, as the check at (45, 32) shows. White here therefore proves
    // that the hole was cut out, and not merely that the point fell between two lines.
    EXPECT_EQ(farbe(b, 30, 32), weiss);  // the hole
    EXPECT_EQ(farbe(b, 70, 32), weiss);  // outside
    EXPECT_EQ(farbe(b, 5, 12), weiss);
}

TEST_F(Flaechen, HatchedSquareGivesExactSegmentsAndOutline) {
    RecordingCanvas c(TargetKind::BackBuffer, zielbreite, zielhoehe);
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 1, randfarbe, 0);
    // Five lines, since the edges at 10 and 30 are not multiples of 4. They run from right to left
    // and from top to bottom, and the comparison depends on that order.
    const std::vector<QLine> erwartet = {
        {30, 12, 10, 12}, {30, 16, 10, 16}, {30, 20, 10, 20}, {30, 24, 10, 24}, {30, 28, 10, 28}};
    EXPECT_EQ(strecken(c), erwartet);
    // The outline: the clipped polygon closed, from point 0, in the border colour.
    std::vector<QPoint> umriss;
    for (const CanvasCall& call : c.calls())
        if (call.op == CanvasCall::Op::LineTo) {
            // Entry 1 of a LineTo is its end point; entry 0 is where the pen stood before.
            umriss.push_back(call.points[1]);
            EXPECT_EQ(call.state.pen.color, randfarbe);
        }
    // Five ends for four corners: (30, 10) is reached first and again at the close.
    EXPECT_EQ(umriss, (std::vector<QPoint>{{30, 10}, {30, 30}, {10, 30}, {10, 10}, {30, 10}}));
}

TEST_F(Flaechen, PatternIsCachedAndAFailedLoadKeepsIt) {
    RecordingCanvas c(TargetKind::BackBuffer, zielbreite, zielhoehe);
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 0, 0, 0);
    // The canvas is not cleared between the next draws, so the total grows in steps of five: 5, 10
    // and, after two more draws, 20.
    const std::size_t einmal = strecken(c).size();
    ASSERT_EQ(einmal, 5u);
    // Same name again: no second read, so a deleted file does not matter.
    ASSERT_TRUE(QFile::remove(schraffurordner + "Quer()12345678.QSC"));
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 0, 0, 0);
    EXPECT_EQ(strecken(c).size(), 2 * einmal);
    // A forced reload and an unknown name both fail: the pattern stays.
    schraffurneuladen = 1;
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 0, 0, 0);
    // The request to reload is used up even though the load failed, so the next draw does not try
    // again because of it.
    EXPECT_EQ(schraffurneuladen, 0);
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Unbekannt", 0, 0, 0);
    EXPECT_EQ(strecken(c).size(), 4 * einmal);
    EXPECT_EQ(flaechenschraffur->bezeichnung, "Quer");
    // Once the file is there, the name that failed loads.
    TMBSchraffur neu;
    neu.zuruecksetzen("Unbekannt");
    // Turned by 90 degrees with a spacing of 10, the lines stand upright. The square gets x = 10
    // and x = 20 but not x = 30: a line on the left edge counts, one on the right edge does not.
    neu.richtung[1].winkel = 90;
    neu.richtung[1].linie[1] = {1, 10.0, 0, 0};
    ASSERT_TRUE(neu.speichern());
    // Drops the 20 lines recorded so far, so the comparison below sees just the new pattern.
    c.clear();
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Unbekannt", 0, 0, 0);
    EXPECT_EQ(strecken(c), (std::vector<QLine>{{10, 30, 10, 10}, {20, 30, 20, 10}}));
}

TEST_F(Flaechen, HiddenHatchesAndTinyAreas) {
    // The first three fields are the input: show hatches, show hatch borders, and the border
    // argument of the call. The last two are the expected numbers of hatch lines and outline
    // strokes. An outline needs both the global switch and the argument.
    const struct {
        std::uint8_t zeigen, raender, rand;
        int linien, umriss;
    } faelle[] = {
        {0, 0, 1, 0, 0},  // nothing at all
        {0, 1, 1, 0, 5},  // just the outline
        {0, 1, 0, 0, 0},
        {1, 0, 0, 5, 0},
    };
    for (const auto& f : faelle) {
        schraffurenzeigen = f.zeigen;
        schraffurraenderzeigen = f.raender;
        RecordingCanvas c(TargetKind::BackBuffer, zielbreite, zielhoehe);
        polygonsetzen(quadrat);
        flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", f.rand, randfarbe, 0);
        EXPECT_EQ(static_cast<int>(strecken(c).size()), f.linien)
            << int(f.zeigen) << int(f.raender);
        EXPECT_EQ(anzahl(c, CanvasCall::Op::LineTo), f.umriss) << int(f.zeigen) << int(f.raender);
    }
    schraffurenzeigen = 1;
    // Two pixels high: left out on the screen, hatched during the DXF export.
    const std::vector<QPointF> schmal = {{10, 11}, {30, 11}, {30, 13}, {10, 13}, {10, 11}};
    RecordingCanvas c(TargetKind::BackBuffer, zielbreite, zielhoehe);
    polygonsetzen(schmal);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 1, randfarbe, 0);
    EXPECT_TRUE(c.calls().empty());
    int exportiert = 0;
    // Takes any arguments and merely counts the calls, which keeps the test independent of what
    // the export passes along.
    mbalinieschreiben = [&](auto...) { ++exportiert; };
    exportaktiv = 1;
    polygonsetzen(schmal);
    flaechezeichnen(c, 5, 1, -1, fuellung, "Quer", 0, randfarbe, 0);
    EXPECT_EQ(exportiert, 1);  // y = 12
}

// ---- Polylines --------------------------------------------------------------------

TEST_F(Flaechen, PositiveLineTypeDrawsTheOpenPolylineClipped) {
    RecordingCanvas c(TargetKind::BackBuffer, zielbreite, zielhoehe);
    // The last point lies far outside the target. It is cut to x = 150, which is 50 pixels beyond
    // the width of 100, so the line still leaves the picture without huge coordinates reaching the
    // canvas.
    polygonsetzen({{5, 5}, {20, 5}, {20, 20}, {1000, 20}});
    flaechezeichnen(c, 4, 1, 1, fuellung, "Quer", 1, randfarbe, 0);
    std::vector<std::pair<CanvasCall::Op, QPoint>> aufrufe;
    for (const CanvasCall& call : c.calls()) {
        aufrufe.emplace_back(call.op, call.points.back());
        // An open polyline takes the fill colour for its pen; the border colour and the hatch name
        // passed in have no effect on it.
        EXPECT_EQ(call.state.pen.color, fuellung);
    }
    using Op = CanvasCall::Op;
    EXPECT_EQ(aufrufe, (std::vector<std::pair<Op, QPoint>>{{Op::MoveTo, {5, 5}},
                                                           {Op::LineTo, {20, 5}},
                                                           {Op::LineTo, {20, 20}},
                                                           {Op::LineTo, {150, 20}}}));
}

// ---- Transparency ------------------------------------------------------------------

TEST_F(Flaechen, TransparentAreaBlendsByTheRule) {
    const COLORREF grund = rgb(100, 150, 200);
    // The weights add up to 255 but the divisor is 256. For red, (128 * 255 + 127 * 100) / 256 =
    // 177.1, which gives 177; green gives 74 and blue 124.
    const auto gemischt = [](int w, int o, int t) {
        return static_cast<int>(std::nearbyint((w * o + (255 - w) * t) / 256.0));
    };
    for (auto [art, format] : {std::pair{TargetKind::BackBuffer, QImage::Format_BGR888},
                               std::pair{TargetKind::Other, QImage::Format_RGB32}}) {
        QImage b = weissesbild(format);
        b.fill(platform::toQColor(grund));
        // The scratch buffer has the target's size and stays BGR888 even when the target is RGB32,
        // so the second pass also covers a difference in format.
        transparenzpuffer = QImage(zielbreite, zielhoehe, QImage::Format_BGR888);
        {
            ImageCanvas c(b, art);
            polygonsetzen(ring);
            flaechezeichnen(c, static_cast<std::uint16_t>(ring.size()), 1, -1, fuellung, "", 0, 0,
                            128);
        }
        EXPECT_EQ(farbe(b, 15, 15),
                  rgb(gemischt(128, 255, 100), gemischt(128, 0, 150), gemischt(128, 50, 200)));
        // Must be exactly the ground colour. Blending a pixel with itself would already show,
        // because 150 * 255 / 256 rounds to 149.
        EXPECT_EQ(farbe(b, 30, 30), grund);  // the hole
        EXPECT_EQ(farbe(b, 70, 60), grund);
    }
}

TEST_F(Flaechen, TransparentAreaWithoutScratchIsOpaque) {
    QImage b = weissesbild();
    {
        ImageCanvas c(b, TargetKind::BackBuffer);
        polygonsetzen(quadrat);
        // The weight of 200 is ignored here, since SetUp left the scratch buffer null.
        flaechezeichnen(c, 5, 1, -1, fuellung, "", 0, 0, 200);
    }
    EXPECT_EQ(farbe(b, 20, 20), fuellung);
}

// ---- Textures ----------------------------------------------------------------------

TEST_F(Flaechen, TextureFillsWithTheTileAndNoOutline) {
    // Four different texels, so a swapped row, column or colour channel would show up in the
    // checks below.
    QImage textur(2, 2, QImage::Format_RGB32);
    textur.setPixel(0, 0, qRgb(255, 0, 0));
    textur.setPixel(1, 0, qRgb(0, 255, 0));
    textur.setPixel(0, 1, qRgb(0, 0, 255));
    textur.setPixel(1, 1, qRgb(9, 9, 9));
    texturliste = {textur};
    // Texture numbers count from 1; 0 means no texture, which is what the fixture sets.
    texturnummer = 1;
    texturmassstab = 100;
    bildmassstab = 8;  // 64 units: a tile of 8 pixels, texels of 4
    QImage b = weissesbild();
    ImageCanvas bild(b, TargetKind::BackBuffer);
    // Wraps the image canvas, so one draw yields both the recorded calls and real pixels.
    RecordingCanvas c(bild);
    polygonsetzen({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    flaechezeichnen(c, 5, 1, -1, fuellung, "", 0, randfarbe, 0);
    ASSERT_EQ(anzahl(c, CanvasCall::Op::Polygon), 1);
    for (const CanvasCall& call : c.calls())
        if (call.op == CanvasCall::Op::Polygon) {
            EXPECT_EQ(call.state.pen.style, platform::PenStyle::Null);
            EXPECT_EQ(call.state.brush.style, platform::BrushStyle::Pattern);
            EXPECT_EQ(call.state.brush.pattern.size(), QSize(8, 8));
        }
    EXPECT_EQ(farbe(b, 1, 1), rgb(255, 0, 0));
    // 13 lies in the second tile: 13 - 8 = 5, which is in the right-hand texel of 4 pixels.
    EXPECT_EQ(farbe(b, 13, 1), rgb(0, 255, 0));
    EXPECT_EQ(farbe(b, 1, 13), rgb(0, 0, 255));
    EXPECT_EQ(farbe(b, 17, 0), rgb(255, 0, 0));  // no outline on the top edge
    EXPECT_EQ(farbe(b, 60, 60), weiss);
    // The pattern brush must not stay selected after the area is done.
    EXPECT_EQ(c.brush().style, platform::BrushStyle::Solid);
}

TEST_F(Flaechen, PrintedTextureIsSmallAndGoesThroughAClip) {
    texturliste = {QImage(10, 10, QImage::Format_RGB32)};
    texturliste[0].fill(Qt::red);
    texturnummer = 1;
    bildmassstab = 0.01;
    RecordingCanvas c(TargetKind::Printer, zielbreite, zielhoehe);
    c.setClipRect(0, 0, 90, 70);
    polygonsetzen(quadrat);
    flaechezeichnen(c, 5, 1, -1, fuellung, "", 0, 0, 0);
    std::vector<CanvasCall::Op> ops;
    for (const CanvasCall& call : c.calls()) ops.push_back(call.op);
    using Op = CanvasCall::Op;
    // The first entry is the test's own clip. On a printer the texture is a filled rectangle seen
    // through the polygon as a clip, and the last call puts the old clip back.
    EXPECT_EQ(ops, (std::vector<Op>{Op::SetClipRect, Op::SetClipPolygon, Op::Rectangle,
                                    Op::SetClipRect}));
    // Index 2 is the Rectangle in the list above, the call that carries the pattern brush.
    EXPECT_EQ(c.calls()[2].state.brush.pattern.size(), QSize(147, 147));
    EXPECT_EQ(c.calls()[3].points, (std::vector<QPoint>{{0, 0}, {90, 70}}));
}

// A tile is 64 units wide at the current scale and follows the picture's proportions, with limits
// at both ends. texturmassstab is 0 here and gives the same 64 units as the 100 used further up.
TEST_F(Flaechen, TextureTileSizes) {
    const struct {
        TargetKind art;
        std::uint8_t grenze;
        double massstab;
        // Scale 0.01 would give 6400 pixels and is held at 4096. The printer limit gives 147 wide,
        // and half of that, 73.5, becomes 74. A picture of 100 by 400 has its height held at 4096
        // and its width follows as 1024. Very small sides are raised to 2, even where the
        // proportions are lost.
        QSize bild, kachel;
    } faelle[] = {
        {TargetKind::Screen, 1, 1.0, {100, 100}, {64, 64}},
        {TargetKind::Screen, 1, 0.01, {100, 100}, {4096, 4096}},
        {TargetKind::Printer, 1, 0.01, {200, 100}, {147, 74}},
        {TargetKind::Printer, 0, 0.01, {200, 100}, {4096, 2048}},
        {TargetKind::Screen, 1, 0.01, {100, 400}, {1024, 4096}},
        {TargetKind::Screen, 1, 1000, {50, 50}, {2, 2}},
        {TargetKind::Screen, 1, 1.0, {1, 100000}, {2, 4096}},
    };
    for (const auto& f : faelle) {
        texturgrenze = f.grenze;
        bildmassstab = f.massstab;
        RecordingCanvas c(f.art, 10, 10);
        EXPECT_EQ(texturkachelgroesse(c, f.bild), f.kachel) << f.massstab;
    }
}

}  // namespace
