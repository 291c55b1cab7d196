// The overview window: its fitted size and zoom, the red view rectangle,
// the drags that move the main view or choose a new one, objects appearing
// at once, and the borrowed zoom given back after a failing render.
#include <QApplication>
#include <QTest>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "shell/ansicht.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/uebersicht.h"
#include "shell/zeichenflaeche.h"

namespace {

// Fixture that opens the main window and then the overview at a known size, so the tests can use
// fixed pixel positions. The mouse helpers send real events to the paint box, in its own
// coordinates.
class Uebersicht : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        layoutmodus = 0;
        QApplication::processEvents();
        u = fenster->Uebersicht;
        // The window is 23 pixels larger than its paint box in both directions, so this width
        // gives a box of 280 pixels. The height is only a start value that the fitting changes.
        u->resize(280 + 23, 220 + 23);
        u->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The renderer is a global that one test replaces, so it is put back before the window
        // closes and the next test starts.
        uebersichtrenderer = objektbereichzeichnen;
        layoutmodus = 0;
        u->close();
        Programmlauf::TearDown();
    }
    QImage bild() const { return u->PaintBox1->bild(); }
    static bool rot(const QImage& b, int x, int y) {
        return b.pixelColor(x, y) == QColor(255, 0, 0);
    }
    // The main view's rectangle in overview pixels, rounded.
    static QRect ansicht() {
        // QRect takes both corners as belonging to the rectangle, so right() and bottom() return
        // the rounded values themselves.
        const auto& v = uebersichtansicht;
        return QRect(QPoint(platform::round32(v[0]), platform::round32(v[1])),
                     QPoint(platform::round32(v[2]), platform::round32(v[3])));
    }
    void druecken(Qt::MouseButton b, QPoint p) { QTest::mousePress(u->PaintBox1, b, {}, p); }
    void ziehen(QPoint p) { QTest::mouseMove(u->PaintBox1, p); }
    void loslassen(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(u->PaintBox1, b, {}, p); }
    TUebersicht* u = nullptr;
};

}  // namespace

TEST_F(Uebersicht, SizeAndZoomOfTheNormalView) {
    EXPECT_EQ(uebersichtsichtbar, 1);
    // 10100 stored units across 280 pixels give about 36.07 units per pixel. The fitted box is 277
    // pixels high, and with the 23 pixels around it the window measures 300.
    EXPECT_NEAR(uebersichtzoom, 10100.0 / 280, 1e-9);
    EXPECT_NEAR(uebersichtzoom, 36.07, 0.005);
    EXPECT_EQ(u->height(), 300);
    EXPECT_EQ(u->PaintBox1->size(), QSize(280, 277));
    u->PaintBox1Paint();
    EXPECT_EQ(u->height(), 300) << "the next paint keeps the size";
    EXPECT_EQ(u->width(), 303);
    EXPECT_EQ(u->zweitpuffer.size(), QSize(280, 277));
    EXPECT_EQ(uebersichtursprungx, 0.0);
}

TEST_F(Uebersicht, LayoutViewTakesTheSheetsProportions) {
    blattbreite = 390;
    blatthoehe = 270;
    // The sheet's position follows from its size, so it is computed after the new size is set and
    // before the overview reads it.
    blattlageberechnen();
    layoutmodus = 1;
    u->ansichtgewechselt();
    EXPECT_EQ(uebersichtursprungx, blattlinks);
    EXPECT_EQ(uebersichtursprungy, blattoben);
    const double b = u->PaintBox1->width(), h = u->PaintBox1->height();
    // The box has whole pixels, so the ratio is met only roughly. A box of 280 by 194 has 1.443
    // where the sheet has 1.444.
    EXPECT_NEAR(b / h, 390.0 / 270.0, 0.01);
    // The smaller quotient decides: for 280 by 194 pixels these are 390 / 280 = 1.393 and 270 /
    // 194 = 1.392, so 1.392 would be taken.
    EXPECT_DOUBLE_EQ(uebersichtzoom, std::min(390.0 / b, 270.0 / h));
}

