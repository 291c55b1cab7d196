#include "model/bereichkopieren.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/anwaehlbar.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

// Farther than any coordinate a drawing holds.
constexpr double jenseits = 1e15;

struct Rechteck {
    double xmin, ymin, xmax, ymax;
    bool enthaelt(double x, double y) const {
        return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
};

// Curves are flattened exactly and only computed while a region command runs.
struct Kurvenmodus {
    Kurvenmodus() { kurvenexakt = kurvenurberechnen = 1; }
    ~Kurvenmodus() { kurvenexakt = kurvenurberechnen = 0; }
};

bool ganzkopiert(TObjektart art) {
    return art == oaBitmap || art == oaFuellung || art == oaMetafile || art == oaBemassung ||
           art == oaText || art == oaFliestext;
}

// A copy of a whole record as the new last slot; 0 when none was appended.
std::int32_t ganzkopieren(std::int32_t slot) {
    const TObjektart art = objekttyplesen(slot);
    if (art == oaBitmap || art == oaFuellung) return bitmapduplizieren(slot);
    if (art == oaMetafile) return metafileduplizieren(slot);
    std::int32_t neu = 0;
    mitpool(art, [&](auto& pool) {
        const auto* quelle = pool.satz(poolindizes[slot]);
        if (!quelle) return;
        auto kopie = *quelle;  // copied before the append, which may grow the pool
        neu = objektanhaengen(art);
        if (neu == 0) return;
        if (auto* ziel = pool.satz(poolindizes[neu])) *ziel = std::move(kopie);
    });
    return neu;
}

// What a clipped piece takes over from its source.
struct Stueckattribute {
    std::int32_t farbe;
    TLinientyp linientyp;
    Flaechenattribute fuellung;
    std::uint8_t stift, folie, planteil;
    bool flaeche;  // an area: clipped as an outline, its fill kept
};

// Polygons and splines are areas from line type 0 down (0 is a solid fill),
// arcs and Bezier curves only below 0.
template <class D>
Stueckattribute attributevon(const D& d, TLinientyp flaechebis) {
    return {d.farbe, d.linientyp, d, d.stift, d.folie, d.planteil, d.linientyp <= flaechebis};
}

// The clipped piece in the point buffers as a polygon; the fill is kept only
// for filled sources.
std::int32_t stueckanfuegen(const Stueckattribute& a) {
    // A piece of a line stays a line: as a polygon, type 0 would be a fill.
    const TLinientyp typ = !a.flaeche && a.linientyp == 0 ? TLinientyp(1) : a.linientyp;
    aktfarbe = a.farbe;
    aktlinientyp = typ;
    const std::int32_t vorher = objektanzahl;
    polygonanfuegen(a.farbe);
    if (objektanzahl == vorher) return 0;
    Tpolygondaten& d = *polygonsatz(objektanzahl);
    const bool gefuellt = a.flaeche;
    d.schraffurname = gefuellt ? a.fuellung.schraffurname : QString();
    d.rand = gefuellt ? a.fuellung.rand : 0;
    d.randfarbe = gefuellt ? a.fuellung.randfarbe : 0;
    d.linientyp = typ;
    d.stift = a.stift;
    d.folie = a.folie;
    d.planteil = a.planteil;
    d.transparenz = a.fuellung.transparenz;
    return objektanzahl;
}

// The arc as points 5 degrees apart, its ends included.
std::int32_t bogenpunkte(const tbogendaten& b) {
    const double cr = cosinusgrad(b.drehung), sr = sinusgrad(b.drehung);
    const float anfang = b.anfangswinkel;
    float ende = b.endwinkel;
    if (ende <= anfang) ende += 360.0F;
    std::int32_t n = 0;
    auto punkt = [&](float t) {
        const double u = b.radiusx * cosinusgrad(t), v = -b.radiusy * sinusgrad(t);
        punktex[n] = b.mittex + u * cr + v * sr;
        punktey[n] = b.mittey + v * cr - u * sr;
        ++n;
    };
    punkt(anfang);
    // Each step makes its point before the test, so the last one lies within
    // 5 degrees of the end; an arc shorter than a step has only its ends.
    float t = anfang;
    if (ende - anfang > 5.0F) {
        do {
            t += 5.0F;
            punkt(t);
        } while (t < ende - 5.0F && n < punktpuffergroesse - 2);
    }
    punkt(ende);
    return n;
}

// The flattened curve of a spline or Bezier curve into punktex/punktey.
std::int32_t kurvenpunkte(std::int32_t slot) {
    const Kurvenmodus modus;
    if (!slotkurveberechnen(slot, 1.0, 0.0, 0.0, -1)) return 0;
    const std::int32_t n = std::min<std::int32_t>(kurvenpunktanzahl, punktpuffergroesse - 1);
    for (std::int32_t i = 0; i < n; ++i) {
        punktex[i] = kurvenpunktex[i + 1];
        punktey[i] = kurvenpunktey[i + 1];
    }
    return n;
}

// ---- Clipping one object ------------------------------------------------------------

// How one object is clipped: the rectangle, the cut's inner rectangle for its
// outer passes, and whether only to find out if something lies inside.
struct Schnitt {
    const Rechteck& r;
    const Rechteck* innen = nullptr;
    bool nurpruefen = false;
};

// A piece of the cut's outer passes lying wholly within the inner rectangle
// (an edge running along its border, a point where the object touches an
// outer area) would be a second copy of the inside piece.
bool verworfen(const Schnitt& s, const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() < 2) return true;
    bool punkt = true;
    for (std::size_t i = 1; i < x.size(); ++i) punkt = punkt && x[i] == x[0] && y[i] == y[0];
    if (punkt) return true;
    if (!s.innen) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!s.innen->enthaelt(x[i], y[i])) return false;
    return true;
}

