#include "shell/befehlstabellen.h"

#include "shell/fenster.h"

namespace {

constexpr Befehl datei[] = {
    // A new drawing.
    {u"Neu1", u"&Neue Zeichnung ", u"Ctrl+N", &TFenster::Neu1Click, 10101, Befehlsart::immer, true},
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
    // Forms of the pens, the clipboard formats and the display.
    {u"Zeichenstifte1", u"&Stifte...", u"", &TFenster::Zeichenstifte1Click, 530, Befehlsart::immer,
     true},
    {u"Zwischenablage1", u"Zwischen&ablage...", u"", &TFenster::Zwischenablage1Click, 536,
     Befehlsart::immer, true},
    {u"Darstellung1", u"B&ildschirmdarstellung...", u"", &TFenster::Darstellung1Click, 505,
     Befehlsart::immer, true},
};

constexpr Befehl bearbeiten[] = {
    {u"Undo1", u"&Undo", u"Ctrl+Z", &TFenster::Undo1Click, 10201, Befehlsart::immer, true},
    {u"Redo1", u"&Redo", u"Ctrl+Y", &TFenster::Redo1Click, 10202, Befehlsart::immer, true},
    // Commands on the selection.
    {u"N5", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"MarkiertenBereich1", u"&Löschen", u"", &TFenster::MarkiertenBereich1Click, 10209,
     Befehlsart::immer, true},
    {u"Drehen1", u"&Drehen", u"", &TFenster::Drehen1Click, 10206, Befehlsart::immer, true},
    {u"Nachvornebringen1", u"Nach &vorne bringen", u"", &TFenster::Nachvornebringen1Click, 0,
     Befehlsart::immer, true},
    {u"Nachhintenbringen1", u"Nach &hinten bringen", u"", &TFenster::Nachhintenbringen1Click, 0,
     Befehlsart::immer, true},
    {u"Fixieren1", u"&Fixieren", u"", &TFenster::Fixieren1Click, 10216, Befehlsart::immer, true},
    {u"Fixierunglsen1", u"Fixierung auf&heben", u"", &TFenster::Fixierunglsen1Click, 10217,
     Befehlsart::immer, true},
    {u"Eigenschaftenersetzen1", u"Eigenschaften ersetzen...", u"",
     &TFenster::Eigenschaftenersetzen1Click, 506, Befehlsart::immer, true},
    {u"Farben1", u"Farben bearbeiten", u"", &TFenster::Farben1Click, 10804, Befehlsart::immer,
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

// Selecting everything, the current sublayer or a named group.
constexpr Befehl auswahl[] = {
    {u"Alles1", u"&Alles", u"Ctrl+A", &TFenster::Alles1Click, 10601, Befehlsart::immer, true},
    {u"AktiveEbene2", u"A&ktive Unterebene", u"", &TFenster::AktiveEbene2Click, 10605,
     Befehlsart::immer, true},
    {u"Gruppe1", u"&Gruppe...", u"", &TFenster::Gruppe1Click, 513, Befehlsart::immer, true},
};

// The symbol converter stays hidden until its key shows it.
constexpr Befehl symbole[] = {
    {u"N43", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Konvertieren1", u"Konvertieren...", u"", &TFenster::Konvertieren1Click, 10503,
     Befehlsart::immer, false},
};

// The hidden "Test" menu, reached by its shortcuts.
constexpr Befehl test[] = {
    {u"Debugger1", u"Debugger", u"Ctrl+Shift+F7", &TFenster::Debugger1Click, 0, Befehlsart::immer,
     true},
    {u"AlternativeDruckroutineeinschalten1", u"Alternative Druckroutine einschalten", u"",
     &TFenster::AlternativeDruckroutineeinschalten1Click, 0, Befehlsart::immer, true},
};

constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Bearbeiten1", u"&Bearbeiten", bearbeiten},
    {u"Ansicht1", u"A&nsicht", ansicht},
    {u"Auswahl1", u"Auswahl", auswahl},
    {u"Symbole1", u"&Symbole", symbole},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
    {u"Optionen1", u"&Optionen", optionen},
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
