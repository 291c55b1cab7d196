/*
 * Checks that a drawing list whose group brackets do not match triggers one emergency save and
 * closes the window, and that sound lists trigger nothing. The fixture puts counting lambdas in
 * the global save and close hooks, so neither a file nor a window is needed. A test builds a list,
 * runs the check and reads the counters; where the check will ask something, a queued message box
 * answer must be ready first.
 */
#include <gtest/gtest.h>

#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "modellfixture.h"
#include "platform/messagebox.h"

namespace {

using platform::MessageQueue;
using platform::MsgResult;

class Strukturpruefung : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        strukturpruefung_init();
        shellhooks.zeichnungspeichern = [this] {
            ++speicherungen;
            // Records the name in force while the hook runs, which is how the tests see the
            // emergency name instead of the drawing's own.
            gespeichertunter = zeichnungsdateiname;
            return speichernerfolgreich;
        };
        shellhooks.hauptfensterschliessen = [this] { ++geschlossen; };
    }
    void TearDown() override {
        // The hooks are global and their lambdas hold this, so they must go before the fixture
        // does.
        shellhooks.zeichnungspeichern = nullptr;
        shellhooks.hauptfensterschliessen = nullptr;
        Modell::TearDown();
    }

    // Builds the drawing list from kinds: 'b' group begin, 'e' group end,
    // 'l' line.
    void liste(const char* arten) {
        for (const char* a = arten; *a; ++a) {
            if (*a == 'b') gruppenanfanganfuegen();
            if (*a == 'e') gruppenendeanfuegen();
            if (*a == 'l') linieanfuegen(0, 0, 0, 10, 10);
            undoneuesobjekt(objektanzahl);
        }
    }

    int speicherungen = 0;
    int geschlossen = 0;
    bool speichernerfolgreich = true;
    QString gespeichertunter;
};

TEST_F(Strukturpruefung, WellFormedListsPass) {
    for (const char* arten : {"bbee", "blblee", "l", "blbleel"}) {
        alleobjekteloeschen();
        liste(arten);
        strukturpruefen();
        EXPECT_EQ(speicherungen, 0) << arten;
        EXPECT_EQ(stoerunggemeldet, 0) << arten;
    }
}

TEST_F(Strukturpruefung, BrokenBracketsSaveOnceAndClose) {
    zeichnungsdateiname = QStringLiteral("/plaene/haus.qnz");
    // One begin and one end, yet the end comes first: comparing counts alone would let this list
    // pass.
    liste("eb");
    zeichnunggeaendert = 1;
    MessageQueue boxen;
    boxen.answer(MsgResult::Ok);
    strukturpruefen();
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_TRUE(boxen.asked()[0].text.startsWith("Die Gruppenstruktur der Zeichnung ist defekt!"));
    EXPECT_EQ(speicherungen, 1);
    EXPECT_EQ(gespeichertunter, QStringLiteral("/plaene/Notsicherung.qnz"));
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_GE(geschlossen, 1);

    // A second fault after the emergency save shows nothing and saves nothing.
    strukturpruefen();
    EXPECT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(speicherungen, 1);
}

TEST_F(Strukturpruefung, OpenGroupAtTheEndIsBroken) {
    liste("bl");
    MessageQueue boxen;
    boxen.answer(MsgResult::Ok);
    strukturpruefen();
    EXPECT_EQ(speicherungen, 1);
    // No file name yet: the emergency file lands in the working folder.
    EXPECT_EQ(gespeichertunter, QStringLiteral("Notsicherung.qnz"));
}

TEST_F(Strukturpruefung, EmptyOrBusyStoreIsNotWalked) {
    strukturpruefen();
    // This list is broken, so only the busy flags, tried one at a time, keep the check from
    // saving.
    liste("e");
    speicherumbau = 1;
    strukturpruefen();
    speicherumbau = 0;
    dateioperationlaeuft = 1;
    strukturpruefen();
    EXPECT_EQ(speicherungen, 0);
}

TEST_F(Strukturpruefung, FailedEmergencySaveKeepsTheChangedMark) {
    speichernerfolgreich = false;
    zeichnunggeaendert = 1;
    MessageQueue boxen;
    boxen.answer(MsgResult::Ok);
    notsicherung();
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(notsicherungerfolgt, 1);
    // The failed attempt has already set notsicherungerfolgt, so the second call does not try
    // again.
    notsicherung();
    EXPECT_EQ(speicherungen, 1);
}

}  // namespace
