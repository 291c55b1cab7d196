// The keys and the middle button on the real window: the scroll, zoom and
// layer keys of the drawing surface with the world's edges, panning, the
// delete key after select-all, and transparency shown from the start.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <vector>

#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/ansicht.h"
#include "shell/befehlstabellen.h"
#include "shell/panelwerte.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

// Drives the real main window with synthetic key and mouse events and checks the view globals
// ursprungx, ursprungy and zoomfaktor before and after. Keys go to whichever widget has the focus,
// so SetUp activates the window and parks the focus on dummy before a test body runs. Mouse events
// go straight to the drawing surface. The tests share those globals and eingabepause, so they set
// a known view or flag first and compare with values read just before the event.
class Flaechentasten : public Programmlauf {
protected:
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // must be active before the focus is set. A failed ASSERT here makes the test framework skip
    // the test body.
    void SetUp() override {
        Programmlauf::SetUp();
        TFenster& f = starten();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QApplication::processEvents();
        // Where a mouse move over the surface parks the keyboard.
        f.setdummyfocus();
        ASSERT_TRUE(f.dummy->hasFocus());
    }
    // The layer test's hook captures a local vector by reference. It is dropped before the base
    // class takes the window down, so a late click cannot reach the dead vector.
    void TearDown() override {
        shellhooks.planteilmenueklick = nullptr;
        Programmlauf::TearDown();
    }

    int breite() const { return fenster->zeichenflaeche()->width(); }
    int hoehe() const { return fenster->zeichenflaeche()->height(); }
    // Expected horizontal step in world units. zoomfaktor is world units per pixel, so 800 pixels
    // at 0.5 show 400 units and an eighth is 50. A step that rounds to 0 becomes 1. The current
    // zoom is read at the call, so a key that changed it would change the expectation too.
    int schrittx() const {
        return std::max(1, static_cast<int>(std::nearbyint(breite() * zoomfaktor / 8.0)));
    }
    int schritty() const {
        return std::max(1, static_cast<int>(std::nearbyint(hoehe() * zoomfaktor / 8.0)));
    }
    // A key as the keyboard gives it: to the widget that has the focus.
    static void taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The receiver is looked up anew at each key, so a test steers where a key lands by moving
        // the focus. The ASSERT leaves this helper alone, not the calling test.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(key), m);
    }
    // A view in the middle of the world with room on every side.
    static void mitte() {
        // Callers read the origin and zoom after this call as their starting point instead of
        // relying on fixed numbers.
        zoomfaktor = 0.5;
        ausschnittzeigen(4000, 4000, 4300, 4200);
    }
    // For a move, knopf is NoButton and gehalten carries the buttons held down; for a release,
    // knopf names the button and gehalten no longer contains it. sendEvent delivers before it
    // returns, so the event may live on the stack and the results can be checked at once.
    void maus(QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten) {
        Zeichenflaeche* z = fenster->zeichenflaeche();
        QMouseEvent e(art, p, z->mapToGlobal(p), knopf, gehalten, Qt::NoModifier);
        QApplication::sendEvent(z, &e);
    }
};

// achtelx and achtely are signed counts of view eighths: -1 is left or up, 1 is right or down, and
// 0 leaves that axis alone.
struct Scrollfall {
    const char* name;
    int taste;
    Qt::KeyboardModifiers mod;
    int achtelx, achtely;
};

// This modifier is all that tells a number pad digit from the same digit of the main keyboard:
// Key_4 with it scrolls left, without it nothing moves.
constexpr Qt::KeyboardModifiers np = Qt::KeypadModifier;

