// The selection-dependent states of the editing controls: the states as
// data for the cases that matter, and the real window showing them.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "shell/auswahlzustand.h"
#include "shell/transformpanels.h"
#include "shellfixture.h"

namespace {

// Checks which editing controls are available for a given selection, first as plain data and then
// on the real window. Auswahlfakten describes the selection, and bereichsfunktionenan or
// einzelelementan turns it into an Auswahlsteuerung, where 1 switches a control on, 0 switches it
// off and -1 leaves it as it is. The window tests set the global selection state themselves and
// call the window's update methods after a change. TearDown puts the shared transform operations
// and the pick flag back, as both outlive a test.
class Auswahlzustand : public Programmlauf {
protected:
    void TearDown() override {
        transformoperationen_init();
        pickauswahl = 0;
        Programmlauf::TearDown();
    }
};

// Describes an existing selection by its two counts. Flags such as metafile and pick keep their
// defaults, and the cases that need them set them on the copy.
Auswahlfakten fakten(std::int32_t elemente, std::int32_t gruppen) {
    Auswahlfakten f;
    f.vorhanden = true;
    f.elemente = elemente;
    f.gruppen = gruppen;
    return f;
}

}  // namespace

TEST_F(Auswahlzustand, GroupsMetafilesAndPicksAsData) {
    // The numbers follow the order of the int members. A lone group can be dissolved but not
    // grouped, two loose objects the reverse. A metafile may still be turned by command, but not
    // mirrored or turned by the angle buttons. A pick leaves only deletion, and its -1 keeps the
    // angle buttons unchanged.
    const struct {
        const char* fall;
        Auswahlfakten f;
        int gruppieren, aufloesen, drehen, spiegeln, winkel, fixieren, loeschen, eigenschaften;
    } faelle[] = {
        {"one group", fakten(1, 1), 0, 1, 1, 1, 1, 1, 1, 1},
        {"two objects", fakten(2, 0), 1, 0, 1, 1, 1, 1, 1, 1},
        {"a metafile",
         [] {
             Auswahlfakten f = fakten(1, 0);
             f.metafile = true;
             return f;
         }(),
         0, 0, 1, 0, 0, 1, 1, 1},
        {"a pick",
         [] {
             Auswahlfakten f = fakten(2, 0);
             f.pick = true;
             return f;
         }(),
         0, 0, 0, 0, -1, 0, 1, 0},
    };
    for (const auto& c : faelle) {
        const Auswahlsteuerung s = bereichsfunktionenan(c.f);
        EXPECT_EQ(s.gruppieren, c.gruppieren) << c.fall;
        EXPECT_EQ(s.gruppeaufloesen, c.aufloesen) << c.fall;
        EXPECT_EQ(s.drehen, c.drehen) << c.fall;
        EXPECT_EQ(s.spiegeln, c.spiegeln) << c.fall;
        EXPECT_EQ(s.winkelknoepfe, c.winkel) << c.fall;
        EXPECT_EQ(s.fixieren, c.fixieren) << c.fall;
        EXPECT_EQ(s.loeschen, c.loeschen) << c.fall;
        EXPECT_EQ(s.eigenschaftenersetzen, c.eigenschaften) << c.fall;
        EXPECT_EQ(s.bearbeitungsleiste, 1) << c.fall;
        EXPECT_EQ(s.parameterpanel, 1) << c.fall;
    }
    // Deselecting keeps "Auswahl &umkehren" as it is.
    EXPECT_EQ(bereichsfunktionenaus().umkehren, -1);
    EXPECT_EQ(einzelelementan(fakten(1, 0)).umkehren, 0);
    EXPECT_EQ(einzelelementan(fakten(1, 0)).farben, -1);
}

