// The hatch dialog, the name dialog and the missing-hatch dialog on the real
// main window: a small pattern folder of its own, the dialog driven as a
// user does, and what reaches the pattern files, the main window's hatch
// list, the selected areas and the undo store.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "dialogs/schraffurdialog.h"
#include "dialogs/schraffurfehler.h"
#include "dialogs/schraffurname.h"
#include "edit/eigenschaftenersetzen.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "render/schraffurneu.h"
#include "resources/stringtabelle.h"
#include "shell/panelwerte.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

using platform::MsgResult;

// This must equal schraffurkennzahl of the running program, which SetUp asserts before it writes
// patterns. Pattern files are named name + "()" + number + ".QSC", so with another number the
// helpers would write and look for files of a different installation.
const QString nummer = QStringLiteral("12345678");

// Checks the two conversions between a list position and the stored line type byte. The list runs
// in blocks: positions 0 to 30 equal the byte, 31 to 79 lie 39 below it (31 is byte 70), 80 and 81
// lie 40 above it, and 82 to 89 lie 37 below it (82 is byte 119).
TEST(Schraffurart, PositionsAndStoredBytesBothWays) {
    struct Fall {
        int position;
        std::uint8_t art;  // line type code - 1
    };
    // Codes 1, 31, 71, 119, 41, 42, 120 and 127 at the block edges.
    const Fall faelle[] = {{0, 0},   {30, 30}, {31, 70},  {79, 118},
                           {80, 40}, {81, 41}, {82, 119}, {89, 126}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(artposition(f.art), f.position) << int(f.art);
        // The second argument is what comes back when the position names no type. 99 is none of
        // the expected bytes, so a wrong fallback shows up.
        EXPECT_EQ(artbyte(f.position, 99), f.art) << f.position;
    }
    // Covers the inside of the blocks too. A position that fell back to 0 would come back as
    // position 0 and fail for each p but the first.
    for (int p = 0; p < auswahlstilanzahl; ++p) {
        EXPECT_EQ(artposition(artbyte(p, 0)), p);
        // The list's own table: the byte is its line type less one.
        EXPECT_EQ(artbyte(p, 0) + 1, auswahllinientypvonindex(p));
    }
    // Types the list does not offer keep their byte instead of becoming
    // another type when a direction is shown and taken back.
    for (std::uint8_t b : {31, 39, 42, 50, 69}) {
        // These bytes lie in the gaps between the blocks, mostly right at an edge: 31 follows 30,
        // 39 precedes 40, 42 follows 41 and 69 precedes 70. Position -1 then hands the old byte
        // back unchanged.
        EXPECT_EQ(artposition(b), -1) << int(b);
        EXPECT_EQ(artbyte(-1, b), b);
    }
}

