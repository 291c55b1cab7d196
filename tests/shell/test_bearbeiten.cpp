// The edit and selection commands on the real window: the right-click menu
// by what is under the pointer, F9 through stacked objects, duplicate,
// align and the select, delete and deselect submenus by kind.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "edit/pfeilfunktionen.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "shell/befehlstabellen.h"
#include "tools/werkzeugfixture.h"

namespace {

// Runs the edit and selection commands on the real window with mouse clicks, keys and menu
// actions, and judges them by the object slots, the selection and the undo level. strecke and
// gruppieren build the drawing from view pixels, so a click at the same pixels finds the object
// again. A right click goes through the kontextmenuzeigen hook, which only notes the menu in
// gezeigt; the test then triggers its actions directly. The kontextmenuoffen flag stays set until
// a click or an action clears it, or the test does.
class Bearbeiten : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        // The tests click at pixels as far out as (900, 550) and (600, 600), so the view must be
        // large enough. Processing the events lets the new size take effect before pixels are
        // converted to world coordinates.
        fenster->resize(1400, 1000);
        QCoreApplication::processEvents();
        rasterzeigen = 0;
        linealzeigen = 0;
        // Takes the place of showing the menu, so no pop-up waits for a user. The lambda holds
        // this, which is why TearDown swaps it for an empty one before the fixture goes away.
        TFenster::kontextmenuzeigen = [this](QMenu* m, QPoint) { gezeigt = m; };
        werkzeug(100);
    }
    void TearDown() override {
        TFenster::kontextmenuzeigen = [](QMenu*, QPoint) {};
        Werkzeuglauf::TearDown();
    }

    // A line in view pixels as one undo step; its slot.
    std::int32_t strecke(QPointF a, QPointF b, TLinientyp typ = 1) {
        undoschrittbeginnen();
        // These coordinates are only placeholders to get a slot. The real ends are written next
        // through weltx and welty, which ties the line to the given view pixels.
        linie(0, 0, 1, 1);
        linienkoordinatensetzen(objektanzahl, weltx(a.x()), welty(a.y()), weltx(b.x()),
                                welty(b.y()));
        linientypsetzen(objektanzahl, typ);
        fenster->Figurzeichnen();
        return objektanzahl;
    }
    // Groups slots under a name, as one undo step.
    void gruppieren(std::initializer_list<std::int32_t> slots, const QString& name) {
        // The order matters: the marks are set, auswahlauswerten turns them into a selection, and
        // gruppebilden works on that selection and takes the name from neuergruppenname. Slot
        // numbers held by the caller may be out of date afterwards, because grouping moves slots.
        for (std::int32_t s : slots) markierungsetzen(s, 1);
        auswahlauswerten();
        neuergruppenname = name;
        gruppebilden();
        auswahlaufheben();
        fenster->Figurzeichnen();
    }
    void rechtsklick(QPoint p) {
        // Cleared first, so that a null afterwards means this click opened no menu, and not that
        // an older one is still noted.
        gezeigt = nullptr;
        klicken(p, Qt::RightButton);
    }
    QAction* aktion(const char* name) const { return fenster->aktion(QString::fromLatin1(name)); }
    // Slots count from 1, and a slot up to objektanzahl need not hold a living object. That is why
    // lebt is asked and objektanzahl alone is not used as the count.
    static std::int32_t lebende() {
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) n += lebt(i) ? 1 : 0;
        return n;
    }
    static std::int32_t lebende(TObjektart art, TLinientyp typ) {
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i) && objektarten[i] == art) {
                TLinientyp t = 0;
                linientyplesen(i, t);
                n += t == typ ? 1 : 0;
            }
        return n;
    }

    // The menu last passed to the hook, or null since the latest rechtsklick. The window owns it.
    QMenu* gezeigt = nullptr;
};

