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

constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Ansicht1", u"A&nsicht", ansicht},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
};

}  // namespace

std::span<const Menuetabelle> hauptmenues() {
    return menues;
}