// Fixture that starts the whole program and swaps the contents of its pattern folder for three
// known patterns. Answers to modal dialogs and message boxes are queued before the action that
// opens them, because that action does not return until the dialog is closed.
class Schraffurdialog : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        ASSERT_EQ(schraffurkennzahl, nummer);
        ASSERT_NE(schraffur_dlg, nullptr);
        QDir ordner(schraffurordner);
        ordner.mkpath(QStringLiteral("."));
        // The tests compare whole lists and folder contents, so a file left over from the start
        // would break them.
        for (const QString& d : ordner.entryList(QDir::Files)) ordner.remove(d);
        muster(QStringLiteral("Beton"), 45, 5.0);
        muster(QStringLiteral("Kies"), 0, 3.0);
        muster(QStringLiteral("Windows-Standard 1"), 90, 2.0);
        // The program was started before these patterns were written, so the name list has to be
        // read from the folder again.
        fenster->schraffuren_init();
        ASSERT_EQ(schraffurnamenliste, QStringList({"Beton", "Kies", "Windows-Standard 1"}));
    }

    // A pattern of this installation: direction 1 with one drawn sub-line.
    static void muster(const QString& name, int winkel, double abstand, int massstab = 0) {
        TMBSchraffur m;
        // The reset also fills the directions this helper does not touch. The scale test relies on
        // that when it finds a distance of 5 in direction 4.
        m.zuruecksetzen(name + "()" + nummer);
        m.massstab = static_cast<std::uint8_t>(massstab);
        // Directions and sub-lines are addressed from 1, while the dialog's tabs count from 0:
        // richtung[1] is shown on tab 0.
        m.richtung[1].winkel = winkel;
        m.richtung[1].linie[1].aktiv = 1;
        m.richtung[1].linie[1].abstand = abstand;
        ASSERT_TRUE(m.speichern());
    }
    // Reads the pattern from its file, so that checks see what was really saved and not what the
    // dialog held. A failed load is recorded with the name, but the test goes on with the object
    // as it is.
    static TMBSchraffur gelesen(const QString& name) {
        TMBSchraffur m;
        EXPECT_TRUE(m.laden(name + "()" + nummer)) << name.toStdString();
        return m;
    }
    // The second argument gives the path of a pattern that belongs to another installation number.
    static QString datei(const QString& name, const QString& kennzahl = nummer) {
        return schraffurordner + name + "()" + kennzahl + ".QSC";
    }
    // Takes the names from the visible rows of the main window. Comparing them with
    // schraffurnamenliste shows whether widget and name list agree.
    QStringList hauptliste() const {
        QStringList n;
        for (int i = 0; i < fenster->schraffurlistbox->count(); ++i)
            n << fenster->schraffurlistbox->item(i)->text();
        return n;
    }

    // Opens the dialog from its menu item; tun works it and presses a button
    // (a dialog left open is cancelled).
    void oeffnen(const std::function<void(Tschraffur_dlg&)>& tun) {
        // Has to be queued before the trigger below, since the dialog runs inside it. Name answers
        // are queued from within tun for the same reason of order: queued earlier, they would meet
        // the hatch dialog instead of the name dialog.
        dialoge.answerDialog([tun](QDialog& d) {
            d.show();
            // The cast is unchecked, so the next dialog to open must be the hatch dialog.
            tun(static_cast<Tschraffur_dlg&>(d));
            if (d.isVisible()) d.reject();
            return d.result();
        });
        fenster->aktion(QStringLiteral("Schraffur1"))->trigger();
    }
    // The next name dialog gets this name and OK.
    void nameantworten(const QString& name) {
        // The name is captured by value because the lambda runs only when a name dialog opens,
        // after this function has returned.
        dialoge.answerDialog([name](QDialog& d) {
            d.show();
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("schraffurname_neu"));
            feld->setText(name);
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return d.result();
        });
    }
    // Delivers the loss of focus directly, without needing a real focus change. sendEvent returns
    // after the field has handled the event, so the event may live on the stack.
    static void verlassen(QWidget* feld) {
        QFocusEvent weg(QEvent::FocusOut);
        QCoreApplication::sendEvent(feld, &weg);
    }
    // Setting text from code does not move the focus, so the field is left explicitly, as a user
    // would leave it after typing. k counts the sub-lines from 1.
    static void abstandsetzen(Tschraffur_dlg& d, int k, const QString& text) {
        d.abstand[k]->setText(text);
        verlassen(d.abstand[k]);
    }
};

// ---- The name dialog and the missing hatches ----------------------------------------------

TEST_F(Schraffurdialog, TheNameComesBackAsAFileNameAndTheFieldStartsEmpty) {
    Tschraffur_name& n = *schraffur_name;
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Neue Schraffur"));
    EXPECT_EQ(n.Label1->text(), QStringLiteral("Name  für neue Schraffur:"));
    // Characters unsuited to a file name are replaced when the dialog is accepted: "." becomes "_"
    // and "/" becomes "-", giving "Ziegel 1_5-2".
    nameantworten(QStringLiteral("Ziegel 1.5/2"));
    ASSERT_EQ(platform::execDialog(n), QDialog::Accepted);
    EXPECT_EQ(n.schraffurname_neu->text(), QStringLiteral("Ziegel 1_5-2"));
    QString gesehen;
    // Notes what the field holds on opening and then cancels, so the same lambda serves both for
    // the emptied and for the preset field.
    const auto ansehen = [&gesehen](QDialog& d) {
        d.show();
        gesehen = d.findChild<QLineEdit*>(QStringLiteral("schraffurname_neu"))->text();
        d.reject();
        return d.result();
    };
    dialoge.answerDialog(ansehen);
    EXPECT_EQ(platform::execDialog(n), QDialog::Rejected);
    EXPECT_EQ(gesehen, QString());
    // A caller that presets the field (the line-style window's rename).
    n.feldleeren = false;
    n.schraffurname_neu->setText(QStringLiteral("Strich"));
    dialoge.answerDialog(ansehen);
    platform::execDialog(n);
    // schraffur_name is shared with the program, so the default has to be restored for later name
    // dialogs.
    n.feldleeren = true;
    EXPECT_EQ(gesehen, QStringLiteral("Strich"));
    EXPECT_EQ(eingabepause, 1);
}

