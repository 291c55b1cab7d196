/*
 * Finds which kinds of objects are on screen by walking the slots in ascending order, asking the
 * draw test about each and raising a flag per kind. befehlszustandermitteln walks all slots in one
 * go. befehlszustandaktuell goes through auffrischen, which keeps the flags per run of slots in
 * speicher and walks a run again when the hash of its inputs, the switches or the group state it
 * starts from has changed. Both add the transparency and layer flags last. The walks carry the
 * group nesting in the globals gruppentiefe and gruppezeichnen and so overwrite them.
 */
#include "shell/befehlszustand.h"

#include "model/attribute.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/renderzustand.h"
#include "render/zeichentest.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

bool hilfslinie(TLinientyp t) {
    return t >= 50 && t <= 70;
}

// One slot can raise several flags: kind 2 with line type -5, no hatch and texture 3 raises
// kreise, flaechen and texturen. Kinds 4 and 5 get kurven after the switch; kind 3 can raise only
// the fill flags.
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
            // A group counts by its exact name; a slot without a group record raises nothing.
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
    // Among negative line types, those below -100 with a hatch name give schraffuren, -99 to -1
    // with a texture number above 0 give texturen, and -100 gives neither. flaechen depends on the
    // empty hatch name alone.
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

// The kind flags of slots von..bis, from the group state the pass has; the
// transparency flag holds whether one of them is transparent.
void teilermitteln(std::int32_t von, std::int32_t bis, Befehlszustand& z) {
    // The order matters, because the group state left after one slot counts for the slots behind
    // it.
    for (std::int32_t s = von; s <= bis; ++s) {
        std::uint8_t planteil = 0;
        if (!objektzeichenbar(s, platform::TargetKind::Screen, planteil)) continue;
        artbestimmen(s, z);
        if (!z[Befehlsart::transparenzen] && objekttransparent(s))
            z[Befehlsart::transparenzen] = true;
    }
}

void ebenenflags(Befehlszustand& z) {
    // A layer or sublayer number out of range reads entry 0 instead of running past the tables.
    const int p = aktplanteil >= 1 && aktplanteil <= maxplanteile ? aktplanteil : 0;
    const int f = aktfolie >= 1 && aktfolie <= maxfolien ? aktfolie : 0;
    z[Befehlsart::ebeneloeschen] = !planteilnamen[2].isEmpty() && planteilgeschuetzt[p] == 0;
    z[Befehlsart::ebeneaendern] = planteilgeschuetzt[p] == 0;
    z[Befehlsart::folieaendern] = planteilgeschuetzt[p] == 0 && foliegeschuetzt[p][f] == 0;
    z[Befehlsart::immer] = true;
}

// The transparency flag counts only while transparency is shown; it sets
// transparenzvorhanden as the renderer's check does.
void transparenzuebernehmen(Befehlszustand& z) {
    z[Befehlsart::transparenzen] = transparenzzeigen == 1 && z[Befehlsart::transparenzen];
    transparenzvorhanden = z[Befehlsart::transparenzen] ? 1 : 0;
}

// ---- Kept state -------------------------------------------------------------------------

constexpr std::int32_t teilgroesse = 65536;

