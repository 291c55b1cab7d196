/*
 * Runs the conversions between numbers and text against fixed tables of input and expected text,
 * and checks which input is refused with Konvertierungsfehler. The decimal tests depend on Qt's
 * default locale, which Gebietsschema swaps for the length of a scope, so they state the locale
 * before they convert. The fraction table passes decimals and unit as arguments. The last test
 * uses the form that reads them from the globals vermassungsobjektwerte and einheit, and resets
 * those before it ends.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "model/global.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"

namespace {

// Switches the default locale for one test.
class Gebietsschema {
public:
    explicit Gebietsschema(QLocale::Language sprache) { QLocale::setDefault(QLocale(sprache)); }
    ~Gebietsschema() { QLocale::setDefault(alt_); }

private:
    // Default-constructed, so it takes the default locale in force at that moment. Members are
    // initialised before the constructor body runs, which is why this is still the old locale and
    // not the one set there.
    QLocale alt_;
};

TEST(Zahltexte, BooleansAreMinusOneAndZero) {
    EXPECT_EQ(boolzutext(0), "0");
    EXPECT_EQ(boolzutext(1), "-1");
    EXPECT_EQ(boolzutext(2), "-1");
    for (const char* wahr : {"-1", "1", "2", "7", "+3"}) EXPECT_TRUE(textzubool(wahr)) << wahr;
    EXPECT_FALSE(textzubool("0"));
    EXPECT_FALSE(textzubool("-0"));
    // The whole text must be one integer: blanks, a decimal part and a number too large for 32
    // bits throw rather than count as true or false.
    for (const char* falsch : {"", "-", "ja", " 1", "1 ", "1.0", "$1", "99999999999"})
        EXPECT_THROW(textzubool(falsch), Konvertierungsfehler) << falsch;
}

TEST(Zahltexte, NumbersAcceptEitherSeparatorOnEitherLocale) {
    for (auto sprache : {QLocale::C, QLocale::German}) {
        Gebietsschema g(sprache);
        EXPECT_DOUBLE_EQ(textzuzahl("2,5"), 2.5);
        EXPECT_DOUBLE_EQ(textzuzahl("2.5"), 2.5);
        // The comma may stand before an exponent: -1.25 times 100 is -125.
        EXPECT_DOUBLE_EQ(textzuzahl("-1,25e2"), -125.0);
        EXPECT_DOUBLE_EQ(textzuzahl(""), 0.0);
        for (const char* schlecht : {"abc", "1,5,5", "inf", "nan", "1e999", " "})
            EXPECT_THROW(textzuzahl(schlecht), Konvertierungsfehler) << schlecht;
    }
}

TEST(Zahltexte, OnlyTheFirstSeparatorIsExchanged) {
    {
        Gebietsschema g(QLocale::German);
        // With one exchange the point becomes a comma, and "1,000,5" still has two separators, so
        // grouped thousands are refused and not misread.
        EXPECT_THROW(textzuzahl("1.000,5"), Konvertierungsfehler);
    }
    Gebietsschema g(QLocale::C);
    EXPECT_THROW(textzuzahl("1,000.5"), Konvertierungsfehler);
}

TEST(Zahltexte, GeneralNumberText) {
    struct Fall {
        double wert;
        const char* punkt;
        const char* komma;
    };
    const Fall faelle[] = {
        {2.0, "2", "2"},
        {1.25, "1.25", "1,25"},
        {-0.0, "0", "0"},
        {0.1 + 0.2, "0.3", "0,3"},
        {1e20, "1E20", "1E20"},
        {1e-5, "1E-5", "1E-5"},
        {-2e9, "-2000000000", "-2000000000"},
    };
    // Each value is written under both locales; only the decimal separator may differ, never the
    // exponent or the digits.
    for (const Fall& f : faelle) {
        {
            Gebietsschema g(QLocale::C);
            EXPECT_EQ(allgemeinerzahltext(f.wert), f.punkt);
        }
        Gebietsschema g(QLocale::German);
        EXPECT_EQ(allgemeinerzahltext(f.wert), f.komma);
    }
}

struct Zollfall {
    std::int64_t wert;
    std::uint8_t nachkommastellen;
    std::uint8_t einheit;
    const char* text;
};

TEST(Zahltexte, ImperialFractions) {
    constexpr std::uint8_t zoll = 5, fuss = 6, yard = 7;
    // The values count ten-thousandths of a unit. For 23000 the rest is 0.3: times 4 it rounds to
    // 1/4, times 16 (4.8) to 5/16, times 64 (19.2) to 19/64 and times 256 (76.8) to 77/256. In
    // feet, 29000 leaves 0.9 ft or 10.8 in, and 0.8 in rounds to 3/4.
    const Zollfall faelle[] = {
        {25000, 0, zoll, "2 1/2"},
        {7500, 0, zoll, " 3/4"},
        {29985, 0, zoll, "3"},  // 4/4 is a whole unit
        {9995, 0, zoll, "1"},   // within a thousandth of the next unit
        {20625, 1, zoll, "2 1/16"},
        {3906, 3, zoll, " 25/64"},
        // The same rest with every denominator.
        {23000, 0, zoll, "2 1/4"},
        {23000, 1, zoll, "2 5/16"},
        {23000, 2, zoll, "2 19/64"},
        {23000, 3, zoll, "2 77/256"},
        {23000, 4, yard, "2 1/4"},  // other decimals keep quarters
        {0, 0, zoll, "0"},
        {4, 3, zoll, "0"},
        {30000, 0, yard, "3"},
        {-25000, 0, zoll, "0"},  // lengths are never negative
        // Feet and inches.
        {52500, 0, fuss, "5'-3\""},
        {50000, 0, fuss, "5'-"},
        {7500, 0, fuss, "9\""},
        {29000, 0, fuss, "2'-10 3/4\""},
        {417, 0, fuss, " 1/2\""},
        {50050, 0, fuss, "5'-0\""},    // an inch rest too small for a fraction
        {119900, 0, fuss, "12'-0\""},  // 11'-11 7/8" rounds up to the next foot
        {59917, 0, fuss, "6'-0\""},    // 5 ft 11.9 in, never 5'-12"
        {125000, 0, fuss, "12'-6\""},
        {119900, 3, fuss, "11'-11 225/256\""},  // but not with 1/256
        {-29000, 0, fuss, "0"},
    };
    for (const Zollfall& f : faelle)
        EXPECT_EQ(zollbruchtext(f.wert, f.nachkommastellen, f.einheit), f.text)
            << f.wert << " decimals " << int(f.nachkommastellen) << " unit " << int(f.einheit);
}

TEST(Zahltexte, ImperialFractionsFollowTheDimensionReadLast) {
    // The one-argument form takes its settings from these globals, so they must be set before the
    // call.
    vermassungsobjektwerte.nachkommastellen = 1;
    einheit = 5;
    EXPECT_EQ(zollbruchtext(23000), "2 5/16");
    einheit = 6;
    EXPECT_EQ(zollbruchtext(29000), "2'-10 13/16\"");
    // Both globals outlive the test; without the reset the next test in the process would start
    // with this one's unit and decimals.
    vermassung_init();
    einheit = 0;
}

}  // namespace
