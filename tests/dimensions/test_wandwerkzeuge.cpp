// The wall, chain and room tools on the real window, from their buttons,
// driven by mouse events on the drawing surface (a move before every click):
// the wall lines and groups they leave, the chain's refused fold-back, the
// room's corners and minimum, one undo step each, and rubber bands erased
// pixel for pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "dimensions/architektur.h"
#include "dimensions/wandwerkzeuge.h"
#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/undo.h"
#include "shell/programmstart.h"
#include "tools/werkzeugfixture.h"

namespace {

struct Linie {
    double x1, y1, x2, y2;
    auto operator<=>(const Linie&) const = default;
};

class Wandwerkzeuge : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        zoomfaktor = 1.0;
        ursprungx = ursprungy = 0;
        zeichnungsmassstab = 1.0;
        wanddicke = 40.0;  // 20 px
        mauerbezug = 0;
        fenster->Figurzeichnen();
        undoschrittbeginnen();
    }
    void TearDown() override {
        mauerbezug = 0;
        umschalttaste = 0;
        wanddicke = 365.0;
        Werkzeuglauf::TearDown();
    }
    void knopf(const char* name) {
        auto* k = fenster->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(k, nullptr) << name;
        ASSERT_TRUE(k->isEnabled()) << name;
        k->click();
    }
    void esc() { QTest::keyClick(fenster.get(), Qt::Key_Escape); }
    // Live wall lines (stored units), sorted.
    static std::vector<Linie> wandlinien() {
        std::vector<Linie> v;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (lebt(s) && objektarten[s] == oaWandlinie) {
                const TLiniendaten& d = *liniensatz(s);
                v.push_back({d.x1, d.y1, d.x2, d.y2});
            }
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::map<QString, int> gruppen() {
        std::map<QString, int> m;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (lebt(s) && objektarten[s] == oaGruppenanfang) {
                QString n;
                gruppennamelesen(s, n);
                ++m[n];
            }
        return m;
    }
    // After a merge every end of a live outline line meets another.
    static void umrissgeschlossen() {
        std::vector<QPointF> enden;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (lebt(s) && objektarten[s] == oaWand) {
                const TLiniendaten& d = *liniensatz(s);
                enden.push_back({d.x1, d.y1});
                enden.push_back({d.x2, d.y2});
            }
        ASSERT_FALSE(enden.empty());
        for (const QPointF e : enden) {
            const auto n = std::count_if(enden.begin(), enden.end(), [e](QPointF f) {
                return std::abs(e.x() - f.x()) < 1e-6 && std::abs(e.y() - f.y()) < 1e-6;
            });
            EXPECT_GE(n, 2) << e.x() << ", " << e.y();
        }
    }
    static int anzahl(TObjektart art) {
        int n = 0;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) n += lebt(s) && objektarten[s] == art;
        return n;
    }
};

TEST_F(Wandwerkzeuge, SingleWallOnEachSide) {
    struct Fall {
        std::uint8_t seite;
        double rechts, links, achse;  // y of the faces for a wall drawn to the right
    };
    // The offset points to the right of travel: downwards for a wall drawn
    // left to right.
    for (const Fall f : {Fall{0, 120, 80, 100}, Fall{1, 140, 100, 120}, Fall{2, 100, 60, 80}}) {
        SCOPED_TRACE(f.seite);
        mauerbezug = f.seite;
        knopf("ToolButton135");
        klicken({QPoint(100, 100), QPoint(300, 100)});
        const std::vector<Linie> ist = wandlinien();
        const std::vector<Linie> soll = {{100, f.links, 300, f.links},
                                         {100, f.achse, 300, f.achse},
                                         {100, f.rechts, 300, f.rechts}};
        std::vector<Linie> s2 = soll;
        std::sort(s2.begin(), s2.end());
        EXPECT_EQ(ist, s2);
        EXPECT_EQ(gruppen(), (std::map<QString, int>{{QStringLiteral("Mauerlinien"), 1}}));
        EXPECT_EQ(anzahl(oaPolygon), 1);
        EXPECT_EQ(anzahl(oaWand), 4);  // a free wall: its closed outline
        EXPECT_EQ(klickschritt1, 1);
        undoausfuehren();
        EXPECT_TRUE(wandlinien().empty());  // one undo step
        esc();
    }
}

TEST_F(Wandwerkzeuge, ShiftMakesAWallVerticalOnATie) {
    knopf("ToolButton135");
    klicken(QPoint(100, 100));
    umschalttaste = 1;
    klicken(QPoint(150, 150));
    umschalttaste = 0;
    const std::vector<Linie> ist = wandlinien();
    ASSERT_EQ(ist.size(), 3u);
    for (const Linie& l : ist) EXPECT_EQ(l.x1, l.x2);
}

