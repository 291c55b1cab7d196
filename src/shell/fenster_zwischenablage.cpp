// The clipboard commands of the main window: cut, copy, copy as picture and
// paste; the paste commands follow what the clipboard holds.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/zwischenablage.h"

namespace {

// A single picked object counts as the selection for a copy.
void griffalsauswahl() {
    if (griffeangezeigt != 1) return;
    objektgrenzen();
    auswahlvorhanden = 1;
}

}  // namespace

void TFenster::Kopieren1Click() {
    const std::uint8_t vorher = auswahlvorhanden;
    const bool griff = griffeangezeigt == 1;
    griffalsauswahl();
    zwischenablagekopieren();
    if (griff) auswahlvorhanden = vorher;
}

void TFenster::Ausschneiden1Click() {
    griffalsauswahl();
    griffeangezeigt = 0;
    if (!zwischenablagekopieren()) return;
    undosichern();
    auswahlentfernen();
    Figurzeichnen();
}

void TFenster::AlsBildKopieren1Click() {
    kontextmenuoffen = 0;
    const std::uint8_t form = zwischenablageformat;
    zwischenablageformat = 2;
    pfeilaktiv();
    try {
        Kopieren1Click();
    } catch (...) {
    }
    zwischenablageformat = form;
}

void TFenster::Einfgen1Click() {
    zwischenablageeinfuegen();
}

void TFenster::zwischenablagegeaendert() {
    const bool moeglich = zwischenablageeinfuegbar();
    if (QAction* a = aktion(QStringLiteral("Einfgen1"))) a->setEnabled(moeglich);
}

void TFenster::zwischenablageanmelden() {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { zwischenablagegeaendert(); });
    zwischenablagegeaendert();
}
