#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <limits>
#include <vector>

#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"
#include "zeichnungsfixture.h"

namespace {

using platform::CanvasCall;
using platform::RecordingCanvas;
using platform::TargetKind;

// The segments drawn as two-point polylines, in drawing order.
std::vector<QLine> strecken(const RecordingCanvas& c) {
    std::vector<QLine> s;
    for (const CanvasCall& call : c.calls())
        if (call.op == CanvasCall::Op::Polyline && call.points.size() == 2)
            s.emplace_back(call.points[0], call.points[1]);
    return s;
}

void polygonsetzen(const std::vector<QPointF>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) punktex[i] = p[i].x(), punktey[i] = p[i].y();
    punktanzahl = static_cast<std::uint16_t>(p.size());
}

// A pattern whose direction 1 has one drawn sub-line.
TMBSchraffur einfamilie(int winkel, double abstand, std::uint8_t stift = 3) {
    TMBSchraffur m;
    m.richtung[1].winkel = winkel;
    m.richtung[1].linie[1] = {1, abstand, 0, stift};
    return m;
}

const std::vector<QPointF> quadrat = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
const std::vector<QPointF> uform = {{0, 0},   {30, 0},  {30, 30}, {20, 30}, {20, 10},
                                    {10, 10}, {10, 30}, {0, 30},  {0, 0}};

class Schraffurlinien : public Zeichnung {
protected:
    void SetUp() override {
        Zeichnung::SetUp();
        bildmassstab = 1;
        zielbreite = 100;
        zielhoehe = 80;
        bildursprungx = bildursprungy = 0;
        objektmassstab = 0;
        zeichnungsmassstab = 1;
        exportaktiv = 0;
        schraffurlistenmuster = 0;
        schraffurkombination = 1;
        schraffurrichtungstab = 0;
        mbalinieschreiben = nullptr;
    }
    void TearDown() override {
        exportaktiv = 0;
        mbalinieschreiben = nullptr;
        Zeichnung::TearDown();
    }

    std::vector<QLine> schraffieren(const TMBSchraffur& m, const std::vector<QPointF>& p,
                                    TargetKind art = TargetKind::BackBuffer) {
        RecordingCanvas c(art, zielbreite, zielhoehe);
        polygonsetzen(p);
        flaecheschraffieren(c, m, static_cast<std::int32_t>(p.size()), 0x0000FF);
        return strecken(c);
    }
};

TEST_F(Schraffurlinien, SquareGivesOneSegmentPerLine) {
    const auto s = schraffieren(einfamilie(0, 5), quadrat);
    // Lines y = 10, 15, 20, 25; the bottom edge's line belongs to the outside.
    const std::vector<QLine> erwartet = {
        {30, 10, 10, 10}, {30, 15, 10, 15}, {30, 20, 10, 20}, {30, 25, 10, 25}};
    EXPECT_EQ(s, erwartet);
}

TEST_F(Schraffurlinien, UShapeGivesTwoSegmentsAcrossBothArms) {
    const auto s = schraffieren(einfamilie(0, 5), uform);
    const std::vector<QLine> erwartet = {
        {30, 0, 0, 0},    {30, 5, 0, 5},                      // above the notch: found order
        {0, 10, 10, 10},  {20, 10, 30, 10}, {0, 15, 10, 15},  // sorted by x
        {20, 15, 30, 15}, {0, 20, 10, 20},  {20, 20, 30, 20}, {0, 25, 10, 25}, {20, 25, 30, 25}};
    EXPECT_EQ(s, erwartet);
}

TEST_F(Schraffurlinien, VerticalLinesEitherWayRoundPairUp) {
    // The U turned on its side: vertical lines cross both arms.
    std::vector<QPointF> seitlich;
    for (const QPointF& p : uform) seitlich.emplace_back(p.y(), p.x());
    for (int winkel : {90, 270, -90}) {
        const auto s = schraffieren(einfamilie(winkel, 5), seitlich);
        ASSERT_EQ(s.size(), 10u) << winkel;
        for (const QLine& l : s) {
            EXPECT_EQ(l.x1(), l.x2()) << winkel;
            // Inside or on the outline: never across the notch 10 < x < 30,
            // 10 < y < 20.
            const int y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
            EXPECT_TRUE(l.x1() <= 10 || y2 <= 10 || y1 >= 20) << winkel << " x " << l.x1();
        }
    }
}

