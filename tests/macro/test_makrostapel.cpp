/*
 * Runs short macros for the stack commands, for variable definitions and for the clock commands,
 * and compares what is left on the stack. Each run starts with fresh variables and an empty error
 * list, so the cases do not depend on each other.
 */
#include <gtest/gtest.h>

#include "makrofixture.h"

namespace {

TEST_F(Makro, StapelBefehle) {
    // MULTIDUP copies the top n values in their order: "a b c 2" gives a b c b c. If too few
    // values lie below the count, the count is gone but the values stay; a count that is no number
    // stays too.
    struct Fall {
        const char* quelle;
        QStringList stapel;
        const char* fehler;
    } faelle[] = {
        {"a b c 3 MULTIDUP", {"a", "b", "c", "a", "b", "c"}, ""},
        {"a b c 2 MULTIDUP", {"a", "b", "c", "b", "c"}, ""},
        {"a 0 MULTIDUP", {"a"}, ""},
        {"a 2 MULTIDUP", {"a"}, "Zuwenig Parameter für MULTIDUP"},
        {"a x MULTIDUP", {"a", "x"}, "Schwerer Fehler bei MULTIDUP"},
        {"a DUP b EXCH", {"a", "b", "a"}, ""},
        {"a b POP CLEAR c", {"c"}, ""},
        {"DUP", {}, "Zuwenig Parameter für DUP"},
        {"POP", {}, "Zuwenig Parameter für POP"},
        {"a EXCH", {"a"}, "Zuwenig Parameter für EXCH"},
        {"/x1 5 DEF (x) 1 STRADD \\VAR EXCH", {"5"}, ""},
        {"p \\var EXCH", {"p"}, ""},
        {"/Laenge 12 DEF /laenge 13 DEF Laenge", {"13"}, ""},
        {"x DEF", {"x"}, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel);
        const QString fe = QString::fromUtf8(f.fehler);
        EXPECT_EQ(fehler, fe.isEmpty() ? QStringList{} : QStringList{fe});
    }
    lauf("/Laenge 12 DEF /laenge 13 DEF");
    // Both spellings share one row, the last at index 35, and the later spelling replaces the
    // earlier.
    EXPECT_EQ(Variablen.variablenanzahl, 36);
    EXPECT_EQ(Variablen.namen[35], QStringLiteral("laenge"));
}

TEST_F(Makro, EinheitDefinieren) {
    Gebietsschema g(QLocale::German);
    lauf("/einheit cm DEF einheit umrfaktor");
    EXPECT_EQ(stapel(), (QStringList{"cm", "0,1"}));
    EXPECT_EQ(einheit, 2);
    EXPECT_DOUBLE_EQ(einheitenfaktor, 0.1);
    EXPECT_EQ(einheitenname, QStringLiteral("cm"));
    // An unknown unit name is stored as the variable's text, but the unit and its factor stay
    // those of cm.
    lauf("/einheit Zoll DEF einheit umrfaktor");
    EXPECT_EQ(stapel(), (QStringList{"Zoll", "0,1"}));
    EXPECT_EQ(einheit, 2);
    lauf("/EINHEIT MILES DEF umrfaktor");
    EXPECT_EQ(stapel(), QStringList{"5,399568E-7"});
    EXPECT_EQ(einheitenname, QStringLiteral("mls"));
}

TEST_F(Makro, UhrzeitDatumTicks) {
    makrohooks.jetzt = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); };
    // This is the largest unsigned 32-bit value; printed as signed it would read -1.
    makrohooks.systemticks = [] { return 4294967295u; };
    EXPECT_EQ(lauf("GETDATE GETTIME TIMER"), (QStringList{"07.03.2024", "09:05:03", "4294967295"}));
}

}  // namespace
