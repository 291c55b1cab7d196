/*
 * Moves six freehand settings between three places: a TFreihandOpt record for the settings file,
 * the global values and the dialog's fields. The constructor loads the record into the globals and
 * shows them; each later showing refills the fields from the globals. OK goes the other way,
 * reading the checked fields into a record, saving it and then copying it to the globals.
 * Cancelling writes nothing back and only refreshes the fields, so the globals always hold the
 * state the fields return to.
 */
#include "dialogs/freihanddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialogknoepfe.h"
#include "files/einstellungsgruppen.h"
#include "model/zahltexte.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/radiogruppe.h"
#include "platform/ui/spinfeld.h"
#include "render/freihandlinien.h"
#include "shell/programmstart.h"

void freihandwerteladen() {
    TFreihandOpt f;
    // These presets must stand before freihandladen, because a value absent from the settings file
    // keeps what the record already holds.
    f.ueberstandrelativ = 10.0;
    f.ueberstandabsolut = 3.0;
    f.auslenkung = 8.0;
    f.faktor = 3.0;
    f.relativerueberstand = 0;
    f.beschleunigt = 1;
    freihandladen(f);
    freihandueberstandteiler = f.ueberstandrelativ;
    freihandueberstandmm = f.ueberstandabsolut;
    freihandauslenkungen = f.auslenkung;
    freihandauslenkungsfaktor = f.faktor;
    // Both switches are narrowed to 0 or 1. FormShow ticks the box only when freihandbeschleunigt
    // equals 1, so a 2 taken over unchanged would appear as switched off.
    freihandueberstandrelativ = f.relativerueberstand ? 1 : 0;
    freihandbeschleunigt = f.beschleunigt ? 1 : 0;
}

namespace {

TFSpinEdit* feld(QWidget* eltern, const char* name, double min, double max, int stellen) {
    auto* f = zahlenfeld(eltern, name, 1, stellen);
    f->setRange(min, max);
    return f;
}

// The check runs first and may alter the field, so the text is fetched afterwards. It is parsed
// with the program's number locale; text that still is no number yields 0.0 instead of an error.
double lesen(TFSpinEdit* f) {
    platform::eingabepruefen_edit(f, 0, 100);
    bool ok = false;
    const double v = platform::zahlenlocale().toDouble(f->text(), &ok);
    return ok ? v : 0.0;
}

}  // namespace

