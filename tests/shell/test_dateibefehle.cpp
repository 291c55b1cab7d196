// The file commands of the real main window with scripted dialog answers:
// save, save under, close, reopen through the recent list and the open
// dialog, load into, the backup copy and the automatic save with a test
// clock, and the faults that must leave the drawing as it was.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>

#include "dialogs/openpladialog.h"
#include "dialogs/speicherung.h"
#include "files/dateischreiben.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungspeichern.h"
#include "platform/clock.h"
#include "platform/ui/spinfeld.h"
#include "shell/programmeinstellungen.h"
#include "shellfixture.h"

namespace {

using platform::MsgResult;

// A file that cannot be opened gives an empty array, the same as an empty file. Two missing files
// would therefore compare equal, so a test must make sure of the content once.
QByteArray bytes(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    // The data reach the disk when f is closed at the end of the scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// Dialogs and message boxes are answered from queues and the tick count is set by hand, so the
// commands run to their end without a user or real waiting.
class Dateibefehle : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // The clock stands still at 1000 until a test moves it, so nothing becomes due by itself
        // during a slow run.
        platform::setTickCount(1000);
    }
    void TearDown() override {
        // An empty value ends the fixed tick count. Like the write fault below, it is global and
        // would otherwise reach into the next test.
        platform::setTickCount(std::nullopt);
        schreibfehlereinspielen = nullptr;
        Programmlauf::TearDown();
    }
    // A line in an undo step of its own, as a tool draws it.
    static void strich(double x1, double y1, double x2, double y2) {
        undoschrittbeginnen();
        linie(x1, y1, x2, y2);
    }
    // A window with one line, saved under name (in the test folder).
    TFenster& gespeichertezeichnung(const char* name) {
        TFenster& f = starten();
        strich(10, 10, 200, 150);
        // The answer must be queued before the command, because the dialog opens and is answered
        // inside the call.
        dialoge.answerFile(pfad(name));
        f.Sichernunter1Click();
        return f;
    }
    QString titel(const QString& name) { return programmtitel + " - " + name; }
};

}  // namespace

TEST_F(Dateibefehle, SaveUnderCloseAndReopenFromTheRecentList) {
    TFenster& f = gespeichertezeichnung("plan");
    // The dialog was answered with "plan" alone, and saving added .QNZ. Names that already end in
    // .qnz are kept as typed, as the other tests show.
    const QString plan = pfad("plan.QNZ");
    ASSERT_TRUE(f.gespeichert);
    EXPECT_EQ(dialoge.shown().back(), "Zeichnung speichern");
    EXPECT_EQ(zeichnungsdateiname, plan);
    EXPECT_EQ(f.windowTitle(), titel(plan));
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_TRUE(f.aktion("Sichern1")->isEnabled());
    EXPECT_EQ(zuletztgeoeffnet[0], plan);
    EXPECT_TRUE(f.aktion("Datei11")->isVisible());
    EXPECT_EQ(f.aktion("Datei11")->text(), plan);
    // One drawing has been saved so far, so the second entry of the recent list stays hidden.
    EXPECT_FALSE(f.aktion("Datei21")->isVisible());
    const QByteArray erste = bytes(plan);
    // bytes() gives an empty array for a missing file, and the comparisons at the end would then
    // pass without proving anything.
    ASSERT_FALSE(erste.isEmpty());

    f.PlanSchlieen1Click();  // unchanged: asks nothing
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(f.windowTitle(), programmtitel + " - <Neue Zeichnung>");
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
    // Closing empties the drawing and the title but leaves the recent list, which the next step
    // needs.
    EXPECT_EQ(zuletztgeoeffnet[0], plan);

    f.Datei11Click();
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(f.windowTitle(), titel(plan));
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_TRUE(f.aktion("Sichern1")->isEnabled());

    // Saved again with backups on: the old file is the .BAK, the new one
    // holds the same drawing byte for byte.
    sicherheitskopieanlegen = 1;
    f.Sichern1Click();
    ASSERT_TRUE(f.gespeichert);
    EXPECT_EQ(bytes(pfad("plan.BAK")), erste);
    EXPECT_EQ(bytes(plan), erste);
}

