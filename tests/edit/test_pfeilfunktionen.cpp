// The select tool's first click and its neighbours on the real window: the
// hit tests of tool 100 (sheet edges, handle points, frame handles, the
// frame), the pick-up, origin, zoom, polygon, transfer and turn tools, the
// double click, the cursor mark of step 1 and the cancel of each code.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextEdit>

#include "edit/pfeilfunktionen.h"
#include "files/zeichnungsformat.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"
#include "shell/befehlstabellen.h"
#include "shell/farbpalette.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/ueberlagerungen.h"
#include "tools/texteditor.h"
#include "tools/textwerkzeug.h"
#include "tools/werkzeugfixture.h"

namespace {

// Drives the select tool and its neighbours with simulated mouse events on the drawing area. Most
// tests use druecken and check the globals before loslassen, because the release may already
// finish or change what the press began. The program's own clock is moved on after a click, so
// separate clicks stay separate.
class Pfeilfunktionen : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        pfeilfunktionen_init();
        // With zoom 1 and origin 0 a drawing unit is one pixel, so the tests can use the same
        // numbers for objects and for mouse positions.
        zoomfaktor = 1.0;
        ursprungx = ursprungy = 0;
        layoutmodus = 0;
        doppelpufferung = 1;
        fenster->Timer5.setInterval(24 * 3600 * 1000);  // the test ticks it
        // Code that asks for the cursor gets the position of the last simulated move, not that of
        // the machine's real pointer.
        fangcursorlesen = [this] { return flaeche->mapToGlobal(letzter); };
        undoschrittbeginnen();
        fenster->pfeilaktiv();
    }
    void TearDown() override {
        layoutmodus = 0;
        tastenlos();
        // Handles, frame modes and the extending flag are globals that single tests set by hand;
        // left on, they would change the hit tests of the next one.
        griffeangezeigt = 0;
        griffanzahl = 0;
        pfeilteilbereich = nurrahmenauswahl = 0;
        auswahlerweitern = 0;
        Werkzeuglauf::TearDown();
    }

    // Clears the program's own key flags, so that Shift or Alt of one press does not act on the
    // next.
    static void tastenlos() { umschalttaste = strgtaste = alttaste = 0; }
    // A press alone: the state step 1 leaves before any mouse-up.
    void druecken(QPoint p, Qt::KeyboardModifiers m = {}) {
        tastenlos();
        // The move comes first because it sets letzter, which the cursor function installed in
        // SetUp returns.
        bewegen(p);
        QTest::mousePress(flaeche, Qt::LeftButton, m, p);
    }
    void loslassen(QPoint p) {
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, p);
        // Moves the clock on by 1000, so that the next press is not taken as the second half of a
        // double click.
        platform::setTickCount(platform::tickCount() + 1000);
        tastenlos();
    }
    void bewegen(QPoint p) {
        letzter = p;
        QTest::mouseMove(flaeche, p);
    }
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        tastenlos();
        bewegen(p);
        QTest::mouseClick(flaeche, b, {}, p);
        platform::setTickCount(platform::tickCount() + 1000);
    }
    // Triggers the action itself, so the tool is started the way the program's own command does
    // it.
    void knopf(const char* name) { fenster->aktion(QString::fromLatin1(name))->trigger(); }
    // Sets the three globals directly and does not go through pfeilaktiv, so a selection or
    // handles made just before stay as they are.
    static void pfeil() {
        aktwerkzeug = 100;
        klickschritt1 = 1;
        klickschritt2 = 0;
    }
    // One line of the drawing, selected alone.
    static std::int32_t auswahllinie(double x1, double y1, double x2, double y2) {
        auswahlaufhebenstill();
        linie(x1, y1, x2, y2);
        // Marking alone does not give the frame; auswahlauswerten derives the selection flag and
        // the box from the marks, and the frame tests need that box.
        markierungsetzen(objektanzahl, 1);
        auswahlauswerten();
        return objektanzahl;
    }
    // The picture of the pipette button as text, which the transfer test compares with
    // pipette_leer and pipette_voll.
    static std::u16string pipettenbild(TFenster& f) {
        return f.aktion(QStringLiteral("SpeedButton45"))->data().toString().toStdU16String();
    }

    QPoint letzter{2, 2};
};

// ---- Tool 100 ----------------------------------------------------------------------

