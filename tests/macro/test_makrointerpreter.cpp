#include <gtest/gtest.h>

#include "macro/makrochecker.h"
#include "macro/makrointerpreter.h"
#include "macro/makrotextdateien.h"
#include "makrofixture.h"

namespace {

TEST_F(Makro, GrundrechnenInLeserichtung) {
    EXPECT_EQ(lauf("2 3 ADD 7 2 SUB"), (QStringList{"5", "5"}));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(makrobeendet, 1);
    EXPECT_EQ(makroinaktiv, 1);
}

TEST_F(Makro, WoerterLiteraleUndVariablen) {
    // A value naming a later variable is replaced again; an earlier one not.
    Gebietsschema englisch(QLocale::English);
    EXPECT_EQ(lauf("/a (b) DEF /b 7 DEF /c (a) DEF a c (x y) Unbekannt (Klammer)"),
              (QStringList{"7", "a", "x y", "Unbekannt", "(Klammer)"}));
    // System variables come first; a variable of any case.
    EXPECT_EQ(lauf("PI einheit"), (QStringList{"3.14159265358979", "mm"}));
    EXPECT_EQ(Variablen.namen[34], QStringLiteral("arcblue"));
}

TEST_F(Makro, FehlerImUnterprogrammNenntDessenNamen) {
    EXPECT_EQ(lauf("1 Rechne CALL 99\nrechne# ADD RETURN"), (QStringList{"1"}));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], QStringLiteral("Zuwenig Parameter für ADD in Rechne#"));
    EXPECT_TRUE(status.isEmpty());  // an error box, not the stop text
}

TEST_F(Makro, EinFehlerBeendetDenLaufNachDemToken) {
    EXPECT_EQ(lauf("1 X INC 5"), (QStringList{"1", "X"}));
    EXPECT_EQ(fehler, QStringList{"Schwerer Fehler bei INC"});
}

TEST_F(Makro, GrenzenEndenMitFehler31) {
    EXPECT_EQ(lauf("70000 { 1 }").size(), 65535);
    EXPECT_EQ(fehler, QStringList{"Speichergrenze des Makros überschritten bei 1"});
    lauf(QStringLiteral("1 { ").repeated(1001));
    EXPECT_EQ(fehler, QStringList{"Speichergrenze des Makros überschritten bei {"});
    EXPECT_EQ(schleifentiefe, 1000);
    lauf("f CALL\nf# f CALL");
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], QStringLiteral("Speichergrenze des Makros überschritten bei CALL in f#"));
    EXPECT_EQ(aufruftiefe, 1000);
    // A text doubled in a loop.
    lauf("a 40 { DUP STRADD }");
    EXPECT_EQ(fehler, QStringList{"Speichergrenze des Makros überschritten bei STRADD"});
    // Ever longer copies of a text: the texts together are limited too.
    lauf(QStringLiteral("a 100000 { DUP (") + QString(240, u'b') + QStringLiteral(") STRADD }"));
    EXPECT_EQ(fehler, QStringList{"Speichergrenze des Makros überschritten bei DUP"});
    EXPECT_LT(Stack.stackzeiger, 3000);
    // Too many tokens end the run before it starts, as an error does.
    bool panel = true;
    makrohooks.panelmodus = [&](bool ein) { panel = ein; };
    lauf(QStringLiteral("1 ").repeated(66000));
    EXPECT_EQ(fehler, QStringList{"Speichergrenze des Makros überschritten bei Programm"});
    EXPECT_FALSE(panel);
    EXPECT_EQ(makrobeendet, 1);
}

TEST_F(Makro, VieleVariablenBleibenLesbar) {
    makrohooks.systemticks = [n = 0u]() mutable { return n++; };
    // Variables beyond the first 50 rows grow the table by 50 rows at a time.
    lauf("60 { (v) TIMER STRADD TIMER DEF } v0 v118");
    EXPECT_EQ(stapel(), (QStringList{"1", "119"}));
    EXPECT_EQ(Variablen.variablenanzahl, 95);
    EXPECT_EQ(Variablen.zeilenanzahl, 100);
}

TEST_F(Makro, EscHaeltDieSchleifeAnUndSchliesstDateien) {
    int durchgelassen = 0;
    makrohooks.laufzeit = [this] { return uhr += 1; };  // one ms per look at the clock
    makrohooks.ereignissedurchlassen = [&] {
        if (++durchgelassen == 3) makroabbruch = 1;  // the filter saw Esc
    };
    lauf("x.txt ( ) 1 FILEOPEN POP 2000000000 { 1 POP }");
    EXPECT_EQ(durchgelassen, 3);
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(status, QStringList{"Makro abgebrochen."});
    EXPECT_EQ(schreibdateioffen, 0);
    EXPECT_FALSE(schreibdatei);
    EXPECT_LT(uhr, 1000);
}

TEST_F(Makro, FuellfarbeKehrtZurueck) {
    aktflaechenfarbe = 0x123456;
    std::int32_t gezeigt = -1;
    makrohooks.sekundaerfarbezeigen = [&](std::int32_t f) { gezeigt = f; };
    makrohooks.laufzeit = [this] {
        aktflaechenfarbe = 0x111111;  // as a drawing command would
        return uhr;
    };
    lauf(QStringLiteral("1 POP ").repeated(100));
    EXPECT_EQ(aktflaechenfarbe, 0x123456);
    EXPECT_EQ(gezeigt, 0x123456);
}

TEST_F(Makro, AussenlaufMitMakdatei) {
    schreiben("m.MAK", "1\r\n2\r\nADD\r\n#\r\n#\r\n");
    ASSERT_TRUE(checksource(QStringLiteral("DUP"), true, false));
    makrodatei = datei("m.MAK");
    bool panel = false, panelgezeigt = false;
    makrohooks.panelmodus = [&](bool ein) { panel = ein; };
    makrohooks.makropanelzeigen = [&](bool ein) { panelgezeigt = ein; };
    int ergebnis = 0;
    makrohooks.fehlermeldung = [&](const QString&) { ergebnis = -1; };
    makrostarten(QString());
    // The editor's list comes back, stack and variables are emptied.
    EXPECT_EQ(Programm.texte(), (QStringList{"DUP", "#", "#"}));
    EXPECT_EQ(Stack.stackzeiger, 0);
    EXPECT_EQ(ergebnis, 0);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(panelgezeigt);
    // A missing file ends as an error does.
    makrodatei = datei("fehlt.MAK");
    fehler.clear();
    makrohooks.fehlermeldung = [this](const QString& m) { fehler << m; };
    makrostarten(QString());
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Fehlende Datei: ") + datei("fehlt.MAK")});
    EXPECT_EQ(makrobeendet, 1);
    makrodatei.clear();
}

TEST_F(Makro, EinLeererRestBeendetDenLauf) {
    // A row past the end of a file without closing rows reads as empty.
    schreiben("k.MAK", "1\r\n2");
    makrodatei = datei("k.MAK");
    makrostarten(QString());
    EXPECT_TRUE(fehler.isEmpty());
    makrodatei.clear();
}

}  // namespace
