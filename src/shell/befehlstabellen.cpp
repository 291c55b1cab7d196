#include "shell/befehlstabellen.h"

#include "shell/fenster.h"

namespace {

constexpr Befehl datei[] = {
    {u"Sichern1", u"Zeichnung &speichern", u"", &TFenster::Sichern1Click, 10104, Befehlsart::immer,
     true},
    {u"Sichernunter1", u"Zeichnung speichern &unter...", u"", &TFenster::Sichernunter1Click, 10105,
     Befehlsart::immer, true},
    // Printing.
    {u"N3", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Drucken1", u"&Drucken...", u"Ctrl+P", &TFenster::Drucken1Click, 10112, Befehlsart::immer,
     true},
    {u"Angepasstdrucken1", u"An&gepasst drucken...", u"", &TFenster::Angepasstdrucken1Click, 10115,
     Befehlsart::immer, true},
    {u"DruckerInstallation1", u"Drucker &einrichten...", u"", &TFenster::DruckerInstallation1Click,
     10113, Befehlsart::immer, true},
    {u"N1", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Beenden1", u"&Beenden", u"Alt+F4", &TFenster::Beenden1Click, 10114, Befehlsart::immer, true},
};

// The two submenus receive the 64 layer and sublayer items at start-up.
constexpr Befehl ebenen[] = {
    {u"AktuellerPlanteil1", u"&Aktuelle Ebene", u"", nullptr, 10301, Befehlsart::immer, true, true},
};
constexpr Befehl unterebenen[] = {
    {u"Aktivieren1", u"&Aktuelle Unterebene", u"", nullptr, 10401, Befehlsart::immer, true, true},
};

// Print settings; the hidden "Test" menu, reached by its shortcuts.
constexpr Befehl optionen[] = {
    {u"Drucken2", u"&Drucken...", u"", &TFenster::Drucken2Click, 545, Befehlsart::immer, true},
};
constexpr Befehl test[] = {
    {u"Debugger1", u"Debugger", u"Ctrl+Shift+F7", &TFenster::Debugger1Click, 0, Befehlsart::immer,
     true},
    {u"AlternativeDruckroutineeinschalten1", u"Alternative Druckroutine einschalten", u"",
     &TFenster::AlternativeDruckroutineeinschalten1Click, 0, Befehlsart::immer, true},
};

constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
    {u"Optionen1", u"&Optionen", optionen},
    {u"Test1", u"Test", test},
};

}  // namespace

std::span<const Menuetabelle> hauptmenues() {
    return menues;
}
