/*
 * Finds the object of a wanted kind under a pixel by walking the candidate slots of the spatial
 * index from the highest slot down. The searches share one scan and differ in the test they pass
 * to it: some stop at the first hit, while the line searches look at all candidates and keep the
 * nearest. Each test does its geometry first and asks for pickability only on a hit. Outlines pass
 * through shared point and curve buffers, so every outline must be used before the next one is
 * built. Global modes are set by scope objects that clear them on each way out.
 */
#include "model/pickhilfen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/kurven.h"
#include "model/raumindex.h"
#include "model/vektorenverwaltung.h"

namespace {

// Pick-all mode for the length of one search; 0 afterwards in any case.
struct Allesanwaehlbar {
    explicit Allesanwaehlbar(std::uint8_t wert) { allesanwaehlbar = wert; }
    ~Allesanwaehlbar() { allesanwaehlbar = 0; }
    Allesanwaehlbar(const Allesanwaehlbar&) = delete;
    Allesanwaehlbar& operator=(const Allesanwaehlbar&) = delete;
};

// Holds kurvenurberechnen at 1 for the enclosing scope and clears it on early returns and
// exceptions too. It resets to 0 instead of the earlier value, so nesting two of these would
// switch the mode off when the inner one ends.
struct Nurberechnen {
    Nurberechnen() { kurvenurberechnen = 1; }
    ~Nurberechnen() { kurvenurberechnen = 0; }
    Nurberechnen(const Nurberechnen&) = delete;
    Nurberechnen& operator=(const Nurberechnen&) = delete;
};

// The common scan over the slots a pick at the point may concern, from the
// top down, with the group depth of the live markers (or 0 throughout).
// Group markers are only asked for their pickability, which keeps the group
// context of the symbol test; every other slot goes to test(i, tiefe), which
// runs its geometric test first and asks objektanwaehlbar(i, tiefe) only on a
// hit. Stops when test returns true.
template <class T>
void pickscan(std::int32_t px, std::int32_t py, bool tiefezaehlen, T&& test) {
    std::vector<std::int32_t> kandidaten;
    pickkandidaten(px, py, raAlle, kandidaten);
    std::int32_t tiefe = 0;
    for (auto k = kandidaten.rbegin(); k != kandidaten.rend(); ++k) {
        const std::int32_t i = *k;
        // The index may still name slots past the current object count; they are dropped before
        // objektarten is read.
        if (i > objektanzahl) continue;
        // The depth is brought up to date before the slot is judged, so a marker and the slots
        // after it are asked about with the same running depth.
        if (tiefezaehlen) gruppentiefefuehren(i, tiefe);
        const TObjektart art = objektarten[i];
        if (art == oaGruppenanfang || art == oaGruppenende) {
            objektanwaehlbar(i, tiefe);
            continue;
        }
        if (test(i, tiefe)) return;
    }
}

// The box is stored as left, right, top, bottom: the point (100, 50) with r = 5 gives 95, 105, 45,
// 55.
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

    // True when this segment is nearer than every one taken before it; d
    // receives its distance.
    bool naeher(double x1, double y1, double x2, double y2, double& d) const {
        // zoomfaktor is the number of stored units per pixel: with origin 500 and zoom 10, the
        // stored value 1500 becomes pixel 100.
        const auto pixel = [](double v, double null) { return (v - null) / zoomfaktor; };
        if (!lotinnerhalb(px_, py_, pixel(x1, ursprungx), pixel(y1, ursprungy),
                          pixel(x2, ursprungx), pixel(y2, ursprungy), fangradiuspixel(), d))
            return false;
        // Strictly nearer, so on a tie the segment taken first wins. As the scan runs downwards,
        // slots 9 and 4 both at distance 2.0 leave slot 9 chosen.
        return d < bester_;
    }
    // Kept apart from naeher so that a caller can ask for pickability in between; a near but
    // unpickable line must not shut out a pickable one further away.
    void annehmen(double d) { bester_ = d; }

private:
    std::int32_t px_, py_;
    double bester_ = std::numeric_limits<double>::infinity();
};

