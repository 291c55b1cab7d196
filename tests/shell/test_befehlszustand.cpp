// The command state of the 100 ms timer over a small drawing.
#include <QLabel>

#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/befehlszustand.h"
#include "shellfixture.h"

using Befehlszustandtest = Programmlauf;

TEST_F(Befehlszustandtest, KindsOnTheScreenRaiseTheirFlags) {
    TFenster& f = starten();
    Befehlszustand z = befehlszustandermitteln();
    for (Befehlsart a : {Befehlsart::linien, Befehlsart::hilfslinien, Befehlsart::kreise,
                         Befehlsart::bitmaps, Befehlsart::ebeneloeschen})
        EXPECT_FALSE(z[a]) << static_cast<int>(a);
    EXPECT_TRUE(z[Befehlsart::ebeneaendern]);
    EXPECT_TRUE(z[Befehlsart::folieaendern]);

    undoschrittbeginnen();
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
    hilfslinienzeigen = 0;
    z = befehlszustandermitteln();
    EXPECT_FALSE(z[Befehlsart::linien]);
    EXPECT_FALSE(z[Befehlsart::hilfslinien]);
    linienzeigen = hilfslinienzeigen = 1;

    // A second layer makes the current one deletable unless it is protected.
    planteilnamen[2] = "Ebene 2";
    EXPECT_TRUE(befehlszustandermitteln()[Befehlsart::ebeneloeschen]);
    foliegeschuetzt[1][1] = 1;
    z = befehlszustandermitteln();
    EXPECT_TRUE(z[Befehlsart::ebeneaendern]);
    EXPECT_FALSE(z[Befehlsart::folieaendern]);
    planteilgeschuetzt[1] = 1;
    z = befehlszustandermitteln();
    EXPECT_FALSE(z[Befehlsart::ebeneloeschen]);
    EXPECT_FALSE(z[Befehlsart::ebeneaendern]);

    // The tick shows the undo counters.
    f.Timer6Timer();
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
