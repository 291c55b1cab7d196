#include "model/raumindex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

#include "model/objektdaten.h"
#include "model/vektorenverwaltung.h"

namespace {

// An extent in floats rounded outward, so that it always holds the exact one.
struct Eintrag {
    float x0, y0, x1, y1;
    std::int32_t slot;
    std::uint8_t art;
};

// One grid: cells of one size; an object sits in the cell of its upper left
// corner on the finest level whose cells are at least as large as it is.
struct Ebene {
    double zelle = 1;
    std::int64_t nx = 1, ny = 1;
    std::int64_t anfang = 0;  // first cell in zellanfang
};

struct Index {
    bool gebaut = false;
    std::uint64_t stand = 0;
    std::int32_t ende = 0;  // slots 1..ende are in the grid or in the lists
    double gx0 = 0, gy0 = 0;
    std::vector<Ebene> ebenen;
    std::vector<std::int32_t> zellanfang;  // per cell, into eintraege; one more at the end
    std::vector<Eintrag> eintraege;
    std::vector<std::int32_t> ungeindext;               // ascending
    std::array<std::vector<std::int32_t>, 4> familien;  // ascending, per family bit
    // Slots of 1..ende changed in place since the build: read afresh.
    std::vector<std::uint8_t> veraendert;  // per slot, allocated on the first change
    std::vector<std::int32_t> geaendert;
    bool geaendertsortiert = true;
};

Index idx;

constexpr double weit = 1e30;

float abwaerts(double v) {
    const float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity())
                                      : f;
}
float aufwaerts(double v) {
    const float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity())
                                      : f;
}

bool brauchbar(double v) {
    return std::isfinite(v) && std::fabs(v) < weit;
}

// Line types that a clip may stretch across the view: the infinite help
// lines, and the type the info dialogs list among them while one is open.
bool endloslinie(TLinientyp t) {
    return (t >= 60 && t <= 69) || t == 99;
}

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;
    bool gut = true;
    void punkt(double x, double y) {
        if (!brauchbar(x) || !brauchbar(y)) gut = false;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

bool ausdehnunglesen(std::int32_t slot, Box& b, std::uint8_t& art) {
    const TObjektart a = objektarten[slot];
    if (istlinienart(a)) {
        const TLiniendaten* d = liniensatz(slot);
        if (d == nullptr || endloslinie(d->linientyp)) return false;
        b.punkt(d->x1, d->y1);
        b.punkt(d->x2, d->y2);
        art = raLinie;
    } else if (a == oaBogen) {
        const tbogendaten* d = bogensatz(slot);
        if (d == nullptr) return false;
        // A rotated ellipse lies in the circle of its larger radius.
        const double r = std::max(std::fabs(d->radiusx), std::fabs(d->radiusy));
        if (!brauchbar(r)) return false;
        b.punkt(d->mittex - r, d->mittey - r);
        b.punkt(d->mittex + r, d->mittey + r);
        art = raBogen;
    } else if (a == oaPolygon || a == oaVerlauf) {
        const Tpolygondaten* p = polygonsatz(slot);
        if (p == nullptr) return false;
        const std::size_t n = std::min({std::size_t(p->anzahl), p->x.size(), p->y.size()});
        // No points: the window tests hold true for every point, so it may be
        // caught anywhere.
        if (n == 0) return false;
        for (std::size_t i = 0; i < n; ++i) b.punkt(p->x[i], p->y[i]);
        art = raPolygon;
    } else if (a == oaBitmap || a == oaFuellung || a == oaMetafile) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        if (const TBitmapdaten* d = bitmapsatz(slot)) {
            x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2, x3 = d->x3, y3 = d->y3;
        } else if (const TMetafiledaten* m = metafilesatz(slot)) {
            x1 = m->x1, y1 = m->y1, x2 = m->x2, y2 = m->y2, x3 = m->x3, y3 = m->y3;
        } else {
            return false;
        }
        b.punkt(x1, y1);
        b.punkt(x2, y2);
        b.punkt(x3, y3);
        b.punkt(x2 + x3 - x1, y2 + y3 - y1);
        art = raBild;
    } else {
        return false;
    }
    return b.gut;
}

