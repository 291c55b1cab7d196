// Shut-down: the close query's decision table, the settings written at the
// end, and the temporary files.
#include <QDialog>
#include <QFileInfo>

#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"
#include "shellfixture.h"

using Programmende = Programmlauf;

// Runs FormCloseQuery on a freshly started window and checks its answer together with what it
// leaves on disk: the saved drawing, the settings file and the temporary files. Message boxes and
// file dialogs are answered in advance, so the answers must be queued before the query. Globals
// set after the start choose the branch, and the tests that start again within one body destroy
// the old window first.
TEST_F(Programmende, CloseQueryDecisionTable) {
    using platform::MsgResult;
    struct Fall {
        std::uint8_t geaendert, beiprogrammende;
        // Empty means that no question may appear at all, which is checked through the number of
        // boxes asked.
        std::optional<MsgResult> frage;  // the answer to the question, when asked
        // Three cases in one pointer: nullptr for no dialog, an empty string for a cancelled one,
        // otherwise the file name to choose.
        const char* speichername;        // answer of the save-as dialog, when shown
        bool schliesst, gespeichert;
    };
    // An unchanged drawing closes under all three settings. With changes, 2 closes without saving,
    // 1 asks, and 0 goes straight to saving, where a cancelled dialog keeps the window open.
    const Fall faelle[] = {
        {0, 0, {}, nullptr, true, false},
        {0, 1, {}, nullptr, true, false},
        {0, 2, {}, nullptr, true, false},
        {1, 2, {}, nullptr, true, false},
        {1, 1, MsgResult::No, nullptr, true, false},
        {1, 1, MsgResult::Cancel, nullptr, false, false},
        {1, 1, MsgResult::Yes, "a.qnz", true, true},
        {1, 1, MsgResult::Yes, "", false, false},  // save-as cancelled
        {1, 0, {}, "b", true, true},
        {1, 0, {}, "", false, false},
    };
    for (const Fall& c : faelle) {
        fenster.reset();
        // The existence of this file is a result checked below, so one written by the previous row
        // must not remain.
        QFile::remove(inidatei());
        TFenster& f = starten();
        linieanfuegen(0, 1, 1, 20, 20);
        // Set after the line is added, so that the row and not the drawing call decides whether
        // there are changes.
        zeichnunggeaendert = c.geaendert;
        beiprogrammende = c.beiprogrammende;
        boxen.clear();
        if (c.frage) boxen.answer(*c.frage);
        // Testing the first character separates the empty name from a real one; the empty name
        // becomes a null QString, the dialog's cancel. The name "b" has no extension, so the save
        // has to supply .qnz.
        if (c.speichername) dialoge.answerFile(*c.speichername ? pfad(c.speichername) : QString());
        const bool schliesst = f.FormCloseQuery();
        // to_string prints the byte-sized values as numbers; streamed directly they would come out
        // as characters.
        const std::string fall =
            std::to_string(c.geaendert) + "/" + std::to_string(c.beiprogrammende);
        EXPECT_EQ(schliesst, c.schliesst) << fall;
        EXPECT_EQ(boxen.asked().size(), c.frage ? 1u : 0u) << fall;
        if (c.frage) {
            EXPECT_EQ(boxen.asked()[0].text, "Wollen Sie die aktuelle Zeichnung jetzt speichern?");
        }
        // Settings are written exactly when the window closes.
        EXPECT_EQ(QFileInfo::exists(inidatei()), c.schliesst) << fall;
        if (c.gespeichert) {
            EXPECT_EQ(zeichnunggeaendert, 0) << fall;
            EXPECT_TRUE(QFileInfo(zeichnungsdateiname).isFile()) << fall;
            EXPECT_TRUE(zeichnungsdateiname.endsWith(".qnz", Qt::CaseInsensitive)) << fall;
        } else if (!c.schliesst) {
            EXPECT_EQ(zeichnunggeaendert, 1) << fall;
        }
    }
}

TEST_F(Programmende, FailedSaveKeepsTheProgramRunning) {
    TFenster& f = starten();
    linieanfuegen(0, 1, 1, 20, 20);
    beiprogrammende = 0;
    // The folder does not exist, so the writing fails after the dialog was answered. The drawing
    // must still count as changed, and no settings may be written because the window stays open.
    dialoge.answerFile(pfad("gibtsnicht/plan.qnz"));
    boxen.answer(platform::MsgResult::Ok);  // the writer says why
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_FALSE(QFileInfo::exists(inidatei()));
}