TEST_F(Schraffurlinien, SameWorldPatternAfterPanning) {
    // World polygon, shown at view origins that are no multiple of the period
    // (5) apart: every segment stays where it was in the drawing. No crossing
    // of the axis-parallel families falls on half a pixel, whose rounding to
    // even would shift with the view.
    const std::vector<QPointF> welt = {{40, 40}, {100, 44}, {92, 110}, {35, 95}, {40, 40}};
    zielbreite = zielhoehe = 300;  // the polygon stays inside in every view
    for (int winkel : {0, 90, 30, 135}) {
        std::vector<std::vector<QLine>> ergebnisse;
        for (QPoint ursprung : {QPoint(0, 0), QPoint(7, 3), QPoint(-12, 29)}) {
            bildursprungx = ursprung.x();
            bildursprungy = ursprung.y();
            std::vector<QPointF> pixel;
            for (const QPointF& p : welt) pixel.push_back(p - QPointF(ursprung));
            std::vector<QLine> s = schraffieren(einfamilie(winkel, 5), pixel);
            for (QLine& l : s) l.translate(ursprung);
            ergebnisse.push_back(s);
        }
        ASSERT_FALSE(ergebnisse[0].empty()) << winkel;
        EXPECT_EQ(ergebnisse[0], ergebnisse[1]) << winkel;
        EXPECT_EQ(ergebnisse[0], ergebnisse[2]) << winkel;
    }
}

TEST_F(Schraffurlinien, LinesPassThroughTheDrawingsOrigin) {
    // Stored units per pixel 2, origin at stored (3, 4): the lines of stored
    // y = 0 (mod 5) fall on pixel y = (5k - 4) / 2.
    bildmassstab = 2;
    bildursprungx = 3;
    bildursprungy = 4;
    const double o = schraffuranker(RecordingCanvas(TargetKind::Screen, 10, 10), 0);
    EXPECT_DOUBLE_EQ(o, -2.0);
    const auto teile = schraffursegmente(quadrat, 0, 2.5, 0, o, 100, 80);
    ASSERT_FALSE(teile.empty());
    EXPECT_DOUBLE_EQ(teile[0].a.y(), 10.5);  // stored 4 + 2 * 10.5 = 25
    // Samples anchor to their own corner.
    EXPECT_EQ(schraffuranker(RecordingCanvas(TargetKind::HatchList, 10, 10), 0), 0.0);
}

TEST_F(Schraffurlinien, PeriodCountsEveryActiveSubLineButDrawsOnlyTheFirstKind) {
    TMBSchraffur m;
    m.richtung[1].winkel = 0;
    m.richtung[1].linie[1] = {2, 3, 0, 0};  // in the period, not drawn
    m.richtung[1].linie[2] = {1, 4, 0, 0};  // drawn at offset 4 of period 7
    const auto s = schraffieren(m, {{0, 0}, {50, 0}, {50, 30}, {0, 30}, {0, 0}});
    std::vector<int> y;
    for (const QLine& l : s) y.push_back(l.y1());
    EXPECT_EQ(y, (std::vector<int>{4, 11, 18, 25}));
    // No active sub-line at all: nothing.
    EXPECT_TRUE(schraffieren(TMBSchraffur(), quadrat).empty());
}

TEST_F(Schraffurlinien, DegenerateFamiliesEnd) {
    for (double abstand : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e-300})
        EXPECT_TRUE(schraffieren(einfamilie(0, abstand), quadrat).empty()) << abstand;
    std::vector<QPointF> nan = quadrat;
    nan[2] = {std::numeric_limits<double>::quiet_NaN(), 30};
    EXPECT_NO_FATAL_FAILURE(schraffieren(einfamilie(30, 5), nan));
    bildmassstab = 0;
    EXPECT_TRUE(schraffieren(einfamilie(0, 5), quadrat).empty());
}

