/*
 * Checks how Bézier curves, B-splines and natural splines are flattened into runs of points.
 * Control points go into the global buffers punktex and punktey from index 0, and the flattened
 * points come back in kurvenpunktex and kurvenpunktey from index 1 to kurvenpunktanzahl. Global
 * switches for refinement, preview and export decide the number of segments, so they have to be
 * set before the calculation. The tests look at exact end points, segment counts, the limits of
 * the buffers, input that is not finite, and curves read from the slots of a drawing.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "model/berechnungen.h"
#include "model/kurven.h"
#include "modellfixture.h"

namespace {

class Kurven : public Modell {
protected:
    // Tests change the global switches without putting them back, so each test starts from these
    // calls again.
    void SetUp() override {
        Modell::SetUp();
        berechnungen_init();
        kurven_init();
    }

    // Fills the buffers only and leaves punktanzahl alone. The caller passes the count to the
    // calculation or sets punktanzahl itself, and the list must fit the buffers.
    static void punktesetzen(const std::vector<std::pair<double, double>>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            punktex[i] = p[i].first;
            punktey[i] = p[i].second;
        }
    }
    // Curve points count from 1, so the last one sits at kurvenpunktanzahl itself. These four mean
    // something only when that count is above 0.
    static double erstx() { return kurvenpunktex[1]; }
    static double ersty() { return kurvenpunktey[1]; }
    static double letztx() { return kurvenpunktex[kurvenpunktanzahl]; }
    static double letzty() { return kurvenpunktey[kurvenpunktanzahl]; }
};

// Distance of (x, y) from the segment P1P2.
double streckenabstand(double x, double y, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

TEST_F(Kurven, BezierRunsExactlyFromFirstToLastControlPoint) {
    const TLinientyp typ = bezierberechnen(3.5, 7, 100, -40, 180, 90, 250.25, 12, 0);
    EXPECT_EQ(typ, 0);
    ASSERT_GT(kurvenpunktanzahl, 3);
    // The ends are compared without tolerance: they must be the control points themselves, not
    // values that come close.
    EXPECT_EQ(erstx(), 3.5);
    EXPECT_EQ(ersty(), 7);
    EXPECT_EQ(letztx(), 250.25);
    EXPECT_EQ(letzty(), 12);
    // The copy of the last control point after the four.
    EXPECT_EQ(punktex[4], 250.25);
    EXPECT_EQ(punktey[4], 12);
}

TEST_F(Kurven, BSplineOfAnyOrderReachesItsLastControlPoint) {
    const std::vector<std::pair<double, double>> p = {{0, 0},   {40, 80},  {90, -30}, {150, 60},
                                                      {200, 0}, {260, 90}, {300, 10}};
    // The orders run from 2, the control polygon itself, to 7, the number of points, and then one
    // above it. The curve has to end in the last point in each case.
    for (const int k : {2, 3, 4, 7, 8}) {
        punktesetzen(p);
        kurveberechnen(7, k, 1, 0);
        ASSERT_GT(kurvenpunktanzahl, 1) << k;
        EXPECT_EQ(erstx(), 0) << k;
        EXPECT_EQ(ersty(), 0) << k;
        EXPECT_DOUBLE_EQ(letztx(), 300) << k;
        EXPECT_DOUBLE_EQ(letzty(), 10) << k;
    }
}

TEST_F(Kurven, NaturalSplineThroughThreePointsIsTwoStraightSegments) {
    punktesetzen({{0, 0}, {100, 50}, {200, 0}});
    // The last argument picks the kind of curve: 1 is the natural spline, 0 the B-spline.
    kurveberechnen(3, 3, 1, 1);
    ASSERT_GT(kurvenpunktanzahl, 3);
    EXPECT_EQ(erstx(), 0);
    EXPECT_EQ(ersty(), 0);
    EXPECT_DOUBLE_EQ(letztx(), 200);
    EXPECT_DOUBLE_EQ(letzty(), 0);
    for (int i = 1; i <= kurvenpunktanzahl; ++i) {
        const double x = kurvenpunktex[i], y = kurvenpunktey[i];
        const double d =
            std::min(streckenabstand(x, y, 0, 0, 100, 50), streckenabstand(x, y, 100, 50, 200, 0));
        // It is enough to lie on one of the two chords, so the nearer one counts.
        EXPECT_LT(d, 1e-9) << i;
    }
}

TEST_F(Kurven, NaturalSplinePassesThroughItsValues) {
    const TExtendedArray werte = {0, 1, 0, 2, 5, -3};
    const TExtendedArray k = splinekoeffizienten(werte);
    // Six values have five intervals between them, with four coefficients each.
    ASSERT_EQ(k.size(), 4u * 5);
    for (std::size_t i = 0; i < werte.size(); ++i)
        EXPECT_NEAR(static_cast<double>(splinewert(k, i)), static_cast<double>(werte[i]), 1e-12)
            << i;
    // Natural ends: no curvature at the first and the last value.
    EXPECT_NEAR(static_cast<double>(k[4 * 4 + 2]), 0, 1e-15);
    const long double h = 1e-4L;
    // For a cubic this second difference is the curvature at h, not at 0. The two differ by h
    // times the third derivative, which is why the tolerance is as wide as 1e-3.
    const long double krumm = splinewert(k, 2 * h) - 2 * splinewert(k, h) + splinewert(k, 0.0L);
    EXPECT_NEAR(static_cast<double>(krumm / (h * h)), 0, 1e-3);
}

TEST_F(Kurven, NaturalSplineWithTwoPointsStoresOnlyTheFirst) {
    punktesetzen({{5, 6}, {50, 60}});
    kurveberechnen(2, 3, 1, 1);
    // The second point (50, 60) does not appear in the result, so the first and the last curve
    // point are the same here.
    ASSERT_EQ(kurvenpunktanzahl, 1);
    EXPECT_EQ(erstx(), 5);
    EXPECT_EQ(ersty(), 6);
}

TEST_F(Kurven, SegmentCount) {
    // Four control points 2000 pixels apart along x: 6000 pixels of polygon.
    punktesetzen({{0, 0}, {2000, 0}, {4000, 0}, {6000, 0}});
    struct Fall {
        const char* name;
        std::uint8_t verfeinerung, exakt, vorschau, export_;
        std::uint16_t werkzeug;
        TLinientyp typ;
        std::int32_t segmente;
    };
    // An eighth of 6000 pixels is 750, and the full length is cut to 1000. The preview limit of
    // 100 holds for tool 25 only. Patterned types and export get 1024 whatever the length, but a
    // preview treats type 5 like type 1 and stays at 750.
    const Fall faelle[] = {
        {"an eighth of the length", 1, 0, 0, 0, 0, 1, 750},
        {"the full length, at most 1000", 1, 1, 0, 0, 0, 1, 1000},
        {"rubber band of tool 25", 1, 0, 1, 0, 25, 1, 100},
        {"rubber band of another tool", 1, 0, 1, 0, 24, 1, 750},
        {"rubber band takes line type 1", 1, 0, 1, 0, 0, 5, 750},
        {"patterned line type", 1, 0, 0, 0, 0, 2, 1024},
        {"export", 1, 0, 0, 1, 0, 1, 1024},
        {"one per control point", 0, 0, 0, 0, 0, 1, 4},
        {"one per control point, patterned", 0, 0, 0, 0, 0, 2, 1024},
    };
    for (const Fall& f : faelle) {
        // Each case sets all five switches, so nothing carries over from the case before.
        kurvenverfeinerung = f.verfeinerung;
        kurvenexakt = f.exakt;
        vorschauaktiv = f.vorschau;
        exportaktiv = f.export_;
        aktwerkzeug = f.werkzeug;
        EXPECT_EQ(kurvensegmente(4, f.typ), f.segmente) << f.name;
        // S segments give S + 1 points.
        kurveberechnen(4, 3, f.typ, 0);
        EXPECT_EQ(kurvenpunktanzahl, f.segmente + 1) << f.name;
    }
}

TEST_F(Kurven, AShortCurveGetsTwoSegmentsPerControlPoint) {
    punktesetzen({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // An eighth of 30 pixels would be 3 segments, so the lower limit of 2 * 4 = 8 applies.
    EXPECT_EQ(kurvensegmente(4, 0), 8);
    vorschauaktiv = 1;
    aktwerkzeug = 25;
    for (int i = 0; i < 80; ++i) punktex[i] = i * 1000.0, punktey[i] = 0;
    EXPECT_EQ(kurvensegmente(80, 1), 160);  // 2n beats the cap of 100
}

TEST_F(Kurven, FilledCurveLeavesItsPointsInThePointBuffers) {
    kurvenurberechnen = 1;
    const TLinientyp typ = bezierberechnen(0, 0, 100, 0, 100, 100, 0, 100, -1);
    EXPECT_EQ(typ, -1);
    ASSERT_GT(kurvenpunktanzahl, 3);
    for (int i = 1; i <= kurvenpunktanzahl; ++i) {
        // The two buffers are offset by one, since one counts from 0 and the other from 1. The
        // control points that stood in the point buffers are overwritten.
        EXPECT_EQ(punktex[i - 1], kurvenpunktex[i]) << i;
        EXPECT_EQ(punktey[i - 1], kurvenpunktey[i]) << i;
    }
}

TEST_F(Kurven, ManyControlPointsNeverOverrunTheBuffers) {
    // More control points than the curve buffers can take twice over.
    for (const std::uint8_t art : {0, 1}) {
        for (int i = 0; i < 1500; ++i) punktex[i] = i * 3.0, punktey[i] = (i % 7) * 5.0;
        kurveberechnen(1500, 3, 0, art);
        EXPECT_LE(kurvenpunktanzahl, kurvenpuffergroesse);
        // The run may be thinned to fit but not cut off: it still has to end in the last control
        // point, here (4497, 5).
        EXPECT_DOUBLE_EQ(letztx(), 1499 * 3.0) << int(art);
        EXPECT_DOUBLE_EQ(letzty(), (1499 % 7) * 5.0) << int(art);
    }
    // A full point buffer: the copy of the last point has no room behind it.
    for (int i = 0; i < punktpuffergroesse; ++i) punktex[i] = i, punktey[i] = 0;
    // A marker in the same storage: writing the copy of the last point past the end of its row
    // would show as a changed value.
    punktpuffer[3][0] = 12345;
    kurvenverfeinerung = 0;
    kurveberechnen(punktpuffergroesse, 3, 0, 0);
    EXPECT_EQ(punktpuffer[3][0], 12345);
    EXPECT_LE(kurvenpunktanzahl, kurvenpuffergroesse);
}

TEST_F(Kurven, OddInputsEndWithoutPointsThatAreNotNumbers) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> p;
        std::int32_t k;
        std::uint8_t art;
    };
    // An order outside the usable range must not stop the calculation, and a point that is not
    // finite must not reach the result.
    const std::vector<Fall> faelle = {
        {"NaN point, B-spline", {{0, 0}, {nan, 5}, {10, 10}, {20, 0}}, 3, 0},
        {"NaN point, natural", {{0, 0}, {nan, 5}, {10, 10}, {20, 0}}, 3, 1},
        {"infinite point", {{0, 0}, {inf, 5}, {10, 10}, {20, 0}}, 3, 0},
        {"order above the points", {{0, 0}, {5, 5}, {10, 10}, {20, 0}}, 40, 0},
        {"order 0", {{0, 0}, {5, 5}, {10, 10}, {20, 0}}, 0, 0},
        {"order -3", {{0, 0}, {5, 5}, {10, 10}, {20, 0}}, -3, 0},
    };
    for (const Fall& f : faelle) {
        punktesetzen(f.p);
        kurveberechnen(4, f.k, 1, f.art);
        EXPECT_LE(kurvenpunktanzahl, kurvenpuffergroesse) << f.name;
        // An empty result passes too, as the loop then has nothing to check.
        for (int i = 1; i <= kurvenpunktanzahl; ++i) {
            EXPECT_TRUE(std::isfinite(kurvenpunktex[i])) << f.name << " " << i;
            EXPECT_TRUE(std::isfinite(kurvenpunktey[i])) << f.name << " " << i;
        }
    }
    // No control points, or a single one.
    kurveberechnen(0, 3, 1, 0);
    EXPECT_EQ(kurvenpunktanzahl, 0);
    kurveberechnen(-5, 3, 1, 0);
    EXPECT_EQ(kurvenpunktanzahl, 0);
    punktesetzen({{4, 5}});
    kurveberechnen(1, 3, 1, 0);
    ASSERT_GT(kurvenpunktanzahl, 0);
    EXPECT_EQ(erstx(), 4);
    EXPECT_EQ(letzty(), 5);
}

// (0, 0) is a curve point like any other and must not be dropped as an unset entry.
TEST_F(Kurven, ACurveThroughTheOriginKeepsThatPoint) {
    // Symmetric about the origin: the middle of the curve is exactly (0, 0).
    punktesetzen({{-10, 0}, {0, 0}, {10, 0}});
    kurvenverfeinerung = 0;
    kurveberechnen(3, 2, 1, 0);
    bool mitursprung = false;
    for (int i = 1; i <= kurvenpunktanzahl; ++i)
        mitursprung |= kurvenpunktex[i] == 0 && kurvenpunktey[i] == 0;
    EXPECT_TRUE(mitursprung);
}

TEST_F(Kurven, SlotCurvesAreFlattenedInTheUnitsAsked) {
    bezieranfuegen(0, 100, 200, 300, 100, 500, 300, 700, 200);
    const std::int32_t bezier = objektanzahl;
    punktesetzen({{0, 0}, {400, 400}, {800, 0}, {1200, 400}});
    // splineanfuegen takes its points from the buffers, and punktesetzen does not set their
    // number.
    punktanzahl = 4;
    splineanfuegen(0);
    const std::int32_t spline = objektanzahl;
    splineartsetzen(spline, 1);
    linieanfuegen(0, 0, 0, 10, 10);
    const std::int32_t linie = objektanzahl;

    // Stored units.
    ASSERT_TRUE(slotkurveberechnen(bezier, 1, 0, 0, 0));
    EXPECT_EQ(erstx(), 100);
    EXPECT_EQ(letztx(), 700);
    EXPECT_EQ(letzty(), 200);
    // Pixels of a view at zoom 2 with its origin at (100, 100).
    ASSERT_TRUE(slotkurveberechnen(bezier, 2, 100, 100, 0));
    // In x, (100 - 100) / 2 = 0 and (700 - 100) / 2 = 300. In y, both ends give (200 - 100) / 2 =
    // 50.
    EXPECT_EQ(erstx(), 0);
    EXPECT_EQ(ersty(), 50);
    EXPECT_EQ(letztx(), 300);
    EXPECT_EQ(letzty(), 50);

    // The spline goes through its points (spline type 1), here within one
    // step of about 5.7 units.
    ASSERT_TRUE(slotkurveberechnen(spline, 1, 0, 0, 0));
    EXPECT_EQ(erstx(), 0);
    EXPECT_DOUBLE_EQ(letztx(), 1200);
    EXPECT_DOUBLE_EQ(letzty(), 400);
    // With steps of about 5.7 the nearest curve point is at most half a step, about 2.85, from
    // (400, 400), hence the limit of 3.
    bool durchpunkt1 = false;
    for (int i = 1; i <= kurvenpunktanzahl; ++i)
        durchpunkt1 |= std::hypot(kurvenpunktex[i] - 400, kurvenpunktey[i] - 400) < 3;
    EXPECT_TRUE(durchpunkt1);

    // A slot that is no curve gives false and also clears the count, so the spline's points are
    // not taken for its own.
    EXPECT_FALSE(slotkurveberechnen(linie, 1, 0, 0, 0));
    EXPECT_EQ(kurvenpunktanzahl, 0);
    EXPECT_FALSE(slotkurveberechnen(0, 1, 0, 0, 0));
}

}  // namespace
