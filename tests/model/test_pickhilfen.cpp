/*
 * Checks the searches that find the object under a click, one for each kind of object. Small
 * helpers append objects to the global drawing, enter them in the open undo step and return their
 * slots. A search then takes a pixel position and writes the slot it found, or 0, into a reference
 * argument. Lines are chosen by distance, with the later one winning a tie, while arcs and bitmaps
 * go by drawing order alone. The view, the pick radius and the pick-all switch are global, so the
 * fixture sets up a known state before each test.
 */
#include <QImage>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/pickhilfen.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "modellfixture.h"

namespace {

// Has to follow the append at once, while objektanzahl is still the slot of the new object.
std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1) {
    linieanfuegen(0, x1, y1, x2, y2);
    const std::int32_t s = neu();
    // The type is written into the finished record, so the current line type plays no part.
    liniensatz(s)->linientyp = typ;
    return s;
}

std::int32_t wand(double x1, double y1, double x2, double y2) {
    linieanfuegen_typ12(0, x1, y1, x2, y2);
    return neu();
}

// The radius is passed for both axes, so this is a circle or a part of one. The angles are in
// degrees, and type -1 fills it.
std::int32_t bogen(double mx, double my, double r, float a, float e, TLinientyp typ = 1) {
    boganfuegen(0, mx, my, r, r, a, e, 0);
    const std::int32_t s = neu();
    bogensatz(s)->linientyp = typ;
    return s;
}

// Polygons are built from the shared point buffers, so a call overwrites the points and the count
// that were there.
std::int32_t polygon(std::initializer_list<std::pair<double, double>> punkte) {
    punktanzahl = 0;
    for (auto [x, y] : punkte) {
        punktex[punktanzahl] = x;
        punktey[punktanzahl] = y;
        ++punktanzahl;
    }
    polygonanfuegen(0);
    return neu();
}

// The start and the end of a group are objects with slots of their own. What is appended between
// them belongs to the group.
void gruppeanfang() {
    gruppenanfanganfuegen();
    neu();
}

void gruppeende() {
    gruppenendeanfuegen();
    neu();
}

// Zoom 1 and origin 0: pixels are stored units. Pick radius 5.
class Pickhilfen : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        anwaehlbar_init();
        anklicken_init();
        kurven_init();
        shellhooks = {};
        // All kinds of objects are switched to visible, so a miss comes from the position or the
        // pick rules.
        linienzeigen = flaechenzeigen = hilfslinienzeigen = bitmapszeigen = 1;
        schraffurenzeigen = symbolezeigen = 1;
        planteilanzeigemodus = 2;
        fangradius = 5;
        aktwerkzeug = 1;
        // Comes last, after everything is initialised, because the helpers enter their objects in
        // the step opened here.
        undoschrittbeginnen();
    }
};

TEST_F(Pickhilfen, EmptyDrawingFindsNothing) {
    // The results start at 9, so a 0 afterwards proves that the search writes its result even when
    // it finds nothing.
    std::int32_t s = 9, partner = 9, w = 9;
    bitmapsuchen(10, 10, s);
    EXPECT_EQ(s, 0);
    s = 9;
    metafilesuchen(10, 10, s);
    EXPECT_EQ(s, 0);
    s = 9;
    liniesuchen(10, 10, s, 1);
    EXPECT_EQ(s, 0);
    s = 9;
    linieanderesuchen(10, 10, s, 0);
    EXPECT_EQ(s, 0);
    wandliniensuchen(10, 10, partner, w);
    EXPECT_EQ(partner, 0);
    EXPECT_EQ(w, 0);
    s = 9;
    kreissuchen(10, 10, s, 1);
    EXPECT_EQ(s, 0);
    s = 9;
    kurvesuchen(10, 10, s, 1);
    EXPECT_EQ(s, 0);
    s = 9;
    polygonsuchen(10, 10, s, 1);
    EXPECT_EQ(s, 0);
}

// ---- Lines ------------------------------------------------------------------------

