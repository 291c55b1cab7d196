#include "model/duplikate.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

void duplikate_init() {
    duplikatbereich = 0;
    duplikatnurgleicheparameter = 1;
}

namespace {

// ---- Hashing ---------------------------------------------------------------------------------

// -0.0 equals 0.0, so both must hash alike.
std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v);
}
std::uint64_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);
}

std::size_t mischen(std::size_t h, std::uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return h ^ (static_cast<std::size_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// ---- The frame shared by the searches --------------------------------------------------------

bool imbereich(std::int32_t slot) {
    if (duplikatbereich == 0) return true;
    std::uint8_t planteil = 0, folie = 0;
    planteillesen(slot, planteil);
    if (planteil != aktplanteil) return false;
    if (duplikatbereich == 1) return true;
    folielesen(slot, folie);
    return folie == aktfolie;
}

// Running flag, a cleared abort request, the status text and the gauge at
// 0; the gauge is hidden again however the search ends.
class Suchlauf {
public:
    explicit Suchlauf(const QString& text) : vorher_(vorganglaeuft) {
        vorganglaeuft = 1;
        abbruchflag = 0;
        hookrufen(shellhooks.kopierfortschritt, text, 0);
    }
    ~Suchlauf() {
        hookrufen(shellhooks.kopierfortschritt, QString(), -1);
        vorganglaeuft = vorher_;
    }
    Suchlauf(const Suchlauf&) = delete;
    Suchlauf& operator=(const Suchlauf&) = delete;

    // The gauge at slot a of the descending walk; it changes, and events get
    // through, once per percent. False when the user asked to stop.
    bool schritt(std::int32_t a) {
        const int p = static_cast<int>(std::nearbyint(static_cast<double>(objektanzahl - a) /
                                                      static_cast<double>(objektanzahl) * 100.0));
        if (p != gezeigt_) {
            gezeigt_ = p;
            hookrufen(shellhooks.kopierfortschritt, QString(), p);
        }
        return abbruchflag == 0;
    }

private:
    std::uint8_t vorher_;
    int gezeigt_ = 0;
};

// Walks the slots from the top down. dublette(a) says whether slot a
// equals a survivor above it (and otherwise remembers a as one); a
// duplicate is marked selected. Gives the count, or -1 when stopped.
template <class F>
std::int32_t suchen(const QString& text, F&& dublette) {
    Suchlauf lauf(text);
    std::int32_t anzahl = 0;
    for (std::int32_t a = objektanzahl; a >= 1; --a) {
        // Events get through at each percent; a drawing that shrank in the
        // meantime ends the search like Esc.
        if (a >= 2 && (!lauf.schritt(a) || a > objektanzahl)) {
            auswahlaufhebenstill();
            return -1;
        }
        if (dublette(a)) {
            markierungsetzen(a, 1);
            ++anzahl;
        }
    }
    return anzahl;
}

// Deselects, removes the frame, and says whether there is anything to search.
bool beginnen() {
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
    return objektanzahl > 0;
}

void ergebnismelden(std::int32_t anzahl, bool linien) {
    if (anzahl < 0) return;
    QString frage;
    if (anzahl == 0) {
        platform::showMessage(platform::MsgIcon::Information,
                              linien ? QStringLiteral("Es wurden keine doppelte Linien gefunden")
                                     : QStringLiteral("Es wurden keine doppelte Objekte gefunden"));
        return;
    }
    if (anzahl == 1)
        frage = linien ? QStringLiteral(
                             "Es wurde eine doppelte Linie gefunden. Soll diese Linie gelöscht "
                             "werden?")
                       : QStringLiteral(
                             "Es wurde ein doppeltes Objekt gefunden. Soll dieses Objekt gelöscht "
                             "werden?");
    else
        frage = QStringLiteral("Es wurden ") + QString::number(anzahl) +
                (linien ? QStringLiteral(" doppelte Linien gefunden. Sollen diese Linien nun "
                                         "gelöscht werden?")
                        : QStringLiteral(" doppelte Objekte gefunden. Sollen diese Objekte nun "
                                         "gelöscht werden?"));
    if (platform::showMessage(platform::MsgIcon::Question, frage, platform::MsgButtons::YesNo) !=
        platform::MsgResult::Yes)
        return;
    auswahlvorhanden = 1;
    auswahlloeschen();
    auswahlaufhebenstill();
    hookrufen(shellhooks.neuzeichnen);
    auswahlvorhanden = 0;
}

// A slot of the kind, alive, not yet found and within the scope.
bool kandidat(std::int32_t s, TObjektart art) {
    return objektarten[s] == art && objektlebt(s) && markierungen[s] == 0 && imbereich(s);
}

// ---- Lines -----------------------------------------------------------------------------------

// A line by its end points in a fixed order (so the reversed line gives the
// same key) and, in the strict search, its attributes.
struct Linienschluessel {
    double px, py, qx, qy;
    std::int32_t farbe;
    TLinientyp typ;
    std::uint8_t stift, folie, planteil;
    bool operator==(const Linienschluessel&) const = default;
};

struct Linienhash {
    std::size_t operator()(const Linienschluessel& k) const {
        std::size_t h = 0;
        h = mischen(h, bits(k.px));
        h = mischen(h, bits(k.py));
        h = mischen(h, bits(k.qx));
        h = mischen(h, bits(k.qy));
        h = mischen(h, static_cast<std::uint32_t>(k.farbe));
        h = mischen(h, static_cast<std::uint64_t>(static_cast<std::uint16_t>(k.typ)) << 24 |
                           static_cast<std::uint64_t>(k.stift) << 16 |
                           static_cast<std::uint64_t>(k.folie) << 8 | k.planteil);
        return h;
    }
};

}  // namespace

void doppeltelinienloeschen() {
    const bool streng = duplikatnurgleicheparameter != 0;
    if (!beginnen()) return;
    // The candidates are fixed before the walk, in the saved-selection bytes.
    const std::int32_t ende =
        std::min<std::int32_t>(objektende, std::ssize(markierungsicherung) - 1);
    for (std::int32_t s = 1; s <= ende; ++s)
        markierungsicherung[s] =
            s <= objektanzahl && objektarten[s] == oaLinie && objektlebt(s) && imbereich(s);

    std::unordered_set<Linienschluessel, Linienhash> gesehen;
    gesehen.reserve(static_cast<std::size_t>(objektanzahl));
    const std::int32_t anzahl =
        suchen(QStringLiteral("Doppelte Linien suchen..."), [&](std::int32_t a) {
            if (markierungsicherung[a] == 0) return false;
            const TLiniendaten* d = liniensatz(a);
            // Help lines and the types from 40 on are never reported.
            if (!d || d->linientyp >= 40) return false;
            if (std::isnan(d->x1) || std::isnan(d->y1) || std::isnan(d->x2) || std::isnan(d->y2))
                return false;
            Linienschluessel k{d->x1, d->y1, d->x2, d->y2, 0, d->linientyp, 0, 0, 0};
            if (k.qx < k.px || (k.qx == k.px && k.qy < k.py)) {
                std::swap(k.px, k.qx);
                std::swap(k.py, k.qy);
            }
            if (streng) {
                k.farbe = d->farbe;
                k.stift = d->stift;
                k.folie = d->folie;
                k.planteil = d->planteil;
            }
            if (gesehen.insert(k).second) return false;
            markierungsicherung[a] = 0;
            return true;
        });
    std::fill(markierungsicherung.begin(), markierungsicherung.end(), 0);
    ergebnismelden(anzahl, true);
}

// ---- Circles, arcs and ellipses --------------------------------------------------------------

namespace {

// Centre and first radius match within 0.0001, the second radius within
// 0.001; everything else exactly.
constexpr double mittetoleranz = 0.0001;
constexpr double radiusytoleranz = 0.001;

struct Bogenwerte {
    double mx, my, rx, ry;
    float anfang, ende, drehung;
    TLinientyp typ;
    std::int32_t farbe;
    std::uint8_t stift, folie, planteil;
};

bool bogengleich(const Bogenwerte& a, const Bogenwerte& b) {
    return std::abs(a.mx - b.mx) < mittetoleranz && std::abs(a.my - b.my) < mittetoleranz &&
           std::abs(a.rx - b.rx) < mittetoleranz && std::abs(a.ry - b.ry) < radiusytoleranz &&
           a.anfang == b.anfang && a.ende == b.ende && a.drehung == b.drehung && a.typ == b.typ &&
           a.farbe == b.farbe && a.stift == b.stift && a.folie == b.folie &&
           a.planteil == b.planteil;
}

// A grid cell four tolerances wide: every value within the tolerance of v
// lies in one of at most two neighbouring cells.
std::int64_t zelle(double v, double toleranz) {
    const double q = std::floor(v / (4.0 * toleranz));
    return static_cast<std::int64_t>(std::clamp(q, -1e15, 1e15));
}

// The exact part of an arc and its grid cell.
struct Bogenschluessel {
    float anfang, ende, drehung;
    TLinientyp typ;
    std::int32_t farbe;
    std::uint8_t stift, folie, planteil;
    std::array<std::int64_t, 4> zellen;
    bool operator==(const Bogenschluessel&) const = default;
};

struct Bogenhash {
    std::size_t operator()(const Bogenschluessel& k) const {
        std::size_t h = 0;
        h = mischen(h, bits(k.anfang) << 32 | bits(k.ende));
        h = mischen(h, bits(k.drehung) << 16 | static_cast<std::uint16_t>(k.typ));
        h = mischen(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.farbe)) << 24 |
                           static_cast<std::uint64_t>(k.stift) << 16 |
                           static_cast<std::uint64_t>(k.folie) << 8 | k.planteil);
        for (std::int64_t z : k.zellen) h = mischen(h, static_cast<std::uint64_t>(z));
        return h;
    }
};

}  // namespace

