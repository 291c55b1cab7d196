// The repeated attribute lists of the tool panels, the imported line-style
// boxes, the help-line panel, the layer and sublayer lists, the view tabs
// and the keep-only selection menu of the main window.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "files/zeichnungsformat.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "shell/attributlisten.h"
#include "shell/farbpalette.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/statuszeile.h"

namespace {

// Tests the lists and panels of the main window by operating their widgets and reading back the
// globals they write. SetUp starts the window, so a test body begins with fenster ready. waehlen
// plays the user's choice, the program sets a global such as aktlinientyp, aktstift or
// hilfslinienstil, and the sibling boxes have to follow. The layer and view tests fill name
// arrays, have the controls rebuilt and record through hooks which slot a choice leads to. Globals
// and hooks outlive a window, so TearDown clears the ones set here.
class Attributlisten : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
    }
    // The hooks hold lambdas that capture locals of a test by reference. They are cleared before
    // the base class tears down, because a later call would reach variables that no longer exist.
    void TearDown() override {
        shellhooks.planteilmenueklick = nullptr;
        shellhooks.foliemenueklick = nullptr;
        ansichtaufrufen = nullptr;
        ansichtsnamen = {};
        Programmlauf::TearDown();
    }
    // Gives null when the window has no combo box of that name. The tests use the result without a
    // check, so a renamed box ends in a crash here and not in a failed expectation.
    QComboBox* liste(const char* name) const {
        return fenster->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Chooses an entry as the user does.
    static void waehlen(QComboBox* c, int eintrag) {
        // Setting the index from code does not emit activated in Qt, so the signal is sent by hand
        // afterwards. The index goes first, so that a handler reading the box already finds the
        // new entry.
        c->setCurrentIndex(eintrag);
        c->activated(eintrag);
    }
};

}  // namespace

