// The dimension style dialog on the real main window: the settings of new
// dimensions and their record in the settings file, the transfer of decided
// controls to selected dimensions, the profile files and the main window's
// profile list; and the drawing statistics.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>

#include "dialogs/vermassungsdialog.h"
#include "dialogs/zeichnungsstatistik.h"
#include "edit/vermassungsdialogwerte.h"
#include "files/dateischreiben.h"
#include "files/einstellungsgruppen.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "platform/ui/spinfeld.h"
#include "shell/farbpalette.h"
#include "shell/programmeinstellungen.h"
#include "shell/shellfixture.h"

namespace {

using platform::MsgResult;

QByteArray dateilesen(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dateischreiben(const QString& name, const QByteArray& daten) {
    QFile f(name);
    // The assertion ends only this helper; the caller goes on. f closes on return, so the data can
    // be read straight after.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

class Vermassungsdialog : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        vermassungsdialogwerte_init();
        ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("programm"))));
        // The program folder is searched for profiles too, so it points into the test's own
        // folder, where nothing but the test's files can be found.
        programmordner = pfad(QStringLiteral("programm/"));
        // Dimensions made by mass() are entered in the open undo step, so one is begun here.
        undoschrittbeginnen();
    }
    void TearDown() override {
        // Also reached when a test stops early; a hook left in place would make later writes fail.
        schreibfehlereinspielen = nullptr;
        Programmlauf::TearDown();
    }

    // Opens "&Bemaßung..." and lets tun work on the shown dialog; then OK
    // (or Abbrechen).
    void bemassung(const std::function<void(TVermassung&)>& tun, bool ok = true) {
        // tun may be captured by reference because the dialog runs inside trigger(), before
        // bemassung returns. An ASSERT in tun leaves only tun, so the button is still pressed and
        // the dialog closes.
        dialoge.answerDialog([&tun, ok](QDialog& d) {
            auto& v = static_cast<TVermassung&>(d);
            d.show();
            tun(v);
            QTest::mouseClick(ok ? v.Button1 : v.Button2, Qt::LeftButton);
            return d.result();
        });
        fenster->aktion(QStringLiteral("Vermaung2"))->trigger();
    }

    // A dimension of the current settings, as the dimension tools add it.
    static std::int32_t mass(double y) {
        // Runs from x 100 to 200 with its second pair of points 10 further in y. The style comes
        // from vermassungsvorgaben at this moment, so tests set that before the call.
        const std::int32_t s =
            vermassunganfuegen(2, 0, 100, y, 200, y, 100, y + 10, 200, y + 10, 0, 0);
        undoneuesobjekt(s);
        return s;
    }

    // Gives some controls values other than their start values.
    static void ausfuellen(TVermassung& v) {
        // The radio buttons are numbered from 1 through three groups, and the stored value counts
        // from 0 within a group: button 3 gives begrenzungsart 2, button 7 textposition 2 (the
        // group starts at 5) and button 11 nachkommastellen 2 (it starts at 9).
        v.RadioButton[3]->click();
        v.RadioButton[7]->click();
        v.RadioButton[11]->click();
        for (int i : {2, 6, 13, 16, 18}) v.CheckBox[i]->setChecked(true);
        v.edit4->setValue(3.25);
        v.mastexthoehe->setValue(4.5);
        v.FSpinEdit2->setValue(12);
        v.Edit7->setText(QStringLiteral("+0,1"));
        v.Edit9->setText(QStringLiteral("ca."));
        v.ComboBox7->setCurrentIndex(5);
        v.Shape2->farbesetzen(0x00FF00);
    }

    QString profildatei(const QString& name) const {
        return platform::writableFolder() + name + QStringLiteral(".qnb");
    }
};

// ---- Settings of new dimensions ------------------------------------------------------------