TEST_F(Pfeilfunktionen, TheSheetEdgeGrabsWithinTwoPixelsInTheLayoutViewOnly) {
    // Puts the edges at x = 100 and 500 and at y = 80 and 380. An edge is grabbed when the
    // distance is less than 2, so 99 and 101 hit the left one and 98 does not.
    blattlinks = 100;
    blattoben = 80;
    blattbreite = 400;
    blatthoehe = 300;
    struct Fall {
        QPoint p;
        std::uint8_t layout;
        bool greift;
    } faelle[] = {
        {{99, 200}, 1, true},    // 1 px left of the left edge
        {{98, 200}, 1, false},   // 2 px: outside the open band
        {{101, 200}, 1, true},   // 1 px in
        {{501, 200}, 1, true},   // right edge
        {{502, 200}, 1, false},  //
        {{300, 79}, 1, true},    // top edge
        {{300, 78}, 1, false},   //
        {{300, 381}, 1, true},   // bottom edge
        {{300, 382}, 1, false},  //
        {{100, 200}, 0, false},  // the normal view has no sheet edge
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << f.p.x() << "," << f.p.y() << " layout " << int(f.layout));
        layoutmodus = f.layout;
        // Needed for each case, because a grabbed edge leaves tool 119 behind.
        pfeil();
        druecken(f.p);
        EXPECT_EQ(aktwerkzeug, f.greift ? 119 : 100);
        // Tool 119 also moves objects; this flag is what makes it move the sheet.
        EXPECT_EQ(blattverschieben, f.greift ? 1 : 0);
        EXPECT_EQ(klickschritt2, 1) << "a drag-move or a window selection is pending";
        loslassen(f.p);
    }
}