// Two areas use hatches of which only Beton has a pattern file. The drawing is turned into bytes
// and loaded again, and loading has to report just the one that cannot be found.
TEST_F(Schraffurdialog, ADrawingsMissingHatchesAreListedAndKeptForReplacing) {
    const std::int32_t a = gefuelltesrechteck(10, 10, 60, 60);
    const std::int32_t b = gefuelltesrechteck(70, 10, 90, 60);
    schraffursetzen(a, QStringLiteral("Ziegel()") + nummer);
    schraffursetzen(b, QStringLiteral("Beton()") + nummer);
    const QByteArray daten = zeichnungsdatenerzeugen(false).daten;
    QStringList liste;
    QString text;
    // Queued before the load, because the dialog opens while zeichnungausdatenladen is still
    // running.
    dialoge.answerDialog([&](QDialog& d) {
        d.show();
        text = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        auto* box = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        for (int i = 0; i < box->count(); ++i) liste << box->item(i)->text();
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return d.result();
    });
    zeichnungausdatenladen(daten, pfad(QStringLiteral("Plan.qnz")));
    ASSERT_EQ(dialoge.shown().back(), QStringLiteral("Fehlende Schraffuren"));
    EXPECT_EQ(text,
              "Zur fehlerfreien Darstellung dieser Zeichnung fehlen 1 Schraffurdefinitionen:");
    // The names are listed without the "()" and number that the areas carry.
    EXPECT_EQ(liste, QStringList{"Ziegel"});
    EXPECT_EQ(fehlendeschraffuren, QStringList{"Ziegel"});
    EXPECT_EQ(
        schraffurfehler->findChild<QLabel*>(QStringLiteral("Label7"))->text(),
        QStringLiteral("Schraffuren mit den entsprechenden Namen im Dialog \"Schraffuren.\""));
}

// ---- Editing and OK ---------------------------------------------------------------------------

