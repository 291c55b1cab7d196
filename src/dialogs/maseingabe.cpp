/*
 * Builds a form with a label, a text field and a row of three buttons, and routes each click
 * through a virtual method, so a derived form overrides the method and needs no connection of its
 * own.
 */
#include "dialogs/maseingabe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialogknoepfe.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

Tmaseingabe::Tmaseingabe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("maseingabe"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addWidget(Edit1);
    const Knopfreihe knoepfe = knopfreiheanfuegen(*this, *spalte, {"BitBtn1", QStringLiteral("OK")},
                                                  {"BitBtn2", QStringLiteral("Abbrechen")},
                                                  {"BitBtn3", QStringLiteral("&Hilfe")});
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    BitBtn3 = knoepfe.hilfe;

    // The lambdas call the virtual methods when a click comes, long after construction, so an
    // override in a derived class is reached although the connection is made in this base
    // constructor.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void Tmaseingabe::BitBtn1Click() {
    accept();
}

void Tmaseingabe::BitBtn2Click() {
    reject();
}

void Tmaseingabe::BitBtn3Click() {
    dialoghilfezeigen(9958);
}