// The zone of a handle is open and lopsided: the offset must be greater than -3 and less than 4.
// For the edge at 100 this means that 97 misses, 103 hits and 104 falls through to the inside of
// the frame.
TEST_F(Pfeilfunktionen, FrameHandlesAreTestedInTheirOrderInsideTheirOpenZones) {
    // werkzeug is the tool expected after the press, schritt2 tells whether a drag is pending, and
    // auswahl whether the selection survived. In the narrow cases the edges are 4 apart, so x =
    // 102 lies in the zones of both, and the handle tested first wins.
    struct Fall {
        const char* was;
        QPointF a, b;  // the selected line
        QPoint p;
        Qt::KeyboardModifiers m;
        std::uint16_t werkzeug;
        std::uint8_t schritt2, auswahl;
    } faelle[] = {
        {"L - 3 is outside the zone", {100, 100}, {300, 200}, {97, 100}, {}, 100, 0, 0},
        {"L + 3 is inside", {100, 100}, {300, 200}, {103, 103}, {}, 111, 1, 1},
        {"L + 4 is past it", {100, 100}, {300, 200}, {104, 104}, {}, 119, 1, 1},
        {"top right", {100, 100}, {300, 200}, {300, 100}, {}, 114, 1, 1},
        {"bottom left", {100, 100}, {300, 200}, {100, 200}, {}, 110, 1, 1},
        {"bottom right", {100, 100}, {300, 200}, {300, 200}, {}, 112, 1, 1},
        {"top middle", {100, 100}, {300, 200}, {200, 100}, {}, 115, 1, 1},
        {"bottom middle", {100, 100}, {300, 200}, {200, 200}, {}, 116, 1, 1},
        {"left middle", {100, 100}, {300, 200}, {100, 150}, {}, 117, 1, 1},
        {"right middle", {100, 100}, {300, 200}, {300, 150}, {}, 118, 1, 1},
        {"inside", {100, 100}, {300, 200}, {150, 150}, {}, 119, 1, 1},
        {"1 px outside is inside", {100, 100}, {300, 200}, {301, 170}, {}, 119, 1, 1},
        {"outside drops", {100, 100}, {300, 200}, {50, 50}, {}, 100, 0, 0},
        {"Alt outside", {100, 100}, {300, 200}, {50, 50}, Qt::AltModifier, 119, 1, 1},
        {"narrow: 111 before 114", {100, 100}, {104, 200}, {102, 100}, {}, 111, 1, 1},
        {"narrow: 110 before 112", {100, 100}, {104, 200}, {103, 200}, {}, 110, 1, 1},
        {"narrow: 117 before 118", {100, 100}, {104, 200}, {102, 150}, {}, 117, 1, 1},
        {"flat: no corners", {100, 100}, {300, 100}, {100, 100}, {}, 117, 1, 1},
        {"upright: no corners", {100, 100}, {100, 300}, {100, 100}, {}, 115, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auswahllinie(f.a.x(), f.a.y(), f.b.x(), f.b.y());
        // Checks the frame before the click, since the expected tools hold for exactly this box.
        ASSERT_DOUBLE_EQ(auswahlxmin, f.a.x());
        ASSERT_DOUBLE_EQ(auswahlymax, f.b.y());
        pfeil();
        druecken(f.p, f.m);
        EXPECT_EQ(aktwerkzeug, f.werkzeug);
        EXPECT_EQ(klickschritt2, f.schritt2);
        // The two steps exclude each other: a pending second step switches the first one off.
        EXPECT_EQ(klickschritt1, f.schritt2 ? 0 : 1);
        // A plain press outside the frame drops the selection; with Alt the same press keeps it
        // and starts a move.
        EXPECT_EQ(auswahlvorhanden, f.auswahl);
        loslassen(f.p);
    }
}

TEST_F(Pfeilfunktionen, TheMarkedObjectsHandlePointsWinOverTheObjectTheHighestFirst) {
    const std::int32_t l = auswahllinie(100, 100, 200, 100);
    // Handles 2 and 3 lie on one point.
    const auto markieren = [l] {
        // The handles are written by hand and match no real line with three ends; the third exists
        // to share a point with the second.
        gewaehltesobjekt1 = l;
        griffeangezeigt = 1;
        griffanzahl = 3;
        const double hx[] = {100, 200, 200}, hy[] = {100, 100, 100};
        for (int i = 0; i < 3; ++i) {
            punktpuffer[5][i] = hx[i];
            punktpuffer[6][i] = hy[i];
        }
    };
    // The zone is a closed square of 4 pixels around the point, so (104, 104) still hits the
    // handle at (100, 100). griff counts from 1, with 0 for none.
    struct Fall {
        QPoint p;
        Qt::KeyboardModifiers m;
        std::uint16_t werkzeug;
        std::int32_t griff;
    } faelle[] = {
        {{104, 104}, {}, 606, 1},              // the zone is closed at 4 px
        {{96, 96}, {}, 606, 1},                //
        {{200, 100}, {}, 606, 3},              // coincident: the highest
        {{203, 97}, {}, 606, 3},               //
        {{150, 100}, {}, 119, 0},              // on the object
        {{150, 160}, {}, 100, 0},              // beside it: a window selection
        {{100, 100}, Qt::AltModifier, 119, 0}  // Alt skips the handles
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p.x() << "," << f.p.y());
        pfeil();
        // The release of the case before may have ended the marking.
        markieren();
        druecken(f.p, f.m);
        EXPECT_EQ(aktwerkzeug, f.werkzeug);
        // At (200, 100) both handle 2 and handle 3 match, and 3 is expected, so the higher number
        // has priority.
        EXPECT_EQ(aktgriff, f.griff);
        EXPECT_EQ(klickschritt2, 1);
        loslassen(f.p);
    }
}

TEST_F(Pfeilfunktionen, OutsideALayerOrDimensionTextFrameTheClickStartsAWindowSelection) {
    // With 1 the frame stands alone, with 0 it belongs to a selection that the outside click
    // drops.
    for (std::uint8_t nurrahmen : {1, 0}) {
        SCOPED_TRACE(int(nurrahmen));
        auswahllinie(100, 100, 300, 200);
        pfeilteilbereich = 1;
        nurrahmenauswahl = nurrahmen;
        pfeil();
        druecken({150, 150});
        EXPECT_EQ(aktwerkzeug, 119) << "inside the frame: a drag-move";
        loslassen({150, 150});
        pfeil();
        // Set once more, so the second press starts from the same frame state as the first.
        pfeilteilbereich = 1;
        nurrahmenauswahl = nurrahmen;
        druecken({50, 50});
        EXPECT_EQ(aktwerkzeug, 100);
        EXPECT_EQ(klickschritt2, 1) << "the window selection is pending";
        EXPECT_EQ(pfeilteilbereich, 0);
        EXPECT_EQ(nurrahmenauswahl, 0);
        // A text frame's dimension was never marked; a layer frame's
        // selection is dropped.
        EXPECT_EQ(auswahlvorhanden, nurrahmen);
        // The loop value is itself the expected result: 1 keeps the selection flag, 0 means it was
        // cleared.
        loslassen({50, 50});
    }
}

