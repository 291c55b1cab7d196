// The construction and editing tools on the real window, driven by mouse
// events on the drawing surface: what they append or change, in which
// attributes, their undo steps and the rubber bands they leave behind; the
// marking of picked objects, points typed in the coordinate panel and the
// turn of the selection onto a line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/transformpanels.h"
#include "shell/zeichenflaeche.h"
#include "tools/eingabefenster.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/werkzeugfunktionen.h"

namespace {

// Fixture for tools that keep their state in program globals. SetUp gives those globals known
// values after the window has started, and the helpers then draw objects in surface pixels, click,
// and read the results back from the object slots. A global that a test changes and TearDown does
// not restore has to be put back by the test itself.
class Konstruktionswerkzeuge : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        // The clock stands still from here on; only klicken moves it, so the time between two
        // clicks does not depend on the speed of the machine.
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        // Events queued by starting and activating the window are delivered here, before the flags
        // below are set, so their handlers cannot overwrite those values.
        QCoreApplication::processEvents();
        flaeche = f.zeichenflaeche();
        fensteraktiv = 1;
        eingabepause = 0;
        benutzerwinkel = 0.0f;
        fangaktiv = 0;
        einheitenfaktor = 1.0;
        panelwertezuruecksetzen();
        trimmlisteleeren();
        undoschrittbeginnen();
    }
    // Puts back 1 in the two switches that SetUp or single tests turn off, and gives up the fixed
    // clock before the base class shuts the program down.
    void TearDown() override {
        fangaktiv = 1;
        hilfsgeraden = 1;
        panelwertezuruecksetzen();
        trimmlisteleeren();
        platform::setTickCount(std::nullopt);
        Programmlauf::TearDown();
    }

    // The panels' switches and fields as a fresh start leaves them, with no
    // distance set (the dialog asks).
    static void panelwertezuruecksetzen() {
        beidetrimmen = mehrfachtrimmen = kreisebeidetrimmen = abrundenmodus = fasenmodus = 0;
        eigenschaftenuebernehmen = teilaendern = 0;
        abrundungsradius = fasenlaenge = 5.0;
        konstruktionsabstand = hilfslinienabstand = 0.0;
        lanzahl = hlanzahl = 1;
        teilstueckanzahl = 2;
    }

    // The code is stored first, so that startparameter runs with the new tool already in place. No
    // button or menu is involved.
    void werkzeug(std::uint16_t code) {
        aktwerkzeug = code;
        fenster->startparameter();
    }
    void bewegen(QPoint p) { QTest::mouseMove(flaeche, p); }
    // Moves before it presses, so the tool gets a mouse move at the click position first, as with
    // a real mouse. A test that needs a picture without a rubber band must take it before this
    // call or before the next bewegen.
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        bewegen(p);
        QTest::mouseClick(flaeche, b, m, p);
        // Keeps successive clicks 1000 ticks apart. Several tests click the same spot twice and
        // mean two separate clicks.
        platform::setTickCount(platform::tickCount() + 1000);
        // The input pause is lifted by hand after the click, so that it cannot hold up the next
        // one.
        eingabepause = 0;
    }
    // A deep copy, because later drawing on the surface must not change a picture that is kept for
    // comparison.
    QImage bild() const { return flaeche->bildschirm().copy(); }
    // Goes through the window's key handling as Ctrl+Z, not straight to the undo functions.
    void undo() { QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier); }

    // A line or arc given in surface pixels, as the drawing tools make it.
    static std::int32_t pixellinie(double x1, double y1, double x2, double y2) {
        linieanfuegen(aktfarbe, x1, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // Without angles this gives a full turn from 0 to 360 degrees. Different values for r1 and r2
    // make an ellipse.
    static std::int32_t pixelbogen(double mx, double my, double r1, double r2, float a = 0,
                                   float e = 360) {
        boganfuegen(aktfarbe, mx, my, r1, r2, a, e, 0);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // Appending alone is not relied on to draw. Tests that compare pixels call this first, so that
    // the objects are already in the picture they start from.
    void zeigen() { fenster->Figurzeichnen(); }

    // Converts surface pixels to stored units. With a zoomfaktor of 0.5 and an ursprungx of 10,
    // pixel 200 becomes 200 * 0.5 + 10 = 110.
    static double wx(double px) { return px * zoomfaktor + ursprungx; }
    static double wy(double py) { return py * zoomfaktor + ursprungy; }
    // An object exists only while its undo step is positive and not beyond the current one. At
    // aktundostufe 3 a slot with step 3 is live, while one with step 4 has been undone. A slot
    // number within objektanzahl therefore does not prove that the object is still there.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    // Slots are numbered from 1 and collected in ascending order. Tests index the result and rely
    // on that order to tell old objects from appended or inserted ones.
    static std::vector<std::int32_t> lebende(TObjektart art) {
        std::vector<std::int32_t> v;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && objektarten[i] == art) v.push_back(i);
        return v;
    }
    // The slot must hold a line. The direction counts: a line stored with its ends swapped fails
    // even though it looks the same on screen.
    static void erwartepixel(std::int32_t slot, double x1, double y1, double x2, double y2) {
        const TLiniendaten& d = *liniensatz(slot);
        EXPECT_NEAR(d.x1, wx(x1), 1e-6);
        EXPECT_NEAR(d.y1, wy(y1), 1e-6);
        EXPECT_NEAR(d.x2, wx(x2), 1e-6);
        EXPECT_NEAR(d.y2, wy(y2), 1e-6);
    }
    // The dialog's answer: a typed value confirmed with OK.
    void dialogantwort(const QString& text) {
        // Must be called before the click that opens the dialog, since the answer runs while the
        // dialog is up. The text is captured by value because the lambda outlives this call.
        dialoge.answerDialog([text](QDialog& d) {
            auto& f = static_cast<TEingabefenster&>(d);
            f.Edit1->setText(text);
            f.Button1->click();
            return f.result();
        });
    }
    // Like dialogantwort this is queued in advance, but it leaves through the other button without
    // touching the text.
    void dialogabbrechen() {
        dialoge.answerDialog([](QDialog& d) {
            static_cast<TEingabefenster&>(d).BitBtn2->click();
            return d.result();
        });
    }

    Zeichenflaeche* flaeche = nullptr;
};

// ---- Construction family ------------------------------------------------------------

TEST_F(Konstruktionswerkzeuge, APerpendicularOnAVerticalLineSlidesHorizontally) {
    aktfarbe = 255;
    aktstift = 2;
    pixellinie(200, 100, 200, 400);
    zeigen();
    werkzeug(200);
    klicken({200, 250});
    // klickschritt2 at 1 means that the foot point is accepted and the tool waits for the second
    // point.
    ASSERT_EQ(klickschritt2, 1);
    // Taken after the pick and before the first move, so it shows the picked state without a band.
    const QImage vorher = bild();
    bewegen({300, 150});
    EXPECT_NE(bild(), vorher) << "the rubber band is shown";
    // The picked line is vertical, so only the x of the cursor counts: the cursor at (300, 150)
    // gives the second point (300, 250).
    EXPECT_NEAR(punkt2y, 250, 1e-9) << "the second point stays level with the foot";
    fenster->funktionsabbruch();
    EXPECT_EQ(bild(), vorher) << "the cancel erases the band byte for byte";
    EXPECT_EQ(klickschritt1, 1);

    // The cancel went back to step 1, so the line has to be picked again.
    klicken({200, 250});
    bewegen({300, 150});
    const int stufe = aktundostufe;
    klicken({300, 150});
    ASSERT_EQ(objektanzahl, 2);
    // The stored line runs from the cursor's end to the foot, not the other way round.
    erwartepixel(2, 300, 250, 200, 250);
    EXPECT_EQ(liniensatz(2)->farbe, 255);
    EXPECT_EQ(liniensatz(2)->stift, 2);
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_TRUE(lebt(2));
    undo();
    EXPECT_FALSE(lebt(2));
}

TEST_F(Konstruktionswerkzeuge, AHelpLineTakesTheHelpAttributesAndLeavesTheCurrentOnes) {
    hilfslinienfarbe = 0x00FF00;
    hilfslinienstil = 3;
    // With hilfsgeraden at 0 the tool needs a second click for the far end. At 1 a single point is
    // enough, as AnEndlessHelpLineIsMadeAtTheTypedPoint shows.
    hilfsgeraden = 0;
    // Current type 2 and pen 4 differ from what the help line must get, so a mix-up in either
    // direction would show.
    aktlinientyp = 2;
    aktstift = 4;
    pixellinie(100, 300, 400, 300);
    werkzeug(803);
    klicken({250, 300});
    klicken({250, 200});
    ASSERT_EQ(objektanzahl, 2);
    const TLiniendaten& d = *liniensatz(2);
    EXPECT_EQ(d.linientyp, 53);
    EXPECT_EQ(d.stift, 0);
    EXPECT_EQ(d.farbe, 0x00FF00);
    EXPECT_EQ(aktlinientyp, 2);
    EXPECT_EQ(aktstift, 4);
}

TEST_F(Konstruktionswerkzeuge, AParallelAtADistanceAsksWhenTheFieldIsZeroOrCtrlIsHeld) {
    pixellinie(200, 100, 200, 400);
    werkzeug(208);
    dialogantwort(QStringLiteral("20"));
    klicken({200, 250});
    // The second click only chooses the side: 260 lies to the right of the line at 200, so the
    // distance is added to x.
    klicken({260, 250});
    ASSERT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(dialoge.shown()[0], QStringLiteral("Abstand paralleler Linien"));
    ASSERT_EQ(objektanzahl, 2);
    // Typed lengths are divided by this factor to get stored units. With a factor of 2, a typed 20
    // would be stored as 10.
    const double f = einheitenfaktor * planteilmassstablesen(aktplanteil);
    EXPECT_NEAR(liniensatz(2)->x1, wx(200) + 20 / f, 1e-6);
    EXPECT_NEAR(parallelabstandlinie, 20 / f, 1e-9);

    // With a value in the field it is taken, unless Ctrl is held.
    konstruktionsabstand = 5;
    klicken({200, 250});
    // Left of the line this time, so the distance of 5 is subtracted. The count of shown dialogs
    // stays at 1, which proves that nothing was asked.
    klicken({150, 250});
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_NEAR(liniensatz(3)->x1, wx(200) - 5 / f, 1e-6);
    dialogantwort(QStringLiteral("7"));
    klicken({200, 250});
    klicken({260, 250}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(dialoge.shown().size(), 2u);
    EXPECT_EQ(strgtaste, 0) << "Ctrl counts as released after the dialog";
    EXPECT_NEAR(liniensatz(4)->x1, wx(200) + 7 / f, 1e-6);

    // A cancel keeps the remembered distance and makes nothing.
    konstruktionsabstand = 0;
    dialogabbrechen();
    klicken({200, 250});
    klicken({260, 250});
    EXPECT_EQ(objektanzahl, 4);
    // The 7 from the dialog before is still remembered; neither the cancel nor the zero in the
    // field replaces it.
    EXPECT_NEAR(parallelabstandlinie, 7 / f, 1e-9);

    // The cursor on the line: the new line lies at angle 0 (to the right).
    dialogantwort(QStringLiteral("10"));
    klicken({200, 250});
    klicken({200, 250});
    ASSERT_EQ(objektanzahl, 5);
    EXPECT_NEAR(liniensatz(5)->x1, wx(200) + 10 / f, 1e-6);
}

TEST_F(Konstruktionswerkzeuge, ThreeMiddleLinesStandAtAQuarterHalfAndThreeQuarters) {
    lanzahl = 3;
    werkzeug(210);
    klicken({100, 300});
    klicken({400, 300});
    // The two clicks fix the base from x 100 to 400, and the tool moves on to its follow-up code
    // until the third click sets the length.
    EXPECT_EQ(aktwerkzeug, 211);
    // Three lines cut the base into four parts, so the step is 100 / (3 + 1) = 25 percent.
    EXPECT_FLOAT_EQ(konstruktionsteilung, 25.0f);
    const int stufe = aktundostufe;
    bewegen({180, 200});
    klicken({180, 200});
    EXPECT_EQ(aktwerkzeug, 210);
    ASSERT_EQ(objektanzahl, 3);
    // A quarter of the 300 pixels from 100 gives 175, then 250 and 325. The third click at (180,
    // 200) supplies only the height 200; its x has no influence.
    erwartepixel(1, 175, 200, 175, 300);
    erwartepixel(2, 250, 200, 250, 300);
    erwartepixel(3, 325, 200, 325, 300);
    EXPECT_EQ(aktundostufe, stufe + 1) << "one undo step for all three";
}

TEST_F(Konstruktionswerkzeuge, TheBisectorFollowsTheArmsThatWerePicked) {
    pixellinie(100, 300, 500, 300);
    pixellinie(300, 100, 300, 500);
    werkzeug(212);
    klicken({400, 300});
    EXPECT_EQ(blinkenstopp, 0) << "the first line is highlighted";
    klicken({300, 200});
    // The lines cross at (300, 300). The first click picks the arm to the right at 0 degrees, the
    // second the arm going up at 90, and halfway between them is 45.
    EXPECT_FLOAT_EQ(winkelhalbierende, 45.0f);
    EXPECT_EQ(klickschritt3, 1);
    // Steps 3 and 4 set the two ends of the bisector. Both clicks lie on a 45 degree line, so the
    // stored ends equal the clicked points.
    klicken({350, 250});
    klicken({400, 200});
    ASSERT_EQ(objektanzahl, 3);
    erwartepixel(3, 350, 250, 400, 200);
    EXPECT_EQ(blinkenstopp, 1);

    klicken({400, 300});
    klicken({300, 400});
    // Now the second arm points down, at 270 or -90 degrees. Halfway to 0 is -45, which as the
    // direction of a line is the same as 135.
    EXPECT_FLOAT_EQ(winkelhalbierende, 135.0f);
    const QImage vorher = bild();
    bewegen({250, 250});
    EXPECT_NE(bild(), vorher);
    fenster->funktionsabbruch();
    EXPECT_EQ(bild(), vorher) << "the cancel erases the band of step 3 too";

    // Parallel lines and the same line twice end the tool quietly.
    klicken({400, 300});
    // Both clicks hit the horizontal line, at x 400 and 450, so there is no angle to halve and the
    // tool returns to step 1.
    klicken({450, 300});
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(objektanzahl, 3);
}

TEST_F(Konstruktionswerkzeuge, AConcentricCopyThroughTheCursorKeepsTheRadiusDifference) {
    pixelbogen(300, 300, 40, 20);
    werkzeug(206);
    const int stufe = aktundostufe;
    klicken({340, 300});
    // The cursor is 10 pixels from the centre, 30 less than the picked radius of 40. The other
    // radius of 20 cannot shrink by 30, so no arc is made.
    klicken({310, 300});
    EXPECT_EQ(objektanzahl, 1) << "a second radius of 0 makes nothing";
    EXPECT_EQ(aktundostufe, stufe);
    klicken({340, 300});
    ASSERT_EQ(klickschritt2, 1);
    const QImage vorher = bild();
    bewegen({350, 300});
    EXPECT_NE(bild(), vorher);
    fenster->clr();
    EXPECT_EQ(bild(), vorher) << "the clear erases the arc band";
    // The band is gone but the pick still holds, so this click completes the copy. At 50 pixels
    // from the centre both radii grow by 10, from 40 and 20 to 50 and 30.
    klicken({350, 300});
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_NEAR(bogensatz(2)->radiusx, 50 * zoomfaktor, 1e-6);
    EXPECT_NEAR(bogensatz(2)->radiusy, 30 * zoomfaktor, 1e-6);
}

TEST_F(Konstruktionswerkzeuge, AConcentricArcAtAFixedDistanceGrowsOrShrinksByIt) {
    konstruktionsabstand = 5;
    // Chosen in pixels so that the stored radius is exactly 20 at whatever zoom the program starts
    // with. The clicks on the circle round it to a whole pixel.
    const double r = 20 / zoomfaktor;
    pixelbogen(300, 300, r, r);
    werkzeug(213);
    const double f = einheitenfaktor * planteilmassstablesen(aktplanteil);
    klicken({300 + int(std::lround(r)), 300});
    // Two pixels from the centre is inside the circle, so the distance is subtracted. The later
    // click 40 pixels beyond the rim adds it.
    klicken({302, 300});
    ASSERT_EQ(lebende(oaBogen).size(), 2u);
    // The copy is looked up among the live arcs because an undone copy may still occupy a slot.
    EXPECT_NEAR(bogensatz(lebende(oaBogen)[1])->radiusx, 20 - 5 / f, 1e-6);
    undo();
    klicken({300 + int(std::lround(r)), 300});
    klicken({300 + int(std::lround(r)) + 40, 300});
    ASSERT_EQ(lebende(oaBogen).size(), 2u);
    EXPECT_NEAR(bogensatz(lebende(oaBogen)[1])->radiusx, 20 + 5 / f, 1e-6);
}

TEST_F(Konstruktionswerkzeuge, TheTangentToOneCircleTouchesItAndNeedsAPointOutside) {
    pixelbogen(300, 300, 50, 50);
    werkzeug(202);
    klicken({300, 250});
    // Only 20 pixels from the centre of a circle with radius 50. The failed attempt drops the
    // pick, so the circle is clicked again below.
    klicken({320, 300});
    EXPECT_EQ(objektanzahl, 1) << "no tangent from inside";
    klicken({300, 250});
    klicken({300, 150});
    ASSERT_EQ(objektanzahl, 2);
    const TLiniendaten& d = *liniensatz(2);
    // The second end is the touching point, so its distance from the centre must equal the radius.
    EXPECT_NEAR(std::hypot(d.x2 - wx(300), d.y2 - wy(300)), 50 * zoomfaktor, 1e-4);
}

TEST_F(Konstruktionswerkzeuge, TwoPicksOfOneCircleEndTheTangentTool) {
    pixelbogen(300, 300, 50, 50);
    werkzeug(203);
    klicken({350, 300});
    EXPECT_EQ(blinkenstopp, 0);
    // The opposite side of the same circle, so the second pick finds the object already chosen.
    klicken({250, 300});
    EXPECT_EQ(blinkenstopp, 1);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(objektanzahl, 1);
}

// ---- Editing family -------------------------------------------------------------------

TEST_F(Konstruktionswerkzeuge, TwoCrossingLinesAreFilletedInOneUndoStep) {
    abrundenmodus = 2;
    abrundungsradius = 5;
    pixellinie(100, 300, 400, 300);
    pixellinie(300, 100, 300, 400);
    zeigen();
    werkzeug(102);
    klicken({150, 300});
    klicken({300, 150});
    ASSERT_EQ(lebende(oaBogen).size(), 1u);
    // Still two live lines: the shortened ones take the place of the old ones and do not lie on
    // top of them.
    EXPECT_EQ(lebende(oaLinie).size(), 2u);
    EXPECT_NEAR(bogensatz(lebende(oaBogen)[0])->radiusx, 5, 1e-4);
    undo();
    EXPECT_TRUE(lebende(oaBogen).empty());
    erwartepixel(lebende(oaLinie)[0], 100, 300, 400, 300);
}

TEST_F(Konstruktionswerkzeuge, SeveralLinesAreListedToggledAndTrimmedAgainstTheCutter) {
    mehrfachtrimmen = 1;
    const auto a = pixellinie(100, 200, 400, 200);
    const auto b = pixellinie(100, 250, 400, 250);
    const auto c = pixellinie(100, 300, 400, 300);
    pixellinie(300, 100, 300, 400);
    werkzeug(101);
    klicken({150, 200});
    klicken({150, 250});
    // Hits the line at y 200 a second time, at another x. The list goes by the object, not by the
    // clicked point.
    klicken({160, 200});
    EXPECT_EQ(trimmgrenzenanzahl, 1) << "a second click takes a line off the list";
    klicken({150, 200});
    klicken({150, 300});
    klicken({300, 120});  // the cutter itself is listed too
    EXPECT_EQ(trimmgrenzenanzahl, 4);
    // Listing lines never leaves step 1; only the right click below names the cutter and runs the
    // batch.
    EXPECT_EQ(klickschritt1, 1);
    const int stufe = aktundostufe;
    klicken({300, 350}, Qt::RightButton);
    EXPECT_EQ(trimmgrenzenanzahl, 0);
    EXPECT_EQ(aktundostufe, stufe + 1) << "one undo step for the batch";
    const auto linien = lebende(oaLinie);
    ASSERT_EQ(linien.size(), 4u);
    // The side that was clicked stays. The line was picked at x 150, left of the cutter at 300, so
    // 100 to 300 remains.
    erwartepixel(linien[0], 100, 200, 300, 200);
    erwartepixel(linien[1], 100, 250, 300, 250);
    erwartepixel(linien[2], 100, 300, 300, 300);
    erwartepixel(linien[3], 300, 100, 300, 400);  // the cutter is skipped
    undo();
    erwartepixel(lebende(oaLinie)[0], 100, 200, 400, 200);
    (void)a, (void)b, (void)c;
}

TEST_F(Konstruktionswerkzeuge, TheTrimListHoldsAThousandLinesAndEscEmptiesIt) {
    mehrfachtrimmen = 1;
    pixellinie(100, 200, 400, 200);
    werkzeug(101);
    // Fills the list with entries whose first values start at 1000, while the only line sits in
    // slot 1. The click then meets a full list without matching an entry and being toggled off.
    for (int i = 0; i < trimmlistegroesse; ++i) trimmliste[i] = {double(1000 + i), 0, 0};
    trimmgrenzenanzahl = trimmlistegroesse;
    klicken({150, 200});
    EXPECT_EQ(trimmgrenzenanzahl, trimmlistegroesse) << "a 1001st line is refused";
    fenster->funktionsabbruch();
    EXPECT_EQ(trimmgrenzenanzahl, trimmlistegroesse) << "the cancel keeps the list";
    EXPECT_EQ(klickschritt1, 1);
    // Escape passes through the window's key handling and clears the list, which funktionsabbruch
    // alone leaves as it is.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_EQ(trimmgrenzenanzahl, 0);
}

TEST_F(Konstruktionswerkzeuge, DividingMakesEqualPiecesAndOneUndoBringsTheLineBack) {
    teilstueckanzahl = 4;
    const auto l = pixellinie(100, 300, 200, 300);
    const auto anderes = pixellinie(100, 400, 200, 400);
    // A tool that deleted everything marked would take this line along with the picked one.
    markierungsetzen(anderes, 1);  // selected from before
    werkzeug(123);
    klicken({150, 300});
    const auto linien = lebende(oaLinie);
    ASSERT_EQ(linien.size(), 5u);
    EXPECT_TRUE(lebt(anderes)) << "only the picked line goes";
    // The untouched line comes first in slot order, so the pieces start at index 1. The 100 pixels
    // split into 25 each; for k = 2 that is 150 to 175.
    for (int k = 0; k < 4; ++k) erwartepixel(linien[k + 1], 100 + 25 * k, 300, 125 + 25 * k, 300);
    undo();
    EXPECT_TRUE(lebt(l));
    EXPECT_EQ(lebende(oaLinie).size(), 2u);
}

TEST_F(Konstruktionswerkzeuge, APieceCutOutOfALineLeavesAGapAndKeepsTheStackingOrder) {
    pixellinie(100, 300, 400, 300);
    const auto danach = pixellinie(100, 350, 400, 350);
    werkzeug(126);
    klicken({200, 300});
    klicken({300, 300});
    // The pieces follow the old line's slot, before the later line.
    const auto linien = lebende(oaLinie);
    ASSERT_EQ(linien.size(), 3u);
    erwartepixel(linien[0], 100, 300, 200, 300);
    erwartepixel(linien[1], 300, 300, 400, 300);
    // The old line in slot 1 gives way to pieces in slots 2 and 3, which pushes the later line
    // from slot 2 to slot 4. Slot numbers held from before such a cut are no longer valid.
    EXPECT_EQ(linien[2], danach + 2);
    // Both counters must agree again after objects were inserted in the middle.
    EXPECT_EQ(objektanzahl, objektende);

    // The cut begins at the very end of the piece from 100 to 200, so one remainder is left
    // instead of two and the count stays at three.
    klicken({100, 300});
    klicken({150, 300});
    const auto rest = lebende(oaLinie);
    ASSERT_EQ(rest.size(), 3u);
    erwartepixel(rest[0], 150, 300, 200, 300);
}

TEST_F(Konstruktionswerkzeuge, APieceOfAFullCircleRunsFromTheFirstToTheSecondClick) {
    // With this switch on the piece is not removed but kept as an arc of its own in the current
    // look.
    teilaendern = 1;
    aktfarbe = 0x0000FF;
    const auto k = pixelbogen(300, 300, 100, 100);
    // Changed after the circle was made, so the colour tells which arc kept the old look and which
    // took the new one.
    aktfarbe = 0xFF0000;
    werkzeug(127);
    klicken({400, 300});
    klicken({300, 200});
    EXPECT_FALSE(lebt(k));
    const auto boegen = lebende(oaBogen);
    ASSERT_EQ(boegen.size(), 2u);
    EXPECT_EQ(boegen[0], k + 1) << "the rest follows the circle's slot";
    // Angles run counter-clockwise from the right: (400, 300) is 0 degrees and (300, 200) is 90.
    // The piece covers 0 to 90 and the rest 90 to 360.
    EXPECT_NEAR(bogensatz(boegen[0])->anfangswinkel, 90, 1e-3);
    EXPECT_NEAR(bogensatz(boegen[0])->endwinkel, 360, 1e-3);
    EXPECT_EQ(bogensatz(boegen[0])->farbe, 0x0000FF);
    EXPECT_NEAR(bogensatz(boegen[1])->anfangswinkel, 0, 1e-3);
    EXPECT_NEAR(bogensatz(boegen[1])->endwinkel, 90, 1e-3);
    EXPECT_EQ(bogensatz(boegen[1])->farbe, 0xFF0000) << "the changed piece in the current look";
}

TEST_F(Konstruktionswerkzeuge, TheFullCircleToolRecordsAnUndoStep) {
    pixelbogen(300, 300, 100, 100, 0, 90);
    werkzeug(125);
    const int stufe = aktundostufe;
    klicken({400, 300});
    EXPECT_EQ(aktundostufe, stufe + 1);
    const auto b = lebende(oaBogen);
    // One live arc means that the quarter arc does not remain beneath the full circle.
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(bogensatz(b[0])->endwinkel, 360.0f);
}

// ---- The highlight of a picked object ------------------------------------------------

TEST_F(Konstruktionswerkzeuge, APickedLineIsColouredOrBlinksAndIsRestoredAtTheEnd) {
    werkzeugmarkierungsfarbe = platform::rgb(0, 200, 0);
    // The test ticks the timer itself.
    fenster->Timer5.setInterval(24 * 3600 * 1000);
    for (std::uint8_t blinkend : {0, 1}) {
        SCOPED_TRACE(blinkend ? "blinking" : "coloured");
        werkzeugmarkierungblinkend = blinkend;
        // Each pass draws its line at its own height, 300 or 350, so the line left by the first
        // pass cannot affect the second sample.
        const int y = 300 + 50 * blinkend;
        // Sampled 50 pixels away from the click at x 400, clear of the cursor position.
        const QPoint p(450, y);
        const auto l = pixellinie(100, y, 500, y);
        zeigen();
        const QRgb normal = bild().pixel(p);
        const QRgb puffer = flaeche->bildpuffer().pixel(p);
        werkzeug(212);
        bewegen({2, 2});  // a move to where the cursor is makes no event
        klicken({400, y});
        ASSERT_EQ(gewaehltesobjekt1, l);
        fenster->Timer5Timer();
        const QColor c(bild().pixel(p));
        if (blinkend)
            EXPECT_EQ(c, QColor(Qt::white)) << "the first phase erases the line";
        else
            EXPECT_EQ(c, QColor(0, 200, 0));
        EXPECT_EQ(flaeche->bildpuffer().pixel(p), puffer) << "the back buffer never shows the mark";
        fenster->funktionsabbruch();
        EXPECT_EQ(bild().pixel(p), normal) << "the end draws the line as it was";
        EXPECT_FALSE(fenster->Timer5.isActive());
    }
    // Neither SetUp nor TearDown resets this switch.
    werkzeugmarkierungblinkend = 0;
}

// ---- Typed points on the coordinate panel ---------------------------------------------

class Konstruktionspanel : public Konstruktionswerkzeuge {
protected:
    void SetUp() override {
        Konstruktionswerkzeuge::SetUp();
        benutzerursprungx = benutzerursprungy = 0.0;
        fenster->aktion(QStringLiteral("ToolButton83"))->trigger();
        ASSERT_TRUE(fenster->Koordinateneingabe->isVisible());
        eingabepause = 0;  // showing the panel pauses the mouse
        for (QCheckBox* c :
             {fenster->CheckBox1, fenster->CheckBox3, fenster->CheckBox4, fenster->CheckBox5})
            c->setChecked(false);
    }
    // The absolute texts of a stored point, found through the conversion
    // itself: its origin and its unit steps.
    static std::pair<QString, QString> texte(double x, double y) {
        double ox, oy, ax, ay, bx, by;
        eingabepunktberechnen(QStringLiteral("0"), QStringLiteral("0"), false, false, ox, oy);
        eingabepunktberechnen(QStringLiteral("1"), QStringLiteral("0"), false, false, ax, ay);
        eingabepunktberechnen(QStringLiteral("0"), QStringLiteral("1"), false, false, bx, by);
        return {QString::number((x - ox) / (ax - ox), 'f', 6),
                QString::number((y - oy) / (by - oy), 'f', 6)};
    }
    // The stored point typed as the first point and confirmed with OK.
    void ersterpunkt(double x, double y) {
        const auto [a, b] = texte(x, y);
        fenster->x1eingabe->setText(a);
        fenster->y1eingabe->setText(b);
        fenster->Button2Click();
    }
};

TEST_F(Konstruktionspanel, APerpendicularTakesItsTypedLengthOnTheClickedSide) {
    pixellinie(100, 300, 500, 300);
    werkzeug(200);
    klicken({250, 300});
    ASSERT_EQ(klickschritt2, 1) << "the line is picked by the mouse";
    bewegen({270, 200});
    // The click fixes the side on which the typed length is laid off: y 200 is above the line at
    // 300.
    klicken({270, 200});
    EXPECT_EQ(objektanzahl, 1) << "a click with the panel open only starts typing";
    EXPECT_EQ(paneleingabe[2], 1);
    EXPECT_NEAR(referenzpunktx, punkt2x + ursprungx / zoomfaktor, 1e-9);
    const double f = einheitenfaktor * planteilmassstablesen(aktplanteil);
    fenster->x2eingabe->setText(QStringLiteral("30"));
    const int stufe = aktundostufe;
    fenster->Button2Click();
    ASSERT_EQ(objektanzahl, 2);
    const TLiniendaten& d = *liniensatz(2);
    EXPECT_NEAR(d.x1, wx(250), 1e-6) << "standing on the foot point";
    EXPECT_NEAR(d.x2, wx(250), 1e-6);
    EXPECT_NEAR(d.y2, wy(300), 1e-6);
    // y grows downwards, so towards the click means a smaller y. The typed 30 is converted to
    // stored units by dividing by f.
    EXPECT_NEAR(d.y1, wy(300) - 30 / f, 1e-6) << "the typed length towards the click";
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Konstruktionspanel, ATypedPointIsTheFirstClickOfTheFootPointTools) {
    // At 1 the help line tool would finish with the typed point alone and never reach step 2.
    hilfsgeraden = 0;
    double y = 100;
    for (std::uint16_t code : {200, 209, 803, 804}) {
        SCOPED_TRACE(code);
        // Every tool gets a fresh line at y 150, 200, 250 or 300, so the typed point can only meet
        // the newest one.
        y += 50;
        const auto l = pixellinie(100, y, 500, y);
        werkzeug(code);
        ASSERT_EQ(klickschritt1, 1);
        ersterpunkt(wx(220), wy(y));
        ASSERT_EQ(klickschritt2, 1) << "step 2 follows the typed click";
        EXPECT_EQ(gewaehltesobjekt1, l);
        EXPECT_NEAR(konstruktionspunktx, wx(220), 1e-6) << "the typed point is the foot point";
        EXPECT_NEAR(konstruktionspunkty, wy(y), 1e-6);
        fenster->funktionsabbruch();
    }
    // A typed point off every line picks nothing.
    werkzeug(200);
    // The lowest line is at y 300, 150 pixels away from this point.
    ersterpunkt(wx(220), wy(450));
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Konstruktionspanel, AConcentricCircleTakesItsTypedRadius) {
    const auto k = pixelbogen(300, 300, 50, 50);
    werkzeug(206);
    klicken({350, 300});
    ASSERT_EQ(gewaehltesobjekt1, k);
    klicken({380, 300});
    EXPECT_EQ(objektanzahl, 1) << "the click only starts typing";
    fenster->x2eingabe->setText(QStringLiteral("70"));
    fenster->Button2Click();
    ASSERT_EQ(objektanzahl, 2);
    const double f = einheitenfaktor * planteilmassstablesen(aktplanteil);
    // The typed value is the new radius itself, measured from the centre, not a distance added to
    // the old one.
    EXPECT_NEAR(bogensatz(2)->radiusx, 70 / f, 1e-6);
    EXPECT_NEAR(bogensatz(2)->radiusy, 70 / f, 1e-6);
}

TEST_F(Konstruktionspanel, AnEndlessHelpLineIsMadeAtTheTypedPoint) {
    hilfsgeraden = 1;
    pixellinie(100, 300, 500, 300);
    werkzeug(803);
    ersterpunkt(wx(220), wy(300));
    ASSERT_EQ(objektanzahl, 2);
    const TLiniendaten& d = *liniensatz(2);
    EXPECT_NEAR(d.x1, wx(220), 1e-6);
    EXPECT_NEAR(d.x2, wx(220), 1e-6) << "perpendicular through the typed point";
    EXPECT_EQ(klickschritt1, 1);
}

// ---- Turning the selection onto a line ------------------------------------------------

TEST_F(Konstruktionswerkzeuge, TheSelectionTurnsAboutTheCrossingOntoTheSecondLine) {
    // One case: the ends of the first and second line, the clicked point, whether a turn is
    // expected, and then its centre and angle.
    struct Fall {
        const char* name;
        double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, px, py;
        bool dreht;
        double cx, cy, winkel;
    };
    // Stored units; y grows downwards, angles count counter-clockwise.
    const Fall faelle[] = {
        {"crossing at the stored origin", 2, 0, 10, 0, 0, -5, 0, 10, 0, 8, true, 0, 0, 270},
        {"crossing elsewhere", 10, 10, 20, 10, 12, 0, 12, 30, 12, 2, true, 12, 10, 90},
        {"parallel lines", 0, 0, 10, 0, 0, 5, 10, 5, 4, 5, false, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The reverse of wx, needed because pixellinie takes pixels while the cases are given in
        // stored units.
        const auto bx = [](double x) { return (x - ursprungx) / zoomfaktor; };
        const auto by = [](double y) { return (y - ursprungy) / zoomfaktor; };
        pixellinie(bx(f.ax1), by(f.ay1), bx(f.ax2), by(f.ay2));
        pixellinie(bx(f.bx1), by(f.by1), bx(f.bx2), by(f.by2));
        // Lines from earlier cases stay in the drawing, so the pair is addressed from the end.
        gewaehltesobjekt1 = objektanzahl - 1;
        gewaehltesobjekt2 = objektanzahl;
        int aufrufe = 0;
        double cx = 0, cy = 0, w = 0;
        // Stands in for the real turn and only records its arguments. It refers to local
        // variables, so it must be removed before they go out of scope at the end of the pass.
        transformoperationen.drehen = [&](double x, double y, double winkel) {
            ++aufrufe;
            cx = x, cy = y, w = winkel;
        };
        auswahldrehenzulinie(f.px, f.py);
        transformoperationen.drehen = nullptr;
        ASSERT_EQ(aufrufe, f.dreht ? 1 : 0);
        // Without a call, centre and angle still hold their starting zeros and say nothing.
        if (!f.dreht) continue;
        EXPECT_NEAR(cx, f.cx, 1e-9);
        EXPECT_NEAR(cy, f.cy, 1e-9);
        // Brings the angle into the range from 0 to 360: -90 becomes 630 and then 270, while 90
        // becomes 810 and then 90 again.
        EXPECT_NEAR(std::fmod(w + 720.0, 360.0), f.winkel, 1e-3);
    }
}

}  // namespace