TEST_F(Wandwerkzeuge, ChainGoesOnAndRefusesAFoldBack) {
    knopf("ToolButton145");
    EXPECT_EQ(letzteswerkzeugarchitektur, 702);
    klicken({QPoint(100, 100), QPoint(300, 100), QPoint(300, 300)});
    EXPECT_EQ(wandlinien().size(), 6u);
    EXPECT_EQ(mauerzugpunkte, 3);
    klicken(QPoint(300, 200));  // back along the last segment
    EXPECT_EQ(wandlinien().size(), 6u);
    EXPECT_EQ(mauerzugpunkte, 3);
    klicken(QPoint(300, 300));  // on the chain point itself: nothing
    EXPECT_EQ(wandlinien().size(), 6u);
    EXPECT_EQ(klickschritt2, 1);
    EXPECT_EQ(gruppen()[QStringLiteral("Mauerlinien")], 2);
    // The merge ran after the click: the L's outline is closed, every end
    // meets another.
    umrissgeschlossen();
    // A thickness changed between two segments holds for the next ones only;
    // each segment is its own undo step.
    const std::vector<Linie> zwei = wandlinien();
    wanddicke = 80.0;
    klicken(QPoint(100, 300));
    std::vector<Linie> drei = wandlinien();
    ASSERT_EQ(drei.size(), 9u);
    for (const Linie& l : zwei) EXPECT_TRUE(std::binary_search(drei.begin(), drei.end(), l));
    EXPECT_TRUE(std::binary_search(drei.begin(), drei.end(), Linie{300, 340, 100, 340}));
    undoausfuehren();
    EXPECT_EQ(wandlinien(), zwei);
    esc();
    EXPECT_EQ(klickschritt1, 1);
    EXPECT_EQ(mauerzugpunkte, 0);
}

TEST_F(Wandwerkzeuge, RoomInEitherDragOrderAndItsMinimum) {
    knopf("ToolButtonRaum");
    klicken({QPoint(100, 100), QPoint(300, 250)});
    const std::vector<Linie> vorwaerts = wandlinien();
    EXPECT_EQ(vorwaerts.size(), 12u);
    umrissgeschlossen();
    EXPECT_EQ(gruppen(), (std::map<QString, int>{{QStringLiteral("Raum"), 1},
                                                 {QStringLiteral("Mauer"), 4},
                                                 {QStringLiteral("Mauerlinien"), 4}}));
    // "Mitte": the clicked corners are the axis; faces 20 px either side.
    EXPECT_TRUE(std::binary_search(vorwaerts.begin(), vorwaerts.end(), Linie{300, 80, 100, 80}));
    EXPECT_TRUE(std::binary_search(vorwaerts.begin(), vorwaerts.end(), Linie{320, 250, 320, 100}));
    undoausfuehren();
    EXPECT_TRUE(wandlinien().empty());
    bewegen(QPoint(5, 5));  // the cursor rests where the last click was
    klicken({QPoint(300, 250), QPoint(100, 100)});
    EXPECT_EQ(wandlinien(), vorwaerts);
    undoausfuehren();
    bewegen(QPoint(5, 5));
    // Too small for "Mitte" (4h = 80 px): enlarged from the top-left corner.
    klicken({QPoint(100, 100), QPoint(110, 105)});
    const std::vector<Linie> klein = wandlinien();
    EXPECT_TRUE(std::binary_search(klein.begin(), klein.end(), Linie{200, 180, 200, 100}));
}

TEST_F(Wandwerkzeuge, RubberBandsEraseByteForByte) {
    // Against the screen as the first click left it: the band of every move
    // goes with the next move and with Esc, a thickness changed between two
    // moves included.
    for (const char* k : {"ToolButton135", "ToolButton145", "ToolButtonRaum"}) {
        SCOPED_TRACE(k);
        knopf(k);
        bewegen(QPoint(5, 5));
        klicken(QPoint(100, 100));
        const QImage sauber = bild();
        bewegen(QPoint(200, 160));
        ASSERT_FALSE(archifigur().empty());
        const QImage band = bild();
        EXPECT_NE(band, sauber);
        wanddicke = 80.0;
        bewegen(QPoint(250, 140));
        wanddicke = 40.0;
        bewegen(QPoint(200, 160));
        EXPECT_EQ(bild(), band);
        esc();
        EXPECT_TRUE(archifigur().empty());
        // The chain's end redraws the view, which takes the reference
        // marker along.
        if (std::string_view(k) != "ToolButton145") {
            EXPECT_TRUE(bild() == sauber);
        }
    }
}

}  // namespace
