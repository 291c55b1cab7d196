/*
 * Runs a table of arithmetic macros under an English and a German locale and compares the stack
 * and the error message after each run. rechenfaellepruefen does the work for both locales and
 * swaps the decimal separator in the expected values. A last test covers very large and very small
 * results and the random numbers.
 */
#include <gtest/gtest.h>

#include "makrofixture.h"

namespace {

struct Rechenfall {
    const char* quelle;
    QStringList stapel;  // "." stands for the locale's decimal separator
    const char* fehler;  // "" for none
};

// Operands may use point or comma in either locale. A failing command mostly leaves its operands,
// as "1 0 DIV" keeps 1 and 0, but "171 !" leaves -1. IDIV and MOD cut toward zero (-7 by 2 gives
// -3, rest -1), and ROUND takes halves to the even digit (2.5 to 2, 3.5 to 4).
const Rechenfall rechenfaelle[] = {
    {"7 2 SUB 1.5 1,25 ADD", {"5", "2.75"}, ""},
    {"7 2 IDIV -7 2 IDIV -7 2 MOD 7 -2 MOD 7.5 2 MOD", {"3", "-3", "-1", "1", "1"}, ""},
    {"10 4 DIV 6 3 MUL", {"2.5", "18"}, ""},
    {"1 0 DIV", {"1", "0"}, "Divison durch 0 bei DIV"},
    {"1 0,0 IDIV", {"1", "0,0"}, "Schwerer Fehler bei IDIV"},
    {"1 () MOD", {"1", ""}, "Schwerer Fehler bei MOD"},
    {"2.5 0 ROUND 3.5 0 ROUND 1234 -2 ROUND 3.14159 2 round", {"2", "4", "1200", "3.14"}, ""},
    {"7 3 MAX 3 7 MIN -2.5 ABS 5 DEC 5 INC 4 NEG", {"7", "3", "2.5", "4", "6", "-4"}, ""},
    {"90 COS 270 COS 60 COS 30 SIN 45 TAN", {"0", "0", "0.5", "0.5", "1"}, ""},
    {"1 ASIN 0 ACOS 1 ATN 16 SQR 8 LOG2 1000 LOG10 1 LOG",
     {"90", "90", "45", "4", "3", "3", "0"},
     ""},
    {"2 ASIN", {"2"}, "Schwerer Fehler bei ASIN"},
    {"-1 SQR", {"-1"}, "Schwerer Fehler bei SQR"},
    {"0 LOG", {"0"}, "Schwerer Fehler bei LOG"},
    {"1E308 10 MUL", {"1E308", "10"}, "Schwerer Fehler bei MUL"},
    {"-2.7 INT 0 ! 5 ! 170 ! 1 LT", {"-2", "1", "120", "0"}, ""},
    {"171 !", {"-1"}, "Ungültiger Parameter bei !"},
    {"-1 !", {"-1"}, "Ungültiger Parameter bei !"},
    {"Wort ODD 3 ODD 2.5 EVEN 5", {"Error", "-1", "-1", "5"}, ""},
    {"Wort INC", {"Wort"}, "Schwerer Fehler bei INC"},
    {"1 1,0 EQ 1 1,0 GE 1 1,0 NE a A EQ 2 1 GT 1 2 LE", {"0", "-1", "-1", "0", "-1", "-1"}, ""},
    {"0 0 3 4 DISTANCE 0 0 1 1 ANGLE 0 0 -1 0 ANGLE", {"5", "45", "180"}, ""},
    {"12 10 AND 12 3 OR 12 10 XOR -1 -1 EQV -1 0 EQV", {"8", "15", "6", "-1", "0"}, ""},
    {"0 NOT -1 NOT 1 NOT 2147483647 NOT", {"-1", "0", "-2", "-2147483648"}, ""},
    {"1,5 1 AND", {"1,5", "1"}, "Schwerer Fehler bei AND"},
    {"2147483648 1 OR", {"2147483648", "1"}, "Schwerer Fehler bei OR"},
    {"2 SUB", {"2"}, "Zuwenig Parameter für SUB"},
    {"1 2 3 DISTANCE", {"1", "2", "3"}, "Zuwenig Parameter für DISTANCE"},
    {"(a ) 1 STRADD 0 RND", {"a 1", "0"}, ""},
};

// fehler has to be a reference to the fixture's own list: lauf refills it on each run and it is
// compared afterwards, so a copy would stay as it was before the first case.
void rechenfaellepruefen(Makro& m, const QString& trenner,
                         const std::function<QStringList(const QString&)>& lauf,
                         const QStringList& fehler) {
    (void)m;
    for (const auto& f : rechenfaelle) {
        SCOPED_TRACE(f.quelle);
        QStringList erwartet;
        // s is a copy, so replacing the separator leaves the shared table intact for the test with
        // the other locale.
        for (QString s : f.stapel) {
            // Number results use the locale; operands stay as written.
            if (s != QStringLiteral("0,0") && s != QStringLiteral("1,5")) s.replace(u'.', trenner);
            erwartet << s;
        }
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), erwartet);
        const QString fe = QString::fromUtf8(f.fehler);
        EXPECT_EQ(fehler, fe.isEmpty() ? QStringList{} : QStringList{fe});
    }
}

TEST_F(Makro, RechnenMitPunkt) {
    Gebietsschema g(QLocale::English);
    rechenfaellepruefen(
        *this, QStringLiteral("."), [this](const QString& q) { return lauf(q); }, fehler);
}

TEST_F(Makro, RechnenMitKomma) {
    Gebietsschema g(QLocale::German);
    rechenfaellepruefen(
        *this, QStringLiteral(","), [this](const QString& q) { return lauf(q); }, fehler);
}

TEST_F(Makro, GrosseUndKleineErgebnisse) {
    Gebietsschema g(QLocale::English);
    // "90 COS" in the table gives exactly 0, while "90.0" shows the tiny remainder of the
    // floating-point cosine. The exact zero thus depends on how the operand is written.
    EXPECT_EQ(lauf("90.0 COS"), QStringList{"6.12323399573677E-17"});
    // 170 is the largest number whose factorial fits a double, which is why the table expects 171
    // to fail.
    EXPECT_EQ(lauf("170 !"), QStringList{"7.25741561530799E306"});
    const QStringList r = lauf("10 RND 10 RND 10 RND 1 RND");
    ASSERT_EQ(r.size(), 4);
    for (const QString& z : r) EXPECT_TRUE(z.toInt() >= 0 && z.toInt() < 10) << z.toStdString();
    EXPECT_EQ(r[3], QStringLiteral("0"));
    EXPECT_EQ(lauf("10 RND 10 RND 10 RND 1 RND"), r);  // the same seed, the same numbers
}

}  // namespace