void doppeltekreiseloeschen() {
    const bool streng = duplikatnurgleicheparameter != 0;
    if (!beginnen()) return;

    // The survivors so far by cell; a slot is a duplicate when a survivor
    // above it lies within the tolerances.
    std::unordered_map<Bogenschluessel, std::vector<std::int32_t>, Bogenhash> raster;
    std::vector<Bogenwerte> werte(static_cast<std::size_t>(objektanzahl) + 1);
    raster.reserve(static_cast<std::size_t>(objektanzahl));
    const std::int32_t anzahl =
        suchen(QStringLiteral("Doppelte Kreise und Ellipsen suchen..."), [&](std::int32_t a) {
            if (!kandidat(a, oaBogen)) return false;
            const tbogendaten* d = bogensatz(a);
            if (!d) return false;
            Bogenwerte& w = werte[a];
            w = {d->mittex,
                 d->mittey,
                 d->radiusx,
                 d->radiusy,
                 d->anfangswinkel,
                 d->endwinkel,
                 d->drehung,
                 0,
                 0,
                 0,
                 0,
                 0};
            linientyplesen(a, w.typ);
            if (streng) {
                w.farbe = d->farbe;
                w.stift = d->stift;
                w.folie = d->folie;
                w.planteil = d->planteil;
            }
            // Nothing matches a value that is not a finite number.
            if (!std::isfinite(w.mx) || !std::isfinite(w.my) || !std::isfinite(w.rx) ||
                !std::isfinite(w.ry) || std::isnan(w.anfang) || std::isnan(w.ende) ||
                std::isnan(w.drehung))
                return false;

            const std::array<double, 4> v{w.mx, w.my, w.rx, w.ry};
            const std::array<double, 4> t{mittetoleranz, mittetoleranz, mittetoleranz,
                                          radiusytoleranz};
            std::array<std::int64_t, 4> von{}, bis{};
            for (int k = 0; k < 4; ++k) {
                // A little wider than the tolerance, for the rounding of v +- t.
                von[k] = zelle(v[k] - 1.5 * t[k], t[k]);
                bis[k] = zelle(v[k] + 1.5 * t[k], t[k]);
            }
            Bogenschluessel s{w.anfang == 0.0f ? 0.0f : w.anfang,
                              w.ende == 0.0f ? 0.0f : w.ende,
                              w.drehung == 0.0f ? 0.0f : w.drehung,
                              w.typ,
                              w.farbe,
                              w.stift,
                              w.folie,
                              w.planteil,
                              {}};
            auto& z = s.zellen;
            for (z[0] = von[0]; z[0] <= bis[0]; ++z[0])
                for (z[1] = von[1]; z[1] <= bis[1]; ++z[1])
                    for (z[2] = von[2]; z[2] <= bis[2]; ++z[2])
                        for (z[3] = von[3]; z[3] <= bis[3]; ++z[3]) {
                            const auto it = raster.find(s);
                            if (it == raster.end()) continue;
                            for (std::int32_t b : it->second)
                                if (bogengleich(w, werte[b])) return true;
                        }
            for (int k = 0; k < 4; ++k) z[k] = zelle(v[k], t[k]);
            raster[s].push_back(a);
            return false;
        });
    ergebnismelden(anzahl, false);
}