TEST_F(Bearbeiten, EveryPopUpRowIsAnItemOfItsMenu) {
    // Compares the command tables with the window that was built from them: each menu must be
    // found by its table name, and each titled row must exist as an action and hang in that very
    // menu.
    for (const Menuetabelle& t : kontextmenues()) {
        QMenu* m = fenster->findChild<QMenu*>(QString::fromUtf16(t.name));
        ASSERT_NE(m, nullptr) << QString::fromUtf16(t.name).toStdString();
        for (const Befehl& b : t.befehle) {
            if (!*b.titel) continue;  // separators
            QAction* a = fenster->aktion(QString::fromUtf16(b.name));
            ASSERT_NE(a, nullptr) << QString::fromUtf16(b.name).toStdString();
            EXPECT_TRUE(m->actions().contains(a));
        }
    }
    // Every kind routine is reached from its three submenus.
    for (const Artbefehl& a : artbefehle())
        for (const char16_t* n : {a.auswahlname, a.loeschname, a.abwahlname})
            if (n) {
                // A null name means that the kind has no entry in that submenu, so it is passed
                // over.
                EXPECT_NE(fenster->aktion(QString::fromUtf16(n)), nullptr);
            }
}

TEST_F(Bearbeiten, ARightClickOpensTheMenuOfWhatIsUnderThePointer) {
    // Grouping moves slots: each group is made from the lines just drawn.
    gruppieren({strecke({100, 100}, {300, 100}), strecke({100, 200}, {300, 200})},
               QStringLiteral("Tisch"));
    // This group differs from the first in its name and place only. The name is what makes the
    // menu offer "Wand auflösen" where the first group gets "Gruppe auflösen".
    gruppieren({strecke({100, 300}, {300, 300}), strecke({100, 400}, {300, 400})},
               QStringLiteral("Mauerlinien"));
    strecke({500, 100}, {700, 100});

    struct Fall {
        const char* name;
        QPoint wo;
        bool objektmenue;
        bool information;
        bool gruppieren;
        const char* aufloesen;
    };
    // The points lie on the drawn lines: (600, 100) is the middle of the loose line, and (200,
    // 100) and (200, 300) are the middles of the first line of each group. At (600, 500) there is
    // nothing.
    const Fall faelle[] = {
        {"a line", {600, 100}, true, true, false, "Gruppe auflösen"},
        {"a group", {200, 100}, true, true, true, "Gruppe auflösen"},
        {"a wall group", {200, 300}, true, true, true, "Wand auflösen"},
        {"empty space", {600, 500}, false, false, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A click on empty ground and a deselect undo the pick of the row before. Its handles
        // could otherwise catch the right click.
        klicken(QPoint(900, 550));  // no handles
        fenster->Auswahlaufheben1Click();
        rechtsklick(f.wo);
        ASSERT_NE(gezeigt, nullptr);
        EXPECT_EQ(gezeigt, f.objektmenue ? fenster->Kontextmenu : fenster->Kontextmenu2);
        EXPECT_EQ(kontextmenuoffen, 1);
        // Empty space brings the other menu and no chosen object, so the checks on object commands
        // do not apply. The flag is reset by hand, because no closing click follows in this
        // branch.
        if (!f.objektmenue) {
            EXPECT_EQ(gewaehltesobjekt1, 0);
            kontextmenuoffen = 0;
            continue;
        }
        EXPECT_EQ(aktion("Information1")->isEnabled(), f.information);
        EXPECT_EQ(aktion("Gruppeauflsen1")->isEnabled(), f.gruppieren);
        EXPECT_EQ(aktion("Gruppeauflsen1")->text(), QString::fromUtf8(f.aufloesen));
        EXPECT_FALSE(aktion("Texteditieren1")->isVisible());
        EXPECT_TRUE(aktion("Drehen3")->isEnabled());
        EXPECT_EQ(aktion("SpiegelnmitKopie1")->text(), QStringLiteral("Spiegeln mit Kopie"));
        // The click that would close the menu does nothing else.
        const std::int32_t vorher = gewaehltesobjekt1;
        // The point is empty, so a normal click there would drop the chosen object. That it stays
        // the same shows the click was used up by closing the menu.
        klicken(QPoint(600, 600));
        EXPECT_EQ(kontextmenuoffen, 0);
        EXPECT_EQ(gewaehltesobjekt1, vorher);
    }
}

TEST_F(Bearbeiten, TheMenuOfAFlowingTextEditsItAndMirrorsItsPosition) {
    fliestextzeilen[1] = QStringLiteral("Text");
    fliestextformate[1] = QStringLiteral("0000");
    undoschrittbeginnen();
    // Width and height are multiplied by zoomfaktor, so the text is 200 pixels wide from (300,
    // 300) at the current zoom. The right click at (310, 305) thus falls inside it.
    fliestextanfuegen(QStringLiteral("Arial"), 1, weltx(300), welty(300), 200 * zoomfaktor,
                      float(20 * zoomfaktor), 0, 0, 0, 0, 0, 0, 0, 100);
    undoneuesobjekt(objektanzahl);
    fenster->Figurzeichnen();
    auswahlaufheben();
    markierungsetzen(objektanzahl, 1);
    auswahlauswerten();
    gewaehltesobjekt1 = objektanzahl;
    rechtsklick({310, 305});
    ASSERT_EQ(gezeigt, fenster->Kontextmenu);
    EXPECT_TRUE(aktion("Texteditieren1")->isVisible());
    EXPECT_FALSE(aktion("Information1")->isEnabled());
    EXPECT_EQ(aktion("SpiegelnmitKopie1")->text(), QStringLiteral("Position spiegeln mit Kopie"));
    EXPECT_EQ(aktion("SpiegelnohneKopie1")->text(), QStringLiteral("Position spiegeln ohne Kopie"));
    // No click follows to close the menu, and a flag left set would swallow the first click of
    // whatever runs next.
    kontextmenuoffen = 0;
}

TEST_F(Bearbeiten, PopUpDeleteAndUngroupAreOneUndoStepEach) {
    const std::int32_t a = strecke({100, 100}, {300, 100});
    const std::int32_t b = strecke({100, 200}, {300, 200});
    gruppieren({a, b}, QStringLiteral("Tisch"));
    rechtsklick({200, 100});
    ASSERT_EQ(gezeigt, fenster->Kontextmenu);
    // Taken after the grouping, so the level covers just the two commands below; two undo calls
    // must lead back to exactly this value.
    const std::int8_t stufe = aktundostufe;
    aktion("Gruppeauflsen1")->trigger();
    EXPECT_EQ(kontextmenuoffen, 0);
    std::int32_t gruppen = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        gruppen += lebt(i) && objektarten[i] == oaGruppenanfang ? 1 : 0;
    EXPECT_EQ(gruppen, 0);

    klicken(QPoint(900, 550));
    // The group is gone by now, so (200, 200) picks only the second line. Deleting it leaves one
    // of the two; the first undo returns the line and the second the group.
    rechtsklick({200, 200});
    ASSERT_EQ(gezeigt, fenster->Kontextmenu);
    aktion("Lschen2")->trigger();
    EXPECT_EQ(lebende(oaLinie, 1), 1);
    fenster->Undo1Click();
    EXPECT_EQ(lebende(oaLinie, 1), 2);
    fenster->Undo1Click();
    EXPECT_EQ(aktundostufe, stufe);
    std::int32_t zurueck = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        zurueck += lebt(i) && objektarten[i] == oaGruppenanfang ? 1 : 0;
    EXPECT_EQ(zurueck, 1) << "the group is back";
}

TEST_F(Bearbeiten, F9CyclesThroughTheObjectsUnderTheClick) {
    const std::int32_t a = strecke({100, 100}, {300, 100});
    const std::int32_t b = strecke({100, 100}, {300, 100});
    const std::int32_t c = strecke({100, 100}, {300, 100});
    strecke({100, 300}, {300, 300});
    klicken(QPoint(200, 100));
    // trefferanzahl is one more than the number of hits, and the hits stand in trefferliste from
    // index 1. Three lines on the same spot therefore give 4, and a single hit gives 2 further
    // down.
    ASSERT_EQ(trefferanzahl, 4) << "three hits";
    std::vector<std::int32_t> folge;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(fenster.get(), Qt::Key_F9);
        folge.push_back(gewaehltesobjekt1);
        EXPECT_EQ(markierunglesen(gewaehltesobjekt1), 1);
    }
    const std::vector<std::int32_t> treffer{trefferliste[1], trefferliste[2], trefferliste[3]};
    // The fourth key press wraps round to the first hit. The order within the list is left open,
    // so the hits are sorted before they are compared with the three slots.
    EXPECT_EQ(folge, (std::vector<std::int32_t>{treffer[0], treffer[1], treffer[2], treffer[0]}));
    std::vector<std::int32_t> sortiert = treffer;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(sortiert, (std::vector<std::int32_t>{a, b, c}));

    // One hit: F9 does nothing.
    klicken(QPoint(200, 300));
    ASSERT_EQ(trefferanzahl, 2);
    const std::int32_t vorher = gewaehltesobjekt1;
    QTest::keyClick(fenster.get(), Qt::Key_F9);
    EXPECT_EQ(gewaehltesobjekt1, vorher);
}