TEST_F(Schraffurdialog, OkSavesTheEditsAndGivesThePatternToTheSelectionAsOneUndoStep) {
    const std::int32_t a = gefuelltesrechteck(10, 10, 60, 60);
    const std::int32_t b = gefuelltesrechteck(70, 10, 120, 60);
    const std::int32_t c = gefuelltesrechteck(130, 10, 180, 60);
    for (std::int32_t s : {a, b, c}) schraffursetzen(s, QStringLiteral("Beton()") + nummer);
    // Only a and b are selected. c has the same hatch but stays unselected, which shows that OK
    // changes the selection and not every area using Beton.
    markierungsetzen(a, 1);
    markierungsetzen(b, 1);
    auswahlauswerten();
    // Reads the area's hatch name afresh on each call, so it can be used both before and after the
    // undo.
    const auto name = [](std::int32_t s) {
        QString n;
        schraffurlesen(s, n);
        return n;
    };
    oeffnen([&](Tschraffur_dlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Schraffuren"));
        EXPECT_EQ(d.Edit1->text(), nummer);
        EXPECT_TRUE(d.Kombination->isChecked());
        ASSERT_EQ(d.Art[1]->count(), auswahlstilanzahl);
        ASSERT_EQ(d.Stiftdicke[1]->count(), 25);
        // The default position of the settings is the list's first.
        ASSERT_EQ(d.bezeichnung_combo->currentText(), QStringLiteral("Beton"));
        EXPECT_EQ(d.richtung_combo->currentText(), QStringLiteral("45"));
        d.bezeichnung_combo->setCurrentIndex(1);  // Kies
        EXPECT_EQ(d.richtung_combo->currentText(), QStringLiteral("0"));
        EXPECT_EQ(d.abstand[1]->text(), QStringLiteral("3"));
        d.Linie[2]->click();
        // The distance field evaluates arithmetic and takes the decimal comma: 2*1,25 is stored as
        // 2.5.
        abstandsetzen(d, 2, QStringLiteral("2*1,25"));
        // Position 31 opens the second block of the list and is stored as byte 70.
        d.Art[2]->setCurrentIndex(31);
        d.Stiftdicke[2]->setCurrentIndex(4);
        // The same line controls now edit direction 2. What was entered for direction 1 must
        // survive the change of tab, as the saved file shows further down.
        d.TabControl1->setCurrentIndex(1);
        d.richtung_combo->setEditText(QStringLiteral("100"));
        d.Linie[1]->click();
        d.ok_button->click();
    });
    const TMBSchraffur kies = gelesen(QStringLiteral("Kies"));
    EXPECT_EQ(kies.richtung[1].linie[2].aktiv, 1);
    EXPECT_DOUBLE_EQ(kies.richtung[1].linie[2].abstand, 2.5);
    EXPECT_EQ(kies.richtung[1].linie[2].art, 70);  // line type 71
    EXPECT_EQ(kies.richtung[1].linie[2].stift, 4);
    EXPECT_EQ(kies.richtung[2].winkel, 100);
    EXPECT_EQ(kies.richtung[2].linie[1].aktiv, 1);
    EXPECT_EQ(gewaehlteschraffurname, QStringLiteral("Kies()") + nummer);
    EXPECT_EQ(schraffurlistenindex, 1);
    EXPECT_EQ(fenster->schraffurlistbox->currentRow(), 1);
    EXPECT_EQ(hauptliste(), schraffurnamenliste);
    EXPECT_EQ(name(a), QStringLiteral("Kies()") + nummer);
    EXPECT_EQ(name(b), QStringLiteral("Kies()") + nummer);
    EXPECT_EQ(name(c), QStringLiteral("Beton()") + nummer);
    undoausfuehren();
    QStringList lebende;
    // Walks all object slots and counts the living ones, so the check does not depend on the undo
    // bringing the areas back under their old numbers. One undo must restore both changed areas,
    // leaving three areas with Beton.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) lebende << name(s);
    EXPECT_EQ(lebende, QStringList(3, QStringLiteral("Beton()") + nummer));
    // The next opening shows the current hatch.
    oeffnen([](Tschraffur_dlg& d) {
        EXPECT_EQ(d.bezeichnung_combo->currentText(), QStringLiteral("Kies"));
        EXPECT_TRUE(d.Linie[2]->isChecked());
        d.abbrechen_button->click();
    });
}

TEST_F(Schraffurdialog, TheScaleFlagMultipliesEveryDistanceAndTheRangeFollowsIt) {
    TMBSchraffur m = gelesen(QStringLiteral("Beton"));
    // The first two values are the active flag and the distance. 12.5 becomes 1250 with the flag
    // set, which is above the limit of 1000 that holds without it.
    m.richtung[3].linie[1] = {1, 12.5, 0, 1};
    ASSERT_TRUE(m.speichern());
    oeffnen([&](Tschraffur_dlg& d) {
        EXPECT_EQ(d.vorschau_gruppe->title(), QStringLiteral(" Vorschau (1:1) "));
        // Setting the flag multiplies the distances by 100 at once: the 5 of direction 1 shows as
        // 500, and direction 3 follows on its own tab.
        d.CheckBox1->click();
        EXPECT_EQ(d.vorschau_gruppe->title(), QStringLiteral(" Vorschau (1:100) "));
        EXPECT_EQ(d.abstand[1]->text(), QStringLiteral("500"));
        d.TabControl1->setCurrentIndex(2);
        // Editing keeps a distance beyond the unscaled range.
        EXPECT_EQ(d.abstand[1]->text(), QStringLiteral("1250"));
        // Leaving the field runs the range check. If the limit had not grown with the flag, 1250
        // would be cut to 1000 here.
        abstandsetzen(d, 1, QStringLiteral("1250"));
        d.ok_button->click();
    });
    m = gelesen(QStringLiteral("Beton"));
    EXPECT_EQ(m.massstab, 1);
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[1].abstand, 500.0);
    EXPECT_DOUBLE_EQ(m.richtung[3].linie[1].abstand, 1250.0);
    EXPECT_DOUBLE_EQ(m.richtung[4].linie[1].abstand, 500.0);  // inactive lines too
    oeffnen([&](Tschraffur_dlg& d) {
        // Taking the flag away divides by 100 again, so 500 returns to 5 and 1250 to 12.5. The
        // limit is back at 1000, which cuts the 1500 entered next.
        d.CheckBox1->click();
        EXPECT_EQ(d.vorschau_gruppe->title(), QStringLiteral(" Vorschau (1:1) "));
        // Without the flag a distance is held to 1000 mm.
        abstandsetzen(d, 2, QStringLiteral("1500"));
        EXPECT_EQ(d.abstand[2]->text(), platform::zahlenlocale().toString(1000.0, 'f', 2));
        d.ok_button->click();
    });
    m = gelesen(QStringLiteral("Beton"));
    EXPECT_EQ(m.massstab, 0);
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[1].abstand, 5.0);
    EXPECT_DOUBLE_EQ(m.richtung[1].linie[2].abstand, 1000.0);
    EXPECT_DOUBLE_EQ(m.richtung[3].linie[1].abstand, 12.5);
}

