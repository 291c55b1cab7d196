/*
 * Fills the list inherited from TEbenendialog with group names and hands the picked one on through
 * a global string. Every showing rebuilds the list by one pass over the object store, where start
 * and end markers bracket a group and a depth counter tells top-level groups from nested ones. All
 * ways of closing meet in done(), which drops the name unless the dialog was accepted.
 */
#include "dialogs/gruppenauswahl.h"

#include <QListWidget>
#include <QSet>
#include <memory>

#include "dialogs/dialogknoepfe.h"
#include "dialogs/maseingabe.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/vektorenverwaltung.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

Tgruppenauswahl::Tgruppenauswahl(QWidget* parent) : TEbenendialog(parent) {
    setObjectName(QStringLiteral("gruppenauswahl"));
}

void Tgruppenauswahl::showEvent(QShowEvent* event) {
    TEbenendialog::showEvent(event);
    FormShow();
}

void Tgruppenauswahl::FormShow() {
    // A name of an earlier use must not come back through OK without a row.
    gruppenauswahlname.clear();
    ListBox1->clear();
    QSet<QString> gelistet;
    std::int32_t tiefe = 0;
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        if (!objektlebt(s)) continue;
        const TObjektart art = objekttyplesen(s);
        if (art == oaGruppenende) {
            // A damaged bracket never takes the walk below the top level.
            if (tiefe > 0) --tiefe;
            continue;
        }
        if (art != oaGruppenanfang) continue;
        std::uint8_t planteil = 0;
        planteillesen(s, planteil);
        // The depth is raised first in the condition, so it counts every living start marker,
        // including those of groups not listed. Start A takes it from 0 to 1, nested start B to 2
        // and is skipped, two ends bring it back to 0, and the next start is top-level again.
        if (tiefe++ != 0 || gezeichnetlesen(s) != 1 || planteil != aktplanteil) continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The name comes back through this global, so it is emptied first to keep the previous
        // group's name from being listed again.
        gruppenrahmenname.clear();
        gruppenrahmenlesen(s, x1, y1, x2, y2);
        QString name = gruppenrahmenname;
        // Renaming precedes the duplicate test, so "Mauerlinien" and "Wand" share one row.
        if (name == QLatin1String("Mauerlinien")) name = QStringLiteral("Wand");
        if (name.isEmpty() || gelistet.contains(name)) continue;
        gelistet.insert(name);
        ListBox1->addItem(name);
    }
}

void Tgruppenauswahl::BitBtn1Click() {
    // The current row need not be selected, so both are asked. The text handed on is the one
    // displayed, "Wand" rather than "Mauerlinien".
    if (const QListWidgetItem* zeile = ListBox1->currentItem(); zeile && zeile->isSelected())
        gruppenauswahlname = zeile->text();
    accept();
}

void Tgruppenauswahl::BitBtn2Click() {
    gruppenauswahlname.clear();
    reject();
}

void Tgruppenauswahl::Button1Click() {
    dialoghilfezeigen(513);
}

void Tgruppenauswahl::done(int result) {
    // Esc and the window's close button cancel too.
    if (result != QDialog::Accepted) gruppenauswahlname.clear();
    eingabepause = 1;
    TEbenendialog::done(result);
}

void gruppenauswahlanmelden() {
    formularregistrieren(QStringLiteral("gruppenauswahl"), [](QWidget* eltern) {
        return std::unique_ptr<QDialog>(new Tgruppenauswahl(eltern));
    });
}
