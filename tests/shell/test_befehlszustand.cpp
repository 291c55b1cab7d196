// The command state of the 100 ms timer over a small drawing.
#include <QLabel>
#include <functional>
#include <utility>
#include <vector>

#include "model/attribute.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/befehlszustand.h"
#include "shellfixture.h"

using Befehlszustandtest = Programmlauf;

// Each expectation follows a fresh befehlszustandermitteln(), so a changed flag can be put down to
// the assignment just before it.
TEST_F(Befehlszustandtest, KindsOnTheScreenRaiseTheirFlags) {
    TFenster& f = starten();
    Befehlszustand z = befehlszustandermitteln();
    // These five flags stay off in the drawing as it starts: four need an object to show, and
    // ebeneloeschen needs a second layer, as the steps below prove one after another.
    for (Befehlsart a : {Befehlsart::linien, Befehlsart::hilfslinien, Befehlsart::kreise,
                         Befehlsart::bitmaps, Befehlsart::ebeneloeschen})
        EXPECT_FALSE(z[a]) << static_cast<int>(a);
    EXPECT_TRUE(z[Befehlsart::ebeneaendern]);
    EXPECT_TRUE(z[Befehlsart::folieaendern]);

    undoschrittbeginnen();
    // The line type is taken from aktlinientyp at the moment linie() runs, so it is set before
    // each call. Type 1 raises linien, 55 raises hilfslinien.
    aktlinientyp = 1;
    linie(10, 10, 100, 100);
    aktlinientyp = 55;
    linie(10, 100, 100, 10);
    aktlinientyp = 1;
    z = befehlszustandermitteln();
    EXPECT_TRUE(z[Befehlsart::linien]);
    EXPECT_TRUE(z[Befehlsart::hilfslinien]);
    EXPECT_FALSE(z[Befehlsart::kreise]);

    // Hidden lines do not count.
    linienzeigen = 0;
    // Both lines are still in the drawing, so the flags can drop only because each kind's display
    // switch is off.
    hilfslinienzeigen = 0;
    z = befehlszustandermitteln();
    EXPECT_FALSE(z[Befehlsart::linien]);
    EXPECT_FALSE(z[Befehlsart::hilfslinien]);
    linienzeigen = hilfslinienzeigen = 1;

    // A second layer makes the current one deletable unless it is protected.
    planteilnamen[2] = "Ebene 2";
    // Naming layer 2 is enough here. No object is placed on it.
    EXPECT_TRUE(befehlszustandermitteln()[Befehlsart::ebeneloeschen]);
    foliegeschuetzt[1][1] = 1;
    z = befehlszustandermitteln();
    EXPECT_TRUE(z[Befehlsart::ebeneaendern]);
    EXPECT_FALSE(z[Befehlsart::folieaendern]);
    // Protection of the layer reaches further than that of the folie above: ebeneaendern was still
    // on there and goes off here.
    planteilgeschuetzt[1] = 1;
    z = befehlszustandermitteln();
    EXPECT_FALSE(z[Befehlsart::ebeneloeschen]);
    EXPECT_FALSE(z[Befehlsart::ebeneaendern]);

    // The tick shows the undo counters.
    f.Timer6Timer();
    // The tick is called directly, so no real 100 ms have to pass. Redo shows 0 because nothing
    // has been undone yet.
    EXPECT_EQ(f.Panel_undoanzeige->text(), QString::number(undoschritteanzeige()));
    EXPECT_EQ(f.Panel_redoanzeige->text(), "0");
    EXPECT_TRUE(f.Timer6.isActive());
}

TEST_F(Befehlszustandtest, EveryMenuRowIsBuilt) {
    TFenster& f = starten();
    for (const char* name : {"Sichern1", "Sichernunter1", "Beenden1"}) {
        QAction* a = f.aktion(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->text().isEmpty());
    }
    EXPECT_EQ(f.aktion("Beenden1")->shortcut(), QKeySequence("Alt+F4"));
    EXPECT_NE(f.menue("AktuellerPlanteil1"), nullptr);
    EXPECT_NE(f.menue("Aktivieren1"), nullptr);
}

