/*
 * Merges the walls of one layer into a joined outline. The old outline lines are deleted, the
 * walls are rebuilt one by one against their neighbours, outline lines are cut where they pass
 * through a wall, stretches covered by shorter lines are cut out, and the erase markers go last,
 * since they drive that cutting. The three middle phases build a search grid of their own, which
 * follows the slots through the insertion hook. The current attributes serve as working values and
 * are restored at the end. wandplanteilemarkieren flags layers, and waendeberechnen merges the
 * flagged ones that qualify.
 */
#include "dimensions/wandverschmelzen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <unordered_map>
#include <vector>

#include "dimensions/wandroutinen.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/wandgeometrie.h"
#include "model/wandnachbarn.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace {

// ---- The merge's search index ------------------------------------------------

// Boxes of lines (or walls) in a uniform grid, each with the slot it sits in
// now. Insertions move slots, so the index follows them (eingefuegt) instead
// of being rebuilt; a query gives every entry whose box meets the rectangle,
// in slot order, which is the order the store's own scans visit them in.
class Wandgitter {
public:
    struct Eintrag {
        double x1, y1, x2, y2;  // box, x1 <= x2 and y1 <= y2 unless not a number
        std::int32_t slot;
    };

    // An entry's position in the vector becomes its id. Ids stay fixed while slots move, so cells
    // and callers can hold them across insertions. lauf_ may keep its value, because the stamps
    // restart at 0 and the next query raises it.
    void aufbauen(std::vector<Eintrag> eintraege) {
        eintraege_ = std::move(eintraege);
        faecher_.clear();
        ueberall_.clear();
        stempel_.assign(eintraege_.size(), 0);
        double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300, summe = 0.0;
        std::size_t n = 0;
        for (const Eintrag& e : eintraege_) {
            // One broken or huge box would stretch the extent and spoil the cell size, so such
            // boxes are left out here; einordnen puts them on the list that queries examine in
            // full.
            if (!endlich(e)) continue;
            xmin = std::min(xmin, e.x1);
            ymin = std::min(ymin, e.y1);
            xmax = std::max(xmax, e.x2);
            ymax = std::max(ymax, e.y2);
            summe += std::max(e.x2 - e.x1, e.y2 - e.y1);
            ++n;
        }
        // Cells about twice the mean entry size, but never so small that the
        // plan needs more than about four million of them.
        zelle_ = n ? std::max(2.0 * summe / static_cast<double>(n), 1.0) : 1.0;
        if (n) {
            const double flaeche = std::max(xmax - xmin, 1.0) * std::max(ymax - ymin, 1.0);
            // For a plan of 1,000,000 by 1,000,000 units the area over 4.0e6 is 250,000, so cells
            // are at least 500 wide. Entries averaging 200 would otherwise ask for 400.
            zelle_ = std::max(zelle_, std::sqrt(flaeche / 4.0e6));
        }
        for (std::size_t i = 0; i < eintraege_.size(); ++i) einordnen(static_cast<int>(i));
    }

    // A line was inserted into slot: later entries move up one place; the
    // new line joins when a box is given.
    void eingefuegt(std::int32_t slot) {
        // Walks through the complete list, since entries are not kept in slot order. Shifting by
        // one leaves their relative order unchanged.
        for (Eintrag& e : eintraege_)
            if (e.slot >= slot) ++e.slot;
    }
    int hinzufuegen(const Eintrag& e) {
        eintraege_.push_back(e);
        // The stamps are indexed by id and must grow together with the entries.
        stempel_.push_back(0);
        einordnen(static_cast<int>(eintraege_.size() - 1));
        return static_cast<int>(eintraege_.size() - 1);
    }
    // A changed box; the old cells may keep the entry, queries test boxes.
    void aendern(int id, double x1, double y1, double x2, double y2) {
        Eintrag& e = eintraege_[id];
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        // The id may now stand twice in the same cell; the stamp check in abfragen lets it through
        // once per query.
        einordnen(id);
    }
    const Eintrag& eintrag(int id) const { return eintraege_[id]; }