TEST_F(Vermassungsdialog, OkWithoutSelectionSetsTheDefaultsAndTheRecordAndSurvivesARestart) {
    bemassung(ausfuellen);
    EXPECT_EQ(vermassungsvorgaben.begrenzungsart, 2);
    EXPECT_EQ(vermassungsvorgaben.textposition, 2);
    EXPECT_EQ(vermassungsvorgaben.nachkommastellen, 2);
    EXPECT_EQ(vermassungsvorgaben.zeichenR, 1);
    EXPECT_EQ(vermassungsvorgaben.zeichenM, 1);
    EXPECT_FLOAT_EQ(vermassungsvorgaben.begrenzungsgroesse, 3.25f);
    EXPECT_FLOAT_EQ(vermassungsvorgaben.texthoehe, 4.5f);
    EXPECT_EQ(vermassungsvorgaben.masslinienstift, 5);
    EXPECT_EQ(vermassungsvorgaben.textvor, QStringLiteral("ca."));
    EXPECT_EQ(vermassungsoptionen.ende, 2);
    EXPECT_EQ(vermassungsoptionen.architektenstil, 2);
    EXPECT_EQ(vermassungsoptionen.symbolschalter, 4 | 64);
    EXPECT_EQ(vermassungsoptionen.toleranzschalter, 2);
    EXPECT_DOUBLE_EQ(vermassungsoptionen.mlabstand, 12.0);
    EXPECT_EQ(vermassungsoptionen.editfarbe, 0x00FF00);
    EXPECT_EQ(vermassungsoptionen.toleranz1, QStringLiteral("+0,1"));
    const TVermassOpt geschrieben = vermassungsoptionen;

    // The next run reads the same record and the same texts around the number.
    fenster.reset();
    // With the window gone and the globals emptied, the values after the second start can come
    // only from the settings file.
    vermassungsoptionen = {};
    vortext.clear();
    vortextflag = 0;
    starten();
    const TVermassOpt& r = vermassungsoptionen;
    EXPECT_EQ(r.ende, geschrieben.ende);
    EXPECT_EQ(r.architektenstil, geschrieben.architektenstil);
    EXPECT_EQ(r.textposition, geschrieben.textposition);
    EXPECT_EQ(r.symbolschalter, geschrieben.symbolschalter);
    EXPECT_EQ(r.toleranzschalter, geschrieben.toleranzschalter);
    EXPECT_EQ(r.masslinienstift, geschrieben.masslinienstift);
    EXPECT_FLOAT_EQ(r.begrenzungsgroesse, geschrieben.begrenzungsgroesse);
    EXPECT_FLOAT_EQ(r.texthoehe, geschrieben.texthoehe);
    EXPECT_DOUBLE_EQ(r.mlabstand, geschrieben.mlabstand);
    EXPECT_EQ(r.editfarbe, geschrieben.editfarbe);
    EXPECT_EQ(r.toleranz1, geschrieben.toleranz1);
    EXPECT_EQ(r.schrift, geschrieben.schrift);
    EXPECT_EQ(vortextflag, 1);
    EXPECT_EQ(vortext, QStringLiteral("ca."));
}

TEST_F(Vermassungsdialog, CancelKeepsAllButTheTerminatorAndArchitecturalFormEmptiesTolerances) {
    // These values differ from those ausfuellen enters, so a cancelled dialog that wrote them back
    // would show.
    vermassungsvorgaben.obertoleranz = QStringLiteral("+1");
    vermassungsvorgaben.texthoehe = 3.5f;
    const QByteArray ini = inilesen();
    bemassung(
        [](TVermassung& v) {
            ausfuellen(v);
            // The click empties the tolerance fields of the form only; after Abbrechen
            // obertoleranz is still "+1".
            v.RadioButton[13]->click();
        },
        false);
    // A terminator button sets the kind as it is clicked; nothing else stays.
    EXPECT_EQ(vermassungsvorgaben.begrenzungsart, 2);
    EXPECT_EQ(vermassungsvorgaben.textposition, 0);
    EXPECT_EQ(vermassungsvorgaben.nachkommastellen, 0);
    EXPECT_FLOAT_EQ(vermassungsvorgaben.texthoehe, 3.5f);
    EXPECT_EQ(vermassungsvorgaben.zeichenR, 0);
    EXPECT_EQ(vermassungsvorgaben.obertoleranz, QStringLiteral("+1"));
    EXPECT_EQ(inilesen(), ini);

    bemassung([](TVermassung& v) {
        // The texts go in before the click, so that there is something to empty. Button 13 is the
        // fifth of its group and gives nachkommastellen 4.
        v.Edit7->setText(QStringLiteral("+0,2"));
        v.Edit8->setText(QStringLiteral("-0,2"));
        v.RadioButton[13]->click();
        EXPECT_FALSE(v.Edit7->isEnabled());
        EXPECT_FALSE(v.CheckBox[1]->isEnabled());
    });
    EXPECT_EQ(vermassungsvorgaben.nachkommastellen, 4);
    EXPECT_TRUE(vermassungsvorgaben.obertoleranz.isEmpty());
    EXPECT_TRUE(vermassungsvorgaben.untertoleranz.isEmpty());
}

