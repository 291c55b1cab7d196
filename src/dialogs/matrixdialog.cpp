/*
 * Asks for the counts and spacings of a matrix of copies and leaves the outcome in program-wide
 * variables. The constructor ends by filling the fields from the values remembered there, and
 * leaving a field checks it. OK checks all four once more, then stores the values twice: as typed,
 * for the next dialog, and converted, as the result. A cancel changes nothing but the two counts.
 */
#include "dialogs/matrixdialog.h"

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

namespace {

QLabel* beschriftung(QWidget* eltern, const char* name) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Rounds to the nearest whole number where a plain cast would cut: 2.9999 becomes 3, not 2.
std::int32_t ganzzahl(const TFSpinEdit* f) {
    return static_cast<std::int32_t>(std::nearbyint(f->value()));
}

}  // namespace

Tmatrixdialog::Tmatrixdialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("matrixdialog"));
    setWindowTitle(QStringLiteral("Mehrfachkopie Matrix"));
    auto* spalte = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    edit1 = zahlenfeld(this, "edit1", 1.0, 0);
    edit3 = zahlenfeld(this, "edit3", 1.0, 0);
    for (TFSpinEdit* f : {edit1, edit3}) {
        f->setRange(1, 99);
        f->setMaxLength(2);
    }
    edit2 = zahlenfeld(this, "edit2", 0.5, 4);
    edit4 = zahlenfeld(this, "edit4", 0.5, 4);
    Label5 = beschriftung(this, "Label5");
    Label6 = beschriftung(this, "Label6");
    felder->addWidget(new QLabel(QStringLiteral("Anzahl der Kopien in X-Richtung:"), this), 0, 0);
    felder->addWidget(edit1, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Verschiebung in X-Richtung:"), this), 1, 0);
    felder->addWidget(edit2, 1, 1);
    felder->addWidget(Label5, 1, 2);
    felder->addWidget(new QLabel(QStringLiteral("Anzahl der Kopien in Y-Richtung:"), this), 2, 0);
    felder->addWidget(edit3, 2, 1);
    felder->addWidget(new QLabel(QStringLiteral("Verschiebung in Y-Richtung:"), this), 3, 0);
    felder->addWidget(edit4, 3, 1);
    felder->addWidget(Label6, 3, 2);
    spalte->addLayout(felder);

    const Knopfreihe knoepfe = knopfreiheanfuegen(*this, *spalte);
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    BitBtn3 = knoepfe.hilfe;

    connect(edit1, &QLineEdit::editingFinished, this, [this] { edit1Exit(); });
    connect(edit2, &QLineEdit::editingFinished, this, [this] { edit2Exit(); });
    connect(edit3, &QLineEdit::editingFinished, this, [this] { edit3Exit(); });
    connect(edit4, &QLineEdit::editingFinished, this, [this] { edit4Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    FormShow();
}

void Tmatrixdialog::FormShow() {
    Label5->setText(einheitenname);
    Label6->setText(einheitenname);
    // The range is symmetric because a spacing may be negative, which turns the direction of the
    // copies around.
    const double g = versatzbereich();
    edit2->setRange(-g, g);
    edit4->setRange(-g, g);
    edit1->setValue(matrixfeldanzahlx);
    edit2->setValue(matrixfeldabstandx);
    edit3->setValue(matrixfeldanzahly);
    edit4->setValue(matrixfeldabstandy);
}

void Tmatrixdialog::edit1Exit() {
    platform::eingabepruefen_spin(edit1, 0, 99);
}

void Tmatrixdialog::edit2Exit() {
    platform::eingabepruefen_spin(edit2, -versatzgrenze(), versatzgrenze());
}

void Tmatrixdialog::edit3Exit() {
    platform::eingabepruefen_spin(edit3, 0, 99);
}

void Tmatrixdialog::edit4Exit() {
    platform::eingabepruefen_spin(edit4, -versatzgrenze(), versatzgrenze());
}

void Tmatrixdialog::BitBtn1Click() {
    // The fields are checked again: OK may come without leaving them.
    edit1Exit();
    edit2Exit();
    edit3Exit();
    edit4Exit();
    // The remembered counts are taken from the rounded integers and not from the fields, so they
    // agree with the counts that were used.
    matrixanzahlx = ganzzahl(edit1);
    matrixanzahly = ganzzahl(edit3);
    matrixfeldanzahlx = matrixanzahlx;
    matrixfeldanzahly = matrixanzahly;
    // The remembered spacings stay in the drawing unit, the results are divided by the units per
    // stored unit. With a factor of 0.01, a typed 5 gives 500 in x and -500 in y.
    matrixfeldabstandx = edit2->value();
    matrixfeldabstandy = edit4->value();
    // User y points up, stored y down.
    matrixabstandx = matrixfeldabstandx / einheitenjespeicher();
    matrixabstandy = -matrixfeldabstandy / einheitenjespeicher();
    accept();
}

void Tmatrixdialog::BitBtn3Click() {
    dialoghilfezeigen(517);
}

// Escape and the window's close button also come here through QDialog, so they clear the counts
// just as the cancel button does. The spacings and the remembered fields keep their values.
void Tmatrixdialog::reject() {
    matrixanzahlx = matrixanzahly = 0;
    QDialog::reject();
}

// The registered function makes a new form at each call and hands it over in a unique_ptr. Its
// receiver must let go of the form before the Qt parent is destroyed, or it would be deleted
// twice.
void matrixdialoganmelden() {
    matrixanzahlx = matrixanzahly = 0;
    matrixabstandx = matrixabstandy = 0.0;
    matrixfeldanzahlx = matrixfeldabstandx = matrixfeldanzahly = matrixfeldabstandy = 0.0;
    formularregistrieren(QStringLiteral("matrixdialog"),
                         [](QWidget* eltern) { return std::make_unique<Tmatrixdialog>(eltern); });
}
