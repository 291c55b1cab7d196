// The group name dialog, the group chooser and the duplicate searches' dialog
// on the real main window: the commands that open them, what the user types
// or picks, and what reaches the store.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "dialogs/duplikatesuchen.h"
#include "dialogs/gruppenauswahl.h"
#include "dialogs/gruppendialog.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/duplikate.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "platform/ui/radiogruppe.h"
#include "shell/shellfixture.h"

namespace {

using platform::MsgResult;

// Types the text into the field key by key (QTest's key names are ASCII only).
void tippen(QWidget* feld, const QString& text) {
    // Each character goes out as a full press and release with Qt::Key_unknown, and the text
    // argument carries the real character, so the "ü" of "Tür" arrives too. An empty text sends no
    // event at all and leaves the field as the dialog opened it.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Fixture for dialogs opened by real commands. Objects live in slots 1 to objektanzahl, and an
// undone object keeps its slot but no longer counts as live, so the helpers test objektlebt before
// they read a slot. An answer has to be queued in dialoge before the command that opens the dialog
// runs.
class Gruppendialoge : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        // The Ctrl state is a global that decides whether grouping asks for a name. It is cleared
        // before and after each test so that a key event of one test cannot flip the next.
        strgtaste = 0;
        undoschrittbeginnen();
    }
    void TearDown() override {
        strgtaste = 0;
        Programmlauf::TearDown();
    }

    // A vertical line at a pixel column of the view, in a step of its own.
    static std::int32_t strich(double px, std::int32_t farbe = 0) {
        // The step is opened before the line is appended, so one undo removes this line and
        // nothing drawn earlier. The rows 20 and 60 are fixed: two calls with the same px and
        // colour give exact duplicates, which the duplicate searches below rely on.
        undoschrittbeginnen();
        linieanfuegen(farbe, px, 20, px, 60);
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }
    // Selects exactly the last n live slots.
    static void letztewaehlen(std::int32_t n) {
        // Walks down from the highest slot and counts down for live slots alone, so dead slots
        // left by an undo do not use up n. If n exceeds the live slots, the loop ends at slot 1
        // with all of them marked. The selection is evaluated once, after the last mark.
        auswahlaufheben();
        for (std::int32_t s = objektanzahl; s >= 1 && n > 0; --s)
            if (objektlebt(s)) {
                markierungsetzen(s, 1);
                --n;
            }
        auswahlauswerten();
    }
    // Selects exactly the live lines.
    static void linienwaehlen() {
        // Picks by type instead of by position, so the lines are found again after an undo
        // whatever slots the group markers took.
        auswahlaufheben();
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (objektlebt(s) && objekttyplesen(s) == oaLinie) markierungsetzen(s, 1);
        auswahlauswerten();
    }
    // The last n slots become a group of that name; its begin marker's slot.
    static std::int32_t gruppieren(std::int32_t n, const QString& name) {
        // n counts live slots, markers included, not drawn objects. The name has to be in
        // neuergruppenname before gruppebilden runs, because no dialog supplies it here.
        letztewaehlen(n);
        neuergruppenname = name;
        gruppebilden();
        auswahlaufheben();
        // Searches from the top, so with two groups of one name, such as the two called "Tisch",
        // the one in the higher slot is returned. Slots start at 1, which leaves 0 free to mean
        // that no such group was found.
        for (std::int32_t s = objektanzahl; s >= 1; --s)
            if (objektlebt(s) && objekttyplesen(s) == oaGruppenanfang) {
                QString n2;
                gruppennamelesen(s, n2);
                if (n2 == name) return s;
            }
        return 0;
    }
    static int lebende(TObjektart art) {
        int n = 0;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            n += objektlebt(s) && objekttyplesen(s) == art ? 1 : 0;
        return n;
    }
    // The names of the live groups, in slot order.
    static QStringList gruppennamen() {
        // A group without a name adds an empty string. One unnamed group therefore gives a list of
        // one entry, which differs from the empty list of a drawing without groups.
        QStringList l;
        for (std::int32_t s = 1; s <= objektanzahl; ++s)
            if (objektlebt(s) && objekttyplesen(s) == oaGruppenanfang) {
                QString n;
                gruppennamelesen(s, n);
                l << n;
            }
        return l;
    }
    // Two selected lines as the grouping command finds them.
    static void zweigewaehlte() {
        strich(100);
        strich(120);
        letztewaehlen(2);
    }
    // The "Gruppen mit Namen" box of the main window, checked by default.
    QCheckBox* mitnamen() const {
        return fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox18"));
    }
    // The name dialog's answer: types the name and presses OK.
    void nameantworten(const QString& name, QString* titel = nullptr) {
        // Queues the answer and returns; the lambda runs later, when a command opens the dialog.
        // The name is copied into it, but titel is a plain pointer and must stay valid until that
        // command has returned. Passing back d.result() lets the button decide the outcome: if OK
        // is disabled, the click does not accept.
        dialoge.answerDialog([name, titel](QDialog& d) {
            if (titel) *titel = d.windowTitle();
            d.show();
            tippen(d.findChild<QLineEdit*>(QStringLiteral("Edit1")), name);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            return d.result();
        });
    }
};