TEST_F(Dateibefehle, OpenThroughTheDialogAndTheRecentOrder) {
    TFenster& f = gespeichertezeichnung("a.qnz");
    // a.qnz was saved with one line, and b.qnz gets two. The count of 1 at the end therefore shows
    // that a.qnz replaced the drawing and was not added to it.
    strich(1, 1, 2, 2);
    dialoge.answerFile(pfad("b.qnz"));
    f.Sichernunter1Click();
    boxen.answer(MsgResult::No);  // a changed drawing is asked about first
    strich(3, 3, 4, 4);
    dialoge.answerFile(pfad("a.qnz"));
    f.ffnen1Click();
    EXPECT_EQ(boxen.asked().back().text, "Wollen Sie die aktuelle Zeichnung jetzt speichern?");
    EXPECT_EQ(dialoge.shown().back(), "Öffnen");
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(f.windowTitle(), titel(pfad("a.qnz")));
    EXPECT_EQ(zuletztgeoeffnet[0], pfad("a.qnz"));
    // Opening a.qnz again moves it to the front, and b.qnz slips to second place.
    EXPECT_EQ(zuletztgeoeffnet[1], pfad("b.qnz"));
    EXPECT_TRUE(f.aktion("Datei21")->isVisible());
    EXPECT_EQ(f.OpenPLADialog1().FileName, pfad("a.qnz"));
    // The folder of the opened file is remembered with a slash at its end.
    EXPECT_EQ(standardpfade.zeichnung, ordner.path() + "/");
    EXPECT_EQ(aktwerkzeug, 100);
}

TEST_F(Dateibefehle, BackupCopyOpensWithoutItsOwnSaveName) {
    TFenster& f = gespeichertezeichnung("haus.qnz");
    // The copy has the content of a normal drawing, so whatever differs after opening it comes
    // from the .bak extension.
    QFile::copy(pfad("haus.qnz"), pfad("haus.bak"));
    ASSERT_TRUE(f.zeichnungsdateioeffnen(pfad("haus.bak")));
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
    // The next save asks for a name, proposing the drawing's.
    strich(5, 5, 6, 6);
    boxen.answer(MsgResult::Yes);
    // An empty name stands for a cancelled dialog. The Yes before it leads to this dialog and not
    // to a silent save, since the drawing has no save name of its own.
    dialoge.answerFile(QString());
    f.PlanSchlieen1Click();
    EXPECT_EQ(dialoge.shown().back(), "Zeichnung speichern");
    EXPECT_EQ(objektanzahl, 2);  // the cancelled save keeps the drawing
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Dateibefehle, FailedSaveKeepsTheMarkAndTheRecentList) {
    TFenster& f = gespeichertezeichnung("a.qnz");
    strich(1, 1, 2, 2);
    // A copy, not a reference, so it keeps the order from before the failed save.
    const auto liste = zuletztgeoeffnet;
    // Only the writing step fails, with the error for a full disk. The other steps get 0, which
    // lets them go ahead.
    schreibfehlereinspielen = [](Schreibschritt s) {
        return s == Schreibschritt::schreiben ? ENOSPC : 0;
    };
    boxen.answer(MsgResult::Ok);  // the writer says why
    dialoge.answerFile(pfad("b.qnz"));
    f.Sichernunter1Click();
    EXPECT_FALSE(f.gespeichert);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(zuletztgeoeffnet, liste);
    EXPECT_EQ(zeichnungsdateiname, pfad("a.qnz"));
    EXPECT_EQ(f.windowTitle(), titel(pfad("a.qnz")));
    // The failed save must not leave a partial file under the new name.
    EXPECT_FALSE(QFileInfo::exists(pfad("b.qnz")));

    boxen.answer(MsgResult::Ok);
    f.Sichern1Click();
    EXPECT_FALSE(f.gespeichert);
    EXPECT_EQ(zeichnunggeaendert, 1);
    // The old file is still the last save, untouched by the failed write.
    schreibfehlereinspielen = nullptr;
    boxen.answer(MsgResult::No);  // asked: the failed save left it changed
    f.PlanSchlieen1Click();
    ASSERT_TRUE(f.zeichnungsdateioeffnen(pfad("a.qnz")));
    // The drawing in memory had two lines when Sichern1Click() failed. One line after reopening
    // proves that the earlier file was not replaced.
    EXPECT_EQ(objektanzahl, 1);
}