// Appends the piece (stored units) unless it is dropped; counts it in anzahl.
void stueckausgeben(const Schnitt& s, const Stueckattribute& a, const std::vector<double>& x,
                    const std::vector<double>& y, std::int32_t& anzahl) {
    if (verworfen(s, x, y)) return;
    if (s.nurpruefen) {
        ++anzahl;
        return;
    }
    const std::size_t n = std::min<std::size_t>(x.size(), punktpuffergroesse - 1);
    for (std::size_t i = 0; i < n; ++i) {
        punktex[i] = x[i];
        punktey[i] = y[i];
    }
    punktanzahl = static_cast<std::uint16_t>(n);
    if (stueckanfuegen(a) != 0) ++anzahl;
}

// A filled outline in punktex/punktey 0..n-1: one closed piece.
std::int32_t flaecheclippen(std::int32_t n, const Schnitt& s, const Stueckattribute& a) {
    if (n < 2) return 0;
    if ((punktex[n - 1] != punktex[0] || punktey[n - 1] != punktey[0]) && n < punktpuffergroesse) {
        punktex[n] = punktex[0];
        punktey[n] = punktey[0];
        ++n;
    }
    std::int32_t rest = 0;
    polygonclippen(n, rest, s.r.xmin, s.r.ymin, s.r.xmax, s.r.ymax);
    if (rest == 0) return 0;
    const std::vector<double> x(punktex.begin(), punktex.begin() + rest + 1),
        y(punktey.begin(), punktey.begin() + rest + 1);
    std::int32_t anzahl = 0;
    stueckausgeben(s, a, x, y, anzahl);
    return anzahl;
}

// An open line through punktex/punktey 0..n-1: one piece for every run of it
// inside the rectangle. Clipping it as an outline would close it and run
// along the rectangle's border.
std::int32_t linienzugclippen(std::int32_t n, const Schnitt& s, const Stueckattribute& a) {
    const std::vector<double> px(punktex.begin(), punktex.begin() + n),
        py(punktey.begin(), punktey.begin() + n);
    std::vector<double> x, y;
    std::int32_t anzahl = 0;
    const auto ende = [&] {
        stueckausgeben(s, a, x, y, anzahl);
        x.clear();
        y.clear();
    };
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        double x1 = px[i], y1 = py[i], x2 = px[i + 1], y2 = py[i + 1];
        if (!linieclippen(x1, y1, s.r.xmin, s.r.ymin, s.r.xmax, s.r.ymax, x2, y2)) {
            ende();
            continue;
        }
        if (x.empty() || x.back() != x1 || y.back() != y1) {
            ende();
            x.push_back(x1);
            y.push_back(y1);
        }
        x.push_back(x2);
        y.push_back(y2);
        if (x2 != px[i + 1] || y2 != py[i + 1]) ende();  // it leaves here
    }
    ende();
    return anzahl;
}

std::int32_t punkteclippen(std::int32_t n, const Schnitt& s, const Stueckattribute& a) {
    return a.flaeche ? flaecheclippen(n, s, a) : linienzugclippen(n, s, a);
}

std::int32_t linieschneiden(std::int32_t slot, const Schnitt& s) {
    const TLiniendaten* q = liniensatz(slot);
    if (!q) return 0;
    double x1 = q->x1, y1 = q->y1, x2 = q->x2, y2 = q->y2;
    if (!linieclippen(x1, y1, s.r.xmin, s.r.ymin, s.r.xmax, s.r.ymax, x2, y2)) return 0;
    if (verworfen(s, {x1, x2}, {y1, y2})) return 0;
    if (s.nurpruefen) return 1;
    TLiniendaten kopie = *q;  // copied before the append, which may grow the pool
    const std::int32_t vorher = objektanzahl;
    leerlinieanfuegen();
    if (objektanzahl == vorher) return 0;
    TLiniendaten& d = *liniensatz(objektanzahl);
    d = kopie;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    zeichnunggeaendert = 1;
    return 1;
}

