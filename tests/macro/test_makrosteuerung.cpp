/*
 * Covers everything that moves the run away from the next token: loops, IF, subroutines, included
 * macros and started programs. Most tests are tables of a source with its expected stack and
 * error. The tests for INCLUDE use real files in the fixture's folder, while those for RUNFILE
 * replace the start and wait hooks and record what is asked of them.
 */
#include <gtest/gtest.h>

#include "macro/makrochecker.h"
#include "macro/makrosteuerung.h"
#include "makrofixture.h"

namespace {

struct Ablauffall {
    const char* quelle;
    QStringList stapel;
    const char* fehler;
};

TEST_F(Makro, SchleifenBedingungenUnterprogramme) {
    // A loop tests its count after the body, so "0 { 1 }" still runs once. EXIT takes its
    // condition from the stack: -1 leaves the loop, 0 goes on. A false IF skips nested IF blocks
    // whole to find its own ELSE, and if there is neither ELSE nor ENDIF the run simply goes on
    // behind the IF.
    const Ablauffall faelle[] = {
        {"3 { 1 }", {"1", "1", "1"}, ""},
        {"0 { 1 }", {"1"}, ""},
        {"5 { 1 -1 EXIT 2 } 3", {"1", "3"}, ""},
        {"3 { 1 0 EXIT } 9", {"1", "1", "1", "9"}, ""},
        {"2 { 2 { x } }", {"x", "x", "x", "x"}, ""},
        {"0 IF 1 -1 IF 2 ENDIF 3 ELSE 4 ENDIF 5", {"4", "5"}, ""},
        {"-1 IF 1 ELSE 2 ENDIF 0 if 3 endif 4", {"1", "4"}, ""},
        {"1 IF 1 ENDIF", {"1"}, ""},
        {"0 IF 1", {"1"}, ""},  // no matching ELSE or ENDIF
        {"RETURN", {}, "RETURN ohne CALL"},
        {"}", {}, "Schleifende ohne Schleifenanfang"},
        {"1 EXIT", {"1"}, "EXIT nur innerhalb von Schleifen erlaubt"},
        {"1,5 { 1 }", {"1,5"}, "Schwerer Fehler bei {"},
        {"CALL", {}, "Zuwenig Parameter für CALL"},
        {"fehlt CALL", {}, "Unterprogramm \"fehlt\" nicht gefunden in fehlt#"},
        {"1 Haupt CALL 4\nHAUPT# 2 unter CALL 3 RETURN\nunter# 9 RETURN",
         {"1", "2", "9", "3", "4"},
         ""},
        // A subroutine that runs into the next label ends the whole macro.
        {"a CALL 5\na# 1\nb# 2 RETURN", {"1"}, ""},
        // RETURN closes the loops opened since its CALL.
        {"2 { s CALL 7 }\ns# 3 { 1 RETURN }", {"1", "7", "1", "7"}, ""},
        {"s CALL }\ns# 1 { RETURN }", {}, "Schleifende ohne Schleifenanfang"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), f.stapel);
        const QString fe = QString::fromUtf8(f.fehler);
        EXPECT_EQ(fehler, fe.isEmpty() ? QStringList{} : QStringList{fe});
    }
}

TEST_F(Makro, RuecksprungUeberIndex32767) {
    // The CALL stands beyond the reach of a 16-bit signed return entry.
    const QString quelle =
        QStringLiteral("1 POP ").repeated(17000) + QStringLiteral("u CALL 2\nu# 1 RETURN");
    EXPECT_EQ(lauf(quelle), (QStringList{"1", "2"}));
    EXPECT_TRUE(fehler.isEmpty());
}

TEST_F(Makro, Einbinden) {
    schreiben("teil.MAK", "teil#\r\n42\r\nRETURN\r\n#\r\n#\r\n");
    // The subfolder must exist before a file can be written into it.
    QDir(ordner.path()).mkdir(QStringLiteral("Unter"));
    schreiben("Unter/bib.mak", "bib#\r\n7\r\nRETURN\r\n#\r\n#\r\n");
    schreiben("kein.txt", "x\r\n");
    // Names are matched without regard to case, and a backslash separates folders: "unter\BIB.MAK"
    // finds Unter/bib.mak. The included labels can then be called like the macro's own.
    EXPECT_EQ(lauf("TEIL.mak INCLUDE (unter\\BIB.MAK) INCLUDE bib CALL teil CALL"),
              (QStringList{"7", "42"}));
    EXPECT_TRUE(fehler.isEmpty());
    lauf("fehlt.mak INCLUDE");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Das eingebundene Makro ") + makroordner +
                                  QStringLiteral("fehlt.mak konnte nicht gefunden werden.")});
    // This file does exist, so the message is about its kind and not about a missing file.
    lauf("kein.txt INCLUDE");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Die Datei ") + makroordner +
                                  QStringLiteral("kein.txt ist kein Makro")});
    // Outside the macro's folder nothing is found.
    lauf("(../x.mak) INCLUDE");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Das eingebundene Makro ") + makroordner +
                                  QStringLiteral("../x.mak konnte nicht gefunden werden.")});
    // The absolute path names an existing macro and is still refused.
    lauf(QStringLiteral("(") + datei("teil.MAK") + QStringLiteral(") INCLUDE"));
    EXPECT_EQ(fehler.size(), 1);
}

TEST_F(Makro, ProgrammeStarten) {
    QStringList gestartet;
    makrohooks.starten = [&](const QString& d, const QString& p) {
        gestartet << d + u'|' + p;
        // Succeeds just for doc.txt with the macro's folder in front, so the bare name fails first
        // and the second try must add the folder.
        return d.endsWith(QStringLiteral("doc.txt")) && d.startsWith(makroordner);
    };
    makrohooks.warten = [&](const QString& d, const QString& p) {
        gestartet << QStringLiteral("warten ") + d + u'|' + p;
        // Setting the flag inside the hook means the run has to look at it after the wait; the 5
        // behind RUNFILE must not reach the stack any more.
        makroabbruch = 1;  // Esc while waiting
        return 1;
    };
    // Without waiting: a document from the macro's folder on the second try.
    EXPECT_EQ(lauf("doc.txt (-a b) 0 RUNFILE 5"), QStringList{"5"});
    EXPECT_EQ(gestartet,
              (QStringList{"doc.txt|-a b", makroordner + QStringLiteral("doc.txt|-a b")}));
    EXPECT_TRUE(fehler.isEmpty());
    gestartet.clear();
    lauf("prog ( ) 0 RUNFILE");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Die aufgerufene Datei ") + makroordner +
                                  QStringLiteral("prog konnte nicht gestartet werden.")});
    gestartet.clear();
    EXPECT_EQ(lauf("prog ( ) 1 RUNFILE 5"), QStringList{});
    EXPECT_EQ(gestartet, QStringList{"warten prog| "});
    EXPECT_EQ(status, QStringList{"Makro abgebrochen."});
    lauf("a b RUNFILE");
    EXPECT_EQ(fehler, QStringList{"Zuwenig Parameter für RUNFILE"});
}

// No hook is set here, so a real start is attempted; the result 254 stands for a program that
// could not be started.
TEST_F(Makro, EchterStartOhneShell) {
    // The real start of a missing program fails without waiting.
    EXPECT_EQ(ExecuteAndWait(QStringLiteral("/nonexistent/prog"), QString()), 254);
}

}  // namespace