TEST_F(Uebersicht, TheMainViewIsARedRectangle) {
    u->PaintBox1Paint();
    druecken(Qt::LeftButton, {0, 0});  // computes the rectangle
    loslassen(Qt::LeftButton, {0, 0});
    const QRect r = ansicht();
    const QImage b = bild();
    EXPECT_TRUE(rot(b, r.left(), r.top()));
    EXPECT_TRUE(rot(b, r.left() + r.width() / 2, r.top()));
    // The middle must not be red, since the view is marked by an outline and not by a filled area.
    EXPECT_FALSE(rot(b, r.left() + r.width() / 2, r.top() + r.height() / 2));
}

TEST_F(Uebersicht, PressCases) {
    u->PaintBox1Paint();
    druecken(Qt::LeftButton, {0, 0});
    loslassen(Qt::LeftButton, {0, 0});
    const QPoint innen = ansicht().center();
    const QPoint aussen(ansicht().right() + 20, ansicht().bottom() + 20);
    struct Fall {
        Qt::MouseButton knopf;
        QPoint wo;
        Qt::KeyboardModifiers tasten;
        std::uint8_t verschieben;
    };
    // Only the right button inside the rectangle and without Shift moves the view. The other three
    // cases drag out a new window.
    const Fall faelle[] = {
        {Qt::RightButton, innen, {}, 1},
        {Qt::RightButton, aussen, {}, 0},
        {Qt::LeftButton, innen, {}, 0},
        {Qt::RightButton, innen, Qt::ShiftModifier, 0},
    };
    for (const Fall& f : faelle) {
        QTest::mousePress(u->PaintBox1, f.knopf, f.tasten, f.wo);
        EXPECT_EQ(uebersichtverschieben, f.verschieben);
        EXPECT_EQ(uebersichtaufziehen, 1 - f.verschieben);
        // The press sets -1 before any motion, so no earlier band position is carried into the new
        // drag.
        EXPECT_EQ(uebersichtletzter[0], -1);
        QTest::mouseRelease(u->PaintBox1, f.knopf, f.tasten, f.wo);
        EXPECT_EQ(uebersichtverschieben, 0);
        EXPECT_EQ(uebersichtaufziehen, 0);
    }
}

TEST_F(Uebersicht, AShortDragChangesNothingAndLeavesNoBand) {
    u->PaintBox1Paint();
    const QImage vorher = bild();
    const double zoom = zoomfaktor;
    const std::int32_t x = ursprungx, y = ursprungy;
    // The drag is 30 pixels wide but only 1 high, so one short side is enough for it to be
    // dropped.
    druecken(Qt::LeftButton, {50, 50});
    ziehen({80, 51});
    EXPECT_NE(bild(), vorher) << "the band is drawn";
    loslassen(Qt::LeftButton, {80, 51});
    // The band has to be erased on release although no new view was chosen.
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(zoomfaktor, zoom);
    EXPECT_EQ(ursprungx, x);
    EXPECT_EQ(ursprungy, y);
}

TEST_F(Uebersicht, AWindowDragChoosesTheNewView) {
    u->PaintBox1Paint();
    druecken(Qt::LeftButton, {100, 100});
    ziehen({130, 120});
    loslassen(Qt::LeftButton, {140, 130});
    // The main view now shows the dragged rectangle of the world.
    const double oz = uebersichtzoom;
    const double b = fenster->zeichenflaeche()->width() * zoomfaktor;
    const double h = fenster->zeichenflaeche()->height() * zoomfaktor;
    // The release point counts, not the last motion: the middle of 100..140 by 100..130 is (120,
    // 115), whereas the motion would give (115, 110). One overview pixel of tolerance is allowed.
    EXPECT_NEAR(ursprungx + b / 2, 120 * oz, oz);
    EXPECT_NEAR(ursprungy + h / 2, 115 * oz, oz);
    EXPECT_TRUE(rot(bild(), 100, 100));
    EXPECT_TRUE(rot(bild(), 139, 129));  // the right and bottom edges are outside
}