// ---- The group name dialog -----------------------------------------------------------------

TEST_F(Gruppendialoge, ReservedNamesDisableOkOnlyWhenTypedExactly) {
    // The comparison is exact: other case ("wand"), a longer word ("Wandregal") or a trailing
    // space ("Wand ") leaves OK enabled, and so does an empty name.
    const struct {
        const char* name;
        bool frei;
    } faelle[] = {
        {"Wand", false}, {"Mauerlinien", false}, {"Tür", false},      {"Mauerdurchbruch", false},
        {"wand", true},  {"Wände", true},        {"Wandregal", true}, {"Wand ", true},
        {"", true}};
    for (const auto& f : faelle) {
        // A new dialog for each case, since the typed keys would otherwise be appended to the
        // previous name.
        TGruppendialog d(fenster.get());
        d.show();
        tippen(d.Edit1, QString::fromUtf8(f.name));
        EXPECT_EQ(d.BitBtn1->isEnabled(), f.frei) << f.name;
    }

    // Enter on a refused name neither closes the dialog nor groups.
    zweigewaehlte();
    // The dialog is shown directly and no command runs, so the group found further down was formed
    // by the dialog's own OK handling.
    TGruppendialog d(fenster.get());
    d.show();
    tippen(d.Edit1, QStringLiteral("Wand"));
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(lebende(oaGruppenanfang), 0);
    // One more letter and Enter groups under that name.
    tippen(d.Edit1, QStringLiteral("e"));
    // The earlier Enter left "Wand" in the field, so the typed letter makes it "Wande", which is
    // no reserved name.
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(gruppennamen(), QStringList{QStringLiteral("Wande")});
    EXPECT_EQ(eingabepause, 1);
}

// An empty name is a valid answer and stays empty. The two lines were drawn in steps of their own,
// so a single undo has to take away the group and leave both of them.
TEST_F(Gruppendialoge, OkGroupsTheSelectionInOneUndoStepEvenWithoutAName) {
    zweigewaehlte();
    QString titel;
    nameantworten(QString(), &titel);
    fenster->aktion(QStringLiteral("Gruppieren2"))->trigger();
    EXPECT_EQ(titel, "Gruppieren von Objekten");
    EXPECT_EQ(gruppennamen(), QStringList{QString()});
    // Grouping consumes the selection, which is why the other tests select the lines again before
    // they group a second time.
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(aktwerkzeug, 100);
    fenster->Undo1Click();
    EXPECT_EQ(lebende(oaGruppenanfang), 0);
    EXPECT_EQ(lebende(oaLinie), 2);
}

// ---- Ctrl and "Gruppen mit Namen" ----------------------------------------------------------