TEST_F(Pfeilfunktionen, ShiftToggleAnObjectAndStaysAtStepOne) {
    linie(100, 100, 300, 100);
    const std::int32_t l = objektanzahl;
    fenster->Figurzeichnen();
    // The same press twice: the first marks the line, the second takes the mark away. The tool
    // stays at step 1 both times, so no drag begins.
    for (std::uint8_t erwartet : {1, 0}) {
        pfeil();
        druecken({200, 100}, Qt::ShiftModifier);
        EXPECT_EQ(markierunglesen(l), erwartet);
        EXPECT_EQ(auswahlvorhanden, erwartet);
        EXPECT_EQ(aktwerkzeug, 100);
        EXPECT_EQ(klickschritt1, 1);
        EXPECT_EQ(klickschritt2, 0);
        loslassen({200, 100});
    }
}

// ---- The other tools ----------------------------------------------------------------

TEST_F(Pfeilfunktionen, ColourPickUpTakesTheViewsPixelOfABitmapNotTheScreens) {
    QImage rot(40, 40, QImage::Format_RGB32);
    rot.fill(QColor(255, 0, 0));
    // Stretches the 40 x 40 picture over the square from (100, 100) to (200, 200), so the pixel
    // (150, 150) lies well inside it.
    bitmapanfuegen(0, rot, 100, 100, 200, 100, 100, 200, 0);
    undoneuesobjekt(objektanzahl);
    fenster->Figurzeichnen();
    ASSERT_EQ(QColor(flaeche->bildpuffer().pixel(150, 150)), QColor(255, 0, 0));
    // A mark on the screen over the picture must not count.
    flaeche->bildschirm().setPixel(150, 150, qRgb(0, 0, 255));
    aktfarbe = aktflaechenfarbe = 0;
    knopf("Farbesuchen1");
    ASSERT_EQ(aktwerkzeug, 130);
    druecken({150, 150});
    EXPECT_EQ(aktfarbe, std::int32_t(platform::rgb(255, 0, 0)));
    EXPECT_EQ(aktflaechenfarbe, aktfarbe);
    // The palette has to follow the global, otherwise the window would show a colour that is no
    // longer current.
    EXPECT_EQ(fenster->Primaerfarbe->farbe(), aktfarbe);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(auswahlvorhanden, 0) << "the picture is not left selected";
    loslassen({150, 150});

    // On empty space only the select tool comes back.
    aktfarbe = 7;
    knopf("Farbesuchen1");
    druecken({500, 400});
    EXPECT_EQ(aktfarbe, 7);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
    loslassen({500, 400});
}

TEST_F(Pfeilfunktionen, PropertyPickUpTakesALinesPenLineTypeAndSublayer) {
    // Objects of the other sublayers are shown and pickable.
    folienanzeigemodus[aktplanteil] = 1;
    auswahlsichtbareunterebenen = 1;
    // The line is created with these current values, which are then changed to 1 before the
    // pick-up. Without the change the checks would pass even if nothing was picked up.
    aktstift = 5;
    aktlinientyp = 3;
    aktfolie = 2;
    linie(100, 100, 300, 100);
    liniensatz(objektanzahl)->farbe = platform::rgb(1, 2, 3);
    aktstift = 1;
    aktlinientyp = 1;
    aktfolie = 1;
    aktfarbe = 0;
    fenster->Figurzeichnen();
    fenster->Eigenschaftsuchen1Click();  // a hidden item
    ASSERT_EQ(aktwerkzeug, 131);
    druecken({200, 100});
    EXPECT_EQ(aktstift, 5);
    EXPECT_EQ(aktlinientyp, 3);
    EXPECT_EQ(aktfolie, 2);
    EXPECT_EQ(aktfarbe, std::int32_t(platform::rgb(1, 2, 3)));
    // Unlike the colour pick-up, which returns to the select tool, this tool stays active for a
    // further pick-up.
    EXPECT_EQ(aktwerkzeug, 131);
    EXPECT_EQ(klickschritt1, 1);
    loslassen({200, 100});
}

