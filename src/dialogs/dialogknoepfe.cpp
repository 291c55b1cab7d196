/*
 * Builds the parts that small dialogs have in common, a button row and numeric fields, and names
 * them but leaves the buttons unconnected for the caller to wire up. The other functions work on
 * program-wide state at the moment of the call: the offset limits and the unit factor come from
 * the current scales, while list lookup and help go through the main window and cope with its
 * absence.
 */
#include "dialogs/dialogknoepfe.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <cmath>

#include "model/global.h"
#include "platform/ui/spinfeld.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

namespace {

QPushButton* knopf(QDialog& dialog, const Dialogknopf& k) {
    auto* b = new QPushButton(k.titel, &dialog);
    b->setObjectName(QString::fromLatin1(k.name));
    // Enter is OK's, whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Knopfreihe knopfreiheanfuegen(QDialog& dialog, QBoxLayout& spalte, const Dialogknopf& ok,
                              const Dialogknopf& abbrechen, const Dialogknopf& hilfe) {
    const Knopfreihe r{knopf(dialog, ok), knopf(dialog, abbrechen), knopf(dialog, hilfe)};
    r.ok->setDefault(true);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    reihe->addWidget(r.ok);
    reihe->addWidget(r.abbrechen);
    reihe->addWidget(r.hilfe);
    // The column takes over the row layout; the buttons already belong to the dialog.
    spalte.addLayout(reihe);
    return r;
}

Knopfreihe knopfreiheanfuegen(QDialog& dialog, QBoxLayout& spalte) {
    return knopfreiheanfuegen(dialog, spalte, {"BitBtn1", QStringLiteral("&OK")},
                              {"BitBtn2", QStringLiteral("A&bbrechen")},
                              {"BitBtn3", QStringLiteral("&Hilfe")});
}

TFSpinEdit* zahlenfeld(QWidget* eltern, const char* name, double schritt, int stellen) {
    auto* f = new TFSpinEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setIncrement(schritt);
    f->setDecimals(stellen);
    return f;
}

// The topic is stored in hilfekontext even when there is no window or no handler to show it.
void dialoghilfezeigen(int thema) {
    hilfekontext = thema;
    if (TFenster* f = TFenster::instanz(); f && f->hilfethemazeigen) f->hilfethemazeigen(thema);
}

double versatzgrenze() {
    return 1000.0 * einheitenfaktor * zeichnungsmassstab;
}

// Rounded to a whole number, unlike versatzgrenze. In the default rounding mode a half goes to the
// even neighbour: factor 1 and scale 0.0625 give 62.5, so 62.
double versatzbereich() {
    return std::nearbyint(1000.0 * einheitenfaktor * planteilmassstablesen(aktplanteil));
}

double einheitenjespeicher() {
    const double t = planteilmassstablesen(aktplanteil) * einheitenfaktor;
    return t != 0.0 ? t : 1.0;
}

QComboBox* hauptliste(const char* name) {
    TFenster* f = TFenster::instanz();
    if (!f) return nullptr;
    // findChildren searches the whole tree, dialogs parented to the window included, and these
    // reuse component names such as ComboBox9. Walking up from each hit tells them apart:
    // whichever comes first, the window or a dialog, is the owner.
    for (QComboBox* c : f->findChildren<QComboBox*>(QString::fromLatin1(name))) {
        QWidget* w = c->parentWidget();
        while (w && w != f && !qobject_cast<QDialog*>(w)) w = w->parentWidget();
        if (w == f) return c;
    }
    return nullptr;
}
