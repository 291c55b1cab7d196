// The line tools on the real window, driven by mouse and key events on the
// drawing surface: what they append, their undo and redo, and the rubber
// band that leaves the screen image as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "shell/befehlstabellen.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"
#include "tools/zeichenfunktionen.h"

namespace {

// Fixture for the line tools: each test gets a freshly started window and a clock that the test
// itself moves. The tools keep their state in program globals, so tests set and read those
// directly and TearDown puts back the ones the fixture knows about.
class Linienwerkzeuge : public Programmlauf {
protected:
    // The base set-up comes first, then the tool tables, then the clock, all before starten()
    // builds the window. From there on time moves only where a test moves it, which makes every
    // press duration and click distance exact.
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        flaeche = f.zeichenflaeche();
        // Set by hand, so that the tests don't depend on the platform reporting the window as
        // active.
        fensteraktiv = 1;
        eingabepause = 0;
        benutzerwinkel = 0.0f;
        // Exact pixels unless a test snaps.
        fangaktiv = 0;
    }
    // These globals outlive the fixture, so a value left here would reach the next test.
    // fangcursorlesen matters most: a test may store a lambda in it that captures this, and it
    // must be gone before the fixture is.
    void TearDown() override {
        benutzerwinkel = 0.0f;
        fangaktiv = 1;
        fangenendpunkte = 0;
        fangcursorlesen = nullptr;
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }

    // Triggers the action behind a button without needing the button to be visible.
    // ButtonsCarryTheirHintsAndStartTheirTools clicks the real widgets instead.
    void knopf(const char* name) { fenster->aktion(QString::fromLatin1(name))->trigger(); }
    void bewegen(QPoint p) { QTest::mouseMove(flaeche, p); }
    // Moves first, because the tools take their preview and snapping from the move. Press and
    // release share one tick count; the clock jumps 1000 ms only afterwards, so it separates this
    // click from the next.
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        bewegen(p);
        QTest::mouseClick(flaeche, b, {}, p);
        // Two clicks at one place are no double click for these tools.
        platform::setTickCount(platform::tickCount() + 1000);
    }
    // copy() detaches the pixels, so a picture kept by a test doesn't change when the surface is
    // painted again.
    QImage bild() const { return flaeche->bildschirm().copy(); }
    // The pixels of a and b inside bereich, but for the reference point's
    // mark at p, are the same.
    static bool gleich(const QImage& a, const QImage& b, QRect bereich, QPoint p) {
        // A square of 13 by 13 pixels centred on p: for p = (300, 220) it covers x 294 to 306 and
        // y 214 to 226. The loops below run up to and including right() and bottom(), which in a
        // QRect are still inside.
        const QRect marke(p - QPoint(6, 6), QSize(13, 13));
        for (int y = bereich.top(); y <= bereich.bottom(); ++y)
            for (int x = bereich.left(); x <= bereich.right(); ++x)
                if (!marke.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }

    // The stored point of a surface pixel.
    static double weltx(double px) { return px * zoomfaktor + ursprungx; }
    // Same sign as in weltx: stored y grows downward just as pixels do. With zoomfaktor 2 and
    // ursprungy 10, pixel row 120 is stored as 250.
    static double welty(double py) { return py * zoomfaktor + ursprungy; }

    // Undo doesn't remove an object, it lowers aktundostufe below the step the object was made in.
    // An object of step 3 is alive at current step 3 or later and dead at 2; step 0 or below never
    // counts as alive.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    // Dereferences without a check, so the slot must hold a line. The tests therefore assert the
    // object count before they read a record.
    static const TLiniendaten& satz(std::int32_t slot) { return *liniensatz(slot); }

    // Belongs to the window; valid from SetUp until the window is closed.
    Zeichenflaeche* flaeche = nullptr;
};

}  // namespace

