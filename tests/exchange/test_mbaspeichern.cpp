// The MBA writer: header and layer lists, attribute records, each object
// kind, and a round trip through the reader.
#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "mbafixture.h"
#include "model/attribute.h"
#include "model/textbildobjekte.h"

namespace {

// Adds at sheet coordinates.
double sx(double x) { return x + blattlinks; }
// Like sx, this reads the sheet corner at the time of the call, so the sheet must be set up before
// coordinates are converted.
double sy(double y) { return y + blattoben; }

// Fixes colour, pen and line type so that the attribute records are predictable: "C" 255, "P" 2,
// "S" 1. A test that resets the drawing in between has to set what it needs again.
class Schreiber : public Austausch {
protected:
    void SetUp() override {
        Austausch::SetUp();
        aktfarbe = 0x0000FF;
        aktstift = 2;
        aktlinientyp = 1;
    }
};

// Names are rewritten for the format: "ü" becomes "ue", "ß" becomes "ss" and "/" becomes "-".
// Layers without objects are left out and the others move up, so layer 3 is written as 2.
TEST_F(Schreiber, KopfUndEbenenlisteMitUmschreibungUndOhneLeereEbenen) {
    planteilnamen[1] = QStringLiteral("Küche/Bad");
    folienamen[1][1] = QStringLiteral("Maße");
    planteilanlegen(2);  // empty: left out
    planteilanlegen(3);
    folieanlegen(3, 1);
    planteilnamen[3] = QStringLiteral("Übersicht");
    planteilmassstab[3] = 50;
    zeichnungsmassstab = 100;
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(10), sy(0));
    aktplanteil = 3;
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(10), sy(0));
    const QStringList z = mbazeilen(mbaschreiben());
    const QStringList erwartet{
        "MB", "V 2.00", "Blattformat", "420", "297", "Stifte", "24"};
    ASSERT_GE(z.size(), 40);
    EXPECT_EQ(z.mid(0, 7), erwartet);
    const qsizetype p = z.indexOf(QStringLiteral("Planteile"));
    // Seven lines up to the pen count and then the 24 pens themselves put the heading at index 7 +
    // 24 = 31.
    ASSERT_EQ(p, 31);
    const QStringList ebenen{"Planteile", "0",   "Kueche-Bad", "-1", "100", "0", "1",
                             "Masse",     "-1",  "",           "Uebersicht", "-1", "50", "0",
                             "1",         "Unterebene 1", "-1", "", "", "1", "1", "Bemassung"};
    EXPECT_EQ(z.mid(p, ebenen.size()), ebenen);
    // Attributes are written only when they change. The second line differs just in its layer, so
    // "H", "2" is the one record before its "L".
    const QStringList saetze = mbasaetze(mbaschreiben());
    const QStringList s{"C", "255", "E", "1", "H", "1", "P", "2", "S", "1", "L", "0", "0", "10",
                        "0", "H", "2", "L", "0", "0", "10", "0", "Z"};
    EXPECT_EQ(saetze, s);
}

// Layer numbers in the records must match the written list, not the table. With layers 1 and 2
// left out, layer 3 becomes 1, but its default name keeps the old number.
TEST_F(Schreiber, ObjekteAufEbeneDreiHinterLeerenEbenenSindEbeneEins) {
    planteilanlegen(2);
    planteilanlegen(3);
    folieanlegen(2, 1);
    folieanlegen(3, 1);
    aktplanteil = 3;
    linieanfuegen(aktfarbe, sx(1), sy(2), sx(3), sy(4));
    const QStringList z = mbazeilen(mbaschreiben());
    const qsizetype p = z.indexOf(QStringLiteral("Planteile"));
    EXPECT_EQ(z[p + 2], QStringLiteral("Ebene 3"));
    const QStringList s = mbasaetze(mbaschreiben());
    EXPECT_EQ(s.mid(2, 4), (QStringList{"E", "1", "H", "1"}));
}

TEST_F(Schreiber, HilfslinienUndKreiseUndEllipsen) {
    aktlinientyp = 62;
    linieanfuegen(aktfarbe, sx(10), sy(20), sx(20), sy(20));
    // Without the export option a helper line leaves nothing behind, not even its attribute
    // records.
    EXPECT_EQ(mbasaetze(mbaschreiben()), QStringList{"Z"});
    exportmithilfslinien = 1;
    QStringList s = mbasaetze(mbaschreiben());
    // Type 62 is written as 2, the infinite line clipped to the sheet.
    EXPECT_EQ(s.mid(8), (QStringList{"S", "2", "L", "0", "20", "420", "20", "Z"}));

    // Clears the helper line so that the circle and the ellipse are the only objects; the line
    // type has to be set again before they are added.
    austauschzuruecksetzen();
    aktlinientyp = 1;
    boganfuegen(aktfarbe, sx(100), sy(50), 5, 5, 0, 360, 0);
    boganfuegen(aktfarbe, sx(100), sy(50), 5, 3, 0, 360, 0);
    s = mbasaetze(mbaschreiben());
    const qsizetype b = s.indexOf(QStringLiteral("B"));
    ASSERT_GE(b, 0);
    // Equal radii stay a circle record. The ellipse with 5 and 3 is written as a polygon of 37
    // points that starts at angle 0, at x = 100 + 5 = 105.
    EXPECT_EQ(s.mid(b, 8), (QStringList{"B", "100", "50", "5", "5", "0", "360", "0"}));
    const qsizetype f = s.indexOf(QStringLiteral("F"));
    ASSERT_GT(f, b);
    EXPECT_EQ(s[f + 1], QStringLiteral("37"));
    EXPECT_EQ(s[f + 2], QStringLiteral("105"));
}

