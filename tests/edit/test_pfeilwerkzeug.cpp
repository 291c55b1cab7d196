// The select tool as a user works with it: press, move and release on the
// real surface, each edit one undo step that Ctrl+Z takes back.
#include <QTest>

#include "edit/pfeilfunktionen.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/konstruktion.h"
#include "platform/rounding.h"
#include "tools/werkzeugfixture.h"

namespace {

// A line in view pixels, rounded to a millionth so that sums of doubles
// compare.
using Linie = std::array<double, 4>;

// Coordinates in the tests are view pixels throughout. strecke() turns them into world units on
// the way in and linien() turns them back, so expected values read like the mouse positions that
// led to them.
class Pfeilwerkzeug : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        // Room on the surface for the drags below.
        fenster->resize(1400, 1000);
        QCoreApplication::processEvents();
        // No test below goes past x = 500 or y = 320. On a smaller surface a drag would end
        // outside it and fail later with puzzling coordinates.
        ASSERT_GE(flaeche->width(), 520);
        ASSERT_GE(flaeche->height(), 340);
        rasterzeigen = 0;
        linealzeigen = 0;
        // Answers with mausx and mausy mapped to global coordinates, so the result does not hang
        // on where the desktop's cursor happens to be.
        fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(mausx, mausy)); };
        werkzeug(100);
    }

    // A line between two points of the view, as one undo step.
    void strecke(QPointF a, QPointF b) {
        // Opened before the line exists, so that each line has its own step and a later
        // Undo1Click() takes back only the edit made after it.
        undoschrittbeginnen();
        // The four numbers are placeholders: the new line sits in slot objektanzahl, and the next
        // call overwrites its ends with the world coordinates of a and b.
        linie(0, 0, 1, 1);
        linienkoordinatensetzen(objektanzahl, weltx(a.x()), welty(a.y()), weltx(b.x()),
                                welty(b.y()));
        fenster->Figurzeichnen();
    }

    // A drag with the left button: press, moves on the way, release.
    void ziehen(QPoint von, QPoint nach, Qt::KeyboardModifiers tasten = {}) {
        bewegen(von);
        QTest::mousePress(flaeche, Qt::LeftButton, tasten, von);
        // The stop half-way gives the tool a move before the final one. Modifier keys go with
        // press and release only, as mouseMove() takes none.
        const QPoint mitte = (von + nach) / 2;
        QTest::mouseMove(flaeche, mitte);
        QTest::mouseMove(flaeche, nach);
        QTest::mouseRelease(flaeche, Qt::LeftButton, tasten, nach);
        // Moves the clock on by 1000 ticks, so that the next press is well apart in time from this
        // drag.
        platform::setTickCount(platform::tickCount() + 1000);
    }

    // The live lines, sorted. Slots are no names: an undo snapshot puts its
    // copies in between.
    static std::vector<Linie> linien() {
        const auto r = [](double v) { return std::round(v * 1e6) / 1e6; };
        std::vector<Linie> v;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && liniensatz(i)) {
                const TLiniendaten& d = *liniensatz(i);
                v.push_back({r((d.x1 - ursprungx) / zoomfaktor), r((d.y1 - ursprungy) / zoomfaktor),
                             r((d.x2 - ursprungx) / zoomfaktor),
                             r((d.y2 - ursprungy) / zoomfaktor)});
            }
        // Ordered by x1, then y1, x2 and y2. Expected lists must be written in the same order, or
        // equal drawings compare as different.
        std::sort(v.begin(), v.end());
        return v;
    }
    // Gives the first live line hit at p, or 0 for a miss, since slots count from 1. The hit test
    // gets pixels counted from the world's origin, hence the added ursprungx / zoomfaktor.
    static std::int32_t slotbei(QPoint p) {
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && liniensatz(i) &&
                objektgetroffen(platform::round32(p.x() + ursprungx / zoomfaktor),
                                platform::round32(p.y() + ursprungy / zoomfaktor), i))
                return i;
        return 0;
    }
};

TEST_F(Pfeilwerkzeug, ALineEndIsDraggedOntoAnotherLinesEnd) {
    strecke({100, 100}, {200, 100});
    strecke({300, 200}, {400, 250});
    const std::vector<Linie> vorher = linien();

    klicken(QPoint(150, 100));
    ASSERT_EQ(griffeangezeigt, 1) << "a click marks the line with its handles";
    ASSERT_EQ(griffanzahl, 2);
    fangaktiv = 1;
    fangenendpunkte = 1;
    const std::int8_t stufe = aktundostufe;
    // Released 3 pixels left of and 2 above (300, 200), so an end at exactly (300, 200) shows that
    // the snap took hold.
    ziehen({200, 100}, {297, 198});
    EXPECT_EQ(linien(), (std::vector<Linie>{{100, 100, 300, 200}, {300, 200, 400, 250}}));
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(aktundostufe, stufe + 1) << "one undo step";

    fenster->Undo1Click();
    EXPECT_EQ(linien(), vorher);
}

