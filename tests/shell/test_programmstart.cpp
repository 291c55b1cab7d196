// Start-up: the stages with their messages, the new empty drawing on the
// sheet, the loader's values, and the command line.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "files/zeichnungspeichern.h"
#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "render/schraffurneu.h"
#include "shell/programmeinstellungen.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

using Programmstart = Programmlauf;

TEST_F(Programmstart, EmptySettingsShowTheNewDrawingOnTheSheet) {
    TFenster& f = starten();
    // The checks below only mean something for a start that went through, so an aborted one ends
    // the test here.
    ASSERT_FALSE(f.startabgebrochen());
    EXPECT_FALSE(boxen.anyAsked());
    // This is the width when the settings hold no entry at all. A stored 0 gives 297 instead, as
    // LoaderTakesTheStoredValues shows, so the two fallbacks are different numbers and must be
    // kept apart.
    EXPECT_EQ(blattbreite, 390);
    EXPECT_EQ(blatthoehe, 270);
    EXPECT_EQ(einheitenname, "m");
    EXPECT_EQ(undotiefe, 10);
    EXPECT_EQ(aktwerkzeug, 100);
    EXPECT_EQ(f.windowTitle(), "Quarnel 5.0 - <Neue Zeichnung>");
    EXPECT_EQ(planteilnamen[1], "Ebene 1");
    EXPECT_EQ(folienamen[1][1], "Unterebene 1");
    EXPECT_TRUE(f.planteilmenue[1]->isVisible());
    EXPECT_TRUE(f.planteilmenue[1]->isChecked());
    EXPECT_EQ(f.planteilmenue[1]->text(), "Ebene 1");
    // Only the first layer has a name in a new drawing, so the second menu entry stays hidden; the
    // same holds for the sublayers below.
    EXPECT_FALSE(f.planteilmenue[2]->isVisible());
    EXPECT_EQ(f.foliemenue[1]->text(), "Unterebene 1");
    EXPECT_TRUE(f.foliemenue[1]->isChecked());
    EXPECT_FALSE(f.foliemenue[2]->isVisible());
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(f.inidateilabel->text(), inidatei());
    // Settings read at start: an empty file gives the defaults.
    EXPECT_EQ(fangradius, 5);
    EXPECT_EQ(beiprogrammende, 1);
    EXPECT_EQ(stiftbreiten[4], 5000);
    // The settings file holds a tenth of this value: the loader test reads Wand=24 as 240.0, so
    // 365.0 corresponds to an entry of 36.5.
    EXPECT_DOUBLE_EQ(wanddicke, 365.0);
    EXPECT_EQ(zellenmusterwort[91][1], 0x0003);
    EXPECT_EQ(zellenmusterwort[124][5], 0x8000);

    // The whole sheet is on the surface: without the layout view white
    // within a black border.
    Zeichenflaeche* z = f.zeichenflaeche();
    const QImage& bild = z->bildschirm();
    const QColor mitte = bild.pixelColor(z->width() / 2, z->height() / 2);
    EXPECT_EQ(mitte, QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::black));
    // The screen image and the back buffer must agree in size, or a copy from one to the other
    // would leave a strip stale or cut off.
    EXPECT_EQ(bild.size(), z->bildpuffer().size());
}

TEST_F(Programmstart, ADrawnLineReachesTheScreenImage) {
    TFenster& f = starten();
    Zeichenflaeche* z = f.zeichenflaeche();
    const int y = z->height() / 2;
    aktstift = 1;
    aktlinientyp = 1;
    undoschrittbeginnen();
    // The ends are given in pixels of the surface, a quarter and three quarters of the way across,
    // so the line must cross the middle column that is sampled below.
    linie(z->width() / 4.0, y, z->width() * 3 / 4.0, y);
    f.Figurzeichnen();
    int schwarz = 0;
    // Five rows around y are searched, because converting to drawing units and back may shift the
    // line by a pixel or so. One black pixel is enough.
    for (int dy = -2; dy <= 2; ++dy)
        schwarz += z->bildschirm().pixelColor(z->width() / 2, y + dy) == QColor(Qt::black);
    EXPECT_GE(schwarz, 1);
    // Eight pixels below the line the sheet must still be white; without this a surface that is
    // black all over would pass the count above.
    EXPECT_EQ(z->bildschirm().pixelColor(z->width() / 2, y + 8), QColor(Qt::white));
}