// Follows one line through its whole life: button, first point, rubber band, second point, undo,
// redo. The attributes are set before the tool starts, and the finished record must carry them.
TEST_F(Linienwerkzeuge, ALineIsAppendedWithTheCurrentAttributesAndUndoneAndRedone) {
    aktfarbe = 255;
    aktlinientyp = 3;
    aktstift = 2;
    const std::int32_t vorher = objektanzahl;
    const QImage leer = bild();
    knopf("ToolButton119");
    EXPECT_EQ(aktwerkzeug, 1);
    EXPECT_EQ(letzteswerkzeuglinien, 1);
    klicken({100, 120});
    // Step 1 here means that the first point is taken and the tool waits for the second one.
    EXPECT_EQ(klickschritt2, 1);
    bewegen({300, 220});
    EXPECT_NE(bild(), leer) << "the rubber band is on screen";
    klicken({300, 220});
    ASSERT_EQ(objektanzahl, vorher + 1);
    const TLiniendaten& d = satz(objektanzahl);
    EXPECT_DOUBLE_EQ(d.x1, weltx(100));
    EXPECT_DOUBLE_EQ(d.y1, welty(120));
    EXPECT_DOUBLE_EQ(d.x2, weltx(300));
    EXPECT_DOUBLE_EQ(d.y2, welty(220));
    EXPECT_EQ(d.farbe, 255);
    EXPECT_EQ(d.linientyp, 3);
    EXPECT_EQ(d.stift, 2);
    EXPECT_EQ(d.planteil, aktplanteil);
    EXPECT_EQ(d.folie, aktfolie);
    EXPECT_TRUE(lebt(objektanzahl));
    // The tool stays active and is back at its first step, ready for the next line.
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(entscheidenderschritt(), 1);
    const QImage mitlinie = bild();
    EXPECT_NE(mitlinie, leer);

    // Undo and redo redraw the view, which shows the reference point's mark
    // at the line's end: the line's pixels go and come back.
    const QRect linie(QPoint(95, 115), QPoint(305, 225));
    // The key goes to the window and not to the surface, so this covers the shortcut as well as
    // the undo itself.
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(lebt(vorher + 1));
    EXPECT_TRUE(gleich(bild(), leer, linie, {300, 220}));
    QTest::keyClick(fenster.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(lebt(vorher + 1));
    EXPECT_TRUE(gleich(bild(), mitlinie, linie, {300, 220}));
}

// Watches one pixel in row 400, far below the rubber band, which spans rows 120 to 220. At that
// height only the upright arm of the cross is expected to pass, at x = 100 before the click and at
// x = 300 after the last move.
TEST_F(Linienwerkzeuge, TheFirstClickLeavesNoCrossBehind) {
    // The reference mark goes through the back buffer onto the screen; the
    // cross drawn before the click must not come back from the erase.
    fadenkreuz = 1;
    referenzpunktzeigen = 1;
    doppelpufferung = 1;
    const QImage leer = bild();
    knopf("ToolButton119");
    bewegen({100, 120});
    klicken({100, 120});
    bewegen({300, 220});
    const QImage band = bild();
    EXPECT_EQ(band.pixel(100, 400), leer.pixel(100, 400)) << "no cross left at the first point";
    EXPECT_NE(band.pixel(300, 400), leer.pixel(300, 400)) << "the cross follows the cursor";
}

// The existing line ends at pixel (200, 100). The first click lies 3 pixels right of it and 2
// below and must land exactly on it; the second has no end point near and must stay where it was
// clicked.
TEST_F(Linienwerkzeuge, TheFirstClickSnapsToAnExistingEndPoint) {
    undoschrittbeginnen();
    linie(100, 100, 200, 100);
    fenster->Figurzeichnen();
    fangaktiv = 1;
    fangenendpunkte = 1;
    rasterzeigen = 0;
    linealzeigen = 0;
    // Snapping asks this hook for the cursor in global coordinates. It is answered from the last
    // move the surface received, because the test's events needn't move the system's own pointer.
    fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(mausx, mausy)); };
    const std::int32_t n = objektanzahl;
    knopf("ToolButton119");
    klicken({203, 102});
    klicken({300, 250});
    ASSERT_EQ(objektanzahl, n + 1);
    // Compared with the stored end of the old line and not with weltx(203): the new line must take
    // over the point itself.
    EXPECT_DOUBLE_EQ(satz(n + 1).x1, satz(n).x2);
    EXPECT_DOUBLE_EQ(satz(n + 1).y1, satz(n).y2);
    EXPECT_DOUBLE_EQ(satz(n + 1).x2, weltx(300));
}

