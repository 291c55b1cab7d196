/*
 * Checks how hatch patterns travel between TMBSchraffur objects and files: naming, saving,
 * loading, deleting, import from the old settings file and the conversion at start-up. Most tests
 * write raw files into the folders kept by Schraffurordner, call the code and compare fields,
 * bytes or the complete file list. Names matter throughout, because the number after "()" tells
 * own patterns from those of other installations. The German locale is in force unless a test
 * replaces it, so distances are written with a decimal comma.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/messagebox.h"
#include "render/schraffurneu.h"
#include "schraffurfixture.h"

namespace {

class Schraffurdateien : public ::testing::Test {
protected:
    Gebietsschema deutsch_{QLocale::German};
    Schraffurordner ordner_;

    // The folder globals are joined to the file name without a separator, so they must already end
    // in one. Own patterns lie in Schraffuren/Standard, those that came with drawings in
    // Schraffuren/Zeichnung.
    QString eigene(const QString& datei) const { return schraffurordner + datei; }
    QString fremde(const QString& datei) const { return zeichnungsschraffurordner + datei; }
};

// ---- Names -------------------------------------------------------------------------

TEST(Schraffurnamen, BecomePlainFileNames) {
    // Dots turn into underscores, an asterisk into x, and separators, control characters and the
    // other reserved characters into dashes. "../x" thus gives two underscores, a dash and x. An
    // empty name still needs a stem and gets one underscore.
    const struct {
        const char* name;
        const char* stamm;
    } faelle[] = {
        {"Ziegel()12345678", "Ziegel()12345678"},
        {"../x", "__-x"},
        {"a/b", "a-b"},
        {"C:\\y", "C--y"},
        {"", "_"},
        {"..", "__"},
        {"a*b?c", "axb-c"},
        {"x\ty<|>\"", "x-y----"},
        {"Holz 1.5", "Holz 1_5"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(schraffurdateiname(QString::fromUtf8(f.name)), QString::fromUtf8(f.stamm))
            << f.name;
    // The limit counts UTF-8 bytes, not characters: 5000 of these letters take 10000 bytes, so a
    // limit on characters alone could still give too long a name.
    EXPECT_LE(schraffurdateiname(QString(5000, u'ä')).toUtf8().size(), 200);
}

TEST_F(Schraffurdateien, HostileNamesNeverLeaveTheHatchFolder) {
    // A file where "../x" would lead without the normalisation.
    const QString daneben = ordner_.pfad("Schraffuren/x()12345678.QSC");
    Schraffurordner::schreiben(daneben, musterdatei(0, "5,00"));
    for (const char* roh : {"../x", "a/b", "C:\\y", "", "../../Zeichnung/y()1", "..\\..\\z"}) {
        const QString name = QString::fromUtf8(roh);
        TMBSchraffur s;
        s.zuruecksetzen(name);
        ASSERT_TRUE(s.speichern()) << roh;
        TMBSchraffur t;
        // A name with "()" may fail to load here: y()1 carries a foreign number, so laden can look
        // in the drawings' folder although speichern wrote to the own one.
        EXPECT_TRUE(t.laden(name) || name.contains("()")) << roh;
        t.loeschen(name);
    }
    // Everything written went into the own folder and was deleted again there.
    EXPECT_EQ(ordner_.alledateien(), QStringList{"Schraffuren/x()12345678.QSC"});
    EXPECT_EQ(Schraffurordner::lesen(daneben), musterdatei(0, "5,00"));
}

TEST_F(Schraffurdateien, OwnPatternsCarryTheInstallationNumber) {
    TMBSchraffur s;
    s.zuruecksetzen("Ziegel");
    s.richtung[1].linie[1].aktiv = 1;
    ASSERT_TRUE(s.speichern());
    EXPECT_TRUE(QFileInfo::exists(eigene("Ziegel()12345678.QSC")));
    // The bare name and the one with the own number lead to the same file, but bezeichnung keeps
    // the spelling that was asked for.
    for (const char* name : {"Ziegel", "Ziegel()12345678"}) {
        TMBSchraffur t;
        ASSERT_TRUE(t.laden(name)) << name;
        EXPECT_EQ(t.bezeichnung, name);
        EXPECT_EQ(t.richtung[1].linie[1].aktiv, 1);
    }
    // Another installation's pattern comes from the drawings' folder.
    Schraffurordner::schreiben(fremde("Ziegel()87654321.QSC"), musterdatei(77, "3,00"));
    // The angle 77 occurs only in the foreign file, so it proves which of the two Ziegel files was
    // read.
    TMBSchraffur t;
    ASSERT_TRUE(t.laden("Ziegel()87654321"));
    EXPECT_EQ(t.richtung[1].winkel, 77);
    // Lookup ignores case; deleting removes the own file.
    Schraffurordner::schreiben(eigene("stein()12345678.qsc"), musterdatei(12, "3,00"));
    EXPECT_TRUE(t.laden("Stein"));
    EXPECT_EQ(t.richtung[1].winkel, 12);
    // loeschen goes by its argument, not by the pattern held: t contains Stein at this point, yet
    // the Ziegel file is removed.
    t.loeschen("Ziegel");
    EXPECT_FALSE(QFileInfo::exists(eigene("Ziegel()12345678.QSC")));
}

// ---- The file format ------------------------------------------------------------

TEST_F(Schraffurdateien, RoundTripIsByteForByte) {
    QByteArray datei = musterdatei(30, "2,50", 1);
    // Direction 1 cannot match, because its distances begin with 2,50 and the search text needs a
    // flag row followed by 5,00.
    datei.replace("0;0;0;0;0;\r\n5,00", "2;1;0;0;0;\r\n5,00");  // direction 2's flags
    // These are the distance row and the two rows after it, the last being the pens. The values 3
    // and 4 are covered only by the byte comparison at the end, and 0,10 and 12,00 show that two
    // decimals are kept.
    datei.replace("5,00;5,00;5,00;5,00;5,00;\r\n0;0;0;0;0;\r\n0;0;0;0;0;",
                  "1,25;0,10;12,00;5,00;-3,50;\r\n3;4;0;0;0;\r\n24;7;0;0;0;");
    Schraffurordner::schreiben(eigene("Muster()12345678.QSC"), datei);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden("Muster"));
    EXPECT_EQ(s.massstab, 1);
    EXPECT_EQ(s.richtung[1].winkel, 30);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[1].abstand, 2.5);
    EXPECT_EQ(s.richtung[2].linie[1].aktiv, 2);
    EXPECT_DOUBLE_EQ(s.richtung[2].linie[5].abstand, -3.5);
    EXPECT_EQ(s.richtung[2].linie[1].stift, 24);
    // Without the removal, a speichern that wrote nothing would still pass the comparison below.
    ASSERT_TRUE(QFile::remove(eigene("Muster()12345678.QSC")));
    ASSERT_TRUE(s.speichern());
    EXPECT_EQ(Schraffurordner::lesen(eigene("Muster()12345678.QSC")), datei);
}

TEST_F(Schraffurdateien, DistancesReadWithEitherSeparatorAndWriteTheLocales) {
    // Written on a machine with the decimal point, with LF line ends.
    QByteArray punkt = musterdatei(0, "1.75");
    // The first replacement also reaches the file's remaining distances, so no decimal comma is
    // left anywhere.
    punkt.replace(',', '.').replace("\r\n", "\n");
    Schraffurordner::schreiben(eigene("P()12345678.QSC"), punkt);
    TMBSchraffur s;
    ASSERT_TRUE(s.laden("P"));
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[1].abstand, 1.75);
    ASSERT_TRUE(s.speichern());
    EXPECT_EQ(Schraffurordner::lesen(eigene("P()12345678.QSC")), musterdatei(0, "1,75"));
    {
        // The C locale applies to this one save. The same 1.75 that was just written as 1,75 must
        // now come out with a point, while the line ends stay CRLF.
        Gebietsschema c(QLocale::C);
        ASSERT_TRUE(s.speichern());
    }
    QByteArray erwartet = musterdatei(0, "1.75");
    erwartet.replace(',', '.');
    EXPECT_EQ(Schraffurordner::lesen(eigene("P()12345678.QSC")), erwartet);
}

TEST_F(Schraffurdateien, LenientItemsAndShortFiles) {
    TMBSchraffur s;
    // Both values differ from what a new pattern or the file would give, so the checks can tell a
    // kept value from an overwritten one.
    s.richtung[1].linie[2].abstand = 9.0;
    s.massstab = 1;
    // Scale flag no integer (kept), an angle item no integer (0), file ends
    // after direction 1's distances (the rest read as empty lines).
    Schraffurordner::schreiben(eigene("K()12345678.QSC"),
                               "x\r\n10;y;20\r\n1;0;0;0;0;\r\n2,00;;\r\n");
    ASSERT_TRUE(s.laden("K"));
    EXPECT_EQ(s.massstab, 1);
    EXPECT_EQ(s.richtung[1].winkel, 10);
    EXPECT_EQ(s.richtung[2].winkel, 0);
    EXPECT_EQ(s.richtung[3].winkel, 20);
    EXPECT_EQ(s.richtung[4].winkel, 0);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[1].abstand, 2.0);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[2].abstand, 0.0);  // empty item
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[3].abstand, 5.0);  // no item: kept
    EXPECT_EQ(s.richtung[1].linie[1].aktiv, 1);
}

TEST_F(Schraffurdateien, FailedLoadKeepsThePatternAndIsRetried) {
    Schraffurordner::schreiben(eigene("A()12345678.QSC"), musterdatei(15, "4,00"));
    TMBSchraffur s;
    ASSERT_TRUE(s.laden("A"));
    const auto vorher = s.richtung;

    QByteArray kaputt = musterdatei(80, "4,00", 1);
    // Unlike a bad integer, a distance that is no number fails the whole file. Scale 1 and angle
    // 80 stand before it and are readable, so finding 0 and 15 afterwards shows that nothing is
    // taken over until everything has been read.
    kaputt.replace("4,00;", "vier;");
    Schraffurordner::schreiben(eigene("B()12345678.QSC"), kaputt);
    Schraffurordner::schreiben(eigene("C()12345678.QSC"), "");
    // B has a bad distance, C is empty and D does not exist; all three must leave pattern A
    // complete, including its name.
    for (const char* name : {"B", "C", "D"}) {
        EXPECT_FALSE(s.laden(name)) << name;
        EXPECT_EQ(s.bezeichnung, "A");
        EXPECT_EQ(s.massstab, 0);
        EXPECT_EQ(s.richtung[1].winkel, 15);
        EXPECT_EQ(s.richtung[1].linie[1].abstand, vorher[1].linie[1].abstand);
    }
    // The same name loads once its file is good, so a failure must not be remembered.
    Schraffurordner::schreiben(eigene("B()12345678.QSC"), musterdatei(80, "4,00", 1));
    ASSERT_TRUE(s.laden("B"));
    EXPECT_EQ(s.bezeichnung, "B");
    EXPECT_EQ(s.richtung[1].winkel, 80);
}

// ---- The old settings file ----------------------------------------------------------

TEST_F(Schraffurdateien, OldSettingsFileGivesPatterns) {
    const QString ini = ordner_.pfad("schraffur.ini");
    // The section is spelled holz while the list says Holz, and one distance row mixes point and
    // comma. Direction 2 has no keys at all, which brings in the default lists.
    Schraffurordner::schreiben(ini,
                               "[Schraffur-Namen]\r\nHolz=1\r\nKaputt=1\r\n"
                               "[holz]\r\nMasstab=1\r\nRichtung=10;20;30;40;50;60\r\n"
                               "Aktiv1=1;1;0;0;0\r\nAbstand1=2.5;0,75\r\nStiftdicke1=3;4;\r\n"
                               "[Kaputt]\r\nAbstand2=1,0;x;\r\n");
    TMBSchraffur s;
    EXPECT_FALSE(s.iniladen("Holz"));  // no path yet
    s.inipfadsetzen(ini);
    ASSERT_TRUE(s.iniladen("holz"));
    EXPECT_EQ(s.bezeichnung, "holz");
    EXPECT_EQ(s.massstab, 1);
    EXPECT_EQ(s.richtung[6].winkel, 60);
    EXPECT_EQ(s.richtung[1].linie[2].aktiv, 1);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[1].abstand, 2.5);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[2].abstand, 0.75);
    EXPECT_DOUBLE_EQ(s.richtung[1].linie[3].abstand, 5.0);
    EXPECT_EQ(s.richtung[1].linie[2].stift, 4);
    EXPECT_DOUBLE_EQ(s.richtung[2].linie[1].abstand, 1.5);  // default list
    EXPECT_EQ(s.richtung[2].linie[1].stift, 1);

    // The x in Abstand2 makes the import fail, and as with laden the pattern loaded before stays
    // as it was.
    EXPECT_FALSE(s.iniladen("Kaputt"));
    EXPECT_EQ(s.bezeichnung, "holz");
    EXPECT_EQ(s.richtung[6].winkel, 60);

    // A name the file does not list: "Windows-Standard 1" with the defaults.
    ASSERT_TRUE(s.iniladen("Fehlt"));
    EXPECT_EQ(s.bezeichnung, "Windows-Standard 1");
    EXPECT_EQ(s.massstab, 0);
    EXPECT_EQ(s.richtung[6].winkel, 60);
    EXPECT_EQ(s.richtung[1].linie[2].aktiv, 0);
    EXPECT_DOUBLE_EQ(s.richtung[3].linie[1].abstand, 1.5);
}

TEST_F(Schraffurdateien, StartUpConvertsOnceAndTidiesTheFolders) {
    Schraffurordner::schreiben(ordner_.pfad("Schraffur.ini"),
                               "[Schraffur-Namen]\r\nHolz=1\r\n[Holz]\r\nAktiv1=1;0;0;0;0;\r\n");
    Schraffurordner::schreiben(ordner_.pfad("schraffur.old"), "alt");
    // Each file stands for one case: Stein lacks a number and gets the own one, klein is too short
    // to be a pattern and disappears, and a.b keeps its foreign number but loses the dot and gets
    // the upper-case extension. In the drawings' folder x.y is renamed the same way, while the
    // text file is left alone.
    Schraffurordner::schreiben(eigene("Stein.QSC"), musterdatei(0, "5,00"));
    Schraffurordner::schreiben(eigene("klein()12345678.QSC"), "0\r\n");
    Schraffurordner::schreiben(eigene("a.b()99.qsc"), musterdatei(0, "5,00"));
    Schraffurordner::schreiben(fremde("x.y()11.QSC"), musterdatei(0, "5,00"));
    Schraffurordner::schreiben(fremde("liesmich.txt"), "kein Muster");
    {
        platform::MessageQueue q;
        // The answer has to be queued before the start-up code runs, because the question is asked
        // inside that call.
        q.answer(platform::MsgResult::Yes);
        schraffurdateien_init();
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text, "Soll die vorhanden Schraffur.ini konvertiert werden?");
    }
    EXPECT_EQ(ordner_.alledateien(),
              (QStringList{"Schraffuren/Standard/Holz()12345678.QSC",
                           "Schraffuren/Standard/Stein()12345678.QSC",
                           "Schraffuren/Standard/a_b()99.QSC", "Schraffuren/Zeichnung/liesmich.txt",
                           "Schraffuren/Zeichnung/x_y()11.QSC", "schraffur.old"}));
    // The converted settings file takes the name schraffur.old and replaces the one already there,
    // so the text "alt" must be gone.
    EXPECT_NE(Schraffurordner::lesen(ordner_.pfad("schraffur.old")), "alt");
    // Nothing left to convert: no question the next time.
    platform::MessageQueue q;
    schraffurdateien_init();
    EXPECT_FALSE(q.anyAsked());
}

TEST_F(Schraffurdateien, DeclinedConversionAsksAgain) {
    Schraffurordner::schreiben(ordner_.pfad("schraffur.ini"), "[Schraffur-Namen]\r\nHolz=1\r\n");
    platform::MessageQueue q;
    q.answer(platform::MsgResult::No);
    schraffurdateien_init();
    // Declining leaves the settings file in place and writes no pattern, so the next start finds
    // the same file to ask about.
    EXPECT_TRUE(QFileInfo::exists(ordner_.pfad("schraffur.ini")));
    EXPECT_FALSE(QFileInfo::exists(eigene("Holz()12345678.QSC")));
}

// ---- Installation number ----------------------------------------------------------------

TEST(Schraffurkennzahl, NewNumberForTheUnsetAndTooLargeValues) {
    EXPECT_EQ(schraffurkennzahlpruefen("23456789"), "23456789");
    EXPECT_EQ(schraffurkennzahlpruefen("abc"), "");
    EXPECT_EQ(schraffurkennzahlpruefen(""), "");
    // 999999 stands for a number not yet set, and 100000000 has nine digits. Both are replaced by
    // a newly chosen number, so only its length and range can be checked, whereas text that is no
    // number gives an empty result.
    for (const char* neu : {"999999", "100000000"}) {
        const QString k = schraffurkennzahlpruefen(neu);
        ASSERT_EQ(k.size(), 8) << neu;
        const int zahl = k.toInt();
        EXPECT_GE(zahl, 10000000);
        EXPECT_LE(zahl, 98888887);
    }
}

}  // namespace
