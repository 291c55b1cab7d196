/*
 * Turns the inherited input dialog into one that asks for a group name and then forms the group.
 * Each change of the text enables or disables OK by checking the name against a fixed list, and OK
 * repeats that check before it touches the drawing. Closing by any route passes through done().
 */
#include "dialogs/gruppendialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

#include "dialogs/dialogknoepfe.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

// The comparison is exact and case-sensitive: "Wand" is refused, while "wand", "Wand 2" and an
// empty name pass.
bool gruppennamereserviert(const QString& name) {
    static const std::array<QString, 7> reserviert = {
        QStringLiteral("Wand"),           QStringLiteral("Mauerlinien"), QStringLiteral("Mauer"),
        QStringLiteral("Raum"),           QStringLiteral("Fenster"),     QStringLiteral("Tür"),
        QStringLiteral("Mauerdurchbruch")};
    for (const QString& r : reserviert)
        if (name == r) return true;
    return false;
}

TGruppendialog::TGruppendialog(QWidget* parent) : Tmaseingabe(parent) {
    setObjectName(QStringLiteral("Gruppendialog"));
    setWindowTitle(QStringLiteral("Gruppieren von Objekten"));
    Label1->setText(QStringLiteral("Gruppenname:"));
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
}

void TGruppendialog::showEvent(QShowEvent* event) {
    Tmaseingabe::showEvent(event);
    FormShow();
}

void TGruppendialog::FormShow() {
    Edit1->setFocus();
    if (TFenster* f = TFenster::instanz()) f->toolboxcursor();
}

void TGruppendialog::Edit1Change() {
    BitBtn1->setEnabled(!gruppennamereserviert(Edit1->text()));
}

void TGruppendialog::BitBtn1Click() {
    // Enter reaches here only through the enabled default button, but a
    // caller may still press it: a reserved name makes no group.
    if (gruppennamereserviert(Edit1->text())) return;
    // The order matters: the name is set before gruppebilden, which gets no arguments, and the
    // snapshot is taken before the group exists, so undo can lead back to the ungrouped state.
    // Deselecting and redrawing follow once the group is made.
    neuergruppenname = Edit1->text();
    undosichern();
    gruppebilden();
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
    hookrufen(shellhooks.neuzeichnen);
    accept();
}

void TGruppendialog::BitBtn3Click() {
    dialoghilfezeigen(10211);
}

void TGruppendialog::done(int result) {
    eingabepause = 1;
    Tmaseingabe::done(result);
}

void gruppendialoganmelden() {
    formularregistrieren(QStringLiteral("gruppendialog"), [](QWidget* eltern) {
        return std::unique_ptr<QDialog>(new TGruppendialog(eltern));
    });
}