TEST_F(Programmstart, StageFailuresAreReportedAndStartGoesOn) {
    // The text is no number, which makes the stage fail with a message. Numbers that are merely
    // out of range are replaced without one, as the next test shows.
    platform::setRegistryValue("Quarnel", "Schraffur", "Kennzahl", "zwölf");
    // The answer has to be queued before the start, since the message box is asked while starten()
    // is still running.
    boxen.answer(platform::MsgResult::Ok);
    TFenster& f = starten();
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, "Startfehler 3");
    EXPECT_EQ(boxen.asked()[0].icon, platform::MsgIcon::Error);
    EXPECT_FALSE(f.startabgebrochen());
    EXPECT_EQ(texturordner, programmordner + "Texturen/");  // stage 4 ran
    EXPECT_EQ(planteilnamen[1], "Ebene 1");
}

TEST_F(Programmstart, InstallationNumberIsDrawnOnce) {
    // Both stored values are numbers outside the range checked below: 999999 has six digits and
    // lies under 10000000, 123456789 has nine and lies above 98888887. Each start must therefore
    // draw a new number and write it back to the registry.
    for (const char* alt : {"999999", "123456789"}) {
        platform::setRegistryValue("Quarnel", "Schraffur", "Kennzahl", alt);
        starten();
        const qlonglong n = schraffurkennzahl.toLongLong();
        EXPECT_GE(n, 10000000);
        EXPECT_LE(n, 98888887);
        EXPECT_EQ(platform::registryValue("Quarnel", "Schraffur", "Kennzahl", {}),
                  schraffurkennzahl);
        fenster.reset();
    }
    // This start finds the valid eight-digit number that the last round stored, and the value in
    // memory must agree with the registry again.
    starten();
    EXPECT_EQ(schraffurkennzahl, platform::registryValue("Quarnel", "Schraffur", "Kennzahl", {}));
}

TEST_F(Programmstart, NoSettingsFileNameEndsTheProgram) {
    // The name of the settings file depends on the program's file name; with that empty the start
    // gives up after a single message. starten() still returns a window, which carries the aborted
    // state.
    programmdatei.clear();
    boxen.answer(platform::MsgResult::Ok);
    TFenster& f = starten();
    EXPECT_TRUE(f.startabgebrochen());
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text,
              "Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!");
}