TEST_F(Gruppendialoge, CtrlInvertsGruppenMitNamen) {
    // Key shortcuts are delivered to the active window, so Ctrl+G below would do nothing without
    // this. The assertion ends the test early if the platform does not activate the window.
    QApplication::setActiveWindow(fenster.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    ASSERT_TRUE(mitnamen()->isChecked());  // the default

    // The menu item without Ctrl asks for the name.
    zweigewaehlte();
    nameantworten(QStringLiteral("Regal"));
    fenster->aktion(QStringLiteral("Gruppieren2"))->trigger();
    // shown() adds up over the whole test. It stays at 1 through the next two groupings, which ask
    // nothing, and reaches 2 with the last one.
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(gruppennamen(), QStringList{QStringLiteral("Regal")});

    // Ctrl+G holds Ctrl: no dialog, an unnamed group.
    fenster->Undo1Click();
    // The grouping cleared the selection, so the two lines are marked again before the shortcut.
    linienwaehlen();
    QTest::keyClick(fenster.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dialoge.shown().size(), 1u);
    // A grouping that asks nothing uses this fixed name, unlike an empty name confirmed in the
    // dialog, which stays empty.
    EXPECT_EQ(gruppennamen(), QStringList{QStringLiteral("unbenannte Gruppe")});
    EXPECT_EQ(auswahlvorhanden, 0);

    // The box cleared: the reverse.
    fenster->Undo1Click();
    // From here the roles swap. The dialog appears when exactly one of the two holds: the box is
    // checked or Ctrl is down.
    mitnamen()->setChecked(false);
    letztewaehlen(2);
    fenster->aktion(QStringLiteral("Gruppieren2"))->trigger();
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(gruppennamen(), QStringList{QStringLiteral("unbenannte Gruppe")});
    fenster->Undo1Click();
    linienwaehlen();
    nameantworten(QStringLiteral("Schrank"));
    QTest::keyClick(fenster.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dialoge.shown().size(), 2u);
    EXPECT_EQ(gruppennamen(), QStringList{QStringLiteral("Schrank")});
    // The settings keep the box's state.
    EXPECT_EQ(gruppenmitnamen, 0);
}

// Both handlers group the selection but treat an open tool differently: Gruppieren1Click leaves
// tool 600 and its panel alone, Gruppieren2Click returns to tool 100 and hides the panel.
TEST_F(Gruppendialoge, MenuGroupingCancelsAnOpenPanelTheContextVersionDoesNot) {
    zweigewaehlte();
    // With the box cleared and Ctrl up neither handler opens a dialog, so no answer is queued.
    mitnamen()->setChecked(false);
    fenster->ToolButton77Click();  // the rotation panel
    ASSERT_EQ(aktwerkzeug, 600);
    // Set by hand because no real context menu is opened; the handler has to clear it.
    kontextmenuoffen = 1;
    fenster->Gruppieren1Click();
    EXPECT_EQ(kontextmenuoffen, 0);
    EXPECT_EQ(lebende(oaGruppenanfang), 1);
    EXPECT_EQ(aktwerkzeug, 600);
    // isVisibleTo asks whether the panel is hidden relative to the window, so the result does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(fenster->Drehpanel->isVisibleTo(fenster.get()));

    fenster->Undo1Click();
    linienwaehlen();
    fenster->Gruppieren2Click();
    EXPECT_EQ(lebende(oaGruppenanfang), 1);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_FALSE(fenster->Drehpanel->isVisibleTo(fenster.get()));
}

// ---- The group chooser ---------------------------------------------------------------------

TEST_F(Gruppendialoge, ChooserListsDrawnTopLevelGroupsOfTheLayerOnceAndPicksWalls) {
    // Each group stands for one rule of the list: "Tisch" twice must appear once, "Mauerlinien"
    // appears as "Wand", "Innen" is hidden inside "Aussen", "Andere" ends up on another layer,
    // "Fern" is not drawn and the last group has no name.
    strich(10);
    gruppieren(1, QStringLiteral("Tisch"));
    strich(30);
    gruppieren(1, QStringLiteral("Tisch"));
    strich(50);
    gruppieren(1, QStringLiteral("Mauerlinien"));
    strich(70);
    gruppieren(1, QStringLiteral("Mauerlinien"));
    strich(90);
    gruppieren(1, QStringLiteral("Innen"));
    strich(110);
    // The 4 slots are the begin marker, line and end marker of "Innen" plus the line at 110.
    gruppieren(4, QStringLiteral("Aussen"));  // holds "Innen"
    strich(130);
    const std::int32_t andere = gruppieren(1, QStringLiteral("Andere"));
    // Pixel column 100000 lies far outside the view, so the redraw does not mark this group as
    // drawn.
    strich(100000);
    const std::int32_t fern = gruppieren(1, QStringLiteral("Fern"));
    strich(150);
    gruppieren(1, QString());
    // The drawn flags come from the last redraw, so a full one has to run after all groups exist
    // and before the chooser opens.
    teilneuzeichnen = 0;  // a full redraw
    fenster->Figurzeichnen();
    ASSERT_EQ(gezeichnetlesen(fern), 0);
    // Drawn, but on another layer.
    planteilsetzen(andere, static_cast<std::uint8_t>(aktplanteil + 1));
    // The layer is changed after the redraw on purpose: the flag is still 1, so if "Andere" is
    // missing from the list, the layer alone is the reason.
    ASSERT_EQ(gezeichnetlesen(andere), 1);

    QStringList liste;
    QString titel;
    dialoge.answerDialog([&](QDialog& d) {
        titel = d.windowTitle();
        d.show();
        auto* box = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        for (int i = 0; i < box->count(); ++i) liste << box->item(i)->text();
        // Without a match no row is made current, and the checks below fail instead of the lambda
        // using an empty result.
        const auto treffer = box->findItems(QStringLiteral("Wand"), Qt::MatchExactly);
        if (!treffer.isEmpty()) box->setCurrentItem(treffer.front());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        return d.result();
    });
    fenster->Gruppe1Click();
    EXPECT_EQ(titel, "Gruppe auswählen");
    // Sorted because the test does not fix the order in which the chooser lists the names.
    std::sort(liste.begin(), liste.end());
    EXPECT_EQ(liste, (QStringList{"Aussen", "Tisch", "Wand"}));
    // What is kept is the name as displayed, not the stored "Mauerlinien".
    EXPECT_EQ(gruppenauswahlname, "Wand");
    EXPECT_EQ(eingabepause, 1);

    // Both wall groups, their lines and nothing else are selected.
    int linien = 0, andereslinien = 0;
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (!objektlebt(s) || objekttyplesen(s) != oaLinie) continue;
        // Turns the stored x back into the pixel column given to strich. Columns 50 and 70 belong
        // to the two wall groups; the tolerance absorbs rounding on the way there and back.
        const double px = (liniensatz(s)->x1 - ursprungx) / zoomfaktor;
        const bool wand = std::abs(px - 50) < 1e-6 || std::abs(px - 70) < 1e-6;
        (wand ? linien : andereslinien) += markierunglesen(s);
    }
    EXPECT_EQ(linien, 2);
    EXPECT_EQ(andereslinien, 0);
    EXPECT_EQ(aktwerkzeug, 100);
}

