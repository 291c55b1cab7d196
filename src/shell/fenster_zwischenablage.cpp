// The clipboard commands of the main window: cut, copy, copy as picture and
// paste; the paste commands follow what the clipboard holds.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <array>

#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/bereichkopieren.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/ueberlagerungen.h"
#include "shell/zwischenablage.h"

namespace {

// A single picked object counts as the selection for a copy.
void griffalsauswahl() {
    if (griffeangezeigt != 1) return;
    objektgrenzen();
    auswahlvorhanden = 1;
}

// The rectangle of the frame commands: the dragged frame while it is shown,
// else the selection box.
std::array<double, 4> heraustrennrechteck() {
    if (aufgezogenerrahmenzeigen != 1) return {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
    const auto& r = aufgezogenerrahmen;
    return {std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]), std::max(r[1], r[3])};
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
    // The menu item and the tool button (the pop-up menus have no paste yet).
    for (const char* name : {"Einfgen1", "ToolButton140"})
        if (QAction* a = aktion(QString::fromLatin1(name))) a->setEnabled(moeglich);
}

void TFenster::zwischenablageanmelden() {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { zwischenablagegeaendert(); });
    zwischenablagegeaendert();
}

void TFenster::Ausschneiden2Click() {
    rahmenheraustrennen(true);
}

void TFenster::Kopieren2Click() {
    rahmenheraustrennen(false);
}

void TFenster::rahmenheraustrennen(bool ausschneiden) {
    // The shortcuts reach the commands past their hidden submenu: they follow
    // its enabled state, and never act on the box of no selection.
    // (A hidden menu's own action always reads as disabled; the menu does not.)
    if (const QMenu* m = menue(QStringLiteral("Rahmenheraustrennen1")); m && !m->isEnabled())
        return;
    if (aufgezogenerrahmenzeigen != 1 && auswahlvorhanden != 1) return;
    undoschrittbeginnen();
    const auto r = heraustrennrechteck();
    if (ausschneiden)
        bereichausschneiden(r[0], r[1], r[2], r[3]);
    else
        bereichkopieren(r[0], r[1], r[2], r[3]);
    auswahlauswerten();
    // What changed lies in the frame or in the new selection.
    teilneuzeichnenbereich(std::min(r[0], auswahlxmin), std::min(r[1], auswahlymin),
                           std::max(r[2], auswahlxmax), std::max(r[3], auswahlymax));
    teilmarkierteverschieben = 0;
    aufgezogenerrahmenzeigen = 0;
    if (QAction* a = aktion(QStringLiteral("AufgezogenenRahmenanzeigen1"))) a->setChecked(false);
    Figurzeichnen();
}