// The pieces of a line, polygon, curve or arc inside the rectangle, appended
// as the last slots (or only counted); 0 for the kinds that are not clipped.
std::int32_t ausschnitt(std::int32_t slot, const Schnitt& s) {
    switch (objekttyplesen(slot)) {
        case oaLinie:
            return linieschneiden(slot, s);
        case oaPolygon: {
            const Stueckattribute a = attributevon(*polygonsatz(slot), 0);
            std::uint16_t n = 0;
            polygonpunktelesen(slot, n);
            return punkteclippen(n, s, a);
        }
        case oaSpline: {
            const Stueckattribute a = attributevon(*polygonsatz(slot), 0);
            return punkteclippen(kurvenpunkte(slot), s, a);
        }
        case oaBezier: {
            const Stueckattribute a = attributevon(*beziersatz(slot), -1);
            return punkteclippen(kurvenpunkte(slot), s, a);
        }
        case oaBogen: {
            const tbogendaten& d = *bogensatz(slot);
            const Stueckattribute a = attributevon(d, -1);
            return punkteclippen(bogenpunkte(d), s, a);
        }
        default:
            return 0;
    }
}

// ---- Bookkeeping -----------------------------------------------------------------------

// Stamps the last k slots with the current step, selected or not.
void neuestuecke(std::int32_t k, bool waehlen) {
    for (std::int32_t j = 0; j < k; ++j) {
        undoneuesobjekt(objektanzahl - j);
        if (waehlen) markierungsetzen(objektanzahl - j, 1);
    }
}

void quelleabwaehlen(std::int32_t slot) {
    markierungsetzen(slot, 0);
    teilmarkierungsetzen(slot, 0);
}

// Visits slots 1..n with the group counter the stretch keeps and calls f for
// each slot the user could pick.
template <class F>
void anwaehlbareslots(std::int32_t n, F&& f) {
    std::int32_t zaehler = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (objektlebt(i)) {
            if (objekttyplesen(i) == oaGruppenanfang) --zaehler;
            if (objekttyplesen(i) == oaGruppenende) ++zaehler;
        }
        if (objektanwaehlbar(i, zaehler)) f(i);
    }
}

}  // namespace

void bereichkopieren(double xmin, double ymin, double xmax, double ymax) {
    const Aktattributsicherung sicherung;
    const Rechteck r{xmin, ymin, xmax, ymax};
    const std::int32_t n = objektanzahl;
    for (std::int32_t i = 1; i <= n; ++i) teilmarkierungsetzen(i, 0);
    anwaehlbareslots(n, [&](std::int32_t i) {
        std::int32_t k = 0;
        if (!ganzkopiert(objekttyplesen(i)))
            k = ausschnitt(i, Schnitt{r});
        else if (markierunglesen(i) == 1)
            k = ganzkopieren(i) != 0 ? 1 : 0;
        quelleabwaehlen(i);
        neuestuecke(k, true);
    });
}

void bereichausschneiden(double xmin, double ymin, double xmax, double ymax) {
    const Aktattributsicherung sicherung;
    const Rechteck innen{xmin, ymin, xmax, ymax};
    // The outer passes reach far beyond the world: a part of an object
    // outside the world's rectangle is kept, not dropped with the source.
    const double j = jenseits;
    const std::array<Rechteck, 5> durchgaenge{{{xmin, ymax, xmax, j},
                                               {xmin, -j, xmax, ymin},
                                               {xmax, -j, j, j},
                                               {-j, -j, xmin, j},
                                               innen}};
    const std::int32_t n = objektanzahl;
    // Only objects with a part inside the rectangle itself are cut.
    std::vector<std::uint8_t> betroffen(static_cast<std::size_t>(n) + 1, 0);
    anwaehlbareslots(n, [&](std::int32_t i) {
        const bool ganz = ganzkopiert(objekttyplesen(i));
        betroffen[i] = ganz ? markierunglesen(i) : ausschnitt(i, Schnitt{innen, nullptr, true}) > 0;
    });
    for (std::size_t p = 0; p < durchgaenge.size(); ++p) {
        const bool letzter = p + 1 == durchgaenge.size();
        anwaehlbareslots(n, [&](std::int32_t i) {
            if (betroffen[i] == 0) return;
            const bool ganz = ganzkopiert(objekttyplesen(i));
            if (ganz && !letzter) return;
            const std::int32_t k =
                ganz ? (ganzkopieren(i) != 0 ? 1 : 0)
                     : ausschnitt(i, Schnitt{durchgaenge[p], letzter ? nullptr : &innen});
            neuestuecke(k, letzter);
            if (!letzter || k == 0) return;
            undotauschstufesetzen(i, undostufelesen(i));
            undostufesetzen(i, static_cast<std::int8_t>(-aktundostufe));
            quelleabwaehlen(i);
        });
    }
}