TEST_F(Pfeilfunktionen, TheOriginButtonsSetTheirOriginsAndTheReferencePoint) {
    struct Fall {
        const char* knopf;
        std::uint16_t werkzeug;
        bool benutzer, raster, bezug;
    } faelle[] = {
        {"ToolButton105", 132, true, false, false},
        {"ToolButton106", 132, false, true, false},
        {"ToolButton108", 132, true, true, false},
        {"ToolButton109", 134, false, false, true},
    };
    // With this view the first pixel (150, 120) is the drawing point 150 * 0.5 + 1000 = 1075 and
    // 120 * 0.5 + 2000 = 2060.
    ursprungx = 1000;
    ursprungy = 2000;
    zoomfaktor = 0.5;
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        // -1 marks a value as untouched, so a button that also sets an origin it should leave
        // alone is noticed.
        benutzerursprungx = benutzerursprungy = rasterursprungx = rasterursprungy = -1;
        referenzpunktx = referenzpunkty = -1;
        knopf(f.knopf);
        ASSERT_EQ(aktwerkzeug, f.werkzeug);
        // The point moves by 10 pixels from case to case, so a position left over from an earlier
        // press cannot satisfy a later check.
        const QPoint p(150 + 10 * n, 120 + 10 * n);
        ++n;
        const double sx = p.x() * 0.5 + 1000, sy = p.y() * 0.5 + 2000;
        druecken(p);
        EXPECT_EQ(benutzerursprungx, f.benutzer ? sx : -1);
        EXPECT_EQ(benutzerursprungy, f.benutzer ? sy : -1);
        EXPECT_EQ(rasterursprungx, f.raster ? sx : -1);
        EXPECT_EQ(rasterursprungy, f.raster ? sy : -1);
        if (f.bezug) {
            // The reference point is kept divided by the zoom, unlike the origins. In the last
            // case x is 1000 / 0.5 + 180 = 2180, which is the drawing point 1090 divided by 0.5.
            EXPECT_DOUBLE_EQ(referenzpunktx, 1000 / 0.5 + p.x());
            EXPECT_DOUBLE_EQ(referenzpunkty, 2000 / 0.5 + p.y());
        }
        EXPECT_EQ(aktwerkzeug, f.werkzeug);
        EXPECT_EQ(klickschritt1, 1);
        EXPECT_EQ(klickschritt2, 0);
        loslassen(p);
    }
}

TEST_F(Pfeilfunktionen, ZoomInAndOutZoomAtOnceAndItsCancelGoesBackToThePreviousTool) {
    const double z = zoomfaktor;
    knopf("ToolButton91");  // "Vergrößern"
    ASSERT_EQ(aktwerkzeug, 107);
    ASSERT_EQ(zoommodus, 2);
    druecken({300, 200});
    // zoomfaktor is drawing units per pixel, so zooming in halves it and zooming out doubles it
    // back to z.
    EXPECT_NEAR(zoomfaktor, z / 2.0, 1e-9);
    EXPECT_EQ(klickschritt1, 1);
    loslassen({300, 200});
    knopf("ToolButton104");  // "Verkleinern"
    ASSERT_EQ(zoommodus, 3);
    druecken({300, 200});
    EXPECT_NEAR(zoomfaktor, z, 1e-9);
    EXPECT_EQ(klickschritt1, 1);
    loslassen({300, 200});

    // "Auschnitt vergrößern" from the line tool: a right click at step 2
    // returns to the line tool.
    knopf("ToolButton119");
    ASSERT_EQ(aktwerkzeug, 1);
    knopf("ToolButton7");
    ASSERT_EQ(aktwerkzeug, 107);
    EXPECT_EQ(zoommodus, 0);
    const int stufe = aktundostufe;
    // Pressed, not released: a release would end the window.
    druecken({200, 200});
    ASSERT_EQ(klickschritt2, 1) << "the window's first corner";
    klicken({250, 230}, Qt::RightButton);
    // The left button is still down from druecken; letting it go after the cancel must not bring
    // the zoom window back.
    loslassen({250, 230});
    EXPECT_EQ(aktwerkzeug, 1);
    EXPECT_EQ(klickschritt1, 1);
    // The zoom changes the view and not the drawing, so cancelling it may not add an undo step.
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_FALSE(fenster->aktion(QStringLiteral("ToolButton7"))->isChecked());

    // The same from the group button "Zoomfunktionen".
    knopf("Toolbutton23");
    ASSERT_EQ(aktwerkzeug, 107);
    zoommodus = 0;
    druecken({200, 200});
    klicken({250, 230}, Qt::RightButton);
    loslassen({250, 230});
    EXPECT_EQ(aktwerkzeug, 1);
}

