/*
 * Lays out a single-selection list above a button row and routes each button to a virtual method,
 * so a derived chooser changes what a button does by overriding it; the list starts empty.
 */
#include "dialogs/ebenenauswahl.h"

#include "dialogs/dialogknoepfe.h"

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

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ListBox1);
    const Knopfreihe knoepfe = knopfreiheanfuegen(
        *this, *spalte, {"BitBtn1", QStringLiteral("&OK")},
        {"BitBtn2", QStringLiteral("A&bbrechen")}, {"Button1", QStringLiteral("&Hilfe")});
    BitBtn1 = knoepfe.ok;
    BitBtn2 = knoepfe.abbrechen;
    Button1 = knoepfe.hilfe;

    // The lambdas make virtual calls at the time of the click, so overrides are reached although
    // the base constructor makes the connection.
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

// Help does nothing here unless a derived class overrides it.
void TEbenendialog::Button1Click() {}