// ---- Selected dimensions ---------------------------------------------------------------------

TEST_F(Vermassungsdialog, ThreeSelectedDimensionsTakeOnlyTheDecidedControls) {
    // Each dimension gets its own height, terminator kind (0, 1, 2), zeichenD (0, 1, 0) and text,
    // so a value spread from one to the others would be noticed.
    const float hoehen[] = {2.0f, 3.0f, 5.0f};
    std::int32_t slots[3];
    for (int k = 0; k < 3; ++k) {
        vermassungsvorgaben.texthoehe = hoehen[k];
        vermassungsvorgaben.begrenzungsart = static_cast<std::uint8_t>(k);
        vermassungsvorgaben.zeichenD = static_cast<std::uint8_t>(k & 1);
        slots[k] = mass(100 + 40 * k);
        vermassungssatz(slots[k])->textvor = QStringLiteral("v%1").arg(k);
    }
    // The styles are in the dimensions by now. The height 3.5 occurs in none of them, so a mix-up
    // with the settings would show in either direction.
    vermassungsvorgaben = {};
    vermassungsvorgaben.texthoehe = 3.5f;
    const Vermassungseinstellungen vorher = vermassungsvorgaben;
    const TVermassOpt optionen = vermassungsoptionen;
    // A selection changes what the dialog works on: its controls then speak for the selected
    // dimensions, not for the settings.
    allesauswaehlen();
    ASSERT_EQ(auswahlvorhanden, 1);

    bemassung([](TVermassung& v) {
        // Every control starts undecided.
        for (int i = 1; i <= 13; ++i) EXPECT_FALSE(v.RadioButton[i]->isChecked()) << i;
        // A partly checked box means undecided, and OK then leaves the value of each dimension
        // alone.
        for (int i : {1, 2, 5, 6, 7, 10, 13, 16, 17, 18})
            EXPECT_EQ(v.CheckBox[i]->checkState(), Qt::PartiallyChecked) << i;
        for (QWidget* w :
             std::initializer_list<QWidget*>{v.ComboBox1, v.ComboBox3, v.Combobox4, v.ComboBox7,
                                             v.edit1, v.edit4, v.mastexthoehe, v.Edit7})
            EXPECT_TRUE(v.unentschieden(w)) << w->objectName().toStdString();
        EXPECT_EQ(v.edit4->palette().color(QPalette::Text), QColor(0xC0C0C0));
        EXPECT_TRUE(v.Button5->isEnabled());
        // The user decides four of them.
        QTest::mouseClick(v.CheckBox[6], Qt::LeftButton);
        v.ComboBox7->setCurrentIndex(7);
        v.edit4->setFocus();
        // setFocus need not deliver an event when the test window is not active, so one is sent by
        // hand. The text follows after it, as when a user enters the field and types.
        QFocusEvent hinein(QEvent::FocusIn);
        QApplication::sendEvent(v.edit4, &hinein);
        v.edit4->setText(QStringLiteral("4"));
        v.RadioButton[10]->click();
    });

    for (int k = 0; k < 3; ++k) {
        const tmessdaten& d = *vermassungssatz(slots[k]);
        EXPECT_EQ(d.zeichenR, 1) << k;
        EXPECT_EQ(d.masslinienstift, 7) << k;
        EXPECT_FLOAT_EQ(d.begrenzungsgroesse, 4.0f) << k;
        EXPECT_EQ(d.nachkommastellen, 1) << k;
        // Undecided: each keeps its own.
        EXPECT_FLOAT_EQ(d.texthoehe, hoehen[k]) << k;
        EXPECT_EQ(d.begrenzungsart, k) << k;
        EXPECT_EQ(d.zeichenD, k & 1) << k;
        EXPECT_EQ(d.textvor, QStringLiteral("v%1").arg(k)) << k;
    }
    // The settings of new dimensions stay as they were, and so does the file.
    EXPECT_FLOAT_EQ(vermassungsvorgaben.texthoehe, vorher.texthoehe);
    EXPECT_EQ(vermassungsvorgaben.zeichenR, vorher.zeichenR);
    EXPECT_EQ(vermassungsvorgaben.masslinienstift, vorher.masslinienstift);
    EXPECT_EQ(vermassungsoptionen.symbolschalter, optionen.symbolschalter);
    EXPECT_DOUBLE_EQ(vermassungsoptionen.mlabstand, optionen.mlabstand);
    // One undo step takes the transfer back.
    undoausfuehren();
    // Undone objects stay in the slots, so all slots are searched, and only dimensions with an
    // undo step from 1 to aktundostufe count as part of the drawing. Those must have zeichenR 0
    // again.
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (objekttyplesen(s) == oaBemassung && undostufelesen(s) > 0 &&
            undostufelesen(s) <= aktundostufe) {
            EXPECT_EQ(vermassungssatz(s)->zeichenR, 0) << s;
        }
    }
}

