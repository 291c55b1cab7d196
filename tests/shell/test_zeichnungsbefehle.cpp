// New, open, delete, select and fix on the real main window, with scripted
// answers.
#include <QAction>
#include <QDialog>
#include <QFileInfo>

#include "dialogs/gruppenauswahl.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/gruppen.h"
#include "model/objektdaten.h"
#include "model/strukturpruefung.h"
#include "shell/formulare.h"
#include "shell/programmeinstellungen.h"
#include "shellfixture.h"

namespace {

using platform::MsgResult;

class Zeichnungsbefehle : public Programmlauf {
protected:
    // The start-up hook that a test installs captures the fixture, so it is dropped before the
    // fixture goes away; otherwise a later New could call into a destroyed object.
    void TearDown() override {
        autostartausfuehren = nullptr;
        standardpfade.autostart.clear();
        Programmlauf::TearDown();
    }
    // One undo step is begun before the loop, so the n lines belong to it together. They are
    // vertical, 20 apart: n = 3 gives x = 10, 30 and 50 in slots 1 to 3.
    TFenster& mitlinien(int n) {
        TFenster& f = starten();
        undoschrittbeginnen();
        for (int i = 0; i < n; ++i) linie(10 + 20 * i, 10, 10 + 20 * i, 100);
        return f;
    }
    // Slots count from 1, and a deleted or undone object can keep its slot, so objektanzahl alone
    // does not tell how many objects are there.
    static int lebende() {
        int n = 0;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) n += objektlebt(s) ? 1 : 0;
        return n;
    }
    std::vector<QString> makros;
};

}  // namespace

TEST_F(Zeichnungsbefehle, NewAnsweredWithCancelKeepsTheDrawingAndRunsNoMacro) {
    TFenster& f = mitlinien(2);
    standardpfade.autostart = pfad("start.qnm");
    autostartausfuehren = [this](const QString& d) { makros.push_back(d); };
    // The changed flag makes New ask its question, and a tool other than 100 lets a switch to the
    // select tool show.
    zeichnunggeaendert = 1;
    aktwerkzeug = 1;
    boxen.answer(MsgResult::Cancel);
    f.Neu1Click();
    EXPECT_EQ(lebende(), 2);
    EXPECT_TRUE(makros.empty());
    EXPECT_EQ(aktwerkzeug, 1);

    // No: emptied, the select tool, the start-up macro once.
    boxen.answer(MsgResult::No);
    f.Neu1Click();
    EXPECT_EQ(lebende(), 0);
    EXPECT_EQ(aktwerkzeug, 100);
    ASSERT_EQ(makros.size(), 1u);
    EXPECT_EQ(makros[0], pfad("start.qnm"));
    // Unchanged counts as No and asks nothing.
    f.Neu1Click();
    EXPECT_EQ(makros.size(), 2u);
}

TEST_F(Zeichnungsbefehle, OpenCancelledAtTheQuestionKeepsTheAutosaveCopy) {
    TFenster& f = mitlinien(1);
    autosaveloeschen = 1;
    autosavedatei = pfad("x_autosave.QNZ");
    {
        // A real file, so that the check below can tell whether it was deleted. The block closes
        // it before the command runs.
        QFile k(autosavedatei);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write("x");
    }
    zeichnunggeaendert = 1;
    aktwerkzeug = 1;
    boxen.answer(MsgResult::Cancel);
    f.ffnen1Click();
    EXPECT_TRUE(QFileInfo::exists(pfad("x_autosave.QNZ")));
    EXPECT_EQ(lebende(), 1);
    // Unlike a cancelled New, a cancelled Open has already gone from tool 1 to tool 100 and
    // disabled Undo, although the line is still there.
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_FALSE(f.aktion("Undo1")->isEnabled());
    autosaveloeschen = 0;
}

TEST_F(Zeichnungsbefehle, DeleteRemovesTheSelectionUndoablyButNotDuringAFileOperation) {
    TFenster& f = mitlinien(3);
    f.Alles1Click();
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(aktwerkzeug, 100);
    dateioperationlaeuft = 1;
    // Zeroed so that the 1 expected below must come from the command, which resets the step even
    // when it refuses to delete.
    klickschritt1 = 0;
    f.MarkiertenBereich1Click();
    dateioperationlaeuft = 0;
    EXPECT_EQ(lebende(), 3);
    EXPECT_EQ(klickschritt1, 1);

    f.MarkiertenBereich1Click();
    EXPECT_EQ(lebende(), 0);
    EXPECT_EQ(auswahlvorhanden, 0);
    // A single Undo brings back three lines, so the deletion was one step.
    f.Undo1Click();
    EXPECT_EQ(lebende(), 3);
}

TEST_F(Zeichnungsbefehle, GroupWandSelectsTheWallLines) {
    TFenster& f = mitlinien(3);
    EXPECT_TRUE(f.aktion("Gruppe1")->isEnabled());
    // Lines 1 and 2 become the wall lines.
    markierungen[1] = markierungen[2] = 1;
    auswahlauswerten();
    neuergruppenname = "Mauerlinien";
    gruppebilden();
    // Cleared so that the selection found later can come from the group command alone.
    auswahlaufheben();
    QString titel;
    dialoge.answerDialog([&](QDialog& d) {
        titel = d.windowTitle();
        // The dialog hands back "Wand" while the group was formed as "Mauerlinien"; the count of 2
        // below shows that the command leads from one name to the other.
        gruppenauswahlname = "Wand";
        return int(QDialog::Accepted);
    });
    f.Gruppe1Click();
    EXPECT_EQ(titel, "Gruppe auswählen");
    EXPECT_EQ(auswahlvorhanden, 1);
    int gewaehlt = 0;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s) && markierungen[s] && objekttyplesen(s) == 1) ++gewaehlt;
    EXPECT_EQ(gewaehlt, 2);

    // Cancelled: nothing else happens.
    auswahlaufheben();
    dialoge.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    f.Gruppe1Click();
    EXPECT_EQ(auswahlvorhanden, 0);
}

TEST_F(Zeichnungsbefehle, LaunchersWithoutTheirFormStayDisabled) {
    TFenster& f = starten();
    for (const char* n : {"Zwischenablage1", "Darstellung1"})
        EXPECT_FALSE(f.aktion(n)->isEnabled()) << n;
    for (const char* n : {"Eigenschaftenersetzen1", "Gruppe1", "Zeichenstifte1"})
        EXPECT_TRUE(f.aktion(n)->isEnabled()) << n;
    EXPECT_FALSE(f.aktion("Konvertieren1")->isVisible());
    f.Einschalten1Click();
    EXPECT_TRUE(f.aktion("Konvertieren1")->isVisible());
}

TEST_F(Zeichnungsbefehle, FixedObjectsAreDeselectedUntilReleased) {
    TFenster& f = mitlinien(2);
    markierungen[1] = 1;
    auswahlauswerten();
    f.Fixieren1Click();
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(ausblendflags[1], 1);
    EXPECT_EQ(ausblendflags[2], 0);
    // Nothing is selected at this point, so the release does not depend on a selection.
    f.Fixierunglsen1Click();
    EXPECT_EQ(ausblendflags[1], 0);
}