// ---- Polygons --------------------------------------------------------------------------------

namespace {

// The points a polygon really holds.
std::size_t punktzahl(const Tpolygondaten& d) {
    return std::min({static_cast<std::size_t>(d.anzahl), d.x.size(), d.y.size()});
}

// By slot, not by record: the record is looked up again after events got
// through.
struct Polygonschluessel {
    std::int32_t slot;
    std::size_t hash;
};

struct Polygonhash {
    std::size_t operator()(const Polygonschluessel& k) const { return k.hash; }
};

struct Polygongleich {
    bool streng;
    bool operator()(const Polygonschluessel& ka, const Polygonschluessel& kb) const {
        const Tpolygondaten* pa = polygonsatz(ka.slot);
        const Tpolygondaten* pb = polygonsatz(kb.slot);
        if (!pa || !pb) return false;
        const Tpolygondaten& a = *pa;
        const Tpolygondaten& b = *pb;
        if (a.anzahl != b.anzahl) return false;
        const std::size_t n = punktzahl(a);
        if (punktzahl(b) != n) return false;
        if (streng) {
            if (a.farbe != b.farbe || a.randfarbe != b.randfarbe || a.stift != b.stift ||
                a.linientyp != b.linientyp || a.transparenz != b.transparenz || a.rand != b.rand ||
                a.texturnummer != b.texturnummer)
                return false;
            if (a.texturnummer != 0 && a.texturskalierung != b.texturskalierung) return false;
            if (a.schraffurname != b.schraffurname) return false;
        }
        for (std::size_t k = 0; k < n; ++k)
            if (a.x[k] != b.x[k] || a.y[k] != b.y[k]) return false;
        return true;
    }
};

}  // namespace

