#include "shell/befehlstabellen.h"

#include "shell/fenster.h"

namespace {

constexpr Befehl datei[] = {
    // File commands; the recent files Datei11..Datei61 stay hidden until
    // the list has their entry.
    {u"ffnen1", u"Zeichnung &öffnen...", u"", &TFenster::ffnen1Click, 10102, Befehlsart::immer,
     true},
    {u"Zuladen1", u"Zuladen...", u"", &TFenster::Zuladen1Click, 10123, Befehlsart::immer, true},
    {u"PlanSchlieen1", u"Zeichnung sch&ließen", u"", &TFenster::PlanSchlieen1Click, 10103,
     Befehlsart::immer, true},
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
    {u"N2", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Datei11", u"1", u"", &TFenster::Datei11Click, 18000, Befehlsart::immer, false},
    {u"Datei21", u"2", u"", &TFenster::Datei21Click, 18000, Befehlsart::immer, false},
    {u"Datei31", u"3", u"", &TFenster::Datei31Click, 18000, Befehlsart::immer, false},
    {u"Datei41", u"4", u"", &TFenster::Datei41Click, 18000, Befehlsart::immer, false},
    {u"Datei51", u"5", u"", &TFenster::Datei51Click, 18000, Befehlsart::immer, false},
    {u"Datei61", u"6", u"", &TFenster::Datei61Click, 18000, Befehlsart::immer, false},
    {u"N14", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Beenden1", u"&Beenden", u"Alt+F4", &TFenster::Beenden1Click, 10114, Befehlsart::immer, true},
};

// The options menu: the saving and print settings.
constexpr Befehl optionen[] = {
    {u"Speichern1", u"&Speichern...", u"", &TFenster::Speichern1Click, 529, Befehlsart::immer,
     true},
    {u"Drucken2", u"&Drucken...", u"", &TFenster::Drucken2Click, 545, Befehlsart::immer, true},
};

constexpr Befehl bearbeiten[] = {
    {u"Undo1", u"&Undo", u"Ctrl+Z", &TFenster::Undo1Click, 10201, Befehlsart::immer, true},
    {u"Redo1", u"&Redo", u"Ctrl+Y", &TFenster::Redo1Click, 10202, Befehlsart::immer, true},
    // Clipboard; the paste follows what the clipboard holds.
    {u"Ausschneiden1", u"&Ausschneiden", u"Ctrl+X", &TFenster::Ausschneiden1Click, 10203,
     Befehlsart::immer, true},
    {u"Kopieren1", u"&Kopieren", u"Ctrl+C", &TFenster::Kopieren1Click, 10204, Befehlsart::immer,
     true},
    {u"Einfgen1", u"&Einfügen", u"Ctrl+V", &TFenster::Einfgen1Click, 10205, Befehlsart::immer,
     true},
};

// The two submenus receive the 64 layer and sublayer items at start-up.
constexpr Befehl ebenen[] = {
    {u"AktuellerPlanteil1", u"&Aktuelle Ebene", u"", nullptr, 10301, Befehlsart::immer, true, true},
};
constexpr Befehl unterebenen[] = {
    {u"Aktivieren1", u"&Aktuelle Unterebene", u"", nullptr, 10401, Befehlsart::immer, true, true},
};

// The view's zoom commands.
constexpr Befehl ansicht[] = {
    {u"Vergrern1", u"Vergr&ößern", u"Ctrl++", &TFenster::Vergrern1Click, 10703, Befehlsart::immer,
     true},
    {u"Verkleinern1", u"Ver&kleinern", u"Ctrl+-", &TFenster::Verkleinern1Click, 10704,
     Befehlsart::immer, true},
    {u"AllesZeigen1", u"Aktuelle &Ebene zeigen", u"", &TFenster::AllesZeigen1Click, 10705,
     Befehlsart::immer, true},
};

// The hidden "Test" menu, reached by its shortcuts.
constexpr Befehl test[] = {
    {u"Debugger1", u"Debugger", u"Ctrl+Shift+F7", &TFenster::Debugger1Click, 0, Befehlsart::immer,
     true},
    {u"AlternativeDruckroutineeinschalten1", u"Alternative Druckroutine einschalten", u"",
     &TFenster::AlternativeDruckroutineeinschalten1Click, 0, Befehlsart::immer, true},
};

// The help menu; the web items show only when their page is set.
constexpr Befehl hilfe[] = {
    {u"Newsletterabonnieren1", u"Newsletter abonnieren...", u"",
     &TFenster::Newsletterabonnieren1Click, 10902, Befehlsart::immer, true},
    {u"Feedbacksenden1", u"Feedback senden...", u"", &TFenster::Feedbacksenden1Click, 10903,
     Befehlsart::immer, true},
    {u"Produktwebseite1", u"Produktwebseite...", u"", &TFenster::Produktwebseite1Click, 0,
     Befehlsart::immer, true},
    {u"Info1", u"&Info...", u"", &TFenster::Info1Click, 10901, Befehlsart::immer, true},
};

constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Bearbeiten1", u"&Bearbeiten", bearbeiten},
    {u"Ansicht1", u"A&nsicht", ansicht},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
    {u"Optionen1", u"&Optionen", optionen},
    {u"Hilfe1", u"&Hilfe", hilfe},
    {u"Test1", u"Test", test},
};

// The line button starts 1 or 7 by the picture it shows (0 or 21).
constexpr Werkzeugknopf linien[] = {
    {u"ToolButton119", u"Linie ", 1301, 1, true, &TFenster::ToolButton119Click, 0},
    {u"ToolButton122", u"Polygonzug ", 1302, 8, true, &TFenster::ToolButton122Click, 1},
    {u"ToolButton125", u"Rechteck", 1303, 3, true, &TFenster::ToolButton125Click, 2},
    {u"ToolButton48", u"Vieleck mit n Ecken ", 1304, 36, true, &TFenster::ToolButton48Click, 3},
};

}  // namespace

std::span<const Menuetabelle> hauptmenues() {
    return menues;
}

std::span<const Werkzeugknopf> linienknoepfe() {
    return linien;
}