// The reference picture is taken after the first click, so anything that click itself draws
// belongs to it. The three moves go in different directions, so a band that isn't erased would
// leave pixels behind in a different place each time.
TEST_F(Linienwerkzeuge, TheRubberBandIsErasedByteForByte) {
    knopf("ToolButton119");
    klicken({200, 200});
    const QImage vorher = bild();
    for (const QPoint p : {QPoint(260, 240), QPoint(120, 330), QPoint(400, 90)}) bewegen(p);
    EXPECT_NE(bild(), vorher);
    // Esc at step 2 ends the line: its rubber band goes, nothing is made.
    const std::int32_t n = objektanzahl;
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(objektanzahl, n);
    EXPECT_EQ(entscheidenderschritt(), 1);
    EXPECT_EQ(aktwerkzeug, 1);
    // Esc at step 1 switches to the select tool.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_EQ(aktwerkzeug, 100);
}

// Runs the single line, the polyline, the rectangle and the polygon through the same check.
TEST_F(Linienwerkzeuge, EachToolLeavesTheScreenAsItWasWhenItsPreviewIsCleared) {
    for (const char* k : {"ToolButton119", "ToolButton122", "ToolButton125", "ToolButton48"}) {
        knopf(k);
        klicken({300, 300});
        const QImage vorher = bild();
        bewegen({360, 350});
        bewegen({380, 250});
        EXPECT_NE(bild(), vorher) << k;
        // clr() has to restore the picture on its own, so the comparison comes before the cancel.
        // funktionsabbruch() then ends the started figure, and the next button begins at step 1.
        fenster->clr();
        EXPECT_EQ(bild(), vorher) << k;
        fenster->funktionsabbruch();
    }
}

// A line of no length is refused, and the tool keeps waiting: step 1 of klickschritt2 shows that
// the first point still stands.
TEST_F(Linienwerkzeuge, SecondClickOnTheFirstPointMakesNothing) {
    knopf("ToolButton119");
    const std::int32_t n = objektanzahl;
    klicken({150, 150});
    klicken({150, 150});
    EXPECT_EQ(objektanzahl, n);
    EXPECT_EQ(klickschritt2, 1);
}

// Space switches between tool 1 and tool 7 only. The first line goes 100 pixels across and 30
// down, so it becomes horizontal and keeps the first y. The second goes 40 across and 40 up; the
// tie goes to vertical, so it keeps the first x.
TEST_F(Linienwerkzeuge, SpaceSwitchesToTheRightAngledLine) {
    knopf("ToolButton119");
    QTest::keyClick(fenster.get(), Qt::Key_Space);
    EXPECT_EQ(aktwerkzeug, 7);
    EXPECT_EQ(letzteswerkzeuglinien, 7);
    const std::int32_t n = objektanzahl;
    klicken({100, 100});
    klicken({200, 130});  // mostly sideways: horizontal
    klicken({300, 300});
    klicken({340, 260});  // equal distances: vertical
    ASSERT_EQ(objektanzahl, n + 2);
    EXPECT_DOUBLE_EQ(satz(n + 1).y2, satz(n + 1).y1);
    EXPECT_DOUBLE_EQ(satz(n + 1).x2, weltx(200));
    EXPECT_DOUBLE_EQ(satz(n + 2).x2, satz(n + 2).x1);
    EXPECT_DOUBLE_EQ(satz(n + 2).y2, welty(260));
    // The button starts the tool its picture shows.
    knopf("ToolButton119");
    EXPECT_EQ(aktwerkzeug, 7);
    QTest::keyClick(fenster.get(), Qt::Key_Space);
    EXPECT_EQ(aktwerkzeug, 1);
    // A tool outside the pair must not react to the key.
    aktwerkzeug = 2;
    QTest::keyClick(fenster.get(), Qt::Key_Space);
    EXPECT_EQ(aktwerkzeug, 2);
}