TEST_F(Uebersicht, DraggingTheRectangleMovesTheMainView) {
    u->PaintBox1Paint();
    druecken(Qt::LeftButton, {0, 0});
    loslassen(Qt::LeftButton, {0, 0});
    const QPoint innen = ansicht().center();
    const double zoom = zoomfaktor;
    const std::int32_t x = ursprungx, y = ursprungy;
    // Without motion the view stays where it is.
    druecken(Qt::RightButton, innen);
    loslassen(Qt::RightButton, innen);
    EXPECT_EQ(ursprungx, x);
    EXPECT_EQ(ursprungy, y);
    druecken(Qt::RightButton, innen);
    ziehen(innen + QPoint(5, 3));
    ziehen(innen + QPoint(10, 4));
    loslassen(Qt::RightButton, innen + QPoint(12, 9));
    // Here the last motion counts and the release point does not. The 10 pixels move the view by
    // about 10 * 36.07 = 361 units, and the origin is a whole number, hence the tolerance of 1.
    EXPECT_NEAR(ursprungx, x + 10 * uebersichtzoom, 1.0);
    EXPECT_NEAR(ursprungy, y + 4 * uebersichtzoom, 1.0);
    EXPECT_EQ(zoomfaktor, zoom);
}

TEST_F(Uebersicht, ANewLineShowsAtOnce) {
    u->PaintBox1Paint();
    const QImage vorher = bild();
    undoschrittbeginnen();
    aktstift = 1;
    aktlinientyp = 1;
    ursprungx = ursprungy = 0;
    zoomfaktor = 10.0;
    linie(100, 100, 800, 700);  // stored 1000..8000
    // Drawing the object in the main window must also bring it into the overview, without a paint
    // of the overview being asked for here.
    fenster->objektzeichnen(objektanzahl, 0);
    const QImage nachher = bild();
    // The middle of the line is ((1000 + 8000) / 2, (1000 + 7000) / 2) = (4500, 4000), which is
    // about pixel (125, 111). Rounding may shift the line, so three rows above and below are
    // searched too.
    const int px = platform::round32(4500 / uebersichtzoom);
    const int py = platform::round32(4000 / uebersichtzoom);
    bool schwarz = false;
    for (int y = py - 3; y <= py + 3; ++y)
        schwarz = schwarz || nachher.pixelColor(px, y) == QColor(0, 0, 0);
    EXPECT_TRUE(schwarz);
    EXPECT_NE(vorher, nachher);
    // The overview draws with its own zoom in the shared variable, and the main view's value must
    // be back afterwards.
    EXPECT_EQ(zoomfaktor, 10.0);
}

TEST_F(Uebersicht, AFailingRenderGivesTheZoomBack) {
    undoschrittbeginnen();
    linie(1, 1, 50, 50);
    const double zoom = zoomfaktor;
    // Checks that the overview's zoom is in force during the render, then throws. The paint has to
    // catch the exception itself, because nothing in the test does.
    uebersichtrenderer = [](platform::Canvas&, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, double, double) {
        EXPECT_EQ(zoomfaktor, uebersichtzoom);
        throw std::runtime_error("render");
    };
    u->PaintBox1Paint();
    EXPECT_EQ(zoomfaktor, zoom);
}

TEST_F(Uebersicht, ClosingAndLeavingTheWindow) {
    u->FormDeactivate();
    // Leaving the window sets this flag, and closing it below has to clear it again.
    EXPECT_EQ(uebersichtverlassen, 1);
    EXPECT_EQ(uebersichtaktiv, 0);
    // Set to 0 first, so that the 1 expected at the end can only come from the closing.
    eingabepause = 0;
    u->close();
    EXPECT_FALSE(u->isVisible());
    EXPECT_EQ(uebersichtsichtbar, 0);
    EXPECT_EQ(uebersichtverlassen, 0);
    EXPECT_EQ(eingabepause, 1);
}
