#include "model/gruppen.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

// What the order commands move: selected objects that are alive. A hidden
// slot (undone or removed) keeps its place, so restamping cannot bring it
// back.
bool verschiebbar(std::int32_t slot) {
    return markierungen[slot] == 1 && objektlebt(slot);
}

bool auswahlda() {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (verschiebbar(i)) return true;
    return false;
}

// Moved slots are stamped with the current step. A slot of an earlier step
// that no snapshot of this step covers would then vanish on undo and be
// freed by the next step; a snapshot of the selection keeps every move
// undoable. Slots of the current step are covered already (made or copied
// in it).
void ordnungsichern() {
    bool noetig = false;
    for (std::int32_t i = 1; i <= objektanzahl && !noetig; ++i)
        noetig = verschiebbar(i) && undostufen[i] != aktundostufe;
    if (!noetig) return;
    sicherungswerkzeug = -1;  // never merged with a drag's step
    undosichern();
}

// Puts slot quelle[j] into slot von + j for every j, with all its per-slot
// values; quelle is a permutation of von..von + size - 1.
void slotsumordnen(std::int32_t von, const std::vector<std::int32_t>& quelle) {
    fuerjedeslotspalte([&](auto& spalte) {
        using Wert = typename std::decay_t<decltype(spalte)>::value_type;
        const std::vector<Wert> alt(spalte.begin() + von, spalte.begin() + von + quelle.size());
        for (std::size_t j = 0; j < quelle.size(); ++j) spalte[von + j] = alt[quelle[j] - von];
    });
}

void umgestellt(std::int32_t slot) {
    markierungen[slot] = 1;
    undoneuesobjekt(slot);
}

std::int32_t anfangsmarkeanhaengen() {
    const std::int32_t slot = objektanhaengen(oaGruppenanfang);
    if (slot == 0) return 0;
    tgruppendaten& d = *gruppensatz(slot);
    d.x1 = auswahlxmin;
    d.y1 = auswahlymin;
    d.x2 = auswahlxmax;
    d.y2 = auswahlymax;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    d.name = neuergruppenname;
    return slot;
}

std::int32_t endmarkeanhaengen() {
    return objektanhaengen(oaGruppenende, false);
}

void neuwaehlen() {
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
}

}  // namespace

void gruppen_init() {
    neuergruppenname.clear();
    gruppenrahmenname.clear();
    gruppenrahmenlauf = 0;
    gruppeneinlesen = 0;
    gruppenrahmenzaehler = 0;
}

void gruppenanfanganfuegen() {
    anfangsmarkeanhaengen();
}

void gruppenendeanfuegen() {
    endmarkeanhaengen();
}

void gruppebilden() {
    if (!auswahlda()) return;
    // Taken before the marker exists, so that one undo takes the whole
    // grouping back.
    ordnungsichern();
    gruppenbildung = 1;
    const std::int32_t anfang = anfangsmarkeanhaengen();
    if (anfang == 0) {
        gruppenbildung = 0;
        return;
    }
    if (gruppeohnemarkierung == 1)
        gezeichnetsetzen(anfang, 1);
    else
        markierungen[anfang] = 1;
    gruppeohnemarkierung = 0;
    undoneuesobjekt(anfang);
    auswahlnachvorne();
    if (const std::int32_t ende = endmarkeanhaengen(); ende != 0) {
        markierungen[ende] = 1;
        undoneuesobjekt(ende);
    }
    gruppenbildung = 0;
}

void gruppennamelesen(std::int32_t slot, QString& name) {
    if (const tgruppendaten* d = gruppensatz(slot)) name = d->name;
}

void gruppennamesetzen(std::int32_t slot, const QString& name) {
    if (tgruppendaten* d = gruppensatz(slot)) d->name = name;
}

void gruppenrahmenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2) {
    const tgruppendaten* d = gruppensatz(slot);
    if (!d) return;
    x1 = d->x1;
    y1 = d->y1;
    x2 = d->x2;
    y2 = d->y2;
    gruppenrahmenname = d->name;
}