// The state the timer keeps between ticks against a fresh walk, after each
// change a user or a command makes; some of them write records in place,
// which nothing but the walk itself sees.
TEST_F(Befehlszustandtest, KeptStateFollowsEveryChange) {
    starten();
    befehlszustand_init();
    const auto gleich = [](const char* schritt) {
        // The kept state walks one run of slots again per call: after as many
        // calls as there are runs it has seen every record.
        const int laeufe = objektanzahl / 65536 + 1;
        Befehlszustand z;
        // Only the last answer counts, as earlier ones may still lag behind. With a little over 70
        // 000 records the division gives 1, so two calls are made; a small drawing needs one.
        for (int i = 0; i < laeufe; ++i) z = befehlszustandaktuell();
        const Befehlszustand frisch = befehlszustandermitteln();
        for (int a = 0; a < static_cast<int>(Befehlsart::anzahl); ++a)
            EXPECT_EQ(z.art[a], frisch.art[a]) << schritt << ", flag " << a;
    };
    // The steps share these slots by reference and build on one another, so their order matters:
    // "select" and "delete" need the line from "add", and the text edit needs the text added
    // before it.
    std::int32_t text = 0, letzte = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> schritte = {
        {"add",
         [&] {
             undoschrittbeginnen();
             linie(10, 10, 100, 100);
             // A new object takes the last slot, so the count right after adding is its slot
             // number.
             letzte = objektanzahl;
         }},
        {"add a help line",
         [] {
             undoschrittbeginnen();
             aktlinientyp = 55;
             linie(10, 100, 100, 10);
             // Left at 55, the type would turn the later lines into help lines as well.
             aktlinientyp = 1;
         }},
        {"hide lines", [] { linienzeigen = 0; }},
        {"select",
         [&] {
             markierungsetzen(letzte, 1);
             auswahlvorhanden = 1;
         }},
        {"deselect", [] { auswahlaufheben(); }},
        {"show lines", [] { linienzeigen = 1; }},
        {"delete",
         [&] {
             markierungsetzen(letzte, 1);
             auswahlvorhanden = 1;
             auswahlloeschen();
         }},
        {"undo", [] { undoausfuehren(); }},
        {"redo", [] { redoausfuehren(); }},
        {"add a flowing text",
         [&] {
             undoschrittbeginnen();
             fliestextzeilen[1] = QStringLiteral("Legende");
             fliestextanfuegen(QStringLiteral("Arial"), 1, 50, 50, 200, 12, 0, 0, 0, 0, 0, 0, 0,
                               100);
             // Objects added through an anfuegen function are reported to the undo step by hand,
             // in contrast to linie().
             undoneuesobjekt(objektanzahl);
             text = objektanzahl;
         }},
        {"text edit moves it to a hidden layer",
         [&] {
             // Only layer 1 is switched visible, so writing planteil = 2 below takes the text off
             // the screen.
             planteilanzeigemodus = 2;
             planteilsichtbar[1] = 1;
             fliestextsatz(text)->zeilen[1] = QStringLiteral("Legende 2");
             fliestextsatz(text)->planteil = 2;
         }},
        {"line type written in place",
         [] {
             // Slots without a line give a null pointer and are skipped. The help line becomes
             // type 1 without any change of the object count.
             for (std::int32_t s = 1; s <= objektanzahl; ++s)
                 if (TLiniendaten* d = liniensatz(s)) d->linientyp = 1;
         }},
        {"many lines",
         [] {
             undoschrittbeginnen();
             // 70 000 is more than 65 536, so the records now spill into a second run. The
             // remainders keep the lines in a small area: i = 1234 starts at 534, 234.
             for (int i = 0; i < 70'000; ++i) linie(i % 700, i % 500, i % 700 + 5, i % 500 + 3);
         }},
        {"a help line early on, in place", [] { liniensatz(2)->linientyp = 56; }},
        {"an arc at the end",
         [] {
             undoschrittbeginnen();
             boganfuegen(0, 300, 300, 20, 20, 0, 360, 0);
             undoneuesobjekt(objektanzahl);
         }},
    };
    gleich("start");
    for (const auto& [name, schritt] : schritte) {
        schritt();
        gleich(name);
    }
    // Equal flags could both be wrong, so two are checked outright: the arc lies in the last run
    // of slots, the help line at slot 2 in the first.
    EXPECT_TRUE(befehlszustandaktuell()[Befehlsart::kreise]);
    EXPECT_TRUE(befehlszustandaktuell()[Befehlsart::hilfslinien]);
}