TEST_F(Schraffurdialog, AnAngleThatIsNoIntegerIsReportedAndNothingOfTheDirectionTaken) {
    // One answer for each of the two message boxes that the run brings up while the angle is still
    // "1x". The count is checked after the dialog has closed.
    boxen.answer(MsgResult::Ok);
    boxen.answer(MsgResult::Ok);
    oeffnen([&](Tschraffur_dlg& d) {
        d.richtung_combo->setEditText(QStringLiteral("1x"));
        d.Linie[2]->click();
        d.ok_button->click();
        EXPECT_TRUE(d.isVisible()) << "OK with a bad angle keeps the dialog open";
        d.richtung_combo->setEditText(QStringLiteral("30"));
        d.ok_button->click();
    });
    ASSERT_EQ(boxen.asked().size(), 2u);
    EXPECT_EQ(boxen.asked()[0].text, QStringLiteral("'1x' ist kein gültiger Integerwert"));
    const TMBSchraffur m = gelesen(QStringLiteral("Beton"));
    EXPECT_EQ(m.richtung[1].winkel, 30);
    EXPECT_EQ(m.richtung[1].linie[2].aktiv, 1);
}

// ---- New, copied and deleted patterns ----------------------------------------------------

TEST_F(Schraffurdialog, CreateCopyAndDeleteKeepBothListsAndTheFilesInStep) {
    boxen.answer(MsgResult::Ok);   // "kies" exists
    boxen.answer(MsgResult::Yes);  // delete Kies
    oeffnen([&](Tschraffur_dlg& d) {
        // The three names are used up in this order: the first new pattern, the copy made with
        // Button1, and the second attempt at a new pattern. The last differs from the existing
        // Kies only in case and must still count as taken.
        nameantworten(QStringLiteral("Ziegel 1.5/2"));
        nameantworten(QStringLiteral("Beton 2"));
        nameantworten(QStringLiteral("kies"));
        d.speichern_button->click();
        EXPECT_EQ(d.bezeichnung_combo->currentText(), QStringLiteral("Ziegel 1_5-2"));
        EXPECT_EQ(d.richtung_combo->currentText(), QStringLiteral("0"));
        EXPECT_FALSE(d.Linie[1]->isChecked());
        d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText("Beton"));
        d.Button1->click();  // "Neu aus aktueller"
        EXPECT_EQ(d.bezeichnung_combo->currentText(), QStringLiteral("Beton 2"));
        // 45 is the angle of Beton, which shows that the copy took over the pattern's contents and
        // not the defaults of a new one.
        EXPECT_EQ(d.richtung_combo->currentText(), QStringLiteral("45"));
        d.speichern_button->click();  // "kies": refused
        // Both lists in the folder's order, where "Beton 2()" sorts first.
        EXPECT_EQ(hauptliste(),
                  QStringList({"Beton 2", "Beton", "Kies", "Windows-Standard 1", "Ziegel 1_5-2"}));
        d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText("Kies"));
        d.loeschen_button->click();
        // After the deletion the choice falls to the first entry, "Beton 2". OK therefore makes
        // that pattern the current hatch, which the last check of this test expects.
        EXPECT_EQ(d.bezeichnung_combo->currentIndex(), 0);
        EXPECT_TRUE(d.Linie[1]->isEnabled());
        d.ok_button->click();
    });
    ASSERT_EQ(boxen.asked().size(), 2u);
    EXPECT_EQ(boxen.asked()[0].text,
              QStringLiteral("Eine Schraffur mit dem Namen \"kies\" ist bereits vorhanden."));
    EXPECT_EQ(boxen.asked()[1].text,
              QStringLiteral("Soll die aktuelle Schraffur wirklich gelöscht werden?"));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Kies"))));
    const TMBSchraffur kopie = gelesen(QStringLiteral("Beton 2"));
    EXPECT_EQ(kopie.richtung[1].winkel, 45);
    EXPECT_EQ(kopie.richtung[1].linie[1].aktiv, 1);
    const TMBSchraffur neu = gelesen(QStringLiteral("Ziegel 1_5-2"));
    // A new pattern does not start with all values at zero: direction 6 has an angle of 60, and
    // the sub-lines have pen 1 even while inactive.
    EXPECT_EQ(neu.richtung[6].winkel, 60);
    EXPECT_EQ(neu.richtung[2].linie[1].stift, 1);
    EXPECT_EQ(hauptliste(),
              QStringList({"Beton 2", "Beton", "Windows-Standard 1", "Ziegel 1_5-2"}));
    EXPECT_EQ(schraffurnamenliste, hauptliste());
    EXPECT_EQ(gewaehlteschraffurname, QStringLiteral("Beton 2()") + nummer);
}