TEST_F(Vermassungsdialog, ObjectModeWritesThePickedDimensionAndKeepsTheDefaults) {
    const std::int32_t s = mass(100);
    markierungsetzen(s, 1);
    auswahlauswerten();
    double x1, y1, x2, y2, x3, y3, x4, y4;
    std::uint8_t art = 0;
    vermassunglesen(s, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    // Changed after mass() has taken the settings; OK must put 6.0 into the dimension and leave
    // this 3.5.
    vermassungsvorgaben.texthoehe = 3.5f;
    // The form is created without running it modally, so no answer is queued and OK is called as a
    // method. The mode is set before the form is shown and its controls are used.
    ASSERT_TRUE(fenster->formularerzeugen(QStringLiteral("vermassung")));
    auto* v = static_cast<TVermassung*>(fenster->dialogform());
    v->einstellungsmodus = false;
    v->unterebenenlisteuebernehmen();
    v->show();
    EXPECT_TRUE(v->Eigenschaften_groupbox->isVisibleTo(v));
    EXPECT_FALSE(v->Button5->isVisibleTo(v));
    v->mastexthoehe->setValue(6.0);
    v->CheckBox[7]->setChecked(true);
    v->Button1Click();
    EXPECT_FLOAT_EQ(vermassungssatz(s)->texthoehe, 6.0f);
    EXPECT_EQ(vermassungssatz(s)->zeichenD, 1);
    EXPECT_FLOAT_EQ(vermassungsvorgaben.texthoehe, 3.5f);
}

// ---- Profiles --------------------------------------------------------------------------------

TEST_F(Vermassungsdialog, ProfileSavedAndLoadedAgainIsTheSameFileByteForByte) {
    bemassung([this](TVermassung& v) {
        ausfuellen(v);
        v.ComboBox2->setEditText(QStringLiteral("Profil A"));
        // The file is written at the click from the controls as they stand; OK or Abbrechen
        // afterwards makes no difference to it.
        QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
    });
    const QByteArray a = dateilesen(profildatei(QStringLiteral("Profil A")));
    // Both counts are 49, so every line ends in CR LF and no bare LF occurs.
    ASSERT_EQ(a.count("\r\n"), 49);
    EXPECT_EQ(a.count('\n'), 49);
    // Splitting at the LF leaves the CR on each piece. Index 2 is the third line; a set button is
    // written as -1 and an unset one as 0.
    const QList<QByteArray> z = a.split('\n');
    EXPECT_EQ(z[2], "-1\r");  // RadioButton3
    EXPECT_EQ(z[0], "0\r");
    EXPECT_EQ(fenster->ComboBox21->findText(QStringLiteral("Profil A")), 0);

    // Start values elsewhere, then the profile chosen and saved under another name.
    vermassungsvorgaben = {};
    bemassung([this](TVermassung& v) {
        v.ComboBox2->setCurrentIndex(v.ComboBox2->findText(QStringLiteral("Profil A")));
        // Setting the index in code does not stand for a user's choice, so the handler is called
        // here.
        v.ComboBox2Click();
        // Loading leaves boxes 16 and 17 undecided. They are put back to what was saved, 16 set
        // and 17 clear, before the second file is written, so that its bytes can be the same.
        EXPECT_EQ(v.CheckBox[16]->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(v.CheckBox[17]->checkState(), Qt::PartiallyChecked);
        v.CheckBox[16]->setCheckState(Qt::Checked);
        v.CheckBox[17]->setCheckState(Qt::Unchecked);
        v.ComboBox2->setEditText(QStringLiteral("Profil B"));
        QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
    });
    EXPECT_EQ(dateilesen(profildatei(QStringLiteral("Profil B"))), a);
    EXPECT_EQ(vermassungsvorgaben.begrenzungsart, 2);
    EXPECT_FLOAT_EQ(vermassungsvorgaben.begrenzungsgroesse, 3.25f);
    EXPECT_EQ(fenster->ComboBox21->count(), 2);
}

TEST_F(Vermassungsdialog, ShortOldAndDamagedProfilesLoadWhatTheyHold) {
    QByteArray voll;
    bemassung(
        [&voll, this](TVermassung& v) {
            ausfuellen(v);
            v.Edit10->setText(QStringLiteral("mm"));
            v.CheckBox[17]->setChecked(true);
            v.Shape1->farbesetzen(0x123456);
            QString grund;
            ASSERT_TRUE(v.speichern(profildatei(QStringLiteral("voll")), grund));
            voll = dateilesen(profildatei(QStringLiteral("voll")));
        },
        false);
    QList<QByteArray> zeilen = voll.split('\n');
    // The file ends in a line break, so split leaves an empty last piece; without it 49 lines
    // remain.
    zeilen.removeLast();
    const auto erste = [&zeilen](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += zeilen[i] + '\n';
        return b;
    };
    QByteArray kaputt = erste(49);
    // The number may be written with a point or a comma; whichever is there becomes an unreadable
    // x, and the other call finds nothing.
    kaputt.replace("3.25\r", "x\r");
    kaputt.replace("3,25\r", "x\r");
    const struct {
        const char* name;
        QByteArray daten;
        bool texte, letzte, groesse;
    } faelle[] = {
        {"43", erste(43), false, false, true},
        {"47", erste(47), true, false, true},
        {"49", erste(49), true, true, true},
        {"kaputt", kaputt, false, false, false},
    };
    for (const auto& f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name) + QStringLiteral(".qnb"));
        dateischreiben(datei, f.daten);
        bemassung(
            [&](TVermassung& v) {
                // Differs from the 0x123456 of the saved form, so a loaded colour would be seen.
                v.Shape1->farbesetzen(0x0000FF);
                v.laden(datei);
                // Lines before a damaged one are read, the colour never.
                EXPECT_TRUE(v.RadioButton[3]->isChecked()) << f.name;
                EXPECT_TRUE(v.CheckBox[6]->isChecked()) << f.name;
                EXPECT_EQ(v.Shape1->farbe(), 0x0000FF) << f.name;
                EXPECT_EQ(v.edit4->value() == 3.25f, f.groesse) << f.name;
                EXPECT_EQ(v.ComboBox7->currentIndex() == 5, f.groesse) << f.name;
                EXPECT_EQ(v.Edit10->text() == QStringLiteral("mm"), f.texte) << f.name;
                EXPECT_EQ(v.CheckBox[18]->isChecked(), f.letzte) << f.name;
            },
            false);
    }
}

