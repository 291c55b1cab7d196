// The tool and group buttons on the real window: every row of every bar,
// the variant switches, the last tool of each group, help mode, right
// clicks, the snap switches, and the order in which a button starts its tool.
#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string_view>
#include <vector>

#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "shell/befehlstabellen.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zwischenablage.h"

namespace {

// Opens the real main window for each test and listens at two of its hooks. A tool start notes the
// tool code in force at that moment and whether the selection is to be kept; a request for help
// notes its topic. Tests press buttons either with a real mouse click or through knopfklick with
// the table row.
class Werkzeugknoepfe : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        TFenster& f = starten();
        // Without an active window Qt gives no widget the keyboard focus, and key presses depend
        // on it.
        QApplication::setActiveWindow(&f);
        f.startparameterspion = [this] {
            starts.push_back(aktwerkzeug);
            // Reads 1 if either flag is set. Both are back at 0 once the click is over, so they
            // have to be caught here, during the start.
            behaltenbeimstart.push_back(auswahlbehalten | nullpunktstartaktiv);
        };
        f.hilfethemazeigen = [this](int id) { themen.push_back(id); };
    }
    void TearDown() override {
        // Needs the window, so it comes before the tear-down of the base class.
        fenster->kontexthilfesetzen(false);
        winkelraster = 0;
        Programmlauf::TearDown();
    }

    // The name must be that of a row in the tool tables, spelled as there: the result is
    // dereferenced in any case.
    static const Werkzeugknopf& zeile(const char* name) {
        const Werkzeugknopf* k = werkzeugknopfzeile(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return *k;
    }
    QToolButton* knopf(const QString& name) const { return fenster->findChild<QToolButton*>(name); }
    void klicken(const char* name) {
        QTest::mouseClick(knopf(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Asks whether the panel itself has been hidden. A panel inside a hidden parent still counts
    // as shown, and a name that no widget has counts as not shown.
    bool gezeigt(const char16_t* name) const {
        const auto* w = fenster->findChild<QWidget*>(QString::fromUtf16(name));
        return w && !w->isHidden();
    }

    std::vector<int> starts, behaltenbeimstart, themen;
};

// The commands on the selection wait for one (none exists here).
bool auswahlbefehl(const Werkzeugknopf& k) {
    // The spelling must match the tables exactly, small first letter included, since the
    // comparison heeds case.
    static const std::set<std::u16string_view> namen{
        u"Toolbutton77",  u"Toolbutton36",  u"Toolbutton72",  u"Toolbutton146",  u"toolbutton124",
        u"Toolbutton134", u"Toolbutton144", u"Toolbutton136", u"Toolbutton137",
        u"SpeedButton61"};
    return namen.contains(k.name);
}

// Works out from a table row whether its button should be enabled in a new, empty drawing. The
// order of the tests counts: the named exceptions go before the flags, and a row marked direkt is
// settled by its handler before the question of a selection comes up.
bool erwartetfrei(const Werkzeugknopf& k) {
    // Undo and redo follow what the store can do: nothing in a new drawing.
    if (k.name == std::u16string_view(u"ToolButton21")) return undobefehlaktiv == 1;
    if (k.name == std::u16string_view(u"ToolButton22")) return redobefehlaktiv == 1;
    // The paste button follows the clipboard.
    if (k.name == std::u16string_view(u"ToolButton140")) return zwischenablageeinfuegbar();
    // Switches and rows without an action are free even when they have no handler.
    if (k.art & (knopf::umschalter | knopf::ohneaktion)) return true;
    if (k.art & knopf::befehl) return k.handler != nullptr && !auswahlbefehl(k);
    if (k.art & knopf::direkt) return k.handler != nullptr;
    // A tool on the selection ("Paralleldrehen zu Referenzlinie") waits too.
    if (auswahlbefehl(k)) return false;
    // What is left are plain tools, which are free once the family of their tool code is built.
    return werkzeugfamiliegebaut(k.werkzeug);
}

}  // namespace

TEST_F(Werkzeugknoepfe, EveryRowIsAButtonThatStartsItsToolAndRemembersIt) {
    int zeilen = 0;
    std::set<QString> namen;
    for (const Werkzeugleiste& l : werkzeugleisten()) {
        for (const Werkzeugknopf& k : l.knoepfe) {
            ++zeilen;
            const QString name = QString::fromUtf16(k.name);
            SCOPED_TRACE(name.toStdString());
            // Inserting a name a second time reports false, which gives away a button listed in
            // two rows.
            EXPECT_TRUE(namen.insert(name).second) << "one row per button";
            QToolButton* b = knopf(name);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->toolTip(), QString::fromUtf16(k.hinweis));
            EXPECT_EQ(b->accessibleName(), QString::fromUtf16(k.hinweis));
            // A hidden action cannot be triggered: Qt disables it.
            EXPECT_EQ(b->isEnabled(), !k.verborgen && erwartetfrei(k));
            // Rows without a tool code, commands and switches are checked up to here but not
            // pressed, since the rest is about the tool code and its slot.
            if (k.werkzeug == 0 || (k.art & (knopf::befehl | knopf::umschalter))) continue;
            // The code, the slot and the help context get values that differ from the expected
            // ones, so a row that fails to write one of them is noticed.
            aktwerkzeug = 9999;
            if (k.slot) *k.slot = -1;
            starts.clear();
            hilfekontext = 0;
            // Called directly rather than by mouse, because Qt passes no click on to a disabled
            // button and the rows that are disabled here are to be tested as well.
            fenster->knopfklick(k);
            EXPECT_EQ(hilfekontext, k.hilfeid);
            EXPECT_EQ(aktwerkzeug, k.werkzeug);
            if (k.slot) {
                EXPECT_EQ(*k.slot, k.werkzeug);
            }
            // Rows marked ohnestart set their code but must not start the tool.
            EXPECT_EQ(starts.size(), (k.art & knopf::ohnestart) ? 0u : 1u);
            EXPECT_TRUE(fenster->aktion(name)->isChecked());
        }
    }
    // Guards against empty or shortened tables, with which the loops above would pass without
    // testing much.
    EXPECT_GT(zeilen, 150);
}

TEST_F(Werkzeugknoepfe, ButtonsSetTheVariantSwitchesOfTheirTools) {
    struct Fall {
        const char* knopf;
        std::uint8_t* schalter;
        std::uint8_t wert;
    };
    // A button may stand here several times, once for each switch it has to set. ToolButton88, for
    // example, must clear both beidetrimmen and mehrfachtrimmen, so that nothing is left over from
    // the variant chosen before.
    const Fall faelle[] = {
        {"ToolButton89", &beidetrimmen, 1},
        {"ToolButton88", &beidetrimmen, 0},
        {"ToolButton172", &mehrfachtrimmen, 1},
        {"ToolButton88", &mehrfachtrimmen, 0},
        {"ToolButton94", &fasenmodus, 2},
        {"ToolButton93", &fasenmodus, 1},
        {"ToolButton90", &fasenmodus, 0},
        {"ToolButton97", &abrundenmodus, 2},
        {"ToolButton96", &abrundenmodus, 1},
        {"ToolButton95", &abrundenmodus, 0},
        {"ToolButton130", &kreisebeidetrimmen, 1},
        {"ToolButton129", &kreisebeidetrimmen, 0},
        {"ToolButton98", &masskettehorizontal, 1},
        {"ToolButton99", &masskettevertikal, 1},
        {"ToolButton99", &masskettehorizontal, 0},
        {"ToolButton100", &masskettevertikal, 0},
        {"ToolButton196", &ohnemasslinie, 1},
        {"ToolButton92", &ohnemasslinie, 0},
        {"ToolButton198", &masssummezeigen, 1},
        {"ToolButton92", &masssummezeigen, 0},
        {"ToolButton87", &zoommodus, 1},
        {"ToolButton91", &zoommodus, 2},
        {"ToolButton104", &zoommodus, 3},
        {"ToolButton107", &rastermitdrehen, 0},
        {"ToolButton111", &rastermitdrehen, 1},
        {"ToolButton105", &koordinatenursprungsetzen, 1},
        {"ToolButton105", &rasterursprungsetzen, 0},
        {"ToolButton106", &rasterursprungsetzen, 1},
        {"ToolButton106", &koordinatenursprungsetzen, 0},
        {"ToolButton108", &koordinatenursprungsetzen, 1},
        {"ToolButton109", &rasterursprungsetzen, 0},
        {"ToolButton20", &mehrfachpolygonzug, 1},
        {"ToolButton184", &splinedurchpunkte, 1},
        {"ToolButton85", &splinedurchpunkte, 0},
    };
    // The switch first gets a value that differs from the expected one: 0 where 1 is expected,
    // otherwise 1. An expected 2 therefore starts from 1, and a button that leaves the switch
    // alone fails.
    for (const Fall& f : faelle) {
        *f.schalter = f.wert == 1 ? 0 : 1;
        fenster->knopfklick(zeile(f.knopf));
        EXPECT_EQ(*f.schalter, f.wert) << f.knopf;
    }
    // The display of the sum comes with the button that turns the sum on, and has to go again when
    // a tool without it is chosen.
    fenster->knopfklick(zeile("ToolButton198"));
    EXPECT_FALSE(fenster->findChild<QWidget*>("Masanzeige")->isHidden());
    fenster->knopfklick(zeile("ToolButton69"));
    EXPECT_TRUE(fenster->findChild<QWidget*>("Masanzeige")->isHidden());
}

TEST_F(Werkzeugknoepfe, SomeButtonsStartBeforeTheCodeOrKeepTheSelection) {
    struct Fall {
        const char* knopf;
        int codebeimstart;
        int behalten;
    };
    // Every case begins with tool 1. A 1 in the second column therefore means that the start ran
    // while the old code was still in force, and any other number that the new code had been
    // written before it. ToolButton105 starts with 132, ToolButton106 still with 1. The third
    // column is the keep flag seen during the start.
    const Fall faelle[] = {
        {"ToolButton105", 132, 0}, {"ToolButton106", 1, 1}, {"ToolButton108", 1, 1},
        {"ToolButton107", 135, 0}, {"ToolButton111", 1, 0}, {"ToolButton109", 1, 1},
        {"ToolButton87", 107, 1},  {"ToolButton119", 1, 0},
    };
    for (const Fall& f : faelle) {
        aktwerkzeug = 1;
        starts.clear();
        behaltenbeimstart.clear();
        fenster->knopfklick(zeile(f.knopf));
        ASSERT_EQ(starts.size(), 1u) << f.knopf;
        EXPECT_EQ(starts[0], f.codebeimstart) << f.knopf;
        EXPECT_EQ(behaltenbeimstart[0], f.behalten) << f.knopf;
        // Both flags hold for the one start only. Left at 1 they would affect the next tool as
        // well.
        EXPECT_EQ(auswahlbehalten, 0);
        EXPECT_EQ(nullpunktstartaktiv, 0);
    }
    // "Linien trimmen (beide)" writes its slot before the start, the first does not.
    for (const char* k : {"ToolButton89", "ToolButton88"}) {
        // With the slot at 0, the spy reads 101 if the slot was written before the start and 0 if
        // it was written after it. Either way it must hold 101 once the click is over.
        letzteswerkzeugtrimmen = 0;
        int slotbeimstart = -1;
        // Takes the place of the fixture's spy. It refers to a variable of this pass, so each pass
        // sets its own.
        fenster->startparameterspion = [&] { slotbeimstart = letzteswerkzeugtrimmen; };
        fenster->knopfklick(zeile(k));
        EXPECT_EQ(slotbeimstart, std::string_view(k) == "ToolButton89" ? 101 : 0) << k;
        EXPECT_EQ(letzteswerkzeugtrimmen, 101);
    }
}

TEST_F(Werkzeugknoepfe, TheSpaceBarTurnsTheLineButtonAndTheGroupRestoresTheLastTool) {
    EXPECT_TRUE(gezeigt(u"pfeilpanel")) << "the window opens with the pointer group";
    EXPECT_TRUE(knopf("Toolbutton158")->isChecked());
    klicken("Toolbutton161");
    klicken("ToolButton119");
    EXPECT_EQ(aktwerkzeug, 1);
    // The space bar goes from tool 1 to its variant 7 on the same button. The button keeps the
    // variant: after a detour to tool 8, a click on ToolButton119 gives 7 and not 1.
    QTest::keyClick(fenster.get(), Qt::Key_Space);
    EXPECT_EQ(aktwerkzeug, 7);
    klicken("ToolButton122");
    EXPECT_EQ(aktwerkzeug, 8);
    klicken("ToolButton119");
    EXPECT_EQ(aktwerkzeug, 7);
    EXPECT_EQ(letzteswerkzeuglinien, 7);
    // Each group has a slot with its last tool. Going to the construction group and back must
    // bring 7 again from the slot of the line group.
    klicken("Toolbutton165");
    EXPECT_EQ(aktwerkzeug, letzteswerkzeugkonstruktion);
    klicken("Toolbutton161");
    EXPECT_EQ(aktwerkzeug, 7);
    EXPECT_TRUE(gezeigt(u"Linienpanel"));

    // "Bogen zum Vollkreis erweitern" is a trim code kept in the construction slot.
    fenster->knopfklick(zeile("ToolButton60"));
    EXPECT_EQ(aktwerkzeug, 125);
    EXPECT_EQ(letzteswerkzeugkonstruktion, 125);
    // The trim slot must not take the 125, or the trim group would come up with a tool that
    // belongs to the construction group.
    EXPECT_EQ(letzteswerkzeugtrimmen, 101);
    klicken("Toolbutton161");
    klicken("Toolbutton165");
    EXPECT_EQ(aktwerkzeug, 125);
}

TEST_F(Werkzeugknoepfe, EveryGroupButtonShowsItsPanelAndStartsItsTool) {
    for (const Gruppenknopf& g : gruppenknoepfe()) {
        const QString name = QString::fromUtf16(g.name);
        SCOPED_TRACE(name.toStdString());
        QToolButton* b = knopf(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromUtf16(g.hinweis));
        starts.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(hilfekontext, g.hilfeid);
        // A group with a slot starts the tool remembered there, one without a slot its fixed tool.
        EXPECT_EQ(aktwerkzeug, g.slot ? *g.slot : g.werkzeug);
        EXPECT_EQ(starts.size(), 1u);
        EXPECT_TRUE(b->isChecked());
        // Of all the group panels, exactly the one of the pressed group may be showing, so the
        // panel of the group before must have been hidden.
        for (const char16_t* p : gruppenpanels())
            EXPECT_EQ(gezeigt(p), std::u16string_view(p) == g.panel)
                << QString::fromUtf16(p).toStdString();
        // The group's own bar is what shows, and the fill controls only with areas.
        for (const Werkzeugleiste& l : werkzeugleisten()) {
            // Bars that belong to no panel or to that of another group are passed over.
            if (!l.panel || std::u16string_view(l.panel) != g.panel) continue;
            EXPECT_TRUE(
                fenster->findChild<QWidget*>(QString::fromUtf16(l.name))->isVisibleTo(fenster.get()))
                << QString::fromUtf16(l.name).toStdString();
        }
        // Expects a field to be visible exactly when the given panel is that of the current group.
        // isVisibleTo also takes in the parents between the field and the window, so a field in a
        // hidden panel counts as hidden.
        const auto mit = [&](const char* feld, std::u16string_view panel) {
            EXPECT_EQ(fenster->findChild<QWidget*>(QString::fromLatin1(feld))
                          ->isVisibleTo(fenster.get()),
                      std::u16string_view(g.panel) == panel)
                << feld;
        };
        mit("ComboBox1", u"Flaechen1panel");
        mit("FontlistCL", u"Textpanel");
        mit("ComboBox2", u"Hilfslinienpanel");
    }
}

TEST_F(Werkzeugknoepfe, NoTwoControlsOfTheWindowShareAName) {
    // Handlers and tests find controls by name; a second one of a name hides the first.
    std::map<QString, int> namen;
    // Forms of their own (tool windows, dialogs) have their own names.
    for (const QWidget* w : fenster->findChildren<QWidget*>())
        if (w->window() == fenster.get() && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            ++namen[w->objectName()];
    // Widgets without a name and Qt's own inner ones, whose names begin with qt_, were left out of
    // the count.
    for (const auto& [name, anzahl] : namen) EXPECT_EQ(anzahl, 1) << name.toStdString();
}

TEST_F(Werkzeugknoepfe, OnlyGradientBitmapAndAreaGroupsKeepTheHatchPanel) {
    QWidget* textur = fenster->findChild<QWidget*>(QStringLiteral("Texturpanel"));
    QWidget* schraffur = fenster->findChild<QWidget*>(QStringLiteral("Schraffurpanel"));
    ASSERT_TRUE(textur && schraffur);
    struct Fall {
        const char* gruppe;
        bool textur, schraffur;
    };
    // The two flags say whether the texture and the hatch panel survive the change to the group.
    // One group keeps both, two keep only the hatch panel, and the line group closes both.
    for (const Fall& f : {Fall{"Toolbutton164", false, true}, Fall{"Toolbutton35", false, true},
                          Fall{"Toolbutton163", true, true}, Fall{"Toolbutton161", false, false}}) {
        // Both panels are opened again before each click, since the case before may have closed
        // them.
        textur->show();
        schraffur->show();
        klicken(f.gruppe);
        EXPECT_EQ(textur->isVisible(), f.textur) << f.gruppe;
        EXPECT_EQ(schraffur->isVisible(), f.schraffur) << f.gruppe;
    }
}

TEST_F(Werkzeugknoepfe, InHelpModeAButtonOnlyShowsItsTopic) {
    klicken("Toolbutton161");
    klicken("ToolButton119");
    // Gives the slot a known value, so that a change by one of the clicks in help mode would show.
    letzteswerkzeuglinien = 1;
    fenster->kontexthilfesetzen(true);
    starts.clear();
    klicken("ToolButton122");
    klicken("Toolbutton165");
    klicken("ToolButton24");
    // One topic for each click, in the order of the clicks: a tool button, a group button and a
    // snap switch.
    EXPECT_EQ(themen, (std::vector<int>{1302, 1400, 507}));
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(aktwerkzeug, 1);
    EXPECT_EQ(letzteswerkzeuglinien, 1);
    EXPECT_EQ(fangenendpunkte, 0);
    // Showing a topic does not end help mode, which is why three clicks in a row can work.
    EXPECT_TRUE(fenster->kontexthilfeaktiv());
    // Qt changes the pressed state of a checkable button by itself when it is clicked. In help
    // mode the buttons must nevertheless look as they did before: the old tool and its group
    // pressed, the clicked ones not.
    EXPECT_TRUE(knopf("ToolButton119")->isChecked());
    EXPECT_FALSE(knopf("ToolButton122")->isChecked());
    EXPECT_FALSE(knopf("ToolButton24")->isChecked());
    EXPECT_TRUE(knopf("Toolbutton161")->isChecked());
    EXPECT_TRUE(gezeigt(u"Linienpanel"));
    EXPECT_FALSE(gezeigt(u"Konstruieren1panel"));
}

TEST_F(Werkzeugknoepfe, SnapSwitchesToggle) {
    for (const char* n : {"ToolButton24", "ToolButton45", "ToolButton195"}) {
        const Werkzeugknopf& k = zeile(n);
        // The value before is read rather than assumed, so the test holds whichever way the switch
        // stands at the start. The first click must turn it over and the second bring it back.
        const std::uint8_t vorher = *k.schaltwert;
        const int werkzeug = aktwerkzeug;
        klicken(n);
        EXPECT_NE(*k.schaltwert, vorher) << n;
        // The pressed look and the stored value are two separate states and have to agree after
        // each click.
        EXPECT_EQ(knopf(n)->isChecked(), *k.schaltwert == 1) << n;
        klicken(n);
        EXPECT_EQ(*k.schaltwert, vorher) << n;
        EXPECT_EQ(knopf(n)->isChecked(), vorher == 1) << n;
        EXPECT_EQ(aktwerkzeug, werkzeug);
    }
}

TEST_F(Werkzeugknoepfe, ARightClickOpensTheOptionsAndNeverTheCommand) {
    bool gefragt = false;
    // The answer is set up before the click, as the dialog runs inside it. Rejecting closes the
    // dialog, and the flag proves that it came up.
    dialoge.answerDialog([&](QDialog&) {
        gefragt = true;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(knopf("toolbutton3"), Qt::RightButton);
    EXPECT_TRUE(gefragt) << "the saving options";
    // A snap button's dialog is not there: nothing happens at all.
    const std::uint8_t vorher = fangenendpunkte;
    QTest::mouseClick(knopf("ToolButton24"), Qt::RightButton);
    EXPECT_EQ(fangenendpunkte, vorher);
    EXPECT_EQ(knopf("ToolButton24")->isChecked(), vorher == 1);
}

TEST_F(Werkzeugknoepfe, PointerButtonsCancelAnOpenTransformPanelFirst) {
    int abgebrochen = 0;
    auto* abbruch = new QPushButton(fenster.get());
    // knopfklick finds the cancel button of the panel by this object name. The button made here
    // counts its clicks and, as the cancelling does, puts tool 100 in force.
    abbruch->setObjectName("SpeedButton24");
    QObject::connect(abbruch, &QPushButton::clicked, [&] {
        ++abgebrochen;
        aktwerkzeug = 100;
    });
    aktwerkzeug = 600;
    fenster->knopfklick(zeile("Toolbutton9"));
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(aktwerkzeug, 100);
    // With tool 1 in force there is nothing to cancel: the count stays at 1 and the new tool
    // simply takes over.
    aktwerkzeug = 1;
    fenster->knopfklick(zeile("SpeedButton61"));
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(aktwerkzeug, 142);
}

TEST_F(Werkzeugknoepfe, AGroupButtonPressesTheButtonOfItsLastTool) {
    klicken("Toolbutton161");
    klicken("ToolButton125");
    klicken("Toolbutton165");
    // Presses the wrong button of the line group on purpose. Coming back to the group must press
    // the button of tool 3 again, not leave what happened to be pressed.
    knopf("ToolButton119")->setChecked(true);
    klicken("Toolbutton161");
    EXPECT_EQ(aktwerkzeug, 3);
    EXPECT_TRUE(knopf("ToolButton125")->isChecked());
}

TEST_F(Werkzeugknoepfe, InvertingTheSelectionIsAMenuCommandThatTakesThePointer) {
    aktwerkzeug = 1;
    QAction* a = fenster->aktion("Auswahlumkehren1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Auswahl &umkehren");
    // Triggered with tool 1 in force, the command itself has to change to the pointer, tool 100,
    // and leave the click step at 1.
    a->trigger();
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(klickschritt1, 1);
}

TEST_F(Werkzeugknoepfe, ThePolygonSnapSwitchesAreKeptForTheNextRun) {
    // Runs with both values, so that neither a fixed start value nor a switch that is never stored
    // can pass.
    for (const std::uint8_t an : {1, 0}) {
        // Clicks only those switches that do not yet stand as wanted, as a click turns them over.
        for (const char* n : {"ToolButton194", "ToolButton195"})
            if (knopf(QString::fromLatin1(n))->isChecked() != (an == 1)) klicken(n);
        ASSERT_EQ(fangenpolygonlinienschnitt, an);
        ASSERT_EQ(fangenpolygonschnitt, an);
        // Closing is what writes the settings, so the file can be read only after this call.
        ASSERT_TRUE(fenster->FormCloseQuery());
        const QByteArray ini = inilesen();
        EXPECT_TRUE(ini.contains(QByteArray("Button7=") + char('0' + an))) << ini.toStdString();
        EXPECT_TRUE(ini.contains(QByteArray("Button8=") + char('0' + an)));
        fenster.reset();
        // The switches are globals and outlive the window. Turning them to the opposite value
        // makes sure that only the settings read by the new start can bring the old one back.
        fangenpolygonlinienschnitt = fangenpolygonschnitt = 1 - an;
        inidateinamezaehler = 0;
        starten();
        EXPECT_EQ(fangenpolygonlinienschnitt, an);
        EXPECT_EQ(fangenpolygonschnitt, an);
        EXPECT_EQ(knopf("ToolButton195")->isChecked(), an == 1);
    }
}

TEST_F(Werkzeugknoepfe, ARightClickWithoutOptionsDoesNothingOnAnyButton) {
    for (const Werkzeugleiste& l : werkzeugleisten())
        for (const Werkzeugknopf& k : l.knoepfe) {
            // Rows with options of their own are left out, since a right click on them may open a
            // dialog that nobody answers here.
            if (k.rechts) continue;
            const QString name = QString::fromUtf16(k.name);
            QToolButton* b = knopf(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            const bool gedrueckt = b->isChecked();
            const std::uint16_t werkzeug = aktwerkzeug;
            // The 0 merely fills the variable for rows without a switch; it is not compared, as
            // the check below asks for the switch again.
            const std::uint8_t schalter = k.schaltwert ? *k.schaltwert : 0;
            starts.clear();
            QTest::mouseClick(b, Qt::RightButton);
            EXPECT_EQ(aktwerkzeug, werkzeug) << name.toStdString();
            EXPECT_TRUE(starts.empty()) << name.toStdString();
            EXPECT_EQ(b->isChecked(), gedrueckt) << name.toStdString();
            if (k.schaltwert) {
                EXPECT_EQ(*k.schaltwert, schalter) << name.toStdString();
            }
        }
}
