/*
 * Checks the model's drawing-wide state: layer and sublayer names, text slots, the layer scale,
 * line pattern cells and the position of the sheet. The tests work directly on the global tables
 * and variables: they set values, call one function and read the same globals back. Where a
 * function resets something, stale values are planted first, so that a reset which does nothing
 * cannot pass. The shared fixture Modell appears here under the suite name Global.
 */
#include <stdexcept>

#include "modellfixture.h"
#include "resources/stringtabelle.h"

namespace {

using Global = Modell;

// The planted names sit on another layer, on sublayer 2 of layer 1 and in the last sublayer of
// layer 7, so clearing just the current layer would not be enough.
TEST_F(Global, NewDrawingHasOnlyLayerOneWithSublayerOne) {
    planteilnamen[5] = "Alt";
    folienamen[1][2] = "Zweite";
    folienamen[7][64] = "Letzte";
    planteilmassstab[1] = 50;
    aktplanteil = 5;
    aktfolie = 9;
    planteileneu();

    EXPECT_EQ(planteilnamen[1], "Ebene 1");
    EXPECT_EQ(folienamen[1][1], "Unterebene 1");
    EXPECT_EQ(aktplanteil, 1);
    EXPECT_EQ(aktfolie, 1);
    // A scale of 0 means that the layer has none of its own and the drawing's scale applies.
    EXPECT_EQ(planteilmassstab[1], 0.0);
    // Counts the names across all layers and sublayers. Exactly two may remain: layer 1 and its
    // sublayer 1.
    int belegt = 0;
    for (int p = 1; p <= maxplanteile; ++p) {
        belegt += !planteilnamen[p].isEmpty();
        for (int f = 1; f <= maxfolien; ++f) belegt += !folienamen[p][f].isEmpty();
    }
    EXPECT_EQ(belegt, 2);
    // A single sublayer: the name of sublayer 2 is what the greying looks at.
    EXPECT_TRUE(folienamen[1][2].isEmpty());
}

// The name functions only build the text. The create functions store that same text and also
// switch the new entry to visible.
TEST_F(Global, DefaultNamesAreTextAndNumber) {
    EXPECT_EQ(neuerplanteilname(12), "Ebene 12");
    EXPECT_EQ(neuerfolienname(3), "Unterebene 3");
    planteilanlegen(12);
    folieanlegen(12, 3);
    EXPECT_EQ(planteilnamen[12], "Ebene 12");
    EXPECT_EQ(folienamen[12][3], "Unterebene 3");
    EXPECT_EQ(planteilsichtbar[12], 1);
    EXPECT_EQ(foliesichtbar[12][3], 1);
}

// The pieces are joined without adding blanks, so the spaces around the number and between the
// words have to come from the text slots themselves.
TEST_F(Global, PrintQuestionIsOneLineWithoutSeparators) {
    EXPECT_EQ(systemtext(60003) + QString::number(3) + systemtext(60004),
              "Quarnel wird jetzt 3 Seiten drucken. Wollen Sie das wirklich?");
    EXPECT_EQ(systemtext(60007) + systemtext(60009) + systemtext(60010),
              "Wollen Sie die aktuelle Ebene wirklich löschen?");
}

// Leading and trailing blanks are part of the wording and are compared too. EXPECT_EQ carries on
// after a mismatch, and the id printed with it tells which slots differ.
TEST_F(Global, TextSlotsHoldTheExactWording) {
    struct Fall {
        int id;
        const char16_t* text;
    };
    const Fall faelle[] = {
        {60000, u"Wollen Sie die aktuelle Zeichnung jetzt speichern?"},
        {60001,
         u"Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"},
        {60008, u"die aktuelle Unterebene"},
        {60011, u"Soll die aktuelle Schraffur wirklich gelöscht werden?"},
        {60031, u"Unterebene selektieren"},
        {60042, u"Ebene "},
        {60043, u"Unterebene "},
        {60044, u"Stift"},
        {60045, u"Haarlinie"},
        {60048, u"Länge: "},
        {60049, u"Winkel: "},
        {60050, u"Breite: "},
        {60051, u"Höhe: "},
        {60052, u"Abstand: "},
        {60054, u"Radius: "},
        {60055, u"Anfangswinkel: "},
        {60056, u"Endwinkel: "},
        {60057, u" Objekte"},
        {60062, u"Mehrfachkopie Rotation"},
        {60063, u"Mehrfachkopie radial"},
        {60073, u"  Mehrfachkopie Linear"},
        {60074, u"  Mehrfachkopie Matrix"},
        {60075, u"  Mehrfachkopie radial"},
        {60076, u"  Mehrfachkopie Rotation"},
        {60077, u"  Zeichnung öffnen... "},
        {60078, u"  Zeichnung speichern... "},
        {60082, u"  Importieren..."},
        {60083, u"  Exportieren..."},
        {60084, u" Bitmap umwandeln"},
        {60085, u"Bild optimieren"},
        {60087, u"Vektoren erzeugen"},
        {60090, u"Konverter aktiv, bitte warten."},
        {60100,
         u"Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."},
        {60103, u"Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {60104, u"Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden."},
        {60105, u"Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft."},
        {60106, u"Das Programm wird beendet!"},
        {64003,
         u"Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit "
         u"einer kleineren Bitmapgröße."},
        {64004, u"Die gewählte Datei ist keine gültige Farbpalette."},
    };
    for (const Fall& f : faelle) EXPECT_EQ(systemtext(f.id), QString::fromUtf16(f.text)) << f.id;
}

// An unused slot and an unknown id both give an empty string rather than an error. After freeing,
// a known id is empty as well, until the texts are loaded again.
TEST_F(Global, MissingTextIsEmpty) {
    EXPECT_TRUE(systemtext(60002).isEmpty());
    EXPECT_TRUE(stringtabelle(1).isEmpty());
    systemtextefreigeben();
    EXPECT_TRUE(systemtext(60042).isEmpty());
    systemtexteladen();
    EXPECT_EQ(systemtext(60042), "Ebene ");
}

// Massstabwechsel swaps zeichnungsmassstab for the layer's scale while it lives and restores it at
// the end of its block: 100 becomes 50 inside and 100 again after it. A layer scale of 0 leaves
// 100 in force.
TEST_F(Global, LayerScaleAppliesOnlyInsideItsScope) {
    struct Fall {
        double planteil;
        double innen;
    };
    const Fall faelle[] = {{0.0, 100.0}, {50.0, 50.0}, {2.5, 2.5}};
    for (const Fall& f : faelle) {
        zeichnungsmassstab = 100;
        planteilmassstab[3] = f.planteil;
        {
            Massstabwechsel wechsel(3);
            EXPECT_EQ(zeichnungsmassstab, f.innen);
        }
        EXPECT_EQ(zeichnungsmassstab, 100.0);
    }
}

// Restoring relies on the destructor, which also runs while the exception unwinds the block. A
// reset written at the end of the block would be skipped and leave 20 behind.
TEST_F(Global, LayerScaleIsRestoredWhenAnExceptionLeaves) {
    zeichnungsmassstab = 100;
    planteilmassstab[2] = 20;
    EXPECT_THROW(
        {
            Massstabwechsel wechsel(2);
            EXPECT_EQ(zeichnungsmassstab, 20.0);
            throw std::runtime_error("Bemassung fehlgeschlagen");
        },
        std::runtime_error);
    EXPECT_EQ(zeichnungsmassstab, 100.0);
}

TEST_F(Global, LinePatternInitSetsOnlyTheCellsOfType12) {
    speicherzaehler = 7;
    // The filler values show which cells are written: only the first six of row 0 change, the rest
    // keep 0x77 and row 1 keeps 0x55.
    komplexmusterzellen[0].fill(0x77);
    komplexmusterzellen[1][0] = 0x55;
    linienmusterinit();
    EXPECT_EQ(speicherzaehler, 0);
    const std::uint8_t erwartet[12] = {0x1A, 0x02, 0x1A, 0x02, 0x1A, 0x02,
                                       0x77, 0x77, 0x77, 0x77, 0x77, 0x77};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(komplexmusterzellen[0][c], erwartet[c]) << c;
    EXPECT_EQ(komplexmusterzellen[1][0], 0x55);
}

// Each edge is half the world size minus half the sheet size. Width 297 gives 4851.5 and lands on
// 4852, which truncation would miss; width 299 gives 4850.5 and lands on 4850, which rounding
// halves up would miss.
TEST_F(Global, SheetLiesCentredRoundedHalfToEven) {
    struct Fall {
        std::int32_t breite, hoehe, links, oben;
    };
    // 5000 - 148.5 and 5000 - 149.5 are halves: they go to the even neighbour.
    const Fall faelle[] = {{297, 210, 4852, 4895}, {299, 420, 4850, 4790}, {0, 0, 5000, 5000}};
    weltbreite = welthoehe = 10000;
    for (const Fall& f : faelle) {
        blattbreite = f.breite;
        blatthoehe = f.hoehe;
        blattlageberechnen();
        EXPECT_EQ(blattlinks, f.links) << f.breite;
        EXPECT_EQ(blattoben, f.oben) << f.hoehe;
    }
}

}  // namespace