// With the user system turned by 30 degrees the axes point to 30, 120, 210 and 300 degrees, and
// the line takes the nearest. A cursor at 100 is 20 from 120 and 70 from 30, so it gives 120. A
// cursor at 344 is 44 from 300 and 46 from 30, so it gives 300.
TEST_F(Linienwerkzeuge, RightAngledLineFollowsARotatedUserSystem) {
    benutzerwinkel = 30.0f;
    const struct {
        float cursor, linie;
    } faelle[] = {{100.0f, 120.0f}, {10.0f, 30.0f}, {344.0f, 300.0f}};
    for (const auto& f : faelle) {
        aktwerkzeug = 7;
        fenster->startparameter();
        const std::int32_t n = objektanzahl;
        const QPoint p1(400, 300);
        // Pixel y runs downward while angles turn counterclockwise, hence the minus on the sine.
        // For 100 degrees the point is (374, 152). Rounding to whole pixels shifts the cursor's
        // angle slightly, but the resulting line lies on an axis and is checked to 0.01 degrees.
        const QPoint p2(400 + platform::round32(150 * std::cos(f.cursor * M_PI / 180)),
                        300 - platform::round32(150 * std::sin(f.cursor * M_PI / 180)));
        klicken(p1);
        klicken(p2);
        ASSERT_EQ(objektanzahl, n + 1) << f.cursor;
        float w = 0.0f;
        const TLiniendaten& d = satz(n + 1);
        linienwinkel(w, d.x1, d.y1, d.x2, d.y2);
        EXPECT_NEAR(w, f.linie, 0.01) << f.cursor;
    }
}

// Three clicks give two segments, each starting where the last one ended and each in an undo step
// of its own. The right click adds no segment; it only takes the rubber band away and returns the
// tool to its first step.
TEST_F(Linienwerkzeuge, APolylineMakesOneUndoStepPerSegmentAndEndsWithARightClick) {
    knopf("ToolButton122");
    EXPECT_EQ(aktwerkzeug, 8);
    const std::int32_t n = objektanzahl;
    const int stufe = aktundostufe;
    klicken({100, 100});
    klicken({200, 100});
    klicken({200, 200});
    ASSERT_EQ(objektanzahl, n + 2);
    EXPECT_EQ(aktundostufe, stufe + 2);
    EXPECT_DOUBLE_EQ(satz(n + 2).x1, weltx(200));
    EXPECT_DOUBLE_EQ(satz(n + 2).y1, welty(100));
    EXPECT_EQ(klickschritt2, 1);
    const QImage vorher = bild();
    bewegen({300, 250});
    klicken({300, 250}, Qt::RightButton);
    EXPECT_EQ(objektanzahl, n + 2);
    EXPECT_EQ(entscheidenderschritt(), 1);
    EXPECT_EQ(bild(), vorher);
}

TEST_F(Linienwerkzeuge, RectangleAndPolygonAreGroupsOfLines) {
    struct Fall {
        const char* knopf;
        int linien;
    };
    // Makes the polygon tool draw a triangle, which is where the expected 3 lines come from.
    eckenzahl = 3;
    for (const Fall& f : {Fall{"ToolButton125", 4}, Fall{"ToolButton48", 3}}) {
        knopf(f.knopf);
        const std::int32_t n = objektanzahl;
        const int stufe = aktundostufe;
        klicken({300, 300});
        klicken({400, 360});
        // A group adds a start and an end object around its lines: 4 + 2 = 6 slots for the
        // rectangle, 3 + 2 = 5 for the triangle.
        ASSERT_EQ(objektanzahl, n + f.linien + 2) << f.knopf;
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(objekttyplesen(n + 1), oaGruppenanfang);
        int linien = 0;
        for (std::int32_t s = n + 1; s <= objektanzahl; ++s) linien += objekttyplesen(s) == oaLinie;
        EXPECT_EQ(linien, f.linien);
        EXPECT_EQ(auswahlvorhanden, 0);
    }
    eckenzahl = 6;
    // One undo takes the whole polygon back.
    fenster->Undo1Click();
    // The triangle came last and fills the top 5 slots, from objektanzahl - 4 on. The slot below
    // them is the rectangle's last one and must survive, since that figure has its own undo step.
    for (std::int32_t s = objektanzahl - 4; s <= objektanzahl; ++s) EXPECT_FALSE(lebt(s));
    EXPECT_TRUE(lebt(objektanzahl - 5));
}

