#include "model/pickhilfen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/kurven.h"
#include "model/vektorenverwaltung.h"

namespace {

// Pick-all mode for the length of one search; 0 afterwards in any case.
struct Allesanwaehlbar {
    explicit Allesanwaehlbar(std::uint8_t wert) { allesanwaehlbar = wert; }
    ~Allesanwaehlbar() { allesanwaehlbar = 0; }
    Allesanwaehlbar(const Allesanwaehlbar&) = delete;
    Allesanwaehlbar& operator=(const Allesanwaehlbar&) = delete;
};

struct Nurberechnen {
    Nurberechnen() { kurvenurberechnen = 1; }
    ~Nurberechnen() { kurvenurberechnen = 0; }
    Nurberechnen(const Nurberechnen&) = delete;
    Nurberechnen& operator=(const Nurberechnen&) = delete;
};

// The common scan: every pickable slot from the top down, with the group
// depth of the live markers (or 0 throughout); stops when test returns true.
template <class T>
void pickscan(bool tiefezaehlen, T&& test) {
    std::int32_t tiefe = 0;
    for (std::int32_t i = objektanzahl; i >= 1; --i) {
        if (tiefezaehlen) gruppentiefefuehren(i, tiefe);
        if (!objektanwaehlbar(i, tiefe)) continue;
        if (test(i)) return;
    }
}

void fangfenstersetzen(std::int32_t px, std::int32_t py, double r) {
    fangfenster = {px - r, px + r, py - r, py + r};
}

double flaechenpixelx(double x) {
    return bildpixel(x, ursprungx);
}
double flaechenpixely(double y) {
    return bildpixel(y, ursprungy);
}

// A segment in stored units against the point, its end points rounded to
// drawing-area pixels.
bool streckegerundet(std::int32_t px, std::int32_t py, double x1, double y1, double x2, double y2) {
    return streckegetroffen(px, py, flaechenpixelx(x1), flaechenpixely(y1), flaechenpixelx(x2),
                            flaechenpixely(y2));
}

// The nearest of the tested segments, in unrounded drawing-area pixels;
// trefferabstand is left alone.
class Naechstestrecke {
public:
    Naechstestrecke(std::int32_t px, std::int32_t py) : px_(px), py_(py) {}

    // True when this segment is nearer than every one before it.
    bool testen(double x1, double y1, double x2, double y2) {
        const auto pixel = [](double v, double null) { return (v - null) / zoomfaktor; };
        double d = 0;
        if (!lotinnerhalb(px_, py_, pixel(x1, ursprungx), pixel(y1, ursprungy),
                          pixel(x2, ursprungx), pixel(y2, ursprungy), fangradiuspixel(), d))
            return false;
        if (!(d < bester_)) return false;
        bester_ = d;
        return true;
    }

private:
    std::int32_t px_, py_;
    double bester_ = std::numeric_limits<double>::infinity();
};

bool linientest(Naechstestrecke& suche, std::int32_t slot) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(slot, x1, y1, x2, y2);
    hilfslinieclip(slot, x1, y1, x2, y2);
    return suche.testen(x1, y1, x2, y2);
}

bool isthilfslinie(std::int32_t slot) {
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    return hilfslinientyp(typ);
}

// The half pen width in pixels, at least 1, widening the pick box that the
// trim tools' intersection searches read.
void stiftfangfenster(std::int32_t px, std::int32_t py, std::int32_t slot) {
    double h = 1;
    if (stiftbreitenzeigen != 0) {
        std::uint8_t stift = 0;
        stiftlesen(slot, stift);
        if (stift > maxstifte) stift = 0;
        h = std::max(1.0, std::nearbyint(stiftbreiten[stift] / zoomfaktor / 2 / 10000));
    }
    fangfenstersetzen(px, py, h + 1);
}

bool kreistest(std::int32_t px, std::int32_t py, std::int32_t slot) {
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    Bogenform b = bogenformlesen(slot);
    stiftfangfenster(px, py, slot);
    const double schritt = bogenschrittadaptiv(b.rx, b.ry);
    if (typ < 0) {
        const double rand = fangradiuspixel() * zoomfaktor;
        b.rx += rand;
        b.ry += rand;
        const std::uint16_t n = bogenflaechebilden(b, schritt);
        return punktinpolygon(n, px, py) != 0;
    }
    return sehnenlauf(b.anfang, b.ende, schritt, [&](double a1, double a2) {
        double x1, y1, x2, y2;
        bogenpunkt(b, a1, x1, y1);
        bogenpunkt(b, a2, x2, y2);
        return streckegerundet(px, py, x1, y1, x2, y2);
    });
}

bool kurventest(std::int32_t px, std::int32_t py, std::int32_t slot) {
    const std::int32_t c = kurveflachlegen(slot, 1, 0, 0);
    if (c <= 3) return false;
    stiftfangfenster(px, py, slot);
    for (std::int32_t k = 1; k < c; ++k)
        if (streckegerundet(px, py, kurvenpunktex[k], kurvenpunktey[k], kurvenpunktex[k + 1],
                            kurvenpunktey[k + 1]))
            return true;
    return false;
}

