/*
 * Asks where a duplicate search should look and how strictly it should compare, and passes the
 * answers on in global variables. Showing the dialog loads the last confirmed choices and clears
 * duplikatestart; OK stores the choices and sets it to 1. Closing in any other way passes through
 * done, which clears the flag again.
 */
#include "dialogs/duplikatesuchen.h"

#include "dialogs/dialogknoepfe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/maseingabe.h"
#include "model/duplikate.h"
#include "platform/ui/radiogruppe.h"

TDuplikate::TDuplikate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Duplikate"));
    setWindowTitle(QStringLiteral("Doppelte Linien löschen"));
    RadioGroup1 = new platform::Radiogruppe(
        QStringLiteral("RadioGroup1"), QStringLiteral("Doppelte Linien suchen"),
        {QStringLiteral("in der gesamten Zeichnung"), QStringLiteral("in der aktuellen Ebene"),
         QStringLiteral("in der aktuellen Unterebene")},
        this);
    RadioGroup1->setItemIndex(0);
    CheckBox1 = new QCheckBox(QStringLiteral("Nur bei identischen Parametern löschen"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(RadioGroup1);
    spalte->addWidget(CheckBox1);
    const Knopfreihe knoepfe = knopfreiheanfuegen(*this, *spalte);
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    BitBtn3 = knoepfe.hilfe;

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TDuplikate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// A stored scope above 2 has no entry in the group and is shown as the last one.
void TDuplikate::FormShow() {
    // The choices last confirmed (a cancelled change does not stay).
    RadioGroup1->setItemIndex(std::min<int>(duplikatbereich, 2));
    CheckBox1->setChecked(duplikatnurgleicheparameter != 0);
    // Cleared at opening, so that a 1 left by an earlier OK is not taken for a new one.
    duplikatestart = 0;
}

void TDuplikate::BitBtn1Click() {
    // With no entry selected, -1 becomes 0, the whole drawing.
    duplikatbereich = static_cast<std::uint8_t>(std::clamp(RadioGroup1->itemIndex(), 0, 2));
    duplikatnurgleicheparameter = CheckBox1->isChecked() ? 1 : 0;
    // Set before accept, which calls done; done leaves the flag alone for an accepted result.
    duplikatestart = 1;
    accept();
}

void TDuplikate::BitBtn2Click() {
    duplikatestart = 0;
    reject();
}

void TDuplikate::BitBtn3Click() {
    dialoghilfezeigen(10210);
}

void TDuplikate::done(int result) {
    // Esc and the close button cancel as "A&bbrechen" does.
    if (result != QDialog::Accepted) duplikatestart = 0;
    QDialog::done(result);
}
