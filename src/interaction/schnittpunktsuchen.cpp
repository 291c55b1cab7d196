/*
 * Finds the crossing nearest the cursor by testing pairs of nearby objects, with arcs broken into
 * chords and polygons into edges, so that each test comes down to two straight lines. Both public
 * searches first set suchfenster around the cursor, then start a Cursortest, then walk the pairs
 * and hand their crossings to a Treffer. The Treffer lowers the shared fangabstand and writes the
 * caller's position, so a search that runs later wins only with a nearer crossing. While an arc is
 * the outer object of a pair, its chords stay in sehnenpunktex and sehnenpunktey, so the partner's
 * chords must go elsewhere.
 */
#include "interaction/schnittpunktsuchen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "interaction/fangbar.h"
#include "interaction/punktsuchen.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/raumindex.h"
#include "platform/clock.h"
#include "shell/programmstart.h"

namespace {

struct Box {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Sorts the two ends, so callers may pass a segment in either direction.
Box boxvon(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

Box fensterbox() {
    return {suchfenster[0], suchfenster[1], suchfenster[2], suchfenster[3]};
}

// Touching counts as overlap.
bool ueberlappt(const Box& a, const Box& b) {
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

// Inclusive, with a and b in either order. Where a segment is axis-parallel, a equals b and just
// that exact value passes, which is why linienkante aligns the crossing first.
bool zwischen(double v, double a, double b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// Strict, unlike ueberlappt: a point on the border of the window counts as outside.
bool imfenster(double x, double y) {
    return x > suchfenster[0] && x < suchfenster[1] && y > suchfenster[2] && y < suchfenster[3];
}

// The cursor test: every grenze milliseconds the mouse cursor is read; once
// it is more than the snap radius from where the search started, the result
// could no longer be used.
std::int64_t uhr() {
    return schnittsucheuhr ? schnittsucheuhr() : platform::tickCount();
}

// Limits how often the cursor is read. The first interval starts at construction, so build it
// right before the search begins.
class Cursortest {
public:
    explicit Cursortest(std::int64_t grenze) : grenze_(grenze), zeit_(uhr()) {}
    bool weggezogen() {
        const std::int64_t jetzt = uhr();
        // With a grenze of 5, a call after 5 ms still returns at once and a call after 6 ms reads
        // the cursor.
        if (jetzt - zeit_ <= grenze_) return false;
        const QPoint c = fangcursor();
        // Compared per axis, so the limit is a square: with a fangradius of 10, a move of 10 goes
        // on and a move of 11 ends the search.
        if (std::abs(c.x() - fangcursorstart[0]) > fangradius ||
            std::abs(c.y() - fangcursorstart[1]) > fangradius)
            return true;
        // Restarted only while the cursor is still near. After a true result the old time stays,
        // so the next call reads the cursor again instead of waiting out an interval.
        zeit_ = jetzt;
        return false;
    }

private:
    std::int64_t grenze_;
    std::int64_t zeit_;
};

// The best crossing so far. xs, ys is the cursor in stored units; x and y refer to the caller's
// pixel variables and stay untouched until a crossing qualifies.
struct Treffer {
    double xs, ys;
    double& x;
    double& y;
    void pruefen(double ix, double iy) {
        const double d = std::hypot(ix - xs, iy - ys);
        // Written as a negation so that a NaN distance is rejected too. At equal distance the
        // crossing found first stays.
        if (!(d < fangabstand && d < fangradiuswelt)) return;
        fangabstand = d;
        // From stored units back to pixels: with ursprungx 100 and zoomfaktor 2, an ix of 300
        // gives x = 100.
        x = (ix - ursprungx) / zoomfaktor;
        y = (iy - ursprungy) / zoomfaktor;
    }
};

void fenstersetzen(double xs, double ys) {
    // The pixel radius in stored units: fangradius 10 at zoomfaktor 2 gives 20, so a cursor at xs
    // 500 searches from 480 to 520.
    const double w = fangradius * zoomfaktor;
    suchfenster = {xs - w, xs + w, ys - w, ys + w};
}

// ---- Arcs -------------------------------------------------------------------------

double bogenschritt(float anfang, float ende) {
    // ende must already be raised above anfang, or an arc across 0 degrees would be measured
    // wrongly. A span of exactly 10 degrees takes the coarse step.
    return std::fabs(ende - anfang) < 10.0f ? 0.2 : 2.0;
}

// Takes the ellipse point at parameter angle a in degrees and turns it by the angle whose cosine
// and sine are cw and sw. The sine is negated, so unturned, a = 0 lies at (cx + r1, cy) and a = 90
// at (cx, cy - r2).
void bogenpunkt(double& px, double& py, double cx, double cy, double r1, double r2, double cw,
                double sw, double a) {
    const double u = r1 * std::cos(a * M_PI / 180), v = -r2 * std::sin(a * M_PI / 180);
    px = cx + u * cw + v * sw;
    py = cy + v * cw - u * sw;
}

struct Bogendaten {
    double cx = 0, cy = 0, r1 = 0, r2 = 0;
    float s = 0, e = 0, w = 0;
    // Built from the larger radius on both axes, so it holds the ellipse at any turn. It also
    // covers the full ellipse for a short arc: it may keep an arc that is out of reach but drops
    // none that is within it.
    Box box() const {
        const double m = std::max(r1, r2);
        return {cx - m, cx + m, cy - m, cy + m};
    }
};

Bogendaten bogendatenlesen(std::int32_t slot) {
    Bogendaten b;
    boglesen(slot, b.cx, b.cy, b.r1, b.r2, b.s, b.e, b.w);
    return b;
}

int sehnenvon(const Bogendaten& b, std::array<float, sehnenpunkteplaetze>& xs,
              std::array<float, sehnenpunkteplaetze>& ys) {
    return bogensehnen(b.cx, b.cy, b.r1, b.r2, b.s, b.e, b.w, xs, ys);
}

struct Linie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Box box() const { return boxvon(x1, y1, x2, y2); }
    // Tests the bounding box of the segment, which is enough only for a point already known to lie
    // on its straight line, such as a result of schneiden.
    bool enthaelt(double x, double y) const { return zwischen(x, x1, x2) && zwischen(y, y1, y2); }
};

Linie linielesen(std::int32_t slot) {
    Linie l;
    linienkoordinatenlesen(slot, l.x1, l.y1, l.x2, l.y2);
    // Must follow the reading, since it works on the coordinates just filled in.
    hilfslinieclip(slot, l.x1, l.y1, l.x2, l.y2);
    return l;
}

// Treats both as infinite lines, so callers still have to check that the crossing lies on the two
// segments.
bool schneiden(double& ix, double& iy, const Linie& a, const Linie& b) {
    return geradenschnittpunkt(ix, iy, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
}

// ---- Pairs of schnittpunktsuchen ------------------------------------------------------

void linielinie(Treffer& t, const Linie& p, std::int32_t q) {
    const Linie l = linielesen(q);
    if (!streckeimfenster(l.x1, l.y1, l.x2, l.y2)) {
        fangbarsetzen(q, 0);  // out of reach for every later pair as well
        return;
    }
    double ix = 0, iy = 0;
    if (!schneiden(ix, iy, p, l)) return;
    // Allows one stored unit of slack at the ends: a line ending at x = 100 still accepts a
    // crossing at 100.6. The slack also lets axis-parallel lines pass despite rounding.
    const auto innen = [ix, iy](const Linie& s) {
        return ix >= std::min(s.x1, s.x2) - 1 && ix <= std::max(s.x1, s.x2) + 1 &&
               iy >= std::min(s.y1, s.y2) - 1 && iy <= std::max(s.y1, s.y2) + 1;
    };
    if (innen(p) && innen(l)) t.pruefen(ix, iy);
}

void liniebogen(Treffer& t, const Linie& p, std::int32_t q) {
    const Bogendaten b = bogendatenlesen(q);
    if (!ueberlappt(b.box(), fensterbox()) || !ueberlappt(b.box(), p.box())) return;
    // An arc across 0 degrees gets its end raised by full turns: from 350 to 10 becomes 350 to
    // 370, so the loop below can count upwards.
    float e = b.e;
    while (e < b.s) e += 360.0f;
    const double schritt = bogenschritt(b.s, e);
    const double cw = cosinusgrad(b.w), sw = sinusgrad(b.w);
    Linie sehne;
    // The start point goes into the end of the chord, because each pass first moves the end to the
    // beginning and then computes a new end.
    bogenpunkt(sehne.x2, sehne.y2, b.cx, b.cy, b.r1, b.r2, cw, sw, b.s);
    for (double a = b.s; a < e;) {
        a += schritt;
        sehne.x1 = sehne.x2, sehne.y1 = sehne.y2;
        bogenpunkt(sehne.x2, sehne.y2, b.cx, b.cy, b.r1, b.r2, cw, sw, a);
        double ix = 0, iy = 0;
        if (schneiden(ix, iy, p, sehne) && p.enthaelt(ix, iy) && sehne.enthaelt(ix, iy))
            t.pruefen(ix, iy);
    }
}

// Chord k joins points k and k + 1. Callers keep k + 1 below the point count, as the lists beyond
// it hold leftovers of earlier arcs.
Linie sehne(const std::array<float, sehnenpunkteplaetze>& xs,
            const std::array<float, sehnenpunkteplaetze>& ys, int k) {
    return {xs[k], ys[k], xs[k + 1], ys[k + 1]};
}

bool sehneimfenster(const Linie& s) {
    return imfenster(s.x1, s.y1) || imfenster(s.x2, s.y2);
}

// Expects the outer arc's n points in sehnenpunktex and sehnenpunktey, filled once by
// schnittpunktsuchen before it walks the partners.
void bogenlinie(Treffer& t, int n, const Box& pbox, std::int32_t q) {
    const Linie l = linielesen(q);
    if (!ueberlappt(l.box(), fensterbox()) || !ueberlappt(l.box(), pbox)) return;
    for (int k = 0; k + 1 < n; ++k) {
        const Linie s = sehne(sehnenpunktex, sehnenpunktey, k);
        if (!sehneimfenster(s)) continue;
        double ix = 0, iy = 0;
        if (schneiden(ix, iy, s, l) && l.enthaelt(ix, iy) && s.enthaelt(ix, iy)) t.pruefen(ix, iy);
    }
}

void bogenbogen(Treffer& t, int n, const Box& pbox, std::int32_t q) {
    const Bogendaten b = bogendatenlesen(q);
    if (!bogenringpruefen(b.cx, b.cy, b.r1, b.r2, t.xs, t.ys)) return;
    if (!ueberlappt(b.box(), fensterbox()) || !ueberlappt(b.box(), pbox)) return;
    // Goes into the second pair of lists, since the first still holds the outer arc that later
    // partners need.
    const int m = sehnenvon(b, sehnenpunktex2, sehnenpunktey2);
    for (int k = 0; k + 1 < n; ++k) {
        const Linie s = sehne(sehnenpunktex, sehnenpunktey, k);
        // Filtering here saves a whole inner pass: two full circles have 180 chords each, or 32400
        // pairs without it.
        if (!sehneimfenster(s)) continue;
        for (int j = 0; j + 1 < m; ++j) {
            const Linie r = sehne(sehnenpunktex2, sehnenpunktey2, j);
            if (!sehneimfenster(r)) continue;
            double ix = 0, iy = 0;
            if (schneiden(ix, iy, s, r) && s.enthaelt(ix, iy) && r.enthaelt(ix, iy))
                t.pruefen(ix, iy);
        }
    }
}

bool linienart(TObjektart a) {
    return a == oaLinie || a == oaWand;
}

// ---- Polygons -----------------------------------------------------------------------

std::vector<std::int32_t> polygonabfrage;
// Slots kept by kandidatensammeln, in the order of the query; polygonschnittsuchen pairs them by
// position.
std::vector<std::int32_t> kandidaten;

// The edges of a polygon that may reach into the window: from each point to
// the next, and for an area (closed) from the last back to the first.
void kantenlesen(std::int32_t slot, std::vector<Linie>& kanten) {
    kanten.clear();
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d) return;
    // The smallest of the count and both list sizes, so a record whose count exceeds its lists is
    // not read past their end.
    const std::size_t n = std::min({std::size_t{d->anzahl}, d->x.size(), d->y.size()});
    if (n < 2) return;
    // A negative linientyp closes the outline: four points give four edges, otherwise three. Two
    // points give one edge either way, as closing would only repeat it.
    const std::size_t anzahl = d->linientyp < 0 && n > 2 ? n : n - 1;
    const Box f = fensterbox();
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::size_t j = (i + 1) % n;
        const Linie k{d->x[i], d->y[i], d->x[j], d->y[j]};
        if (ueberlappt(k.box(), f)) kanten.push_back(k);
    }
}

bool polygonbox(std::int32_t slot, Box& b) {
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d) return false;
    const std::size_t n = std::min({std::size_t{d->anzahl}, d->x.size(), d->y.size()});
    // Starts inside out so that the first point sets all four sides. With no points it stays so,
    // and the false result keeps the caller from using it.
    b = {1e9, -1e9, 1e9, -1e9};
    for (std::size_t i = 0; i < n; ++i) {
        b.xmin = std::min(b.xmin, d->x[i]), b.xmax = std::max(b.xmax, d->x[i]);
        b.ymin = std::min(b.ymin, d->y[i]), b.ymax = std::max(b.ymax, d->y[i]);
    }
    return n > 0;
}

// A crossing of a line with an edge: on an axis-parallel edge the crossing
// takes the edge's own coordinate when it lies within 1e-4 of it.
void linienkante(Treffer& t, const Linie& l, const Linie& k) {
    double ix = 0, iy = 0;
    if (!schneiden(ix, iy, l, k) || !l.enthaelt(ix, iy)) return;
    // Must come before the edge test, which compares exactly: a crossing at 99.99999 on an edge at
    // x = 100 would otherwise be lost.
    if (k.x1 == k.x2 && std::fabs(ix - k.x1) < 1e-4) ix = k.x1;
    if (k.y1 == k.y2 && std::fabs(iy - k.y1) < 1e-4) iy = k.y1;
    if (k.enthaelt(ix, iy)) t.pruefen(ix, iy);
}

void kandidatensammeln(Cursortest& test, bool& polygonda) {
    const std::int32_t n = std::min<std::int32_t>(objektanzahl, std::ssize(schnittkandidaten) - 1);
    // Clears the marks of the previous search. Slot 0 is left out because slots count from 1.
    if (n >= 1) std::fill(schnittkandidaten.begin() + 1, schnittkandidaten.begin() + n + 1, 0);
    kandidaten.clear();
    // The query wants both minima first, while suchfenster keeps xmin, xmax, ymin, ymax, hence the
    // index order 0, 2, 1, 3.
    raumabfrage(suchfenster[0], suchfenster[2], suchfenster[1], suchfenster[3], raLinie | raPolygon,
                polygonabfrage);
    const Box f = fensterbox();
    for (const std::int32_t s : polygonabfrage) {
        // Ending here instead of skipping relies on slots arriving in ascending order.
        if (s > n) break;
        if (test.weggezogen()) return;
        const TObjektart art = objekttyplesen(s);
        if (!(linienart(art) || art == oaPolygon) || !objektfangbar(nullptr, s)) continue;
        Box b;
        if (linienart(art))
            b = linielesen(s).box();
        else if (!polygonbox(s, b))
            continue;
        if (!ueberlappt(b, f)) continue;
        schnittkandidaten[s] = 1;
        kandidaten.push_back(s);
        // Without a polygon there is nothing to pair, because line against line belongs to
        // schnittpunktsuchen.
        if (art == oaPolygon) polygonda = true;
    }
}

}  // namespace

int bogensehnen(double cx, double cy, double r1, double r2, float anfang, float ende, float drehung,
                std::array<float, sehnenpunkteplaetze>& xs,
                std::array<float, sehnenpunkteplaetze>& ys) {
    while (ende < anfang) ende += 360.0f;
    const double schritt = bogenschritt(anfang, ende);
    const double cw = cosinusgrad(drehung), sw = sinusgrad(drehung);
    int n = 0;
    double a = anfang;
    for (;;) {
        double px = 0, py = 0;
        bogenpunkt(px, py, cx, cy, r1, r2, cw, sw, a);
        xs[n] = static_cast<float>(px);
        ys[n] = static_cast<float>(py);
        ++n;
        // Tested after storing, so the last point lies at or just past ende: 0 to 45 gives 24
        // points, the last at 46, and a full turn gives 181. Equal angles give a single point and
        // no chord.
        if (a >= ende || n == sehnenpunkteplaetze) break;
        a += schritt;
    }
    return n;
}

bool streckeimfenster(double x1, double y1, double x2, double y2) {
    const double xmin = suchfenster[0], xmax = suchfenster[1];
    const double ymin = suchfenster[2], ymax = suchfenster[3];
    // First the cheap decisions: an end inside settles it, and so do two ends beyond the same
    // side.
    if (imfenster(x1, y1) || imfenster(x2, y2)) return true;
    if ((x1 > xmax && x2 > xmax) || (x1 < xmin && x2 < xmin)) return false;
    if ((y1 < ymin && y2 < ymin) || (y1 > ymax && y2 > ymax)) return false;
    // An axis-parallel segment that gets this far spans or touches the window. Deciding it here
    // also keeps k from being infinite or zero in the divisions below.
    if (x1 == x2 || y1 == y2) return true;
    const double k = (y2 - y1) / (x2 - x1), t = y1 - x1 * k;
    const double xo = (ymin - t) / k;
    if (xo > xmin && xo < xmax) return true;
    // A rising line through the window comes in over the lower or left border, a falling one over
    // the lower or right. For a window of 0 to 10 and a segment from (-5, 3) to (15, 13), k is 0.5
    // and t 5.5: xo = -11 misses, yr = 5.5 hits.
    const double yr = k >= 0 ? xmin * k + t : xmax * k + t;
    return yr > ymin && yr < ymax;
}

void schnittpunktsuchen(void*, double& x, double& y, double xs, double ys) {
    fenstersetzen(xs, ys);
    Cursortest test(5);
    Treffer t{xs, ys, x, y};
    const bool linien = fangenlinienschnitt == 1 || fangenlinienkreisschnitt == 1;
    const bool boegen = fangenlinienkreisschnitt == 1 || fangenkreisschnitt == 1;
    const std::vector<std::int32_t>& liste = fangkandidaten();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const std::int32_t p = liste[i];
        if (p > objektanzahl) break;
        // Read afresh for each object, since linielinie may have cleared the flag of a former
        // partner in the meantime.
        if (fangbarlesen(p) != 1) continue;
        const TObjektart art = objekttyplesen(p);
        const bool istlinie = linienart(art) && linien;
        const bool istbogen = art == oaBogen && boegen;
        if (!istlinie && !istbogen) continue;
        if (test.weggezogen()) return;
        Box pbox;
        Linie pl;
        int n = 0;
        if (istbogen) {
            const Bogendaten b = bogendatenlesen(p);
            if (!bogenringpruefen(b.cx, b.cy, b.r1, b.r2, xs, ys)) {
                // Clearing the flag also spares later lines and arcs from testing this arc as a
                // partner.
                fangbarsetzen(p, 0);
                continue;
            }
            pbox = b.box();
            n = sehnenvon(b, sehnenpunktex, sehnenpunktey);
        } else {
            pl = linielesen(p);
            pbox = pl.box();
        }
        if (!ueberlappt(pbox, fensterbox())) continue;
        // Starting behind i visits each pair once and never pairs an object with itself.
        for (std::size_t j = i + 1; j < liste.size(); ++j) {
            const std::int32_t q = liste[j];
            if (q > objektanzahl) break;
            if (fangbarlesen(q) != 1) continue;
            const TObjektart qart = objekttyplesen(q);
            // The outer object decides which routine runs, so line and arc have one for either
            // order. An outer arc needs n >= 3, that is at least two chords.
            if (istlinie && linienart(qart) && fangenlinienschnitt == 1)
                linielinie(t, pl, q);
            else if (istlinie && qart == oaBogen && fangenlinienkreisschnitt == 1)
                liniebogen(t, pl, q);
            else if (istbogen && n >= 3 && linienart(qart) && fangenlinienkreisschnitt == 1)
                bogenlinie(t, n, pbox, q);
            else if (istbogen && n >= 3 && qart == oaBogen && fangenkreisschnitt == 1)
                bogenbogen(t, n, pbox, q);
        }
    }
}

