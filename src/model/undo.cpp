#include "model/undo.h"

#include <QString>
#include <exception>
#include <new>
#include <vector>

#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"

namespace {

void befehlesetzen(bool undo, bool redo) {
    undobefehlaktiv = undo ? 1 : 0;
    redobefehlaktiv = redo ? 1 : 0;
    hookrufen(shellhooks.undobefehleaktualisieren);
}

// An exception inside undo, redo or a snapshot means the store can no longer
// be trusted: the emergency save takes over where the shell provides it.
template <class F>
void geschuetzt(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        if (!shellhooks.notsicherung) throw;
        shellhooks.notsicherung();
    }
}

// Ten steps down: positive bytes lose ten (at least 1 stays), negative ones
// gain ten (at most -1 stays).
std::int8_t zehnzurueck(std::int8_t b) {
    if (b > 0) return static_cast<std::int8_t>(b - 10 < 1 ? 1 : b - 10);
    if (b < 0) return static_cast<std::int8_t>(b + 10 >= 0 ? -1 : b + 10);
    return 0;
}

void stufentauschen(std::int32_t slot) { std::swap(undostufen[slot], undotauschstufen[slot]); }

// Deep copy of a record into a new cell of the same pool; 0 for kinds
// without a record.
std::int32_t recordkopieren(TObjektart art, std::int32_t zelle) {
    std::int32_t ziel = 0;
    mitpool(art, [&](auto& pool) {
        const auto* quelle = pool.satz(zelle);
        if (!quelle) return;
        auto kopie = *quelle;
        while ((ziel = pool.freiezelle(1)) == 0) pool.vergroessern();
        pool.anlegen(ziel, std::move(kopie));
    });
    return ziel;
}

// Fills slot ziel with the copy of slot quelle: same kind, the copied record
// in zelle, the old state as a removed object of step c.
void kopiebelegen(std::int32_t quelle, std::int32_t ziel, std::int32_t zelle, std::int8_t c) {
    speichergeaendert();
    fuerjedeslotspalte([&](auto& spalte) { spalte[ziel] = 0; });
    objektarten[ziel] = objektarten[quelle];
    poolindizes[ziel] = zelle;
    ausblendflags[ziel] = ausblendflags[quelle];
    undostufen[ziel] = static_cast<std::int8_t>(-c);
    undotauschstufen[ziel] = undostufen[quelle];
}

// The snapshot in one pass over the list: every run of selected slots is
// followed by copies of its objects. The records are copied first, so that
// running out of memory leaves the list untouched.
bool schnappschuss(std::int8_t c) {
    std::vector<std::int32_t> zellen;
    try {
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierungen[i]) zellen.push_back(recordkopieren(objektarten[i], poolindizes[i]));
    } catch (const std::bad_alloc&) {
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= objektanzahl && n < std::int32_t(zellen.size()); ++i)
            if (markierungen[i])
                if (std::int32_t z = zellen[n++])
                    mitpool(objektarten[i], [&](auto& pool) { pool.freigeben(z); });
        throw;
    }
    const std::int32_t anzahl = static_cast<std::int32_t>(zellen.size());
    if (anzahl == 0) return true;
    while (objektende + anzahl >= slotkapazitaet)
        if (!objektlistevergroessern()) return false;
    // Walking down, every slot moves up into its final place before the cell
    // it came from is needed again. rest = selected slots at or below r.
    std::int32_t rest = anzahl;
    for (std::int32_t r = objektende; r >= 1 && rest > 0; --r) {
        if (r > objektanzahl || !markierungen[r]) {
            slotkopieren(r, r + rest);
            continue;
        }
        std::int32_t a = r;  // the run is a..r
        while (a > 1 && markierungen[a - 1]) --a;
        const std::int32_t laenge = r - a + 1;
        rest -= laenge;
        for (std::int32_t j = laenge - 1; j >= 0; --j)
            kopiebelegen(a + j, a + rest + laenge + j, zellen[rest + j], c);
        for (std::int32_t j = laenge - 1; j >= 0; --j) {
            const std::int32_t neu = a + j + rest;
            if (rest != 0) slotkopieren(a + j, neu);
            undostufen[neu] = c;
            undotauschstufen[neu] = static_cast<std::int8_t>(-c);
        }
        r = a;
    }
    objektanzahl += anzahl;
    objektende += anzahl;
    return true;
}

