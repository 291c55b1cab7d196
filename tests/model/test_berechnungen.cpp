/*
 * Checks the geometry helpers: direction angles, line crossings, perpendiculars, tangents, circles
 * through three points, B-splines, clipping, area and perimeter. Much of their input and output
 * runs through globals, such as the point buffer punktex/punktey, centre, radius, user angle,
 * scale and current tool, so the tests set these before a call and read them after it. Many cases
 * sit in tables whose name or input is printed on failure. Stored y grows downwards while angles
 * grow counterclockwise, which explains the minus signs before the sines.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "modellfixture.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class Berechnungen : public Modell {
protected:
    // Angle 0 and a factor and scale of 1 make the conversions neutral, so a test that needs other
    // values sets them itself.
    void SetUp() override {
        Modell::SetUp();
        berechnungen_init();
        benutzerwinkel = 0.0;
        einheitenfaktor = 1.0;
        zeichnungsmassstab = 1.0;
    }
    // The callback installed by the circle test refers to a local vector of that test and must not
    // outlive it.
    void TearDown() override { dreipunktvorschauzeichnen = nullptr; }

    // Fills the shared buffer from index 0 and leaves punktanzahl and the entries behind the given
    // points as they were. The functions under test get the count as an argument.
    static void punktesetzen(const std::vector<std::pair<double, double>>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            punktex[i] = p[i].first;
            punktey[i] = p[i].second;
        }
    }
};

float winkel(double x1, double y1, double x2, double y2) {
    // No valid angle is negative, so -1 would show that the function left its output unwritten.
    float w = -1;
    linienwinkel(w, x1, y1, x2, y2);
    return w;
}

// ---- Direction angle --------------------------------------------------------

TEST_F(Berechnungen, LinienwinkelInEveryQuadrantAndOnTheAxes) {
    struct Fall {
        double x, y;
        float erwartet;
    };
    // Up on the screen is negative y, so (0, -10) is 90 degrees and (3, -4) is atan(4 / 3) =
    // 53.13. Two equal points have no direction and give 0.
    const Fall faelle[] = {{10, 0, 0},    {0, -10, 90},       {-10, 0, 180},  {0, 10, 270},
                           {10, -10, 45}, {-10, -10, 135},    {-10, 10, 225}, {10, 10, 315},
                           {0, 0, 0},     {3, -4, 53.130102f}};
    for (const Fall& f : faelle) {
        EXPECT_NEAR(winkel(0, 0, f.x, f.y), f.erwartet, 1e-4) << f.x << ", " << f.y;
        // The same direction from another start point.
        EXPECT_NEAR(winkel(-7, 12, f.x - 7, f.y + 12), f.erwartet, 1e-4) << f.x << ", " << f.y;
    }
}

TEST_F(Berechnungen, LinienwinkelStaysBelow360) {
    // A hair below the x axis: 360 - tiny rounds to 360 in a float.
    const float w = winkel(0, 0, 10, 1e-9);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 360.0f);
    // A NaN coordinate gives 0 as well, so callers get a usable angle.
    EXPECT_EQ(winkel(0, 0, nan, 5), 0.0f);
}

TEST_F(Berechnungen, EllipseToolsTurnTheDirectionIntoTheParameterAngle) {
    // With radii 2 and 1 the direction (1, -1) is divided by the radii to (0.5, -1). Its angle is
    // atan(1 / 0.5) = 63.43 degrees instead of 45.
    radiusx = 2;
    radiusy = 1;
    aktwerkzeug = 6;
    EXPECT_NEAR(winkel(0, 0, 1, -1), 63.434949, 1e-4);
    float w;
    linienwinkelgedreht(w, 0, 0, 1, -1);
    EXPECT_NEAR(w, 63.434949, 1e-4);
    // Trimming circles scales only the user-system angle.
    aktwerkzeug = 105;
    // Under tool 105 the two functions differ: the plain angle stays at 45 while the one in the
    // user system is still scaled.
    EXPECT_NEAR(winkel(0, 0, 1, -1), 45, 1e-4);
    linienwinkelgedreht(w, 0, 0, 1, -1);
    EXPECT_NEAR(w, 63.434949, 1e-4);
    // A zero radius switches the scaling off.
    aktwerkzeug = 6;
    // Dividing by this radius would be impossible, so the plain direction is expected even under
    // the ellipse tool.
    radiusy = 0;
    EXPECT_NEAR(winkel(0, 0, 1, -1), 45, 1e-4);
}

TEST_F(Berechnungen, LinienwinkelGedrehtMeasuresInTheUserSystem) {
    benutzerwinkel = 30;
    struct Fall {
        double x, y;
        float erwartet;
    };
    // The user angle is subtracted and the result brought into 0 to 360: 0 - 30 gives 330, and 90
    // - 30 gives 60. Equal points give 0 and not 330.
    const Fall faelle[] = {{10, 0, 330}, {0, -10, 60}, {-10, 0, 150}, {0, 0, 0}};
    for (const Fall& f : faelle) {
        float w;
        linienwinkelgedreht(w, 5, 5, 5 + f.x, 5 + f.y);
        EXPECT_NEAR(w, f.erwartet, 1e-3) << f.x << ", " << f.y;
    }
    // Along the user x axis itself: 0, not 360.
    float w;
    linienwinkelgedreht(w, 0, 0, 10 * cosinusgrad(30), -10 * sinusgrad(30));
    EXPECT_LT(w, 360.0f);
    // Rounding may put the result a hair to either side of the axis, so both ends of the range
    // count as right, but 360 itself does not.
    EXPECT_TRUE(w < 1e-3f || w > 359.999f) << w;
}

TEST_F(Berechnungen, SinusAndCosinusInDegrees) {
    EXPECT_DOUBLE_EQ(sinusgrad(30), 0.5);
    EXPECT_DOUBLE_EQ(cosinusgrad(60), 0.5);
    EXPECT_DOUBLE_EQ(sinusgrad(90), 1.0);
    // An angle too large to be reduced sensibly, or NaN, gives 0 for the sine and the cosine
    // alike.
    EXPECT_EQ(sinusgrad(1e30f), 0.0);
    EXPECT_EQ(cosinusgrad(std::numeric_limits<float>::quiet_NaN()), 0.0);
}

// ---- Crossing of two lines ------------------------------------------------------

TEST_F(Berechnungen, GeradenschnittpunktReportsFoundAndNoneApartFromThePoint) {
    struct Fall {
        const char* name;
        // Two points of the first line followed by two points of the second, each as x, y.
        double p[8];
        bool gefunden;
        double x, y;
    };
    // The second row shows why the result flag is needed: a real crossing at (0, 0) gives the same
    // point as no crossing. In the row beyond the range the slopes differ by 1e-9, which would put
    // the crossing at x = -1e9, and that counts as none.
    const Fall faelle[] = {
        {"crossing", {0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5},
        {"crossing at the origin", {-5, -5, 5, 5, -5, 5, 5, -5}, true, 0, 0},
        {"shared end point", {0, 0, 10, 0, 10, 0, 10, 10}, true, 10, 0},
        {"collinear, touching", {0, 0, 10, 0, 10, 0, 20, 0}, true, 10, 0},
        {"first points shared", {3, 4, 10, 0, 3, 4, 20, 7}, true, 3, 4},
        {"parallel", {0, 0, 10, 0, 0, 5, 10, 5}, false, 0, 0},
        {"both vertical", {1, 0, 1, 10, 4, 0, 4, 10}, false, 0, 0},
        {"vertical and horizontal", {2, 0, 2, 10, -5, 7, 5, 7}, true, 2, 7},
        {"horizontal and vertical", {-5, 7, 5, 7, 2, 0, 2, 10}, true, 2, 7},
        {"vertical and sloped", {2, 0, 2, 10, 0, 0, 4, 8}, true, 2, 4},
        {"sloped and vertical", {0, 0, 4, 8, 2, 0, 2, 10}, true, 2, 4},
        {"beyond the range", {0, 0, 1, 1, 0, 1, 1, 2.000000001}, false, 0, 0},
        {"not a number", {0, 0, nan, 1, 0, 1, 1, 0}, false, 0, 0},
    };
    for (const Fall& f : faelle) {
        // Starting at -1 shows that the point is written in the failing cases too, where (0, 0) is
        // expected.
        double x = -1, y = -1;
        const bool gefunden = geradenschnittpunkt(x, y, f.p[0], f.p[1], f.p[2], f.p[3], f.p[4],
                                                  f.p[5], f.p[6], f.p[7]);
        EXPECT_EQ(gefunden, f.gefunden) << f.name;
        EXPECT_NEAR(x, f.x, 1e-9) << f.name;
        EXPECT_NEAR(y, f.y, 1e-9) << f.name;
    }
}

// ---- Foot of the perpendicular ----------------------------------------------------

TEST_F(Berechnungen, Lotfusspunkt) {
    struct Fall {
        const char* name;
        // Two points of the line, then the point to drop onto it.
        double p[6];
        double x, y;
    };
    // The line is taken as endless: for (20, 30) the foot (25, 25) lies beyond the end at (10,
    // 10). If both line points coincide there is no direction, and that point itself is the foot.
    const Fall faelle[] = {
        {"vertical line", {5, 0, 5, 10, 1, 7}, 5, 7},
        {"horizontal line", {0, 3, 10, 3, 1, 7}, 1, 3},
        {"sloped line", {0, 0, 10, 10, 0, 10}, 5, 5},
        {"beyond the segment", {0, 0, 10, 10, 20, 30}, 25, 25},
        {"coincident points", {4, 4, 4, 4, 10, 1}, 4, 4},
        // The point lies 1 off the foot along the normal (1000, -0.001) / 1000.
        {"steep and far away",
         {1e6, 0, 1e6 + 0.001, 1000, 1e6 + 1.0005, 500 - 1e-6},
         1e6 + 0.0005,
         500},
    };
    for (const Fall& f : faelle) {
        double x = -1, y = -1;
        lotfusspunkt(x, y, f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]);
        EXPECT_NEAR(x, f.x, 1e-6) << f.name;
        EXPECT_NEAR(y, f.y, 1e-6) << f.name;
    }
}

// ---- Tangent point ------------------------------------------------------------------

TEST_F(Berechnungen, TangentenpunktPicksTheCandidateNearerTheClick) {
    const double h = std::sqrt(75.0);  // tangent from (10, 0) to the circle r = 5 at the origin
    // The click lies below zero in y, so the candidate with negative y is nearer. The touching
    // points are at x = 25 / 10 = 2.5 and y = plus or minus 4.33, which is h / 2.
    klickpunkt1x = 2;
    klickpunkt1y = -5;
    double x = 0, y = 0;
    tangentenpunkt(x, y, 0, 0, 5, 10, 0);
    EXPECT_NEAR(x, 2.5, 1e-5);
    EXPECT_NEAR(y, -h / 2, 1e-5);
    // Both candidates are left in points 3 and 4.
    EXPECT_NEAR(punkt3x, 2.5, 1e-5);
    EXPECT_NEAR(punkt4x, 2.5, 1e-5);
    // Compared by distance, so it does not matter which candidate went into which of the two
    // points.
    EXPECT_NEAR(std::fabs(punkt3y - punkt4y), h, 1e-5);

    // The same circle and outside point with the click on the other side must give the other
    // candidate.
    klickpunkt1y = 5;
    tangentenpunkt(x, y, 0, 0, 5, 10, 0);
    EXPECT_NEAR(y, h / 2, 1e-5);
}

TEST_F(Berechnungen, TangentenpunktLeavesItsOutputsWhenThePointIsNotOutside) {
    // On the circle, inside it, at its centre and not a number: none of these has two tangents, so
    // the outputs must keep their start values.
    for (const double px : {5.0, 3.0, 0.0, nan}) {
        double x = 77, y = 88;
        tangentenpunkt(x, y, 0, 0, 5, px, 0);
        EXPECT_EQ(x, 77) << px;
        EXPECT_EQ(y, 88) << px;
    }
    // A circle of radius 0 is touched at its centre.
    double x = 77, y = 88;
    tangentenpunkt(x, y, 3, 4, 0, 10, 4);
    EXPECT_NEAR(x, 3, 1e-9);
    EXPECT_NEAR(y, 4, 1e-9);
}

// ---- Circle through three points ------------------------------------------------------

TEST_F(Berechnungen, KreisdreipunkteFindsCentreAndRadius) {
    std::vector<Dreipunktvorschau> gezeichnet;
    // Collects the previews instead of drawing them, so their number and contents can be checked.
    dreipunktvorschauzeichnen = [&](const Dreipunktvorschau& v) { gezeichnet.push_back(v); };
    aktwerkzeug = 31;
    // The points lie left of, above and right of the centre (10, 10), each 10 away. punkt4
    // receives (5, 5), the middle between the first two points.
    kreisdreipunkte(0, 10, 10, 0, 20, 10);
    EXPECT_NEAR(mittelpunktx, 10, 1e-9);
    EXPECT_NEAR(mittelpunkty, 10, 1e-9);
    EXPECT_NEAR(radius, 10, 1e-9);
    EXPECT_NEAR(punkt4x, 5, 1e-9);
    EXPECT_NEAR(punkt4y, 5, 1e-9);
    // P1 at 180, P2 at 90, P3 at 0: clockwise, so the arc runs from P3 to P1.
    EXPECT_FLOAT_EQ(bogenwinkel1, 0);
    EXPECT_FLOAT_EQ(bogenwinkel3, 180);
    EXPECT_EQ(vorschauaktiv, 1);
    ASSERT_EQ(gezeichnet.size(), 1u);
    EXPECT_FALSE(gezeichnet[0].vollkreis);
    EXPECT_TRUE(gezeichnet[0].radien);
    EXPECT_FALSE(gezeichnet[0].sehne);

    aktwerkzeug = 15;
    // Cleared so that the check below shows that the full-circle tool does not switch the preview
    // state on.
    vorschauaktiv = 0;
    kreisdreipunkte(0, 10, 10, 0, 20, 10);
    ASSERT_EQ(gezeichnet.size(), 2u);
    EXPECT_TRUE(gezeichnet[1].vollkreis);
    EXPECT_EQ(gezeichnet[1].links, 0);
    // The preview carries the circle's bounding box: centre 10 plus radius 10 is 20 at the lower
    // edge and 0 at the left.
    EXPECT_EQ(gezeichnet[1].unten, 20);
    EXPECT_EQ(vorschauaktiv, 0);

    // Replayed input computes but draws nothing.
    eingabewiedergabe = 1;
    aktwerkzeug = 38;
    kreisdreipunkte(0, 0, 10, 10, 20, 0);
    EXPECT_NEAR(mittelpunktx, 10, 1e-9);
    EXPECT_NEAR(mittelpunkty, 0, 1e-9);
    // The count is still the one from before, so the call left its result in the globals without
    // reaching the callback.
    EXPECT_EQ(gezeichnet.size(), 2u);
}

TEST_F(Berechnungen, KreisdreipunkteWithDegeneratePoints) {
    aktwerkzeug = 15;
    // Values from an imagined earlier circle: on failure the centre stays as it was, while the
    // radius is cleared.
    mittelpunktx = 123;
    radius = 40;
    EXPECT_FALSE(kreisdreipunkte(5, 0, 5, 10, 5, 20));  // equal x: no circle
    EXPECT_EQ(mittelpunktx, 123);
    EXPECT_EQ(radius, 0) << "no circle of an earlier computation";
    radius = 40;
    EXPECT_FALSE(kreisdreipunkte(0, 5, 10, 5, 20, 5));  // equal y
    EXPECT_EQ(mittelpunktx, 123);
    EXPECT_EQ(radius, 0);

    // Collinear on a slope, equal bisector slopes: the nudge gives a finite circle.
    kreisdreipunkte(0, 0, 10, 10, 20, 20);
    EXPECT_TRUE(std::isfinite(mittelpunktx) && std::isfinite(mittelpunkty));
    EXPECT_LE(radius, 32768);

    // Collinear with slopes that differ by rounding: the centre runs away
    // and is held at 16384 with its sign; the radius at 32768.
    double mx, my, r;
    // This variant returns the centre without limits. The asserts after it make sure the example
    // really goes beyond 16384, as otherwise the limit would not be tested.
    ASSERT_TRUE(kreisdurchdreipunkte(0, 0, 0.1, 0.3, 0.3, 0.9, mx, my, r));
    ASSERT_GT(std::fabs(mx), 16384);
    ASSERT_GT(std::fabs(my), 16384);
    kreisdreipunkte(0, 0, 0.1, 0.3, 0.3, 0.9);
    EXPECT_EQ(mittelpunktx, std::copysign(16384.0, mx));
    EXPECT_EQ(mittelpunkty, std::copysign(16384.0, my));
    // The radius is measured from the limited centre to the first point, here (0, 0): with 16384
    // in both directions it is about 23170, below its own limit.
    EXPECT_DOUBLE_EQ(radius, std::hypot(mittelpunktx, mittelpunkty));

    // A radius beyond 32768 is held there.
    kreisdreipunkte(-40000, 0, 0, -40000, 40000, 0);
    // The true radius is 40000. The centre lies within its limits and is not touched by the limit
    // on the radius.
    EXPECT_NEAR(mittelpunktx, 0, 1e-9);
    EXPECT_NEAR(mittelpunkty, 0, 1e-9);
    EXPECT_EQ(radius, 32768);
}

TEST_F(Berechnungen, BogenwinkeldreipunkteSweepsThroughTheMiddlePoint) {
    struct Fall {
        float a1, a2, a3;  // directions of the three points from the centre
    };
    // The rows cover both senses of rotation and arcs that pass through 0 degrees.
    const Fall faelle[] = {{10, 100, 200}, {200, 100, 10}, {300, 10, 100},
                           {100, 200, 10}, {100, 50, 200}, {10, 200, 100}};
    for (const Fall& f : faelle) {
        mittelpunktx = 50;
        mittelpunkty = 50;
        const auto px = [](float a) { return 50 + 10 * cosinusgrad(a); };
        const auto py = [](float a) { return 50 - 10 * sinusgrad(a); };
        bogenwinkeldreipunkte(px(f.a1), py(f.a1), px(f.a2), py(f.a2), px(f.a3), py(f.a3));
        float ende = bogenwinkel3;
        // An end at or below the start means that the arc passes through 0, so a full turn is
        // added before comparing.
        if (bogenwinkel1 >= ende) ende += 360;
        // Brings the middle direction into the turn that begins at the start angle. For 300, 10,
        // 100 it is (10 - 300 + 720) mod 360 = 70, plus 300 gives 370, which lies between 300 and
        // 460.
        float mitte = std::fmod(f.a2 - bogenwinkel1 + 720.0f, 360.0f) + bogenwinkel1;
        EXPECT_GT(mitte, bogenwinkel1) << f.a1 << " " << f.a2 << " " << f.a3;
        EXPECT_LT(mitte, ende) << f.a1 << " " << f.a2 << " " << f.a3;
    }
}

// ---- B-spline --------------------------------------------------------------------------

TEST_F(Berechnungen, BSplineOfOrder3RunsFromFirstToLastControlPoint) {
    punktesetzen({{0, 0}, {10, 20}, {30, -5}, {40, 40}, {55, 7}});
    double x, y;
    // The first argument is the last point index, the second the order. Knots, basis and point are
    // called in this order with the same t, because they hand their results on through shared
    // state.
    splineknoten(4, 3, 0.0L);
    splinebasis(4, 3, 0.0);
    splinepunkt(4, 3, 0.0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // For last index 4 and order 3 the parameter ends at 4 - 3 + 2 = 3, where the curve must reach
    // the last control point.
    splineknoten(4, 3, 3.0L);
    splinebasis(4, 3, 3.0);
    splinepunkt(4, 3, 3.0, x, y);
    EXPECT_DOUBLE_EQ(x, 55);
    EXPECT_DOUBLE_EQ(y, 7);
}

TEST_F(Berechnungen, BSplineBasisSumsToOne) {
    // With every control point at the same place the curve is that place.
    for (int i = 0; i <= 8; ++i) punktex[i] = 3, punktey[i] = -4;
    // From order 2, which joins the points by straight lines, to order 9, which uses all nine
    // points in a single piece.
    for (const int k : {2, 3, 4, 9}) {
        for (double t = 0; t <= 8 - k + 2.01; t += 0.37) {
            // The parameter range ends at 8 - k + 2, for example 7 at order 3, and t must not pass
            // it.
            if (t > 8 - k + 2) t = 8 - k + 2;
            double x, y;
            splineknoten(8, k, t);
            splinebasis(8, k, t);
            splinepunkt(8, k, t, x, y);
            EXPECT_NEAR(x, 3, 1e-12) << "k " << k << " t " << t;
            EXPECT_NEAR(y, -4, 1e-12) << "k " << k << " t " << t;
        }
    }
}

TEST_F(Berechnungen, BSplineWithAnOrderItsPointsCannotCarryGivesNoPoint) {
    punktesetzen({{1, 1}, {2, 2}});
    double x = 5, y = 5;
    // Two points cannot carry order 3. The result is (0, 0), written over the start values, not a
    // point left from an earlier curve.
    splineknoten(1, 3, 0.5L);
    splinebasis(1, 3, 0.5);
    splinepunkt(1, 3, 0.5, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// ---- Clipping ----------------------------------------------------------------------------

TEST_F(Berechnungen, Linieclippen) {
    struct Fall {
        const char* name;
        double p[4];
        bool sichtbar;
        double q[4];
    };
    // The rectangle runs from (0, 0) to (10, 10), and its bottom is y = 10. A line that crosses it
    // has its outer ends moved to the border, so (-10, 5)-(20, 5) becomes (0, 5)-(10, 5).
    const Fall faelle[] = {
        {"inside", {1, 1, 9, 9}, true, {1, 1, 9, 9}},
        {"entirely left", {-5, 1, -1, 9}, false, {-5, 1, -1, 9}},
        {"across two borders", {-10, 5, 20, 5}, true, {0, 5, 10, 5}},
        {"diagonal through", {-5, -5, 15, 15}, true, {0, 0, 10, 10}},
        {"from inside out of the bottom", {5, 5, 5, 25}, true, {5, 5, 5, 10}},
        // The first end was moved onto the left border before the rejection.
        {"passing a corner outside", {-5, 4, 4, -5}, false, {0, -1, 4, -5}},
    };
    for (const Fall& f : faelle) {
        // The end points are input and output at once, so each row works on copies and the table
        // stays constant.
        double x1 = f.p[0], y1 = f.p[1], x2 = f.p[2], y2 = f.p[3];
        EXPECT_EQ(linieclippen(x1, y1, 0, 0, 10, 10, x2, y2), f.sichtbar) << f.name;
        EXPECT_NEAR(x1, f.q[0], 1e-9) << f.name;
        EXPECT_NEAR(y1, f.q[1], 1e-9) << f.name;
        EXPECT_NEAR(x2, f.q[2], 1e-9) << f.name;
        EXPECT_NEAR(y2, f.q[3], 1e-9) << f.name;
    }
}

TEST_F(Berechnungen, Geradeclippen) {
    struct Fall {
        const char* name;
        double r[4];
        double p[4];
        int zahl;
        double q[4];
    };
    // The two points define an endless line and are stretched to the border: (10, 20)-(30, 20)
    // becomes (0, 20)-(100, 20). The number tells how many points were replaced. Corners do not
    // count: y = x / 2 leaves the square at (10, 5), which replaces one point, and the diagonal
    // replaces none.
    const Fall faelle[] = {
        {"horizontal", {0, 0, 100, 50}, {10, 20, 30, 20}, 2, {0, 20, 100, 20}},
        {"vertical", {0, 0, 100, 50}, {40, 1, 40, 2}, 2, {40, 0, 40, 50}},
        {"through one corner", {0, 0, 10, 10}, {0, 0, 20, 10}, 1, {10, 5, 20, 10}},
        {"diagonal through two corners", {0, 0, 10, 10}, {2, 2, 3, 3}, 0, {2, 2, 3, 3}},
        {"missing the rectangle", {0, 0, 10, 10}, {20, 0, 30, 5}, 0, {20, 0, 30, 5}},
        {"crossing at the origin", {-10, 0, 10, 20}, {0, -5, 0, 25}, 2, {0, 0, 0, 20}},
    };
    for (const Fall& f : faelle) {
        double x1 = f.p[0], y1 = f.p[1], x2 = f.p[2], y2 = f.p[3];
        EXPECT_EQ(geradeclippen(x1, y1, f.r[0], f.r[1], f.r[2], f.r[3], x2, y2), f.zahl) << f.name;
        EXPECT_NEAR(x1, f.q[0], 1e-9) << f.name;
        EXPECT_NEAR(y1, f.q[1], 1e-9) << f.name;
        EXPECT_NEAR(x2, f.q[2], 1e-9) << f.name;
        EXPECT_NEAR(y2, f.q[3], 1e-9) << f.name;
    }
}

TEST_F(Berechnungen, PolygonclippenInsideSurroundingAndAcross) {
    // A start value that no result can have, so an unwritten count is noticed.
    std::int32_t anzahl = -1;
    punktesetzen({{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}});
    polygonclippen(5, anzahl, 0, 0, 10, 10);
    ASSERT_EQ(anzahl, 4);
    EXPECT_EQ(punktanzahl, 5);
    // The shape is unchanged but begins one corner later. The count is 4, while the buffer and
    // punktanzahl include a fifth point that repeats the first to close the outline.
    const double innen[5][2] = {{8, 2}, {8, 8}, {2, 8}, {2, 2}, {8, 2}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(punktex[i], innen[i][0]) << i;
        EXPECT_EQ(punktey[i], innen[i][1]) << i;
    }

    // Surrounding the rectangle: its four corners.
    punktesetzen({{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}});
    polygonclippen(5, anzahl, 0, 0, 10, 10);
    ASSERT_EQ(anzahl, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(punktex[i] == 0 || punktex[i] == 10) << i;
        EXPECT_TRUE(punktey[i] == 0 || punktey[i] == 10) << i;
    }
    EXPECT_EQ(punktex[4], punktex[0]);
    EXPECT_EQ(punktey[4], punktey[0]);

    // A square sticking out to the right is cut at x = 10.
    punktesetzen({{5, 2}, {15, 2}, {15, 8}, {5, 8}, {5, 2}});
    polygonclippen(5, anzahl, 0, 0, 10, 10);
    ASSERT_EQ(anzahl, 4);
    for (int i = 0; i < anzahl; ++i) {
        EXPECT_LE(punktex[i], 10) << i;
        // The left side keeps x = 5 and the cut side has x = 10, with no corner left over from x =
        // 15.
        EXPECT_TRUE(punktex[i] == 5 || punktex[i] == 10) << i;
    }

    // Wholly outside and not around: nothing.
    punktesetzen({{20, 20}, {30, 20}, {30, 30}, {20, 20}});
    polygonclippen(4, anzahl, 0, 0, 10, 10);
    EXPECT_EQ(anzahl, 0);
    // An empty result has no closing point either, so both counts are 0.
    EXPECT_EQ(punktanzahl, 0);
}

TEST_F(Berechnungen, PolygonclippenNeverWritesPastTheBuffer) {
    // A zigzag that turns a corner at every edge asks for more than the
    // buffer holds.
    for (int i = 0; i < punktpuffergroesse; ++i) {
        // The points alternate between (-10, 20) and (20, -10), both outside the rectangle on
        // opposite sides.
        punktex[i] = (i % 2) ? 20 : -10;
        punktey[i] = (i % 2) ? -10 : 20;
    }
    // A marker in the buffer's row 3. Its value is checked at the end and would be lost if the
    // clipping wrote on into that row.
    punktpuffer[3][0] = 12345;
    std::int32_t anzahl = 0;
    polygonclippen(punktpuffergroesse, anzahl, 0, 0, 10, 10);
    // One place is kept back for the closing point, so at most the buffer size minus one corners
    // can result.
    EXPECT_LE(anzahl, punktpuffergroesse - 1);
    EXPECT_EQ(punktanzahl, anzahl + 1);
    EXPECT_EQ(punktpuffer[3][0], 12345);
}

TEST_F(Berechnungen, Pixelimbereich) {
    // The limits themselves are excluded: -32767 and 32766 pass, -32768 and 32767 do not. A single
    // value outside is enough to fail.
    EXPECT_TRUE(pixelimbereich(-32767, 32766, 0, 1));
    EXPECT_FALSE(pixelimbereich(-32768, 0, 0, 0));
    EXPECT_FALSE(pixelimbereich(0, 0, 0, 32767));
}

// ---- Area and perimeter -------------------------------------------------------------------

TEST_F(Berechnungen, AreaAndPerimeterOfSimpleShapes) {
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> p;
        double flaeche, umfang;
    };
    // The area is positive in both directions of travel and the same with or without the closing
    // point. It is rounded to three decimals, so one third is expected as 0.333. The triangle has
    // sides 3, 4 and 5, hence 6 and 12.
    const Fall faelle[] = {
        {"square, open", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 40},
        {"square, closed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 40},
        {"square, other way", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 40},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6, 12},
        {"one third", {{0, 0}, {1, 0}, {0, 2.0 / 3}}, 0.333, 1 + 2.0 / 3 + std::sqrt(1 + 4.0 / 9)},
    };
    for (const Fall& f : faelle) {
        const auto n = static_cast<std::int32_t>(f.p.size());
        punktesetzen(f.p);
        EXPECT_DOUBLE_EQ(polygonflaeche(0, n), f.flaeche) << f.name;
        // The points are filled in again, so the perimeter does not depend on what the area
        // calculation leaves in the buffer.
        punktesetzen(f.p);
        EXPECT_NEAR(polygonumfang(0, n), f.umfang, 0.0005) << f.name;
    }
}

TEST_F(Berechnungen, AreaUsesTheScaleOfTheSlotsLayer) {
    planteilanlegen(2);
    planteilmassstab[2] = 2;
    einheitenfaktor = 0.5;
    zeichnungsmassstab = 3;
    // The polygon is appended without points. It is needed for its layer number alone, since the
    // corners to measure come from the shared buffer.
    punktanzahl = 0;
    polygonanfuegen(0);
    const std::int32_t slot = objektanzahl;
    ASSERT_NE(polygonsatz(slot), nullptr);
    polygonsatz(slot)->planteil = 2;
    punktesetzen({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(polygonflaeche(slot, 4), 100);  // (2 * 0.5)^2
    EXPECT_DOUBLE_EQ(polygonflaeche(0, 4), 225);     // layer 1 has no scale: 3 * 0.5
    EXPECT_DOUBLE_EQ(polygonumfang(slot, 4), 40);
    // The area between the line (0, 0)-(10, 4) and the x axis is 10 * 4 / 2 = 20, at the layer's
    // ratio 2 * 0.5 = 1.
    EXPECT_DOUBLE_EQ(trapezflaeche(slot, 0, 0, 10, 4), 20);
}

TEST_F(Berechnungen, AreaOfAFullBufferDoesNotReachPastIt) {
    // Along the x axis in 0.001 steps, then up to (0, 10): a right triangle
    // whose last point differs from its first.
    const int n = punktpuffergroesse;
    // This fills everything but the last entry, so the closing edge back to the first point has no
    // free place left in the buffer.
    for (int i = 0; i < n - 1; ++i) punktex[i] = i * 0.001, punktey[i] = 0;
    punktex[n - 1] = 0, punktey[n - 1] = 10;
    // The same marker as in the clipping test, here for an extra point written behind a full
    // buffer.
    punktpuffer[3][0] = 12345;
    // The last point on the axis has index n - 2. The perimeter is this base, the height 10 and
    // the slanted side between their ends.
    const double basis = (n - 2) * 0.001;
    EXPECT_NEAR(polygonflaeche(0, n), basis * 10 / 2, 0.0015);
    EXPECT_NEAR(polygonumfang(0, n), basis + 10 + std::hypot(basis, 10), 0.0015);
    EXPECT_EQ(punktpuffer[3][0], 12345);
}

}  // namespace