TEST_F(Schraffurdialog, CancelAfterCreatingAsksWhetherTheNewPatternGoes) {
    // The new pattern is saved and then the dialog is cancelled. Answering No must leave the file
    // and its list entry in place, and Yes must remove both.
    for (MsgResult antwort : {MsgResult::No, MsgResult::Yes}) {
        const QString name = antwort == MsgResult::No ? "Bleibt" : "Geht";
        boxen.answer(antwort);
        oeffnen([&](Tschraffur_dlg& d) {
            nameantworten(name);
            d.speichern_button->click();
            d.abbrechen_button->click();
        });
        ASSERT_EQ(boxen.asked().size(), 1u);
        EXPECT_EQ(boxen.asked()[0].text, stringtabelle(60011));
        // Cleared on each pass, so that the count of one box always refers to the current answer.
        boxen.clear();
        EXPECT_EQ(QFile::exists(datei(name)), antwort == MsgResult::No) << name.toStdString();
        EXPECT_EQ(hauptliste().contains(name), antwort == MsgResult::No);
    }
    // A pattern kept in an earlier opening is an ordinary one now: Cancel
    // asks nothing, and the standard patterns are protected again.
    boxen.answer(MsgResult::Ok);
    oeffnen([](Tschraffur_dlg& d) {
        d.bezeichnung_combo->setCurrentIndex(d.bezeichnung_combo->findText("Windows-Standard 1"));
        d.loeschen_button->click();
        d.abbrechen_button->click();
    });
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text,
              QStringLiteral("Standard-Schraffuren können nicht gelöscht werden"));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Windows-Standard 1"))));
}

// ---- The installation number ---------------------------------------------------------------

TEST_F(Schraffurdialog, ANewInstallationNumberRenamesTheOwnFilesAndRestarts) {
    // Writes a stub of three bytes. The size is used at the end of the test to tell a stub from a
    // real pattern file.
    auto schreiben = [](const QString& pfad) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\r\n");
    };
    const QString neu = QStringLiteral("87654321");
    // Patterns with the library number and with a foreign number stand beside the installation's
    // own. Neither may be renamed.
    schreiben(datei(QStringLiteral("Sand"), schraffurbibliothekskennzahl));
    schreiben(datei(QStringLiteral("Fremd"), QStringLiteral("55555555")));
    schreiben(datei(QStringLiteral("Kies"), neu));  // an old file in the way
    // Taken before the renaming, to show afterwards that the file got a new name while its
    // contents stayed the same.
    const QByteArray beton = [] {
        QFile f(datei(QStringLiteral("Beton")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QStringList neustart;
    // Replaces the real restart, which would otherwise be run from within the test. The lambda
    // holds a reference to a local variable, so the hook has to be cleared before the test ends.
    TFenster::neustartausfuehren = [&](const QString&, const QStringList& a) { neustart = a; };
    oeffnen([&](Tschraffur_dlg& d) {
        // The button works in two steps. The first click opens the number field for editing and
        // relabels the button; the second, further down, carries the change out.
        d.Button2->click();
        EXPECT_FALSE(d.Edit1->isReadOnly());
        EXPECT_EQ(d.Button2->text(), QStringLiteral("OK (Erfordert Neustart)"));
        struct Fall {
            const char* text;
            bool frei;
        };
        // Only eight digits enable the button. Seven or nine characters and a letter are refused,
        // and so is 00000000, the number that marks the library patterns.
        for (const Fall& f :
             {Fall{"8765432", false}, Fall{"876543210", false}, Fall{"8765432x", false},
              Fall{"00000000", false}, Fall{"87654321", true}}) {
            d.Edit1->setText(QString::fromLatin1(f.text));
            EXPECT_EQ(d.Button2->isEnabled(), f.frei) << f.text;
        }
        d.Button2->click();
    });
    TFenster::neustartausfuehren = nullptr;
    EXPECT_EQ(neustart, QStringList{"RESET"});
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(schraffurkennzahl, neu);
    // The number must also be stored in the registry, because the restarted program cannot take it
    // from this process.
    EXPECT_EQ(platform::registryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                                      QStringLiteral("Kennzahl"), {}),
              neu);
    QStringList dateien = QDir(schraffurordner).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(dateien,
              QStringList({"Beton()87654321.QSC", "Fremd()55555555.QSC", "Kies()87654321.QSC",
                           "Sand()00000000.QSC", "Windows-Standard 1()87654321.QSC"}));
    QFile f(datei(QStringLiteral("Beton"), neu));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), beton);
    // The stub of 3 bytes that already had the target name must have been replaced by the renamed
    // Kies, which is larger.
    EXPECT_GT(QFileInfo(datei(QStringLiteral("Kies"), neu)).size(), 3);
}