TEST_F(Auswahlzustand, LineStyleRowOfALineType) {
    // Types 1 to 31 sit one row lower, 45 and 119 forty rows lower (5 and 79). Types 41 and 42
    // take rows 80 and 81, so 120 follows at 82. Types without a row, such as 0 and 35, give -1,
    // and a negative type uses the row of its absolute value.
    const struct {
        TLinientyp typ;
        int zeile;
    } faelle[] = {{1, 0},    {31, 30},  {35, -1}, {41, 80}, {42, 81},  {45, 5},
                  {119, 79}, {120, 82}, {0, -1},  {-45, 5}, {-120, 82}};
    for (const auto& c : faelle) EXPECT_EQ(linienstilzeile(c.typ), c.zeile) << c.typ;
}

TEST_F(Auswahlzustand, TheWindowShowsTheStates) {
    TFenster& f = starten();
    // An empty function fills the operation, as nothing is really turned here; TearDown restores
    // the set.
    transformoperationen.drehen = [](double, double, double) {};
    undoschrittbeginnen();
    linie(10, 10, 100, 100);
    markierungen[1] = 1;
    auswahlauswerten();
    nichtdrehbar = 1;  // a metafile in the selection
    f.bereichsfunktionen_aktiv();
    auto* winkel = f.findChild<QToolButton*>("SpeedButton16");
    auto* feld = f.findChild<QLineEdit*>("FSpinEdit11");
    EXPECT_TRUE(f.aktion("Drehen1")->isEnabled());
    EXPECT_FALSE(winkel->isEnabled());
    EXPECT_TRUE(feld->isReadOnly());
    EXPECT_TRUE(f.aktion("Fixieren1")->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>("Parameterpanel")->isVisibleTo(&f));

    nichtdrehbar = 0;
    f.bereichsfunktionen_aktiv();
    EXPECT_TRUE(winkel->isEnabled());
    EXPECT_FALSE(feld->isReadOnly());

    // A drawing tool's pick: delete yes, fix and rotate no.
    pickauswahl = 1;
    f.bereichsfunktionen_aktiv();
    EXPECT_TRUE(f.aktion("MarkiertenBereich1")->isEnabled());
    EXPECT_FALSE(f.aktion("Fixieren1")->isEnabled());
    EXPECT_FALSE(f.aktion("Drehen1")->isEnabled());
    pickauswahl = 0;

    auswahlaufheben();
    EXPECT_FALSE(f.aktion("MarkiertenBereich1")->isEnabled());
    EXPECT_FALSE(f.findChild<QWidget*>("Parameterpanel")->isVisibleTo(&f));
}

TEST_F(Auswahlzustand, APickedObjectShowsItsPenAndLineStyle) {
    TFenster& f = starten();
    auto* stifte = f.findChild<QComboBox*>("ComboBox12");
    auto* stile = f.findChild<QComboBox*>("ComboBox13");
    // The boxes need entries before an index can be set, since Qt falls back to -1 for a row that
    // does not exist. Type 120 needs row 82, so 100 styles are enough.
    for (int i = 0; i < 16; ++i) stifte->addItem(QString::number(i));
    for (int i = 0; i < 100; ++i) stile->addItem(QString::number(i));
    undoschrittbeginnen();
    // Type 35 comes last on purpose of the check after the loop: it has no row, so the box must
    // drop row 82 of the type before it and end at -1.
    for (const TLinientyp t : {45, 120, 35}) {
        aktlinientyp = t;
        aktstift = 3;
        linie(10, 10, 100, 100);
        gewaehltesobjekt1 = objektanzahl;
        f.einzelelementfunktionen_aktiv();
        EXPECT_EQ(stifte->currentIndex(), 3);
        EXPECT_EQ(stile->currentIndex(), linienstilzeile(t)) << t;
    }
    EXPECT_EQ(stile->currentIndex(), -1);
    aktlinientyp = 1;
    aktstift = 0;
    f.einzelelementfunktionen_inaktiv();
    EXPECT_FALSE(f.aktion("MarkiertenBereich1")->isEnabled());
}
