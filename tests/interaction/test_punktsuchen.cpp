/*
 * Checks how a cursor position becomes a drawing point under the snap settings. Settings, drawing
 * and the result flag gefangen are global, so a test sets switches, calls fangpunktsuchen() with a
 * cursor and compares the point written to x and y; two tests instead call objektfangbar() and
 * streckeimfenster() directly. The fixture resets these globals and builds a common drawing before
 * each test, and some tests reset again to draw their own objects. Tool values, cursor, ruler
 * spacing and clock are supplied through replaceable callbacks, which are cleared afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "files/zeichnungsformat.h"
#include "interaction/fangbar.h"
#include "interaction/punktsuchen.h"
#include "interaction/schnittpunktsuchen.h"
#include "interaction/werkzeugwerte.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

// Must run directly after an append, because it takes objektanzahl as the number of the new
// object. Numbers start at 1, so the first line a fixture adds is object 1.
std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// The append call takes no line type, so the type is written into the record afterwards. The tests
// use types 55 and 65 for help lines, which follow their own visibility rule.
std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1) {
    linieanfuegen(0, x1, y1, x2, y2);
    const std::int32_t s = neu();
    liniensatz(s)->linientyp = typ;
    return s;
}

// Passes r for both radii, so the result is circular. Angles are in degrees, and 0 to 360 makes a
// whole circle, which has no end points to snap to.
std::int32_t bogen(double cx, double cy, double r, float anfang, float ende) {
    boganfuegen(0, cx, cy, r, r, anfang, ende, 0);
    const std::int32_t s = neu();
    bogensatz(s)->linientyp = 1;
    return s;
}

// Points travel through the shared arrays punktex and punktey, so the count must go back to 0
// first or points of the previous polygon would stay in front. Type 1 gives an open outline; type
// -1 gives an area, whose last point is joined to the first.
std::int32_t polygon(const std::vector<std::pair<double, double>>& punkte, TLinientyp typ) {
    punktanzahl = 0;
    for (auto [x, y] : punkte) {
        punktex[punktanzahl] = x;
        punktey[punktanzahl] = y;
        ++punktanzahl;
    }
    polygonanfuegen(0);
    const std::int32_t s = neu();
    polygonsatz(s)->linientyp = typ;
    return s;
}

// Clears the object snap modes but leaves fangaktiv and rasterzeigen alone; a test that changes
// those has to reset them itself.
void modiaus() {
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenlinienschnitt = 0;
    fangenlinienkreisschnitt = fangenkreisschnitt = fangenkanten = 0;
    fangenpolygonlinienschnitt = fangenpolygonschnitt = 0;
}

// Read by the werkzeugwertelesen callback at the time of the call, so a test may change them after
// the setup and the next search sees the new values.
double referenzx = -5000, referenzy = -5000;

// The snap settings of a fresh program at zoom 1 (pixels are stored units),
// snapping on with no mode, the line tool waiting for its first point, the
// user origin and the reference point far from the fixture.
void grundeinstellung() {
    modell_init();
    // Opened before anything is drawn, since neu() registers each object with undo.
    undoschrittbeginnen();
    anwaehlbar_init();
    punktsuchen_init();
    zoomfaktor = 1;
    ursprungx = ursprungy = 0;
    zeichenflaechebreite = 4000;
    zeichenflaechehoehe = 4000;
    linienzeigen = flaechenzeigen = schraffurenzeigen = hilfslinienzeigen = 1;
    vermassungzeigen = bitmapszeigen = verlaeufezeigen = beschriftungenzeigen = 1;
    fangaktiv = 1;
    // At zoom 1 this is also 5 stored units. A cursor at (102, 101) is about 2.2 from the corner
    // (100, 100) and reaches it; (130, 110) is 10 from the nearest line and does not.
    fangradius = 5;
    // The widest scope: objects on other sublayers and layers count too. SnappableFilter narrows
    // it.
    fangenafap = fangensfap = fangensfsp = 1;
    modiaus();
    rasterzeigen = 0;
    rasterabstandx = rasterabstandy = 10;
    rasterursprungx = rasterursprungy = 0;
    rasterwinkel = 0;
    linealzeigen = 0;
    winkelraster = 0;
    winkelschrittweite = 15;
    winkelrasterimmer = 0;
    orthogonal = 0;
    laengenraster = 0;
    layoutmodus = 0;
    blattrandzeigen = 0;
    // The user origin is a snap target itself, so near the fixture it would compete with the
    // objects under test.
    benutzerursprungx = benutzerursprungy = -3000;
    benutzerwinkel = 0;
    aktwerkzeug = 1;
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = klickschritt5 = 0;
    referenzx = referenzy = -5000;
    werkzeugwertelesen = [](Werkzeugwerte& w) {
        w.referenzpunktx = referenzx;
        w.referenzpunkty = referenzy;
    };
    // A cursor that always reads the same never looks moved, so the intersection search runs to
    // its end.
    fangcursorlesen = [] { return QPoint(0, 0); };
    linealteilunglesen = [] { return 10.0; };
    schnittsucheuhr = {};
}

// The fixture drawing (stored units = pixels):
//   A line (100,100)-(200,100), B line (170,40)-(170,140) crossing A at
//   (170,100); C circle about (400,100), r 50; D arc about (600,100), r 50,
//   30 to 200 degrees; E open polygon (100,300) (200,300) (200,400); F
//   area (400,300) (500,300) (500,400) (400,400); J line x = 450 across F;
//   K line y = 370 across F's closing edge; G, H lines crossing at (0, 0);
//   I line y = 100 through C's centre (from 300 to 500); help lines at
//   y = 600 on the hidden sublayer 2 and at y = 700 on the shown
//   sublayer 3; last a circle about (460,100), r 50, crossing C at x = 430
//   and I at x = 410.
class Punktsuchen : public ::testing::Test {
protected:
    // The order of objects matters: the first line must stay object 1, which the dragging test
    // marks by number.
    void SetUp() override {
        grundeinstellung();
        linie(100, 100, 200, 100);
        linie(170, 40, 170, 140);
        bogen(400, 100, 50, 0, 360);
        bogen(600, 100, 50, 30, 200);
        polygon({{100, 300}, {200, 300}, {200, 400}}, 1);
        polygon({{400, 300}, {500, 300}, {500, 400}, {400, 400}}, -1);
        linie(450, 250, 450, 450);
        linie(350, 370, 420, 370);
        linie(-50, 0, 50, 0);
        linie(0, -50, 0, 50);
        linie(300, 100, 500, 100);
        folieanlegen(1, 2);
        folieanlegen(1, 3);
        // In display mode 2 the foliesichtbar entries below decide which sublayers are shown.
        folienanzeigemodus[1] = 2;
        foliesichtbar[1][2] = 0;
        foliesichtbar[1][3] = 1;
        // A new object lands on the sublayer active at that moment, so aktfolie is switched before
        // each help line and put back to 1 for the last circle.
        aktfolie = 2;
        linie(700, 600, 800, 600, 55);
        aktfolie = 3;
        linie(700, 700, 800, 700, 55);
        aktfolie = 1;
        // Added after the line through C's centre, so that line meets one circle stored before it
        // and one stored after it, and both orders of a line and circle pair get searched. It
        // meets C at (430, 60): 30 across from either centre, 40 up.
        bogen(460, 100, 50, 0, 360);
    }
    // The callbacks are global and outlive a test. One test installs lambdas that hold references
    // to its local variables, which would dangle if they stayed set.
    void TearDown() override {
        werkzeugwertelesen = {};
        fangcursorlesen = {};
        linealteilunglesen = {};
        schnittsucheuhr = {};
    }
};

// One table row: einstellen switches the modes on, X and Y are the cursor, x and y the expected
// point. In a row that expects no catch, the expected point is the cursor itself.
struct Fall {
    std::string name;
    std::function<void()> einstellen;
    std::int32_t X, Y;
    double x, y;
    bool gefangen;
    // A negative value is no tolerance but selects the check by direction in the loop.
    double genauigkeit = 1e-9;
};

double aufbogen(double cx, double r, double grad) {
    return cx + r * std::cos(grad * M_PI / 180);
}
// Stored y grows downwards while angles turn counterclockwise, hence the minus. The arc start at
// 30 degrees about (600, 100) with r 50 is therefore (643.30, 75).
double aufbogeny(double cy, double r, double grad) {
    return cy - r * std::sin(grad * M_PI / 180);
}

TEST_F(Punktsuchen, Fangtabelle) {
    const auto ende = [] { fangenendpunkte = 1; };
    const auto mitte = [] { fangenmittelpunkte = 1; };
    const auto quadrant = [] { fangenquadranten = 1; };
    const auto kante = [] { fangenkanten = 1; };
    const auto blatt = [] {
        layoutmodus = blattrandzeigen = 1;
        blattbreite = 210, blatthoehe = 297, blattlinks = 1000, blattoben = 1000;
    };
    // Halfway between whole degrees, so a search that tried only whole degrees along the arc would
    // miss the expected point.
    const double w37 = 37.5;
    // Priority is not plain distance. With the cursor at (101, 103) the foot on the line is 3 away
    // and the end point about 3.16, yet the end point wins because it is nearer than R-1 = 4. The
    // grid is not bound by the radius: (1234, 1236) goes to (1230, 1240), about 5.66 away. Circle
    // intersections get a tolerance of 0.1.
    const std::vector<Fall> faelle = {
        {"end point", ende, 102, 101, 100, 100, true},
        {"nothing in reach", ende, 130, 110, 130, 110, false},
        {"midpoint", mitte, 152, 103, 150, 100, true},
        {"foot on a line", kante, 130, 103, 130, 100, true},
        {"end point nearer than R-1 beats the foot", [] { fangenkanten = fangenendpunkte = 1; },
         101, 103, 100, 100, true},
        {"circle centre", mitte, 402, 98, 400, 100, true},
        {"circle quadrant at 90", quadrant, 402, 52, 400, 50, true},
        {"circle quadrant at 0", quadrant, 452, 101, 450, 100, true},
        {"whole circle has no end points", ende, 453, 102, 453, 102, false},
        {"arc quadrant at 180", quadrant, 552, 101, 550, 100, true},
        {"arc quadrant not at its start", quadrant, 644, 75, 644, 75, false},
        {"arc start point", ende, 644, 75, aufbogen(600, 50, 30), aufbogeny(100, 50, 30), true},
        {"arc edge: nearest point", kante, 400, 48, 400, 50, true, 1e-6},
        {"arc edge: between whole degrees", kante,
         static_cast<std::int32_t>(std::lround(aufbogen(400, 52, w37))),
         static_cast<std::int32_t>(std::lround(aufbogeny(100, 52, w37))), 0, 0, true, -1},
        {"line intersection", [] { fangenlinienschnitt = 1; }, 172, 102, 170, 100, true},
        {"intersection at stored (0, 0)", [] { fangenlinienschnitt = 1; }, 2, 1, 0, 0, true},
        {"line and circle", [] { fangenlinienkreisschnitt = 1; }, 451, 102, 450, 100, true, 0.1},
        {"two circles", [] { fangenkreisschnitt = 1; }, 431, 62, 430, 60, true, 0.1},
        {"line before circle", [] { fangenlinienkreisschnitt = 1; }, 411, 101, 410, 100, true, 0.1},
        {"polygon edge", kante, 150, 298, 150, 300, true},
        {"open polygon: no closing edge", kante, 151, 349, 151, 349, false},
        {"area: closing edge", kante, 398, 340, 400, 340, true},
        {"area: closing edge midpoint", mitte, 401, 352, 400, 350, true},
        {"area: corner", ende, 497, 402, 500, 400, true},
        {"line and polygon", [] { fangenpolygonlinienschnitt = 1; }, 452, 398, 450, 400, true},
        {"line and closing edge", [] { fangenpolygonlinienschnitt = 1; }, 402, 372, 400, 370, true},
        {"help line on a hidden sublayer", ende, 701, 601, 701, 601, false},
        {"help line on a shown sublayer", ende, 701, 701, 700, 700, true},
        {"grid", [] { rasterzeigen = 1; }, 1234, 1236, 1230, 1240, true},
        {"rotated grid",
         [] {
             // A square grid about (0, 0) turned by 90 degrees falls onto itself, so the expected
             // point equals that of the unrotated row.
             rasterzeigen = 1;
             rasterwinkel = 90;
         },
         1234, 1236, 1230, 1240, true, 1e-9},
        {"snapping off", [] { fangaktiv = 0; }, 102, 101, 102, 101, false},
        {"sheet corner", [&] { blatt(), ende(); }, 1002, 1001, 1000, 1000, true},
        {"frame edge, left margin", [&] { blatt(), kante(); }, 1022, 1100, 1020, 1100, true},
        {"frame edge, top margin",
         [&] {
             // blatt() has to come first, as it sets the upright sheet size that the next line
             // swaps. With the sheet lying wide, the 20 unit margin is expected at the top instead
             // of the left.
             blatt(), kante();
             blattbreite = 297, blatthoehe = 210;
         },
         1100, 1022, 1100, 1020, true},
        {"user origin", ende, -2998, -3001, -3000, -3000, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Rows share the globals, so all switches a row may set are cleared before einstellen
        // runs; otherwise a mode from an earlier row could make the catch.
        modiaus();
        fangaktiv = 1;
        rasterzeigen = 0;
        rasterwinkel = 0;
        layoutmodus = blattrandzeigen = 0;
        f.einstellen();
        // No row expects -1, so a search that left x or y unwritten would fail the comparison.
        double x = -1, y = -1;
        fangpunktsuchen(nullptr, f.X, f.Y, x, y);
        EXPECT_EQ(gefangen, f.gefangen ? 1 : 0);
        // Rounding puts this cursor at (441, 68), about 37.97 degrees instead of 37.5. The
        // expected point is therefore worked out from the rounded cursor, not from the row.
        if (f.genauigkeit < 0) {  // on the circle, in the direction of the cursor
            const double a = std::atan2(100 - f.Y, f.X - 400.0);
            EXPECT_NEAR(x, 400 + 50 * std::cos(a), 1e-3);
            EXPECT_NEAR(y, 100 - 50 * std::sin(a), 1e-3);
            continue;
        }
        EXPECT_NEAR(x, f.x, f.genauigkeit);
        EXPECT_NEAR(y, f.y, f.genauigkeit);
    }
}

// The cursor at x = 102 is exactly 2 from both (100, 100) and (104, 100). A tie must not replace
// the candidate found first.
TEST_F(Punktsuchen, EqualDistancesKeepTheEarlierObject) {
    grundeinstellung();
    linie(100, 100, 200, 100);
    linie(104, 100, 300, 300);
    fangenendpunkte = 1;
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 102, 100, x, y);
    EXPECT_EQ(x, 100);
}

// The user origin is 2 px from the cursor in both searches. It still loses to a grid point 3 px
// away, within R - 1 = 4, and wins once the nearest grid point is 4.5 px away.
TEST_F(Punktsuchen, GridAgainstTheUserOrigin) {
    rasterzeigen = 1;
    benutzerursprungx = 2007, benutzerursprungy = 2000;
    double x = 0, y = 0;
    rasterursprungx = 2;  // grid point (2002, 2000): 3 px, nearer than R - 1
    fangpunktsuchen(nullptr, 2005, 2000, x, y);
    EXPECT_EQ(x, 2002);
    rasterursprungx = 0.5;  // grid point (2000.5, 2000): 4.5 px
    fangpunktsuchen(nullptr, 2005, 2000, x, y);
    EXPECT_EQ(x, 2007);
}

// With ticks every 10 units, 1234 rounds to 1230 and 1236 to 1240. The rounding moves the point
// without counting as a catch, so gefangen and fangabstand stay 0, and switching fangaktiv off
// stops it as well.
TEST_F(Punktsuchen, RulerTicksWithoutASnapMode) {
    aktwerkzeug = 140;  // no search, but the ruler rounding
    linealzeigen = 1;
    fangenendpunkte = 1;
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 1234, 1236, x, y);
    EXPECT_EQ(x, 1230);
    EXPECT_EQ(y, 1240);
    EXPECT_EQ(gefangen, 0);
    EXPECT_EQ(fangabstand, 0);
    fangaktiv = 0;
    fangpunktsuchen(nullptr, 1234, 1236, x, y);
    EXPECT_EQ(x, 1234);
}

TEST_F(Punktsuchen, AngleRasterInARotatedSystem) {
    winkelraster = 1;
    // Moves the tool on to its second point, so that there is a direction from the reference point
    // to round.
    klickschritt1 = 0;
    klickschritt2 = 1;
    benutzerwinkel = 30;
    referenzx = 3000, referenzy = 3000;
    // Steps are 15 degrees, counted from the user system turned by 30. Direction 352 is 322 in
    // that system, goes to 315 and comes back as 345; 353 is 323, goes to 330 and comes back as
    // 360. The switch lies at 352.5.
    const struct { double richtung, ergebnis; } faelle[] = {{10, 15}, {352, 345}, {353, 360}};
    for (const auto& f : faelle) {
        const auto X = static_cast<std::int32_t>(std::lround(3000 + 200 * cosinusgrad(f.richtung)));
        const auto Y = static_cast<std::int32_t>(std::lround(3000 - 200 * sinusgrad(f.richtung)));
        double x = 0, y = 0;
        fangpunktsuchen(nullptr, X, Y, x, y);
        float a = 0;
        linienwinkel(a, 3000, 3000, x, y);
        // Folding both angles into one turn lets a result of 0 match the expected 360.
        EXPECT_NEAR(std::fmod(a + 360.0, 360.0), std::fmod(f.ergebnis, 360.0), 1e-3) << f.richtung;
        // Only the direction is rounded; the distance from the reference point must stay that of
        // the whole-number cursor.
        EXPECT_NEAR(std::hypot(x - 3000, y - 3000), std::hypot(X - 3000.0, Y - 3000.0), 1e-9);
    }
    // A snapped end point stays as it is.
    fangenendpunkte = 1;
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 102, 101, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

// Asks the filter directly, without a search. Objects take the sublayer and layer active when they
// are drawn, and the later steps change one condition at a time, so the order of the checks
// matters.
TEST_F(Punktsuchen, SnappableFilter) {
    grundeinstellung();
    const std::int32_t a = linie(0, 0, 10, 0);
    folieanlegen(1, 2);
    aktfolie = 2;
    const std::int32_t b = linie(0, 0, 10, 0);
    const std::int32_t h = linie(0, 0, 10, 0, 65);
    aktfolie = 1;
    planteilanlegen(2);
    aktplanteil = 2;
    const std::int32_t c = linie(0, 0, 10, 0);
    aktplanteil = 1;
    fangenafap = 1, fangensfap = 0, fangensfsp = 0;
    folienanzeigemodus[1] = 1;
    EXPECT_TRUE(objektfangbar(nullptr, a));
    EXPECT_FALSE(objektfangbar(nullptr, b)) << "other sublayer, only the active one in scope";
    EXPECT_TRUE(objektfangbar(nullptr, h)) << "help lines on any shown sublayer";
    EXPECT_FALSE(objektfangbar(nullptr, c));
    fangensfsp = 1;
    // Mode 2 makes the planteilsichtbar entry count. The layer is in scope by now, so its
    // visibility alone decides the next two results.
    planteilanzeigemodus = 2;
    planteilsichtbar[2] = 0;
    EXPECT_FALSE(objektfangbar(nullptr, c)) << "hidden other layer";
    planteilsichtbar[2] = 1;
    EXPECT_TRUE(objektfangbar(nullptr, c));
    undostufesetzen(a, 0);
    EXPECT_FALSE(objektfangbar(nullptr, a)) << "removed by undo";
    // Object c was accepted just before, so the refusal comes from the switch for showing lines.
    linienzeigen = 0;
    EXPECT_FALSE(objektfangbar(nullptr, c));
    const std::int32_t p = polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    schraffursetzen(p, QStringLiteral("ANSI31"));
    schraffurenzeigen = 0;
    // Areas stay shown, which leaves the hidden hatch as the reason for refusing p.
    flaechenzeigen = 1;
    EXPECT_FALSE(objektfangbar(nullptr, p)) << "hatches hidden";
}

// A zigzag of 5000 points, with the wanted corner at index 4500, makes the search work far into a
// long edge list.
TEST_F(Punktsuchen, LargePolygonsStayInsideTheChordLists) {
    grundeinstellung();
    std::vector<std::pair<double, double>> punkte;
    for (int i = 0; i < 5000; ++i) punkte.push_back({i * 2.0, i % 2 == 0 ? 0.0 : 40.0});
    polygon(punkte, 1);
    polygon({{8990, 20}, {9010, 20}, {9010, 60}}, 1);
    // A rival for the second search: it meets the same zigzag edge at (9000.95, 19), about 2 from
    // the cursor (9001, 21), while the crossing of the two polygons is 1 away and has to win.
    linie(8980, 19, 9030, 19);
    fangenendpunkte = 1;
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 9001, 2, x, y);
    EXPECT_EQ(x, 9000);
    EXPECT_EQ(y, 0);
    modiaus();
    fangenpolygonschnitt = fangenpolygonlinienschnitt = 1;
    // Point 4500 (9000, 0) to 4501 (9002, 40) crosses y = 20 at x = 9001.
    fangpunktsuchen(nullptr, 9001, 21, x, y);
    EXPECT_EQ(gefangen, 1);
    EXPECT_NEAR(x, 9001, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
}

TEST_F(Punktsuchen, CursorMovedAwayEndsTheIntersectionSearch) {
    fangenlinienschnitt = 1;
    std::int64_t zeit = 0;
    // Each reading moves the clock on by 10, so time passes during the search without any real
    // waiting.
    schnittsucheuhr = [&zeit] { return zeit += 10; };
    QPoint cursor(0, 0);
    fangcursorlesen = [&cursor] { return cursor; };
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 172, 102, x, y);
    EXPECT_EQ(gefangen, 1) << "the cursor stayed";
    // The first reading returns the old position and later ones (100, 0), as if the mouse moved
    // during the search. The search is then given up and the point stays at the cursor.
    fangcursorlesen = [&cursor] {
        const QPoint c = cursor;
        cursor = QPoint(100, 0);  // moved after the search started
        return c;
    };
    fangpunktsuchen(nullptr, 172, 102, x, y);
    EXPECT_EQ(gefangen, 0);
    EXPECT_EQ(x, 172);
}

// Object 1 is the line whose end lies at (100, 100). The second half removes the mark but keeps
// the tool, showing that the mark is what excludes the line.
TEST_F(Punktsuchen, DraggedSelectionDoesNotSnapToItself) {
    fangenendpunkte = 1;
    markierungsetzen(1, 1);
    aktwerkzeug = 119;
    double x = 0, y = 0;
    fangpunktsuchen(nullptr, 102, 101, x, y);
    EXPECT_EQ(gefangen, 0);
    markierungsetzen(1, 0);
    fangpunktsuchen(nullptr, 102, 101, x, y);
    EXPECT_EQ(gefangen, 1);
}

TEST_F(Punktsuchen, StreckeImFenster) {
    suchfenster = {0, 10, 0, 10};
    EXPECT_TRUE(streckeimfenster(5, 5, 50, 50));
    EXPECT_FALSE(streckeimfenster(20, 0, 30, 10));
    // Both ends lie outside, yet the middle crosses the window, so testing the end points alone
    // would not be enough.
    EXPECT_TRUE(streckeimfenster(-5, 5, 15, 5));
    // This segment runs along x + y = -1 and misses the corner (0, 0); the next one, along x + y =
    // 3, cuts it. Their bounding boxes both overlap the window, so a box test could not tell them
    // apart.
    EXPECT_FALSE(streckeimfenster(-5, 4, 4, -5)) << "passes the corner outside";
    EXPECT_TRUE(streckeimfenster(-5, 8, 8, -5));
    EXPECT_FALSE(streckeimfenster(-5, 14, 14, -5 + 30));
}

}  // namespace