// Remembered slot numbers follow the moved slots.
void gemerkteslotsnachfuehren() {
    std::int32_t erster = 0, zweiter = 0;
    for (std::int32_t i = 1; i <= objektanzahl && zweiter == 0; ++i) {
        if (!markierungen[i]) continue;
        (erster == 0 ? erster : zweiter) = i;
    }
    if (gewaehltesobjekt1 != 0 || gewaehltesobjekt2 != 0) {
        const bool reihenfolge = gewaehltesobjekt1 < gewaehltesobjekt2 || gewaehltesobjekt2 == 0;
        gewaehltesobjekt1 = reihenfolge ? erster : zweiter;
        gewaehltesobjekt2 = reihenfolge ? zweiter : erster;
    }
    if (bildobjekt != 0) bildobjekt = erster;
    if (bearbeiteterfliestext != 0) bearbeiteterfliestext = erster;
}

}  // namespace

// ---- Steps -------------------------------------------------------------------

void undo_init() {
    for (std::int32_t i = 0; i <= slotkapazitaet && i < std::int32_t(undostufen.size()); ++i) {
        undostufen[i] = 0;
        undotauschstufen[i] = 0;
    }
    aktundostufe = 0;
    maxundostufe = 0;
    befehlesetzen(false, false);
}

void undoneuesobjekt(std::int32_t slot) {
    undostufesetzen(slot, aktundostufe);
    undotauschstufesetzen(slot, 0);
}

void undoschrittbeginnen() {
    aktundostufe = static_cast<std::int8_t>(aktundostufe + 1);
    if (aktundostufe <= maxundostufe) redoverwerfen();
    maxundostufe = aktundostufe;
    if (aktundostufe > undotiefe + 10) {
        for (std::int32_t i = 1; i <= objektende; ++i) {
            undostufen[i] = zehnzurueck(undostufen[i]);
            undotauschstufen[i] = zehnzurueck(undotauschstufen[i]);
        }
        aktundostufe = static_cast<std::int8_t>(aktundostufe - 10);
        maxundostufe = static_cast<std::int8_t>(maxundostufe - 10);
    }
    undoverdichten();
    befehlesetzen(true, false);
}

void redoverwerfen() {
    const std::int8_t c = aktundostufe;
    speicherumbau = 1;
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (undotauschstufen[i] <= -c) undotauschstufen[i] = 0;
    slotsauskaemmen(objektende, [c](std::int32_t s) { return undotauschstufen[s] >= c; });
    if (objektanzahl > objektende) objektanzahl = objektende;
    speicherumbau = 0;
}

void undoverdichten() {
    speicherumbau = 1;
    const std::int8_t m = maxundostufe;
    slotsauskaemmen(objektende, [m](std::int32_t s) {
        return undostufen[s] == -1 || undostufen[s] >= m;
    });
    speicherumbau = 0;
}

void undoausfuehren() {
    geschuetzt([] {
        if (aktundostufe <= 0) return;
        const std::int8_t o = aktundostufe;
        aktundostufe = static_cast<std::int8_t>(o - 1);
        for (std::int32_t i = 1; i <= objektende; ++i)
            if (undostufen[i] == -o || undotauschstufen[i] == -o) stufentauschen(i);
        const bool undo = !(aktundostufe == 0 || (aktundostufe == 1 && maxundostufe > 1));
        befehlesetzen(undo, true);
    });
}

void redoausfuehren() {
    geschuetzt([] {
        if (aktundostufe >= maxundostufe) return;
        const std::int8_t n = static_cast<std::int8_t>(aktundostufe + 1);
        aktundostufe = n;
        for (std::int32_t i = 1; i <= objektende; ++i)
            if (undotauschstufen[i] == -n || undostufen[i] == -n) stufentauschen(i);
        befehlesetzen(true, aktundostufe != maxundostufe);
    });
}

void auswahlloeschen() {
    undoschrittbeginnen();
    const std::int8_t c = aktundostufe;
    for (std::int32_t i = 1; i <= objektende; ++i) {
        if (!markierungen[i]) continue;
        undotauschstufen[i] = undostufen[i];
        undostufen[i] = static_cast<std::int8_t>(-c);
        markierungen[i] = 0;
    }
    zeichnunggeaendert = 1;
}

void undosichern() {
    hookrufen(shellhooks.wartecursor, true);
    const bool gleicherzug = sicherungswerkzeug == aktwerkzeug && aktwerkzeug == 119 && strgtaste != 1;
    if (!gleicherzug && objektanzahl > 0) {
        geschuetzt([] {
            const std::int32_t farbe = aktfarbe;
            const TLinientyp typ = aktlinientyp;
            const std::uint8_t stift = aktstift;
            undoschrittbeginnen();
            schnappschuss(aktundostufe);
            aktfarbe = farbe;
            aktlinientyp = typ;
            aktstift = stift;
            gemerkteslotsnachfuehren();
        });
    }
    sicherungswerkzeug = aktwerkzeug;
    hookrufen(shellhooks.wartecursor, false);
}

int undoschritteanzeige() { return maxundostufe < 2 ? aktundostufe : aktundostufe - 1; }
int redoschritteanzeige() { return maxundostufe - aktundostufe; }