// A hash; four lanes side by side, so that the multiplications overlap.
class Streuwert {
public:
    template <class T>
    void wert(const T& v) {
        // Hashing raw bytes makes sense only for plain values and arrays; a std::vector would
        // contribute its pointers, and the assert rejects it.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(reinterpret_cast<const unsigned char*>(&v), sizeof(T));
    }
    // Slots count from 1, so the column needs more than bis entries. An empty range or a column
    // that is too short adds nothing to the hash.
    template <class T>
    void spalte(const std::vector<T>& v, std::int32_t von, std::int32_t bis) {
        if (von >= 1 && bis >= von && std::size_t(bis) < v.size())
            bytes(reinterpret_cast<const unsigned char*>(v.data() + von),
                  sizeof(T) * std::size_t(bis - von + 1));
    }
    // Whether each slot is alive at the current step, not its step byte:
    // a new step leaves the runs of older objects as they were.
    void lebend(std::int32_t von, std::int32_t bis) {
        // Packs 64 slots into a word, one bit each. When aktundostufe goes from 4 to 5, a slot
        // with step 3 keeps its 1, while one with step 5 turns from 0 to 1 and changes the hash.
        std::uint64_t w = 0;
        int n = 0;
        for (std::int32_t s = von; s <= bis; ++s) {
            const std::int8_t u = undostufen[s];
            w = (w << 1) | std::uint64_t(u >= 1 && u <= aktundostufe);
            if (++n == 64) {
                wert(w);
                w = 0, n = 0;
            }
        }
        wert(w);
    }
    // The different odd factors keep two equal lanes from cancelling each other in the XOR.
    std::uint64_t ergebnis() const { return h_[0] ^ (h_[1] * 3) ^ (h_[2] * 5) ^ (h_[3] * 7) ^ n_; }

private:
    void bytes(const unsigned char* p, std::size_t n) {
        constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32)
            for (int l = 0; l < 4; ++l) {
                std::uint64_t w;
                std::memcpy(&w, p + i + 8 * l, 8);
                h_[l] = (h_[l] ^ w) * k;
                // A multiplication carries changes only towards the high bits; the shift brings
                // them back down before the next round.
                h_[l] ^= h_[l] >> 29;
            }
        for (; i < n; ++i) h_[0] = (h_[0] ^ p[i]) * k;
        // The length goes in as well, so the same bytes split differently between calls give
        // another result.
        n_ = n_ * 31 + n;
    }
    std::uint64_t h_[4] = {1, 2, 3, 4};
    std::uint64_t n_ = 0;
};

// Everything the kind flags are read from that is not a slot's own.
std::uint64_t schaltschluessel() {
    Streuwert k;
    k.wert(auswahlvorhanden);
    // A switch that the draw test or artbestimmen reads has to be hashed here; otherwise a change
    // of it reaches the kept flags only as the rotation in auffrischen comes round to each run.
    for (std::uint8_t v : {alleebenensichtbar,
                           hilfslinienaufebenen,
                           aktplanteil,
                           aktfolie,
                           planteilanzeigemodus,
                           vermassungzeigen,
                           bitmapszeigen,
                           verlaeufezeigen,
                           flaechenzeigen,
                           beschriftungenzeigen,
                           hilfslinienzeigen,
                           linienzeigen,
                           schraffurenzeigen,
                           schraffurraenderzeigen,
                           symbolezeigen,
                           transparenzzeigen,
                           druckaktiv,
                           hilfsliniennichtdrucken,
                           nurauswahlzeichnen,
                           auswahldrucken,
                           wmfexport,
                           nuraktuelleebene,
                           nuraktuelleunterebene})
        k.wert(v);
    k.wert(planteilsichtbar);
    k.wert(aktivefolie);
    k.wert(folienanzeigemodus);
    k.wert(foliesichtbar);
    return k.ergebnis();
}

struct Lauf {
    std::int32_t von, bis;
};

// With 70000 objects, run 0 covers slots 1 to 65536 and run 1 slots 65537 to 70000.
Lauf lauf(std::size_t k) {
    const std::int32_t von = std::int32_t(k) * teilgroesse + 1;
    return {von, std::min(objektanzahl, von + teilgroesse - 1)};
}

// What a run's flags are read from among the slots' own values: kind,
// record number (which moves with the slot), life and selection.
std::uint64_t laufschluessel(std::size_t k) {
    const Lauf l = lauf(k);
    Streuwert h;
    // The end slot makes the last run's key change when objects are added to it or removed from
    // it.
    h.wert(l.bis);
    h.spalte(objektarten, l.von, l.bis);
    h.spalte(poolindizes, l.von, l.bis);
    h.spalte(markierungen, l.von, l.bis);
    h.lebend(l.von, l.bis);
    return h.ergebnis();
}

struct Gruppenstand {
    std::int32_t tiefe = 0;
    std::uint8_t zeichnen = 0;
    bool operator==(const Gruppenstand&) const = default;
};