TEST_F(Bearbeiten, CtrlDDuplicatesTheSelectionInOneStep) {
    strecke({100, 100}, {300, 100});
    strecke({100, 200}, {300, 200});
    fenster->Alles1Click();
    // Read after the lines are drawn, so the comparison counts the duplicate command alone: two
    // lines become four in one level, and one undo takes both copies away.
    const std::int8_t stufe = aktundostufe;
    QTest::keyClick(fenster.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(lebende(), 4);
    EXPECT_EQ(aktundostufe, stufe + 1);
    fenster->Undo1Click();
    EXPECT_EQ(lebende(), 2);
}

TEST_F(Bearbeiten, DuplicateInPointEditingDoublesThePickedCorner) {
    gefuelltesrechteck(100, 100, 200, 200);
    // The state of point editing is set by hand: five points with x in punktpuffer[5] and y in
    // punktpuffer[6], both from index 0. aktgriff counts from 1, so handle 3 is index 2 with x =
    // 20, and that value appears twice in the result.
    griffanzahl = 5;
    punktanzahl = 5;
    for (int k = 0; k < 5; ++k) {
        punktpuffer[5][k] = 10.0 * k;
        punktpuffer[6][k] = 1.0 * k;
    }
    gewaehltesobjekt1 = objektanzahl;
    aktwerkzeug = 606;
    aktgriff = 3;
    const std::int32_t objekte = objektanzahl;
    fenster->Duplizieren1Click();
    EXPECT_EQ(griffanzahl, 6);
    EXPECT_EQ(punktanzahl, 6);
    std::vector<double> x;
    for (int k = 0; k < 6; ++k) x.push_back(punktpuffer[5][k]);
    EXPECT_EQ(x, (std::vector<double>{0, 10, 20, 20, 30, 40}));
    EXPECT_EQ(klickschritt2, 1) << "the next move drags the new corner";
    EXPECT_EQ(objektanzahl, objekte) << "no object is copied";
}

TEST_F(Bearbeiten, AlignLeftMovesTheSelectionToItsLeftEdge) {
    // The left edge of the selection is that of line a at pixel 100. Line a must stay where it is,
    // and line b has to move from 150 to 100.
    const std::int32_t a = strecke({100, 100}, {200, 100});
    const std::int32_t b = strecke({150, 200}, {300, 200});
    fenster->Alles1Click();
    aktion("Links1")->trigger();
    double x1a = 0, y = 0, x2 = 0, x1b = 0;
    linienkoordinatenlesen(a, x1a, y, x2, y);
    linienkoordinatenlesen(b, x1b, y, x2, y);
    EXPECT_DOUBLE_EQ(x1a, x1b);
    EXPECT_DOUBLE_EQ(x1a, weltx(100));
}

TEST_F(Bearbeiten, KindSubmenusSelectDeleteAndDeselect) {
    strecke({100, 100}, {300, 100});
    // Types 50 and 51 are help lines and type 1 is an ordinary line, so the delete command must
    // take two of the three.
    strecke({100, 200}, {300, 200}, 50);
    strecke({100, 300}, {300, 300}, 51);

    // Delete all visible help lines: one undo step, the line stays.
    const std::int8_t stufe = aktundostufe;
    aktion("Hilfslinien3")->trigger();
    EXPECT_EQ(lebende(oaLinie, 1), 1);
    EXPECT_EQ(lebende(oaLinie, 50) + lebende(oaLinie, 51), 0);
    EXPECT_EQ(aktundostufe, stufe + 1);
    // Again, with none left: the drawing and the undo counter stay.
    aktion("Hilfslinien3")->trigger();
    // The level must not move when nothing was deleted. If the empty run had opened a step, the
    // single undo below would take that back and the help lines would stay gone.
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(lebende(), 1);
    fenster->Undo1Click();
    EXPECT_EQ(lebende(), 3);

    // Select all visible lines, then deselect the lines again.
    aktion("Linien3")->trigger();
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(aktwerkzeug, 100);
    aktion("Linien7")->trigger();
    EXPECT_EQ(auswahlvorhanden, 0);
    // Ctrl+Q is the delete of help lines.
    EXPECT_EQ(aktion("Hilfslinien3")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

}  // namespace