// ---- The preview -------------------------------------------------------------------------

// Black pixels of the preview's inside along a row or a column.
int tinte(const QImage& bild, int zeile, int spalte) {
    int n = 0;
    // Leaves out the first and last pixel, so a full frame line of 161 pixels counts 159. The
    // width is also used as the limit for columns, so the picture has to be square.
    for (int i = 1; i < bild.width() - 1; ++i) {
        // A row of 0 or more selects the row; with -1 the column is read instead.
        const QRgb p = zeile >= 0 ? bild.pixel(i, zeile) : bild.pixel(spalte, i);
        n += qGray(p) < 128 ? 1 : 0;
    }
    return n;
}

TEST_F(Schraffurdialog, ThePreviewShowsTheTabsDirectionOrAllOfThemAtOneToOne) {
    TMBSchraffur m = gelesen(QStringLiteral("Kies"));
    // Empties the direction first, so that the sub-lines set here are the only ones drawn.
    m.richtung[1] = {};
    m.richtung[1].winkel = 0;
    m.richtung[1].linie[1] = {1, 5.0, 0, 0};  // every 40 pixels
    m.richtung[2] = {};
    m.richtung[2].winkel = 90;
    m.richtung[2].linie[1] = {1, 2.5, 0, 0};  // every 20 pixels
    ASSERT_TRUE(m.speichern());
    oeffnen([&](Tschraffur_dlg& d) {
        d.bezeichnung_combo->setCurrentIndex(1);
        // A reference to the live picture: each later count sees the redrawn preview. For the
        // comparison at the end a copy is therefore needed.
        const QImage& b = d.vorschau_paintbox->bild;
        ASSERT_EQ(b.size(), QSize(161, 161));
        // The frame.
        EXPECT_EQ(tinte(b, 0, -1), 159);
        EXPECT_EQ(tinte(b, -1, 160), 159);
        // Combined: horizontal lines cross a column, vertical ones a row.
        const int spalten = tinte(b, -1, 11), zeilen = tinte(b, 11, -1);
        EXPECT_GE(spalten, 3);
        EXPECT_LE(spalten, 5);
        EXPECT_GE(zeilen, 7);
        EXPECT_LE(zeilen, 9);
        d.Kombination->click();
        EXPECT_EQ(tinte(b, -1, 11), spalten);
        EXPECT_EQ(tinte(b, 11, -1), 0) << "only the first tab's direction";
        d.TabControl1->setCurrentIndex(1);
        EXPECT_EQ(tinte(b, -1, 11), 0);
        EXPECT_EQ(tinte(b, 11, -1), zeilen);
        // A scale-dependent pattern a hundred times as wide looks the same
        // at 1:100.
        const QImage vorher = b.copy();
        d.CheckBox1->click();
        EXPECT_EQ(d.vorschau_paintbox->bild, vorher);
        d.abbrechen_button->click();
    });
}

