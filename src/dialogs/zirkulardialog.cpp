/*
 * Lets the user set count, angle and centre for radial copies and hands them over in the inline
 * variables of the header. The constructor builds the fields and ends with FormShow, which loads
 * the values confirmed last. OK checks the fields again, derives radialanzahl and radialwinkel and
 * remembers the entries; a cancel only sets radialanzahl to 0, so the remembered entries survive.
 * Callers must therefore test radialanzahl before they use radialwinkel.
 */
#include "dialogs/zirkulardialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/dialogknoepfe.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/radiogruppe.h"
#include "platform/ui/spinfeld.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

Tzirkulardialog::Tzirkulardialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zirkulardialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie radial"));
    auto* spalte = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    edit1 = zahlenfeld(this, "edit1", 1.0, 0);
    edit1->setRange(0, 719);
    edit1->setMaxLength(3);
    edit2 = zahlenfeld(this, "edit2", 1.0, 4);
    edit2->setRange(-360, 360);
    felder->addWidget(new QLabel(QStringLiteral("Anzahl der Kopien:"), this), 0, 0);
    felder->addWidget(edit1, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Winkel pro Kopie:"), this), 1, 0);
    felder->addWidget(edit2, 1, 1);
    felder->addWidget(new QLabel(QStringLiteral("Grad"), this), 1, 2);
    spalte->addLayout(felder);
    CheckBox1 = new QCheckBox(QStringLiteral("Im Vollkreis anordnen"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    spalte->addWidget(CheckBox1);
    RadioGroup1 = new platform::Radiogruppe(
        QStringLiteral("RadioGroup1"), QStringLiteral("Anordnen um"),
        {QStringLiteral("den Schwerpunkt des Bereichs"), QStringLiteral("den Referenzpunkt"),
         QStringLiteral("den Nullpunkt")},
        this);
    spalte->addWidget(RadioGroup1);

    const Knopfreihe knoepfe = knopfreiheanfuegen(*this, *spalte);
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    BitBtn3 = knoepfe.hilfe;

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(edit1, &QLineEdit::editingFinished, this, [this] { edit1Exit(); });
    connect(edit2, &QLineEdit::editingFinished, this, [this] { edit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Runs last because it writes into edit1, edit2, CheckBox1 and RadioGroup1, which must exist
    // by then.
    FormShow();
}

void Tzirkulardialog::FormShow() {
    edit1->setValue(radialfeldanzahl);
    edit2->setValue(radialfeldwinkel);
    CheckBox1->setChecked(radialvollkreis != 0.0);
    // setChecked signals only a change of state, so this call sets edit2 even when the remembered
    // state equals the one the box already has.
    CheckBox1Click();
    // The group always holds a choice.
    const int punkt = static_cast<int>(radialanordnen);
    RadioGroup1->setItemIndex(punkt >= 0 && punkt <= 2 ? punkt : 0);
}

void Tzirkulardialog::CheckBox1Click() {
    // A full circle sets the angle itself.
    edit2->setEnabled(!CheckBox1->isChecked());
}

void Tzirkulardialog::edit1Exit() {
    platform::eingabepruefen_spin(edit1, 0, 719);
}

void Tzirkulardialog::edit2Exit() {
    platform::eingabepruefen_spin(edit2, -360, 360);
}

void Tzirkulardialog::BitBtn1Click() {
    // The fields are checked again: OK may come without leaving them.
    edit1Exit();
    edit2Exit();
    const auto n = static_cast<std::int32_t>(std::nearbyint(edit1->value()));
    // A count of 0 passes the field's range but means that nothing is to be copied; radialwinkel
    // then keeps its old value.
    radialanzahl = n >= 1 && n <= 1000 ? n : 0;
    if (radialanzahl > 0) {
        double winkel = 0.0;
        if (CheckBox1->isChecked()) {
            // The selection and its n copies share the circle.
            winkel = 360.0 / (radialanzahl + 1);
            // With 3 copies the angle is 360 / 4 = 90. Writing it into the field makes
            // radialfeldwinkel below remember the computed angle.
            edit2->setValue(winkel);
        } else {
            // Whole turns bring the angle into 0..360: -90 becomes 270 and -360 becomes 0, while
            // 360 stays, since only larger values are reduced.
            winkel = edit2->value();
            while (winkel < 0.0) winkel += 360.0;
            while (winkel > 360.0) winkel -= 360.0;
        }
        radialwinkel = static_cast<float>(winkel);
    }
    // Stored for a count of 0 too, so the next dialog shows exactly what was confirmed.
    radialfeldanzahl = n;
    radialfeldwinkel = edit2->value();
    radialvollkreis = CheckBox1->isChecked() ? 1.0 : 0.0;
    radialanordnen = std::max(0, RadioGroup1->itemIndex());
    accept();
}

void Tzirkulardialog::BitBtn3Click() {
    dialoghilfezeigen(535);
}

// Also reached by Escape, which QDialog routes through reject, so a count left by an earlier OK
// cannot start a copy.
void Tzirkulardialog::reject() {
    radialanzahl = 0;
    QDialog::reject();
}

void zirkulardialoganmelden() {
    radialanzahl = 0;
    radialwinkel = 0.0f;
    radialfeldanzahl = radialfeldwinkel = 0.0;
    radialvollkreis = 1.0;
    radialanordnen = 0.0;
    formularregistrieren(QStringLiteral("zirkulardialog"),
                         [](QWidget* eltern) { return std::make_unique<Tzirkulardialog>(eltern); });
}