// The first click is the centre and the second a corner, here 100 pixels above it. Each side
// contributes its start point, which in a closed figure yields every corner once; the first must
// be the clicked one and all must lie on the circle.
TEST_F(Linienwerkzeuge, TheTriangleHasOneCornerOnTheSecondClick) {
    eckenzahl = 3;
    knopf("ToolButton48");
    const std::int32_t n = objektanzahl;
    klicken({300, 300});
    klicken({300, 200});
    // Put back before the first assertion that can leave the test, so that a failure doesn't hand
    // a triangle to later tests.
    eckenzahl = 6;
    std::vector<std::pair<double, double>> ecken;
    for (std::int32_t s = n + 1; s <= objektanzahl; ++s)
        if (objekttyplesen(s) == oaLinie) ecken.emplace_back(satz(s).x1, satz(s).y1);
    ASSERT_EQ(ecken.size(), 3u);
    EXPECT_DOUBLE_EQ(ecken[0].first, weltx(300));
    EXPECT_DOUBLE_EQ(ecken[0].second, welty(200));
    for (const auto& [x, y] : ecken)
        EXPECT_NEAR(std::hypot(x - weltx(300), y - welty(300)), 100 * zoomfaktor, 1e-3);
}

// On a protected layer the click is refused before it counts, so klickschritt2 stays 0. Switching
// ebenenschutzaktiv off lets the same clicks through although the layer keeps its own mark.
TEST_F(Linienwerkzeuge, AProtectedLayerBlocksClicksUnlessProtectionIsOff) {
    knopf("ToolButton119");
    const std::int32_t n = objektanzahl;
    planteilgeschuetzt[aktplanteil] = 1;
    klicken({100, 100});
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(klickschritt2, 0);
    ebenenschutzaktiv = 0;
    klicken({100, 100});
    klicken({200, 200});
    EXPECT_EQ(objektanzahl, n + 1);
    planteilgeschuetzt[aktplanteil] = 0;
}

TEST_F(Linienwerkzeuge, TransformPanelModesIgnoreMovesAltogether) {
    bewegen({120, 130});
    // Proves that moves arrive at all; without it the unchanged position below would also pass if
    // no event reached the surface.
    ASSERT_EQ(mausx, 120);
    aktwerkzeug = 609;
    bewegen({220, 230});
    EXPECT_EQ(mausx, 120);
    EXPECT_EQ(mausy, 130);
    aktwerkzeug = 13;  // no family: a move only sets point 1
    bewegen({240, 250});
    EXPECT_EQ(punkt1x, 240.0);
    EXPECT_EQ(mausy, 250);
}

// The first click uses up the flag and does nothing else; the second one, at the same place, is an
// ordinary first point.
TEST_F(Linienwerkzeuge, AClickThatClosesAContextMenuReachesNoTool) {
    knopf("ToolButton119");
    kontextmenuoffen = 1;
    klicken({100, 100});
    EXPECT_EQ(klickschritt2, 0);
    klicken({100, 100});
    EXPECT_EQ(klickschritt2, 1);
}

TEST_F(Linienwerkzeuge, TheSelectToolTakesTheWindowSystemsDoubleClick) {
    // Static because the handler below is stored as a plain function pointer and so can't capture
    // a local variable. It is cleared at once, since a static keeps its contents if the test is
    // repeated in one process.
    static std::vector<int> gesehen;
    gesehen.clear();
    // Stands in for the select tool's own press routine and notes which tool was current at each
    // press. The double click changes the tool only for a moment, so afterwards aktwerkzeug alone
    // would not show it.
    stammroutinen(Werkzeugstamm::pfeil).mausdown[1] =
        [](void*, QObject*, std::int32_t, std::int32_t) { gesehen.push_back(aktwerkzeug); };
    fenster->pfeilaktiv();
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(aktwerkzeug, 100);
    ASSERT_FALSE(gesehen.empty());
    EXPECT_EQ(gesehen.back(), 120) << "the information tool opened";

    // Held longer than 150 ms: two single clicks.
    gesehen.clear();
    // The handlers are called directly so that the clock can be moved between press and release.
    // At 151 ms the press is just over the limit: the double click reports false, and only the one
    // press with tool 100 is recorded.
    fenster->ZeichenflaecheMouseDown(flaeche, Qt::LeftButton, {}, 200, 200);
    platform::setTickCount(platform::tickCount() + 151);
    fenster->ZeichenflaecheMouseUp(flaeche, Qt::LeftButton, {}, 200, 200);
    EXPECT_FALSE(fenster->ZeichenflaecheDblClick(flaeche, 200, 200));
    EXPECT_EQ(gesehen, std::vector<int>{100});
    // Another tool: a double click is two single clicks.
    aktwerkzeug = 1;
    EXPECT_FALSE(fenster->ZeichenflaecheDblClick(flaeche, 200, 200));
    stammroutinenzuruecksetzen();
}

