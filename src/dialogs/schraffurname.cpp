/*
 * Asks for one name in a line edit that the caller reads after the dialog has closed. Each showing
 * runs FormShow, which prepares the field; OK runs the text through clrschraffurbezeichnung and
 * puts the result back before accepting.
 */
#include "dialogs/schraffurname.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/attribute.h"
#include "shell/programmstart.h"

Tschraffur_name::Tschraffur_name(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("schraffur_name"));
    setWindowTitle(QStringLiteral("Neue Schraffur"));
    auto* spalte = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Name  für neue Schraffur:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    schraffurname_neu = new QLineEdit(this);
    schraffurname_neu->setObjectName(QStringLiteral("schraffurname_neu"));
    schraffurname_neu->setMinimumWidth(220);
    Label1->setBuddy(schraffurname_neu);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    // Push buttons in a QDialog are auto-default, so Enter would cancel while this one has the
    // focus; switched off, Enter goes to the default button.
    Abbrechen->setAutoDefault(false);
    spalte->addWidget(Label1);
    spalte->addWidget(schraffurname_neu);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(Button1);
    reihe->addWidget(Abbrechen);
    spalte->addLayout(reihe);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Tschraffur_name::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void Tschraffur_name::FormShow() {
    // With feldleeren off, the text set by the caller before showing survives.
    if (feldleeren) schraffurname_neu->clear();
    schraffurname_neu->setFocus();
}

void Tschraffur_name::Button1Click() {
    QString name = schraffurname_neu->text();
    clrschraffurbezeichnung(name);
    // The changed name must be back in the field before accept, since the caller reads it there.
    // An empty text is accepted too.
    schraffurname_neu->setText(name);
    accept();
}

void Tschraffur_name::done(int result) {
    eingabepause = 1;
    QDialog::done(result);
}
