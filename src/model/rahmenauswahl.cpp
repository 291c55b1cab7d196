#include "model/rahmenauswahl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/raumindex.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"

namespace {

// The running box of the object under test starts empty before each slot.
void laufboxleeren() {
    auswahlxmin = auswahlymin = 1e7;
    auswahlxmax = auswahlymax = -1e7;
}

class Nurberechnen {
public:
    Nurberechnen() { kurvenurberechnen = 1; }
    ~Nurberechnen() { kurvenurberechnen = 0; }
    Nurberechnen(const Nurberechnen&) = delete;
    Nurberechnen& operator=(const Nurberechnen&) = delete;
};

// A rectangle in stored units, ordered; inside means strictly inside.
struct Rechteck {
    double links, oben, rechts, unten;
    bool innen(double x, double y) const {
        return links < x && x < rechts && oben < y && y < unten;
    }
    bool boxinnen(double x1, double y1, double x2, double y2) const {
        return innen(std::min(x1, x2), std::min(y1, y2)) &&
               innen(std::max(x1, x2), std::max(y1, y2));
    }
};

Rechteck gespeichertesrechteck(double x1, double y1, double x2, double y2) {
    x1 = x1 * zoomfaktor + ursprungx;
    x2 = x2 * zoomfaktor + ursprungx;
    y1 = y1 * zoomfaktor + ursprungy;
    y2 = y2 * zoomfaktor + ursprungy;
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Every point through innen(x, y) until one is outside; true when all passed.
template <class F>
bool punktefolge(const double* x, const double* y, std::size_t n, F&& innen) {
    for (std::size_t i = 0; i < n; ++i)
        if (!innen(x[i], y[i])) return false;
    return true;
}

template <class F>
bool bogeninnen(std::int32_t slot, bool mitschutz, F&& innen) {
    const tbogendaten* d = bogensatz(slot);
    if (d == nullptr) return false;
    const Bogenform b = bogenformlesen(slot);
    const double a1 = b.anfang;
    const double a2 = b.ende;
    bool alle = true;
    auto punkt = [&](double a) {
        double x = 0, y = 0;
        bogenpunkt(b, a, x, y);
        alle = innen(x, y);
        return !alle;
    };
    if (punkt(a1)) return false;
    // Short sweeps of the frame test give their ends only.
    if (!mitschutz || std::fabs(a2 - a1) > 1) {
        const double schritt = bogenschrittadaptiv(b.rx, b.ry);
        if (sehnenlauf(a1, a2, schritt,
                       [&](double von, double) { return von != a1 && punkt(von); }))
            return false;
    }
    if (punkt(a2)) return false;
    return d->linientyp >= 0 || innen(b.mx, b.my);
}

template <class F>
bool kurveinnen(std::int32_t slot, F&& innen) {
    const std::int32_t n = std::min(kurveflachlegen(slot, 1.0, 0.0, 0.0), kurvenpuffergroesse);
    return punktefolge(kurvenpunktex.data() + 1, kurvenpunktey.data() + 1, std::max(n, 0), innen);
}

template <class F>
bool eckeninnen(double x1, double y1, double x2, double y2, double x3, double y3, F&& innen) {
    return innen(x1, y1) && innen(x2, y2) && innen(x3, y3) && innen(x3 + x2 - x1, y3 + y2 - y1);
}

// The sweep of an arc-length dimension: 1-degree steps about the crossing of
// the two radials at the radius of point 4.
template <class F>
bool bogenlaengeinnen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, F&& innen) {
    const Bogenlaengenbogen bogen = bogenlaengenbogen(x1, y1, x2, y2, x3, y3, x4, y4);
    const double cx = bogen.mx, cy = bogen.my, a2 = bogen.ende, r = bogen.radius;
    double t = bogen.anfang;
    int n = 0;
    do {
        t += 1;
        if (!innen(cx + r * cosinusgrad(float(t)), cy - r * sinusgrad(float(t)))) return false;
    } while (a2 - 1 > t && ++n < 400);
    return innen(x1, y1) && innen(x2, y2) && innen(x3, y3) && innen(x4, y4);
}

// Dimensions by kind; the frame test has its own angle rule (the full box of
// the angle) and height marks (P3 and (x4, y3)).
template <class F>
bool masseinnen(std::int32_t slot, bool fenster, F&& innen) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint8_t art = 0;
    vermassunglesen(slot, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
    switch (art) {
        case 7:
            return innen((x1 + x2) / 2, (y1 + y2) / 2) && innen(x3, y3) && innen(x4, y4);
        case 8:
        case 9:
            return innen(x2, y2) && innen(x3, y3) && innen(x4, y4);
        case 10:
            if (!fenster) return innen(x2, y2) && innen(x3, y3);
            laufboxleeren();
            winkelmassgrenzen(art, x1, y1, x2, y2, x3, y3, x4, y4);
            return innen(auswahlxmin, auswahlymin) && innen(auswahlxmax, auswahlymax);
        case 11:
            return bogenlaengeinnen(x1, y1, x2, y2, x3, y3, x4, y4, innen);
        case 12:
        case 13:
            if (fenster) return innen(x3, y3) && innen(x4, y3);
            break;
        default:
            break;
    }
    return innen(x1, y1) && innen(x2, y2);
}

// True when every point of the object's point set lies inside. fenster
// selects the frame's variants (1-degree guard on arcs, dimension rules).
template <class F>
bool allepunkteinnen(std::int32_t slot, bool fenster, F&& innen) {
    const TObjektart art = objektarten[slot];
    if (istlinienart(art)) {
        const TLiniendaten* d = liniensatz(slot);
        if (d == nullptr) return false;
        double x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
        hilfslinieclip(slot, x1, y1, x2, y2);
        return innen(x1, y1) && innen(x2, y2);
    }
    switch (art) {
        case oaBogen:
            return bogeninnen(slot, fenster, innen);
        case oaPolygon:
        case oaVerlauf: {
            const Tpolygondaten* p = polygonsatz(slot);
            if (p == nullptr) return false;
            const std::size_t n = std::min({std::size_t(p->anzahl), p->x.size(), p->y.size()});
            return punktefolge(p->x.data(), p->y.data(), n, innen);
        }
        case oaBezier:
        case oaSpline:
            return kurveinnen(slot, innen);
        case oaBitmap:
        case oaFuellung: {
            const TBitmapdaten* b = bitmapsatz(slot);
            return b != nullptr && eckeninnen(b->x1, b->y1, b->x2, b->y2, b->x3, b->y3, innen);
        }
        case oaMetafile: {
            const TMetafiledaten* m = metafilesatz(slot);
            return m != nullptr && eckeninnen(m->x1, m->y1, m->x2, m->y2, m->x3, m->y3, innen);
        }
        case oaText:
        case oaFliestext: {
            double x[4] = {}, y[4] = {};
            if (art == oaText)
                textrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            else
                fliestextrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            return punktefolge(x, y, 4, innen);
        }
        case oaBemassung:
            return masseinnen(slot, fenster, innen);
        default:
            return false;
    }
}

// The control or defining points of a polygon, gradient or curve; true when
// any lies inside.
bool einpunktinnen(std::int32_t slot, const Rechteck& r) {
    if (const Tbezierdaten* z = beziersatz(slot))
        return r.innen(z->x1, z->y1) || r.innen(z->x2, z->y2) || r.innen(z->x3, z->y3) ||
               r.innen(z->x4, z->y4);
    const Tpolygondaten* p = polygonsatz(slot);
    if (p == nullptr) return false;
    const std::size_t n = std::min({std::size_t(p->anzahl), p->x.size(), p->y.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (r.innen(p->x[i], p->y[i])) return true;
    return false;
}

// The frame's flags sets only; it never clears one.
void markieren(std::int32_t slot) {
    markierungsetzen(slot, 1);
}
void teilmarkieren(std::int32_t slot) {
    teilmarkierungsetzen(slot, 1);
}

void liniefenster(std::int32_t slot, const Rechteck& r) {
    const TLiniendaten* d = liniensatz(slot);
    if (d == nullptr) return;
    double x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
    hilfslinieclip(slot, x1, y1, x2, y2);
    const bool ein1 = r.innen(x1, y1);
    const bool ein2 = r.innen(x2, y2);
    if (ein1 && ein2) {
        markieren(slot);
        return;
    }
    if (ein1 || ein2 || linieclippen(x1, y1, r.links, r.oben, r.rechts, r.unten, x2, y2))
        teilmarkieren(slot);
}

void objektfenster(std::int32_t slot, const Rechteck& r) {
    const TObjektart art = objektarten[slot];
    const auto innen = [&r](double x, double y) { return r.innen(x, y); };
    if (istlinienart(art)) {
        liniefenster(slot, r);
        return;
    }
    if (art == oaPolygon || art == oaVerlauf || art == oaBezier || art == oaSpline) {
        if (einpunktinnen(slot, r)) teilmarkieren(slot);
    }
    if (art == oaGruppenanfang || art == oaGruppenende) return;
    if (allepunkteinnen(slot, true, innen)) markieren(slot);
}

// The slot of the end marker that closes the group begun in anfang, counting
// alive markers; objektanzahl when the group is not closed.
std::int32_t gruppenendesuchen(std::int32_t anfang) {
    std::int32_t tiefe = 0;
    for (std::int32_t i = anfang; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        if (objektarten[i] == oaGruppenanfang) ++tiefe;
        if (objektarten[i] == oaGruppenende && --tiefe == 0) return i;
    }
    return objektanzahl;
}

// True when a member of the group anfang..ende that is no group marker is
// pickable.
bool mitgliedanwaehlbar(std::int32_t anfang, std::int32_t ende) {
    for (std::int32_t i = anfang + 1; i < ende; ++i) {
        const TObjektart art = objektarten[i];
        if (art != oaGruppenanfang && art != oaGruppenende && objektanwaehlbar(i, 0)) return true;
    }
    return false;
}

// The group's box from its record, and whether the group may be caught at
// all (symbols only while they are shown).
bool gruppenkandidat(std::int32_t anfang, const Rechteck& r) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gruppenrahmenlesen(anfang, x1, y1, x2, y2);
    pruefgruppenname = gruppenrahmenname;
    if (symbolgruppenname(gruppenrahmenname) && symbolezeigen == 0) return false;
    return r.boxinnen(x1, y1, x2, y2);
}

// A group in the frame: all of it or nothing. Returns the slot the walk goes
// on after.
std::int32_t gruppefenster(std::int32_t anfang, const Rechteck& r) {
    try {
        const bool kandidat = gruppenkandidat(anfang, r);
        const std::int32_t ende = gruppenendesuchen(anfang);
        if (kandidat && mitgliedanwaehlbar(anfang, ende)) {
            for (std::int32_t i = anfang; i <= ende; ++i)
                if (objektlebt(i)) markieren(i);
        }
        return ende;
    } catch (const std::exception&) {
        return anfang;
    }
}

// A plain line whose box lies wholly beside the frame can neither be
// selected nor partly selected: it is passed over before the costlier
// pickability test. Help lines may be clipped to the view and are tested.
bool linieabseits(std::int32_t slot, const Rechteck& r) {
    if (!istlinienart(objektarten[slot])) return false;
    const TLiniendaten* d = liniensatz(slot);
    if (d == nullptr || d->linientyp >= 50) return false;
    return std::max(d->x1, d->x2) < r.links || std::min(d->x1, d->x2) > r.rechts ||
           std::max(d->y1, d->y2) < r.oben || std::min(d->y1, d->y2) > r.unten;
}

bool fixiertoderentfernt(std::int32_t slot) {
    return ausblendflags[slot] != 0 || !objektlebt(slot);
}

// ---- Polygon ---------------------------------------------------------------------

// The polygon in integer pixels, closed.
struct Pixelpolygon {
    std::vector<std::int32_t> x, y;
    std::int32_t xmin = 0, ymin = 0, xmax = -1, ymax = -1;

    bool innen(double sx, double sy) const {
        const double px = bildpixel(sx, ursprungx);
        const double py = bildpixel(sy, ursprungy);
        if (!(px >= xmin && px <= xmax && py >= ymin && py <= ymax)) return false;
        return pixelimpolygon(x.data(), y.data(), std::int32_t(x.size()), std::int32_t(px),
                              std::int32_t(py));
    }
};

// Copied out of the point buffers, which the curve flattening overwrites.
Pixelpolygon pixelpolygonlesen() {
    Pixelpolygon p;
    const int n = std::min<int>(punktanzahl, punktpuffergroesse);
    for (int i = 0; i < n; ++i) {
        p.x.push_back(platform::roundPixel(punktex[i]));
        p.y.push_back(platform::roundPixel(punktey[i]));
    }
    if (n > 0 && (punktex[n - 1] != punktex[0] || punktey[n - 1] != punktey[0])) {
        p.x.push_back(p.x.front());
        p.y.push_back(p.y.front());
    }
    if (n > 0) {
        const auto [x0, x1] = std::minmax_element(p.x.begin(), p.x.end());
        const auto [y0, y1] = std::minmax_element(p.y.begin(), p.y.end());
        p.xmin = *x0;
        p.xmax = *x1;
        p.ymin = *y0;
        p.ymax = *y1;
    }
    return p;
}

// What the polygon's first pass found per slot: all points inside (withdrawn
// again when an enclosing group fails), and flags it set itself.
struct Polygonbefund {
    std::vector<std::uint8_t> innen;
    std::vector<std::uint8_t> gesetzt;
};

void polygonmarkieren(Polygonbefund& b, std::int32_t slot) {
    if (markierungen[slot] == 0) {
        markierungsetzen(slot, 1);
        b.gesetzt[slot] = 1;
    }
}

// The slots the polygon may catch: those whose extent meets its box (a pixel
// wider for the rounding), every unindexed slot and every group marker.
void polygonkandidaten(const Pixelpolygon& p, std::vector<std::int32_t>& slots) {
    const double z = zoomfaktor;
    const double x0 = (p.xmin - 1.0) * z + ursprungx, x1 = (p.xmax + 1.0) * z + ursprungx;
    const double y0 = (p.ymin - 1.0) * z + ursprungy, y1 = (p.ymax + 1.0) * z + ursprungy;
    if (!(z > 0) || !std::isfinite(x0 + x1 + y0 + y1)) {
        raumabfrage(NAN, NAN, NAN, NAN, raAlle, slots);
        return;
    }
    raumabfrage(x0, y0, x1, y1, raAlle, slots);
}

void polygonerstpass(const Pixelpolygon& p, const std::vector<std::int32_t>& kandidaten,
                     Polygonbefund& b) {
    const auto innen = [&p](double x, double y) { return p.innen(x, y); };
    std::int32_t letzter = 0;
    try {
        for (const std::int32_t i : kandidaten) {
            if (i > objektanzahl) break;
            laufboxleeren();
            letzter = i;
            const TObjektart art = objektarten[i];
            if (art == oaGruppenanfang || art == oaGruppenende || !objektanwaehlbar(i, 0)) continue;
            if (allepunkteinnen(i, false, innen)) {
                b.innen[i] = 1;
                polygonmarkieren(b, i);
            }
        }
        // The walk over every slot leaves the running box empty after the
        // last one, which was passed over here.
        if (letzter < objektanzahl) laufboxleeren();
    } catch (const std::exception&) {
        strukturpruefen();
    }
}

// A group stays selected only when every alive member was found inside;
// otherwise what this selection set on it is taken back.
void polygongruppe(std::int32_t anfang, const Rechteck& r, Polygonbefund& b) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gruppenrahmenlesen(anfang, x1, y1, x2, y2);
    if (!r.boxinnen(x1, y1, x2, y2)) return;
    const std::int32_t ende = gruppenendesuchen(anfang);
    if (!mitgliedanwaehlbar(anfang, ende)) return;
    bool alle = true;
    for (std::int32_t i = anfang + 1; i < ende && alle; ++i) {
        const TObjektart art = objektarten[i];
        if (art != oaGruppenanfang && art != oaGruppenende && objektlebt(i)) alle = b.innen[i] != 0;
    }
    if (alle) {
        polygonmarkieren(b, anfang);
        if (objektarten[ende] == oaGruppenende) polygonmarkieren(b, ende);
        return;
    }
    for (std::int32_t i = anfang; i <= ende; ++i) {
        b.innen[i] = 0;
        if (b.gesetzt[i] != 0) {
            markierungsetzen(i, 0);
            b.gesetzt[i] = 0;
        }
    }
}

void polygonzweitpass(const Rechteck& r, const std::vector<std::int32_t>& kandidaten,
                      Polygonbefund& b) {
    for (const std::int32_t i : kandidaten) {
        if (i > objektanzahl) break;
        if (objektarten[i] != oaGruppenanfang || !objektanwaehlbar(i, 0)) continue;
        try {
            polygongruppe(i, r, b);
        } catch (const std::exception&) {
            // The group is abandoned; nested groups are still judged.
        }
    }
}

}  // namespace

