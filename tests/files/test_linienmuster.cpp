/*
 * Checks the line-style tables against the three sources that fill them: built-in values, then
 * Linien.ini for the user rows, then standard.qlm over both. Helpers build a well-formed file as a
 * list of lines, which a test spoils in one place and writes to a temporary folder. The tables are
 * globals, so the fixture initialises them before each test, and snapshots taken around a call
 * show whether a failed read touched them. The writer is checked by reading its output back, and
 * the multi-line styles follow at the end with an INI file of their own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "files/linienmuster.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "resources/stringtabelle.h"

namespace {

// Everything the pattern files may change, to see that nothing did.
struct Tabellen {
    // The member initialisers copy the globals at the moment an object is created. A named
    // Tabellen is therefore a snapshot of the earlier state, and a temporary Tabellen() in a later
    // comparison is the state at that point.
    decltype(linienmusternamen) namen = linienmusternamen;
    decltype(eigenestrichmusternamen) eigene = eigenestrichmusternamen;
    decltype(komplexmusterzellen) zellen = komplexmusterzellen;
    decltype(komplexmusterlaengefest) fest = komplexmusterlaengefest;
    decltype(komplexmusterlaenge) laenge = komplexmusterlaenge;
    decltype(strichmusterlaengen) laengen = strichmusterlaengen;
    decltype(strichmusterstriche) striche = strichmusterstriche;
    // Compares member by member and exactly, floating-point values included, so a length that
    // changed in its last bit counts as a change.
    bool operator==(const Tabellen&) const = default;
};

// A line-pattern file after its layout: complex pattern n named "K n" with
// codes n, n + 1, ..; simple pattern n named "E n", period 12.5, count 6 and
// lengths 2,5 with a comma. Lines are counted from 1 as in the layout.
QStringList qlmzeilen() {
    QStringList z{"QLM"};
    for (int n = 1; n <= 20; ++n) {
        // Odd patterns say "false" and even ones "TRUE", so both values and both spellings pass
        // through the reader. The length has a full stop although the tests run under a German
        // locale.
        z << QStringLiteral("K %1").arg(n) << (n % 2 ? "false" : "TRUE") << "1.5";
        for (int c = 0; c < 12; ++c) z << QString::number(n + c);
    }
    for (int n = 1; n <= 20; ++n) {
        z << QStringLiteral("E %1").arg(n) << "12.5"
          << "6";
        for (int c = 0; c < 12; ++c) z << (c < 6 ? "2,5" : "0");
    }
    return z;
}

// The last line gets its CRLF too, so the number of line ends equals the number of lines. The
// conversion to Windows-1252 turns an umlaut into a single byte.
QByteArray alsdatei(const QStringList& zeilen) {
    return platform::toCp1252(zeilen.join("\r\n") + "\r\n");
}

class Linienmuster : public ::testing::Test {
protected:
    // The German locale is set before anything is read, because the comma lengths depend on it.
    // The hook is installed last, so bilder_ counts redraws a test causes and none from the two
    // init calls.
    void SetUp() override {
        ASSERT_TRUE(ordner_.isValid());
        QLocale::setDefault(QLocale(QLocale::German));
        platform::setProgramFolder(ordner_.path());
        platform::setWritableFolder(ordner_.path());
        global_init();
        linienmuster_init();
        shellhooks.linienstilbilderneuzeichnen = [this] { ++bilder_; };
    }
    void TearDown() override {
        // The hook's lambda holds this fixture's address. It has to go before the fixture is
        // destroyed, since the hook table is global and outlives it; the folders and the locale
        // are global for the same reason.
        shellhooks.linienstilbilderneuzeichnen = nullptr;
        platform::setProgramFolder({});
        platform::setWritableFolder({});
        QLocale::setDefault(alt_);
    }

    QString pfad(const QString& name) const { return ordner_.filePath(name); }
    void schreiben(const QString& name, const QByteArray& inhalt) const {
        QFile d(pfad(name));
        // A failed ASSERT leaves this helper but not the test that called it. The file is closed,
        // and so flushed, when d goes out of scope, before the caller goes on.
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    }
    QByteArray lesen(const QString& name) const {
        QFile d(pfad(name));
        // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
        // without a separate check.
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    }
    static void linienini(const QByteArray& namen, const QByteArray& rest = {},
                          const QByteArray& version = "1.03") {
        // The name is appended directly, so this relies on programFolder() ending in a separator.
        // Pattern sections go into rest, because they must follow the complete [Namen] section.
        QFile d(platform::programFolder() + "Linien.ini");
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[Linien]\r\nVersion=" + version + "\r\n[Namen]\r\n" + namen + rest);
    }

    QTemporaryDir ordner_;
    // A default-constructed QLocale takes the default locale of that moment. The fixture is
    // constructed before SetUp switches to German, so this is the locale to put back.
    QLocale alt_;
    int bilder_ = 0;
};

// Copies the start of a row into a vector so that EXPECT_EQ can compare and print it as a whole.
// anzahl must not exceed the length of the row.
std::vector<double> striche(int reihe, int anzahl = 12) {
    const auto& r = strichmusterstriche[reihe];
    return {r.begin(), r.begin() + anzahl};
}

}  // namespace

TEST_F(Linienmuster, StartValuesWithoutFiles) {
    // A value other than the expected 1, so the check below proves that linienstileinit sets the
    // type itself.
    aktlinientyp = 7;
    linienstileinit();
    EXPECT_EQ(aktlinientyp, 1);
    EXPECT_EQ(bilder_, 1);
    // Built-in rows: period, count, lengths and the runs of on and off cells.
    EXPECT_EQ(strichmusterlaengen[1], (std::array<double, 2>{14, 2}));
    EXPECT_EQ(striche(1, 3), (std::vector<double>{8, 6, 0}));
    EXPECT_EQ(strichmusterlaengen[8], (std::array<double, 2>{35, 6}));
    EXPECT_EQ(striche(8, 6), (std::vector<double>{8, 9, 1, 9, 1, 9}));
    EXPECT_EQ(strichmusterzellenanzahl[5], 18);
    // The runs 8 on, 4 off, 2 on and 4 off make the 18 cells counted above. The nineteenth entry
    // lies behind the counted cells and is expected to be 0.
    const std::uint8_t reihe5[19] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int c = 0; c < 19; ++c) EXPECT_EQ(strichmusterzellen[5][c], reihe5[c]) << c;
    EXPECT_EQ(strichmusterzellenanzahl[7], 28);
    EXPECT_EQ(strichmusterzellen[7][27], 0);
    EXPECT_EQ(strichmusterzellen[7][23], 1);
    EXPECT_EQ(strichmusterzellen[7][24], 0);
    // User rows 11..30.
    for (int r = 11; r <= 30; ++r) {
        // Six lengths of 2 give the period 12; the count is 6 and the remaining six places stay 0.
        EXPECT_EQ(strichmusterlaengen[r], (std::array<double, 2>{12, 6})) << r;
        EXPECT_EQ(striche(r), (std::vector<double>{2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0})) << r;
    }
    EXPECT_EQ(eigenestrichmusternamen[0], "Selbstdefiniert 1");
    EXPECT_EQ(eigenestrichmusternamen[19], "Selbstdefiniert 20");
    EXPECT_EQ(linienmusternamen[0], "Komplexes Muster 1");
    EXPECT_EQ(linienmusternamen[20], "Einfaches Muster 1");
    EXPECT_EQ(linienmusternamen[39], "Einfaches Muster 20");
    EXPECT_EQ(komplexmusterlaenge[19], 1.0f);
    EXPECT_EQ(komplexmusterlaengefest[0], 0);
    // The line renderer reaches the same rows by line type: 2 is row 1, 71 row 11.
    EXPECT_EQ(strichanzahl(2), 2);
    // The second argument counts from 1: row 1 starts with 8, so strichlaengen(2, 1) is 8. Type 71
    // less 59 is 12, which reaches row 11 in the same way as 2 reaches row 1.
    EXPECT_EQ(strichlaengen(2, 1), 8);
    EXPECT_EQ(strichlaengen(71 - 59, 1), 2);
    EXPECT_EQ(strichanzahl(0), 0);
    EXPECT_EQ(zellenmuster(32, 1), 0);  // no complex pattern behind type 31
}

TEST_F(Linienmuster, LinienIniGivesTheUserRows) {
    // Names in Windows-1252; the pattern sections found without regard to case.
    linienini("Strich=\r\nGr\xFCn=\r\n", "[strich]\r\nAbstand=2,4;3,5;0,6;1;0;0;\r\n");
    linienstileinit();
    EXPECT_EQ(eigenestrichmusternamen[0], "Strich");
    EXPECT_EQ(eigenestrichmusternamen[1], QString::fromUtf8("Gr\xC3\xBCn"));
    EXPECT_EQ(eigenestrichmusternamen[2], "Selbstdefiniert 3");
    // 2,4 becomes 2, 3,5 becomes 4 and 0,6 becomes 1, so the period below is 2 + 4 + 1 + 1 = 8.
    // The count stays 6 although the last two lengths are 0.
    EXPECT_EQ(striche(11, 6), (std::vector<double>{2, 4, 1, 1, 0, 0}));  // halves to even
    EXPECT_EQ(strichmusterlaengen[11], (std::array<double, 2>{8, 6}));
    // "Grün" is listed but has no section of its own, so its row gets the list 2 to 7 with the
    // period 27. Row 13 has no name in the file and keeps its start values.
    EXPECT_EQ(striche(12, 6), (std::vector<double>{2, 3, 4, 5, 6, 7}));  // the default list
    EXPECT_EQ(strichmusterlaengen[12], (std::array<double, 2>{27, 6}));
    EXPECT_EQ(strichmusterlaengen[13], (std::array<double, 2>{12, 6}));
    EXPECT_EQ(linienmusternamen[20], "Einfaches Muster 1");  // its own table
}

TEST_F(Linienmuster, LinienIniThatIsNotUsed) {
    // One name more than the twenty user rows can take.
    QByteArray einundzwanzig;
    for (int i = 1; i <= 21; ++i) einundzwanzig += "M" + QByteArray::number(i) + "=\r\n";
    struct Fall {
        const char* was;
        QByteArray namen;
        QByteArray version;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"version 1.02", "A=\r\n", "1.02", 0},
        {"21 names", einundzwanzig, "1.03", 1},
    };
    for (const Fall& f : faelle) {
        // In the version case the section belongs to a listed name, so using it would give row 11
        // the period 6 * 9 = 54 instead of the expected 12.
        linienini(f.namen, "[A]\r\nAbstand=9;9;9;9;9;9;\r\n", f.version);
        linienstileinit();
        const Tabellen vorher;
        // The return value differs, 0 for the old version and 1 for too many names, while the
        // tables stay as they were in both cases. A missing file also gives 0, as the end of the
        // test shows.
        EXPECT_EQ(linienmusterladen(), f.ergebnis) << f.was;
        EXPECT_TRUE(Tabellen() == vorher) << f.was;
        EXPECT_EQ(strichmusterlaengen[11], (std::array<double, 2>{12, 6})) << f.was;
    }
    QFile::remove(pfad("Linien.ini"));
    EXPECT_EQ(linienmusterladen(), 0);
}

TEST_F(Linienmuster, DamagedLinienIniChangesNothingAndRaises) {
    // [A] is well formed and comes before the damaged [B]. Its name and lengths must not arrive
    // either, so nothing may be stored until all sections have been converted.
    linienini("A=\r\nB=\r\n", "[A]\r\nAbstand=5;5;5;5;5;5;\r\n[B]\r\nAbstand=2;x;\r\n");
    schreiben("standard.qlm", alsdatei(qlmzeilen()));
    // The exception leaves linienstileinit only after the other steps: standard.qlm has been read
    // and the redraw hook has run once by then.
    EXPECT_THROW(linienstileinit(), Konvertierungsfehler);
    EXPECT_EQ(eigenestrichmusternamen[0], "Selbstdefiniert 1");
    EXPECT_EQ(linienmusternamen[0], "K 1");  // the rest of the set-up still ran
    EXPECT_EQ(bilder_, 1);
    const Tabellen vorher;
    EXPECT_THROW(linienmusterladen(), Konvertierungsfehler);
    EXPECT_TRUE(Tabellen() == vorher);
}

TEST_F(Linienmuster, StandardQlmIsReadOverTheStartValues) {
    linienini("A=\r\n", "[A]\r\nAbstand=5;5;5;5;5;5;\r\n");
    QStringList z = qlmzeilen();
    z[1] = QString::fromUtf8("Gr\xC3\xBCn");  // name of complex pattern 1
    z[2] = "x";                               // anything but FALSE is fixed
    z[3] = "abc";                             // keeps the start length
    // Other tests write this file as standard.qlm, so this spelling also shows that it is found
    // whatever the case of its name.
    schreiben("Standard.QLM", alsdatei(z));
    linienstileinit();
    EXPECT_EQ(linienmusternamen[0], QString::fromUtf8("Gr\xC3\xBCn"));
    EXPECT_EQ(komplexmusterlaengefest[0], 1);
    EXPECT_EQ(komplexmusterlaenge[0], 1.0f);
    EXPECT_EQ(komplexmusterlaengefest[1], 1);  // "TRUE"
    EXPECT_EQ(komplexmusterlaengefest[2], 0);  // "false" in any case
    EXPECT_EQ(komplexmusterlaenge[2], 1.5f);   // "1.5" under a German locale
    EXPECT_EQ(komplexmusterzellen[19][11], 31);
    EXPECT_EQ(linienmusternamen[39], "E 20");
    // The simple patterns replace what Linien.ini gave rows 11..30; its names stay.
    EXPECT_EQ(strichmusterlaengen[11], (std::array<double, 2>{12.5, 6}));
    EXPECT_EQ(striche(11, 7), (std::vector<double>{2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 0}));
    EXPECT_EQ(eigenestrichmusternamen[0], "A");
}

TEST_F(Linienmuster, NotALinePatternFileIsIgnoredSilently) {
    for (const QByteArray& inhalt :
         {alsdatei(QStringList{"qlm"} + qlmzeilen().mid(1)), QByteArray()}) {
        schreiben("standard.qlm", inhalt);
        linienstileinit();
        EXPECT_EQ(linienmusternamen[0], "Komplexes Muster 1");
        EXPECT_EQ(strichmusterlaengen[11], (std::array<double, 2>{12, 6}));
    }
}

TEST_F(Linienmuster, DamagedFileChangesNoTable) {
    struct Fall {
        const char* was;
        int zeile;  // 1-based line of the layout
        const char* text;
    };
    const Fall faelle[] = {
        {"cut short in the complex patterns", 200, nullptr},
        {"cut short in the simple patterns", 600, nullptr},
        {"a code that is no integer", 5, "x"},
        {"a code with a fraction", 16, "1,5"},
        {"a period that is no number", 303, "zwölf"},
        {"a length that is no number", 601, "2;5"},
    };
    linienstileinit();
    for (const Fall& f : faelle) {
        QStringList z = qlmzeilen();
        // A text replaces one line and keeps the number of lines; without a text the file ends
        // after that many lines.
        if (f.text)
            z[f.zeile - 1] = QString::fromUtf8(f.text);
        else
            z = z.mid(0, f.zeile);
        schreiben("standard.qlm", alsdatei(z));
        const Tabellen vorher;
        // The queue stands in for the message box. The answer has to be there before the read
        // asks, and a new queue in each pass keeps the count at one message per case.
        platform::MessageQueue q;
        q.answer(platform::MsgResult::Ok);
        EXPECT_FALSE(linienmusterdateilesen(pfad("standard.qlm"))) << f.was;
        EXPECT_TRUE(Tabellen() == vorher) << f.was;
        ASSERT_EQ(q.asked().size(), 1u) << f.was;
        EXPECT_EQ(q.asked()[0].text, stringtabelle(60103));
    }
}

TEST_F(Linienmuster, WrittenFileRoundTripsByteForByte) {
    linienstileinit();
    // The literal is split after \x9F because the following "e" is a hexadecimal digit and would
    // be taken into the escape.
    linienmusternamen[0] = QString::fromUtf8(
        "Stra\xC3\x9F"
        "e");
    komplexmusterlaengefest[0] = 1;
    // 1.1 has no exact float. Its value as a double, shown with 15 significant digits, is the
    // 1,10000002384186 expected in the file, which is precise enough to give the same float when
    // read back.
    komplexmusterlaenge[0] = 1.1f;
    komplexmusterzellen[0] = {1, 3, 2, 4, 8, 16, 32, 33, 64, 65, 128, 129};
    strichmusterlaengen[11] = {12.5, 12};
    strichmusterstriche[11] = {2.5, 1, 2.5, 1, 0.25, 1, 2, 1, 0, 0, 0, 0};
    ASSERT_TRUE(linienmusterdateischreiben(pfad("a.qlm")));
    const QByteArray datei = lesen("a.qlm");
    // 601 is the full layout, and the equal count of bare '\n' shows that no line ends without its
    // '\r'.
    EXPECT_EQ(datei.count("\r\n"), 601);
    EXPECT_EQ(datei.count('\n'), 601);
    EXPECT_TRUE(
        datei.startsWith("QLM\r\nStra\xDF"
                         "e\r\nTRUE\r\n1,10000002384186\r\n1\r\n3\r\n"));
    EXPECT_TRUE(datei.contains("\r\nFALSE\r\n1\r\n0\r\n"));
    // Period and count with a full stop, the lengths with the locale's comma.
    EXPECT_TRUE(datei.contains("\r\nEinfaches Muster 1\r\n12.5\r\n12\r\n2,5\r\n1\r\n2,5\r\n"));

    const Tabellen geschrieben;
    // Puts the start values back first, so equality after the read can come only from the file.
    linienstileinit();
    ASSERT_TRUE(linienmusterdateilesen(pfad("a.qlm")));
    EXPECT_TRUE(Tabellen() == geschrieben);
    EXPECT_EQ(linienmusterdateiinhalt(), datei);
    // An English locale reads the same file to the same tables.
    QLocale::setDefault(QLocale(QLocale::English));
    linienstileinit();
    ASSERT_TRUE(linienmusterdateilesen(pfad("a.qlm")));
    EXPECT_TRUE(Tabellen() == geschrieben);
}

TEST_F(Linienmuster, AlsStandardOnlyOverAnExistingFile) {
    linienstileinit();
    EXPECT_FALSE(standardlinienmusterspeichern());
    EXPECT_FALSE(QFile::exists(pfad("standard.qlm")));
    // The existing file is found despite its different spelling and is overwritten under its own
    // name; its short content does not matter.
    schreiben("STANDARD.qlm", "QLM\r\n");
    linienmusternamen[5] = "Neu";
    EXPECT_TRUE(standardlinienmusterspeichern());
    EXPECT_EQ(lesen("STANDARD.qlm"), linienmusterdateiinhalt());
}

TEST_F(Linienmuster, FailedWriteSaysSoAndKeepsTheOldFile) {
    linienstileinit();
    platform::MessageQueue q;
    q.answer(platform::MsgResult::Ok);
    // The folder "fehlt" does not exist, so the write fails; one message is shown and no file
    // appears.
    EXPECT_FALSE(linienmusterdateischreiben(pfad("fehlt/a.qlm")));
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.startsWith("Die Linienmusterdatei"));
    EXPECT_FALSE(QFile::exists(pfad("fehlt/a.qlm")));
}

TEST_F(Linienmuster, MultiLineStyles) {
    EXPECT_FALSE(mehrfachlinienladen({}));
    // A file without the section still counts as loaded and yields the start values, while an
    // empty path returns false.
    schreiben("einstellungen.ini", "[Andere]\r\nStift=9;\r\n");
    ASSERT_TRUE(mehrfachlinienladen(pfad("einstellungen.ini")));
    // The wall of the start: inner face, 24 cm masonry, 12,5 cm insulation;
    // the faces of 11,5, 17,5 and 30 cm masonry ready to switch on.
    EXPECT_EQ(mehrfachliniedarstellen, (std::array<std::uint8_t, 6>{1, 0, 0, 1, 0, 1}));
    // Distances in millimetres from the inner face: 240 for the masonry and 240 + 125 = 365 with
    // the insulation.
    EXPECT_EQ(mehrfachlinieabstand, (std::array<double, 6>{0, 115, 175, 240, 300, 365}));
    EXPECT_EQ(mehrfachliniestift, (std::array<std::uint8_t, 6>{4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(mehrfachliniestil, (std::array<std::uint8_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(mehrfachliniefarbe, (std::array<std::int32_t, 6>{}));

    schreiben("einstellungen.ini",
              "[mehrfachlinien]\r\ndarstellen=1;0;1;0;1;0;\r\nAbstand=0;2.5;7,5;\r\n"
              "Stift=3;4;5;6;7;8;\r\nFarbe=255;\r\n");
    ASSERT_TRUE(mehrfachlinienladen(pfad("einstellungen.ini")));
    EXPECT_EQ(mehrfachliniedarstellen, (std::array<std::uint8_t, 6>{1, 0, 1, 0, 1, 0}));
    // The list gives three values, with a full stop and with a comma; the places it does not reach
    // keep 240, 300 and 365. Farbe works the same way with its single value.
    EXPECT_EQ(mehrfachlinieabstand, (std::array<double, 6>{0, 2.5, 7.5, 240, 300, 365}));
    EXPECT_EQ(mehrfachliniestift, (std::array<std::uint8_t, 6>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(mehrfachliniefarbe, (std::array<std::int32_t, 6>{255, 0, 0, 0, 0, 0}));

    schreiben("einstellungen.ini", "[Mehrfachlinien]\r\nStift=1;2;\r\nStil=1;x;\r\n");
    EXPECT_THROW(mehrfachlinienladen(pfad("einstellungen.ini")), Konvertierungsfehler);
    // Stift was readable and stands before the damaged Stil, yet it keeps 3 to 8: the values are
    // taken over only when all of them could be converted.
    EXPECT_EQ(mehrfachliniestift, (std::array<std::uint8_t, 6>{3, 4, 5, 6, 7, 8}));
}
