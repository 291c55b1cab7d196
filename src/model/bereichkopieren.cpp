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

struct Rechteck {
    double xmin, ymin, xmax, ymax;
    bool enthaelt(double x, double y) const {
        return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
};

// The cut's outer passes take only what lies outside the rectangle itself:
// a piece on its border (an edge running along it, or a single point where
// the object touches an outer area) would be a second copy of the inside.
bool punkteinnen(const Rechteck* innen, std::int32_t n) {
    if (!innen) return false;
    for (std::int32_t i = 0; i < n; ++i)
        if (!innen->enthaelt(punktex[i], punktey[i])) return false;
    return true;
}

// The current attributes the adders read, put back when the guard goes.
struct Attributsicherung {
    std::int32_t farbe = aktfarbe;
    std::int16_t linientyp = aktlinientyp;
    std::uint8_t stift = aktstift;
    ~Attributsicherung() {
        aktfarbe = farbe;
        aktlinientyp = linientyp;
        aktstift = stift;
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

// Copies the punktex/punktey 0..n-1 outline closed into the clip routine;
// true when a piece is left in the buffers.
bool umrissclippen(std::int32_t n, const Rechteck& r, const Rechteck* innen = nullptr) {
    if (n < 2) return false;
    if ((punktex[n - 1] != punktex[0] || punktey[n - 1] != punktey[0]) && n < punktpuffergroesse) {
        punktex[n] = punktex[0];
        punktey[n] = punktey[0];
        ++n;
    }
    std::int32_t anzahl = 0;
    polygonclippen(n, anzahl, r.xmin, r.ymin, r.xmax, r.ymax);
    return anzahl > 0 && !punkteinnen(innen, anzahl);
}

// What a clipped piece takes over from its source.
struct Stueckattribute {
    std::int32_t farbe;
    TLinientyp linientyp;
    Flaechenattribute fuellung;
    std::uint8_t stift, folie, planteil;
};

template <class D>
Stueckattribute attributevon(const D& d) {
    return {d.farbe, d.linientyp, d, d.stift, d.folie, d.planteil};
}

// The clipped piece in the point buffers as a polygon; the fill is kept only
// for filled sources.
std::int32_t stueckanfuegen(const Stueckattribute& a) {
    aktfarbe = a.farbe;
    aktlinientyp = a.linientyp;
    const std::int32_t vorher = objektanzahl;
    polygonanfuegen(a.farbe);
    if (objektanzahl == vorher) return 0;
    Tpolygondaten& d = *polygonsatz(objektanzahl);
    const bool gefuellt = a.linientyp < 0;
    d.schraffurname = gefuellt ? a.fuellung.schraffurname : QString();
    d.rand = gefuellt ? a.fuellung.rand : 0;
    d.randfarbe = gefuellt ? a.fuellung.randfarbe : 0;
    d.linientyp = a.linientyp;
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

std::int32_t linieausschnitt(std::int32_t slot, const Rechteck& r, const Rechteck* innen) {
    const TLiniendaten* q = liniensatz(slot);
    if (!q) return 0;
    double x1 = q->x1, y1 = q->y1, x2 = q->x2, y2 = q->y2;
    if (!linieclippen(x1, y1, r.xmin, r.ymin, r.xmax, r.ymax, x2, y2)) return 0;
    // A line that only touches the rectangle leaves a single point.
    if ((x1 == x2 && y1 == y2) || (innen && innen->enthaelt(x1, y1) && innen->enthaelt(x2, y2)))
        return 0;
    TLiniendaten kopie = *q;  // copied before the append, which may grow the pool
    const std::int32_t vorher = objektanzahl;
    leerlinieanfuegen();
    if (objektanzahl == vorher) return 0;
    TLiniendaten& d = *liniensatz(objektanzahl);
    d = kopie;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    zeichnunggeaendert = 1;
    return objektanzahl;
}

// The piece of a line, polygon, curve or arc inside the rectangle as a new
// last slot; 0 when nothing of it lies inside or the kind is not clipped.
// With innen, a piece wholly within that rectangle is not appended.
std::int32_t ausschnitt(std::int32_t slot, const Rechteck& r, const Rechteck* innen = nullptr) {
    switch (objekttyplesen(slot)) {
        case oaLinie:
            return linieausschnitt(slot, r, innen);
        case oaPolygon: {
            const Stueckattribute a = attributevon(*polygonsatz(slot));
            std::uint16_t n = 0;
            polygonpunktelesen(slot, n);
            return umrissclippen(n, r, innen) ? stueckanfuegen(a) : 0;
        }
        case oaSpline: {
            const Stueckattribute a = attributevon(*polygonsatz(slot));
            return umrissclippen(kurvenpunkte(slot), r, innen) ? stueckanfuegen(a) : 0;
        }
        case oaBezier: {
            const Stueckattribute a = attributevon(*beziersatz(slot));
            return umrissclippen(kurvenpunkte(slot), r, innen) ? stueckanfuegen(a) : 0;
        }
        case oaBogen: {
            const tbogendaten& d = *bogensatz(slot);
            const Stueckattribute a = attributevon(d);
            return umrissclippen(bogenpunkte(d), r, innen) ? stueckanfuegen(a) : 0;
        }
        default:
            return 0;
    }
}

// Does some part of a clipped kind lie inside? Computed on the point
// buffers only, nothing is appended.
bool teilinnen(std::int32_t slot, const Rechteck& r) {
    switch (objekttyplesen(slot)) {
        case oaLinie: {
            const TLiniendaten* q = liniensatz(slot);
            if (!q) return false;
            double x1 = q->x1, y1 = q->y1, x2 = q->x2, y2 = q->y2;
            return linieclippen(x1, y1, r.xmin, r.ymin, r.xmax, r.ymax, x2, y2) &&
                   (x1 != x2 || y1 != y2);
        }
        case oaPolygon: {
            std::uint16_t n = 0;
            polygonpunktelesen(slot, n);
            return umrissclippen(n, r);
        }
        case oaSpline:
        case oaBezier:
            return umrissclippen(kurvenpunkte(slot), r);
        case oaBogen:
            return umrissclippen(bogenpunkte(*bogensatz(slot)), r);
        default:
            return false;
    }
}

void neuesstueck(std::int32_t neu, bool waehlen) {
    undoneuesobjekt(neu);
    if (waehlen) markierungsetzen(neu, 1);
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
    const Attributsicherung sicherung;
    const Rechteck r{xmin, ymin, xmax, ymax};
    const std::int32_t n = objektanzahl;
    for (std::int32_t i = 1; i <= n; ++i) teilmarkierungsetzen(i, 0);
    anwaehlbareslots(n, [&](std::int32_t i) {
        const TObjektart art = objekttyplesen(i);
        std::int32_t neu = 0;
        if (ganzkopiert(art))
            neu = markierunglesen(i) == 1 ? ganzkopieren(i) : 0;
        else
            neu = ausschnitt(i, r);
        quelleabwaehlen(i);
        if (neu != 0) neuesstueck(neu, true);
    });
}

void bereichausschneiden(double xmin, double ymin, double xmax, double ymax) {
    const Attributsicherung sicherung;
    const Rechteck innen{xmin, ymin, xmax, ymax};
    const double w = weltbreite, h = welthoehe;
    const std::array<Rechteck, 5> durchgaenge{
        {{xmin, ymax, xmax, h}, {xmin, 0, xmax, ymin}, {xmax, 0, w, h}, {0, 0, xmin, h}, innen}};
    const std::int32_t n = objektanzahl;
    // Only objects with a part inside the rectangle itself are cut.
    std::vector<std::uint8_t> betroffen(static_cast<std::size_t>(n) + 1, 0);
    anwaehlbareslots(n, [&](std::int32_t i) {
        const TObjektart art = objekttyplesen(i);
        betroffen[i] = ganzkopiert(art) ? markierunglesen(i) : teilinnen(i, innen) ? 1 : 0;
    });
    for (std::size_t p = 0; p < durchgaenge.size(); ++p) {
        const bool letzter = p + 1 == durchgaenge.size();
        anwaehlbareslots(n, [&](std::int32_t i) {
            if (betroffen[i] == 0) return;
            const bool ganz = ganzkopiert(objekttyplesen(i));
            if (ganz && !letzter) return;
            const std::int32_t neu =
                ganz ? ganzkopieren(i) : ausschnitt(i, durchgaenge[p], letzter ? nullptr : &innen);
            if (neu == 0) return;
            neuesstueck(neu, letzter);
            if (!letzter) return;
            undotauschstufesetzen(i, undostufelesen(i));
            undostufesetzen(i, static_cast<std::int8_t>(-aktundostufe));
            quelleabwaehlen(i);
        });
    }
}