bool pixelimpolygon(const std::int32_t* px, const std::int32_t* py, std::int32_t n, std::int32_t x,
                    std::int32_t y) {
    // The pixel centre doubled, so that every vertex and centre is an integer;
    // a centre never lies at a vertex's height.
    const std::int64_t cx = 2 * std::int64_t(x) + 1;
    const std::int64_t cy = 2 * std::int64_t(y) + 1;
    bool innen = false;
    for (std::int32_t i = 0, j = n - 1; i < n; j = i++) {
        const std::int64_t xi = 2 * std::int64_t(px[i]), yi = 2 * std::int64_t(py[i]);
        const std::int64_t xj = 2 * std::int64_t(px[j]), yj = 2 * std::int64_t(py[j]);
        if ((yi > cy) == (yj > cy)) continue;
        // cx < xi + (cy - yi) * (xj - xi) / (yj - yi), without dividing.
        const std::int64_t links = (cx - xi) * (yj - yi);
        const std::int64_t rechts = (cy - yi) * (xj - xi);
        if (yj > yi ? links < rechts : links > rechts) innen = !innen;
    }
    return innen;
}

void fensterauswahl(double x1, double y1, double x2, double y2) {
    const Rechteck r = gespeichertesrechteck(x1, y1, x2, y2);
    gewaehltesobjekt1 = 0;
    Nurberechnen nurberechnen;
    std::vector<std::int32_t> kandidaten;
    raumabfrage(r.links, r.oben, r.rechts, r.unten, raAlle, kandidaten);
    try {
        // Slots up to weiter were taken with a group.
        std::int32_t weiter = 0;
        std::int32_t letzter = 0;
        for (const std::int32_t i : kandidaten) {
            if (i > objektanzahl) break;
            if (i <= weiter) continue;
            laufboxleeren();
            letzter = i;
            if (linieabseits(i, r)) continue;
            const bool anwaehlbar = objektanwaehlbar(i, 0);
            if (objektarten[i] == oaGruppenanfang) {
                // A group on a hidden or protected layer may still be caught
                // through its pickable members.
                if (fixiertoderentfernt(i) || aufgezogenerrahmenzeigen != 0) continue;
                weiter = gruppefenster(i, r);
                continue;
            }
            if (anwaehlbar) objektfenster(i, r);
        }
        // The walk over every slot leaves the running box empty after the
        // last one, which was passed over here.
        if (weiter < objektanzahl && letzter < objektanzahl) laufboxleeren();
    } catch (const std::exception&) {
        strukturpruefen();
    }
}

void polygonauswahl(double x1, double y1, double x2, double y2) {
    const Rechteck r = gespeichertesrechteck(x1, y1, x2, y2);
    gewaehltesobjekt1 = 0;
    const Pixelpolygon p = pixelpolygonlesen();
    Nurberechnen nurberechnen;
    Polygonbefund b;
    b.innen.assign(std::size_t(std::max(objektanzahl, 0)) + 1, 0);
    b.gesetzt.assign(b.innen.size(), 0);
    std::vector<std::int32_t> kandidaten;
    polygonkandidaten(p, kandidaten);
    polygonerstpass(p, kandidaten, b);
    polygonzweitpass(r, kandidaten, b);
}
