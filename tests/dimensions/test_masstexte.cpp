// The measure texts of the dimension being made (lengths in every unit,
// angles across 0°, arc lengths), their pixel extent, and the value of an
// existing dimension as "Maße addieren" reads it.
#include <gtest/gtest.h>

#include <cmath>

#include "dimensions/masstexte.h"
#include "dimensions/messwerte.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"

namespace {

// Calls the text builders and the value reader directly, without a window. Unit, decimals, prefix
// flags and zoom are globals that the functions read, so a test sets them first and then compares
// the returned text or the measuring globals. The last test goes the other way: it appends a
// dimension and reads its number back through masswertlesen.
class Masstexte : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        zoomfaktor = 1.0;
        ursprungx = ursprungy = 0.0;
        einheitsetzen(1);
        zeichnungsmassstab = 1.0;
        // Clears the flags and texts, so a test sees just the prefixes and units it turns on
        // itself.
        vermassungsvorgaben = {};
    }
    void TearDown() override {
        vermassung_init();
        // The unit globals outlive the fixture, so the last unit of a table must not reach the
        // next test.
        einheitsetzen(1);
    }
    static void einheitsetzen(std::uint8_t e) {
        // Indexed directly by the unit code, so e must be 0 to 7; there is no range check. The
        // factor turns stored millimetres into the unit, for example 63.5 / 25.4 = 2.5 inches.
        // Codes 0 and 4 have no name and keep the factor 1.
        static const struct {
            const char* name;
            double faktor;
        } einheiten[] = {{"", 1}, {"mm", 1},        {"cm", 0.1},       {"m", 0.001},
                         {"", 1}, {"in", 1 / 25.4}, {"ft", 1 / 304.8}, {"yd", 1 / 914.4}};
        einheit = e;
        einheitenname = QString::fromLatin1(einheiten[e].name);
        einheitenfaktor = einheiten[e].faktor;
    }
    // Measures from (0, 0) to (l, 0), so the distance is l itself whatever the kind.
    static QString laenge(std::uint8_t art, double l) {
        QString t;
        laengenmasstext(art, t, 0, 0, l, 0);
        return t;
    }
    static QString komma(QString t) { return t.replace(u'.', dezimaltrenner()); }
};

TEST_F(Masstexte, LengthsOverUnitsDecimalsAndMarks) {
    struct Fall {
        std::uint8_t einheit, nachkomma, art;
        double laenge;  // stored units (mm)
        const char* text;
        // Rows that leave these out get 0, which means inch fractions and no unit name.
        std::uint8_t englisch = 0, einheitzeigen = 0;
    };
    // Rounding happens after the unit conversion: 1234.5 mm is 1.2345 m and becomes 1.234, the
    // even neighbour. 1600.2 mm is 5.25 ft, so the quarter foot appears as 3 inches. Trailing
    // zeros go, as in "2 m" with two decimals.
    const Fall faelle[] = {
        {1, 0, 2, 1234.5678, "1235"},
        {1, 1, 2, 1234.5678, "1234.6"},
        {1, 2, 2, 1234.5678, "1234.57"},
        {1, 3, 2, 1234.5678, "1234.568"},
        {1, 4, 2, 1234.5678, "1234.5678"},  // architect's decimals: unrounded
        {1, 0, 2, 2.5, "2"},                // halves to even
        {2, 2, 2, 1234.5, "123.45"},
        {3, 3, 2, 1234.5, "1.234"},  // 1.2345 to even
        {3, 2, 2, 2000, "2 m", 0, 1},
        {5, 0, 2, 63.5, "2 1/2"},   // inches as a fraction
        {5, 2, 2, 63.5, "2.5", 1},  // ... or as a decimal
        {6, 0, 2, 1600.2, "5'-3\""},
        {7, 0, 2, 914.4 * 3, "3"},
    };
    for (const Fall& f : faelle) {
        einheitsetzen(f.einheit);
        // All three settings are rewritten for each row, so none carries over from the row before.
        vermassungsvorgaben.nachkommastellen = f.nachkomma;
        vermassungsvorgaben.englischdezimal = f.englisch;
        vermassungsvorgaben.einheitanzeigen = f.einheitzeigen;
        EXPECT_EQ(laenge(f.art, f.laenge), komma(QString::fromUtf8(f.text)))
            << f.laenge << " unit " << int(f.einheit) << " decimals " << int(f.nachkomma);
    }
}

TEST_F(Masstexte, PrefixesFollowTheKindInTheirOrder) {
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.zeichenR = v.zeichenD = v.zeichenDurchmesser = v.zeichenM = v.zeichenungefaehr = 1;
    // With all flags on, the kind decides which signs appear: 5 and 9 take Ø and D, 6 and 8 take
    // R, and 2 takes neither. The ~ and M come first in each case.
    EXPECT_EQ(laenge(5, 25), QStringLiteral("~MØD25"));
    EXPECT_EQ(laenge(9, 25), QStringLiteral("~MØD25"));
    EXPECT_EQ(laenge(6, 25), QStringLiteral("~MR25"));
    EXPECT_EQ(laenge(8, 25), QStringLiteral("~MR25"));
    EXPECT_EQ(laenge(2, 25), QStringLiteral("~M25"));
    // v is a reference, so this resets the global defaults themselves.
    v = {};
    v.zeichenD = 1;
    EXPECT_EQ(laenge(6, 25), QStringLiteral("25"));  // no D on a radius
}