TEST_F(Pfeilfunktionen, PolygonSelectionStartsAtTheClickAndItsCancelSelectsInside) {
    // The lambda runs at once; it lets the slot number be a constant although the line has to be
    // appended first.
    const std::int32_t innen = [] {
        linie(120, 120, 180, 180);
        return objektanzahl;
    }();
    const std::int32_t aussen = [] {
        linie(400, 400, 450, 450);
        return objektanzahl;
    }();
    fenster->Figurzeichnen();
    for (const char* k : {"SpeedButton44", "SpeedButton57"}) {
        SCOPED_TRACE(k);
        const bool erweitern = std::string_view(k) == "SpeedButton57";
        // Old marks go before the outer line is marked, so it is the one selected object when the
        // tool starts.
        auswahlaufhebenstill();
        markierungsetzen(aussen, 1);
        auswahlauswerten();
        knopf(k);
        ASSERT_EQ(aktwerkzeug, 139);
        EXPECT_EQ(auswahlerweitern, erweitern ? 1 : 0);
        bewegen({100, 100});
        EXPECT_EQ(markierunglesen(aussen), erweitern ? 1 : 0)
            << "only the extending variant keeps the selection on a move";
        // Marked again because the move has dropped the mark in the plain variant; both variants
        // then reach the press in the same state.
        markierungsetzen(aussen, 1);
        auswahlauswerten();
        druecken({100, 100});
        // The press itself sets the first corner, and the second step follows with the button
        // still down.
        EXPECT_EQ(punktanzahl, 1);
        EXPECT_EQ(punktex[0], 100.0);
        EXPECT_EQ(punktey[0], 100.0);
        EXPECT_EQ(klickschritt2, 1);
        loslassen({100, 100});
        // The next vertices, as step 2 leaves them.
        const double px[] = {100, 200, 200, 100}, py[] = {100, 100, 200, 200};
        for (int i = 0; i < 4; ++i) {
            punktex[i] = px[i];
            punktey[i] = py[i];
        }
        punktanzahl = 4;
        const int stufe = aktundostufe;
        // The right click ends the polygon and selects what lies inside; here the cancel is what
        // completes the selection.
        klicken({100, 200}, Qt::RightButton);
        EXPECT_EQ(markierunglesen(innen), 1);
        // The outer line lies outside the polygon, so it can be marked afterwards only if the
        // earlier selection was kept.
        EXPECT_EQ(markierunglesen(aussen), erweitern ? 1 : 0);
        EXPECT_EQ(aktwerkzeug, 100);
        EXPECT_EQ(klickschritt1, 1);
        EXPECT_EQ(klickschritt2, 0);
        EXPECT_EQ(aktundostufe, stufe);
    }
}

TEST_F(Pfeilfunktionen, PropertyTransferPicksUpFromAnObjectAndShowsAFullPipette) {
    const std::int32_t l = [] {
        linie(100, 100, 300, 100);
        return objektanzahl;
    }();
    fenster->Figurzeichnen();
    knopf("SpeedButton45");
    ASSERT_EQ(aktwerkzeug, 140);
    EXPECT_EQ(pipettenbild(*fenster), pipette_leer);
    // A press on empty space picks nothing up, so the tool waits at step 1 and the pipette stays
    // empty.
    druecken({200, 300});
    EXPECT_EQ(klickschritt1, 1) << "nothing hit";
    EXPECT_EQ(pipettenbild(*fenster), pipette_leer);
    loslassen({200, 300});
    druecken({200, 100});
    EXPECT_EQ(klickschritt2, 1) << "the next click transfers";
    // The source is found by a hit test but must not be left marked, or it would look selected.
    EXPECT_EQ(markierunglesen(l), 0);
    EXPECT_EQ(pipettenbild(*fenster), pipette_voll);
    loslassen({200, 100});
    const int stufe = aktundostufe;
    klicken({200, 300}, Qt::RightButton);
    // The cancel goes back one step within the tool: the buffer's pipette is empty again and 140
    // remains active.
    EXPECT_EQ(aktwerkzeug, 140);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(pipettenbild(*fenster), pipette_leer);
    EXPECT_EQ(aktundostufe, stufe);
}