// Covers the ways to leave the chooser without a choice. The first use picks a row and does
// select, which shows that the zeros afterwards are not just an idle command.
TEST_F(Gruppendialoge, ChooserCancelOrOkWithoutARowSelectsNothing) {
    strich(10);
    gruppieren(1, QStringLiteral("Tisch"));
    fenster->Figurzeichnen();
    // Queues one answer and runs the command at once, so each call is one complete use of the
    // chooser. ok picks the button and zeile says whether a row is made current first.
    const auto waehlen = [this](bool ok, bool zeile) {
        dialoge.answerDialog([ok, zeile](QDialog& d) {
            d.show();
            auto* box = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
            if (zeile) box->setCurrentRow(0);
            QTest::mouseClick(d.findChild<QPushButton*>(ok ? QStringLiteral("BitBtn1")
                                                           : QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
            return d.result();
        });
        fenster->Gruppe1Click();
    };
    waehlen(true, true);
    EXPECT_EQ(gruppenauswahlname, "Tisch");
    EXPECT_EQ(auswahlvorhanden, 1);
    // The name of the last use does not come back.
    auswahlaufheben();
    waehlen(true, false);
    EXPECT_EQ(gruppenauswahlname, "");
    EXPECT_EQ(auswahlvorhanden, 0);
    // A current row does not count when the dialog is cancelled.
    waehlen(false, true);
    EXPECT_EQ(gruppenauswahlname, "");
    EXPECT_EQ(auswahlvorhanden, 0);
}

// ---- Duplicate searches --------------------------------------------------------------------

class Duplikatsuche : public Gruppendialoge {
protected:
    // Answers the dialog: scope item, strictness, OK or Cancel; keeps the
    // captions shown.
    void antworten(int bereich, bool streng, bool ok) {
        // The lambda writes into the fixture, so the captions and the initial scope can be checked
        // after the command has returned.
        dialoge.answerDialog([this, bereich, streng, ok](QDialog& d) {
            d.show();
            titel = d.windowTitle();
            auto* gruppe = d.findChild<platform::Radiogruppe*>(QStringLiteral("RadioGroup1"));
            gruppentitel = gruppe->title();
            // Read before the new scope is set, so it tells what the dialog opened with.
            vorher = gruppe->itemIndex();
            gruppe->setItemIndex(bereich);
            d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(streng);
            QTest::mouseClick(d.findChild<QPushButton*>(ok ? QStringLiteral("BitBtn1")
                                                           : QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
            return d.result();
        });
    }
    QString titel, gruppentitel;
    // Starts at a value that is none of the scopes used here, so a dialog that did not run cannot
    // pass for one that opened on a scope.
    int vorher = -2;
};

// Each command has its own pair of captions, window title and group title, on the same dialog.
TEST_F(Duplikatsuche, EachCommandCaptionsTheDialogAndCancelRunsNoSearch) {
    const struct {
        void (TFenster::*befehl)();
        const char* titel;
        const char* gruppe;
    } faelle[] = {
        {&TFenster::DoppeltenLinien1Click, "Doppelte Linien löschen", "Doppelte Linien suchen"},
        {&TFenster::DoppeltenKreiseEllipsen1Click, "Doppelte Kreise und Ellipsen löschen",
         "Doppelte Kreise und Ellipsen suchen"},
        {&TFenster::DoppeltenPolygone1Click, "Doppelte Polygone löschen",
         "Doppelte Polygone suchen"},
    };
    // Duplicate lines and duplicate polygons are both present, so a line or polygon search that
    // ran in spite of the cancel would have something to report.
    strich(10);
    strich(10);
    gefuelltesrechteck(10, 10, 50, 50);
    gefuelltesrechteck(10, 10, 50, 50);
    for (const auto& f : faelle) {
        // Scope 1 and the cleared box differ from the values expected after the loop, 0 and 1, so
        // a cancelled choice that was stored would show there.
        antworten(1, false, false);
        (fenster.get()->*f.befehl)();
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(gruppentitel, QString::fromUtf8(f.gruppe));
        // No message box asked (the queue would fail the test), nothing selected.
        EXPECT_EQ(auswahlvorhanden, 0);
        EXPECT_EQ(lebende(oaLinie), 2);
        EXPECT_EQ(lebende(oaPolygon), 2);
    }
    // The cancelled choices did not stick.
    EXPECT_EQ(duplikatbereich, 0);
    EXPECT_EQ(duplikatnurgleicheparameter, 1);
    EXPECT_FALSE(boxen.anyAsked());
}

// The same pair is searched twice. After No both lines remain and the earlier one stays selected;
// after Yes the earlier one is deleted and the later one survives.
TEST_F(Duplikatsuche, YesDeletesTheEarlierLineInOneUndoStepNoKeepsItSelected) {
    QApplication::setActiveWindow(fenster.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    const std::int32_t a = strich(10);
    const std::int32_t b = strich(10);

    // The dialog's answer and the message box's answer are both queued before the trigger, because
    // the command asks for both before it returns.
    antworten(0, true, true);
    boxen.answer(MsgResult::No);
    fenster->aktion(QStringLiteral("DoppeltenLinien1"))->trigger();
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text,
              "Es wurde eine doppelte Linie gefunden. Soll diese Linie gelöscht werden?");
    EXPECT_EQ(lebende(oaLinie), 2);
    EXPECT_EQ(markierunglesen(a), 1);
    EXPECT_EQ(markierunglesen(b), 0);
    EXPECT_FALSE(fenster->Label16->isVisibleTo(fenster.get()));
    EXPECT_FALSE(fenster->Fortschrittsanzeige->isVisibleTo(fenster.get()));
    EXPECT_EQ(fenster->statusanzeige->text(), "Doppelte Linien suchen...");

    // No changed nothing in the drawing, so the second run meets the same duplicate again.
    antworten(0, true, true);
    boxen.answer(MsgResult::Yes);
    fenster->aktion(QStringLiteral("DoppeltenLinien1"))->trigger();
    EXPECT_EQ(lebende(oaLinie), 1);
    EXPECT_TRUE(objektlebt(b));
    EXPECT_EQ(auswahlvorhanden, 0);
    // The dialog had the focus; the main window gets it back.
    QApplication::setActiveWindow(fenster.get());
    // One Ctrl+Z has to bring the deleted line back into its old slot a.
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lebende(oaLinie), 2);
    EXPECT_TRUE(objektlebt(a));
}

// One pair of lines serves all cases; scope, strictness and the layer of the earlier line vary,
// and the search has to find the pair or not accordingly.
TEST_F(Duplikatsuche, ScopeAndStrictnessReachTheSearchAndStayForTheNextUse) {
    // Equal lines of different colours; the earlier one on another layer.
    const std::int32_t a = strich(10, 0x0000FF);
    strich(10, 0x00FF00);
    const auto gefunden = [this] {
        // asked() grows over all cases, so the count is taken before the command. back() is read
        // after the size check has passed, hence not on an empty list. The start of the text tells
        // a found duplicate from another message.
        const auto n = boxen.asked().size();
        fenster->DoppeltenLinien1Click();
        return boxen.asked().size() > n &&
               boxen.asked().back().text.startsWith(QStringLiteral("Es wurde eine"));
    };
    // With colours ignored, scope 0 finds the pair even across two layers, while scope 1 misses it
    // as soon as the earlier line is on another layer.
    const struct {
        int bereich;
        bool streng;
        bool andereebene;
        bool erwartet;
    } faelle[] = {
        {0, true, false, false},                           // the colours differ
        {0, false, false, true}, {1, false, true, false},  // the earlier line is out of scope
        {0, false, true, true},  {2, false, false, true},
    };
    for (const auto& f : faelle) {
        // Written straight into the line's record and set in every turn, so no case inherits the
        // layer of the one before.
        liniensatz(a)->planteil = f.andereebene ? aktplanteil + 1 : aktplanteil;
        antworten(f.bereich, f.streng, true);
        // No keeps both lines alive for the next case. Where nothing is expected, Ok answers the
        // message that appears instead.
        boxen.answer(f.erwartet ? MsgResult::No : MsgResult::Ok);
        EXPECT_EQ(gefunden(), f.erwartet) << f.bereich << f.streng << f.andereebene;
        EXPECT_EQ(duplikatbereich, f.bereich);
        EXPECT_EQ(duplikatnurgleicheparameter, f.streng ? 1 : 0);
    }
    // The dialog opens on the choices confirmed last.
    antworten(0, true, false);
    fenster->DoppeltenLinien1Click();
    // The last confirmed case had scope 2. The cancelled answer chose 0, which must not replace
    // it.
    EXPECT_EQ(vorher, 2);
    EXPECT_EQ(duplikatbereich, 2);
}

}  // namespace