TEST_F(Linienwerkzeuge, ButtonsCarryTheirHintsAndStartTheirTools) {
    fenster->aktion("Toolbutton161")->trigger();  // the line group's panel
    for (const Werkzeugknopf& k : linienknoepfe()) {
        // The table also lists tools that aren't built yet; they have no working button to check.
        if (!werkzeugfamiliegebaut(k.werkzeug)) continue;
        const QString name = QString::fromUtf16(k.name);
        auto* b = fenster->findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_EQ(b->toolTip(), QString::fromUtf16(k.hinweis));
        EXPECT_EQ(b->accessibleName(), QString::fromUtf16(k.hinweis));
        // A real click on the widget, which is why the group's panel had to be opened first.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(aktwerkzeug, k.werkzeug) << name.toStdString();
        EXPECT_EQ(letzteswerkzeuglinien, k.werkzeug);
        EXPECT_EQ(hilfekontext, k.hilfeid);
        EXPECT_TRUE(b->isChecked());
    }
}

TEST_F(Linienwerkzeuge, TheEditMenuHoldsUndoAndRedo) {
    EXPECT_EQ(fenster->aktion("Undo1")->text(), "&Undo");
    EXPECT_EQ(fenster->aktion("Undo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(fenster->aktion("Redo1")->text(), "&Redo");
    EXPECT_EQ(fenster->aktion("Redo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(fenster->menue("Bearbeiten1")->title(), "&Bearbeiten");
}

TEST_F(Linienwerkzeuge, ARotatedRectanglesBandDrawsTurnedSidesAndErasesExactly) {
    benutzerwinkel = 30.0f;
    knopf("ToolButton125");
    klicken({300, 300});
    const QImage vorher = bild();
    // This first band must be gone again by the time the second is drawn, or clr() at the end
    // could not restore the picture.
    bewegen({330, 250});
    bewegen({420, 330});
    const QImage band = bild();
    // Some pixel near a point differs from the picture before.
    const auto gezeichnet = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = platform::round32(x) + dx, py = platform::round32(y) + dy;
                if (band.pixel(px, py) != vorher.pixel(px, py)) return true;
            }
        return false;
    };
    // The side from P1 along the turned x axis, halfway to its corner.
    EXPECT_TRUE(gezeichnet((300 + punkt3x) / 2, (300 + punkt3y) / 2));
    // The opposite side, from the second point (420, 330) to the remaining corner. punkt3 and
    // punkt4 are the two corners the tool works out itself, in pixels.
    EXPECT_TRUE(gezeichnet((420 + punkt4x) / 2, (330 + punkt4y) / 2));
    // Nothing along the unturned top side.
    EXPECT_FALSE(gezeichnet(360, 300));
    fenster->clr();
    EXPECT_EQ(bild(), vorher);
}

// The step counter shows what undo can take back: the first step of a
// drawing is its base once a second one exists, so two lines give one.
TEST_F(Linienwerkzeuge, TheStepCounterAgreesWithWhatUndoCanDo) {
    knopf("ToolButton119");
    // Refreshes the display by calling the timer's routine instead of waiting for it, then returns
    // the undo and redo counts as one string such as "1 0".
    const auto zaehler = [this] {
        fenster->Timer6Timer();
        return fenster->Panel_undoanzeige->text() + " " + fenster->Panel_redoanzeige->text();
    };
    klicken({100, 100});
    klicken({200, 100});
    EXPECT_EQ(zaehler(), "1 0");
    EXPECT_TRUE(fenster->aktion("Undo1")->isEnabled());
    klicken({100, 200});
    klicken({200, 200});
    EXPECT_EQ(zaehler(), "1 0");
    fenster->Undo1Click();
    EXPECT_EQ(zaehler(), "0 1");
    // The first line is still in the drawing but is now the base, so nothing is left to undo.
    EXPECT_FALSE(fenster->aktion("Undo1")->isEnabled());
    fenster->Redo1Click();
    EXPECT_EQ(zaehler(), "1 0");
}