    // The ids whose box meets the rectangle (or all with the index off),
    // ascending by slot.
    void abfragen(double x1, double y1, double x2, double y2, std::vector<int>& ids) {
        ids.clear();
        // This fallback returns ids without testing their boxes, so callers must apply their exact
        // geometric test to whatever they receive.
        const auto alle = [&] {
            for (std::size_t i = 0; i < eintraege_.size(); ++i) ids.push_back(static_cast<int>(i));
        };
        const double zx1 = std::floor(x1 / zelle_), zx2 = std::floor(x2 / zelle_);
        const double zy1 = std::floor(y1 / zelle_), zy2 = std::floor(y2 / zelle_);
        // The negated comparisons also catch a range that is not a number. Visiting cells must pay
        // off against a plain scan: with 10 entries, a query covering more than 104 cells takes
        // the complete list instead.
        if (!wandindexaktiv || !(zx2 - zx1 < 2048.0) || !(zy2 - zy1 < 2048.0) ||
            (zx2 - zx1 + 1) * (zy2 - zy1 + 1) > 4.0 * static_cast<double>(eintraege_.size()) + 64) {
            alle();
        } else {
            // The run number marks what this query has already seen without clearing the stamps
            // each time. When it wraps to 0, old stamps could match again, so they are cleared
            // once.
            if (++lauf_ == 0) {
                std::fill(stempel_.begin(), stempel_.end(), 0);
                lauf_ = 1;
            }
            const auto nehmen = [&](int id) {
                if (stempel_[id] == lauf_) return;
                stempel_[id] = lauf_;
                const Eintrag& e = eintraege_[id];
                // Boxes that cannot be compared are handed out regardless, leaving the decision to
                // the caller. Boxes that merely touch the rectangle count as meeting it.
                if (!endlich(e) || (e.x1 <= x2 && x1 <= e.x2 && e.y1 <= y2 && y1 <= e.y2))
                    ids.push_back(id);
            };
            for (int id : ueberall_) nehmen(id);
            for (double zx = zx1; zx <= zx2; ++zx)
                for (double zy = zy1; zy <= zy2; ++zy) {
                    const auto f = faecher_.find(schluessel(zx, zy));
                    if (f == faecher_.end()) continue;
                    for (int id : f->second) nehmen(id);
                }
        }
        std::sort(ids.begin(), ids.end(),
                  [&](int a, int b) { return eintraege_[a].slot < eintraege_[b].slot; });
    }

private:
    static bool endlich(const Eintrag& e) {
        constexpr double grenze = 1e12;
        // A value that is not a number fails these comparisons, so it is treated like one that is
        // too large.
        return std::fabs(e.x1) < grenze && std::fabs(e.y1) < grenze && std::fabs(e.x2) < grenze &&
               std::fabs(e.y2) < grenze;
    }
    static std::uint64_t schluessel(double zx, double zy) {
        // Going through the signed type gives negative cells a defined 32-bit pattern: cell (-1,
        // 2) becomes FFFFFFFF in the upper half and 2 in the lower.
        const auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(zx));
        const auto iy = static_cast<std::uint32_t>(static_cast<std::int32_t>(zy));
        return (static_cast<std::uint64_t>(ix) << 32) | iy;
    }
    void einordnen(int id) {
        const Eintrag& e = eintraege_[id];
        const double zx1 = std::floor(e.x1 / zelle_), zx2 = std::floor(e.x2 / zelle_);
        const double zy1 = std::floor(e.y1 / zelle_), zy2 = std::floor(e.y2 / zelle_);
        // A long diagonal line would fill a great many cells with its box. Up to 256 cells, such
        // as 16 by 16, it is entered normally; 17 by 16 is 272 and goes on the general list.
        if (!endlich(e) || (zx2 - zx1 + 1) * (zy2 - zy1 + 1) > 256.0) {
            ueberall_.push_back(id);
            return;
        }
        for (double zx = zx1; zx <= zx2; ++zx)
            for (double zy = zy1; zy <= zy2; ++zy) faecher_[schluessel(zx, zy)].push_back(id);
    }

    std::vector<Eintrag> eintraege_;
    std::unordered_map<std::uint64_t, std::vector<int>> faecher_;
    std::vector<int> ueberall_;
    std::vector<std::uint32_t> stempel_;
    std::uint32_t lauf_ = 0;
    double zelle_ = 1.0;
};

Wandgitter::Eintrag linienbox(std::int32_t slot) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    linienkoordinatenlesen(slot, x1, y1, x2, y2);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), slot};
}

// The index the running phase keeps up to date, and whether lines inserted
// during it (outline lines) join it.
Wandgitter* aktivesgitter = nullptr;
bool neuelinienaufnehmen = false;
// Keyed by pool cell because slots change with insertions, while the code relies on a line keeping
// its cell. -1 means no entry.
std::vector<int> zellenid;  // line pool cell -> entry id (covered-piece phase)

void eingefuegtmelden(std::int32_t slot, std::int32_t anzahl) {
    if (!aktivesgitter) return;
    // The shift has to come before the new lines join. The other way round, a new entry would be
    // pushed up by its own insertion and point one slot too far.
    for (std::int32_t i = 0; i < anzahl; ++i) aktivesgitter->eingefuegt(slot + i);
    if (!neuelinienaufnehmen) return;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const std::int32_t zelle = poolindizes[slot + i];
        // Growing with 1024 spare places keeps a run of insertions from resizing the table again
        // and again.
        if (zelle >= static_cast<std::int32_t>(zellenid.size())) zellenid.resize(zelle + 1024, -1);
        zellenid[zelle] = aktivesgitter->hinzufuegen(linienbox(slot + i));
    }
}

// Installs an index for one phase and takes it away again.
struct Gitterphase {
    // Must be declared after the grid it installs, so that it is destroyed first and no hook
    // outlives the grid, even when an exception ends the phase.
    Gitterphase(Wandgitter& g, bool aufnehmen) {
        aktivesgitter = &g;
        neuelinienaufnehmen = aufnehmen;
        wandeinfuegungmelden = eingefuegtmelden;
    }
    ~Gitterphase() {
        aktivesgitter = nullptr;
        neuelinienaufnehmen = false;
        wandeinfuegungmelden = nullptr;
        // Cleared here although the constructor does not set it: the rebuild phase installs its
        // search itself and relies on this to take it away.
        wandliniensuche = nullptr;
    }
};

// ---- Small helpers -------------------------------------------------------------

bool istwandlinie(std::int32_t s) {
    return s >= 1 && s <= objektende && objekttyplesen(s) == oaWandlinie;
}

std::uint8_t lage(std::int32_t s) {
    std::uint8_t p = 0;
    planteillesen(s, p);
    return p;
}

