#include "shell/befehlstabellen.h"

#include "shell/fenster.h"

namespace {

constexpr Befehl datei[] = {
    {u"Sichern1", u"Zeichnung &speichern", u"", &TFenster::Sichern1Click, 10104, Befehlsart::immer,
     true},
    {u"Sichernunter1", u"Zeichnung speichern &unter...", u"", &TFenster::Sichernunter1Click, 10105,
     Befehlsart::immer, true},
    {u"N1", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Beenden1", u"&Beenden", u"Alt+F4", &TFenster::Beenden1Click, 10114, Befehlsart::immer, true},
};

constexpr Befehl bearbeiten[] = {
    {u"Undo1", u"&Undo", u"Ctrl+Z", &TFenster::Undo1Click, 10201, Befehlsart::immer, true},
    {u"Redo1", u"&Redo", u"Ctrl+Y", &TFenster::Redo1Click, 10202, Befehlsart::immer, true},
};

// The two submenus receive the 64 layer and sublayer items at start-up.
constexpr Befehl ebenen[] = {
    {u"AktuellerPlanteil1", u"&Aktuelle Ebene", u"", nullptr, 10301, Befehlsart::immer, true, true},
};
constexpr Befehl unterebenen[] = {
    {u"Aktivieren1", u"&Aktuelle Unterebene", u"", nullptr, 10401, Befehlsart::immer, true, true},
};

constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Bearbeiten1", u"&Bearbeiten", bearbeiten},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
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