// The line is clipped before it is measured, so a help line is judged by its clipped piece.
bool linientest(const Naechstestrecke& suche, std::int32_t slot, double& d) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(slot, x1, y1, x2, y2);
    hilfslinieclip(slot, x1, y1, x2, y2);
    return suche.naeher(x1, y1, x2, y2, d);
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
        // A pen number beyond the table falls back to pen 0, which keeps the index below in range.
        if (stift > maxstifte) stift = 0;
        // With a stored width of 300000 and zoom 5, this gives 300000 / 5 / 2 / 10000 = 3 pixels,
        // and the box then reaches 4 pixels to each side. Thin pens end at 1 and a box of 2.
        h = std::max(1.0, std::nearbyint(stiftbreiten[stift] / zoomfaktor / 2 / 10000));
    }
    fangfenstersetzen(px, py, h + 1);
}

bool kreistest(std::int32_t px, std::int32_t py, std::int32_t slot) {
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    Bogenform b = bogenformlesen(slot);
    // Taken from the true radii, before a filled arc is widened below.
    const double schritt = bogenschrittadaptiv(b.rx, b.ry);
    if (typ < 0) {
        // The pick radius is converted from pixels to stored units, because the radii are stored
        // units: 5 pixels at zoom 10 add 50.
        const double rand = fangradiuspixel() * zoomfaktor;
        b.rx += rand;
        b.ry += rand;
        const std::uint16_t n = bogenflaechebilden(b, schritt);
        return punktinpolygon(n, px, py) != 0;
    }
    // An arc that is not filled is tested chord by chord, each pair of angles giving one segment
    // between two points on the arc. A point well inside the arc therefore does not count as a
    // hit.
    return sehnenlauf(b.anfang, b.ende, schritt, [&](double a1, double a2) {
        double x1, y1, x2, y2;
        bogenpunkt(b, a1, x1, y1);
        bogenpunkt(b, a2, x2, y2);
        return streckegerundet(px, py, x1, y1, x2, y2);
    });
}

bool kurventest(std::int32_t px, std::int32_t py, std::int32_t slot) {
    // Flattens the curve into the shared curve buffers, whose points are numbered from 1. A count
    // of 4 gives the segments 1-2, 2-3 and 3-4; a count of 3 or less is treated as no hit.
    const std::int32_t c = kurveflachlegen(slot, 1, 0, 0);
    if (c <= 3) return false;
    for (std::int32_t k = 1; k < c; ++k)
        if (streckegerundet(px, py, kurvenpunktex[k], kurvenpunktey[k], kurvenpunktex[k + 1],
                            kurvenpunktey[k + 1]))
            return true;
    return false;
}

// Topmost slot of one kind whose outline built by flaeche contains the
// point.
template <class F>
void flaechesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, TObjektart art,
                   F&& flaeche) {
    slot = 0;
    if (objektanzahl <= 0) return;
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        if (objektarten[i] != art) return false;
        // flaeche leaves the outline in the point buffer and returns its point count, which
        // punktinpolygon then works on. Nothing that writes that buffer may come between the two;
        // a count of 0 means there is no outline to test.
        const std::uint16_t n = flaeche(i);
        if (n == 0 || punktinpolygon(n, px, py) == 0 || !objektanwaehlbar(i, tiefe)) return false;
        slot = i;
        return true;
    });
}

// ---- Walls ----------------------------------------------------------------------------

bool parallel(float a, float b) {
    // Angles are in degrees, and opposite directions count as parallel. 359.6 and 0.2 differ by
    // 359.4, within 1 of 360; 90 and 270.5 differ by 180.5, within 1 of 180. A difference of
    // exactly 1 is no longer parallel.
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
    // Drops a perpendicular from the candidate's first point onto the wall's line; as both are
    // parallel, one point is enough. For a wall along y = 0, a candidate starting at (5, 24) has
    // its foot at (5, 0) and counts at distance 24, while one starting at (50, 0) is a
    // continuation of the same line and is refused.
    lotfusspunkt(fx, fy, wx1, wy1, wx2, wy2, x1, y1);
    return std::hypot(fx - x1, fy - y1) > 0.1;
}

// Only a live marker bounds the partner search; a deleted one is walked past.
bool gruppengrenze(std::int32_t slot, TObjektart marker) {
    return objektarten[slot] == marker && objektlebt(slot);
}