int familie(std::uint8_t art) {
    return std::countr_zero(static_cast<unsigned>(art));
}

void leeren() {
    idx.gebaut = false;
    idx.ende = 0;
    idx.ebenen.clear();
    idx.zellanfang.clear();
    idx.eintraege.clear();
    idx.ungeindext.clear();
    for (auto& f : idx.familien) f.clear();
    idx.veraendert.clear();
    idx.geaendert.clear();
    idx.geaendertsortiert = true;
}

bool veraendert(std::int32_t slot) {
    return !idx.geaendert.empty() && idx.veraendert[slot] != 0;
}

std::int64_t zellenindex(double v, double null, double zelle, std::int64_t n) {
    const double z = std::floor((v - null) / zelle);
    if (!(z >= 0)) return 0;
    if (z >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::int64_t>(z);
}

void bauen() {
    leeren();
    idx.gebaut = true;
    idx.stand = speicheraenderungen;
    idx.ende = objektende;
    std::vector<Eintrag> roh;
    roh.reserve(static_cast<std::size_t>(objektende));
    double gx0 = std::numeric_limits<double>::infinity(), gy0 = gx0;
    double gx1 = -gx0, gy1 = -gx0;
    for (std::int32_t s = 1; s <= objektende; ++s) {
        Box b;
        std::uint8_t art = 0;
        if (!ausdehnunglesen(s, b, art)) {
            idx.ungeindext.push_back(s);
            continue;
        }
        const Eintrag e{abwaerts(b.x0), abwaerts(b.y0), aufwaerts(b.x1), aufwaerts(b.y1), s, art};
        gx0 = std::min(gx0, double(e.x0));
        gy0 = std::min(gy0, double(e.y0));
        gx1 = std::max(gx1, double(e.x1));
        gy1 = std::max(gy1, double(e.y1));
        roh.push_back(e);
        idx.familien[familie(art)].push_back(s);
    }
    if (roh.empty()) return;
    idx.gx0 = gx0;
    idx.gy0 = gy0;
    const double w = gx1 - gx0, h = gy1 - gy0;
    const double n = static_cast<double>(roh.size());
    // About two objects per cell of the finest level over the drawing's
    // area, and never more cells along a side than twice the objects.
    double c0 = std::sqrt(w * h * 2 / n);
    c0 = std::max(c0, std::max(w, h) / (2 * n));
    if (!(c0 > 0) || !std::isfinite(c0)) c0 = 1;
    for (double c = c0;; c *= 2) {
        Ebene e;
        e.zelle = c;
        e.nx = static_cast<std::int64_t>(std::floor(w / c)) + 1;
        e.ny = static_cast<std::int64_t>(std::floor(h / c)) + 1;
        e.anfang = idx.ebenen.empty()
                       ? 0
                       : idx.ebenen.back().anfang + idx.ebenen.back().nx * idx.ebenen.back().ny;
        idx.ebenen.push_back(e);
        if ((e.nx == 1 && e.ny == 1) || idx.ebenen.size() >= 60) break;
    }
    const Ebene& letzte = idx.ebenen.back();
    const std::int64_t zellen = letzte.anfang + letzte.nx * letzte.ny;
    std::vector<std::int32_t> zelle(roh.size());
    idx.zellanfang.assign(static_cast<std::size_t>(zellen) + 1, 0);
    const int oberste = static_cast<int>(idx.ebenen.size()) - 1;
    for (std::size_t k = 0; k < roh.size(); ++k) {
        const Eintrag& e = roh[k];
        const double groesse = std::max(double(e.x1) - e.x0, double(e.y1) - e.y0);
        int l = 0;
        while (l < oberste && groesse > idx.ebenen[l].zelle) ++l;
        const Ebene& eb = idx.ebenen[l];
        const std::int64_t ix = zellenindex(e.x0, gx0, eb.zelle, eb.nx);
        const std::int64_t iy = zellenindex(e.y0, gy0, eb.zelle, eb.ny);
        zelle[k] = static_cast<std::int32_t>(eb.anfang + iy * eb.nx + ix);
        ++idx.zellanfang[zelle[k] + 1];
    }
    for (std::size_t z = 1; z < idx.zellanfang.size(); ++z)
        idx.zellanfang[z] += idx.zellanfang[z - 1];
    idx.eintraege.resize(roh.size());
    std::vector<std::int32_t> frei(idx.zellanfang.begin(), idx.zellanfang.end() - 1);
    for (std::size_t k = 0; k < roh.size(); ++k) idx.eintraege[frei[zelle[k]]++] = roh[k];
}

void aktualisieren() {
    if (objektende <= raumindexrest) {
        // A small drawing is read afresh on every query.
        if (idx.gebaut || idx.ende != 0) leeren();
        return;
    }
    const bool veraltet = !idx.gebaut || idx.stand != speicheraenderungen ||
                          objektende < idx.ende ||
                          objektende - idx.ende > raumindexrest + idx.ende / 32;
    if (veraltet) bauen();
}

bool trifft(const Eintrag& e, double x0, double y0, double x1, double y1) {
    return e.x0 <= x1 && e.x1 >= x0 && e.y0 <= y1 && e.y1 >= y0;
}

// The indexed slots of the families in arten whose extent meets the
// rectangle, in no particular order.
void sammeln(double x0, double y0, double x1, double y1, std::uint8_t arten,
             std::vector<std::int32_t>& slots) {
    const int oberste = static_cast<int>(idx.ebenen.size()) - 1;
    for (int l = 0; l <= oberste; ++l) {
        const Ebene& e = idx.ebenen[l];
        std::int64_t ix0 = 0, ix1 = e.nx - 1, iy0 = 0, iy1 = e.ny - 1;
        if (l < oberste) {
            // Objects of this level are at most a cell across: their upper
            // left corner lies at most a cell before the rectangle.
            const double c = e.zelle;
            if (x1 < idx.gx0 || y1 < idx.gy0) continue;
            if (x0 - c > idx.gx0 + c * double(e.nx) || y0 - c > idx.gy0 + c * double(e.ny))
                continue;
            ix0 = zellenindex(x0 - c, idx.gx0, c, e.nx);
            ix1 = zellenindex(x1, idx.gx0, c, e.nx);
            iy0 = zellenindex(y0 - c, idx.gy0, c, e.ny);
            iy1 = zellenindex(y1, idx.gy0, c, e.ny);
        }
        for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
            const std::int64_t zeile = e.anfang + iy * e.nx;
            const std::int32_t von = idx.zellanfang[zeile + ix0];
            const std::int32_t bis = idx.zellanfang[zeile + ix1 + 1];
            for (std::int32_t k = von; k < bis; ++k) {
                const Eintrag& t = idx.eintraege[k];
                if ((t.art & arten) != 0 && trifft(t, x0, y0, x1, y1) && !veraendert(t.slot))
                    slots.push_back(t.slot);
            }
        }
    }
}

