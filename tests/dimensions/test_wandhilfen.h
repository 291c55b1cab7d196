// Walls as the wall tools leave them in the store, and readers of what the
// merge made of them, for the wall tests and the merge benchmark.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "dimensions/wandroutinen.h"
#include "dimensions/wandverschmelzen.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/wandgeometrie.h"

namespace wandplan {

struct Strecke {
    double x1, y1, x2, y2;
};

inline void anlegen(std::int32_t s, std::uint8_t planteil) {
    undoneuesobjekt(s);
    planteilsetzen(s, planteil);
}

struct Wandplan {
    std::vector<Strecke> waende;
};

// Walls along the lines of an n x n grid, one to three cells long. No two share a stretch;
// at a grid point at most two walls end, or one ends on one passing, or
// two pass (a crossing).
inline Wandplan planerzeugen(unsigned saat, int anzahl, int n, double raster) {
    std::mt19937 zufall(saat);
    std::set<std::array<int, 3>> kanten;                        // x, y, direction of a unit edge
    std::map<std::pair<int, int>, std::pair<int, int>> punkte;  // ends, passes
    Wandplan plan;
    for (int versuch = 0; versuch < anzahl * 20 && static_cast<int>(plan.waende.size()) < anzahl;
         ++versuch) {
        const int x = static_cast<int>(zufall() % n), y = static_cast<int>(zufall() % n);
        const bool waagerecht = zufall() % 2, rueckwaerts = zufall() % 2;
        const int laenge = 1 + static_cast<int>(zufall() % 3);
        const int x2 = waagerecht ? x + laenge : x, y2 = waagerecht ? y : y + laenge;
        if (x2 >= n || y2 >= n) continue;
        bool frei = true;
        for (int i = 0; i < laenge && frei; ++i)
            frei = !kanten.count({waagerecht ? x + i : x, waagerecht ? y : y + i, waagerecht});
        // The counts at the grid points the wall touches, as they would be.
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> neu;
        for (int i = 0; i <= laenge; ++i) {
            const std::pair<int, int> p{waagerecht ? x + i : x, waagerecht ? y : y + i};
            auto z = punkte.count(p) ? punkte[p] : std::pair<int, int>{0, 0};
            if (i == 0 || i == laenge)
                ++z.first;
            else
                ++z.second;
            const auto [e, t] = z;
            frei = frei && ((t == 0 && e <= 2) || (t == 1 && e <= 1) || (t == 2 && e == 0));
            neu.push_back({p, z});
        }
        if (!frei) continue;
        for (const auto& [p, z] : neu) punkte[p] = z;
        for (int i = 0; i < laenge; ++i)
            kanten.insert({waagerecht ? x + i : x, waagerecht ? y : y + i, waagerecht});
        Strecke s{x * raster, y * raster, x2 * raster, y2 * raster};
        if (rueckwaerts) s = {s.x2, s.y2, s.x1, s.y1};
        plan.waende.push_back(s);
    }
    return plan;
}

// A wall group "Mauerlinien" around the axis (x1, y1) -> (x2, y2): face A on
// the left of the axis (seen with y growing downwards), face B on the right,
// each half the thickness away, then the filled polygon. With polygon false
// the wall has none (as the walls of a room).
inline std::int32_t wand(double x1, double y1, double x2, double y2, double dicke = 240.0,
                         std::uint8_t planteil = 1, bool polygon = true, TLinientyp linientyp = 1) {
    const double l = std::hypot(x2 - x1, y2 - y1);
    const double nx = (y2 - y1) / l * dicke / 2, ny = -(x2 - x1) / l * dicke / 2;
    const std::int32_t g = objektanzahl + 1;
    neuergruppenname = QStringLiteral("Mauerlinien");
    aktplanteil = planteil;
    gruppenanfanganfuegen();
    anlegen(objektanzahl, planteil);
    aktlinientyp = linientyp;
    const Strecke seiten[3] = {{x1 + nx, y1 + ny, x2 + nx, y2 + ny},
                               {x1 - nx, y1 - ny, x2 - nx, y2 - ny},
                               {x1, y1, x2, y2}};
    for (const Strecke& s : seiten) {
        linieanfuegen_typ11(4, 0, 0, 0, 0);
        linienkoordinatensetzen(objektanzahl, s.x1, s.y1, s.x2, s.y2);
        linientypsetzen(objektanzahl, linientyp);
        anlegen(objektanzahl, planteil);
    }
    if (polygon) {
        const Strecke& a = seiten[0];
        const Strecke& b = seiten[1];
        const double px[7] = {a.x1, a.x2, (a.x2 + b.x2) / 2, b.x2, b.x1, (b.x1 + a.x1) / 2, a.x1};
        const double py[7] = {a.y1, a.y2, (a.y2 + b.y2) / 2, b.y2, b.y1, (b.y1 + a.y1) / 2, a.y1};
        for (int i = 0; i < 7; ++i) {
            punktex[i] = px[i];
            punktey[i] = py[i];
        }
        punktanzahl = 7;
        aktlinientyp = -1;
        polygonanfuegen(5);
        polygonpunktesetzen(objektanzahl, 7);
        anlegen(objektanzahl, planteil);
    }
    gruppenendeanfuegen();
    anlegen(objektanzahl, planteil);
    aktlinientyp = 1;
    return g;
}

// The live outline lines (kind 12) of a layer, in slot order.
inline std::vector<Strecke> umrisse(std::uint8_t planteil = 1) {
    std::vector<Strecke> r;
    for (std::int32_t s = 1; s <= objektende; ++s) {
        if (objekttyplesen(s) != oaWand || !objektlebt(s)) continue;
        std::uint8_t p = 0;
        planteillesen(s, p);
        if (p != planteil) continue;
        Strecke l{};
        linienkoordinatenlesen(s, l.x1, l.y1, l.x2, l.y2);
        r.push_back(l);
    }
    return r;
}

// Every byte the merge may change: kinds, undo bytes, selection, line and
// polygon records and group names, slot by slot.
inline std::vector<unsigned char> speicherabbild() {
    std::vector<unsigned char> b;
    const auto rein = [&](const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
    };
    rein(&objektanzahl, sizeof objektanzahl);
    rein(&objektende, sizeof objektende);
    for (std::int32_t s = 1; s <= objektende; ++s) {
        rein(&objektarten[s], 1);
        rein(&undostufen[s], 1);
        rein(&undotauschstufen[s], 1);
        rein(&markierungen[s], 1);
        if (const TLiniendaten* d = liniensatz(s)) {
            const double v[4] = {d->x1, d->y1, d->x2, d->y2};
            rein(v, sizeof v);
            rein(&d->farbe, sizeof d->farbe);
            rein(&d->linientyp, sizeof d->linientyp);
            rein(&d->stift, 1);
            rein(&d->folie, 1);
            rein(&d->planteil, 1);
        } else if (const Tpolygondaten* p = polygonsatz(s)) {
            rein(&p->anzahl, sizeof p->anzahl);
            for (int i = 0; i < p->anzahl; ++i) {
                rein(&p->x[i], sizeof(double));
                rein(&p->y[i], sizeof(double));
            }
        }
    }
    return b;
}

}  // namespace wandplan
