/*
 * Checks the object store's debug listing and the commands that sit with it: scale entry, layer
 * reset and moving the drawing onto the sheet. The tests build a small drawing through the
 * fixture, call the function and compare text lines or global state. Listing lines are rebuilt
 * independently from the store's own readers, so format and values are checked together. The
 * drawing, selection and scale are globals that the calls change in place.
 */
#include <gtest/gtest.h>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/undo.h"
#include "platform/messagebox.h"
#include "render/systemkerndebugger.h"
#include "zeichnungsfixture.h"

namespace {

using platform::MessageQueue;
using platform::MsgResult;

class Debugger : public Zeichnung {
protected:
    // Part and layer are set after the base set-up, so both stand at 1 when the expected lines
    // quote them after "E:" and "UE:".
    void SetUp() override {
        Zeichnung::SetUp();
        aktplanteil = aktfolie = 1;
        aktivefolie[1] = 1;
    }

    // Odd slots may be snapped to.
    static bool ungerade(std::int32_t slot) { return slot % 2 == 1; }

    // Builds the line the listing should give for slot i. The flags and the pick mark come from
    // the caller; undo step, selectability and line type are read from the store. tiefe is the
    // group depth once the slot itself is counted: 1 at a group's start and inside it, 0 again at
    // its end.
    static QString erwartet(std::int32_t i, int art, const char* flags, std::int32_t tiefe,
                            const char* auswahl = "") {
        TLinientyp typ = 0;
        linientyplesen(i, typ);
        return QStringLiteral("%1    %2    %3    0     %4%5%6 ST %7 E: %8 UE: %9   ")
            .arg(i)
            .arg(art)
            .arg(int(undostufelesen(i)))
            .arg(QString::fromLatin1(flags))
            .arg(objektanwaehlbar(i, tiefe) ? QStringLiteral("S") : QString())
            .arg(QString::fromLatin1(auswahl))
            .arg(int(typ))
            .arg(int(aktplanteil))
            .arg(int(aktfolie));
    }
};

// The four calls fill slots 1 to 4 in order. "*" goes with the selected line, "+" with the partly
// selected one, and "F" only with odd slots, as ungerade decides.
TEST_F(Debugger, ListLinesFlagsGroupsAndPicks) {
    linie(0, 0, 10, 0);
    gruppenanfang(QStringLiteral("G"), 0, 0, 10, 10);
    linie(0, 5, 10, 5, 2);
    gruppenende();
    markierungsetzen(1, 1);
    teilmarkierungsetzen(3, 1);
    gewaehltesobjekt1 = 1;
    gewaehltesobjekt2 = 3;
    const Debuggerliste l = debuggerliste(false, ungerade);
    ASSERT_EQ(l.zeilen.size(), 4);
    EXPECT_TRUE(l.zeilen[2].contains(QStringLiteral(" ST 2 ")));
    EXPECT_EQ(l.zeilen[0], erwartet(1, oaLinie, "*BF", 0, " S1"));
    EXPECT_EQ(l.zeilen[1], erwartet(2, oaGruppenanfang, "B", 1));
    EXPECT_EQ(l.zeilen[2], erwartet(3, oaLinie, "+BF", 1, " S2"));
    EXPECT_EQ(l.zeilen[3], erwartet(4, oaGruppenende, "B", 0));
    EXPECT_EQ(l.label1, QString::number(aktundostufe));
    EXPECT_EQ(l.label2, QString::number(maxundostufe));
    EXPECT_EQ(l.label3, QStringLiteral("0"));
    linienzeigen = 0;  // hidden lines lose their "B"
    EXPECT_FALSE(debuggerliste(false, ungerade).zeilen[0].contains(QLatin1Char('B')));
    // With true only the group records are listed, and they keep their slot numbers 2 and 4
    // instead of being renumbered.
    const Debuggerliste g = debuggerliste(true, ungerade);
    ASSERT_EQ(g.zeilen.size(), 2);
    EXPECT_TRUE(g.zeilen[0].startsWith(QStringLiteral("2    8    ")));
    EXPECT_TRUE(g.zeilen[1].startsWith(QStringLiteral("4    9    ")));
}

TEST_F(Debugger, LabelsOfAnEmptyStoreAndOfAnUnclosedGroup) {
    Debuggerliste l = debuggerliste(false, ungerade);
    EXPECT_TRUE(l.zeilen.isEmpty());
    EXPECT_EQ(l.label3, QStringLiteral("0"));
    gruppenanfang(QStringLiteral("offen"), 0, 0, 1, 1);
    linie(0, 0, 1, 1);
    // The third label counts groups still open: one start without an end gives 1, while a balanced
    // list gives 0.
    l = debuggerliste(false, ungerade);
    EXPECT_EQ(l.zeilen.size(), 2);
    EXPECT_EQ(l.label3, QStringLiteral("1"));
}

TEST_F(Debugger, ScaleTakesPositiveNumbersOnly) {
    zeichnungsmassstab = 100;
    EXPECT_TRUE(debuggermassstabsetzen(QStringLiteral("250")));
    EXPECT_EQ(zeichnungsmassstab, 250);
    EXPECT_TRUE(debuggermassstabsetzen(QStringLiteral("1,5")));
    EXPECT_EQ(zeichnungsmassstab, 1.5);
    // Each rejected text must raise exactly one message box and leave the last good scale, 1.5.
    // The queue is new for each text, so the count starts at zero, and the answer must be queued
    // before the call.
    for (const char* text : {"abc", "0", "-3", ""}) {
        MessageQueue boxen;
        boxen.answer(MsgResult::Ok);
        EXPECT_FALSE(debuggermassstabsetzen(QString::fromLatin1(text))) << text;
        EXPECT_EQ(boxen.asked().size(), 1u);
        EXPECT_EQ(zeichnungsmassstab, 1.5);
    }
}

TEST_F(Debugger, LayerButtons) {
    planteilmassstab[5] = 50;
    planteilsichtbar[7] = 0;
    foliesichtbar[7][9] = 0;
    alleebenenmitzeichnungsmassstab();
    alleebenensichtbarmachen();
    // A part scale of 0 means that the part follows the drawing's scale.
    EXPECT_EQ(planteilmassstab[5], 0);
    EXPECT_EQ(planteilsichtbar[7], 1);
    EXPECT_EQ(foliesichtbar[7][9], 1);
}

TEST_F(Debugger, DrawingOntoTheSheetIsOneUndoStep) {
    blattbreite = 297;
    blatthoehe = 210;
    blattlinks = 1000;
    blattoben = 2000;
    linie(100, 100, 150, 120);
    linie(120, 90, 130, 140);
    zeichnunggeaendert = 0;
    int neu = 0, clr = 0;
    shellhooks.neuzeichnen = [&] { ++neu; };
    shellhooks.vorschaubeenden = [&] { ++clr; };
    zeichnungaufsblattholen();
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(clr, 1);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(auswahlvorhanden, 1);
    // The lines' box spans 100 to 150 across and 90 to 140 down. Its left edge lands on the
    // sheet's left, 1000, and its largest y on 2000 + 210 = 2210.
    EXPECT_DOUBLE_EQ(auswahlxmin, 1000);
    EXPECT_DOUBLE_EQ(auswahlymax, 2210);
    EXPECT_EQ(markierunglesen(1), 1);  // the objects stay selected
    undoausfuehren();
    auswahlauswerten();
    // Undo brings the drawing back to where it was.
    bool alt = false;
    // Searches all live slots for the line's old start point, so the check does not depend on
    // which slot holds it after the undo.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i))
            if (const TLiniendaten* d = liniensatz(i)) alt = alt || (d->x1 == 100 && d->y1 == 100);
    EXPECT_TRUE(alt);
}

}  // namespace