// Merges an ascending list into the ascending slots, leaving out the slots
// changed in place (they are read afresh).
void anhaengenundmischen(std::vector<std::int32_t>& slots, const std::vector<std::int32_t>& liste) {
    if (liste.empty()) return;
    const auto mitte = static_cast<std::ptrdiff_t>(slots.size());
    if (idx.geaendert.empty())
        slots.insert(slots.end(), liste.begin(), liste.end());
    else
        std::copy_if(liste.begin(), liste.end(), std::back_inserter(slots),
                     [](std::int32_t s) { return !veraendert(s); });
    std::inplace_merge(slots.begin(), slots.begin() + mitte, slots.end());
}

// A slot read afresh: true when it meets the rectangle, and with alle when
// it is unindexed or of another family.
bool frischtreffer(std::int32_t s, double x0, double y0, double x1, double y1, std::uint8_t arten,
                   bool alle) {
    Box b;
    std::uint8_t art = 0;
    if (!ausdehnunglesen(s, b, art) || (art & arten) == 0) return alle;
    return b.x0 <= x1 && b.x1 >= x0 && b.y0 <= y1 && b.y1 >= y0;
}

// The slots changed in place and those appended since the build, read
// afresh, merged into the ascending slots.
void restsammeln(double x0, double y0, double x1, double y1, std::uint8_t arten, bool alle,
                 std::vector<std::int32_t>& slots) {
    if (!idx.geaendert.empty()) {
        if (!idx.geaendertsortiert) {
            std::sort(idx.geaendert.begin(), idx.geaendert.end());
            idx.geaendertsortiert = true;
        }
        const auto mitte = static_cast<std::ptrdiff_t>(slots.size());
        for (const std::int32_t s : idx.geaendert)
            if (frischtreffer(s, x0, y0, x1, y1, arten, alle)) slots.push_back(s);
        std::inplace_merge(slots.begin(), slots.begin() + mitte, slots.end());
    }
    for (std::int32_t s = idx.ende + 1; s <= objektende; ++s)
        if (frischtreffer(s, x0, y0, x1, y1, arten, alle)) slots.push_back(s);
}