TEST_F(Programmende, SettingsOfTheRunAreWritten) {
    TFenster& f = starten();
    // On during the run, yet expected as 0 both in the file and after the next start, unlike the
    // grid spacing, which survives.
    orthogonal = 1;
    rasterabstandx = 2.5;
    fangenendpunkte = fangenmittelpunkte = fangenpolygonschnitt = 1;
    fangenquadranten = fangenlinienschnitt = fangenlinienkreisschnitt = fangenkreisschnitt = 0;
    fangenkanten = fangenpolygonlinienschnitt = 0;
    flaechenzeigen = 0;
    zuletztgeoeffnet[0] = "/a.qnz";
    undotiefe = 10;
    ASSERT_TRUE(f.FormCloseQuery());
    const QByteArray ini = inilesen();
    // Fragments that include a section header also fix the order of the entries and the CRLF line
    // ends. The wall and guide line values are not set by this test, so they come from the start.
    for (const char* zeile :
         {"[FangenButtons]\r\nButton0=1\r\nButton1=1\r\nButton2=0\r\n", "Orthogonal=0\r\n",
          "Rasterabstand=2.5\r\n",
          "[SichtbarButtons]\r\nButton0=1\r\nButton1=1\r\nButton2=1\r\nButton3=0\r\n",
          "[Dateien]\r\nDatei0=/a.qnz\r\n", "[Undoschritte]\r\nAnzahl=10\r\n",
          "[Architektur]\r\nWand=36.5\r\n", "[Hilfslinien]\r\nArt=5\r\n",
          "[Graueinstellungen]\r\n"})
        EXPECT_TRUE(ini.contains(zeile)) << zeile;
    // A new start reads them back.
    fenster.reset();
    // From here f refers to a destroyed window and must not be used. The checks below read
    // globals, and orthogonal going from 1 to 0 shows that the second start sets them anew.
    inidateinamezaehler = 0;
    starten();
    EXPECT_DOUBLE_EQ(rasterabstandx, 2.5);
    EXPECT_EQ(orthogonal, 0);
    EXPECT_EQ(fangenendpunkte, 1);
    EXPECT_EQ(fangenpolygonschnitt, 1);
    EXPECT_EQ(fangenquadranten, 0);
    EXPECT_EQ(flaechenzeigen, 0);
}

TEST_F(Programmende, FailedSettingsWriteSaysSoOnce) {
    TFenster& f = starten();
    einstellungsordner = pfad("gibtsnicht/");
    boxen.answer(platform::MsgResult::Ok);
    EXPECT_TRUE(f.FormCloseQuery());
    // The drawing is unchanged, so no save question adds to the count: the single box is the
    // settings message. Failing to write them does not stop the window from closing.
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, "Die Einstellungen konnten nicht gespeichert werden.");
}

TEST_F(Programmende, TemporaryFilesAndTheSOption) {
    struct Fall {
        QStringList argumente;
        bool mbageloescht;
    };
    // The option keeps the file in either letter case and with one more argument, but not with two
    // more: "-s 1 2" deletes it as if no option were given.
    const Fall faelle[] = {
        {{}, true},
        {{"-s"}, false},
        {{"-S", "1"}, false},
        {{"-s", "1", "2"}, true},
    };
    QFile eigene(pfad("TMPDXF00.MBA"));  // the working folder's file stays
    ASSERT_TRUE(eigene.open(QIODevice::WriteOnly));
    eigene.close();
    for (const Fall& c : faelle) {
        fenster.reset();
        QFile::remove(inidatei());
        // Set before the start, with the program's own path in front as in a normal argument list.
        programmargumente = QStringList{programmdatei} + c.argumente;
        TFenster& f = starten();
        const QString mba = tempordner + "TMPDXF00.MBA";
        QFile t(mba);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.close();
        // The autosave file has to vanish in all four rows, so -s must affect the MBA file alone.
        autosaveloeschen = 1;
        autosavedatei = pfad("a_autosave.qnz");
        QFile a(autosavedatei);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.close();
        ASSERT_TRUE(f.FormCloseQuery());
        EXPECT_EQ(!QFileInfo::exists(mba), c.mbageloescht) << c.argumente.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(autosavedatei));
        EXPECT_TRUE(QFileInfo::exists(inidatei()));
        EXPECT_TRUE(QFileInfo::exists(pfad("TMPDXF00.MBA")));
        // Rows with the option leave the file behind, so it is removed here by hand.
        QFile::remove(mba);
    }
}