void polygonschnittsuchen(void*, double& x, double& y, double xs, double ys) {
    fenstersetzen(xs, ys);
    Cursortest test(10);
    Treffer t{xs, ys, x, y};
    bool polygonda = false;
    // Needs the window set above. If it stops early, the candidates gathered so far remain and the
    // loops below ask the cursor test again.
    kandidatensammeln(test, polygonda);
    if (!polygonda) return;
    std::vector<Linie> pkanten, qkanten;
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
        if (test.weggezogen()) return;
        const std::int32_t p = kandidaten[i];
        const bool plinie = linienart(objekttyplesen(p));
        if (plinie && fangenpolygonlinienschnitt != 1) continue;
        Linie pl;
        if (plinie)
            pl = linielesen(p);
        else
            kantenlesen(p, pkanten);
        for (std::size_t j = i + 1; j < kandidaten.size(); ++j) {
            if (test.weggezogen()) return;
            const std::int32_t q = kandidaten[j];
            const bool qlinie = linienart(objekttyplesen(q));
            if (plinie && qlinie) continue;
            if (plinie) {
                // Edges of q are read anew for each pair, those of p once per outer pass, so the
                // two need separate lists.
                kantenlesen(q, qkanten);
                for (const Linie& k : qkanten) linienkante(t, pl, k);
            } else if (qlinie) {
                if (fangenpolygonlinienschnitt != 1) continue;
                const Linie l = linielesen(q);
                for (const Linie& k : pkanten) linienkante(t, l, k);
            } else if (fangenpolygonschnitt == 1) {
                kantenlesen(q, qkanten);
                for (const Linie& a : pkanten)
                    for (const Linie& b : qkanten) {
                        double ix = 0, iy = 0;
                        if (schneiden(ix, iy, a, b) && a.enthaelt(ix, iy) && b.enthaelt(ix, iy))
                            t.pruefen(ix, iy);
                    }
            }
        }
    }
}