TEST_F(Vermassungsdialog, NameInOtherCaseOverwritesAndNamesBecomePlainFiles) {
    bemassung(
        [](TVermassung& v) {
            v.ComboBox2->setEditText(QStringLiteral("Stahlbau"));
            QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
            v.edit4->setValue(7.5);
            // The same name in other case: the list keeps one entry and the file its first
            // spelling, but with the new size 7.5.
            v.ComboBox2->setEditText(QStringLiteral("STAHLBAU"));
            QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
            EXPECT_EQ(v.ComboBox2->count(), 1);
            // The folder part is dropped and just Holz is used, so the file lands beside the
            // others.
            v.ComboBox2->setEditText(QStringLiteral("../../woanders/Holz"));
            QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
        },
        false);
    // Abbrechen does not take saved profiles back, so both files are there. Sorting by name fixes
    // the order for the comparison.
    QStringList dateien = QDir(platform::writableFolder())
                              .entryList({QStringLiteral("*.qnb")}, QDir::Files, QDir::Name);
    EXPECT_EQ(dateien, (QStringList{QStringLiteral("Holz.qnb"), QStringLiteral("Stahlbau.qnb")}));
    EXPECT_TRUE(dateilesen(profildatei(QStringLiteral("Stahlbau"))).contains("7"));
    EXPECT_EQ(fenster->ComboBox21->count(), 2);
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("../woanders/Holz.qnb"))));
}

