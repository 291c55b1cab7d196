/*
 * Joins the pixel runs in vektorliste into longer ones and lays what remains over the bitmap as
 * line objects. The list is filled through rastervektoranfuegen; vektorenuebertragen then runs the
 * merge phases in order, converts pixel positions to drawing coordinates, appends the lines and
 * empties the list. In a merge the later vector takes over a point of the earlier one, which is
 * only flagged in geloescht, so list positions stay valid throughout. Phase 1 has to run first
 * because it clears the abbruchflag that ends the others.
 */
#include "raster/vektorscanner.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "model/global.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bitmapfunktionen.h"

void vektorlisteleeren() {
    // clear() would keep the capacity; after the swap the temporary owns the old memory and frees
    // it at the end of the statement. Element 0 goes as well.
    std::vector<TRastervektor>().swap(vektorliste);
    vektoranzahl = 0;
}

void rastervektoranfuegen(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::int16_t breite, TRastervektorart art, std::int32_t farbe) {
    // Fills the unused element 0, so the first real vector lands at position 1. The count is set
    // last: if push_back throws, it still matches the list.
    if (vektorliste.empty()) vektorliste.emplace_back();
    vektorliste.push_back({x1, y1, x2, y2, art, breite, farbe, 0});
    vektoranzahl = static_cast<std::int32_t>(vektorliste.size()) - 1;
}

namespace {

// One phase: the kind it merges, the key taken from i's end (or start, phase
// 2) moved by (kx, ky), the point of j compared with it (its start, or its end
// in phase 2) allowed to lie at a or a + dx and b or b + dy, and the point of
// i that j takes over.
struct Phase {
    TRastervektorart art;
    bool schluesselvomende;
    int kx, ky;
    int dx, dy;
    bool jende;
    int versatz;  // progress offset
};

struct Punkt {
    std::int32_t farbe, x, y;
    bool operator==(const Punkt&) const = default;
};

struct Punkthash {
    std::size_t operator()(const Punkt& p) const {
        std::uint64_t h = static_cast<std::uint32_t>(p.x) * 0x9E3779B97F4A7C15ull;
        // y occupies the upper 32 bits, so the closing shift folds it down into the low bits too.
        // The casts turn a negative coordinate, such as the key x = -1, into a defined bit
        // pattern.
        h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y)) << 32) ^
             static_cast<std::uint32_t>(p.farbe) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Phase 1: i from (10,5) to (14,5) has the key (14,6), so a j starting at (14,6) or (15,6) fits; a
// j from (15,6) to (19,6) becomes (10,5) to (19,6). Phase 2 mirrors this: j's end may lie at
// (10,6) or (9,6), and j takes over i's end.
constexpr Phase phasen[8] = {
    {1, true, 0, 1, 1, 0, false, 0},   {1, false, 0, 1, -1, 0, true, 12},
    {2, true, 1, 0, 0, 1, false, 25},  {2, true, -1, 0, 0, 1, false, 37},
    {3, true, 0, 0, 1, 1, false, 50},  {3, true, 0, 0, 1, -1, false, 62},
    {4, true, 0, 0, -1, 1, false, 75}, {3, true, 0, 0, -1, -1, false, 87},
};

bool passt(int wert, int a, int d) {
    return wert == a || (d != 0 && wert == a + d);
}

// Widths may differ by 2 at most: 5 and 7 fit, 5 and 8 do not. j keeps its own breite in a
// takeover, so a chain is checked link by link and its outer runs may differ by more.
bool breitenpassen(const TRastervektor& vi, const TRastervektor& vj) {
    return std::abs(static_cast<std::uint16_t>(vj.breite) - static_cast<std::uint16_t>(vi.breite)) <
           3;
}

// The key of i and the takeover of its point by j.
void schluessel(const Phase& p, const TRastervektor& vi, int& a, int& b) {
    a = (p.schluesselvomende ? vi.x2 : vi.x1) + p.kx;
    b = (p.schluesselvomende ? vi.y2 : vi.y1) + p.ky;
}

// Writes the point of j that is compared, not the one j will later search from. When the walk
// reaches j, its key is therefore unchanged and a chain can grow on within the same phase.
void uebernehmen(const Phase& p, const TRastervektor& vi, TRastervektor& vj) {
    if (p.jende) {
        vj.x2 = vi.x2;
        vj.y2 = vi.y2;
    } else {
        vj.x1 = vi.x1;
        vj.y1 = vi.y1;
    }
}