TEST_F(Dateibefehle, LoadIntoKeepsTheDrawingChangedAndItsName) {
    TFenster& f = gespeichertezeichnung("b.qnz");
    // Closed first, so that a.qnz gets just its own two lines. Loading b.qnz with its one line
    // into it then gives three.
    f.PlanSchlieen1Click();
    strich(1, 1, 2, 2);
    strich(3, 3, 4, 4);
    dialoge.answerFile(pfad("a.qnz"));
    f.Sichernunter1Click();
    const auto liste = zuletztgeoeffnet;
    TOpenPLADialog& d = f.OpenPLADialog1();
    // Loading into uses the same dialog object as opening. Filter and file name are compared
    // afterwards, because a later open has to find them as they were.
    const QString filter = d.Filter;

    dialoge.answerFile(pfad("b.qnz"));
    f.Zuladen1Click();
    EXPECT_EQ(dialoge.shown().back(), "Zuladen");
    EXPECT_EQ(objektanzahl, 3);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(zuletztgeoeffnet, liste);
    EXPECT_EQ(zeichnungsdateiname, pfad("a.qnz"));
    EXPECT_EQ(d.FileName, pfad("a.qnz"));
    EXPECT_EQ(f.windowTitle(), titel(pfad("a.qnz")));
    EXPECT_EQ(d.Filter, filter);
    EXPECT_EQ(zuladenaktiv, 0);
}