TEST_F(Schraffurlinien, ManyCrossingsOnOneLine) {
    // A comb of 4,000 teeth: one horizontal line crosses it 8,000 times.
    std::vector<QPointF> kamm;
    for (int i = 0; i < 4000; ++i)
        kamm.emplace_back(i * 0.02, 0), kamm.emplace_back(i * 0.02 + 0.01, 20);
    kamm.emplace_back(80, 20);
    kamm.emplace_back(80, 30);
    kamm.emplace_back(0, 30);
    kamm.emplace_back(0, 0);
    const auto teile = schraffursegmente(kamm, 0, 100, 10, 0, 100, 80);
    EXPECT_EQ(teile.size(), 4000u);
}

TEST_F(Schraffurlinien, ScaleFlagDividesByTheObjectsLayerScale) {
    TMBSchraffur m = einfamilie(0, 10);
    m.massstab = 1;
    const std::vector<QPointF> gross = {{0, 0}, {50, 0}, {50, 40}, {0, 40}, {0, 0}};
    objektmassstab = 2;  // this object's layer at 1:2
    zeichnungsmassstab = 100;
    EXPECT_EQ(schraffieren(m, gross).size(), 8u);  // period 5
    objektmassstab = 0;                            // layer without a scale: the drawing's
    zeichnungsmassstab = 5;
    EXPECT_EQ(schraffieren(m, gross).size(), 20u);  // period 2
    m.massstab = 0;
    EXPECT_EQ(schraffieren(m, gross).size(), 4u);  // period 10, whatever the scale
}

TEST_F(Schraffurlinien, PreviewShowsOnlyTheSelectedDirection) {
    TMBSchraffur m = einfamilie(0, 5);
    m.richtung[2].winkel = 90;
    m.richtung[2].linie[1] = {1, 5, 0, 0};
    const auto beide = schraffieren(m, quadrat, TargetKind::HatchPreview);
    schraffurkombination = 0;
    schraffurrichtungstab = 1;
    const auto eine = schraffieren(m, quadrat, TargetKind::HatchPreview);
    ASSERT_EQ(eine.size(), 4u);
    for (const QLine& l : eine) EXPECT_EQ(l.x1(), l.x2());
    EXPECT_EQ(beide.size(), 8u);
}

TEST_F(Schraffurlinien, HatchListSamplesUsePenZeroAtAQuarterUnit) {
    schraffurlistenmuster = 1;
    RecordingCanvas c(TargetKind::HatchList, 100, 80);
    polygonsetzen(quadrat);
    stiftbreitenzeigen = 1;
    stiftpixelbreiten[0] = 1;
    stiftpixelbreiten[3] = 5;
    flaecheschraffieren(c, einfamilie(0, 2.5, 3), 5, 0);
    EXPECT_EQ(bildmassstab, 0.25);
    const auto s = strecken(c);
    EXPECT_EQ(s.size(), 2u);  // period 10 pixels: y = 10 and 20
    for (const CanvasCall& call : c.calls()) EXPECT_EQ(call.state.pen.width, 1);
}

TEST_F(Schraffurlinien, ExportWritesUnroundedLines) {
    exportaktiv = 1;
    bildmassstab = 3;
    std::vector<std::vector<double>> zeilen;
    mbalinieschreiben = [&](std::uint8_t stift, std::uint8_t typ, double x1, double y1, double x2,
                            double y2, std::int32_t farbe) {
        zeilen.push_back({double(stift), double(typ), x1, y1, x2, y2, double(farbe)});
    };
    RecordingCanvas c(TargetKind::Other, 100, 80);
    polygonsetzen({{0.5, 0}, {20.5, 0}, {20.5, 9}, {0.5, 9}, {0.5, 0}});
    flaecheschraffieren(c, einfamilie(0, 4, 7), 5, 0x123456);
    EXPECT_EQ(bildmassstab, 1.0);
    EXPECT_TRUE(c.calls().empty());
    ASSERT_EQ(zeilen.size(), 3u);  // y = 0, 4, 8
    EXPECT_EQ(zeilen[1], (std::vector<double>{7, 1, 20.5, 4, 0.5, 4, double(0x123456)}));
}

}  // namespace