TEST_F(Pickhilfen, LinesByTable) {
    // The two lines cross at (100, 100). A click at (102, 101) is 1 pixel from the horizontal and
    // 2 from the vertical line, so the lower one wins. At (102, 102) both are 2 pixels away, and
    // the later object wins.
    const std::int32_t unten = linie(0, 100, 200, 100);
    const std::int32_t oben = linie(100, 0, 100, 200);
    const std::int32_t hilfe = linie(0, 300, 200, 300, 50);
    const std::int32_t gestrichelt = linie(0, 400, 200, 400, 75);
    // Edges count from 1 in the order of the points: edge 1 lies on y = 500, edge 2 on x = 200.
    const std::int32_t eck = polygon({{0, 500}, {200, 500}, {200, 600}});
    struct Fall {
        const char* name;
        std::int32_t x, y;
        std::uint8_t alle;
        std::int32_t erwartet;
        // The polygon edge expected, where 0 means that the case does not check it.
        std::int32_t kante;
    };
    const Fall faelle[] = {
        {"crossing: the nearer", 102, 101, 0, unten, 0},
        {"crossing: the upper at equal distance", 102, 102, 0, oben, 0},
        {"help line without pick-all", 50, 300, 0, 0, 0},
        {"help line with pick-all", 50, 300, 1, hilfe, 0},
        {"a millimetre dash is no help line", 50, 400, 0, gestrichelt, 0},
        {"polygon edge without pick-all", 202, 550, 0, 0, 0},
        {"polygon edge with pick-all", 202, 550, 1, eck, 2},
        {"first polygon edge", 50, 498, 1, eck, 1},
        {"nothing", 50, 200, 1, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reset for each case, so an edge left by the previous one cannot pass for a new result.
        polygonkante = 0;
        std::int32_t s = -1;
        liniesuchen(f.x, f.y, s, f.alle);
        EXPECT_EQ(s, f.erwartet);
        if (f.kante != 0) {
            EXPECT_EQ(polygonkante, f.kante);
        }
        // Pick-all holds for one search only. If it stayed on, the next pick would reach fixed and
        // protected objects as well.
        EXPECT_EQ(allesanwaehlbar, 0);
    }
}

TEST_F(Pickhilfen, PickAllReachesFixedObjectsAndProtectedLayers) {
    const std::int32_t fix = linie(0, 100, 200, 100);
    fixiertsetzen(fix, 1);
    planteilanlegen(2);
    folieanlegen(2, 1);
    planteilgeschuetzt[2] = 1;
    // New objects go to the current part, so this must be set before the line is drawn to put it
    // on the protected one.
    aktplanteil = 2;
    const std::int32_t geschuetzt = linie(0, 200, 200, 200);
    std::int32_t s = 0;
    liniesuchen(50, 100, s, 0);
    EXPECT_EQ(s, 0);
    liniesuchen(50, 100, s, 1);
    EXPECT_EQ(s, fix);
    liniesuchen(50, 200, s, 0);
    EXPECT_EQ(s, 0);
    liniesuchen(50, 200, s, 1);
    EXPECT_EQ(s, geschuetzt);
    EXPECT_EQ(allesanwaehlbar, 0);
}

TEST_F(Pickhilfen, AnotherLine) {
    const std::int32_t unten = linie(0, 100, 200, 100);
    const std::int32_t hilfe = linie(0, 103, 200, 103, 55);
    const std::int32_t oben = linie(0, 101, 200, 101);
    std::int32_t s = 0;
    // The last argument is the slot to leave out. Without oben, which lies right under the click,
    // the nearest is unten at 1 pixel, before the help line at 2.
    linieanderesuchen(50, 101, s, oben);
    EXPECT_EQ(s, unten);
    linieanderesuchen(50, 103, s, oben);
    // A help line is found here without asking for pick-all.
    EXPECT_EQ(s, hilfe);
    // Slot 0 leaves out nothing, so the line under the click is found.
    linieanderesuchen(50, 101, s, 0);
    EXPECT_EQ(s, oben);
    // Even a switch that was on before the call is off after it.
    allesanwaehlbar = 1;
    linieanderesuchen(50, 101, s, 0);
    EXPECT_EQ(allesanwaehlbar, 0);
}

TEST_F(Pickhilfen, RadiusOf200) {
    fangradius = 200;
    const std::int32_t l = linie(0, 100, 400, 100);
    std::int32_t s = 0;
    // The radius itself still counts: 300 - 100 = 200 is a hit, and one pixel more is a miss.
    liniesuchen(200, 300, s, 0);
    EXPECT_EQ(s, l);
    liniesuchen(200, 301, s, 0);
    EXPECT_EQ(s, 0);
    std::int32_t partner = 0, w = 0;
    const std::int32_t wl = wand(0, 1000, 400, 1000);
    wandliniensuchen(200, 1200, partner, w);
    EXPECT_EQ(w, wl);
}

TEST_F(Pickhilfen, UnroundedSegmentTest) {
    const std::int32_t l = linie(1, 101, 301, 101);
    // The view changes only after the line is drawn at zoom 1, so the record keeps the coordinates
    // as given.
    zoomfaktor = 3;
    ursprungx = 1;
    // The line lies at pixel y = 33.67 unrounded; 39 is 5.33 away.
    std::int32_t s = 0;
    liniesuchen(50, 38, s, 0);
    EXPECT_EQ(s, l);
    // Rounded to pixel 34 the line would be exactly 5 away and found, so this miss shows that the
    // test uses the unrounded position.
    liniesuchen(50, 39, s, 0);
    EXPECT_EQ(s, 0);
}

// ---- Walls --------------------------------------------------------------------------

TEST_F(Pickhilfen, WallPartnerIsTheOtherSide) {
    struct Fall {
        const char* name;
        bool umgekehrt;  // the other side runs the other way
    };
    for (const Fall f : {Fall{"same direction", false}, Fall{"reversed", true}}) {
        SCOPED_TRACE(f.name);
        // Empties the drawing between the cases, so the walls of the first cannot be found in the
        // second. The new objects then need an open undo step again.
        alleobjekteloeschen();
        objektspeicher_init();
        undoschrittbeginnen();
        gruppeanfang();
        const std::int32_t andere = f.umgekehrt ? wand(400, 120, 0, 120) : wand(0, 120, 400, 120);
        // Lies on the same line as seite and comes before it in the drawing order, yet must not be
        // taken for its partner.
        const std::int32_t stueck = wand(400, 100, 600, 100);  // same side, collinear
        const std::int32_t seite = wand(0, 100, 400, 100);
        gruppeende();
        std::int32_t partner = -1, w = -1;
        wandliniensuchen(200, 101, partner, w);
        EXPECT_EQ(w, seite);
        EXPECT_EQ(partner, andere);
        wandliniensuchen(500, 101, partner, w);
        EXPECT_EQ(w, stueck);
        // The partner runs only from 0 to 400 and the click is at 500. It still counts, because it
        // is parallel and off the clicked line.
        EXPECT_EQ(partner, andere);
    }
}

TEST_F(Pickhilfen, WallPartnerStaysInItsGroup) {
    gruppeanfang();
    wand(0, 120, 400, 120);
    gruppeende();
    gruppeanfang();
    const std::int32_t seite = wand(0, 100, 400, 100);
    wand(0, 300, 100, 400);  // not parallel
    gruppeende();
    std::int32_t partner = -1, w = -1;
    wandliniensuchen(200, 100, partner, w);
    EXPECT_EQ(w, seite);
    // The parallel wall 20 pixels away belongs to the other group and the second wall in this
    // group is not parallel, so there is no partner.
    EXPECT_EQ(partner, 0);
}

// ---- Arcs, curves, polygons ---------------------------------------------------------------

TEST_F(Pickhilfen, ArcsTheTopmostWins) {
    const std::int32_t unten = bogen(200, 200, 100, 0, 360);
    const std::int32_t oben = bogen(203, 200, 100, 0, 360);
    std::int32_t s = 0;
    // The click is 1 pixel from the lower circle's rim at 300 and 2 from the upper one's at 303.
    // Unlike with lines, the later object wins although it is farther away.
    kreissuchen(301, 200, s, 0);  // nearer to the lower circle
    EXPECT_EQ(s, oben);
    // Here the upper circle's rim at 103 is 7 pixels away, outside the radius of 5, so the lower
    // one at 4 pixels is left.
    kreissuchen(96, 200, s, 0);
    EXPECT_EQ(s, unten);
    kreissuchen(200, 200, s, 0);
    EXPECT_EQ(s, 0);
    // As y grows downwards, 0 to 180 degrees is the upper half: the click at y = 100 hits it,
    // while the one at y = 301 meets the open side.
    const std::int32_t halb = bogen(600, 200, 100, 0, 180);
    kreissuchen(600, 301, s, 0);
    EXPECT_EQ(s, 0);
    kreissuchen(600, 100, s, 0);
    EXPECT_EQ(s, halb);
}

TEST_F(Pickhilfen, FilledCircleUpToTheRadiusOutside) {
    const std::int32_t k = bogen(200, 200, 100, 0, 360, -1);
    std::int32_t s = 0;
    kreissuchen(200, 200, s, 0);
    EXPECT_EQ(s, k);
    // The rim lies at x = 300, so 304 is within the radius of 5 and 307 is not.
    kreissuchen(304, 200, s, 0);
    EXPECT_EQ(s, k);
    kreissuchen(307, 200, s, 0);
    EXPECT_EQ(s, 0);
}

TEST_F(Pickhilfen, PickBoxFollowsThePenWidth) {
    stiftbreiten[3] = 60000;  // 6 mm: 3 pixels either side at zoom 1
    const std::int32_t k = bogen(200, 200, 100, 0, 360);
    bogensatz(k)->stift = 3;
    std::int32_t s = 0;
    kreissuchen(300, 200, s, 0);
    // The search leaves its box in fangfenster. The pen width counts only while it is displayed,
    // so the box reaches 2 pixels either way here and 4 after the switch is set.
    EXPECT_EQ(fangfenster, (std::array<double, 4>{298, 302, 198, 202}));
    stiftbreitenzeigen = 1;
    kreissuchen(300, 200, s, 0);
    EXPECT_EQ(s, k);
    EXPECT_EQ(fangfenster, (std::array<double, 4>{296, 304, 196, 204}));
}

TEST_F(Pickhilfen, CurvesAndPolygons) {
    punktex[0] = 0, punktey[0] = 0;
    punktex[1] = 100, punktey[1] = 100;
    punktex[2] = 200, punktey[2] = 0;
    punktanzahl = 3;
    splineanfuegen(0);
    const std::int32_t spline = neu();
    bezieranfuegen(0, 0, 300, 100, 200, 200, 200, 300, 300);
    const std::int32_t bezier = neu();
    const std::int32_t flaeche = polygon({{500, 0}, {600, 0}, {600, 100}, {500, 100}});
    for (std::int32_t slot : {spline, bezier}) {
        // The click position is taken from the flattened curve itself. Rounding moves it by at
        // most half a pixel on each axis, well within the radius.
        const std::int32_t c = kurveflachlegen(slot, 1, 0, 0);
        const auto x = static_cast<std::int32_t>(std::nearbyint(kurvenpunktex[c - 1]));
        const auto y = static_cast<std::int32_t>(std::nearbyint(kurvenpunktey[c - 1]));
        std::int32_t s = 0;
        kurvesuchen(x, y, s, 0);
        EXPECT_EQ(s, slot);
        kurvesuchen(x, y - 30, s, 0);
        EXPECT_EQ(s, 0);
    }
    // The searches must leave this switch at 0, or later curve calls would run with it set.
    EXPECT_EQ(kurvenurberechnen, 0);
    std::int32_t s = 0;
    // The click is 50 pixels from every edge, so the inside of the polygon counts as a hit.
    polygonsuchen(550, 50, s, 0);
    EXPECT_EQ(s, flaeche);
    polygonsuchen(650, 50, s, 0);
    EXPECT_EQ(s, 0);
}

TEST_F(Pickhilfen, BitmapsAndMetafilesTheTopmost) {
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Three corners place the image: the first, the one to its right and the one below it. This
    // one covers 0 to 100 both ways and the next 50 to 150, so (75, 75) lies in both and (25, 25)
    // only in the first.
    bitmapanfuegen(0, bild, 0, 0, 100, 0, 0, 100, 0);
    const std::int32_t unten = neu();
    bitmapanfuegen(0, bild, 50, 50, 150, 50, 50, 150, 0);
    const std::int32_t oben = neu();
    std::int32_t s = 0;
    bitmapsuchen(75, 75, s);
    EXPECT_EQ(s, oben);
    bitmapsuchen(25, 25, s);
    EXPECT_EQ(s, unten);
    // The first bitmap lies under this position, but the metafile search must pass over it.
    metafilesuchen(25, 25, s);
    EXPECT_EQ(s, 0);
}

}  // namespace