TEST_F(Vermassungsdialog, FileDialogsSaveAndLoadAProfileAnywhere) {
    const QString datei = pfad(QStringLiteral("ablage/Fremd"));
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("ablage"))));
    // Two answers for two dialogs, used in this order: the name without an extension for saving,
    // then the full one for loading. Saving adds .qnb itself.
    dialoge.answerFile(datei);
    dialoge.answerFile(datei + QStringLiteral(".qnb"));
    bemassung(
        [](TVermassung& v) {
            v.edit1->setValue(4.5);
            QTest::mouseClick(v.Button7, Qt::LeftButton);
            // Overwritten in between, so 4.5 can only come back from the file.
            v.edit1->setValue(0);
            QTest::mouseClick(v.Button6, Qt::LeftButton);
            EXPECT_FLOAT_EQ(v.edit1->value(), 4.5f);
        },
        false);
    EXPECT_TRUE(QFileInfo::exists(datei + QStringLiteral(".qnb")));
    EXPECT_EQ(bemassungsdatei, datei + QStringLiteral(".qnb"));
}

TEST_F(Vermassungsdialog, ProfileThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    // The content is only a mark by which the untouched file is recognised.
    dateischreiben(profildatei(QStringLiteral("Alt")), "alt\r\n");
    boxen.answer(MsgResult::Ok);
    bemassung(
        [](TVermassung& v) {
            // The hook is asked at each step of writing and returns an error number, or 0 to go
            // on. Only the step schreiben fails here, as on a full disk.
            schreibfehlereinspielen = [](Schreibschritt s) {
                return s == Schreibschritt::schreiben ? ENOSPC : 0;
            };
            v.ComboBox2->setEditText(QStringLiteral("Alt"));
            QTest::mouseClick(v.Speicherbutton, Qt::LeftButton);
            schreibfehlereinspielen = nullptr;
        },
        false);
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text,
              QStringLiteral("Das Bemaßungsprofil \"Alt\" konnte nicht gespeichert werden.\n") +
                  schreibfehlertext(ENOSPC));
    // A failed write must leave the existing profile as it was, not shortened or empty.
    EXPECT_EQ(dateilesen(profildatei(QStringLiteral("Alt"))), "alt\r\n");
}

TEST_F(Vermassungsdialog, ProfileListOfTheMainWindowAppliesAProfileToTheNextDimension) {
    // A profile of the program folder, found whatever the case of its name.
    bemassung(
        [this](TVermassung& v) {
            v.RadioButton[2]->click();
            v.mastexthoehe->setValue(7.0);
            v.CheckBox[8]->setChecked(true);
            QString grund;
            // Saved straight to a path, past the dialog's own name list. The capital extension
            // checks that bemassungsprofile() finds the file all the same.
            ASSERT_TRUE(v.speichern(programmordner + QStringLiteral("Schrift7.QNB"), grund));
        },
        false);
    // The file was not saved through the dialog's button, so the list is filled again here.
    fenster->ComboBox21->clear();
    fenster->ComboBox21->addItems(bemassungsprofile());
    ASSERT_EQ(fenster->ComboBox21->count(), 1);
    // Also clears what the terminator click left behind, which stays even after Abbrechen.
    vermassungsvorgaben = {};
    fenster->ComboBox21->setCurrentIndex(0);
    // Called by hand, as for the dialog's own list. The profile passes into the settings, and
    // mass() below takes them into the dimension.
    fenster->ComboBox21Click();
    EXPECT_FLOAT_EQ(vermassungsvorgaben.texthoehe, 7.0f);
    EXPECT_EQ(vermassungsvorgaben.begrenzungsart, 1);
    const std::int32_t s = mass(300);
    EXPECT_FLOAT_EQ(vermassungssatz(s)->texthoehe, 7.0f);
    EXPECT_EQ(vermassungssatz(s)->begrenzungsart, 1);
    EXPECT_EQ(vermassungssatz(s)->zeichenDurchmesser, 1);
}

