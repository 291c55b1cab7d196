/*
 * Pins down how semicolon-separated value lists are written to and read from text, and how a
 * version entry in an ini file is compared. The writers end each value with a semicolon and
 * replace the target string; numbers take the default locale's decimal separator, which
 * Gebietsschema switches for one scope. The readers fill a caller's fixed array and differ in what
 * they do with leftovers: some clear cells without an item, others leave them, and a bad item
 * either becomes 0 or raises Konvertierungsfehler. That is why cells are often preset with marker
 * values such as 77 or 9 before a read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "files/wertelisten.h"
#include "model/zahltexte.h"

namespace {

// Sets the default locale for one test and puts the old one back.
class Gebietsschema {
public:
    // alt_ is initialised before the body runs, so it holds the default that was in force until
    // then; the destructor can put it back even when an assertion leaves the test early.
    explicit Gebietsschema(QLocale::Language sprache) : alt_(QLocale()) {
        QLocale::setDefault(QLocale(sprache));
    }
    ~Gebietsschema() { QLocale::setDefault(alt_); }

private:
    QLocale alt_;
};

// Copies the cells into a vector so that they compare with a braced list. T has to be named at the
// call, because an array does not deduce to a span.
template <class T>
std::vector<T> werte(std::span<const T> z) {
    return {z.begin(), z.end()};
}

}  // namespace

// ---- Writers -----------------------------------------------------------------

TEST(Wertelisten, IntegersEachFollowedBySemicolon) {
    const std::array<std::int32_t, 6> winkel{0, 45, 90, 135, 30, 60};
    QString text = "alt";
    EXPECT_TRUE(intlisteschreiben(text, winkel));
    EXPECT_EQ(text, "0;45;90;135;30;60;");
    EXPECT_TRUE(intlisteschreiben(text, std::span(winkel).first(0)));
    EXPECT_EQ(text, "");
}

TEST(Wertelisten, NumbersWithTwoDecimalsAndTheLocaleSeparator) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        double wert;
        const char* text;  // under a German locale
    };
    // The 123456.785 case is rounded to seven significant digits first, 123456.8, and then padded
    // to two decimals; 1234567.891 becomes 1234568 in the same way and ends in ",00".
    const Fall faelle[] = {
        {5, "5,00"},
        {1.5, "1,50"},
        {12.5, "12,50"},
        {-2.5, "-2,50"},
        {2.345, "2,35"},  // halves of the decimal digits go up
        {0.005, "0,01"},
        {-0.001, "0,00"},           // no "-0,00"
        {123456.785, "123456,80"},  // seven significant digits first
        {1234567.891, "1234568,00"},
        {12345678, "1,234568E+07"},  // beyond seven integer digits
        {nan, "0,00"},               // a list must stay readable
    };
    Gebietsschema de(QLocale::German);
    for (const Fall& f : faelle) {
        QString text;
        EXPECT_TRUE(zahlenlisteschreiben(text, std::span(&f.wert, 1)));
        EXPECT_EQ(text, QString::fromLatin1(f.text) + u';') << f.wert;
    }
    const std::array<double, 2> zwei{5, 1.5};
    QString text;
    zahlenlisteschreiben(text, zwei);
    EXPECT_EQ(text, "5,00;1,50;");
    // Declared while de is still alive: the two are destroyed in reverse order, so German comes
    // back first and then the locale the test started with.
    Gebietsschema en(QLocale::English);
    const std::array<double, 2> andere{2, 12.5};
    zahlenlisteschreiben(text, andere);
    EXPECT_EQ(text, "2.00;12.50;");
}

// ---- Readers -----------------------------------------------------------------

TEST(Wertelisten, IntegerListsSplitAndSkipWhatIsNoInteger) {
    struct Fall {
        const char* text;
        std::vector<std::int32_t> zellen;
    };
    const Fall faelle[] = {
        {"1;2;3", {1, 2, 0, 0, 0, 0}},  // the single character left is no item
        {"", {0, 0, 0, 0, 0, 0}},
        {";", {0, 0, 0, 0, 0, 0}},
        {"4;;6;", {4, 0, 6, 0, 0, 0}},
        {"a;1;", {0, 1, 0, 0, 0, 0}},
        {" 7;+8;-9;99999999999;", {0, 8, -9, 0, 0, 0}},  // strict: no blanks, 32 bits
        {"1;2;3;4;5;6;7;", {1, 2, 3, 4, 5, 6}},
        {"12;34", {12, 34, 0, 0, 0, 0}},  // a longer unterminated tail is the last item
    };
    for (const Fall& f : faelle) {
        std::array<std::int32_t, 6> zellen;
        // The 77 shows that this reader writes every cell: those without an item come back as 0.
        zellen.fill(77);
        EXPECT_TRUE(intlistelesen(f.text, zellen));
        EXPECT_EQ(werte<std::int32_t>(zellen), f.zellen) << f.text;
    }
}

TEST(Wertelisten, NumberListsTakeEitherSeparator) {
    for (QLocale::Language sprache : {QLocale::German, QLocale::English}) {
        Gebietsschema g(sprache);
        std::array<double, 6> zellen;
        zellen.fill(9);
        EXPECT_TRUE(zahlenlistelesen("4;;6;", zellen));
        // Unlike the integer reader, this one leaves cells beyond the last item alone: the empty
        // second item gives 0, while cells four to six keep their 9.
        EXPECT_EQ(werte<double>(zellen), (std::vector<double>{4, 0, 6, 9, 9, 9}));
        EXPECT_TRUE(zahlenlistelesen("2.5;3,5;", zellen));
        EXPECT_EQ(zellen[0], 2.5);
        EXPECT_EQ(zellen[1], 3.5);
        EXPECT_EQ(listenwertlesen(""), 0.0);
        EXPECT_EQ(listenwertlesen("0,6"), 0.6);
        EXPECT_THROW(listenwertlesen("abc"), Konvertierungsfehler);
    }
}

TEST(Wertelisten, NumberThatIsNoNumberRaisesAfterTheCellsBefore) {
    std::array<double, 4> zellen{9, 9, 9, 9};
    EXPECT_THROW(zahlenlistelesen("1;x;3;", zellen), Konvertierungsfehler);
    EXPECT_EQ(werte<double>(zellen), (std::vector<double>{1, 9, 9, 9}));
}

TEST(Wertelisten, StrictListsRaiseForWhatIsNoInteger) {
    std::array<std::uint8_t, 4> bytes{};
    EXPECT_TRUE(bytelistelesen("300;-1;7;", bytes));
    // Values are cut to eight bits, not rejected: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(werte<std::uint8_t>(bytes), (std::vector<std::uint8_t>{44, 255, 7, 0}));
    EXPECT_THROW(bytelistelesen("a;1;", bytes), Konvertierungsfehler);

    std::array<std::uint8_t, 5> schalter{9, 9, 9, 9, 9};
    EXPECT_TRUE(boollistelesen("1;0;2;-1;", schalter));
    // Only the item 1 counts as set; 2 and -1 give 0, and the fifth cell, without an item, keeps
    // its 9.
    EXPECT_EQ(werte<std::uint8_t>(schalter), (std::vector<std::uint8_t>{1, 0, 0, 0, 9}));
    EXPECT_THROW(boollistelesen(";1;", schalter), Konvertierungsfehler);  // empty item

    std::array<std::int32_t, 3> farben{9, 9, 9};
    EXPECT_TRUE(intlistefuellen("5;6;", farben));
    EXPECT_EQ(werte<std::int32_t>(farben), (std::vector<std::int32_t>{5, 6, 9}));
    EXPECT_THROW(intlistefuellen("1; 2;", farben), Konvertierungsfehler);
    // The 1 was stored before the blank in " 2" raised, so a failed read leaves the array partly
    // changed.
    EXPECT_EQ(farben[0], 1);
}

TEST(Wertelisten, ListsRoundTripUnderEitherLocale) {
    const std::array<double, 6> abstaende{0, 5, 10, 15.25, -20.5, 1234567};
    QString deutsch;
    {
        Gebietsschema de(QLocale::German);
        zahlenlisteschreiben(deutsch, abstaende);
        EXPECT_EQ(deutsch, "0,00;5,00;10,00;15,25;-20,50;1234567,00;");
    }
    for (QLocale::Language sprache : {QLocale::German, QLocale::English}) {
        Gebietsschema g(sprache);
        std::array<double, 6> gelesen{};
        zahlenlistelesen(deutsch, gelesen);
        EXPECT_EQ(gelesen, abstaende);
        QString wieder;
        zahlenlisteschreiben(wieder, gelesen);
        // Under English the same numbers are written with points, so the text can match only under
        // German.
        if (sprache == QLocale::German) {
            EXPECT_EQ(wieder, deutsch);
        }
    }
    const std::array<std::int32_t, 3> farben{0, 255, -16777216};
    QString text;
    intlisteschreiben(text, farben);
    std::array<std::int32_t, 3> zurueck{};
    intlistelesen(text, zurueck);
    EXPECT_EQ(zurueck, farben);
}

TEST(Wertelisten, VersionCompared) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("Linien.ini");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("[linien]\r\nVERSION=1.03\r\n");
    datei.close();
    // The file says "linien" and "VERSION", so section and key are found regardless of case. The
    // value is compared as text: "1.030" below is not "1.03".
    EXPECT_TRUE(versionpruefen(pfad, "Linien", "Version", "1.03"));
    EXPECT_FALSE(versionpruefen(pfad, "Linien", "Version", "1.02"));
    EXPECT_FALSE(versionpruefen(pfad, "Linien", "Version", "1.030"));
    EXPECT_FALSE(versionpruefen(pfad, "Linien", "Fehlt", "1.03"));
    // A missing key reads as the text "keine Version", which is what gets compared.
    EXPECT_TRUE(versionpruefen(pfad, "Linien", "Fehlt", "keine Version"));
    EXPECT_FALSE(versionpruefen(dir.filePath("fehlt.ini"), "Linien", "Version", "1.03"));
}