TEST_F(Flaechentasten, ArrowAndNumberPadKeysScrollByAnEighthOfTheView) {
    const Scrollfall faelle[] = {
        {"Left", Qt::Key_Left, {}, -1, 0},
        {"Right", Qt::Key_Right, {}, 1, 0},
        {"Up", Qt::Key_Up, {}, 0, -1},
        {"Down", Qt::Key_Down, {}, 0, 1},
        {"pad Left (Num Lock off)", Qt::Key_Left, np, -1, 0},
        {"pad 4", Qt::Key_4, np, -1, 0},
        {"pad 6", Qt::Key_6, np, 1, 0},
        {"pad 8", Qt::Key_8, np, 0, -1},
        {"pad 2", Qt::Key_2, np, 0, 1},
        {"pad 7", Qt::Key_7, np, -1, -1},
        {"pad 9", Qt::Key_9, np, 1, -1},
        {"pad 1", Qt::Key_1, np, -1, 1},
        {"pad 3", Qt::Key_3, np, 1, 1},
        // The digits of the main keyboard and End are no scroll keys.
        {"digit 4", Qt::Key_4, {}, 0, 0},
        {"pad 5", Qt::Key_5, np, 0, 0},
        {"End", Qt::Key_End, {}, 0, 0},
    };
    for (const Scrollfall& f : faelle) {
        SCOPED_TRACE(f.name);
        mitte();
        const std::int32_t x = ursprungx, y = ursprungy;
        const double zoom = zoomfaktor;
        // Cleared for each row, because a 1 left by the previous key would hide a row that fails
        // to set it, or fail the rows that must not.
        eingabepause = 0;
        taste(f.taste, f.mod);
        // Pad 7 has -1 and -1, so a single key moves both axes by their own step; the rows with 0
        // and 0 must leave the origin exactly where it was.
        EXPECT_EQ(ursprungx, x + f.achtelx * schrittx());
        EXPECT_EQ(ursprungy, y + f.achtely * schritty());
        EXPECT_EQ(zoomfaktor, zoom);
        // Scrolled moves reach no tool until the timer has run.
        EXPECT_EQ(eingabepause, f.achtelx != 0 || f.achtely != 0 ? 1 : 0);
        // The focused dummy can hold text, so a digit that is no scroll key must be swallowed as
        // well and not typed into it.
        EXPECT_EQ(fenster->dummy->text(), QString());
    }
}

TEST_F(Flaechentasten, ScrollKeysStopAtTheWorldsEdges) {
    struct Rand {
        const char* name;
        double x, y;  // centred here first
        int taste;
        Qt::KeyboardModifiers mod;
    };
    const Rand faelle[] = {
        {"left edge", 0, 5000, Qt::Key_Left, {}},
        {"top edge", 5000, 0, Qt::Key_Up, {}},
        {"top left corner", 0, 0, Qt::Key_7, np},
        {"right edge", 10000, 5000, Qt::Key_Right, {}},
        {"bottom edge", 5000, 10000, Qt::Key_Down, {}},
        {"bottom right corner", 10000, 10000, Qt::Key_3, np},
    };
    mitte();
    // Largest origin that still keeps the view inside the 10000 unit world: 800 pixels at zoom 0.5
    // show 400 units, giving 9600. Both limits are computed once, so they hold just as long as the
    // zoom stays as mitte() left it.
    const std::int32_t rechts = std::lround(10000 - breite() * zoomfaktor);
    const std::int32_t unten = std::lround(10000 - hoehe() * zoomfaktor);
    for (const Rand& f : faelle) {
        SCOPED_TRACE(f.name);
        // Centring on an edge already has to stop there. With 400 units visible, centring on x = 0
        // would put the origin at -200 without the limit. The key pressed next pushes further
        // outwards and must change nothing.
        fenster->zentriere(f.x, f.y);
        const std::int32_t x = ursprungx, y = ursprungy;
        taste(f.taste, f.mod);
        EXPECT_EQ(ursprungx, x);
        EXPECT_EQ(ursprungy, y);
        EXPECT_GE(ursprungx, 0);
        EXPECT_GE(ursprungy, 0);
        EXPECT_LE(ursprungx, rechts);
        EXPECT_LE(ursprungy, unten);
    }
    // One step short of the right edge: the step is cut at the edge.
    fenster->zentriere(10000, 5000);
    // Three units are less than a normal step, so a full step would overshoot. With a step of 50
    // the origin would land 47 past the limit; it must end exactly on it.
    fenster->hscrollbar->setValue(rechts - 3);
    ASSERT_EQ(ursprungx, rechts - 3);
    taste(Qt::Key_Right);
    EXPECT_EQ(ursprungx, rechts);
}

