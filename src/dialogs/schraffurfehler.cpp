/*
 * Shows a heading, a list of names and fixed lines of advice in a dialog whose widgets are built
 * once and reused. The constructor lays them out with the advice below the list; zeigen then puts
 * in the text and names of the current call and runs the dialog. The button's accept and Qt's own
 * reject both end in done.
 */
#include "dialogs/schraffurfehler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "edit/eigenschaftenersetzen.h"
#include "platform/ui/dialoge.h"
#include "shell/programmstart.h"

namespace {

// The advice below the list, one label a line.
constexpr const char16_t* hinweise[] = {
    u"Falls diese Zeichnung ursprünglich mit einer Programmversion vor 4.0",
    u"erstellt wurde, kopieren Sie bitte die Datei schraffur.ini der alten Version",
    u"in das Startverzeichnis dieses Programms und starten Sie dann das ",
    u"Programm neu.",
    u"Sollte dies nicht den gewünschten Erfolg bringen, legen Sie bitte ",
    u"Schraffuren mit den entsprechenden Namen im Dialog \"Schraffuren.\"",
    u"neu an.",
    u"Sie können auch im Dialog \"Eigenschaften ersetzen\" die fehlenden",
    u"Schraffuren durch vorhandene Schraffuren ersetzen.",
};

}  // namespace

Tschraffurfehler::Tschraffurfehler(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("schraffurfehler"));
    setWindowTitle(QStringLiteral("Fehlende Schraffuren"));
    auto* spalte = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label1->setBuddy(ListBox1);
    spalte->addWidget(Label1);
    spalte->addWidget(ListBox1);
    // Numbering starts at 2 because Label1 is the heading. The nine texts fill cells 2 to 10 of
    // Label; a tenth would need cell 11, past the end of the 11-cell array, so the array must grow
    // with hinweise.
    int n = 2;
    for (const char16_t* text : hinweise) {
        auto* l = new QLabel(QString::fromUtf16(text), this);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        Label[static_cast<std::size_t>(n++)] = l;
        spalte->addWidget(l);
    }
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(Button1);
    spalte->addLayout(reihe);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void Tschraffurfehler::zeigen(const QString& text, const QStringList& namen) {
    fehlendeschraffuren = namen;
    Label1->setText(text);
    // Without this, the names of an earlier call would stay in the list above the new ones.
    ListBox1->clear();
    ListBox1->addItems(namen);
    platform::execDialog(*this);
}

void Tschraffurfehler::Button1Click() {
    accept();
}

void Tschraffurfehler::done(int result) {
    // Set before the base class hides the dialog, and on OK, Escape and the window's close button
    // alike.
    eingabepause = 1;
    QDialog::done(result);
}
