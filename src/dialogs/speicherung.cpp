/*
 * Edits the settings for saving at program end, autosave, backup copies and DXF export. Each
 * showing loads the controls from global variables through FormShow; OK copies the controls back
 * into those globals and hands a record of them to speicheroptionenspeichern. The autosave folder
 * takes another path: the click handlers set autosaveordner directly, and ordner_ holds the full
 * path of the folder on display, because Edit2 may show it shortened.
 */
#include "dialogs/speicherung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "files/einstellungsgruppen.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

QCheckBox* kaestchen(QWidget* eltern, const char* name, const QString& titel) {
    auto* k = new QCheckBox(titel, eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& titel) {
    auto* k = new QPushButton(titel, eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

}  // namespace

TSpeicherung::TSpeicherung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Speicherung"));
    setWindowTitle(QStringLiteral("Speichern"));
    auto* spalte = new QVBoxLayout(this);

    RadioGroup1 = new QGroupBox(QStringLiteral("bei Programmende"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    auto* r = new QVBoxLayout(RadioGroup1);
    const QString punkte[] = {QStringLiteral("Immer ohne Nachfrage"),
                              QStringLiteral("Speichern nachfragen"),
                              QStringLiteral("Nicht speichern")};
    // The button ids are the values kept in beiprogrammende: 0 saves without asking, 1 asks, 2
    // does not save. Reordering punkte would change the meaning of stored settings.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(punkte[i], RadioGroup1);
        RadioGroup1Items->addButton(b, i);
        r->addWidget(b);
    }
    spalte->addWidget(RadioGroup1);

    auto* auto_ = new QGroupBox(QStringLiteral("Automatisch speichern"), this);
    auto* a = new QVBoxLayout(auto_);
    CheckBox1 = kaestchen(auto_, "CheckBox1", QStringLiteral("aktiv"));
    auto* zeile = new QHBoxLayout;
    Edit1 = new platform::Spinfeld(auto_);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setRange(1, 60);
    zeile->addWidget(CheckBox1);
    zeile->addWidget(new QLabel(QStringLiteral("Alle"), auto_));
    zeile->addWidget(Edit1);
    zeile->addWidget(new QLabel(QStringLiteral("Minuten"), auto_));
    a->addLayout(zeile);
    CheckBox5 =
        kaestchen(auto_, "CheckBox5", QStringLiteral("In abweichendem Verzeichnis speichern"));
    a->addWidget(CheckBox5);
    auto* ordnerzeile = new QHBoxLayout;
    Edit2 = new QLineEdit(auto_);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The folder changes only through SpeedButton1, so the shortened text is never taken for a
    // path.
    Edit2->setReadOnly(true);
    SpeedButton1 = new QToolButton(auto_);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    ordnerzeile->addWidget(Edit2);
    ordnerzeile->addWidget(SpeedButton1);
    a->addLayout(ordnerzeile);
    CheckBox2 =
        kaestchen(auto_, "CheckBox2", QStringLiteral("Autosavedatei beim Schließen löschen"));
    a->addWidget(CheckBox2);
    spalte->addWidget(auto_);

    CheckBox3 = kaestchen(this, "CheckBox3", QStringLiteral("Sicherheitskopie anlegen"));
    spalte->addWidget(CheckBox3);

    auto* dxf = new QGroupBox(QStringLiteral("DXF Dateien"), this);
    auto* d = new QVBoxLayout(dxf);
    CheckBox4 = kaestchen(dxf, "CheckBox4", QStringLiteral("Mit Schraffuren exportieren"));
    CheckBox6 = kaestchen(dxf, "CheckBox6", QStringLiteral("Mit Hilfslinien exportieren"));
    CheckBox7 =
        kaestchen(dxf, "CheckBox7", QStringLiteral("Mit ausgeblendeten  Objekten exportieren"));
    d->addWidget(CheckBox4);
    d->addWidget(CheckBox6);
    d->addWidget(CheckBox7);
    spalte->addWidget(dxf);

    auto* knoepfe = new QHBoxLayout;
    Button1 = knopf(this, "Button1", QStringLiteral("&OK"));
    Button2 = knopf(this, "Button2", QStringLiteral("A&bbrechen"));
    Button3 = knopf(this, "Button3", QStringLiteral("&Hilfe"));
    Button1->setDefault(true);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(Button3);
    spalte->addLayout(knoepfe);

    // clicked fires for the user's clicks but not for setChecked, which is why FormShow calls both
    // check box handlers itself.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox5, &QCheckBox::clicked, this, [this] { CheckBox5Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Runs at every showing, so control changes left by a cancelled visit are replaced by the current
// settings.
void TSpeicherung::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TSpeicherung::FormShow() {
    // button returns null for a value other than 0 to 2; the selection then stays as it is.
    if (auto* b = RadioGroup1Items->button(beiprogrammende)) b->setChecked(true);
    CheckBox1->setChecked(autosaveaktiv == 1);
    // The interval is held in milliseconds and shown in minutes: 300000 appears as 5, 90000 as one
    // and a half with the decimal sign of zahlenlocale.
    Edit1->setText(platform::zahlenlocale().toString(autosaveintervall / 60000.0));
    CheckBox5->setChecked(autosaveeigenerordner == 1);
    CheckBox2->setChecked(autosaveloeschen == 1);
    CheckBox3->setChecked(sicherheitskopieanlegen == 1);
    CheckBox4->setChecked(dxfschraffur == 1);
    CheckBox6->setChecked(dxfhilfslinien == 1);
    CheckBox7->setChecked(dxfunsichtbar == 1);
    // Brings the enabled states and the folder display in line with the boxes just set.
    CheckBox1Click();
    CheckBox5Click();
}

void TSpeicherung::CheckBox1Click() {
    Edit1->setEnabled(CheckBox1->isChecked());
}

void TSpeicherung::CheckBox5Click() {
    const bool eigen = CheckBox5->isChecked();
    // The drawing folder serves as the starting value when no own folder has been chosen yet.
    if (eigen && autosaveordner.isEmpty()) autosaveordner = standardpfade.zeichnung;
    // Unticking only switches the display to the drawing folder; autosaveordner keeps its value,
    // so ticking again brings the own folder back.
    ordner_ = eigen ? autosaveordner : standardpfade.zeichnung;
    Edit2->setEnabled(eigen);
    SpeedButton1->setEnabled(eigen);
    ordnerzeigen();
}

void TSpeicherung::SpeedButton1Click() {
    // Gives the folder selection a starting point even if CheckBox5Click has not filled it in.
    if (autosaveordner.isEmpty()) autosaveordner = standardpfade.zeichnung;
    const QString gewaehlt = platform::folderName(
        this, QStringLiteral("Verzeichnis für automatisches  Speichern"), autosaveordner);
    if (gewaehlt.isEmpty()) return;  // cancelled: the folder stays
    autosaveordner = gewaehlt;
    ordner_ = gewaehlt;
    ordnerzeigen();
}

void TSpeicherung::ordnerzeigen() {
    Edit2->setText(ordner_);
    // Called directly, as no signal of Edit2 is connected to it; setting the shortened text there
    // therefore cannot call it again.
    Edit2Change();
}

// Long folders are shown by their start and end, the whole as the hint.
void TSpeicherung::Edit2Change() {
    // Up to 38 characters are shown whole. From 39 on, the first 3, three dots and the last 31
    // make 37 characters: a path of 50 loses the 16 in the middle. Both parts are cut from
    // ordner_, not from the field, so repeated calls give the same text.
    if (ordner_.size() >= 39) {
        Edit2->setText(ordner_.left(3) + QStringLiteral("...") + ordner_.right(31));
        Edit2->setToolTip(ordner_);
    } else {
        Edit2->setToolTip(QString());
    }
}

void TSpeicherung::Edit1Exit() {
    platform::eingabepruefen_spin(Edit1, 1, 60);
}

void TSpeicherung::Button1Click() {
    // Checks the interval once more before it is read below, without relying on the field having
    // lost the focus.
    Edit1Exit();
    autosaveaktiv = CheckBox1->isChecked() ? 1 : 0;
    // 2.5 minutes become 150000; the upper limit of 60 gives 3600000, well within 32 bits.
    autosaveintervall = platform::round32(Edit1->value() * 60000.0);
    // Time measured from autosavezeit starts anew with this OK.
    autosavezeit = platform::tickCount();
    sicherheitskopieanlegen = CheckBox3->isChecked() ? 1 : 0;
    autosaveloeschen = CheckBox2->isChecked() ? 1 : 0;
    dxfschraffur = CheckBox4->isChecked() ? 1 : 0;
    dxfhilfslinien = CheckBox6->isChecked() ? 1 : 0;
    dxfunsichtbar = CheckBox7->isChecked() ? 1 : 0;
    // checkedId is -1 when no button is checked; without the lower bound of 0 the cast would store
    // 255.
    beiprogrammende = static_cast<std::uint8_t>(std::max(0, RadioGroup1Items->checkedId()));
    autosaveeigenerordner = CheckBox5->isChecked() ? 1 : 0;
    // Filled from the globals, not the controls, so the assignments above have to come first. The
    // folder goes in even with CheckBox5 off, which keeps the choice for later.
    TSpeicherOptionen s;
    s.autosaveaktiv = autosaveaktiv;
    s.intervall = autosaveintervall;
    s.sicherheitskopie = sicherheitskopieanlegen;
    s.autosaveloeschen = autosaveloeschen;
    s.beiprogrammende = beiprogrammende;
    s.dxfschraffur = dxfschraffur;
    s.dxfhilfslinien = dxfhilfslinien;
    s.dxfunsichtbar = dxfunsichtbar;
    s.eigenerordner = autosaveeigenerordner;
    s.ordner = autosaveordner;
    speicheroptionenspeichern(s);
    accept();
}

void TSpeicherung::Button3Click() {
    // Only sets the help context; the dialog stays open and no setting is touched.
    hilfekontext = 529;
}

void TSpeicherung::done(int result) {
    // Reached from OK and from cancelling, so the flag is set either way.
    eingabepause = 1;
    QDialog::done(result);
}