TEST_F(Flaechentasten, AtTheLargestZoomAKeyStillScrollsOneUnit) {
    mitte();
    for (int i = 0; i < 60; ++i) ansichtvergroessern();
    // Makes sure the case is really reached: below half a unit the eighth rounds to 0, and only
    // the minimum of 1 keeps the key working. For a surface 800 pixels wide that means a zoom
    // under 0.005.
    ASSERT_LT(breite() * zoomfaktor / 8.0, 0.5);
    const std::int32_t x = ursprungx, y = ursprungy;
    taste(Qt::Key_Right);
    taste(Qt::Key_Down);
    EXPECT_EQ(ursprungx, x + 1);
    EXPECT_EQ(ursprungy, y + 1);
}

TEST_F(Flaechentasten, NumberPadZoomsAndHomeShowsTheDrawing) {
    struct Zoomfall {
        const char* name;
        int taste;
        Qt::KeyboardModifiers mod;
        // zoomfaktor shrinks when zooming in, since a pixel then covers less of the world: from
        // 0.5, pad + leads to about 0.354 and pad - to 0.707.
        double faktor;  // new zoom / old zoom
    };
    const Zoomfall faelle[] = {
        {"pad +", Qt::Key_Plus, np, 1 / 1.414},
        {"pad -", Qt::Key_Minus, np, 1.414},
        {"pad *", Qt::Key_Asterisk, np, 1 / 1.414},
        {"pad /", Qt::Key_Slash, np, 1.414},
    };
    for (const Zoomfall& f : faelle) {
        SCOPED_TRACE(f.name);
        mitte();
        const double alt = zoomfaktor;
        eingabepause = 0;
        taste(f.taste, f.mod);
        // The tolerance allows for the last bits differing between dividing by 1.414 and
        // multiplying by its reciprocal.
        EXPECT_NEAR(zoomfaktor, alt * f.faktor, 1e-12);
        EXPECT_EQ(eingabepause, 1);
    }
    // Pad 0 ("Aktuelle Ebene zeigen") and Home show the empty drawing's
    // sheet, as their commands do.
    TFenster& f = *fenster;
    // The command itself supplies the expected view, so the keys are compared with it and no sheet
    // size is written down here.
    f.AllesZeigen1Click();
    const double blattzoom = zoomfaktor;
    const std::int32_t bx = ursprungx, by = ursprungy;
    for (const auto& [taste_, mod] :
         {std::pair<int, Qt::KeyboardModifiers>{Qt::Key_0, np}, {Qt::Key_Home, {}}}) {
        SCOPED_TRACE(taste_);
        mitte();
        // Without a different view to start from, a key that does nothing would pass the checks
        // below.
        ASSERT_NE(zoomfaktor, blattzoom);
        taste(taste_, mod);
        EXPECT_DOUBLE_EQ(zoomfaktor, blattzoom);
        EXPECT_EQ(ursprungx, bx);
        EXPECT_EQ(ursprungy, by);
    }
}

TEST_F(Flaechentasten, PageUpAndDownClickTheNeighbouringLayer) {
    std::vector<int> geklickt;
    shellhooks.planteilmenueklick = [&](int p) { geklickt.push_back(p); };
    // Menu entries count from 1. All names are cleared first, because a layer without a name is
    // passed over and just layers 1 and 2 are to be reachable.
    for (int i = 1; i <= maxplanteile; ++i) fenster->planteilmenue[i]->setText(QString());
    fenster->planteilmenue[1]->setText(QStringLiteral("Ebene 1"));
    fenster->planteilmenue[2]->setText(QStringLiteral("Ebene 2"));
    eingabepause = 0;
    // The hook merely records the click, so the current layer stays as set here. From 1, up gives
    // 2 and down gives nothing; from 2, up gives nothing and down gives 1. The record is therefore
    // 2, 1.
    aktplanteil = 1;
    taste(Qt::Key_PageUp);
    taste(Qt::Key_PageDown);  // nothing below layer 1
    aktplanteil = 2;
    taste(Qt::Key_PageUp);  // layer 3 has no name
    taste(Qt::Key_PageDown);
    EXPECT_EQ(geklickt, (std::vector<int>{2, 1}));
    EXPECT_EQ(eingabepause, 0);
    // The hidden menu rows run the same commands.
    aktplanteil = 1;
    QAction* zeile = fenster->aktion(QStringLiteral("NchsterPlanteil1"));
    ASSERT_NE(zeile, nullptr);
    zeile->trigger();
    // The last entry was 1 before the trigger, so a 2 at the end proves a new click.
    EXPECT_EQ(geklickt.back(), 2);
}