Tfreihand_form::Tfreihand_form(QWidget* parent) : QDialog(parent) {
    instanz_ = this;
    setObjectName(QStringLiteral("freihand_form"));
    setWindowTitle(QStringLiteral("Freihandlinien"));
    auto* spalte = new QVBoxLayout(this);
    freihandart_radiogrp = new platform::Radiogruppe(
        QStringLiteral("freihandart_radiogrp"), QStringLiteral(" Überstand der Freihandlinie "),
        {QStringLiteral("Länge der Freihandlinie * 1/"),
         QStringLiteral("Absoluter Überstand in mm")},
        this);
    freihandart_radiogrp->setItemIndex(1);
    ueb_val = feld(this, "ueb_val", 1, 30, 0);
    ueb_val2 = feld(this, "ueb_val2", 0, 30, 2);
    ausl_val = feld(this, "ausl_val", 0, 20, 0);
    faktor_val = feld(this, "faktor_val", 1, 15, 2);
    ueb_val->setValue(10);
    ueb_val2->setValue(3);
    ausl_val->setValue(8);
    faktor_val->setValue(3);
    auto* raster = new QGridLayout;
    raster->addWidget(freihandart_radiogrp, 0, 0, 2, 1);
    raster->addWidget(ueb_val, 0, 1);
    raster->addWidget(ueb_val2, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Auslenkungen pro Linie:"), this), 2, 0);
    raster->addWidget(ausl_val, 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("Auslenkungsfaktor:"), this), 3, 0);
    raster->addWidget(faktor_val, 3, 1);
    spalte->addLayout(raster);
    CheckBox1 = new QCheckBox(QStringLiteral("Beschleunigte Bildschirmdarstellung"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    spalte->addWidget(CheckBox1);
    const Knopfreihe k = knopfreiheanfuegen(*this, *spalte);
    Button1 = k.ok;
    Button2 = k.abbrechen;
    Button3 = k.hilfe;
    connect(ueb_val, &QLineEdit::editingFinished, this, [this] { ueb_valExit(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Loading comes before felderzeigen, which reads the globals, and both come after the fields
    // are built, since felderzeigen writes into them.
    freihandwerteladen();
    felderzeigen();
}

Tfreihand_form::~Tfreihand_form() {
    // Cleared only if it still points here: with two dialogs alive, destroying the older one must
    // not wipe the pointer to the newer.
    if (instanz_ == this) instanz_ = nullptr;
}

void Tfreihand_form::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tfreihand_form::felderzeigen() {
    const auto zeigen = [](TFSpinEdit* f, double v) { f->setText(allgemeinerzahltext(v)); };
    zeigen(ueb_val, freihandueberstandteiler);
    zeigen(ueb_val2, freihandueberstandmm);
    zeigen(ausl_val, freihandauslenkungen);
    zeigen(faktor_val, freihandauslenkungsfaktor);
    // Row 0 is the relative overshoot and row 1 the absolute one, the reverse of the flag's 1 and
    // 0. ueberstandrelativ() relies on the same order, so the row texts cannot be swapped alone.
    freihandart_radiogrp->setItemIndex(freihandueberstandrelativ ? 0 : 1);
}

void Tfreihand_form::FormShow() {
    Button1->setFocus();
    // setChecked does not emit clicked, so filling the box here does not run CheckBox1Click.
    CheckBox1->setChecked(freihandbeschleunigt == 1);
    felderzeigen();
}

double Tfreihand_form::ueberstandlesen() {
    // Both fields are read whichever one counts, so both get checked. With 10 and 3 entered, row 0
    // returns 10 and row 1 returns 3.
    const double relativ = lesen(ueb_val), absolut = lesen(ueb_val2);
    return ueberstandrelativ() ? relativ : absolut;
}

bool Tfreihand_form::ueberstandrelativ() const {
    return freihandart_radiogrp->itemIndex() == 0;
}

double Tfreihand_form::auslenkungenlesen() {
    return lesen(ausl_val);
}

double Tfreihand_form::auslenkungsfaktorlesen() {
    return lesen(faktor_val);
}

double Tfreihand_form::ueberstandabsolutlesen() {
    return lesen(ueb_val2);
}

double Tfreihand_form::ueberstandrelativlesen() {
    return lesen(ueb_val);
}

void Tfreihand_form::ueb_valExit() {
    platform::eingabepruefen_edit(ueb_val, 0, 100);
}

// Changes only the global value; the settings file receives the switch with the next OK.
// Cancelling does not take the click back, and the next FormShow shows the box as it was left.
void Tfreihand_form::CheckBox1Click() {
    freihandbeschleunigt = CheckBox1->isChecked() ? 1 : 0;
}

void Tfreihand_form::Button1Click() {
    TFreihandOpt f;
    // Both overshoots are kept, not just the chosen one. With 10, 3 and row 1, the record gets 10,
    // 3 and flag 0, so a later change to the relative kind finds its 10 again.
    f.ueberstandrelativ = ueberstandrelativlesen();
    f.ueberstandabsolut = ueberstandabsolutlesen();
    f.auslenkung = auslenkungenlesen();
    f.faktor = auslenkungsfaktorlesen();
    f.relativerueberstand = ueberstandrelativ() ? 1 : 0;
    f.beschleunigt = CheckBox1->isChecked() ? 1 : 0;
    freihandspeichern(f);
    freihandbeschleunigt = f.beschleunigt;
    freihandueberstandteiler = f.ueberstandrelativ;
    freihandueberstandmm = f.ueberstandabsolut;
    freihandauslenkungen = f.auslenkung;
    freihandauslenkungsfaktor = f.faktor;
    freihandueberstandrelativ = f.relativerueberstand;
    eingabepause = 1;
    accept();
}

void Tfreihand_form::Button2Click() {
    reject();
}

// Esc and the window's close button also arrive here through QDialog, so restoring the fields in
// this override covers them as well as Button2.
void Tfreihand_form::reject() {
    felderzeigen();
    eingabepause = 1;
    QDialog::reject();
}

void Tfreihand_form::Button3Click() {
    dialoghilfezeigen(511);
}