TEST_F(Pfeilfunktionen, TheTurnToALineFlashesThePickedLineUntilCancelled) {
    const std::int32_t l = [] {
        linie(100, 100, 300, 100);
        return objektanzahl;
    }();
    fenster->Figurzeichnen();
    knopf("SpeedButton61");
    ASSERT_EQ(aktwerkzeug, 142);
    // Misses the line, so neither the second step nor the flashing may begin.
    druecken({200, 300});
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_FALSE(fenster->Timer5.isActive());
    loslassen({200, 300});
    druecken({200, 100});
    EXPECT_EQ(gewaehltesobjekt1, l);
    EXPECT_EQ(klickschritt2, 1);
    // The running timer is the flashing. SetUp gave it an interval of a day, so it does not tick
    // during the test and its state can be checked without a race.
    EXPECT_TRUE(fenster->Timer5.isActive());
    EXPECT_EQ(blinkenstopp, 0);
    loslassen({200, 100});
    const int stufe = aktundostufe;
    klicken({200, 300}, Qt::RightButton);
    // The cancel has to stop the timer as well, or the line would go on flashing after the tool
    // has changed.
    EXPECT_FALSE(fenster->Timer5.isActive());
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(aktundostufe, stufe);
}

TEST_F(Pfeilfunktionen, ADoubleClickOpensAFlowingTextsEditorAndOnNothingLeavesNothing) {
    fliestextzeilen[1] = QStringLiteral("Hallo");
    fliestextformate[1] = QStringLiteral("00000");
    fliestextanfuegen(QStringLiteral("Arial"), 1, 100, 100, 200.0f, 20.0f, 0.0f, 0, 255, 0, 0, 0, 0,
                      100);
    undoneuesobjekt(objektanzahl);
    const std::int32_t t = objektanzahl;
    double x[4], y[4];
    fliestextrahmenberechnen(t, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    // Corners 0 and 2 are opposite each other, so the middle between them is the centre of the
    // frame, however the text is turned.
    const QPoint mitte(int((x[0] + x[2]) / 2), int((y[0] + y[2]) / 2));
    fenster->Figurzeichnen();
    std::int32_t geoeffnet = 0;
    // The answer is set up before the clicks, because the dialog runs inside the double click and
    // the call does not return until it is closed.
    dialoge.answerDialog([&geoeffnet](QDialog& d) {
        // The cast to a reference throws if some other dialog opens, so a wrong editor cannot pass
        // unnoticed.
        auto& e = dynamic_cast<TfTextEditor&>(d);
        // Read while the dialog is open. If none opens, geoeffnet keeps 0 and the comparison with
        // t fails.
        geoeffnet = fliestextobjekt;
        EXPECT_EQ(e.RichEdit1->toPlainText(), QStringLiteral("Hallo"));
        e.BitBtn2Click();
        return int(QDialog::Rejected);
    });
    fenster->pfeilaktiv();
    bewegen(mitte);
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, mitte);
    // The clock is not moved on between the two calls, so they belong together as one double
    // click.
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, mitte);
    EXPECT_EQ(geoeffnet, t);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);

    // On empty space, with a line selected before: nothing selected, step 1.
    platform::setTickCount(platform::tickCount() + 1000);
    auswahllinie(400, 400, 450, 450);
    fenster->pfeilaktiv();
    const QPoint leer(600, 300);
    bewegen(leer);
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, leer);
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, leer);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(klickschritt2, 0);
    EXPECT_EQ(auswahlvorhanden, 0);
}

TEST_F(Pfeilfunktionen, TheInformationOfOtherKindsGoesThroughTheHook) {
    linie(100, 100, 300, 100);
    const std::int32_t l = objektanzahl;
    fenster->Figurzeichnen();
    std::vector<std::int32_t> gezeigt;
    // Collects the slots in a list, so the check covers both which object was reported and that it
    // was reported once.
    shellhooks.informationzeigen = [&gezeigt](std::int32_t s) { gezeigt.push_back(s); };
    aktwerkzeug = 120;
    fenster->startparameter();
    druecken({200, 100});
    // The hook is global and refers to a local variable, so it has to be removed before the test
    // ends.
    shellhooks.informationzeigen = nullptr;
    EXPECT_EQ(gezeigt, std::vector<std::int32_t>{l});
    EXPECT_EQ(klickschritt1, 1);
    loslassen({200, 100});
}

// ---- The cursor mark and the cancel --------------------------------------------------