void doppeltepolygoneloeschen() {
    const bool streng = duplikatnurgleicheparameter != 0;
    if (!beginnen()) return;

    std::unordered_set<Polygonschluessel, Polygonhash, Polygongleich> gesehen(
        static_cast<std::size_t>(objektanzahl), Polygonhash{}, Polygongleich{streng});
    const std::int32_t anzahl =
        suchen(QStringLiteral("Doppelte Polygone suchen..."), [&](std::int32_t a) {
            if (!kandidat(a, oaPolygon)) return false;
            const Tpolygondaten* d = polygonsatz(a);
            if (!d) return false;
            const std::size_t n = punktzahl(*d);
            std::size_t h = mischen(0, d->anzahl);
            for (std::size_t k = 0; k < n; ++k) {
                // A point that is no number equals nothing.
                if (std::isnan(d->x[k]) || std::isnan(d->y[k])) return false;
                h = mischen(h, bits(d->x[k]));
                h = mischen(h, bits(d->y[k]));
            }
            return !gesehen.insert({a, h}).second;
        });
    ergebnismelden(anzahl, false);
}

// ---- Slots sharing one record ----------------------------------------------------------------

void identischeobjekteloeschen() {
    if (!beginnen()) return;
    std::unordered_set<std::int32_t> gesehen;
    gesehen.reserve(static_cast<std::size_t>(objektanzahl));
    const std::int32_t anzahl =
        suchen(QStringLiteral("Doppelte Objekte suchen..."), [&](std::int32_t a) {
            if (objektarten[a] != oaPolygon || !objektlebt(a) || markierungen[a] != 0) return false;
            return !gesehen.insert(poolindizes[a]).second;
        });
    ergebnismelden(anzahl, false);
}