TEST_F(Flaechentasten, KeysOutsideTheSurfaceLeaveTheViewAlone) {
    mitte();
    fenster->setFocus();
    ASSERT_FALSE(fenster->dummy->hasFocus());
    const std::int32_t x = ursprungx;
    // Sent to the window directly and not through taste(), so the key arrives outside the surface
    // wherever the focus went.
    QTest::keyClick(fenster.get(), Qt::Key_Right);
    EXPECT_EQ(ursprungx, x);
}

TEST_F(Flaechentasten, ThePointerOnTheSurfaceTakesTheKeysBackFromAField) {
    mitte();
    QWidget* feld = fenster->ComboBox5;
    // A spin field being typed into keeps them.
    panelwertgesichert = 1;
    feld->setFocus();
    maus(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(feld->hasFocus());
    panelwertgesichert = 0;
    maus(QEvent::MouseMove, {101, 100}, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(fenster->dummy->hasFocus());
    const std::int32_t x = ursprungx;
    taste(Qt::Key_Right);
    EXPECT_EQ(ursprungx, x + schrittx());
    // So does a click, before anything else.
    feld->setFocus();
    maus(QEvent::MouseButtonPress, {120, 120}, Qt::MiddleButton, Qt::MiddleButton);
    // The release ends the panning begun by the press, so no drag is left open.
    maus(QEvent::MouseButtonRelease, {120, 120}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_TRUE(fenster->dummy->hasFocus());
}

TEST_F(Flaechentasten, TheMiddleButtonPansTheDrawingWithThePointer) {
    mitte();
    const std::int32_t x = ursprungx, y = ursprungy;
    // Pixels to world units, rounded for each move on its own, as the expectations below add up
    // the rounded parts.
    const auto um = [](int px) { return static_cast<int>(std::nearbyint(px * zoomfaktor)); };
    maus(QEvent::MouseButtonPress, {200, 200}, Qt::MiddleButton, Qt::MiddleButton);
    // The drawing follows the pointer, so the origin moves the opposite way: 30 pixels right at
    // zoom 0.5 lowers ursprungx by 15, and 10 pixels up raises ursprungy by 5.
    maus(QEvent::MouseMove, {230, 190}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(ursprungx, x - um(30));
    EXPECT_EQ(ursprungy, y + um(10));
    EXPECT_EQ(eingabepause, 1);
    // Measured from the previous pointer position, not from the press: 10 left and 25 down. At
    // zoom 0.5 the 12.5 units round to 12, so ursprungy ends 7 below its start, where one move of
    // 15 pixels would give 8.
    maus(QEvent::MouseMove, {220, 215}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(ursprungx, x - um(30) + um(10));
    EXPECT_EQ(ursprungy, y + um(10) - um(25));
    maus(QEvent::MouseButtonRelease, {220, 215}, Qt::MiddleButton, Qt::NoButton);
    const std::int32_t nachx = ursprungx, nachy = ursprungy;
    maus(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(ursprungx, nachx) << "the release ends panning";
    EXPECT_EQ(ursprungy, nachy);

    // At the top left corner a drag to the bottom right cannot go further.
    fenster->zentriere(0, 0);
    maus(QEvent::MouseButtonPress, {200, 200}, Qt::MiddleButton, Qt::MiddleButton);
    // Unlimited, this drag would ask for a negative origin on both axes.
    maus(QEvent::MouseMove, {260, 280}, Qt::NoButton, Qt::MiddleButton);
    maus(QEvent::MouseButtonRelease, {260, 280}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(ursprungx, 0);
    EXPECT_EQ(ursprungy, 0);
}

TEST_F(Flaechentasten, SelectAllThenDeleteRemovesEverythingInOneUndoStep) {
    // Gives the three lines an undo step of their own, so that undoing the deletion later brings
    // them back and does not remove them as well.
    undoschrittbeginnen();
    for (int i = 0; i < 3; ++i) linie(100, 100 + 20 * i, 300, 120 + 20 * i);
    // Object numbers outlive deletion and undo, so the same range 1 to anzahl is checked
    // throughout.
    const std::int32_t anzahl = objektanzahl;
    taste(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(auswahlvorhanden, 1);
    ASSERT_TRUE(fenster->dummy->hasFocus());
    taste(Qt::Key_Delete);
    for (std::int32_t s = 1; s <= anzahl; ++s) EXPECT_FALSE(objektlebt(s)) << s;
    EXPECT_EQ(fenster->dummy->text(), QString());
    // A single undo must revive all the lines, which shows that the deletion was one step.
    taste(Qt::Key_Z, Qt::ControlModifier);
    for (std::int32_t s = 1; s <= anzahl; ++s) EXPECT_TRUE(objektlebt(s)) << s;

    // A field that needs Delete itself takes the key away while it has the
    // focus and gives it back when left.
    taste(Qt::Key_A, Qt::ControlModifier);
    fenster->shortcutsaus();
    taste(Qt::Key_Delete);
    for (std::int32_t s = 1; s <= anzahl; ++s) EXPECT_TRUE(objektlebt(s)) << s;
    fenster->shortcutsein();
    // No new select-all comes before this key, so the blocked Delete must have left the selection
    // intact.
    taste(Qt::Key_Delete);
    for (std::int32_t s = 1; s <= anzahl; ++s) EXPECT_FALSE(objektlebt(s)) << s;
}

TEST_F(Flaechentasten, TransparentFillsBlendFromTheStart) {
    // The colours are read from the back buffer, so the test makes sense just with double
    // buffering on.
    ASSERT_EQ(doppelpufferung, 1);
    EXPECT_EQ(transparenzzeigen, 1);
    // A blue square half transparent over the middle of the white view.
    const double mx = ursprungx + breite() / 2.0 * zoomfaktor;
    const double my = ursprungy + hoehe() / 2.0 * zoomfaktor;
    const double r = 30 * zoomfaktor;
    undoschrittbeginnen();
    aktlinientyp = -1;
    const double xs[] = {mx - r, mx + r, mx + r, mx - r};
    const double ys[] = {my - r, my - r, my + r, my + r};
    for (int i = 0; i < 4; ++i) {
        punktex[i] = xs[i];
        punktey[i] = ys[i];
    }
    // The corner arrays are filled from index 0, and the count has to be set before the polygon is
    // built from them.
    punktanzahl = 4;
    // The colour keeps red in its low byte, so 0xFF0000 is blue, while QRgb has it the other way
    // round.
    polygonanfuegen(0xFF0000);
    undoneuesobjekt(objektanzahl);
    transparenzsetzen(objektanzahl, 128);
    fenster->Figurzeichnen();
    const QRgb p = fenster->zeichenflaeche()->bildpuffer().pixel(breite() / 2, hoehe() / 2);
    // Blue at 128 of 255 over white leaves 255 - 128 = 127 of red and green, while blue stays at
    // 255.
    EXPECT_NEAR(qRed(p), 127, 3);
    EXPECT_NEAR(qGreen(p), 127, 3);
    EXPECT_GE(qBlue(p), 250);

    // "Transparen&z" shows the state and switches it off: the fill is opaque.
    QAction* schalter = fenster->aktion(QStringLiteral("Transparenz1"));
    ASSERT_NE(schalter, nullptr);
    EXPECT_TRUE(schalter->isChecked());
    // The action has to redraw by itself: the pixel is read again below with no further call to
    // Figurzeichnen.
    schalter->trigger();
    EXPECT_EQ(transparenzzeigen, 0);
    EXPECT_FALSE(schalter->isChecked());
    EXPECT_EQ(fenster->zeichenflaeche()->bildpuffer().pixel(breite() / 2, hoehe() / 2),
              qRgb(0, 0, 255));
}

}  // namespace