struct Linie {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

Linie linie(std::int32_t s) {
    Linie l;
    linienkoordinatenlesen(s, l.x1, l.y1, l.x2, l.y2);
    return l;
}

double abstand(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

bool schnitt(double& x, double& y, const Linie& a, const Linie& b) {
    // Both lines count as endless, so the point may lie beyond either segment. Callers that need a
    // real crossing check it with punktauflinie afterwards.
    return geradenschnittpunkt(x, y, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
}

void marke(const char* m) {
    // The name is stored before the hook runs, so an exception thrown there finds the new step
    // already recorded.
    testwert = QString::fromUtf8(m);
    if (wandschrittgesetzt) wandschrittgesetzt(testwert);
}

bool zeitum(std::int64_t t0) {
    // The unsigned 32-bit cast survives a wrapping tick counter: from 4294967290 to 5 it gives 11,
    // not a large negative number. The limit itself still passes, so with 2000 the work stops at
    // 2001.
    const auto vergangen = static_cast<std::uint32_t>(platform::tickCount() - t0);
    return static_cast<std::int64_t>(vergangen) > wandzeitgrenze;
}

// ---- The wall-line search through the index (rebuild phase) ------------------

Wandgitter* wandliniengitter = nullptr;

bool zwischen(double f, double a, double b) {
    // Both orders are tried because a line may run either way: 10.8 lies between 10 and 0 through
    // the second form, which allows up to 11.
    return (a - 1.0 <= f && f <= b + 1.0) || (b - 1.0 <= f && f <= a + 1.0);
}

// What mauerliniensuchen finds, asking the index for the lines near each
// point and testing them in slot order by the same rules.
void indexsuche(std::uint8_t planteil, std::int32_t o1, std::int32_t o2, std::int32_t o3,
                std::int32_t o4, std::int32_t o5, std::int32_t o6, double p1x, double p1y,
                double p2x, double p2y, double p3x, double p3y, std::int32_t& r1, std::int32_t& r2,
                std::int32_t& r3) {
    // This return leaves the results untouched, so the caller must have zeroed them, as wandtest
    // does.
    if (objektanzahl < 1) return;
    const std::int32_t ohne[6] = {o1, o2, o3, o4, o5, o6};
    const double px[3] = {p1x, p2x, p3x}, py[3] = {p1y, p2y, p3y};
    std::int32_t* r[3] = {&r1, &r2, &r3};
    const double vorbei = mauerstaerke / 3.0;
    // A foot may lie up to 1 beyond the line's ends and less than 2 from the point, so a line
    // found by its foot has its box within 3 on either axis. A smaller margin would lose hits.
    const double rand = std::max(3.0, mauerstaerke / 10.0) + 0.01;
    // Kept between calls to reuse its memory, so this search must not be entered again while it is
    // running.
    static std::vector<int> ids;
    for (int k = 0; k < 3; ++k) {
        *r[k] = 0;
        double bester = 2.0;
        wandliniengitter->abfragen(px[k] - rand, py[k] - rand, px[k] + rand, py[k] + rand, ids);
        for (int id : ids) {
            const std::int32_t i = wandliniengitter->eintrag(id).slot;
            // The grid also holds wall lines that are deleted or on other layers, so slot, kind,
            // life and layer are tested here.
            if (i > objektanzahl || objekttyplesen(i) != oaWandlinie || !objektlebt(i)) continue;
            if (std::find(std::begin(ohne), std::end(ohne), i) != std::end(ohne)) continue;
            if (lage(i) != planteil) continue;
            const Linie l = linie(i);
            // A matching end point beats a nearer foot found earlier and ends the search for this
            // point, so the lowest slot with a matching end wins.
            if (punktegleich(l.x1, l.y1, px[k], py[k]) || punktegleich(l.x2, l.y2, px[k], py[k])) {
                *r[k] = i;
                break;
            }
            double fx = 0.0, fy = 0.0;
            lotfusspunkt(fx, fy, l.x1, l.y1, l.x2, l.y2, px[k], py[k]);
            if (!zwischen(fx, l.x1, l.x2) || !zwischen(fy, l.y1, l.y2)) continue;
            const double d = std::hypot(px[k] - fx, py[k] - fy);
            // The distance must be below 2 and within a third of the wall thickness. A later line
            // must be strictly nearer, so on a tie the lower slot stays.
            if (d < bester && d <= vorbei) {
                *r[k] = i;
                bester = d;
            }
        }
    }
}

// ---- Rebuild of one wall (the junction rules) --------------------------------

enum class Weg { achsezuerst, achsedannflaechen, flaechenzuerst, nurflaechen, davorzuerst };

// The partner wall's face A' and face B' from a slot s of its wall lines.
bool partnerflaechen(std::int32_t s, Weg weg, std::int32_t& a, std::int32_t& b) {
    if (s < 1) return false;
    // A wall's lines stand in the order face A, face B, axis, so the neighbouring slots tell which
    // one s is. For slots 11 to 13 the axis 13 has two wall lines before it, face B has one on
    // either side, and face A has one behind it.
    const bool vor1 = istwandlinie(s - 1), vor2 = s > 2 && istwandlinie(s - 2);
    const bool nach1 = istwandlinie(s + 1);
    const auto achse = [&] {
        a = s - 2;
        b = s - 1;
        return true;
    };
    const auto flaeche = [&] {  // s is B' behind A', else A'
        if (vor1) {
            a = s - 1;
            b = s;
        } else {
            a = s;
            b = s + 1;
        }
        return true;
    };
    // The variants differ in which neighbour is asked first and in which patterns they accept. A
    // false result makes endebehandeln draw a plain cap.
    switch (weg) {
        case Weg::achsezuerst:
            if (vor1 && vor2) return achse();
            if (vor1) return flaeche();
            if (nach1) return flaeche();
            return false;
        case Weg::achsedannflaechen:
            if (vor1 && vor2) return achse();
            if (nach1) return flaeche();
            return false;
        case Weg::flaechenzuerst:
            if (nach1) return flaeche();
            if (vor1 && vor2) return achse();
            return false;
        case Weg::nurflaechen:
            if (nach1) return flaeche();
            return false;
        case Weg::davorzuerst:
            if (vor1) {
                if (vor2) return achse();
                a = s - 1;
                b = s;
                return true;
            }
            if (nach1) {
                a = s;
                b = s + 1;
                return true;
            }
            return false;
    }
    return false;
}

// Names the partner wall through one of its slots, how to find its faces from there, and whether
// this wall's face A meets the partner's face B instead of its face A.
struct Regel {
    std::int32_t s = 0;
    Weg weg = Weg::achsezuerst;
    bool gekreuzt = false;
    bool sonderfall = false;  // far end, B1 on NA's end: lines s - 1 and s
};

struct Wand {
    Linie a, b, r;
};

// The end of this wall: point P of face A, face B, axis, the hit lines.
struct Ende {
    double ax, ay, bx, by, rx, ry;
};

bool gleich(double x1, double y1, double x2, double y2) {
    return punktegleich(x1, y1, x2, y2);
}

// The first rule of the start-end or far-end table that holds.
bool regelsuchen(bool anfang, const Ende& e, std::int32_t na, std::int32_t nb, std::int32_t nr,
                 Regel& regel) {
    // A miss leaves a line of zeros, which would match a wall end at the origin; the n > 0 test in
    // the two helpers below prevents that.
    const Linie NA = na > 0 ? linie(na) : Linie{}, NB = nb > 0 ? linie(nb) : Linie{};
    const Linie NR = nr > 0 ? linie(nr) : Linie{};
    const auto setze = [&](std::int32_t s, Weg w, bool k) {
        regel = {s, w, k, false};
        return true;
    };
    // The start of a hit line, its end; false when there is no hit.
    const auto anf = [](std::int32_t n, const Linie& l, double x, double y) {
        return n > 0 && gleich(x, y, l.x1, l.y1);
    };
    const auto end = [](std::int32_t n, const Linie& l, double x, double y) {
        return n > 0 && gleich(x, y, l.x2, l.y2);
    };
    if (anfang) {
        marke("2");
        // The order of the rules matters, since the first match decides: axis, then face A's
        // corner, then face B's. Two walls starting at the same point run apart, so their faces
        // are crossed; a wall starting where another ends continues it uncrossed. The axis needs a
        // slot of 3 or more because two faces stand before it.
        if (nr >= 3 && anf(nr, NR, e.rx, e.ry)) return setze(nr, Weg::achsezuerst, true);
        if (nr >= 3 && end(nr, NR, e.rx, e.ry)) return setze(nr, Weg::achsezuerst, false);
        marke("3");
        if (anf(nb, NB, e.ax, e.ay)) return setze(na, Weg::achsedannflaechen, true);
        if (end(na, NA, e.ax, e.ay)) return setze(na, Weg::flaechenzuerst, false);
        if (anf(na, NA, e.ax, e.ay)) return setze(na, Weg::flaechenzuerst, true);
        if (end(nb, NB, e.ax, e.ay)) return setze(na, Weg::flaechenzuerst, false);
        marke("4");
        if (nb > 1 && anf(na, NA, e.bx, e.by)) return setze(nb, Weg::davorzuerst, true);
        if (nb > 1 && end(nb, NB, e.bx, e.by)) return setze(nb, Weg::davorzuerst, false);
        if (anf(nb, NB, e.bx, e.by)) return setze(nb, Weg::davorzuerst, true);
        return false;
    }
    marke("6");
    // The far end mirrors the start: two ends meeting are crossed, while an end meeting a start is
    // straight.
    if (nr >= 3 && end(nr, NR, e.rx, e.ry)) return setze(nr, Weg::achsezuerst, true);
    if (nr >= 3 && anf(nr, NR, e.rx, e.ry)) return setze(nr, Weg::achsezuerst, false);
    marke("7");
    if (end(nb, NB, e.ax, e.ay)) return setze(na, Weg::nurflaechen, true);
    if (anf(na, NA, e.ax, e.ay)) return setze(na, Weg::flaechenzuerst, false);
    marke("3");
    if (end(nb, NB, e.bx, e.by)) return setze(nb, Weg::flaechenzuerst, true);
    if (anf(na, NA, e.bx, e.by)) return setze(na, Weg::flaechenzuerst, false);
    marke("8");
    if (nb > 1 && end(na, NA, e.bx, e.by)) {
        regel = {nb, Weg::davorzuerst, false, true};
        return true;
    }
    if (nb > 1 && anf(nb, NB, e.bx, e.by)) return setze(nb, Weg::davorzuerst, false);
    if (na > 1 && end(na, NA, e.ax, e.ay)) return setze(na, Weg::davorzuerst, true);
    return false;
}

// The T-junction rule: this end meets the face (or axis) of a crossed wall.
void tstoss(Wand& w, bool anfang, std::int32_t na, std::int32_t nb, std::int32_t nr) {
    // References into the wall, so an end trimmed by wandende is what the later steps see,
    // including the treatment of the other end.
    double& pax = anfang ? w.a.x1 : w.a.x2;
    double& pay = anfang ? w.a.y1 : w.a.y2;
    double& pbx = anfang ? w.b.x1 : w.b.x2;
    double& pby = anfang ? w.b.y1 : w.b.y2;
    const double qax = anfang ? w.a.x2 : w.a.x1, qay = anfang ? w.a.y2 : w.a.y1;
    const double qbx = anfang ? w.b.x2 : w.b.x1, qby = anfang ? w.b.y2 : w.b.y1;
    // Both corners of this end touch the same line, so that line is taken as the crossed face.
    // Otherwise the axis hit is preferred, then face A's, then face B's.
    const bool fall1 = na == nb && na != 0;
    std::int32_t s = fall1 ? na : (nr != 0 ? nr : (na != 0 ? na : nb));
    std::int32_t o = nb;
    bool angepasst = true;
    // Reduces the hit to the crossed wall's two faces. For lines in slots 11 to 13, s = 11 gives
    // the pair 11 and 12, s = 12 gives 12 and 11, and s = 13 gives 11 and 12.
    if (istwandlinie(s + 1) && istwandlinie(s + 2)) {
        o = s + 1;
    } else if (s > 1 && istwandlinie(s + 1) && istwandlinie(s - 1)) {
        o = s - 1;
    } else if (s > 2 && istwandlinie(s - 1) && istwandlinie(s - 2)) {
        o = s - 1;
        s -= 2;
    } else {
        // The neighbouring slots do not form a complete wall, so o stays the line hit at face B.
        angepasst = false;
    }
    const auto kappe = [&] { wandlinieeinfuegen(pax, pay, pbx, pby, aktlinientyp); };
    // Without a second candidate (no line at B) the crossed wall is unknown.
    if (!fall1 && !angepasst && nb == 0) return kappe();
    const Linie m = linie(s);
    double s1x = 0.0, s1y = 0.0, s2x = 0.0, s2y = 0.0;
    const bool ok = schnitt(s1x, s1y, m, w.a) && schnitt(s2x, s2y, m, w.b);
    if (!ok) return kappe();
    // Hits from different lines may belong to different walls, so both junction points must lie on
    // M itself. When both corners hit one line this is not asked.
    if (!fall1 && (!punktauflinie(s1x, s1y, m.x1, m.y1, m.x2, m.y2) ||
                   !punktauflinie(s2x, s2y, m.x1, m.y1, m.x2, m.y2)))
        return kappe();
    const Linie lo = linie(o);
    double t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
    // Without both points on the second face there is nothing to compare, and M is used.
    const bool ook = o >= 1 && schnitt(t1x, t1y, lo, w.a) && schnitt(t2x, t2y, lo, w.b);
    // Of the crossed wall's two faces the one nearer this wall's other end
    // wins; a tie takes M.
    if (!ook || abstand(qax, qay, t1x, t1y) >= abstand(qax, qay, s1x, s1y))
        wandende(pax, pay, s1x, s1y, s2x, s2y, true, pbx, pby, qax, qay, qbx, qby, false);
    else
        wandende(pax, pay, t1x, t1y, t2x, t2y, true, pbx, pby, qax, qay, qbx, qby, false);
}

// Finishes one end in stages: search for neighbours, pick a junction rule, find the partner's two
// faces, intersect them with this wall's faces and let wandende draw the result. No hit gives a
// plain cap, and a hit without a matching rule goes to tstoss.
void endebehandeln(Wand& w, bool anfang, std::uint8_t planteil, std::int32_t g) {
    double& pax = anfang ? w.a.x1 : w.a.x2;
    double& pay = anfang ? w.a.y1 : w.a.y2;
    double& pbx = anfang ? w.b.x1 : w.b.x2;
    double& pby = anfang ? w.b.y1 : w.b.y2;
    const double qax = anfang ? w.a.x2 : w.a.x1, qay = anfang ? w.a.y2 : w.a.y1;
    const double qbx = anfang ? w.b.x2 : w.b.x1, qby = anfang ? w.b.y2 : w.b.y1;
    const double prx = anfang ? w.r.x1 : w.r.x2, pry = anfang ? w.r.y1 : w.r.y2;
    std::int32_t na = 0, nb = 0, nr = 0;
    const bool treffer =
        wandtest(planteil, g + 1, g + 2, g + 3, pax, pay, pbx, pby, prx, pry, na, nb, nr);
    const auto kappe = [&] { wandlinieeinfuegen(pax, pay, pbx, pby, aktlinientyp); };
    if (!treffer) return kappe();
    marke(anfang ? "1" : "6");
    Regel regel;
    if (!regelsuchen(anfang, {pax, pay, pbx, pby, prx, pry}, na, nb, nr, regel))
        return tstoss(w, anfang, na, nb, nr);
    std::int32_t k1 = 0, k2 = 0;
    if (regel.sonderfall) {
        if (!istwandlinie(regel.s - 1)) return kappe();
        k1 = regel.s - 1;
        k2 = regel.s;
    } else {
        std::int32_t a = 0, b = 0;
        if (!partnerflaechen(regel.s, regel.weg, a, b)) return kappe();
        // Pairs the faces that continue each other; with crossed walls, face A runs into the
        // partner's face B.
        k1 = regel.gekreuzt ? b : a;
        k2 = regel.gekreuzt ? a : b;
    }
    double s1x = 0.0, s1y = 0.0, s2x = 0.0, s2y = 0.0;
    const bool ok1 = schnitt(s1x, s1y, w.a, linie(k1));
    const bool ok2 = schnitt(s2x, s2y, w.b, linie(k2));
    // If either pair has no intersection, wandende gets false and draws a plain cap. Corners,
    // unlike T-junctions, may be bevelled.
    wandende(pax, pay, s1x, s1y, s2x, s2y, ok1 && ok2, pbx, pby, qax, qay, qbx, qby, true);
}

// Rebuilds the outline of the wall whose group begins in slot g; returns the
// slot of the last line inserted (or of the last wall member).
std::int32_t wandneuaufbauen(std::int32_t g, std::uint8_t planteil) {
    const std::int32_t flaechea = g + 1;
    marke("V10");
    // Face A's attributes become the current ones, so the outline lines added below take them.
    // They are not put back here; waendeverschmelzen restores the user's values after the merge.
    farbelesen(flaechea, aktfarbe);
    marke("V10a");
    linientyplesen(flaechea, aktlinientyp);
    marke("V10b");
    stiftlesen(flaechea, aktstift);
    marke("V10c");
    folielesen(flaechea, aktfolie);
    marke("V10d");
    Wand w;
    w.a = linie(flaechea);
    wandundostufe = undostufelesen(flaechea);
    wandundotauschstufe = undotauschstufelesen(flaechea);
    marke("V10e");
    w.b = linie(g + 2);
    marke("V10f");
    w.r = linie(g + 3);
    marke("V11");
    // The distance between the faces' start points serves as the thickness. It must be set before
    // the ends are treated, since the search tolerances and the bevel size depend on it.
    aktmauerstaerke = mauerstaerke = abstand(w.a.x1, w.a.y1, w.b.x1, w.b.y1);
    // A wall without its polygon (the walls of a room) gets its outline
    // behind the axis and no polygon is reshaped.
    const bool polygon = g + 4 <= objektende && objekttyplesen(g + 4) == oaPolygon;
    const std::int32_t hinter = polygon ? g + 4 : g + 3;
    wandpolygonslot = polygon ? g + 4 : 0;
    polygonpunkt2gesetzt = polygonpunkt5gesetzt = 0;
    // The ring runs along face A, past the far end's midpoint, back along face B, past the start's
    // midpoint and closes on the first point. Points 2 and 5 are the two midpoints.
    const auto vorgabepunkte = [&] {
        const double px[7] = {
            w.a.x1, w.a.x2, (w.a.x2 + w.b.x2) / 2, w.b.x2, w.b.x1, (w.b.x1 + w.a.x1) / 2, w.a.x1};
        const double py[7] = {
            w.a.y1, w.a.y2, (w.a.y2 + w.b.y2) / 2, w.b.y2, w.b.y1, (w.b.y1 + w.a.y1) / 2, w.a.y1};
        for (int i = 0; i < 7; ++i) {
            punktex[i] = px[i];
            punktey[i] = py[i];
        }
    };
    std::uint16_t n = 0;
    if (polygon) polygonpunktelesen(wandpolygonslot, n);
    // wandende compares distances to points 2 and 5, so the buffers need usable points even
    // without a polygon or with a shorter one.
    if (n < 7) vorgabepunkte();

    // Lines go right behind the polygon: the far end's first, then the
    // faces, then the start end's (each end starts again behind it).
    const std::int32_t vorher = objektende;
    wandeinfuegepunkt = hinter;
    endebehandeln(w, true, planteil, g);
    wandeinfuegepunkt = hinter;
    endebehandeln(w, false, planteil, g);
    // The faces are added after both ends, because treating the ends may have trimmed or extended
    // them.
    wandlinieeinfuegen(w.a.x1, w.a.y1, w.a.x2, w.a.y2, aktlinientyp);
    wandlinieeinfuegen(w.b.x1, w.b.y1, w.b.x2, w.b.y2, aktlinientyp);
    wandeinfuegepunkt = 0;
    // Counted from the growth of the store, so a line that could not be added is not included.
    const std::int32_t eingefuegt = objektende - vorher;

    if (polygon) {
        punktex[0] = w.a.x1;
        punktey[0] = w.a.y1;
        punktex[1] = w.a.x2;
        punktey[1] = w.a.y2;
        // The midpoint comes from the moved ends, unless a bevel has already placed its own point
        // there.
        if (!polygonpunkt2gesetzt) {
            punktex[2] = (w.a.x2 + w.b.x2) / 2;
            punktey[2] = (w.a.y2 + w.b.y2) / 2;
        }
        punktex[3] = w.b.x2;
        punktey[3] = w.b.y2;
        punktex[4] = w.b.x1;
        punktey[4] = w.b.y1;
        if (!polygonpunkt5gesetzt) {
            punktex[5] = (w.b.x1 + w.a.x1) / 2;
            punktey[5] = (w.b.y1 + w.a.y1) / 2;
        }
        punktex[6] = w.a.x1;
        punktey[6] = w.a.y1;
        polygonpunktesetzen(wandpolygonslot, 7);
    }
    // The caller continues behind this slot. With the group at 10, the polygon at 14 and four
    // lines added, the result is 18 and the scan goes on at 19.
    return hinter + eingefuegt;
}

}  // namespace

namespace {

bool lebtaufebene(std::int32_t s, std::uint8_t planteil) {
    return objektlebt(s) && lage(s) == planteil;
}

bool istumriss(std::int32_t s, std::uint8_t planteil) {
    return objekttyplesen(s) == oaWand && lebtaufebene(s, planteil);
}

void umrisseloeschen(std::uint8_t planteil) {
    marke("V4");
    // The old outline has to go before the rebuild, or the layer would hold it twice and the new
    // lines would be cut against the old ones.
    slotsauskaemmen(objektanzahl, [&](std::int32_t s) { return istumriss(s, planteil); });
}

// Rebuilds every live wall of the layer.
void waendeaufbauen(std::uint8_t planteil) {
    Wandgitter gitter;
    std::vector<Wandgitter::Eintrag> e;
    for (std::int32_t s = 1; s <= objektende; ++s)
        if (objekttyplesen(s) == oaWandlinie) e.push_back(linienbox(s));
    gitter.aufbauen(std::move(e));
    // New outline lines need not join this grid, since the search accepts wall lines alone; just
    // the slot shifts matter.
    Gitterphase phase(gitter, false);
    wandliniengitter = &gitter;
    // With the index switched off the hook stays empty, and the routines fall back to the plain
    // search.
    if (wandindexaktiv) wandliniensuche = indexsuche;
    const QString name = QStringLiteral("Mauerlinien");
    // objektende grows while walls are rebuilt and must be read afresh on each pass.
    for (std::int32_t j = 1; j <= objektende; ++j) {
        marke("V6");
        if (objekttyplesen(j) != oaGruppenanfang || !objektlebt(j)) continue;
        marke("V7");
        const std::uint8_t p = lage(j);
        marke("V8");
        if (p != planteil) continue;
        marke("V9");
        QString n;
        gruppennamelesen(j, n);
        if (n != name) continue;
        // Only a wall whose three wall lines follow is one; anything else
        // named so is left alone.
        bool wand = true;
        for (std::int32_t i = j + 1; i <= j + 3; ++i)
            wand = wand && istwandlinie(i) && objektlebt(i);
        if (wand) j = wandneuaufbauen(j, planteil);
    }
    // The grid is local and ends with this function, so the global pointer must not keep its
    // address.
    wandliniengitter = nullptr;
}

// The first wall (in slot order) whose faces the outline line k crosses.
void kreuzungenschneiden(std::uint8_t planteil, std::int64_t t0) {
    Wandgitter gitter;
    std::vector<Wandgitter::Eintrag> e;
    for (std::int32_t l = 2; l + 1 <= objektende; ++l) {
        if (objekttyplesen(l - 1) != oaGruppenanfang || !istwandlinie(l) || !istwandlinie(l + 1) ||
            !objektlebt(l) || lage(l) != planteil)
            continue;
        Wandgitter::Eintrag a = linienbox(l), b = linienbox(l + 1);
        // One entry covers both faces and stores face A's slot, with face B read from l + 1. Cuts
        // insert behind an outline line, so the two faces stay next to each other.
        e.push_back({std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
                     std::max(a.y2, b.y2), l});
    }
    gitter.aufbauen(std::move(e));
    Gitterphase phase(gitter, false);
    std::vector<int> ids;
    // Slightly wider than the 0.001 allowed by punktauflinie, so the grid drops no wall the exact
    // test would accept.
    constexpr double rand = 0.002;
    std::int32_t k = 1;
    // After a cut k stays where it is, because the shortened line may cross further walls. The
    // piece split off behind it is reached later in the scan.
    while (k <= objektende) {
        bool geschnitten = false;
        marke("95");
        TLinientyp typ = 0;
        if (objekttyplesen(k) == oaWand && objektlebt(k)) {
            linientyplesen(k, typ);
            marke("96");
        }
        const bool umriss =
            objekttyplesen(k) == oaWand && objektlebt(k) && typ >= 1 && lage(k) == planteil;
        if (umriss) {
            const Linie kl = linie(k);
            gitter.abfragen(std::min(kl.x1, kl.x2) - rand, std::min(kl.y1, kl.y2) - rand,
                            std::max(kl.x1, kl.x2) + rand, std::max(kl.y1, kl.y2) + rand, ids);
            for (int id : ids) {
                const std::int32_t l = gitter.eintrag(id).slot;
                const Linie m1 = linie(l), m2 = linie(l + 1);
                double s1x = 0.0, s1y = 0.0, s2x = 0.0, s2y = 0.0;
                // A passage needs an intersection with both faces; a line parallel to them is
                // skipped.
                if (!schnitt(s1x, s1y, kl, m1) || !schnitt(s2x, s2y, kl, m2)) continue;
                // The intersections come from endless lines, so they must also lie on the outline
                // line and on the respective face.
                if (!punktauflinie(s1x, s1y, kl.x1, kl.y1, kl.x2, kl.y2) ||
                    !punktauflinie(s2x, s2y, kl.x1, kl.y1, kl.x2, kl.y2) ||
                    !punktauflinie(s1x, s1y, m1.x1, m1.y1, m1.x2, m1.y2) ||
                    !punktauflinie(s2x, s2y, m2.x1, m2.y1, m2.x2, m2.y2))
                    continue;
                // A crossing at a face's end is a junction, which the rebuild has already dealt
                // with, and not a passage through the wall.
                if (gleich(s1x, s1y, kl.x1, kl.y1) || gleich(s2x, s2y, kl.x2, kl.y2) ||
                    gleich(s1x, s1y, m1.x1, m1.y1) || gleich(s1x, s1y, m1.x2, m1.y2) ||
                    gleich(s2x, s2y, m2.x1, m2.y1) || gleich(s2x, s2y, m2.x2, m2.y2))
                    continue;
                // Removes the stretch between the two faces. An outline line from 0 to 100
                // crossing faces at 40 and 64 leaves 0 to 40 and 64 to 100. On the second look the
                // piece up to 40 no longer reaches 64, so the scan moves on.
                wandsegmentloeschen(k, s2x, s2y, s1x, s1y);
                // A segment that is the whole line cuts nothing: look on.
                const Linie neu = linie(k);
                if (neu.x1 == kl.x1 && neu.y1 == kl.y1 && neu.x2 == kl.x2 && neu.y2 == kl.y2)
                    continue;
                geschnitten = true;
                break;
            }
        }
        if (!geschnitten) ++k;
        // The clock is read after each outline line examined, so the first
        // one is always done.
        if (k > objektende || (umriss && zeitum(t0))) break;
    }
}

// Cuts out of each outline line the shorter outline lines lying on it
// (erase markers among them).
void verdecktestueckeentfernen(std::uint8_t planteil, std::int64_t t0) {
    Wandgitter gitter;
    std::vector<Wandgitter::Eintrag> e;
    zellenid.assign(linienpool.kapazitaet() + 1, -1);
    for (std::int32_t s = 1; s <= objektende; ++s)
        if (istumriss(s, planteil)) {
            // The id is the entry's future position, which holds because aufbauen keeps the order
            // of the vector.
            zellenid[poolindizes[s]] = static_cast<int>(e.size());
            e.push_back(linienbox(s));
        }
    gitter.aufbauen(std::move(e));
    // Pieces split off here join the grid, since they can cover other lines or be covered
    // themselves.
    Gitterphase phase(gitter, true);
    std::vector<int> ids;
    constexpr double rand = 0.002;
    std::int32_t l = 1;
    while (l <= objektende) {
        bool geschnitten = false;
        marke("85");
        const bool umriss = istumriss(l, planteil);
        if (umriss) {
            marke("86");
            const Linie k1 = linie(l);
            const double laenge1 = abstand(k1.x1, k1.y1, k1.x2, k1.y2);
            gitter.abfragen(std::min(k1.x1, k1.x2) - rand, std::min(k1.y1, k1.y2) - rand,
                            std::max(k1.x1, k1.x2) + rand, std::max(k1.y1, k1.y2) + rand, ids);
            for (int id : ids) {
                const std::int32_t m = gitter.eintrag(id).slot;
                marke("93");
                if (m == l) continue;
                marke("94");
                const Linie k2 = linie(m);
                // The line cut must be strictly longer, so two equal lines do not remove each
                // other. A line from 0 to 100 with an erase marker from 40 to 64 becomes 0 to 40
                // and 64 to 100, while the marker stays for other lines.
                if (!ueberlappung(k1.x1, k1.y1, k1.x2, k1.y2, k2.x1, k2.y1, k2.x2, k2.y2) ||
                    !(laenge1 > abstand(k2.x1, k2.y1, k2.x2, k2.y2)))
                    continue;
                wandsegmentloeschen(l, k2.x1, k2.y1, k2.x2, k2.y2);
                const Wandgitter::Eintrag b = linienbox(l);
                // Looked up by pool cell, since the entry's id is not known from the slot. Without
                // the new box, queries would go on finding this line over its old length.
                gitter.aendern(zellenid[poolindizes[l]], b.x1, b.y1, b.x2, b.y2);
                geschnitten = true;
                // k1 and the query result describe the line before the cut, so the same slot is
                // queried again instead of going on with this list.
                break;
            }
        }
        if (!geschnitten) ++l;
        if (l > objektende || (umriss && zeitum(t0))) break;
    }
    zellenid.clear();
}

// Deletes the erase markers of every layer.
void radierlinienloeschen() {
    marke("schritt5");
    // Runs over the store without a layer test, so markers left on another layer by an interrupted
    // merge go as well.
    slotsauskaemmen(objektanzahl, [](std::int32_t s) {
        if (objekttyplesen(s) != oaWand || !objektlebt(s)) return false;
        TLinientyp typ = 0;
        linientyplesen(s, typ);
        return typ >= ltRadierlinie;
    });
}

}  // namespace

void wandverschmelzen_init() {
    wandroutinen_init();
    wandzeitgrenze = 2000;
    wandindexaktiv = true;
    wandberechnunglaeuft = 0;
}

void waendeverschmelzen(std::uint8_t planteil) {
    wandberechnunglaeuft = 1;
    hookrufen(shellhooks.wartecursor, true);
    const std::uint8_t planteilvorher = aktplanteil, folievorher = aktfolie;
    // The adder is given no layer, so the merged one is made current for the duration and the old
    // one put back at the end.
    aktplanteil = planteil;
    aktmauerstaerke = 1.0;
    const std::int32_t farbe = aktfarbe;
    const TLinientyp linientyp = aktlinientyp;
    const std::uint8_t stift = aktstift;
    // The selection is never touched: outline lines go and come without
    // it, and selected slots keep their flags as they move.
    try {
        marke("Verschmelzen");
        marke("V1");
        if (objektanzahl > 0) {
            umrisseloeschen(planteil);
            waendeaufbauen(planteil);
            // The clock starts after the rebuild, which therefore has no time limit. The two
            // cutting phases share the allowance: if the first uses 1500 of 2000, the second has
            // 500 left.
            const std::int64_t t0 = platform::tickCount();
            kreuzungenschneiden(planteil, t0);
            verdecktestueckeentfernen(planteil, t0);
            // Must follow the covered-piece phase, because the markers define the stretches it
            // cuts out.
            radierlinienloeschen();
            aktfarbe = farbe;
            aktlinientyp = linientyp;
            aktstift = stift;
            auswahlauswerten();
        }
    } catch (const std::exception&) {
        // Built first, because radierlinienloeschen sets a step marker of its own and would
        // overwrite the name of the failed step.
        const QString meldung = QStringLiteral("Testwert: ") + testwert;
        aktfarbe = farbe;
        aktlinientyp = linientyp;
        aktstift = stift;
        // A failure in the middle of a wall leaves these two set: the insertion point would
        // misplace later lines, and the pointer refers to a grid that is already destroyed.
        wandeinfuegepunkt = 0;
        wandliniengitter = nullptr;
        // No erase marker may stay visible after an interrupted merge.
        try {
            // The clean-up has its own handler, so a second failure cannot keep the message below
            // from appearing or skip the restoring of state.
            radierlinienloeschen();
            auswahlauswerten();
        } catch (const std::exception&) {
        }
        platform::showMessage(platform::MsgIcon::Error, meldung);
    }
    aktfarbe = farbe;
    aktlinientyp = linientyp;
    aktstift = stift;
    hookrufen(shellhooks.wartecursor, false);
    // Keeps objektanzahl from pointing beyond the last used slot.
    if (objektanzahl > objektende) objektanzahl = objektende;
    wandberechnunglaeuft = 0;
    teilneuzeichnen = 0;
    aktplanteil = planteilvorher;
    aktfolie = folievorher;
}

void waendeberechnen() {
    std::array<bool, 64> kandidat{};
    for (std::int32_t s = 1; s <= objektende; ++s) {
        if (objekttyplesen(s) != oaWandlinie) continue;
        const std::int8_t stufe = undostufelesen(s);
        const std::uint8_t p = lage(s);
        // A layer qualifies when at least one of its wall lines has an undo level from 1 to
        // maxundostufe. Layer numbers outside 1 to 64 have no place in the table and are skipped.
        if (stufe >= 1 && stufe <= maxundostufe && p >= 1 && p <= 64) kandidat[p - 1] = true;
    }
    for (int p = 1; p <= 64; ++p) {
        if (waendegeaendert[p - 1] == 1 && kandidat[p - 1])
            waendeverschmelzen(static_cast<std::uint8_t>(p));
        // Cleared whether or not the layer was merged, so a flag without a qualifying wall line
        // does not linger until the next call.
        waendegeaendert[p - 1] = 0;
    }
}

void wandplanteilemarkieren(std::int8_t von, std::int8_t bis) {
    for (std::int32_t s = 1; s <= objektende; ++s) {
        if (objekttyplesen(s) != oaWandlinie) continue;
        const std::int8_t a = undostufelesen(s), b = undotauschstufelesen(s);
        // The exchange level counts by its absolute value, and 0 is left out as no level. With a
        // range of 2 to 4, a line with levels 0 and -3 marks its layer.
        const bool drin =
            (a >= von && a <= bis) || (b != 0 && std::abs(b) >= von && std::abs(b) <= bis);
        const std::uint8_t p = lage(s);
        // Flags are only set here, so several calls add up until waendeberechnen clears them.
        if (drin && p >= 1 && p <= 64) waendegeaendert[p - 1] = 1;
    }
}