TEST_F(Dateibefehle, UnreadableFilesLeaveTheDrawingAsItWas) {
    TFenster& f = gespeichertezeichnung("a.qnz");
    // This line is not saved, so the drawing counts as changed and holds two objects while its
    // file holds one. A drawing cleared or reloaded by mistake would show in either value.
    strich(1, 1, 2, 2);
    const QByteArray gut = bytes(pfad("a.qnz"));
    // The first 14 bytes of a real drawing make a file that begins correctly and then breaks off.
    schreiben(pfad("kaputt.qnz"), gut.left(14));
    schreiben(pfad("kaputt.bak"), gut.left(14));
    schreiben(pfad("fremd.qnz"), "kein Plan");
    schreiben(pfad("bild.xyz"), "0\nSECTION\n");
    struct Fall {
        const char* name;
        const char* meldung;
    };
    // A missing or cut-off file gets the first message. Content that is no drawing gets the
    // second, even when it begins like a DXF file, as bild.xyz does.
    const Fall faelle[] = {
        {"fehlt.qnz", "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"kaputt.qnz", "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"kaputt.bak", "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"fremd.qnz", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"bild.xyz", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
    };
    for (const Fall& c : faelle) {
        // Emptied for each case, so that exactly one box can be demanded: the message, and no
        // question about saving the changed drawing.
        boxen.clear();
        boxen.answer(MsgResult::Ok);
        EXPECT_FALSE(f.zeichnungsdateioeffnen(pfad(c.name))) << c.name;
        ASSERT_EQ(boxen.asked().size(), 1u) << c.name;
        EXPECT_EQ(boxen.asked()[0].text, c.meldung) << c.name;
        // Asserted, since the remaining cases make sense only while the drawing is intact.
        ASSERT_EQ(objektanzahl, 2) << c.name;
        EXPECT_EQ(zeichnunggeaendert, 1) << c.name;
        EXPECT_EQ(zeichnungsdateiname, pfad("a.qnz")) << c.name;
        EXPECT_EQ(f.windowTitle(), titel(pfad("a.qnz"))) << c.name;
        EXPECT_EQ(zuletztgeoeffnet[0], pfad("a.qnz")) << c.name;
    }
}

TEST_F(Dateibefehle, CancelledOpenChangesNothing) {
    TFenster& f = gespeichertezeichnung("a.qnz");
    // An earlier automatic save is imitated with its deletion switched on and a small file under
    // its name. The cancelled dialog must not touch it.
    autosaveloeschen = 1;
    autosavedatei = pfad("a_autosave.QNZ");
    schreiben(autosavedatei, "x");
    dialoge.answerFile(QString());
    f.ffnen1Click();
    EXPECT_TRUE(QFileInfo::exists(pfad("a_autosave.QNZ")));
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(f.OpenPLADialog1().FileName, pfad("a.qnz"));
    // A real open deletes the previous drawing's copy.
    dialoge.answerFile(pfad("a.qnz"));
    f.ffnen1Click();
    EXPECT_FALSE(QFileInfo::exists(pfad("a_autosave.QNZ")));
}

TEST_F(Dateibefehle, AutosaveFollowsTheClockAndKeepsTheDrawingChanged) {
    TFenster& f = gespeichertezeichnung("plan.QNZ");
    autosaveaktiv = 1;
    autosaveintervall = 600000;
    // The interval counts from this tick. At 601000 exactly 600000 have passed, which is not
    // enough; at 601001 it is 600001, and the copy is due.
    autosavezeit = 1000;
    sicherheitskopieanlegen = 1;
    strich(1, 1, 2, 2);
    const QString kopie = pfad("plan_autosave.QNZ");
    struct Schritt {
        std::int64_t zeit;
        std::uint8_t klick;
        bool geschrieben;
    };
    const Schritt schritte[] = {
        {601000, 1, false},  // not yet more than the interval
        {601001, 0, false},  // the tool waits for a later click
        {601001, 1, true},
    };
    for (const Schritt& s : schritte) {
        platform::setTickCount(s.zeit);
        klickschritt1 = s.klick;
        f.autosave();
        EXPECT_EQ(QFileInfo::exists(kopie), s.geschrieben) << s.zeit;
    }
    EXPECT_EQ(autosavedatei, kopie);
    // The next interval counts from the time of writing, not from the time at which the copy
    // became due.
    EXPECT_EQ(autosavezeit, 601001);
    // The copy does not stand in for a real save, so the mark, the name, the title and the recent
    // list stay with plan.QNZ.
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(zeichnungsdateiname, pfad("plan.QNZ"));
    EXPECT_EQ(f.windowTitle(), titel(pfad("plan.QNZ")));
    EXPECT_EQ(zuletztgeoeffnet[0], pfad("plan.QNZ"));
    // Both marks must be back at 0 and the window enabled again, or the program would stay locked
    // after the copy.
    EXPECT_EQ(autosavelaeuft, 0);
    EXPECT_EQ(vorganglaeuft, 0);
    EXPECT_TRUE(f.isEnabled());

    // The second copy pushes the first to the backup name.
    const QByteArray erste = bytes(kopie);
    // 1300000 less 601001 is 698999, again more than the interval. klickschritt1 is still 1 from
    // the last row above.
    platform::setTickCount(1300000);
    f.autosave();
    EXPECT_EQ(autosavebackupdatei, pfad("plan_autosave.BAK"));
    EXPECT_EQ(bytes(autosavebackupdatei), erste);

    // Closing deletes both when asked to.
    autosaveloeschen = 1;
    // The automatic copies left the drawing marked as changed, so closing asks. After No they are
    // deleted along with the drawing.
    boxen.answer(MsgResult::No);
    f.PlanSchlieen1Click();
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_FALSE(QFileInfo::exists(pfad("plan_autosave.BAK")));
}

TEST_F(Dateibefehle, AutosaveCopiesOfEqualNamesInTheOwnFolder) {
    // Two drawings both called haus.QNZ lie in x and y, while their copies go to one common
    // folder. There the second copy must not overwrite the first.
    ASSERT_TRUE(QDir(ordner.path()).mkpath("x"));
    ASSERT_TRUE(QDir(ordner.path()).mkpath("y"));
    ASSERT_TRUE(QDir(ordner.path()).mkpath("sich"));
    TFenster& f = gespeichertezeichnung("x/haus.QNZ");
    autosaveaktiv = 1;
    autosaveeigenerordner = 1;
    autosaveordner = pfad("sich");
    const auto sichern = [&](std::int64_t zeit) {
        autosaveaktiv = 1;  // closing took the options from the settings again
        autosaveintervall = 600000;
        strich(1, 1, 2, 2);
        klickschritt1 = 1;
        // Counting from 0 makes both calls due, at 700000 and at 1400000, whatever the save before
        // left here.
        autosavezeit = 0;
        platform::setTickCount(zeit);
        f.autosave();
        // Returns the name chosen for this copy, which the caller needs because it is more than
        // the plain haus_autosave.
        return autosavedatei;
    };
    const QString erste = sichern(700000);
    boxen.answer(MsgResult::No);
    f.PlanSchlieen1Click();
    dialoge.answerFile(pfad("y/haus.QNZ"));
    f.Sichernunter1Click();
    const QString zweite = sichern(1400000);
    EXPECT_NE(erste, zweite);
    EXPECT_TRUE(erste.startsWith(pfad("sich/haus_autosave")));
    EXPECT_TRUE(QFileInfo::exists(erste));
    EXPECT_TRUE(QFileInfo::exists(zweite));
}

TEST_F(Dateibefehle, AutosaveOfAnUnnamedDrawingAsksForTheName) {
    TFenster& f = starten();
    autosaveaktiv = 1;
    strich(1, 1, 2, 2);
    klickschritt1 = 1;
    autosavezeit = 0;
    // The interval is not set in this test, so the clock must be moved beyond the one in force
    // after the start.
    platform::setTickCount(700000);
    dialoge.answerFile(pfad("neu.qnz"));
    f.autosave();
    EXPECT_EQ(dialoge.shown().back(), "Automatisches Speichern...");
    // Saved normally under the chosen name, still marked changed.
    EXPECT_TRUE(QFileInfo::exists(pfad("neu.qnz")));
    EXPECT_FALSE(QFileInfo::exists(pfad("neu_autosave.QNZ")));
    EXPECT_EQ(zeichnungsdateiname, pfad("neu.qnz"));
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Dateibefehle, PreviewPanelOfTheOpenDialog) {
    TFenster& f = gespeichertezeichnung("a.qnz");
    QFile::copy(pfad("a.qnz"), pfad("a.bak"));
    // The same bytes as a.qnz under another extension. That this file gets no preview below shows
    // that the extension decides, not the content.
    schreiben(pfad("b.zvg"), bytes(pfad("a.qnz")));
    TOpenPLADialog& d = f.OpenPLADialog1();
    ASSERT_NE(d.findChild<QFrame*>("PicturePanel"), nullptr);
    // isVisible() would be false throughout, because the dialog itself is not on the screen.
    // isHidden() tells whether the picture has been hidden on its own account.
    const auto bildda = [&d] { return !d.Vorschaubild->isHidden(); };
    for (const char* name : {"a.qnz", "a.bak"}) {
        d.auswahlgeaendert(pfad(name));
        EXPECT_TRUE(bildda()) << name;
        EXPECT_TRUE(d.Vorschautext->text().isEmpty()) << name;
        EXPECT_EQ(d.Vorschaubild->pixmap().size(), QSize(168, 168)) << name;
    }
    // A typed name shows its file's preview too.
    d.auswahlgeaendert(pfad("b.zvg"));
    // The name typed below has no path, so the dialog must stand in the folder where the file
    // lies.
    d.setDirectory(ordner.path());
    // This is the object name of the input field in Qt's own file dialog. A native dialog would
    // have no such child, which is why the last check insists on DontUseNativeDialog.
    auto* name = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // b.zvg was chosen just before and has no preview, so the picture can come only from the typed
    // name.
    name->setText("a.qnz");
    EXPECT_TRUE(bildda());
    d.auswahlgeaendert(ordner.path());  // a folder keeps the preview
    EXPECT_TRUE(bildda());
    d.auswahlgeaendert(pfad("b.zvg"));
    EXPECT_FALSE(bildda());
    EXPECT_EQ(d.Vorschautext->text(), "Kein Vorschaubild");
    // Every showing starts with an empty panel.
    dialoge.answerFile(QString());
    // A cancelled dialog is enough for this: the panel is emptied on showing, not on choosing a
    // file.
    EXPECT_FALSE(d.Execute());
    EXPECT_FALSE(bildda());
    EXPECT_TRUE(d.Vorschautext->text().isEmpty());
    EXPECT_EQ(d.nameFilters().size(), 6);
    EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
}

TEST_F(Dateibefehle, SavingOptionsDialogTakesOverAndWrites) {
    TFenster& f = starten();
    struct Fall {
        const char* minuten;
        std::int32_t intervall;
    };
    // The field takes minutes and keeps them between 1 and 60: 0 becomes 60000 ms and 75 becomes
    // 3600000 ms. The comma is accepted as the decimal sign, so 2,5 gives 150000 ms.
    const Fall faelle[] = {{"0", 60000}, {"75", 3600000}, {"2,5", 150000}};
    for (const Fall& c : faelle) {
        autosaveintervall = 600000;
        dialoge.answerDialog([&c](QDialog& d) {
            auto& s = static_cast<TSpeicherung&>(d);
            // Fills the fields from the current options, so it must run before they are read or
            // changed. 600000 ms appear as 10 minutes.
            s.FormShow();
            EXPECT_EQ(s.Edit1->text(), "10");
            s.CheckBox3->setChecked(false);
            s.RadioGroup1Items->button(2)->setChecked(true);
            s.Edit1->setText(c.minuten);
            s.Button1->click();
            return s.result();
        });
        platform::setTickCount(5000);
        f.aktion("Speichern1")->trigger();
        EXPECT_EQ(autosaveintervall, c.intervall) << c.minuten;
        // Taking over the options starts the interval afresh from the current tick.
        EXPECT_EQ(autosavezeit, 5000);
        EXPECT_EQ(sicherheitskopieanlegen, 0);
        EXPECT_EQ(beiprogrammende, 2);
        TSpeicherOptionen g;
        // Read back from the settings, which shows that the options were written and not just
        // changed in memory.
        ASSERT_TRUE(speicheroptionenladen(g));
        EXPECT_EQ(g.intervall, c.intervall);
        EXPECT_EQ(g.sicherheitskopie, 0);
    }
    EXPECT_EQ(dialoge.shown().back(), "Speichern");
}

TEST_F(Dateibefehle, SavingOptionsFolderField) {
    starten();
    standardpfade.zeichnung = "/plaene/";
    autosaveordner.clear();
    autosaveeigenerordner = 0;
    TSpeicherung s;
    s.FormShow();
    // Without a folder of its own, the field shows the one of the drawings.
    EXPECT_EQ(s.Edit2->text(), "/plaene/");
    EXPECT_FALSE(s.SpeedButton1->isEnabled());
    s.CheckBox5->click();
    EXPECT_TRUE(s.SpeedButton1->isEnabled());
    // Switching the own folder on while it is still empty takes the drawing folder as its first
    // value.
    EXPECT_EQ(autosaveordner, "/plaene/");
    const QString lang = "/ein/sehr/langer/ordner/fuer/die/sicherungskopien";
    dialoge.answerFile(lang);
    s.SpeedButton1Click();
    EXPECT_EQ(dialoge.shown().back(), "Verzeichnis für automatisches  Speichern");
    EXPECT_EQ(autosaveordner, lang);
    // The path of 49 characters is too long for the field. It shows the first 3, three dots and
    // the last 31, which makes 37, while the variable and the tooltip keep the whole path.
    EXPECT_EQ(s.Edit2->text(), "/ei..." + lang.right(31));
    EXPECT_EQ(s.Edit2->toolTip(), lang);
}