// Progress, live count and cancel poll around the walk of one phase.
class Phasenbuchhaltung {
public:
    explicit Phasenbuchhaltung(const Phase& p) : p_(p) {}
    void vor(std::int32_t i, std::int32_t n) {
        // The walk keeps i below n, so n is at least 2 here and the rounded share is 0 to 12;
        // phase 8 ends at 99 at most.
        const int wert = static_cast<int>(std::nearbyint(100.0 * i / n / 8.0)) + p_.versatz;
        if (wert == letzter_) return;
        letzter_ = wert;
        hookrufen(bitmaphooks.fortschrittsetzen, wert);
        hookrufen(bitmaphooks.ereignisseverarbeiten);
    }
    void nachsuche(bool gefunden) {
        // Counts searches, not hits: the live count is shown at the first successful search after
        // at least 26 others.
        if (gefunden && zaehler_ > 25) {
            hookrufen(bitmaphooks.vektoranzahlzeigen, vektoranzahl - zusammengefasst);
            hookrufen(bitmaphooks.ereignisseverarbeiten);
            zaehler_ = 0;
        } else {
            ++zaehler_;
        }
    }

private:
    const Phase& p_;
    int letzter_ = -1;
    int zaehler_ = 0;
};

const Phase* phasevon(int phase) {
    if (phase < 1 || phase > 8) return nullptr;
    if (phase == 1) abbruchflag = 0;
    return &phasen[phase - 1];
}

// The partners of a phase by colour and the point of j that is compared (its
// start, or its end in phase 2). Only live vectors of the phase's kind are in
// it; a vector moves to its new point's bucket when it takes over a point.
class Partnerindex {
public:
    explicit Partnerindex(const Phase& p) : p_(p) {
        for (std::int32_t j = 1; j <= vektoranzahl; ++j) {
            const TRastervektor& v = vektorliste[j];
            if (v.geloescht == 0 && v.art == p.art) eimer_[schluesselvon(v)].push_back(j);
        }
    }

    // The live partners j > i whose compared point lies at one of the four
    // places, in list order.
    void kandidaten(const TRastervektor& vi, std::int32_t i, std::vector<std::int32_t>& r) const {
        r.clear();
        int a = 0, b = 0;
        schluessel(p_, vi, a, b);
        const int xs[2] = {a, a + p_.dx}, ys[2] = {b, b + p_.dy};
        // An offset of 0 would name the same place twice and list its partners twice, so that axis
        // is then tried once.
        for (int u = 0; u < (p_.dx != 0 ? 2 : 1); ++u)
            for (int w = 0; w < (p_.dy != 0 ? 2 : 1); ++w) {
                const auto it = eimer_.find({vi.farbe, xs[u], ys[w]});
                if (it == eimer_.end()) continue;
                // The test j > i also keeps out merged vectors: they stay in their buckets, but
                // the walk has already passed them.
                for (std::int32_t j : it->second)
                    if (j > i) r.push_back(j);
            }
        // Up to four buckets are joined here, and verschieben appends at a bucket's tail, so list
        // order has to be restored.
        std::sort(r.begin(), r.end());
    }

    // alt must be the key under which j is filed now; in another existing bucket find would miss j
    // and erase would get the end iterator.
    void verschieben(std::int32_t j, const Punkt& alt) {
        auto it = eimer_.find(alt);
        if (it != eimer_.end()) {
            auto& liste = it->second;
            liste.erase(std::find(liste.begin(), liste.end(), j));
            if (liste.empty()) eimer_.erase(it);
        }
        eimer_[schluesselvon(vektorliste[j])].push_back(j);
    }

    Punkt schluesselvon(const TRastervektor& v) const {
        return p_.jende ? Punkt{v.farbe, v.x2, v.y2} : Punkt{v.farbe, v.x1, v.y1};
    }

private:
    const Phase& p_;
    std::unordered_map<Punkt, std::vector<std::int32_t>, Punkthash> eimer_;
};

}  // namespace

void vektorenzusammenfassen(int phase) {
    const Phase* pp = phasevon(phase);
    if (pp == nullptr) return;
    const Phase& p = *pp;
    Partnerindex index(p);
    Phasenbuchhaltung buch(p);
    std::vector<std::int32_t> kandidaten;
    const std::int32_t n = vektoranzahl;
    for (std::int32_t i = 1; i < n; ++i) {
        buch.vor(i, n);
        TRastervektor& vi = vektorliste[i];
        if (vi.geloescht == 0 && vi.art == p.art) {
            // Every partner is tested as it stood before this i's search, as
            // the plain walk tests each later j once.
            index.kandidaten(vi, i, kandidaten);
            bool gefunden = false;
            // The candidates are a copy, because verschieben changes the buckets during this loop.
            for (std::int32_t j : kandidaten) {
                TRastervektor& vj = vektorliste[j];
                if (!breitenpassen(vi, vj)) continue;
                // Has to be read before the takeover, which overwrites the point the key is made
                // from.
                const Punkt alt = index.schluesselvon(vj);
                uebernehmen(p, vi, vj);
                index.verschieben(j, alt);
                // The loop goes on after this, so one i can extend several partners.
                vi.geloescht = 1;
                ++zusammengefasst;
                gefunden = true;
            }
            buch.nachsuche(gefunden);
        }
        if (abbruchflag != 0) return;
    }
}

