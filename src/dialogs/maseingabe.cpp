#include "dialogs/maseingabe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/fenster.h"
#include "shell/programmstart.h"

void dialoghilfezeigen(int thema) {
    hilfekontext = thema;
    if (TFenster* f = TFenster::instanz(); f && f->hilfethemazeigen) f->hilfethemazeigen(thema);
}

Tmaseingabe::Tmaseingabe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("maseingabe"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    const auto knopf = [this](const char* name, const QString& titel) {
        auto* k = new QPushButton(titel, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    BitBtn1 = knopf("BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = knopf("BitBtn2", QStringLiteral("Abbrechen"));
    BitBtn3 = knopf("BitBtn3", QStringLiteral("&Hilfe"));

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addWidget(Edit1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    spalte->addLayout(knoepfe);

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