TEST_F(Pfeilwerkzeug, AWindowDrawnEitherWaySelectsTheSame) {
    strecke({120, 120}, {180, 160});
    strecke({150, 150}, {400, 150});
    strecke({420, 300}, {500, 320});
    struct Fall {
        const char* name;
        QPoint von, nach;
    };
    const Fall faelle[] = {{"left to right", {100, 100}, {250, 250}},
                           {"right to left", {250, 250}, {100, 100}},
                           {"bottom left to top right", {100, 250}, {250, 100}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::int8_t stufe = aktundostufe;
        ziehen(f.von, f.nach);
        // (150, 140) is the middle of the line inside the frame, (300, 150) lies on the second
        // line beyond the frame's right edge at 250, and (460, 310) is the middle of the outer
        // line.
        const std::int32_t innen = slotbei({150, 140}), halb = slotbei({300, 150}),
                           aussen = slotbei({460, 310});
        // A single miss makes the product 0.
        ASSERT_NE(innen * halb * aussen, 0);
        EXPECT_EQ(markierunglesen(innen), 1);
        EXPECT_EQ(markierunglesen(halb), 0);
        EXPECT_EQ(teilmarkierunglesen(halb), 1);
        EXPECT_EQ(markierunglesen(aussen), 0);
        EXPECT_EQ(teilmarkierunglesen(aussen), 0);
        // The stored frame has its smaller corner first, even when the drag started at the larger
        // one.
        EXPECT_LE(aufgezogenerrahmen[0], aufgezogenerrahmen[2]);
        EXPECT_LE(aufgezogenerrahmen[1], aufgezogenerrahmen[3]);
        EXPECT_EQ(aktundostufe, stufe) << "selecting is no undo step";
        // A click on empty space outside the frame drops the selection.
        klicken(QPoint(500, 50));
        EXPECT_EQ(auswahlvorhanden, 0);
    }
}

TEST_F(Pfeilwerkzeug, ACtrlDragLeavesACopyBehindInOneStep) {
    strecke({120, 120}, {180, 160});
    const std::vector<Linie> vorher = linien();
    ziehen({100, 100}, {250, 250});
    ASSERT_EQ(auswahlvorhanden, 1);
    const std::int8_t stufe = aktundostufe;
    // Pressed on the middle of the selected line and moved by (50, 30): 120, 120 becomes 170, 150
    // and 180, 160 becomes 230, 190.
    ziehen({150, 140}, {200, 170}, Qt::ControlModifier);
    EXPECT_EQ(linien(), (std::vector<Linie>{{120, 120, 180, 160}, {170, 150, 230, 190}}));
    EXPECT_EQ(aktundostufe, stufe + 1);

    fenster->Undo1Click();
    EXPECT_EQ(linien(), vorher);
}

TEST_F(Pfeilwerkzeug, ACornerHandleScalesAboutTheOppositeCorner) {
    strecke({100, 100}, {200, 150});
    const std::vector<Linie> vorher = linien();
    ziehen({90, 90}, {250, 250});
    ASSERT_EQ(auswahlvorhanden, 1);
    // The top-right handle at (R, T); dragged to twice the width.
    const int r = platform::round32((auswahlxmax - ursprungx) / zoomfaktor);
    const int t = platform::round32((auswahlymin - ursprungy) / zoomfaktor);
    // The handle belongs to the box around the line, not to the window from 90 to 250 that
    // selected it.
    ASSERT_EQ(QPoint(r, t), QPoint(200, 100));
    const std::int8_t stufe = aktundostufe;
    ziehen({r, t}, {300, 100});
    // The width grows from 100 to 200, and the height follows by the same factor 2 although the
    // mouse stays at y = 100. About the fixed corner (100, 150) the top moves to 150 - 2 * 50 =
    // 50.
    EXPECT_EQ(linien(), (std::vector<Linie>{{100, 50, 300, 150}}));
    EXPECT_EQ(aktundostufe, stufe + 1);

    fenster->Undo1Click();
    EXPECT_EQ(linien(), vorher);
}

TEST_F(Pfeilwerkzeug, TheMirrorItemsTakeTheLineByTwoClicks) {
    strecke({100, 100}, {200, 150});
    const std::vector<Linie> vorher = linien();
    struct Fall {
        const char* eintrag;
        std::vector<Linie> nachher;
    };
    // The axis clicked below is x = 300, so x becomes 600 - x: 100 gives 500 and 200 gives 400.
    // The ends keep their order, so the mirrored line runs from right to left.
    const Fall faelle[] = {
        {"OhneKopie1", {{500, 100, 400, 150}}},
        {"MitKopie1", {{100, 100, 200, 150}, {500, 100, 400, 150}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        ziehen({90, 90}, {250, 250});
        ASSERT_EQ(auswahlvorhanden, 1);
        QAction* a = fenster->findChild<QAction*>(QString::fromLatin1(f.eintrag));
        ASSERT_NE(a, nullptr);
        a->trigger();
        // Read after the menu item is triggered, so the count covers the two axis clicks alone.
        const std::int8_t stufe = aktundostufe;
        klicken({QPoint(300, 50), QPoint(300, 250)});
        EXPECT_EQ(linien(), f.nachher);
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(aktwerkzeug, 100);
        fenster->Undo1Click();
        EXPECT_EQ(linien(), vorher);
    }
}

}  // namespace
