#include "dialogs/ebenenauswahl.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TEbenendialog::TEbenendialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Ebenendialog"));
    setWindowTitle(QStringLiteral("Unterebene"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto knopf = [this](const char* name, const QString& titel) {
        auto* k = new QPushButton(titel, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    BitBtn1 = knopf("BitBtn1", QStringLiteral("&OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = knopf("BitBtn2", QStringLiteral("A&bbrechen"));
    Button1 = knopf("Button1", QStringLiteral("&Hilfe"));

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ListBox1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(Button1);
    spalte->addLayout(knoepfe);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TEbenendialog::BitBtn1Click() {
    accept();
}

void TEbenendialog::BitBtn2Click() {
    reject();
}

void TEbenendialog::Button1Click() {}