TEST_F(Masstexte, AnglesAcrossZeroAndArcLengths) {
    QString t;
    // Legs at 350° and 10° from the vertex (y grows downward).
    const double r = 100;
    // The sine is negated so that angles run counter-clockwise on a surface whose y grows
    // downward.
    const auto leg = [r](double grad, double& x, double& y) {
        x = r * std::cos(grad * M_PI / 180);
        y = -r * std::sin(grad * M_PI / 180);
    };
    double ax, ay, bx, by;
    leg(350, ax, ay);
    leg(10, bx, by);
    // Subtracting the two directions plainly would give 340; the text must show the 20 degrees
    // across zero.
    winkelmasstext(10, t, 0, 0, ax, ay, bx, by, 0, 0);
    EXPECT_EQ(t, QStringLiteral("20"));
    // Halfway on from 350 is 350 + 10 = 360, and the result is left at 360 instead of being
    // wrapped to 0.
    EXPECT_NEAR(messwinkel3, 360.0, 1e-3);  // the bisector
    vermassungsvorgaben.gradzeichen = 1;
    vermassungsvorgaben.nachkommastellen = 2;
    // The legs point right and up, a right angle; with two decimals set, the whole number still
    // shows none.
    winkelmasstext(10, t, 0, 0, 100, 0, 0, -100, 0, 0);
    EXPECT_EQ(t, QStringLiteral("90º"));

    // A quarter arc of radius 100 about (50, 50): 157.08 mm.
    vermassungsvorgaben = {};
    vermassungsvorgaben.nachkommastellen = 2;
    vermassungsvorgaben.einheitanzeigen = 1;
    // The centre is not passed. Each pair holds an arc end and a point 10 further out, and the
    // lines through the two pairs meet at (50, 50). The length is 100 * π / 2. Unlike the "2 m" of
    // a length, the unit follows without a space.
    bogenlaengenmasstext(11, t, 150, 50, 160, 50, 50, -50, 50, -60);
    EXPECT_EQ(t, komma(QStringLiteral("157.08mm")));
    EXPECT_NEAR(vorschaulaenge, 100.0, 1e-9);
}

TEST_F(Masstexte, TextExtentGrowsWithTheTextAndTheZoom) {
    vermassungsvorgaben.fontname = QStringLiteral("Arial");
    vermassungsvorgaben.texthoehe = 3.5f;
    vermassungsvorgaben.masstext = QStringLiteral("12");
    // Reads the text and font from the defaults and writes the extent into the two pixel globals,
    // so the first result is saved before measuring again.
    masstextausmessen(2);
    const int b2 = masstextpixelbreite, h = masstextpixelhoehe;
    EXPECT_GT(b2, 0);
    EXPECT_GT(h, 0);
    vermassungsvorgaben.masstext = QStringLiteral("1234");
    masstextausmessen(2);
    EXPECT_GT(masstextpixelbreite, b2);
    // The height depends on the font and the zoom, not on how long the text is.
    EXPECT_EQ(masstextpixelhoehe, h);
    zoomfaktor = 0.5;  // zoomed in: twice the pixels
    masstextausmessen(2);
    // Half again is asked for instead of double, which leaves room for rounding to whole pixels.
    EXPECT_GT(masstextpixelhoehe, h * 3 / 2);
}

// A dimension of kind art between stored points, with an edited text.
std::int32_t mass(std::uint8_t art, double laenge, const QString& text, std::uint8_t nachkomma) {
    // Set before the append, so that both the new dimension and the later reading see this number
    // of decimals.
    vermassungsvorgaben.nachkommastellen = nachkomma;
    const std::int32_t s = vermassunganfuegen(art, 0, 0, 0, laenge, 0, 0, 10, laenge, 10, 0, 0);
    // A reference into the stored record, so assigning the text edits the dimension itself.
    tmessdaten& m = *vermassungssatz(s);
    m.masstext = text;
    return s;
}

TEST_F(Masstexte, ValueOfADimension) {
    struct Fall {
        std::uint8_t einheit, art;
        double laenge;
        const char* text;  // edited text, stored units
        std::uint8_t nachkomma, ok;
        double wert;
    };
    // The measured length is converted and rounded as its text would be: 2504 mm is 2.504 m, read
    // as 2.5 with two decimals. A numeric edited text wins over the measured 1000.
    const Fall faelle[] = {
        {3, 2, 2500, "", 2, 1, 2.5},
        {3, 2, 2504, "", 2, 1, 2.5},  // rounded by the decimals
        {3, 2, 2504, "", 3, 1, 2.504},
        {3, 2, 850, "", 4, 1, 0.85},    // architect's centimetres below a metre
        {3, 2, 2125, "", 4, 1, 2.125},  // "2,12" with the raised 5
        {3, 2, 2100, "", 4, 1, 2.1},
        {1, 2, 1000, "2.5", 2, 1, 2.5},  // the edited value, either separator
        {1, 2, 1000, "2,5", 2, 1, 2.5},
        {1, 2, 1000, "abc", 2, 0, 0},  // no number: no value
        {1, 5, 1000, "", 1, 1, 1000},
        {1, 7, 1000, "", 2, 0, 0},  // a leader
        {1, 10, 1000, "", 2, 0, 0},
    };
    // Stays on for the whole table and is put back at the end, since it is a global.
    editiertevermassungzeigen = 1;
    for (const Fall& f : faelle) {
        einheitsetzen(f.einheit);
        const std::int32_t s = mass(f.art, f.laenge, QString::fromLatin1(f.text), f.nachkomma);
        double wert = 0;
        // 9 is neither result, so a call that leaves ok untouched fails the check.
        std::uint8_t ok = 9;
        masswertlesen(s, wert, ok);
        EXPECT_EQ(ok, f.ok) << f.text << " kind " << int(f.art) << " " << f.laenge;
        // A refused row has no meaningful value, so its 0 in the table is not compared.
        if (f.ok == 1) {
            EXPECT_NEAR(wert, f.wert, 1e-9) << f.text << " " << f.laenge;
        }
    }
    editiertevermassungzeigen = 0;
}

}  // namespace