struct Zustandsspeicher {
    bool gueltig = false;
    std::uint64_t schalter = 0;
    std::vector<Befehlszustand> teile;      // per run of teilgroesse slots
    std::vector<std::uint64_t> schluessel;  // per run
    std::vector<Gruppenstand> anfaenge;     // the group state at each run's start, and at the end
    std::size_t naechster = 0;              // the run walked again next in any case
};

Zustandsspeicher speicher;

// Rounds up: 65536 objects make one run, 65537 make two, and none makes zero.
std::size_t teilanzahl() {
    return std::size_t(std::max(objektanzahl, 0) + teilgroesse - 1) / teilgroesse;
}

// Walks run k from its kept group state; true when the state at its end
// differs from what the next run was walked from.
bool teilermitteln(std::size_t k) {
    // anfaenge[k] must already be up to date and anfaenge[k + 1] must exist, so runs are walked
    // from front to back after the vectors are sized.
    const Lauf l = lauf(k);
    gruppentiefe = speicher.anfaenge[k].tiefe;
    gruppezeichnen = speicher.anfaenge[k].zeichnen;
    Befehlszustand z;
    teilermitteln(l.von, l.bis, z);
    speicher.teile[k] = z;
    const Gruppenstand ende{gruppentiefe, gruppezeichnen};
    const bool anders = !(speicher.anfaenge[k + 1] == ende);
    speicher.anfaenge[k + 1] = ende;
    return anders;
}

void auffrischen() {
    const std::uint64_t schalter = schaltschluessel();
    const std::size_t n = teilanzahl();
    const bool alles = !speicher.gueltig || speicher.schalter != schalter;
    // With 0 here no run counts as known, so the loop walks every one. Otherwise only runs beyond
    // the former count are new.
    const std::size_t vorher = alles ? 0 : speicher.teile.size();
    speicher.gueltig = true;
    speicher.schalter = schalter;
    speicher.teile.resize(n);
    speicher.schluessel.resize(n);
    speicher.anfaenge.resize(n + 1);
    // The first run starts outside any group.
    speicher.anfaenge[0] = {};
    if (speicher.naechster >= n) speicher.naechster = 0;
    bool weiter = false;  // the group state a run starts from has changed
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t h = laufschluessel(k);
        // A run is skipped only if it existed before, starts from the same group state, has the
        // same key and is not the one due in rotation.
        if (k < vorher && !weiter && h == speicher.schluessel[k] && k != speicher.naechster)
            continue;
        speicher.schluessel[k] = h;
        // The result decides about the next run only: if run 2 ends as it did before, run 3 may be
        // skipped again, so a change in grouping spreads no further than it has an effect.
        weiter = teilermitteln(k);
    }
    // With three runs, each is walked at least once in three calls.
    if (n > 0) speicher.naechster = (speicher.naechster + 1) % n;
}

}  // namespace

Befehlszustand befehlszustandermitteln() {
    Befehlszustand z;
    // The walk starts at slot 1, so group state left over from an earlier pass must not leak into
    // it. The kept runs in speicher are neither read nor changed.
    gruppentiefe = 0;
    gruppezeichnen = 0;
    teilermitteln(1, objektanzahl, z);
    transparenzuebernehmen(z);
    ebenenflags(z);
    return z;
}

Befehlszustand befehlszustandaktuell() {
    auffrischen();
    Befehlszustand z;
    // A kind is present if any run has it. The runs keep the raw transparency flag; the display
    // switch is applied once, to the merged result.
    for (const Befehlszustand& t : speicher.teile)
        for (int a = 0; a < static_cast<int>(Befehlsart::anzahl); ++a) z.art[a] |= t.art[a];
    transparenzuebernehmen(z);
    ebenenflags(z);
    return z;
}

Befehlszustand ebenenzustandermitteln() {
    // The kind flags stay false and transparenzvorhanden is left alone.
    Befehlszustand z;
    ebenenflags(z);
    return z;
}

void befehlszustand_init() {
    // Clears gueltig too, which makes the next befehlszustandaktuell walk every run.
    speicher = Zustandsspeicher{};
}
