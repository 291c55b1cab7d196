#include "shell/befehlszustand.h"

#include "model/attribute.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "render/renderzustand.h"
#include "render/zeichentest.h"

namespace {

bool hilfslinie(TLinientyp t) {
    return t >= 50 && t <= 70;
}

void artbestimmen(std::int32_t s, Befehlszustand& z) {
    const std::uint8_t art = objekttyplesen(s);
    TLinientyp typ = 0;
    if (art == 1 || art == 2 || art == 3 || art == 4 || art == 5) linientyplesen(s, typ);
    switch (art) {
        case 1:
            z[hilfslinie(typ) ? Befehlsart::hilfslinien : Befehlsart::linien] = true;
            break;
        case 2:
            z[hilfslinie(typ) ? Befehlsart::hilfslinien : Befehlsart::kreise] = true;
            break;
        case 6:
            z[Befehlsart::verlaeufe] = true;
            break;
        case 7:
            z[Befehlsart::vermassungen] = true;
            break;
        case 8: {
            const tgruppendaten* g = gruppensatz(s);
            if (!g) break;
            if (g->name == QStringLiteral("Fenster")) z[Befehlsart::fenster] = true;
            if (g->name == QStringLiteral("Tür")) z[Befehlsart::tueren] = true;
            if (g->name == QStringLiteral("Mauerlinien")) z[Befehlsart::waende] = true;
            break;
        }
        case 16:
            z[Befehlsart::bitmaps] = true;
            break;
        case 17:
            z[Befehlsart::fliesstexte] = true;
            break;
        case 38:
            z[Befehlsart::metafiles] = true;
            break;
        case 39:
            z[Befehlsart::fuellungen] = true;
            break;
        default:
            break;
    }
    if (art == 4 || art == 5) z[Befehlsart::kurven] = true;
    if (art >= 2 && art <= 5 && typ < 0) {
        QString schraffur;
        schraffurlesen(s, schraffur);
        std::int16_t textur = 0;
        std::uint8_t skalierung = 0;
        texturlesen(s, textur, skalierung);
        if (typ < -100 && !schraffur.isEmpty()) z[Befehlsart::schraffuren] = true;
        if (schraffur.isEmpty()) z[Befehlsart::flaechen] = true;
        if (typ >= -99 && textur > 0) z[Befehlsart::texturen] = true;
    }
}

}  // namespace

Befehlszustand befehlszustandermitteln() {
    Befehlszustand z;
    gruppentiefe = 0;
    gruppezeichnen = 0;
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        std::uint8_t planteil = 0;
        if (objektzeichenbar(s, platform::TargetKind::Screen, planteil)) artbestimmen(s, z);
    }
    transparenzpruefen(platform::TargetKind::Screen);
    z[Befehlsart::transparenzen] = transparenzvorhanden == 1;
    const int p = aktplanteil >= 1 && aktplanteil <= maxplanteile ? aktplanteil : 0;
    const int f = aktfolie >= 1 && aktfolie <= maxfolien ? aktfolie : 0;
    z[Befehlsart::ebeneloeschen] = !planteilnamen[2].isEmpty() && planteilgeschuetzt[p] == 0;
    z[Befehlsart::ebeneaendern] = planteilgeschuetzt[p] == 0;
    z[Befehlsart::folieaendern] = planteilgeschuetzt[p] == 0 && foliegeschuetzt[p][f] == 0;
    z[Befehlsart::immer] = true;
    return z;
}