// ---- Drawing statistics ---------------------------------------------------------------------

class Zeichnungsstatistik : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
    }
    // The grid as the help menu's command shows it.
    std::vector<QStringList> tabelle() {
        std::vector<QStringList> t;
        // The cells are copied while the dialog exists. A cell without an item becomes an empty
        // text, so each row has the full number of columns.
        dialoge.answerDialog([&t](QDialog& d) {
            d.show();
            auto* a = d.findChild<QTableWidget*>(QStringLiteral("anzeige"));
            for (int r = 0; r < a->rowCount(); ++r) {
                QStringList z;
                for (int c = 0; c < a->columnCount(); ++c)
                    z << (a->item(r, c) ? a->item(r, c)->text() : QString());
                t.push_back(z);
            }
            return static_cast<int>(QDialog::Accepted);
        });
        fenster->aktion(QStringLiteral("Zeichnungsstatistik1"))->trigger();
        return t;
    }
    static QStringList zeile(const char* titel, int z, int u) {
        return {QString::fromUtf8(titel), QString::number(z), QString::number(u),
                QString::number(z + u)};
    }
};

TEST_F(Zeichnungsstatistik, CountsDrawingAndUndoStoreByKind) {
    std::vector<QStringList> t = tabelle();
    ASSERT_EQ(t.size(), 15u);
    EXPECT_EQ(t[0], (QStringList{QString(), QStringLiteral("Zeichnung"),
                                 QStringLiteral("Undo-/Redospeicher"), QStringLiteral("Gesamt")}));
    // mid(1) leaves out the title, so just the three numbers of rows 1 to 14 are compared.
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(t[r].mid(1), (QStringList{"0", "0", "0"})) << r;

    undoschrittbeginnen();
    linie(10, 10, 50, 10);
    EXPECT_EQ(tabelle()[7], zeile("Linien", 1, 0));
    // Undo moves the line from the drawing to the undo store: 1 and 0 become 0 and 1, and the
    // total stays 1.
    undoausfuehren();
    t = tabelle();
    EXPECT_EQ(t[7], zeile("Linien", 0, 1));
    EXPECT_EQ(t[14], zeile("Gesamt", 0, 1));
}

TEST_F(Zeichnungsstatistik, GroupCountsTwiceAndTextsAndHatchLinesNotAtAll) {
    undoschrittbeginnen();
    linie(10, 10, 50, 10);
    linie(10, 20, 50, 20);
    // The group is formed from the selection, so the objects that should not belong to it are
    // added afterwards.
    allesauswaehlen();
    gruppebilden();
    auswahlaufheben();
    linieanfuegen_typ14(0, 10, 30, 50, 30);
    undoneuesobjekt(objektanzahl);
    linieanfuegen_typ15(0, 10, 40, 50, 40);
    undoneuesobjekt(objektanzahl);
    textanfuegen(QStringLiteral("Text"), QStringLiteral("Arial"), 10, 50, 10, 0, 0, 0, 0, 0, 0, 0,
                 0, 0);
    undoneuesobjekt(objektanzahl);
    const std::vector<QStringList> t = tabelle();
    // The two grouped lines count once as group members and once as lines, which makes 2 + 2 = 4
    // in the total. The other three objects add nothing.
    EXPECT_EQ(t[6], zeile("Gruppenobjekte", 2, 0));
    EXPECT_EQ(t[7], zeile("Linien", 2, 0));
    EXPECT_EQ(t[11], zeile("Textobjekte", 0, 0));
    EXPECT_EQ(t[14], zeile("Gesamt", 4, 0));
}

}  // namespace
