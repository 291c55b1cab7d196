// Intersections of two objects against the exact ones, and the construction
// operations that need them: lines, circles and arcs trimmed against each
// other and the tangent to two circles.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/schnittobjekte.h"
#include "interaction/werkzeuge.h"
#include "model/berechnungen.h"
#include "model/konstruktion.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/panelwerte.h"
#include "tools/konstruktionsfunktionen.h"

namespace {

// The intersection routines return nothing: they leave their result in the globals schnittanzahl,
// schnittpunkt1 and schnittpunkt2, which erwarte reads. The trims take their input from globals
// too, the chosen objects and the click points, so a test sets those before the call.
class Schnitte : public ::testing::Test {
protected:
    // The undo step is opened last, on the fresh model, so that the objects a test adds belong to
    // a step. It is step 1: a trim that changes something brings aktundostufe to 2.
    void SetUp() override {
        modell_init();
        schnittobjekteanmelden();
        konstruktionanmelden();
        kreisebeidetrimmen = 0;
        aktwerkzeug = 0;
        undoschrittbeginnen();
    }
    // Both values are globals that outlive the fixture; left set, they would change how the next
    // test cuts and trims.
    void TearDown() override {
        aktwerkzeug = 0;
        kreisebeidetrimmen = 0;
    }
    // A new object goes to the end, so the object count right after the call is its slot. Without
    // the undo entry lebt would not find the object.
    static std::int32_t linie(double x1, double y1, double x2, double y2) {
        linieanfuegen(0, x1, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // A negative r2 stands for "same as r", so the defaults give a full circle.
    static std::int32_t bogen(double mx, double my, double r, float a = 0, float e = 360,
                              double r2 = -1) {
        boganfuegen(0, mx, my, r, r2 < 0 ? r : r2, a, e, 0);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // The two points found, in either order, each near one expected point.
    static void erwarte(double ax, double ay, double bx, double by, double toleranz) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(schnittanzahl, 2);
        const bool gerade = std::hypot(schnittpunkt1x - ax, schnittpunkt1y - ay) <
                            std::hypot(schnittpunkt1x - bx, schnittpunkt1y - by);
        if (!gerade) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        EXPECT_NEAR(schnittpunkt1x, ax, toleranz);
        EXPECT_NEAR(schnittpunkt1y, ay, toleranz);
        EXPECT_NEAR(schnittpunkt2x, bx, toleranz);
        EXPECT_NEAR(schnittpunkt2y, by, toleranz);
    }
    // A slot is live when its undo step is positive and not above the current one, so a slot at 0
    // or below is passed over.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    // Finds the n-th live object, counted from 1, or 0 if there are fewer. After a trim the tests
    // look objects up by this rank, not by the slot they were created in.
    static std::int32_t lebendesslot(int n) {
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && --n == 0) return i;
        return 0;
    }
};

// A crossing may be found on the extension of the chord before the one it
// lies on: a degree of turn over a chord of a degree, about r * (1 deg)^2.
double sehnenfehler(double r) {
    const double grad = M_PI / 180;
    // For r = 500 this is 1.1 * 500 * 0.01745^2, about 0.168; for r = 50 about 0.017. The factor
    // 1.1 leaves a tenth of margin.
    return 1.1 * r * grad * grad;
}

TEST_F(Schnitte, ALineThroughACircleMeetsItTwiceWithinTheChordTolerance) {
    struct Fall {
        double x1, y1, x2, y2;
    };
    const double r = 500;
    // The third line is only 5 long and ends far below the circle, whose lowest point is y = 500:
    // the object counts as an infinite line, not as a segment.
    for (const Fall f : {Fall{0, 1000, 2000, 1000}, Fall{0, 1200, 2000, 900},
                         Fall{1000, 0, 1000, 5}, Fall{0, 0, 2000, 2000}}) {
        const auto l = linie(f.x1, f.y1, f.x2, f.y2);
        const auto k = bogen(1000, 1000, r);
        schnittliniebogen(nullptr, l, k);
        // The exact crossings of the infinite line with the circle.
        const double dx = f.x2 - f.x1, dy = f.y2 - f.y1, fx = f.x1 - 1000, fy = f.y1 - 1000;
        // Solves |f + t * d|^2 = r^2 for t. For the short line a = 25, b = -10000 and c = 750000,
        // so w = 5000, t1 = 100 and t2 = 300, which gives y = 500 and y = 1500.
        const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy),
                     c = fx * fx + fy * fy - r * r;
        const double w = std::sqrt(b * b - 4 * a * c), t1 = (-b - w) / (2 * a),
                     t2 = (-b + w) / (2 * a);
        erwarte(f.x1 + t1 * dx, f.y1 + t1 * dy, f.x1 + t2 * dx, f.y1 + t2 * dy, sehnenfehler(r));
    }
}

// At angle 0 the circle both starts and ends, and erwarte insists on exactly two points, so the
// crossing there must be neither lost nor counted twice.
TEST_F(Schnitte, CrossingsOnTheAxesCount) {
    const auto l = linie(-20, 0, 20, 0);
    const auto k = bogen(0, 0, 10);
    schnittliniebogen(nullptr, l, k);
    erwarte(-10, 0, 10, 0, sehnenfehler(10));
    const auto senkrecht = linie(0, -20, 0, 20);
    schnittliniebogen(nullptr, senkrecht, k);
    erwarte(0, -10, 0, 10, sehnenfehler(10));
}

TEST_F(Schnitte, ATangentIsOnePoint) {
    // Both chords at the touching point meet the line within a unit.
    const auto l = linie(-20, -10, 20, -10);
    const auto k = bogen(0, 0, 10);
    schnittliniebogen(nullptr, l, k);
    EXPECT_EQ(schnittanzahl, 1);
    EXPECT_NEAR(schnittpunkt1y, -10, 0.1);
}

// The line x = -30 meets the circle at y = -40 and 40, both on the left half and so outside the
// quarter from 0 to 90 degrees.
TEST_F(Schnitte, TheWholeEllipseCountsForTool106) {
    const auto l = linie(-30, -100, -30, 100);
    const auto k = bogen(0, 0, 50, 0, 90);
    schnittliniebogen(nullptr, l, k);
    EXPECT_EQ(schnittanzahl, 0);
    aktwerkzeug = 106;
    schnittliniebogen(nullptr, l, k);
    // The line crosses the circle aslant: the error grows along it.
    erwarte(-30, -40, -30, 40, 2 * sehnenfehler(50));
    // The widened range stays behind in the globals after the call.
    EXPECT_EQ(startwinkel, 0.0f);
    EXPECT_EQ(endwinkel, 360.0f);
}

TEST_F(Schnitte, APolygonsClosingEdgeIsNoChord) {
    punktex[0] = 0, punktey[0] = 0, punktex[1] = 10, punktey[1] = 0;
    punktex[2] = 10, punktey[2] = 10, punktex[3] = 0, punktey[3] = 10;
    punktanzahl = 4;
    aktlinientyp = 1;
    polygonanfuegen(0);
    // Taken before the next call of linie, which raises objektanzahl.
    const auto p = objektanzahl;
    schnittliniekurve(nullptr, linie(5, -5, 5, 20), p);
    erwarte(5, 0, 5, 10, 1e-9);
    // At y = 5 the line passes the stored edge at x = 10 and the closing edge at x = 0; only the
    // first counts.
    schnittliniekurve(nullptr, linie(-5, 5, 20, 5), p);
    ASSERT_EQ(schnittanzahl, 1);
    EXPECT_DOUBLE_EQ(schnittpunkt1x, 10);
}

TEST_F(Schnitte, ASplineIsCutWhereItsCurveCrossesTheLine) {
    // Order 3 over three points: the parabola (100 t, -200 t (1 - t)), as
    // flattened for drawing.
    punktex[0] = 0, punktey[0] = 0, punktex[1] = 50, punktey[1] = -100;
    punktex[2] = 100, punktey[2] = 0;
    punktanzahl = 3;
    splineanfuegen(0);
    const auto s = objektanzahl;
    schnittliniekurve(nullptr, linie(-10, -20, 110, -20), s);
    // From -200 t (1 - t) = -20 follows t^2 - t + 0.1 = 0, so t is about 0.113 and the crossings
    // lie near x = 11.3 and 88.7.
    const double t = (1 - std::sqrt(0.6)) / 2;
    erwarte(100 * t, -20, 100 * (1 - t), -20, 1.5);
}

// The crossings lie halfway between the centres, at x = 30, and at y = sqrt(50^2 - 30^2) = 40 to
// either side. The far circle is 500 away, more than the two radii together.
TEST_F(Schnitte, TwoCirclesCrossTwiceEachCountedOnce) {
    const auto a = bogen(0, 0, 50), b = bogen(60, 0, 50);
    schnittbogenbogen(nullptr, a, b);
    erwarte(30, -40, 30, 40, 0.05);
    const auto fern = bogen(500, 0, 50);
    schnittbogenbogen(nullptr, a, fern);
    EXPECT_EQ(schnittanzahl, 0);
}

TEST_F(Schnitte, CircleTrimKeepsTheClickedSideAndNeedsTwoCrossings) {
    const auto a = bogen(0, 0, 50), b = bogen(60, 0, 50);
    gewaehltesobjekt1 = a;
    gewaehltesobjekt2 = b;
    // The click is at 180 degrees, so the part from 53.13 through 180 to 306.87 stays and the
    // piece inside the other circle goes.
    klickpunkt1x = -50, klickpunkt1y = 0;
    kreisetrimmen();
    const tbogendaten& k = *bogensatz(lebendesslot(1));
    EXPECT_NEAR(k.anfangswinkel, 53.13, 0.05);
    EXPECT_NEAR(k.endwinkel, 306.87, 0.05);
    EXPECT_EQ(bogensatz(lebendesslot(2))->endwinkel, 360.0f) << "only the first";
    EXPECT_EQ(aktundostufe, 2);

    // Touching circles: no pair of crossings, nothing happens.
    const auto c = bogen(200, 0, 50), d = bogen(300, 0, 50);
    gewaehltesobjekt1 = c;
    gewaehltesobjekt2 = d;
    kreisetrimmen();
    EXPECT_EQ(aktundostufe, 2);
}

TEST_F(Schnitte, ArcTrimAgainstALineLeavesTheBothSwitchAlone) {
    const auto k = bogen(0, 0, 50), l = linie(30, -100, 30, 100);
    gewaehltesobjekt1 = k;
    gewaehltesobjekt2 = l;
    // The click is at angle 0, so the kept arc runs across the zero direction. Its end is stored
    // as 53.13 + 360 = 413.13, which keeps the end above the start.
    klickpunkt1x = 50, klickpunkt1y = 0;
    aktwerkzeug = 106;
    kreisanlinietrimmen();
    const tbogendaten& b = *bogensatz(lebendesslot(1));
    EXPECT_NEAR(b.anfangswinkel, 306.87, 0.05);
    EXPECT_NEAR(b.endwinkel, 53.13 + 360, 0.05);
    EXPECT_EQ(kreisebeidetrimmen, 0) << "the panel's switch stays as it was";
    EXPECT_EQ(konstruktionsparameter().kreisebeidetrimmen, 0);
}

TEST_F(Schnitte, ALineIsTrimmedToACircleOrLeftAloneWhenItMisses) {
    const auto l = linie(0, 0, 200, 0), k = bogen(100, 0, 50);
    gewaehltesobjekt1 = l;
    gewaehltesobjekt2 = k;
    // The circle cuts the line at x = 50 and x = 150. The click at 10 lies before the first, so
    // the start stays untouched and the end moves to 50.
    klickpunkt1x = 10, klickpunkt1y = 0;
    linieankreistrimmen();
    const TLiniendaten& d = *liniensatz(lebendesslot(1));
    EXPECT_DOUBLE_EQ(d.x1, 0);
    EXPECT_NEAR(d.x2, 50, sehnenfehler(50));
    EXPECT_EQ(aktundostufe, 2);

    const auto fern = linie(0, 500, 200, 500);
    gewaehltesobjekt1 = fern;
    // The circle is fetched by rank again, as the first trim has opened a new undo step.
    gewaehltesobjekt2 = lebendesslot(2);
    linieankreistrimmen();
    EXPECT_EQ(aktundostufe, 2) << "no undo step for a miss";
    EXPECT_DOUBLE_EQ(liniensatz(fern)->x2, 200);
}

TEST_F(Schnitte, TheTangentToOverlappingEqualCirclesIsTheOuterOneNearTheClick) {
    const auto a = bogen(0, 0, 50), b = bogen(60, 0, 50);
    gewaehltesobjekt1 = a;
    gewaehltesobjekt2 = b;
    // The circles overlap, so only the outer tangents at y = 50 and y = -50 exist. The clicks lie
    // on different sides; the result follows the second one, below.
    klickpunkt1x = -10, klickpunkt1y = 45;
    klickpunkt2x = 30, klickpunkt2y = -60;
    aktwerkzeug = 203;
    tangentezweikreise();
    ASSERT_EQ(objektanzahl, 3);
    const TLiniendaten& d = *liniensatz(3);
    EXPECT_NEAR(d.x1, 0, 1e-6);
    EXPECT_NEAR(d.y1, -50, 1e-6);
    EXPECT_NEAR(d.x2, 60, 1e-6);
    EXPECT_NEAR(d.y2, -50, 1e-6);
    EXPECT_TRUE(lebt(3));
}

TEST_F(Schnitte, TheInnerTangentOfSeparateCirclesTouchesBoth) {
    const auto a = bogen(0, 0, 10), b = bogen(100, 0, 10);
    gewaehltesobjekt1 = a;
    gewaehltesobjekt2 = b;
    // The clicks pick the rising inner tangent: it touches at about (2, -9.8) and (98, 9.8) and
    // crosses the centre line at x = 50.
    klickpunkt1x = 2, klickpunkt1y = -10;
    klickpunkt2x = 98, klickpunkt2y = 10;
    tangentezweikreise();
    ASSERT_EQ(objektanzahl, 3);
    const TLiniendaten& d = *liniensatz(3);
    // It passes through the middle and touches each circle at distance r.
    double fx, fy;
    // The foot of the perpendicular from the first centre must lie on the circle itself, or the
    // line would cut or miss it.
    lotfusspunkt(fx, fy, d.x1, d.y1, d.x2, d.y2, 0, 0);
    // Tangent points are found in single precision.
    EXPECT_NEAR(std::hypot(fx, fy), 10, 1e-4);
    EXPECT_NEAR(std::hypot(d.x1, d.y1), 10, 1e-4);
    EXPECT_NEAR(std::hypot(d.x2 - 100, d.y2), 10, 1e-4);
    EXPECT_LT(d.y1, 0);
    EXPECT_GT(d.y2, 0);
}

}  // namespace