void vektorenzusammenfassenschlicht(int phase) {
    const Phase* pp = phasevon(phase);
    if (pp == nullptr) return;
    const Phase& p = *pp;
    Phasenbuchhaltung buch(p);
    const std::int32_t n = vektoranzahl;
    for (std::int32_t i = 1; i < n; ++i) {
        buch.vor(i, n);
        TRastervektor& vi = vektorliste[i];
        if (vi.geloescht == 0 && vi.art == p.art) {
            int a = 0, b = 0;
            // The key holds for the whole inner loop, since takeovers write only to j. The tests
            // below must accept the same partners as Partnerindex and breitenpassen do.
            schluessel(p, vi, a, b);
            bool gefunden = false;
            for (std::int32_t j = i + 1; j <= n; ++j) {
                TRastervektor& vj = vektorliste[j];
                if (vj.geloescht != 0 || vj.art != p.art || vj.farbe != vi.farbe) continue;
                if (!breitenpassen(vi, vj)) continue;
                const int jx = p.jende ? vj.x2 : vj.x1, jy = p.jende ? vj.y2 : vj.y1;
                if (!passt(jx, a, p.dx) || !passt(jy, b, p.dy)) continue;
                uebernehmen(p, vi, vj);
                vi.geloescht = 1;
                ++zusammengefasst;
                gefunden = true;
            }
            buch.nachsuche(gefunden);
        }
        if (abbruchflag != 0) return;
    }
}

void vektorenuebertragen() {
    hookrufen(bitmaphooks.fortschrittzeigen, QStringLiteral("Vektoren optimieren"));
    hookrufen(bitmaphooks.vektoranzahlzeigen, vektoranzahl);
    hookrufen(shellhooks.wartecursor, true);
    zusammengefasst = 0;
    hookrufen(bitmaphooks.fortschrittsetzen, 0);
    hookrufen(bitmaphooks.zeitgeberanhalten, true);
    // Called outside the loop's condition, as an abbruchflag left set from before would otherwise
    // keep phase 1 from clearing it. A cancel ends only the merging; the vectors still live are
    // transferred.
    vektorenzusammenfassen(1);
    for (int phase = 2; phase <= 8 && abbruchflag == 0; ++phase) vektorenzusammenfassen(phase);
    hookrufen(bitmaphooks.zeitgeberanhalten, false);

    if (bitmapsatz(bildobjekt) == nullptr) {  // nowhere to lay the lines
        hookrufen(shellhooks.wartecursor, false);
        if (abbruchflag == 0) hookrufen(bitmaphooks.fortschrittschliessen);
        vektorlisteleeren();
        return;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    std::uint8_t transparenz = 0;
    QImage bild;
    bitmaplesen(bildobjekt, x1, y1, x2, y2, x3, y3, transparenz, bild);
    // An empty picture counts as one pixel, which avoids a division by zero below.
    const double w = bild.width() > 0 ? bild.width() : 1, h = bild.height() > 0 ? bild.height() : 1;
    const double ux = (x2 - x1) / w, uy = (y2 - y1) / w;  // one pixel to the right
    const double vx = (x3 - x1) / h, vy = (y3 - y1) / h;  // one pixel down

    undoschrittbeginnen();
    hookrufen(bitmaphooks.uebertragungzeigen, 0, 0);
    int letzter = -1;
    std::int32_t uebertragen = 0;
    const std::int32_t n = vektoranzahl;
    for (std::int32_t i = 1; i <= n; ++i) {
        const int wert = static_cast<int>(std::nearbyint(100.0 * i / n));
        // Limits the hooks to one round per changed percentage, at most 101 however long the list
        // is.
        if (wert != letzter) {
            letzter = wert;
            hookrufen(bitmaphooks.uebertragungzeigen, wert, uebertragen);
            hookrufen(bitmaphooks.ereignisseverarbeiten);
        }
        const TRastervektor& v = vektorliste[i];
        if (v.geloescht != 0) continue;
        ++uebertragen;
        linieanfuegen(v.farbe, 0, 0, 0, 0);
        undoneuesobjekt(objektanzahl);
        // With P1 (100,100), P2 (1100,100), P3 (100,600) and 200 by 100 pixels, a step is 5 units
        // each way, so pixel (10,20) lands at (150,200).
        linienkoordinatensetzen(objektanzahl, x1 + ux * v.x1 + vx * v.y1,
                                y1 + uy * v.x1 + vy * v.y1, x1 + ux * v.x2 + vx * v.y2,
                                y1 + uy * v.x2 + vy * v.y2);
    }
    hookrufen(shellhooks.wartecursor, false);
    hookrufen(bitmaphooks.uebertragungbeenden);
    if (abbruchflag == 0) hookrufen(bitmaphooks.fortschrittschliessen);
    vektorlisteleeren();
}