// Walks down from the wall to the nearest live start marker, then up to the nearest live end
// marker, and returns the first match. Without such markers it runs to slot 1 and to objektanzahl.
// The result is 0 when no partner exists.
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
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        const TObjektart art = objektarten[i];
        if (art == oaLinie || art == oaWand) {
            double d = 0;
            if ((alle == 1 || !isthilfslinie(i)) && linientest(suche, i, d) &&
                objektanwaehlbar(i, tiefe)) {
                suche.annehmen(d);
                slot = i;
            }
        } else if (art == oaPolygon && alle == 1) {
            // The nearest edge, the first among equals, as if each were
            // taken in turn.
            std::uint16_t n = 0;
            polygonpunktelesen(i, n);
            std::uint16_t kante = 0;
            // The edges compete on a copy that starts from the best distance so far, so an edge
            // must also beat the lines already taken. The copy replaces suche only if the polygon
            // is pickable; otherwise its distances are discarded.
            Naechstestrecke kanten = suche;
            for (std::uint16_t e = 1; e < n; ++e) {
                double d = 0;
                if (!kanten.naeher(punktex[e - 1], punktey[e - 1], punktex[e], punktey[e], d))
                    continue;
                kanten.annehmen(d);
                // Edges count from 1: edge 3 joins the points at index 2 and 3. That leaves 0 free
                // to mean that no edge was near enough.
                kante = e;
            }
            if (kante != 0 && objektanwaehlbar(i, tiefe)) {
                suche = kanten;
                slot = i;
                // Meaningful only when the returned slot is a polygon, since a nearer line found
                // later replaces slot but leaves this number standing.
                polygonkante = kante;
            }
        }
        // Never ends the scan early, because a lower slot may still be nearer.
        return false;
    });
}

void linieanderesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::int32_t ausser) {
    slot = 0;
    if (objektanzahl <= 0) return;
    // Searches with the pick-all mode already in force, yet leaves it at 0, so a caller that needs
    // the mode again must set it again.
    Allesanwaehlbar modus(allesanwaehlbar);
    Naechstestrecke suche(px, py);
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        double d = 0;
        if (i != ausser && objektarten[i] == oaLinie && linientest(suche, i, d) &&
            objektanwaehlbar(i, tiefe)) {
            suche.annehmen(d);
            slot = i;
        }
        return false;
    });
}

void wandliniensuchen(std::int32_t px, std::int32_t py, std::int32_t& partner, std::int32_t& wand) {
    wand = 0;
    partner = 0;
    if (objektanzahl <= 0) return;
    fangfenstersetzen(px, py, fangradiuspixel());
    // Depth counting is off, so walls are asked about with depth 0, the same depth wandpartner
    // uses for the other side.
    pickscan(px, py, false, [&](std::int32_t i, std::int32_t tiefe) {
        if (objektarten[i] != oaWand) return false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienkoordinatenlesen(i, x1, y1, x2, y2);
        if (!streckegerundet(px, py, x1, y1, x2, y2) || !objektanwaehlbar(i, tiefe)) return false;
        wand = i;
        return true;
    });
    // Runs after the scan because it starts from the wall found there. partner can stay 0 although
    // wand is set, so callers must check both.
    if (wand != 0) partner = partnersuchen(wand);
}

void kreissuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        if (objektarten[i] != oaBogen || !kreistest(px, py, i) || !objektanwaehlbar(i, tiefe))
            return false;
        // Replaces the pick-radius box with one fitted to the pen of the arc that was hit. This is
        // done only on the hit that ends the scan, so no further candidate is tested with the
        // changed box.
        stiftfangfenster(px, py, i);
        slot = i;
        return true;
    });
}

void kurvesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    // Must outlive the scan, since kurventest flattens each candidate curve during it.
    Nurberechnen nurberechnen;
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        const TObjektart art = objektarten[i];
        if ((art != oaBezier && art != oaSpline) || !kurventest(px, py, i) ||
            !objektanwaehlbar(i, tiefe))
            return false;
        stiftfangfenster(px, py, i);
        slot = i;
        return true;
    });
}

void polygonsuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle) {
    slot = 0;
    if (objektanzahl <= 0) return;
    Allesanwaehlbar modus(alle);
    fangfenstersetzen(px, py, fangradiuspixel());
    pickscan(px, py, true, [&](std::int32_t i, std::int32_t tiefe) {
        if (objektarten[i] != oaPolygon) return false;
        std::uint16_t n = 0;
        polygonpunktelesen(i, n);
        // Tests the area using the points just read into the point buffer. Unlike the arc and
        // curve searches, a hit here leaves fangfenster at the pick radius.
        if (punktinpolygon(n, px, py) == 0 || !objektanwaehlbar(i, tiefe)) return false;
        slot = i;
        return true;
    });
}