// The values 150 and -106 are the same when cut to one byte, since 150 - 256 = -106. Comparing so
// little would lose the third "S" record.
TEST_F(Schreiber, AttributeNurBeiAenderungUndLinientypenGanzVerglichen) {
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(1), sy(1));
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(1), sy(1));
    aktlinientyp = 150;
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(1), sy(1));
    aktlinientyp = -106;
    // polygonanfuegen takes its points from these shared arrays and punktanzahl, so they have to
    // be filled before the call.
    punktex[0] = sx(0), punktey[0] = sy(0);
    punktex[1] = sx(10), punktey[1] = sy(0);
    punktex[2] = sx(10), punktey[2] = sy(10);
    punktanzahl = 3;
    polygonanfuegen(aktfarbe);
    const QStringList s = mbasaetze(mbaschreiben());
    EXPECT_EQ(s.count(QStringLiteral("C")), 1);
    EXPECT_EQ(s.count(QStringLiteral("P")), 1);
    EXPECT_EQ(s.count(QStringLiteral("S")), 3);
    EXPECT_TRUE(s.contains(QStringLiteral("150")));
    EXPECT_TRUE(s.contains(QStringLiteral("-106")));
}

// A text line that is just "G" would look like the start of a group to a program that scans for
// codes. The writer appends a blank, and the format grows with it from "0" to "00".
TEST_F(Schreiber, FliestextMitGWirdNichtZurGruppe) {
    fliestextzeilen[1] = QStringLiteral("G");
    fliestextformate[1] = QStringLiteral("0");
    fliestextanfuegen(QStringLiteral("Arial"), 1, sx(5), sy(6), 2, 3.5f, 0, 0, aktfarbe, 0, 0, 0,
                      0, 0);
    fliestextzeilen[1].clear();
    fliestextanfuegen(QStringLiteral("Arial"), 1, sx(5), sy(6), 2, 3.5f, 0, 0, aktfarbe, 0, 0, 0,
                      0, 0);
    const QStringList s = mbasaetze(mbaschreiben());
    const qsizetype d = s.indexOf(QStringLiteral("D"));
    ASSERT_GE(d, 0);
    EXPECT_EQ(s.mid(d, 11), (QStringList{"D", "5", "6", "3.5", "2", "0", "Arial", "0", "1", "G ",
                                         "00"}));
    EXPECT_EQ(s.count(QStringLiteral("D")), 1);  // the empty one is left out
}

// Numbers follow the locale's decimal sign, which the reader accepts as comma or point. Tiny
// values must come out as a plain "0" and not in exponent form.
TEST_F(Schreiber, ZahlenImGebietsschemaMitKomma) {
    QLocale::setDefault(QLocale(QLocale::German));
    linieanfuegen(aktfarbe, sx(1.25), sy(0.00004), sx(2), sy(3));
    const QStringList s = mbasaetze(mbaschreiben());
    const qsizetype l = s.indexOf(QStringLiteral("L"));
    EXPECT_EQ(s.mid(l, 3), (QStringList{"L", "1,25", "0"}));
}

// Writes a drawing, clears everything, reads the data back and writes again. The reset matters:
// what is found afterwards can only come from the data.
TEST_F(Schreiber, RundreiseDurchDenLeser) {
    planteilnamen[1] = QStringLiteral("Haus");
    folieanlegen(1, 2);
    linieanfuegen(aktfarbe, sx(1.5), sy(2), sx(30), sy(40));
    aktfolie = 2;
    boganfuegen(0x00FF00, sx(100), sy(50), 5, 5, 10, 80, 0);
    punktex[0] = sx(0), punktey[0] = sy(0);
    punktex[1] = sx(10), punktey[1] = sy(0);
    punktex[2] = sx(10), punktey[2] = sy(10);
    punktanzahl = 3;
    polygonanfuegen(aktfarbe);
    fliestextzeilen[1] = QStringLiteral("Zeile eins");
    fliestextformate[1] = QStringLiteral("0000000000");
    fliestextzeilen[2] = QStringLiteral("zwei");
    fliestextformate[2] = QStringLiteral("1111");
    fliestextanfuegen(QStringLiteral("Arial"), 2, sx(5), sy(6), 2, 3.5f, 0, 1, aktfarbe, 0, 0, 0,
                      0, 0);
    const QByteArray daten = mbaschreiben();

    austauschzuruecksetzen();
    mbaausdatenladen(daten, QString());
    ASSERT_EQ(ladefehler, 0);
    // The second export must equal the first byte for byte. This also covers header fields and
    // attributes that the single checks below do not look at.
    EXPECT_EQ(mbaspeicherndaten(), daten);
    EXPECT_EQ(planteilnamen[1], QStringLiteral("Haus"));
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(liniensatz(1)->x1, sx(1.5));
    EXPECT_EQ(bogensatz(2)->folie, 2);
    EXPECT_EQ(bogensatz(2)->farbe, 0x00FF00);
    EXPECT_EQ(fliestextsatz(4)->zeilen[2], QStringLiteral("zwei"));
    EXPECT_EQ(fliestextsatz(4)->formate[2], QStringLiteral("1111"));
}

// The target folder does not exist, so saving must return false and clear both state flags; left
// set, they would claim that an export is still running.
TEST_F(Schreiber, DateiWirdGanzGeschriebenOderGarNicht) {
    linieanfuegen(aktfarbe, sx(0), sy(0), sx(1), sy(1));
    EXPECT_FALSE(mbaspeichern(QStringLiteral("/nirgends/da/x.mba")));
    EXPECT_EQ(exportaktiv, 0);
    EXPECT_EQ(dateiwirdgeschrieben, 0);
}

}  // namespace
