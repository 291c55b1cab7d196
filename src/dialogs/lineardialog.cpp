/*
 * Asks for a number of copies and an x and y offset and turns them into the globals a linear copy
 * works from. Each new dialog fills its fields from these globals, and OK checks the fields before
 * it writes the count, the offsets as typed and the offsets in stored units. lineardialoganmelden
 * resets the globals and registers the factory that makes the dialog.
 */
#include "dialogs/lineardialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialogknoepfe.h"
#include "model/global.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

TLineardialog::TLineardialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lineardialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie linear"));
    auto* spalte = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    edit1 = zahlenfeld(this, "edit1", 1.0, 0);
    edit1->setRange(1, 99);
    edit1->setMaxLength(2);
    edit2 = zahlenfeld(this, "edit2", 0.5, 4);
    edit3 = zahlenfeld(this, "edit3", 0.5, 4);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    felder->addWidget(new QLabel(QStringLiteral("Anzahl der Kopien:"), this), 0, 0);
    felder->addWidget(edit1, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Verschiebung in X-Richtung:"), this), 1, 0);
    felder->addWidget(edit2, 1, 1);
    felder->addWidget(Label4, 1, 2);
    felder->addWidget(new QLabel(QStringLiteral("Verschiebung in Y-Richtung:"), this), 2, 0);
    felder->addWidget(edit3, 2, 1);
    felder->addWidget(Label5, 2, 2);
    spalte->addLayout(felder);

    const Knopfreihe knoepfe = knopfreiheanfuegen(*this, *spalte);
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    BitBtn3 = knoepfe.hilfe;

    connect(edit1, &QLineEdit::editingFinished, this, [this] { edit1Exit(); });
    connect(edit2, &QLineEdit::editingFinished, this, [this] { edit2Exit(); });
    connect(edit3, &QLineEdit::editingFinished, this, [this] { edit3Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Runs last, because it writes to the labels and fields made above.
    FormShow();
}

void TLineardialog::FormShow() {
    Label4->setText(einheitenname);
    Label5->setText(einheitenname);
    const double g = versatzbereich();
    edit2->setRange(-g, g);
    edit3->setRange(-g, g);
    edit1->setValue(linearanzahl);
    edit2->setValue(linearfeldx);
    edit3->setValue(linearfeldy);
}

void TLineardialog::edit1Exit() {
    platform::eingabepruefen_spin(edit1, 1, 99);
}

void TLineardialog::edit2Exit() {
    platform::eingabepruefen_spin(edit2, -versatzgrenze(), versatzgrenze());
}

void TLineardialog::edit3Exit() {
    platform::eingabepruefen_spin(edit3, -versatzgrenze(), versatzgrenze());
}

void TLineardialog::BitBtn1Click() {
    // The fields are checked again: OK may come without leaving them.
    edit1Exit();
    edit2Exit();
    edit3Exit();
    // Rounds instead of cutting off, so that a field value of 2.9999 counts as 3 and not as 2.
    linearanzahl = static_cast<std::int32_t>(std::nearbyint(edit1->value()));
    linearfeldx = edit2->value();
    linearfeldy = edit3->value();
    // User y points up, stored y down.
    linearversatzx = linearfeldx / einheitenjespeicher();
    // Only the stored y changes sign; linearfeldy keeps the sign the user typed. If
    // einheitenjespeicher() gives 0.5, the fields 10 and 10 are stored as 20 and -20.
    linearversatzy = -linearfeldy / einheitenjespeicher();
    accept();
}

void TLineardialog::BitBtn3Click() {
    dialoghilfezeigen(515);
}

// Reached from the cancel button and from Esc. The offsets are left alone, so the next dialog
// still shows those of the last OK.
void TLineardialog::reject() {
    linearanzahl = 0;
    QDialog::reject();
}

void lineardialoganmelden() {
    // A count of 0 means that nothing is to be copied until a dialog has been confirmed.
    linearanzahl = 0;
    linearversatzx = linearversatzy = 0.0;
    linearfeldx = linearfeldy = 0.0;
    formularregistrieren(QStringLiteral("lineardialog"),
                         [](QWidget* eltern) { return std::make_unique<TLineardialog>(eltern); });
}