TEST_F(Pfeilfunktionen, TheStepOneMarkIsErasedByteForByte) {
    fenster->Figurzeichnen();
    for (std::uint16_t code : {100, 130, 132, 134}) {
        SCOPED_TRACE(code);
        aktwerkzeug = code;
        fenster->startparameter();
        bewegen({2, 2});
        // Takes away a mark that the move to (2, 2) may have left, so that vorher is the bare
        // picture.
        pfeilvorschauloeschen(nullptr);
        const QImage vorher = bild();
        bewegen({200, 150});
        // Tool 130 is left out here, but the check that the picture is restored applies to it as
        // well.
        if (code != 130) {
            EXPECT_NE(bild(), vorher) << "a mark is shown";
        }
        if (code == 132 || code == 134) {
            // The arms end one pixel short of their exclusive ends.
            const int arm = code == 132 ? 10 : 7;
            const QImage jetzt = bild();
            for (const QPoint d : {QPoint(1, 0), QPoint(0, 1)}) {
                EXPECT_NE(jetzt.pixel(QPoint(200, 150) + arm * d),
                          vorher.pixel(QPoint(200, 150) + arm * d));
                EXPECT_EQ(jetzt.pixel(QPoint(200, 150) + (arm + 1) * d),
                          vorher.pixel(QPoint(200, 150) + (arm + 1) * d));
                EXPECT_NE(jetzt.pixel(QPoint(200, 150) - arm * d),
                          vorher.pixel(QPoint(200, 150) - arm * d));
                EXPECT_EQ(jetzt.pixel(QPoint(200, 150) - (arm + 1) * d),
                          vorher.pixel(QPoint(200, 150) - (arm + 1) * d));
            }
        }
        // A second move has to erase the first mark before it draws the next, otherwise the
        // comparison below finds the remains.
        bewegen({230, 170});
        EXPECT_DOUBLE_EQ(vorschaux, 230.0);
        pfeilvorschauloeschen(nullptr);
        EXPECT_EQ(bild(), vorher);
        // -1 means that no mark is on the screen.
        EXPECT_EQ(vorschaux, -1.0);
    }
}

TEST_F(Pfeilfunktionen, ACursorOutsideTheRecordedAreaDrawsNoMarkAndReleasesIt) {
    fenster->Figurzeichnen();
    bewegen({2, 2});
    pfeilvorschauloeschen(nullptr);
    const QImage vorher = bild();
    // The window system reports the cursor elsewhere (nothing confines it).
    fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(-50, 100)); };
    bewegen({200, 150});
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(vorschaux, -1.0);
    // The confinement of the cursor has to be given up too, not just the drawing of the mark.
    EXPECT_EQ(cursorbereichaktiv, 0);
    EXPECT_DOUBLE_EQ(punkt1x, 200.0) << "the point follows all the same";
}

TEST_F(Pfeilfunktionen, AnOriginButtonErasesTheCrossOfTheToolBefore) {
    fenster->Figurzeichnen();
    bewegen({2, 2});
    pfeilvorschauloeschen(nullptr);
    const QImage vorher = bild();
    // Leaves the select tool's cross on the screen, and the assertion makes sure there is
    // something to erase.
    bewegen({200, 150});
    ASSERT_NE(bild(), vorher);
    // The button sets 132 before the start clears the select tool's cross.
    knopf("ToolButton105");
    ASSERT_EQ(aktwerkzeug, 132);
    // Nothing has moved since the button was triggered, so the new tool has not drawn its own mark
    // yet and the bare picture is expected.
    EXPECT_EQ(bild(), vorher);
}

TEST_F(Pfeilfunktionen, NoCancelOpensAnUndoStep) {
    linie(100, 100, 300, 100);
    fenster->Figurzeichnen();
    for (std::uint16_t code : {100, 107, 108, 110, 111, 112, 114, 115, 116, 117, 118, 119, 130,
                               131, 132, 133, 134, 139, 140, 141, 142, 601, 602, 604, 605, 606}) {
        SCOPED_TRACE(code);
        aktwerkzeug = code;
        // Puts each tool into its second step by hand, without the press that would normally lead
        // there. With no polygon points, tool 139 has nothing to select inside.
        klickschritt1 = 0;
        klickschritt2 = 1;
        punktanzahl = 0;
        const int stufe = aktundostufe, n = objektanzahl;
        pfeilabbruch(nullptr);
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_EQ(objektanzahl, n);
        // Tool 100 is left out of the check of step 1, and 139 and 140 of the check of the tool
        // below; a cancelled transfer, for one, stays in tool 140.
        if (code != 100) {
            EXPECT_EQ(klickschritt1, 1);
        }
        EXPECT_EQ(cursorbereichaktiv, 0);
        if (code != 100 && code != 139 && code != 140) {
            EXPECT_EQ(aktwerkzeug, 100);
        }
    }
}

}  // namespace