// Candidates in slot order: a large share of the slots is put in order by
// one pass over a mask rather than by sorting.
void sortieren(std::vector<std::int32_t>& slots) {
    if (slots.size() * 32 < static_cast<std::size_t>(idx.ende)) {
        std::sort(slots.begin(), slots.end());
        return;
    }
    static std::vector<std::uint8_t> maske;
    maske.assign(static_cast<std::size_t>(idx.ende) + 1, 0);
    for (const std::int32_t s : slots) maske[s] = 1;
    slots.clear();
    for (std::int32_t s = 1; s <= idx.ende; ++s)
        if (maske[s] != 0) slots.push_back(s);
}

void ordnen(double& x1, double& y1, double& x2, double& y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
}

}  // namespace

void raumabfrage(double x1, double y1, double x2, double y2, std::uint8_t arten,
                 std::vector<std::int32_t>& slots) {
    slots.clear();
    if (!raumindexaktiv || std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        slots.reserve(static_cast<std::size_t>(std::max(objektende, 0)));
        for (std::int32_t s = 1; s <= objektende; ++s) slots.push_back(s);
        return;
    }
    ordnen(x1, y1, x2, y2);
    aktualisieren();
    sammeln(x1, y1, x2, y2, arten, slots);
    sortieren(slots);
    anhaengenundmischen(slots, idx.ungeindext);
    for (int f = 0; f < 4; ++f)
        if ((arten & (1u << f)) == 0) anhaengenundmischen(slots, idx.familien[f]);
    restsammeln(x1, y1, x2, y2, arten, true, slots);
}

void slotsimrechteck(double x1, double y1, double x2, double y2, std::uint8_t arten,
                     std::vector<std::int32_t>& slots) {
    slots.clear();
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    ordnen(x1, y1, x2, y2);
    aktualisieren();
    sammeln(x1, y1, x2, y2, arten, slots);
    sortieren(slots);
    restsammeln(x1, y1, x2, y2, arten, false, slots);
}

bool slotausdehnung(std::int32_t slot, double& links, double& oben, double& rechts, double& unten,
                    std::uint8_t& art) {
    if (slot < 1 || slot > objektende) return false;
    Box b;
    if (!ausdehnunglesen(slot, b, art)) return false;
    links = b.x0, oben = b.y0, rechts = b.x1, unten = b.y1;
    return true;
}

void slotgeaendert(std::int32_t slot) {
    // A stale index is rebuilt anyway, and appended slots are read afresh.
    if (!idx.gebaut || idx.stand != speicheraenderungen || slot < 1 || slot > idx.ende) return;
    if (idx.veraendert.empty()) idx.veraendert.assign(static_cast<std::size_t>(idx.ende) + 1, 0);
    if (idx.veraendert[slot] != 0) return;
    if (idx.geaendert.size() >= 256 + static_cast<std::size_t>(idx.ende) / 64) {
        speichergeaendert();
        return;
    }
    idx.veraendert[slot] = 1;
    idx.geaendert.push_back(slot);
    idx.geaendertsortiert = false;
}

void raumindex_init() {
    leeren();
    idx.stand = 0;
    raumindexaktiv = true;
    raumindexrest = 1024;
}