TEST_F(Programmstart, LoaderTakesTheStoredValues) {
    // The file may be empty because the recent list only asks whether it exists; nothing here
    // loads it.
    QFile alt(pfad("alt.qnz"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();
    inischreiben(
        "[Projektoptionen]\r\nvarBlattformatBreite:=0\r\nMaßstab=0\r\n"
        "[Zeichenhilfen]\r\nFangradius=x\r\nRasterabstand=7,5\r\nOrthogonal=1\r\n"
        "[Dateien]\r\nDatei0=" +
        pfad("alt.qnz").toUtf8() + "\r\nDatei1=/fehlt.qnz\r\nDatei2=" + pfad("alt.qnz").toUtf8() +
        "\r\n[Speichern]\r\nbei Programmende=2\r\n[Architektur]\r\nWand=24\r\n");
    starten();
    EXPECT_EQ(blattbreite, 297);  // a stored 0 falls back
    EXPECT_EQ(blatthoehe, 270);
    // A scale of 0 is unusable as a divisor, so the stored 0 gives way to 100.
    EXPECT_DOUBLE_EQ(zeichnungsmassstab, 100.0);
    EXPECT_EQ(fangradius, 5);               // the bad value keeps its default ...
    EXPECT_DOUBLE_EQ(rasterabstandx, 7.5);  // ... and the rest are read
    EXPECT_EQ(orthogonal, 1);
    EXPECT_EQ(beiprogrammende, 2);
    EXPECT_DOUBLE_EQ(wanddicke, 240.0);
    // Datei1 names a missing file and is dropped, and Datei2 moves up into its place, leaving
    // index 2 empty. The same file under two entries is kept twice.
    EXPECT_EQ(zuletztgeoeffnet[0], pfad("alt.qnz"));
    EXPECT_EQ(zuletztgeoeffnet[1], pfad("alt.qnz"));
    EXPECT_TRUE(zuletztgeoeffnet[2].isEmpty());
}

TEST_F(Programmstart, NewDrawingResetsLayerOneWhateverWasLeft) {
    TFenster& f = starten();
    // Every value set from here to the added line differs from what a new drawing has, so each
    // expectation below fails if zeichnungneu() leaves its variable alone.
    planteilsichtbar[1] = 0;
    planteilgeschuetzt[1] = 1;
    foliesichtbar[1][1] = 0;
    foliegeschuetzt[1][1] = 1;
    folienanzeigemodus[1] = 2;
    planteilanzeigemodus = 1;
    planteilnamen[2] = "Zweite";
    linieanfuegen(0, 1, 1, 5, 5);
    f.zeichnungneu();
    EXPECT_EQ(planteilsichtbar[1], 1);
    EXPECT_EQ(planteilgeschuetzt[1], 0);
    EXPECT_EQ(foliesichtbar[1][1], 1);
    EXPECT_EQ(foliegeschuetzt[1][1], 0);
    EXPECT_EQ(folienanzeigemodus[1], 0);
    EXPECT_EQ(planteilanzeigemodus, 0);
    EXPECT_TRUE(planteilnamen[2].isEmpty());
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(aktplanteil, 1);
    EXPECT_EQ(aktfolie, 1);
}

TEST_F(Programmstart, PrinterMargins) {
    struct Fall {
        int breite, hoehe;
        platform::PrinterPage seite;
        int links, rechts, oben, unten, passt;
    };
    // 600 dpi: 1 mm = 600 / 25.4 dots.
    const auto mm = [](double v) { return static_cast<int>(std::lround(v * 600 / 25.4)); };
    // Sheet size, printable size and offset are in dots. The left margin is the offset, mm(5) =
    // 118 dots or 5 mm; the right one is what remains, 7016 - 6780 - 118 = 118 dots, again 5 mm.
    const platform::PrinterPage a4quer{600, mm(297), mm(210), mm(287), mm(200), mm(5), mm(5)};
    // A sheet as large as the page needs margins and does not fit the printable 287 x 200 mm,
    // giving 0. The 200 x 150 sheet fits and gives 1. In the middle case only druckbereichpasst
    // keeps its value; the margins go from the 5 of the case before to 0.
    const Fall faelle[] = {
        {297, 210, a4quer, 5, 5, 5, 5, 0},
        {420, 297, a4quer, 0, 0, 0, 0, 7},  // larger than the page: unchanged
        {200, 150, a4quer, 0, 0, 0, 0, 1},
    };
    for (const Fall& f : faelle) {
        blattbreite = f.breite;
        blatthoehe = f.hoehe;
        // 7 is neither of the two results, so a case that leaves the variable untouched can be
        // told from one that sets it.
        druckbereichpasst = 7;
        // The lambda refers to the loop's f, which is sound because the backend is replaced in the
        // next round and again after the loop, before it could be called with f gone.
        platform::setPrinterBackend([&](platform::PageOrientation) { return f.seite; });
        druckraenderberechnen();
        EXPECT_EQ(druckrandlinks, f.links) << f.breite;
        EXPECT_EQ(druckrandrechts, f.rechts) << f.breite;
        EXPECT_EQ(druckrandoben, f.oben) << f.breite;
        EXPECT_EQ(druckrandunten, f.unten) << f.breite;
        EXPECT_EQ(druckbereichpasst, f.passt) << f.breite;
    }
    // The return type must be written out: a body that only throws would be deduced as void and
    // would not fit the backend's signature. A printer that fails this way gives margins of 10.
    platform::setPrinterBackend([](platform::PageOrientation) -> platform::PrinterPage {
        throw std::runtime_error("kein Drucker");
    });
    druckraenderberechnen();
    EXPECT_EQ(druckrandlinks, 10);
    EXPECT_EQ(druckrandunten, 10);
    platform::setPrinterBackend({});
    // The default page answers without a printer.
    blattbreite = 297;
    blatthoehe = 210;
    druckraenderberechnen();
    EXPECT_EQ(druckrandlinks, 5);
}

TEST_F(Programmstart, AutosaveClockIsSixtyFourBits) {
    TFenster& f = starten();
    // 60 days are 5184000000 ms, more than the 4294967296 values of a 32-bit counter, which wraps
    // after about 49.7 days. The LL makes the product itself 64 bits wide.
    const std::int64_t spaet = 60LL * 24 * 3600 * 1000;  // 60 days
    platform::setTickCount(spaet);
    f.speicheroptionenuebernehmen();
    EXPECT_EQ(autosavezeit, spaet);
    // The fixed tick is taken away again, so that later tests do not inherit a clock standing at
    // 60 days.
    platform::setTickCount(std::nullopt);
}

// ---- Command line ------------------------------------------------------------

class Befehlszeile : public Programmlauf {
protected:
    // A saved empty drawing with one line.
    QString zeichnung(const QString& name) {
        // No window has been started at this point, so the sheet and world sizes are set by hand
        // before the line is added.
        modell_init();
        blattbreite = 297;
        blatthoehe = 210;
        weltbreite = welthoehe = 10000;
        blattlageberechnen();
        undoschrittbeginnen();
        linie(10, 10, 50, 50);
        zeichnungsdateiname = pfad(name);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(zeichnungspeichern());
        // The model is emptied again so that an object count of 1 in a test can only come from
        // loading the file.
        modell_init();
        return pfad(name);
    }
    TFenster& mitargumenten(const QStringList& argumente) {
        // The first argument is the program's own file name, as in argv; the arguments under test
        // start at index 1.
        programmargumente = QStringList{programmdatei} + argumente;
        TFenster& f = starten();
        // The command line takes effect on activation, after the start, so the activation is
        // called by hand here.
        f.FormActivate();
        return f;
    }
};

TEST_F(Befehlszeile, OpensADrawingFile) {
    // The extension is in capitals here and in small letters in the other tests; both must be
    // accepted.
    const QString datei = zeichnung("plan.QNZ");
    TFenster& f = mitargumenten({datei});
    EXPECT_FALSE(f.startabgebrochen());
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(zeichnungsdateiname, datei);
    EXPECT_EQ(zuletztgeoeffnet[0], datei);
    EXPECT_EQ(f.windowTitle(), "Quarnel 5.0 - " + datei);
}

TEST_F(Befehlszeile, ResetOpensTheMostRecentFile) {
    const QString datei = zeichnung("zuletzt.qnz");
    inischreiben("[Dateien]\r\nDatei0=" + datei.toUtf8() + "\r\n");
    mitargumenten({"RESET"});
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(zeichnungsdateiname, datei);
}

TEST_F(Befehlszeile, MissingFilesEndTheProgram) {
    struct Fall {
        QStringList argumente;
        QString meldung;
    };
    const QString grund =
        "Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft.\r"
        "Das Programm wird beendet!";
    const QString vorlage = zeichnung("vorlage.qnz");
    // The message carries the argument's name only when a drawing is opened directly. With "-a"
    // either a missing target folder or a missing template ends the program, and the text stops
    // after the reason.
    const Fall faelle[] = {
        {{pfad("fehlt.qnz")}, grund + "\r" + pfad("fehlt.qnz")},
        {{"reset"}, grund + "\rreset"},  // only "RESET" is the option
        {{"-a", pfad("gibtsnicht/ziel.qnz"), vorlage}, grund},
        {{"-a", pfad("ziel.qnz"), pfad("fehlt.qnz")}, grund},
    };
    for (const Fall& f : faelle) {
        // The queue keeps what was asked before, so it is emptied for the count of one message to
        // hold in each round.
        boxen.clear();
        boxen.answer(platform::MsgResult::Ok);
        // The counter outlives the window. Set to 0, it makes the next window's activation count
        // as the first one again.
        aktivierungszaehler = 0;
        TFenster& w = mitargumenten(f.argumente);
        EXPECT_TRUE(w.startabgebrochen()) << f.argumente.join(' ').toStdString();
        ASSERT_EQ(boxen.asked().size(), 1u);
        EXPECT_EQ(boxen.asked()[0].text, f.meldung);
        fenster.reset();
    }
}

TEST_F(Befehlszeile, OptionsAndIgnoredFiles) {
    QFile mba(pfad("x.MBA"));
    ASSERT_TRUE(mba.open(QIODevice::WriteOnly));
    mba.close();
    // The options come in both cases and with or without values. The "-i" case stands last,
    // because the check after the loop reads the folder it leaves behind.
    for (const QStringList& a : {QStringList{"-s"}, QStringList{"-S", "1", "2"},
                                 QStringList{pfad("x.MBA")}, QStringList{"-i", ordner.path()}}) {
        aktivierungszaehler = 0;
        TFenster& f = mitargumenten(a);
        EXPECT_FALSE(f.startabgebrochen());
        EXPECT_EQ(f.windowTitle(), "Quarnel 5.0 - <Neue Zeichnung>") << a.join(' ').toStdString();
        EXPECT_EQ(objektanzahl, 0);
        fenster.reset();
    }
    EXPECT_EQ(einstellungsordner, ordner.path() + "/");  // the "-i" folder, closed by "/"
}

TEST_F(Befehlszeile, TemplateForANewTarget) {
    const QString vorlage = zeichnung("vorlage.qnz");
    const QString ziel = pfad("neu.qnz");
    // The contents come from the template but the name is the target's, so a later save goes to
    // the new file. The target need not exist yet; only its folder must, as the failing cases
    // above show.
    TFenster& f = mitargumenten({"-A", ziel, vorlage});
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(zeichnungsdateiname, ziel);
    EXPECT_EQ(f.windowTitle(), "Quarnel 5.0 - " + ziel);
    EXPECT_TRUE(zuletztgeoeffnet[0].isEmpty());  // the recent list is left as it was
}