// ---- The list hook ----------------------------------------------------------------------

TEST_F(Schraffurdialog, NewPatternFilesJoinBothListsAndTheChoiceStays) {
    oeffnen([](Tschraffur_dlg& d) {
        d.bezeichnung_combo->setCurrentIndex(1);
        d.ok_button->click();
    });
    ASSERT_EQ(gewaehlteschraffurname, QStringLiteral("Kies()") + nummer);
    // Asphalt sorts before the others and moves Kies from row 1 to row 2. The choice has to follow
    // the name; an index kept as it was would now point to Beton.
    muster(QStringLiteral("Asphalt"), 0, 1.0);
    hookrufen(shellhooks.schraffurlisteaktualisieren);
    EXPECT_EQ(hauptliste(), QStringList({"Asphalt", "Beton", "Kies", "Windows-Standard 1"}));
    EXPECT_EQ(schraffurlistenindex, 2);
    EXPECT_EQ(fenster->schraffurlistbox->currentRow(), 2);
    EXPECT_EQ(gewaehlteschraffurname, QStringLiteral("Kies()") + nummer);
    EXPECT_EQ(schraffur_dlg->bezeichnung_combo->currentText(), QStringLiteral("Kies"));
}

}  // namespace

namespace {

// Needs only the started program, without the pattern folder of the hatch fixture.
class Neustart : public Programmlauf {};

TEST_F(Neustart, ResetSavesFirstAndDoesNothingWhileAFileIsWritten) {
    starten();
    int starts = 0;
    TFenster::neustartausfuehren = [&](const QString&, const QStringList& a) {
        EXPECT_EQ(a, QStringList{"RESET"});
        ++starts;
    };
    // While this is set, the menu item must neither restart nor close the window. It is cleared
    // straight after the trigger so that the second attempt can go through.
    dateioperationlaeuft = 1;
    fenster->aktion(QStringLiteral("Reset1"))->trigger();
    dateioperationlaeuft = 0;
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(fenster->isVisible());
    // A new drawing with changes asks for a name; cancelling still restarts.
    zeichnunggeaendert = 1;
    // An empty file name stands for cancelling the file dialog.
    dialoge.answerFile(QString());
    fenster->aktion(QStringLiteral("Reset1"))->trigger();
    TFenster::neustartausfuehren = nullptr;
    EXPECT_EQ(starts, 1);
    // Exactly one dialog in the whole test: the blocked first attempt must not have asked for a
    // name.
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_FALSE(fenster->isVisible());
}

// Here the area is picked through the mouse handlers and not marked with markierungsetzen as in
// the OK test. The dialog has to reach an area chosen that way too.
TEST_F(Schraffurdialog, ANewPatternGoesToAnAreaThePointerPicked) {
    const std::int32_t a = gefuelltesrechteck(10, 10, 60, 60);
    schraffursetzen(a, QStringLiteral("Beton()") + nummer);
    fenster->Figurzeichnen();
    TFenster& f = *fenster;
    aktwerkzeug = 100;
    f.startparameter();
    // The pointer is moved to the spot before the button goes down there, following the order of
    // events a real mouse produces.
    for (const QPoint p : {QPoint(30, 11), QPoint(35, 10)})
        f.ZeichenflaecheMouseMove(f.zeichenflaeche(), {}, p.x(), p.y());
    f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, 35, 10);
    f.ZeichenflaecheMouseUp(f.zeichenflaeche(), Qt::LeftButton, {}, 35, 10);
    // Stops the test if the click picked nothing, since the dialog would then have no area to give
    // the pattern to.
    ASSERT_EQ(griffeangezeigt, 1);
    oeffnen([&](Tschraffur_dlg& d) {
        nameantworten(QStringLiteral("Eigenes Raster"));
        d.speichern_button->click();
        // A new pattern starts with no sub-line active, so one is switched on before OK.
        d.Linie[1]->click();
        d.ok_button->click();
    });
    QString n;
    schraffurlesen(a, n);
    EXPECT_EQ(n, QStringLiteral("Eigenes Raster()") + nummer);
    // One undo step gives the area its old hatch back.
    undoausfuehren();
    QStringList lebende;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) {
            schraffurlesen(s, n);
            lebende << n;
        }
    EXPECT_EQ(lebende, QStringList{QStringLiteral("Beton()") + nummer});
}

}  // namespace