TEST_F(Attributlisten, LineStyleEntriesMapThroughOneRule) {
    // The pairs sit on both sides of a jump: up to entry 30 the type is the entry plus 1, from
    // entry 31 on it is the entry plus 40. So 30 gives 31, but 31 gives 71.
    const std::pair<int, int> faelle[] = {{0, 1}, {30, 31}, {31, 71}, {32, 72}, {50, 90}};
    for (const auto& [eintrag, typ] : faelle) {
        EXPECT_EQ(linientypvoneintrag(eintrag), typ);
        EXPECT_EQ(eintragvonlinientyp(static_cast<std::int16_t>(typ)), eintrag);
    }
    // Type 50 lies in the gap between 31 and 71 and belongs to no entry. The result -1 is also
    // Qt's index for a combo box with nothing chosen.
    EXPECT_EQ(eintragvonlinientyp(50), -1);
    // Entry 31 is the first one behind the jump, so index and type differ by 40 and cannot be
    // mistaken for each other in the checks.
    waehlen(liste("ComboBox7"), 31);
    EXPECT_EQ(aktlinientyp, 71);
    for (const char* n : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
        EXPECT_EQ(liste(n)->currentIndex(), 31) << n;
}

TEST_F(Attributlisten, AChosenStyleGoesToTheSelectionButNotToHelpLines) {
    undoschrittbeginnen();
    linie(10, 10, 50, 50);
    linie(10, 20, 50, 60);
    liniensatz(2)->linientyp = 53;
    markierungen[1] = markierungen[2] = 1;
    auswahlauswerten();
    waehlen(liste("ComboBox6"), 4);
    EXPECT_EQ(liniensatz(1)->linientyp, 5);
    EXPECT_EQ(liniensatz(2)->linientyp, 53);
}

TEST_F(Attributlisten, ImportedStylePositions) {
    // The first positions follow no formula. Positions 5 to 33 run from 91 to 119 (plus 86), 34
    // and 35 go back to 41 and 42, and 36 to 40 run from 120 to 124 (plus 84). The pairs mark the
    // ends of these runs.
    const std::pair<int, int> faelle[] = {{0, 0},   {1, 3},    {2, 4},    {3, 6},
                                          {4, 8},   {5, 91},   {33, 119}, {34, 41},
                                          {35, 42}, {36, 120}, {40, 124}};
    for (const auto& [position, typ] : faelle) EXPECT_EQ(zuzuzlinientyp(position, 9), typ);
    // A position outside the list returns the second argument. The table above passes 9 as well,
    // and since 9 is no expected type there, a fallback taken by mistake would show.
    EXPECT_EQ(zuzuzlinientyp(-1, 9), 9);
    waehlen(liste("ComboBox24"), 34);
    EXPECT_EQ(aktlinientyp, 41);
    for (const char* n : {"ComboBox22", "ComboBox23", "ComboBox25"})
        EXPECT_EQ(liste(n)->currentIndex(), 34) << n;
    EXPECT_EQ(liste("ComboBox22")->count(), zuzuzeintraege);
}

TEST_F(Attributlisten, SwitchingBetweenOwnAndImportedStyles) {
    // isVisibleTo asks whether the box would be seen if the window were shown, so the answer does
    // not depend on the window being on screen.
    const auto sichtbar = [&](const char* n) { return liste(n)->isVisibleTo(fenster.get()); };
    waehlen(liste("ComboBox22"), 5);
    fenster->findChild<QToolButton*>("SpeedButton67")->click();
    EXPECT_EQ(aktlinientyp, 91);
    EXPECT_TRUE(sichtbar("ComboBox22"));
    EXPECT_TRUE(sichtbar("ComboBox24"));
    EXPECT_FALSE(sichtbar("ComboBox6"));
    EXPECT_FALSE(sichtbar("ComboBox23")) << "no border: both area boxes hidden";
    EXPECT_FALSE(sichtbar("ComboBox20"));
    // One click on SpeedButton67 has to check the matching buttons of the other panels too, since
    // the choice between own and imported styles is common to them.
    for (const char* n : {"SpeedButton63", "SpeedButton65", "SpeedButton67", "SpeedButton69"})
        EXPECT_TRUE(fenster->findChild<QToolButton*>(n)->isChecked()) << n;
    // The area panel's border brings the box of the chosen kind.
    fenster->aktion("Toolbutton163")->trigger();
    fenster->findChild<QCheckBox*>("Randcheckbox")->click();
    EXPECT_TRUE(sichtbar("ComboBox23"));
    // Only the index moves here; activated is not sent. The click on SpeedButton62 then has to
    // take the type from the box: entry 2 gives type 3.
    liste("ComboBox6")->setCurrentIndex(2);
    fenster->findChild<QToolButton*>("SpeedButton62")->click();
    EXPECT_EQ(aktlinientyp, 3);
    EXPECT_TRUE(sichtbar("ComboBox6"));
    // The border is still ticked, so after the switch back ComboBox20 appears; it was hidden above
    // while there was no border.
    EXPECT_TRUE(sichtbar("ComboBox20"));
    EXPECT_FALSE(sichtbar("ComboBox22"));
    EXPECT_TRUE(fenster->findChild<QToolButton*>("SpeedButton68")->isChecked());
}

TEST_F(Attributlisten, PenListsFollowEachOther) {
    // Pens have no offset: the entry is the pen number itself, unlike the line styles.
    waehlen(liste("ComboBox9"), 7);
    EXPECT_EQ(aktstift, 7);
    for (const char* n : {"ComboBox3", "ComboBox4", "ComboBox10"})
        EXPECT_EQ(liste(n)->currentIndex(), 7) << n;
}

TEST_F(Attributlisten, HelpLinePanel) {
    // The second argument picks the range: style 3 gives 63 with true and 53 with false.
    EXPECT_EQ(hilfslinientyp(3, true), 63);
    EXPECT_EQ(hilfslinientyp(3, false), 53);
    // Styles count from 1 and entries from 0, so entry 2 is style 3.
    waehlen(liste("ComboBox2"), 2);
    EXPECT_EQ(hilfslinienstil, 3);
    fenster->findChild<QRadioButton*>("RadioButton1")->click();
    EXPECT_EQ(hilfsgeraden, 0);
    fenster->findChild<QRadioButton*>("RadioButton2")->click();
    EXPECT_EQ(hilfsgeraden, 1);
    EXPECT_EQ(hilfslinientyp(hilfslinienstil, hilfsgeraden == 1), 63);
    auto* verschiebbar = fenster->findChild<QCheckBox*>("Hilfsliniencheckbox");
    // setChecked does not emit clicked, while click() does. Ticking first makes the click always
    // end unticked, whatever state the box started in.
    verschiebbar->setChecked(true);
    verschiebbar->click();
    EXPECT_EQ(hilfslinienverschiebbar, 0);
    // The answer is laid down before the mouse click, because that click is what opens the colour
    // dialog.
    dialoge.answerDialog([](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 128, 0));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(fenster->findChild<Farbfeld*>("hlfarbenpanel"), Qt::LeftButton);
    EXPECT_EQ(hilfslinienfarbe, 0x008000);
}

TEST_F(Attributlisten, HelpLineValuesRoundTripThroughTheSettings) {
    waehlen(liste("ComboBox2"), 1);
    fenster->findChild<QCheckBox*>("Hilfsliniencheckbox")->setChecked(true);
    fenster->findChild<QCheckBox*>("Hilfsliniencheckbox")->click();
    hilfslinienfarbe = 0x0000C0;
    ASSERT_TRUE(fenster->FormCloseQuery());
    fenster.reset();
    // The globals survive the window, so they get other values before the second start. Without
    // this the checks would pass even if nothing had been read back.
    hilfslinienstil = 5;
    hilfslinienverschiebbar = 1;
    hilfslinienfarbe = 0;
    inidateinamezaehler = 0;
    starten();
    EXPECT_EQ(hilfslinienstil, 2);
    EXPECT_EQ(hilfslinienverschiebbar, 0);
    EXPECT_EQ(hilfslinienfarbe, 0x0000C0);
    EXPECT_EQ(liste("ComboBox2")->currentIndex(), 1);
    EXPECT_FALSE(fenster->findChild<QCheckBox*>("Hilfsliniencheckbox")->isChecked());
    EXPECT_EQ(fenster->findChild<Farbfeld*>("hlfarbenpanel")->farbe(), 0x0000C0);
}

TEST_F(Attributlisten, LayerListsMakeTheSlotTheyShowCurrent) {
    // The old names go first, so the list holds just slots 1 and 4. Entry 0 then stands for slot 1
    // and entry 1 for slot 4, which is why the choices 1, 0 are recorded as 4, 1.
    planteilnamen = {};
    planteilnamen[1] = "Eins";
    planteilnamen[4] = "Vier";
    folienamen[4] = {};
    folienamen[4][1] = "a";
    folienamen[4][3] = "c";
    aktplanteil = 4;
    aktfolie = 3;
    ebenenlistefuellen();
    unterebenenlistefuellen();
    EXPECT_EQ(fenster->ComboBox5->currentText(), "Vier");
    EXPECT_EQ(fenster->ComboBox8->currentText(), "c");
    std::vector<int> planteile, folien;
    shellhooks.planteilmenueklick = [&](int p) { planteile.push_back(p); };
    shellhooks.foliemenueklick = [&](int f) { folien.push_back(f); };
    waehlen(fenster->ComboBox5, 1);
    waehlen(fenster->ComboBox5, 0);
    waehlen(fenster->ComboBox8, 1);
    EXPECT_EQ(planteile, (std::vector<int>{4, 1}));
    EXPECT_EQ(folien, (std::vector<int>{3}));
}

TEST_F(Attributlisten, SublayerControlsComeAndGo) {
    // A widget on a tool bar shows through its action.
    auto* leiste = qobject_cast<QToolBar*>(fenster->ComboBox8->parentWidget());
    // Stays null if no action of the bar carries ComboBox8; the ASSERT ends the test before the
    // pointer is used.
    QAction* liste8 = nullptr;
    for (QAction* a : leiste->actions())
        if (leiste->widgetForAction(a) == fenster->ComboBox8) liste8 = a;
    ASSERT_TRUE(liste8);
    aktplanteil = 1;
    aktfolie = 1;
    // Without a name in slot 2 the layer has no second sublayer to choose, so list and menu hide.
    // Naming the slot and refilling brings both back.
    folienamen[1][2].clear();
    unterebenenlistefuellen();
    EXPECT_FALSE(liste8->isVisible());
    EXPECT_FALSE(fenster->menue("Aktivieren1")->menuAction()->isVisible());
    folienamen[1][2] = "Zwei";
    unterebenenlistefuellen();
    EXPECT_TRUE(liste8->isVisible());
    EXPECT_TRUE(fenster->menue("Aktivieren1")->menuAction()->isVisible());
}

TEST_F(Attributlisten, ViewTabsRecallTheViewTheyName) {
    ansichtsnamen[1] = "Nord";
    // Slot 2 stays empty, so tab and slot numbers part: tab 2 is view 3. Tab 0 is the free view,
    // and a tab past the end also gives 0.
    ansichtsnamen[3] = "Süd";
    EXPECT_EQ(ansichtentabs(ansichtsnamen), (QStringList{"Freie Ansicht", "Nord", "Süd"}));
    EXPECT_EQ(ansichtvontab(0, ansichtsnamen), 0);
    EXPECT_EQ(ansichtvontab(1, ansichtsnamen), 1);
    EXPECT_EQ(ansichtvontab(2, ansichtsnamen), 3);
    EXPECT_EQ(ansichtvontab(3, ansichtsnamen), 0);
    fenster->ansichtentabsfuellen();
    ASSERT_EQ(fenster->ansichtencontrol->count(), 3);
    EXPECT_EQ(fenster->ansichtencontrol->tabText(2), "Süd");
    std::vector<int> aufgerufen;
    ansichtaufrufen = [&](int n) { aufgerufen.push_back(n); };
    // Tab 2 calls view 3, while tab 0 must call nothing; the record therefore holds a single 3.
    fenster->ansichtencontrolChange(2);
    fenster->ansichtencontrolChange(0);
    EXPECT_EQ(aufgerufen, std::vector<int>{3});
}

TEST_F(Attributlisten, KeepOnlyLinesOrCircles) {
    QMenu* m = fenster->findChild<QMenu*>("Auswahlaufhebenausserfueralle1");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->actions().size(), 14);
    EXPECT_EQ(m->actions().front()->text(), "&Bemaßungen");
    EXPECT_EQ(m->actions().back()->text(), "&Verläufe");
    undoschrittbeginnen();
    linie(10, 10, 50, 50);
    boganfuegen(0, 100, 100, 20, 20, 0, 360, 0);
    undoneuesobjekt(objektanzahl);
    const auto behalten = [&](const char* eintrag) {
        // Both objects are marked afresh on each call, since the command before left only one of
        // them marked. The pair returned is line first, circle second.
        markierungen[1] = markierungen[2] = 1;
        auswahlauswerten();
        fenster->findChild<QAction*>(QString::fromLatin1(eintrag))->trigger();
        return std::pair<int, int>(markierungen[1], markierungen[2]);
    };
    EXPECT_EQ(behalten("Kreise5"), std::make_pair(0, 1));
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(behalten("Linien5"), std::make_pair(1, 0));
    EXPECT_EQ(auswahlvorhanden, 1);
}