// Topmost slot of one kind whose outline built by flaeche contains the
// point; later hits never replace it.
template <class F>
void flaechesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, TObjektart art,
                   F&& flaeche) {
    slot = 0;
    if (objektanzahl <= 0) return;
    pickscan(true, [&](std::int32_t i) {
        if (slot == 0 && objektarten[i] == art) {
            const std::uint16_t n = flaeche(i);
            if (n > 0 && punktinpolygon(n, px, py) != 0) slot = i;
        }
        return false;
    });
}

// ---- Walls ----------------------------------------------------------------------------

bool parallel(float a, float b) {
    const double d = std::abs(static_cast<double>(a) - b);
    return d < 1 || std::abs(d - 360) < 1 || std::abs(d - 180) < 1;
}

// A wall outline of the same wall: parallel to the wall line and off its
// line by more than 0.1.
bool wandpartner(std::int32_t kandidat, std::int32_t wand, float winkel) {
    if (kandidat == wand || objektarten[kandidat] != oaWand) return false;
    if (!objektanwaehlbar(kandidat, 0)) return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(kandidat, x1, y1, x2, y2);
    float w = 0;
    linienwinkelgedreht(w, x1, y1, x2, y2);
    if (!parallel(winkel, w)) return false;
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    linienkoordinatenlesen(wand, wx1, wy1, wx2, wy2);
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, wx1, wy1, wx2, wy2, x1, y1);
    return std::hypot(fx - x1, fy - y1) > 0.1;
}

bool gruppengrenze(std::int32_t slot, TObjektart marker) {
    return objektarten[slot] == marker && objektlebt(slot);
}

std::int32_t partnersuchen(std::int32_t wand) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(wand, x1, y1, x2, y2);
    float winkel = 0;
    linienwinkelgedreht(winkel, x1, y1, x2, y2);
    for (std::int32_t j = wand - 1; j >= 1 && !gruppengrenze(j, oaGruppenanfang); --j)
        if (wandpartner(j, wand, winkel)) return j;
    for (std::int32_t j = wand + 1; j <= objektanzahl && !gruppengrenze(j, oaGruppenende); ++j)
        if (wandpartner(j, wand, winkel)) return j;
    return 0;
}

}  // namespace

void bitmapsuchen(std::int32_t px, std::int32_t py, std::int32_t& slot) {
    flaechesuchen(px, py, slot, oaBitmap, bildflaechebilden);
}

void metafilesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot) {
    flaechesuchen(px, py, slot, oaMetafile, bildflaechebilden);
}

void liniesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    Naechstestrecke suche(px, py);
    pickscan(true, [&](std::int32_t i) {
        const TObjektart art = objektarten[i];
        if (art == oaLinie || art == oaWand) {
            if ((alle == 1 || !isthilfslinie(i)) && linientest(suche, i)) slot = i;
        } else if (art == oaPolygon && alle == 1) {
            std::uint16_t n = 0;
            polygonpunktelesen(i, n);
            for (std::uint16_t e = 1; e < n; ++e) {
                if (!suche.testen(punktex[e - 1], punktey[e - 1], punktex[e], punktey[e])) continue;
                slot = i;
                polygonkante = e;
            }
        }
        return false;
    });
}

void linieanderesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::int32_t ausser) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(allesanwaehlbar);
    Naechstestrecke suche(px, py);
    pickscan(true, [&](std::int32_t i) {
        if (i != ausser && objektarten[i] == oaLinie && linientest(suche, i)) slot = i;
        return false;
    });
}

void wandliniensuchen(std::int32_t px, std::int32_t py, std::int32_t& partner, std::int32_t& wand) {
    wand = 0;
    partner = 0;
    if (objektanzahl <= 0) return;
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(false, [&](std::int32_t i) {
        if (objektarten[i] != oaWand) return false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienkoordinatenlesen(i, x1, y1, x2, y2);
        if (!streckegerundet(px, py, x1, y1, x2, y2)) return false;
        wand = i;
        return true;
    });
    if (wand != 0) partner = partnersuchen(wand);
}

void kreissuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(true, [&](std::int32_t i) {
        if (objektarten[i] != oaBogen || !kreistest(px, py, i)) return false;
        slot = i;
        return true;
    });
}

void kurvesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    Nurberechnen nurberechnen;
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(true, [&](std::int32_t i) {
        const TObjektart art = objektarten[i];
        if ((art != oaBezier && art != oaSpline) || !kurventest(px, py, i)) return false;
        slot = i;
        return true;
    });
}

void polygonsuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(true, [&](std::int32_t i) {
        if (objektarten[i] != oaPolygon) return false;
        std::uint16_t n = 0;
        polygonpunktelesen(i, n);
        if (punktinpolygon(n, px, py) == 0) return false;
        slot = i;
        return true;
    });
}