void gruppenrahmenberechnen(std::int32_t ende) {
    gruppenrahmenlauf = 1;
    for (std::int32_t i = 1; i <= objektende; ++i) gruppenmarkierungsicherung[i] = markierungen[i];
    auswahlaufheben();
    std::int32_t zaehler = 1;
    std::int32_t anfang = 0;
    for (std::int32_t i = std::min(ende - 1, objektende); i >= 1; --i) {
        if (gruppeneinlesen == 1) markierungen[i] = 1;
        if (!objektlebt(i)) continue;
        const TObjektart art = objektarten[i];
        if (art == oaGruppenanfang) {
            if (--zaehler == 0) {
                anfang = i;
                break;
            }
        } else if (art == oaGruppenende) {
            ++zaehler;
        } else {
            markierungen[i] = 1;
        }
    }
    ++gruppenrahmenzaehler;
    auswahlauswerten();
    if (gruppeneinlesen != 1) {
        if (tgruppendaten* d = gruppensatz(anfang)) {
            d->x1 = auswahlxmin;
            d->y1 = auswahlymin;
            d->x2 = auswahlxmax;
            d->y2 = auswahlymax;
        }
        for (std::int32_t i = 1; i <= objektende; ++i)
            markierungen[i] = gruppenmarkierungsicherung[i];
    }
    gruppenrahmenlauf = 0;
    gruppeneinlesen = 0;
}

void gruppeauswaehlen(const QString& name) {
    if (objektanzahl == 0) return;
    neuwaehlen();
    const QString gesucht = name.trimmed();
    std::int32_t tiefe = 0;
    bool nehmen = false;
    // Dead slots are skipped: a lone superseded copy of a marker would
    // otherwise unbalance the depth.
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        const TObjektart art = objektarten[i];
        if (art == oaGruppenanfang) {
            if (tiefe == 0) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                gruppenrahmenlesen(i, x1, y1, x2, y2);
                nehmen = gruppenrahmenname.trimmed() == gesucht && objektanwaehlbar(i, 0);
            }
            ++tiefe;
        }
        if (nehmen) markierungen[i] = 1;
        if (art == oaGruppenende && tiefe > 0 && --tiefe == 0) nehmen = false;
    }
}

void letztegruppeauswaehlen() {
    if (objektanzahl == 0) return;
    neuwaehlen();
    const std::int32_t letzter = objektanzahl;
    markierungsetzen(letzter, 1);
    if (objektarten[letzter] == oaGruppenende) {
        std::int32_t anfang = 0;
        gruppemarkieren(letzter, 1, 1, anfang);
    }
}

void auswahlnachvorne() {
    // While grouping, the snapshot came before the begin marker.
    if (gruppenbildung != 1) ordnungsichern();
    const std::int32_t anzahl = objektanzahl;
    // While grouping, the last slot is the new begin marker: it stays below
    // the moved slots.
    const std::int32_t ende = gruppenbildung == 1 ? anzahl - 1 : anzahl;
    std::int32_t erster = 1;
    while (erster <= ende && !verschiebbar(erster)) ++erster;
    if (erster > ende) return;
    // Moving run after run to the end keeps the order that one stable
    // partition gives: the others in order, then the selection in order.
    std::vector<std::int32_t> quelle, gewaehlt;
    quelle.reserve(anzahl - erster + 1);
    for (std::int32_t i = erster; i <= ende; ++i)
        (verschiebbar(i) ? gewaehlt : quelle).push_back(i);
    for (std::int32_t i = ende + 1; i <= anzahl; ++i) quelle.push_back(i);
    const std::int32_t ab = erster + static_cast<std::int32_t>(quelle.size());
    quelle.insert(quelle.end(), gewaehlt.begin(), gewaehlt.end());
    slotsumordnen(erster, quelle);
    for (std::int32_t s = ab; s <= anzahl; ++s) {
        umgestellt(s);
        gezeichnetsetzen(s, 1);
        fangbarsetzen(s, 1);
    }
}

void auswahlnachhinten() {
    ordnungsichern();
    std::int32_t letzter = objektanzahl;
    while (letzter >= 1 && !verschiebbar(letzter)) --letzter;
    if (letzter < 1) return;
    std::vector<std::int32_t> quelle, rest;
    quelle.reserve(letzter);
    for (std::int32_t i = 1; i <= letzter; ++i) (verschiebbar(i) ? quelle : rest).push_back(i);
    const std::int32_t bis = static_cast<std::int32_t>(quelle.size());
    quelle.insert(quelle.end(), rest.begin(), rest.end());
    slotsumordnen(1, quelle);
    for (std::int32_t s = 1; s <= bis; ++s) umgestellt(s);
}
