/*
 * Finds the object under a click and tests single objects against a point. objektanklicken resets
 * the shared pick state, scans candidate slots from the top down and measures each by its kind, as
 * segments or as an area. The nearest hit within the catch radius can then be marked, while the
 * hits suited for stepping go into trefferliste, through which naechstesobjektsuchen moves.
 * objektgetroffen asks the same question for one slot, in pixels counted from the drawing's zero
 * and not from the view's corner. Outlines pass through the shared buffers punktex and punktey, so
 * each must be tested before the next is built.
 */
#include "model/anklicken.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/berechnungen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/raumindex.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"

// ---- Shared geometry --------------------------------------------------------------

void pickkandidaten(std::int32_t px, std::int32_t py, std::uint8_t arten,
                    std::vector<std::int32_t>& slots) {
    // Stored units are pixel times zoom plus origin: pixel 50 at zoom 2 and origin 100 lies at
    // 200. zoomfaktor is thus units per pixel, and a larger value shows more of the drawing.
    const double z = zoomfaktor;
    const double sx = px * z + ursprungx, sy = py * z + ursprungy;
    // Two pixels beyond the radius cover the rounding of the end points and
    // the widened box of the segment test.
    const double rand = (fangradiuspixel() + 2) * z;
    // Written as !(z > 0) so that a zoom that is not a number also ends here, with NaN bounds in
    // place of a box.
    if (!(z > 0) || !std::isfinite(rand) || !std::isfinite(sx) || !std::isfinite(sy)) {
        raumabfrage(NAN, NAN, NAN, NAN, arten, slots);
        return;
    }
    raumabfrage(sx - rand, sy - rand, sx + rand, sy + rand, arten, slots);
}

// The scan goes from the top down and meets a group's end marker before its start, so the end
// counts up and the start down. Removed markers are left out, or the depth could stay wrong for
// the rest of the scan.
void gruppentiefefuehren(std::int32_t slot, std::int32_t& tiefe) {
    const TObjektart art = objektarten[slot];
    if (art != oaGruppenende && art != oaGruppenanfang) return;
    if (!objektlebt(slot)) return;
    tiefe += art == oaGruppenende ? 1 : -1;
}

// True when the foot of the perpendicular lies in the segment's box, give or take 1, and no more
// than r away. For (0,0)-(10,0) and r = 4, the point (5,3) hits with d = 3; (13,0) misses, since
// its foot lies beyond 11. d is left untouched when the foot is outside.
bool lotinnerhalb(double px, double py, double x1, double y1, double x2, double y2, double r,
                  double& d) {
    // The foot lies in the widened box and within r of the point only when
    // the point lies within r + 1 of that box: most segments end here.
    const double xmin = std::min(x1, x2) - 1, xmax = std::max(x1, x2) + 1;
    const double ymin = std::min(y1, y2) - 1, ymax = std::max(y1, y2) + 1;
    // Comparisons with NaN are false, so the negated form also rejects coordinates that are not
    // numbers.
    if (!(px >= xmin - r && px <= xmax + r && py >= ymin - r && py <= ymax + r)) return false;
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, x1, y1, x2, y2, px, py);
    if (!(fx >= xmin && fx <= xmax && fy >= ymin && fy <= ymax)) return false;
    d = std::hypot(fx - px, fy - py);
    return d <= r;
}

Bogenform bogenformlesen(std::int32_t slot) {
    Bogenform b;
    boglesen(slot, b.mx, b.my, b.rx, b.ry, b.anfang, b.ende, b.drehung);
    return b;
}

// Point of the turned ellipse at angle a in degrees. y grows downward, hence the minus at v: with
// ry = 10 and no rotation, 90 degrees gives my - 10. The rotation turns the same way as the angle.
void bogenpunkt(const Bogenform& b, double a, double& x, double& y) {
    const float w = static_cast<float>(a);
    const double u = b.rx * cosinusgrad(w);
    const double v = -b.ry * sinusgrad(w);
    const double c = cosinusgrad(b.drehung), s = sinusgrad(b.drehung);
    x = b.mx + u * c + v * s;
    y = b.my + v * c - u * s;
}

// Aims at chords about 5 long, within 1 to 18 degrees. Radii of 50 give a circumference of 314 and
// a step of 5.7 degrees; radii of 5 would give 57 and get 18, radii of 1000 would give 0.29 and
// get 1.
double bogenschrittadaptiv(double rx, double ry) {
    const double umfang = M_PI * (std::abs(rx) + std::abs(ry));
    double s = umfang >= 1 ? 360.0 / (umfang / 5.0) : 18.0;
    if (!(s >= 1)) s = 1;  // also a circumference that is not a number
    return std::min(s, 18.0);
}

// Fills punktex and punktey with the outline and returns the number of points. A sweep other than
// 360 starts and ends at the centre, which closes the sector.
std::uint16_t bogenflaechebilden(const Bogenform& b, double schritt) {
    const bool sektor = b.ende - b.anfang != 360.0f;
    std::uint16_t n = 0;
    const auto punkt = [&](double x, double y) {
        punktex[n] = x;
        punktey[n] = y;
        ++n;
    };
    if (sektor) punkt(b.mx, b.my);
    // A sweep is at most a turn and the step at least a degree; more points
    // than these only come from a damaged record.
    constexpr int maxpunkte = 4000;
    double x = 0, y = 0;
    // The loop stops short so that the end angle can be set exactly: 0 to 90 in steps of 18 gives
    // 0, 18, 36, 54 and then 90. The k == 0 case keeps the start point even when the sweep is
    // smaller than the step.
    for (int k = 0; k == 0 || (k < maxpunkte && b.anfang + k * schritt < b.ende - schritt); ++k) {
        bogenpunkt(b, b.anfang + k * schritt, x, y);
        punkt(x, y);
        if (!(schritt > 0)) break;
    }
    bogenpunkt(b, b.ende, x, y);
    punkt(x, y);
    if (sektor) punkt(b.mx, b.my);
    return n;
}

// Stores three corners; the fourth completes the parallelogram: (0,0), (10,0), (0,5) give (10,5).
// It is placed third so that the outline runs around and does not cross itself. Other kinds return
// 0, which flaeche takes as a miss.
std::uint16_t bildflaechebilden(std::int32_t slot) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    const TObjektart art = objektarten[slot];
    if (art == oaBitmap || art == oaFuellung)
        bitmapkoordinatenlesen(slot, x1, y1, x2, y2, x3, y3);
    else if (art == oaMetafile)
        metafilekoordinatenlesen(slot, x1, y1, x2, y2, x3, y3);
    else
        return 0;
    punktex[0] = x1, punktey[0] = y1;
    punktex[1] = x2, punktey[1] = y2;
    punktex[2] = x2 + x3 - x1, punktey[2] = y2 + y3 - y1;
    punktex[3] = x3, punktey[3] = y3;
    return 4;
}

std::uint16_t textflaechebilden(std::int32_t slot) {
    std::array<double, 4> x{}, y{};
    const TObjektart art = objektarten[slot];
    if (art == oaText)
        textrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    else if (art == oaFliestext)
        fliestextrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    else
        return 0;
    // Index 4 wraps to 0 and repeats the first corner, so the outline is closed.
    for (int k = 0; k < 5; ++k) {
        punktex[k] = x[k % 4];
        punktey[k] = y[k % 4];
    }
    return 5;
}

// Leaves the flattened curve in kurvenpunktex and kurvenpunktey, from index 1 to the returned
// count. 0 also stands for a failed computation; the clamp keeps readers within the buffer.
std::int32_t kurveflachlegen(std::int32_t slot, double massstab, double nullx, double nully) {
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    if (!slotkurveberechnen(slot, massstab, nullx, nully, typ)) return 0;
    return std::clamp<std::int32_t>(kurvenpunktanzahl, 0, kurvenpuffergroesse);
}

// Moves the points from index 1 to index 0, applies faktor and the origin to get stored units, and
// repeats the first point to close the outline: 20 curve points return 21.
std::uint16_t kurvenflaechebilden(std::int32_t c, double faktor, double nullx, double nully) {
    c = std::clamp<std::int32_t>(c, 0, kurvenpuffergroesse);
    if (c == 0) return 0;
    for (std::int32_t k = 0; k < c; ++k) {
        punktex[k] = kurvenpunktex[k + 1] * faktor + nullx;
        punktey[k] = kurvenpunktey[k + 1] * faktor + nully;
    }
    punktex[c] = punktex[0];
    punktey[c] = punktey[0];
    return static_cast<std::uint16_t>(c + 1);
}

// ---- State ------------------------------------------------------------------------

void anklicken_init() {
    trefferliste = {};
    // trefferanzahl is the next free index of the 1-based list, so 1 means empty and 3 means two
    // entries.
    trefferanzahl = 1;
    trefferindex = 1;
    letzterklickx = letzterklicky = 0;
    fangfenster = {};
    trefferabstand = 0.0;
    ziehenablegen = 0;
    pfeilteilbereich = nurrahmenauswahl = 0;
    masstextrahmenx = {};
    masstextrahmeny = {};
    ebeneaktivierenbeiklick = 0;
    ebenenwechselohnebild = 0;
}

// Takes the segment in pixels. The distance is left in trefferabstand; on a miss it holds twice
// the radius, so a later comparison with the radius fails.
bool streckegetroffen(std::int32_t px, std::int32_t py, double x1, double y1, double x2,
                      double y2) {
    const double r = fangradiuspixel();
    trefferabstand = 2 * r;
    double d = 0;
    if (!lotinnerhalb(px, py, x1, y1, x2, y2, r, d)) return false;
    trefferabstand = d;
    return true;
}

namespace {

// Clears the compute-only switch of the curves and the select-tool flag of
// the pickability test on every way out of a pick.
struct Pickschalter {
    Pickschalter() { kurvenurberechnen = 1; }
    ~Pickschalter() {
        kurvenurberechnen = 0;
        pfeilwerkzeugaktiv = 0;
    }
    Pickschalter(const Pickschalter&) = delete;
    Pickschalter& operator=(const Pickschalter&) = delete;
};

void fangfenstersetzen(double px, double py, double r) {
    fangfenster = {px - r, px + r, py - r, py + r};
}

bool istlinienpick(TObjektart art) {
    return art == oaLinie || art == oaWand || art == oaSchraffurlinie;
}

// The end points of a line kind, help lines across the view clipped to it.
// Read from the record: a pick meets every line of the drawing.
bool linienpunkte(std::int32_t slot, double& x1, double& y1, double& x2, double& y2) {
    const TLiniendaten* d = liniensatz(slot);
    if (!d) return false;
    x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
    // The clip reads the line type as the dialogs show it while one is open.
    if ((d->linientyp >= 60 && d->linientyp <= 69) || infodialogoffen == 1)
        hilfslinieclip(slot, x1, y1, x2, y2);
    return true;
}

// True when a segment (stored units) surely misses a pick of radius r pixels
// at the stored point (sx, sy): the point lies farther from the segment's box
// than the pick reaches, the rounding of its end points included. Spares the
// pixel conversion for nearly every object of a large drawing.
bool sicherdaneben(double sx, double sy, double r, double x1, double y1, double x2, double y2) {
    // Without a usable zoom nothing can be ruled out, so the full test decides.
    if (!(zoomfaktor > 0)) return false;
    const double rand = (r + 2) * zoomfaktor;
    return sx < std::min(x1, x2) - rand || sx > std::max(x1, x2) + rand ||
           sy < std::min(y1, y2) - rand || sy > std::max(y1, y2) + rand;
}

// Decides whether a click may select on that layer: anywhere with auswahlalleebenen set, otherwise
// only in aktplanteil, and there on aktfolie or, with auswahlsichtbareunterebenen set, on its
// other folie values too.
bool inauswahlbereich(std::uint8_t planteil, std::uint8_t folie) {
    if (auswahlalleebenen != 0) return true;
    if (planteil != aktplanteil) return false;
    return folie == aktfolie || auswahlsichtbareunterebenen != 0;
}

// The selection box as the rectangle of the next partial redraw.
void teilbereichanfordern() {
    neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    teilneuzeichnen = 1;
}

// When a part of an object that passed its test makes it a candidate.
enum class Regel { linie, segment, flaeche, jede, keine };

// ---- objektanklicken -----------------------------------------------------------------

class Anklicken {
public:
    Anklicken(std::int32_t px, std::int32_t py, std::int32_t& slot)
        : px_(px),
          py_(py),
          sx_(px * zoomfaktor + ursprungx),
          sy_(py * zoomfaktor + ursprungy),
          r_(fangradiuspixel()),
          slot_(slot) {}

    // Scans the store; false when a dimension text was grabbed, which ends
    // the pick there.
    bool scannen();
    // To be called after a scan that returned true; turns the best hit into a marking, a layer
    // change or a partial selection.
    void abschliessen(bool teilbereichvorher);

private:
    double x(double v) const { return bildpixel(v, ursprungx); }
    double y(double v) const { return bildpixel(v, ursprungy); }

    void trefferwerten(double d);
    void kandidat(Regel regel, double d);
    bool istbester() const { return bester_ == i_; }

    // Parts of an object; true when the part passed its own test.
    bool strecke(double x1, double y1, double x2, double y2, Regel regel);
    bool pixelstrecke(double x1, double y1, double x2, double y2, Regel regel);
    bool flaeche(std::uint16_t n, Regel regel);

    // Tests slot i_; false when it grabbed a dimension text.
    bool objekttesten();
    // Slot i_ is a line that cannot reach the point.
    bool liniefern() const;
    void bogentesten();
    void polygontesten(bool verlauf);
    void beziertesten();
    void splinetesten();
    bool vermassungtesten();
    bool textgreifen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                     double y3, double x4, double y4);

    std::int32_t px_, py_;
    double sx_, sy_;  // the pick point in stored units
    double r_;
    std::int32_t& slot_;  // written as the best hit changes, as callers expect
    // 0 while nothing was hit; slots start at 1.
    std::int32_t bester_ = 0;
    double bestabstand_ = std::numeric_limits<double>::infinity();
    // Group depth at the best hit, kept apart because tiefe_ goes on changing during the scan.
    std::int32_t besttiefe_ = 0;
    std::int32_t i_ = 0;
    std::int32_t tiefe_ = 0;
};

void Anklicken::trefferwerten(double d) {
    // Strictly nearer than the best so far: from the top down, an equal
    // distance keeps the object above.
    if (!(d < bestabstand_ && d <= r_)) return;
    bestabstand_ = d;
    bester_ = i_;
    slot_ = i_;
    besttiefe_ = tiefe_;
}

// Feeds the list for stepping through hits, independent of which one is best. Parts inside a group
// (tiefe_ above 0) are left out except under Regel::jede, and a distance exactly equal to the
// radius is enough for linie but not for segment.
void Anklicken::kandidat(Regel regel, double d) {
    bool aufnehmen = false;
    switch (regel) {
        case Regel::linie:
            aufnehmen = tiefe_ == 0 && d <= r_;
            break;
        case Regel::segment:
            aufnehmen = tiefe_ == 0 && d < r_;
            break;
        case Regel::flaeche:
            aufnehmen = tiefe_ == 0;
            break;
        case Regel::jede:
            aufnehmen = true;
            break;
        case Regel::keine:
            break;
    }
    // The list fills places 1 to maxtreffer; a hit beyond that is not listed but can still be the
    // best one.
    if (!aufnehmen || trefferanzahl > maxtreffer) return;
    // Several parts of one object may pass: it is listed once.
    if (trefferanzahl > 1 && trefferliste[trefferanzahl - 1] == i_) return;
    trefferliste[trefferanzahl] = i_;
    ++trefferanzahl;
}

bool Anklicken::pixelstrecke(double x1, double y1, double x2, double y2, Regel regel) {
    if (!streckegetroffen(px_, py_, x1, y1, x2, y2)) return false;
    const double d = trefferabstand;
    trefferwerten(d);
    kandidat(regel, d);
    return true;
}

bool Anklicken::strecke(double x1, double y1, double x2, double y2, Regel regel) {
    if (sicherdaneben(sx_, sy_, r_, x1, y1, x2, y2)) {
        trefferabstand = 2 * r_;
        return false;
    }
    return pixelstrecke(x(x1), y(y1), x(x2), y(y2), regel);
}

bool Anklicken::flaeche(std::uint16_t n, Regel regel) {
    if (n == 0 || punktinpolygon(n, px_, py_) == 0) return false;
    trefferwerten(r_ / 2);
    kandidat(regel, r_ / 2);
    return true;
}

void Anklicken::bogentesten() {
    TLinientyp typ = 1;
    linientyplesen(i_, typ);
    const Bogenform b = bogenformlesen(i_);
    // 36 chords whatever the sweep: 10 degrees each for a full turn, 2.5 for a quarter.
    const double schritt = (static_cast<double>(b.ende) - b.anfang) / 36.0;
    // A negative line type marks a filled shape, here and for the curves; the inside counts, not
    // the edge.
    if (typ < 0) {
        flaeche(bogenflaechebilden(b, schritt), Regel::flaeche);
        return;
    }
    sehnenlauf(b.anfang, b.ende, schritt, [&](double a1, double a2) {
        double x1, y1, x2, y2;
        bogenpunkt(b, a1, x1, y1);
        bogenpunkt(b, a2, x2, y2);
        strecke(x1, y1, x2, y2, Regel::segment);
        return istbester();
    });
}

void Anklicken::polygontesten(bool verlauf) {
    std::uint16_t n = 0;
    polygonpunktelesen(i_, n);
    flaeche(n, Regel::flaeche);
    if (!verlauf) return;
    std::uint8_t art = 0, a = 0, b = 0;
    verlaufartlesen(i_, art, a, b);
    // The extra outlines of the gradient types, each read afresh and kept
    // within the stored points.
    const auto teilflaeche = [&](std::uint16_t von, std::uint16_t bis, Regel regel) {
        // Refills the buffers, because an earlier call may have moved a part of the points to the
        // front.
        std::uint16_t m = 0;
        polygonpunktelesen(i_, m);
        bis = std::min(bis, m);
        if (von >= bis) return;
        std::copy(punktex.begin() + von, punktex.begin() + bis, punktex.begin());
        std::copy(punktey.begin() + von, punktey.begin() + bis, punktey.begin());
        flaeche(static_cast<std::uint16_t>(bis - von), regel);
    };
    if (art == 6) {
        // Tests the second half as an outline of its own: n = 10 gives the points 5 to 9.
        const auto haelfte = static_cast<std::uint16_t>(std::nearbyint(n / 2.0));
        teilflaeche(haelfte, static_cast<std::uint16_t>(2 * haelfte), Regel::flaeche);
    } else if (art >= 3 && art <= 5) {
        // Leaves out the last point; the check on n keeps n - 1 from turning into 65535.
        if (n > 0) teilflaeche(0, static_cast<std::uint16_t>(n - 1), Regel::flaeche);
    } else if (art == 2) {
        // Regel::keine lets the second four points win the pick without putting the object on the
        // list.
        teilflaeche(0, 4, Regel::flaeche);
        teilflaeche(4, 8, Regel::keine);
    }
}

void Anklicken::beziertesten() {
    TLinientyp typ = 1;
    linientyplesen(i_, typ);
    // Flattened directly in view pixels, so the segments go to pixelstrecke and an area must be
    // scaled back to stored units.
    const std::int32_t c = kurveflachlegen(i_, zoomfaktor, ursprungx, ursprungy);
    if (c <= 3) return;
    if (typ < 0) {
        flaeche(kurvenflaechebilden(c, zoomfaktor, ursprungx, ursprungy), Regel::flaeche);
        return;
    }
    for (std::int32_t k = 1; k < c; ++k)
        pixelstrecke(std::nearbyint(kurvenpunktex[k]), std::nearbyint(kurvenpunktey[k]),
                     std::nearbyint(kurvenpunktex[k + 1]), std::nearbyint(kurvenpunktey[k + 1]),
                     Regel::segment);
}

void Anklicken::splinetesten() {
    TLinientyp typ = 1;
    linientyplesen(i_, typ);
    // Scale 1 and origin 0 give the points in stored units, so strecke can rule out distant
    // segments before converting them.
    const std::int32_t c = kurveflachlegen(i_, 1, 0, 0);
    if (typ < 0) {
        flaeche(kurvenflaechebilden(c, 1, 0, 0), Regel::flaeche);
        return;
    }
    if (c <= 3) return;
    for (std::int32_t k = 1; k < c; ++k)
        strecke(kurvenpunktex[k], kurvenpunktey[k], kurvenpunktex[k + 1], kurvenpunktey[k + 1],
                Regel::segment);
}

// True when the click took hold of the dimension's text: the old selection is dropped, the text
// frame becomes the selection box and the scan ends. On a layer that may not be selected, the
// object goes on the list and the scan continues.
bool Anklicken::textgreifen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                            double y3, double x4, double y4) {
    // masstextumriss leaves the text outline in punktex and punktey. It is copied to bx and by,
    // from index 1, because the calls below may reuse the buffers.
    masstextumriss(art, x1, y1, x2, y2, x3, y3, x4, y4);
    std::array<double, 6> bx{}, by{};
    for (int k = 0; k < 5; ++k) bx[k + 1] = punktex[k], by[k + 1] = punktey[k];
    if (punktinpolygon(5, px_, py_) == 0) return false;
    std::uint8_t planteil = 1, folie = 1;
    planteillesen(i_, planteil);
    folielesen(i_, folie);
    if (!inauswahlbereich(planteil, folie)) {
        kandidat(Regel::jede, 0);
        return false;
    }
    masstextrahmenx = bx;
    masstextrahmeny = by;
    gewaehltesobjekt1 = i_;
    hookrufen(shellhooks.vorschaubeenden);
    vorschaux = vorschauy = -1.0;
    auswahlaufheben();
    // An inverted box, so that the first corner sets all four bounds.
    auswahlxmin = auswahlymin = 1e6;
    auswahlxmax = auswahlymax = -1e6;
    gewaehltesobjekt1 = i_;
    for (int k = 1; k <= 4; ++k) grenzenerweitern(bx[k], by[k]);
    auswahlvorhanden = 1;
    markierungsetzen(i_, 0);
    teilbereichanfordern();
    pfeilteilbereich = 1;
    nurrahmenauswahl = 1;
    markierungsfarbeaus = 1;
    if (art <= 6) hookrufen(shellhooks.neuzeichnen);
    hookrufen(shellhooks.rahmenzeichnen);
    return true;
}

bool Anklicken::vermassungtesten() {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint8_t art = 0;
    vermassunglesen(i_, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
    // The shift key keeps the text from being grabbed, so the click can reach the dimension as an
    // object.
    const bool textfrei = umschalttaste != 0;
    if (art <= 6) {
        strecke(x1, y1, x2, y2, Regel::segment);
        if (textfrei || aktwerkzeug == wzMasseaddieren) return true;
        // textgreifen reports a grab with true, this method with false, hence the negation.
        return !textgreifen(art, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    switch (art) {
        case 7:
            strecke(x3, y3, x4, y4, Regel::segment);
            strecke(x3, y3, (x1 + x2) / 2, (y1 + y2) / 2, Regel::segment);
            return true;
        case 8:
        case 9:
            strecke(x3, y3, x4, y4, Regel::segment);
            strecke(x3, y3, x2, y2, Regel::segment);
            return true;
        case 10: {
            // Dividing by the zoom already yields view pixels here, because the origin was handed
            // to vermassunglesen. The legs therefore go to pixelstrecke; strecke would convert a
            // second time. x4 holds the leg length, not a coordinate.
            const double cx = std::nearbyint(masszahlpositionx / zoomfaktor);
            const double cy = std::nearbyint(masszahlpositiony / zoomfaktor);
            const double l = x4 / zoomfaktor;
            float a1 = 0, a2 = 0;
            linienwinkel(a1, x1, y1, x2, y2);
            linienwinkel(a2, x1, y1, x3, y3);
            const auto schenkel = [&](float a, Regel regel) {
                pixelstrecke(cx, cy, cx + std::nearbyint(l * cosinusgrad(a)),
                             cy - std::nearbyint(l * sinusgrad(a)), regel);
            };
            schenkel(a1, Regel::segment);
            schenkel(a2, Regel::keine);
            return true;
        }
        case 11: {
            // The arc about the crossing of the two lines, as it is drawn:
            // parallel lines put the centre midway between points 1 and 3.
            const Bogenlaengenbogen bogen = bogenlaengenbogen(x1, y1, x2, y2, x3, y3, x4, y4);
            const double ix = bogen.mx, iy = bogen.my, b1 = bogen.anfang, e = bogen.ende;
            const double rr = bogen.radius;
            sehnenlauf(b1, e, 1.0, [&](double a, double b) {
                strecke(ix + rr * cosinusgrad(static_cast<float>(a)),
                        iy - rr * sinusgrad(static_cast<float>(a)),
                        ix + rr * cosinusgrad(static_cast<float>(b)),
                        iy - rr * sinusgrad(static_cast<float>(b)), Regel::segment);
                return istbester();
            });
            strecke(x1, y1, x2, y2, Regel::segment);
            strecke(x3, y3, x4, y4, Regel::keine);
            return true;
        }
        case 12:
        case 13: {
            // When the level line is missed, a small triangle is tried: its tip is at (x4, y3),
            // its base 4 wide and 4 away on the side of y4. For x4 = 50, y3 = 20 and y4 = 80 the
            // base runs from 52 to 48 at height 24.
            if (!strecke(x3, y3, x4, y3, Regel::segment)) {
                const double dy = y4 > y3 ? 4 : -4;
                punktex[0] = x4, punktey[0] = y3;
                punktex[1] = x4 + 2, punktey[1] = y3 + dy;
                punktex[2] = x4 - 2, punktey[2] = y3 + dy;
                punktex[3] = x4, punktey[3] = y3;
                flaeche(4, Regel::flaeche);
            }
            if (textfrei) return true;
            try {
                return !textgreifen(art, x1, y1, x2, y2, x3, y3, x4, y4);
            } catch (const std::exception&) {
                return true;  // a height mark whose text cannot be placed
            }
        }
        default:
            return true;
    }
}

// Passes slot i_ to the test for its kind. Kinds not named here, such as group markers, are not
// hit and let the scan continue.
bool Anklicken::objekttesten() {
    const TObjektart art = objektarten[i_];
    if (istlinienpick(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (linienpunkte(i_, x1, y1, x2, y2)) strecke(x1, y1, x2, y2, Regel::linie);
        return true;
    }
    switch (art) {
        case oaBogen:
            bogentesten();
            break;
        case oaPolygon:
            polygontesten(false);
            break;
        case oaVerlauf:
            polygontesten(true);
            break;
        case oaBezier:
            beziertesten();
            break;
        case oaSpline:
            splinetesten();
            break;
        case oaBitmap:
        case oaFuellung:
        case oaMetafile:
            flaeche(bildflaechebilden(i_), Regel::flaeche);
            break;
        case oaText:
        case oaFliestext:
            flaeche(textflaechebilden(i_), Regel::flaeche);
            break;
        case oaBemassung:
            return vermassungtesten();
        default:
            break;
    }
    return true;
}

bool Anklicken::liniefern() const {
    if (!istlinienpick(objektarten[i_])) return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    return !linienpunkte(i_, x1, y1, x2, y2) || sicherdaneben(sx_, sy_, r_, x1, y1, x2, y2);
}

bool Anklicken::scannen() {
    // While dropping or picking a colour, groups are ignored: the depth stays 0 and members are
    // treated as single objects.
    const bool tiefezaehlen = ziehenablegen == 0 && aktwerkzeug != wzFarbeauswaehlen;
    // Every slot the pick could hit, with every group marker: the walk sees
    // what the walk over all slots would have seen.
    std::vector<std::int32_t> kandidaten;
    pickkandidaten(px_, py_, raAlle, kandidaten);
    // Backwards through the list, from the top object down, which trefferwerten relies on for
    // equal distances.
    for (auto k = kandidaten.rbegin(); k != kandidaten.rend(); ++k) {
        i_ = *k;
        if (i_ > objektanzahl) continue;
        // Must come before the skips below, or a marker passed over would falsify the depth of the
        // slots after it.
        if (tiefezaehlen) gruppentiefefuehren(i_, tiefe_);
        // Most slots of a large drawing are lines far from the point; the
        // pickability test of such a slot would change nothing (it keeps
        // its group context by the slots' places and by the markers, which
        // are always asked).
        if (liniefern()) continue;
        if (!objektanwaehlbar(i_, tiefe_)) continue;
        try {
            if (!objekttesten()) return false;
        } catch (const std::exception&) {
            // A line that fails is passed over; anything else ends the scan
            // with the best hit found so far.
            if (!istlinienpick(objektarten[i_])) break;
        }
    }
    return true;
}

void Anklicken::abschliessen(bool teilbereichvorher) {
    const std::int32_t s = bester_;
    if (s == 0) return;
    // In the first step of this tool the hit is just reported through slot_; nothing is marked.
    if (aktwerkzeug == wzEigenschaftenuebertragen && klickschritt2 == 0) return;
    std::uint8_t planteil = 1, folie = 1;
    planteillesen(s, planteil);
    folielesen(s, folie);
    TLinientyp typ = 1;
    linientyplesen(s, typ);
    if (inauswahlbereich(planteil, folie) || hilfslinientyp(typ)) {
        const std::uint8_t neu = markierunglesen(s) != 0 ? 0 : 1;
        markierungsetzen(s, neu);
        // Switched off before drawing, since Pickschalter does it only at the end of the pick.
        kurvenurberechnen = 0;
        if (ziehenablegen == 0 && aktwerkzeug != wzFarbeauswaehlen && markierungsfarbe < 3)
            hookrufen(shellhooks.objektzeichnen, s, 1);
        // A member hit inside a group passes its new state on to the group, using the depth noted
        // at the hit.
        if (besttiefe_ > 0) gruppemarkieren(s, besttiefe_, neu, slot_);
        return;
    }
    // The hit lies on a layer that may not be selected. Without a partial selection before the
    // click, the layer is at most activated, and slot_ = 0 tells the caller that nothing was
    // picked.
    if (!teilbereichvorher) {
        if (ebeneaktivierenbeiklick != 0 && planteil <= maxplanteile && folie <= maxfolien) {
            ebenenwechselohnebild = planteilgrau != 0 ? 0 : 1;
            aktivefolie[planteil] = folie;
            hookrufen(shellhooks.planteilmenueklick, planteil);
            hookrufen(shellhooks.foliemenueklick, folie);
            ebenenwechselohnebild = 0;
        }
        slot_ = 0;
        return;
    }
    // The other case: a partial selection existed, so the hit's planteil is selected and, if that
    // yields a selection, its box becomes the new partial area.
    vorschaux = vorschauy = -1.0;
    ebeneauswaehlen(planteil, 0);
    auswahlauswerten();
    if (auswahlvorhanden != 0) {
        teilbereichanfordern();
        pfeilteilbereich = 1;
        hookrufen(shellhooks.neuzeichnen);
        hookrufen(shellhooks.rahmenzeichnen);
    }
    if (ziehenablegen == 0 && aktwerkzeug != wzFarbeauswaehlen) {
        hookrufen(shellhooks.pfeilaktiv);
        hookrufen(shellhooks.koordinateneingabeanpassen);
    }
}

// ---- objektgetroffen ------------------------------------------------------------------

// One slot against a world pixel.
class Getroffen {
public:
    // px and py are pixels counted from the drawing's zero. fx_ and fy_ subtract the view origin,
    // as punktinpolygon works with view pixels: px = 120 with origin 100 and zoom 2 gives 70.
    Getroffen(std::int32_t px, std::int32_t py, std::int32_t slot)
        : px_(px),
          py_(py),
          fx_(platform::roundPixel(px - ursprungx / zoomfaktor)),
          fy_(platform::roundPixel(py - ursprungy / zoomfaktor)),
          r_(fangradiuspixel()),
          slot_(slot) {}

    bool testen();

private:
    // Segments in stored units; streng asks for d < r.
    bool strecke(double x1, double y1, double x2, double y2, bool streng) const {
        // Origin 0 in bildpixel puts the segment into the same pixels as px_ and py_.
        return pixelstrecke(bildpixel(x1, 0), bildpixel(y1, 0), bildpixel(x2, 0), bildpixel(y2, 0),
                            streng);
    }
    bool pixelstrecke(double x1, double y1, double x2, double y2, bool streng) const {
        return streckegetroffen(px_, py_, x1, y1, x2, y2) && (!streng || trefferabstand < r_);
    }
    bool flaeche(std::uint16_t n) const { return n > 0 && punktinpolygon(n, fx_, fy_) != 0; }
    bool bogen(const Bogenform& b, bool gefuellt) const;
    bool kurve() const;
    bool vermassung() const;

    std::int32_t px_, py_, fx_, fy_;
    double r_;
    std::int32_t slot_;
};

bool Getroffen::bogen(const Bogenform& b, bool gefuellt) const {
    const double schritt = bogenschrittadaptiv(b.rx, b.ry);
    if (gefuellt) return flaeche(bogenflaechebilden(b, schritt));
    return sehnenlauf(b.anfang, b.ende, schritt, [&](double a1, double a2) {
        double x1, y1, x2, y2;
        bogenpunkt(b, a1, x1, y1);
        bogenpunkt(b, a2, x2, y2);
        return strecke(x1, y1, x2, y2, true);
    });
}

bool Getroffen::kurve() const {
    TLinientyp typ = 1;
    linientyplesen(slot_, typ);
    const std::int32_t c = kurveflachlegen(slot_, zoomfaktor, 0, 0);
    if (c <= 3) return false;
    if (typ < 0) return flaeche(kurvenflaechebilden(c, zoomfaktor, 0, 0));
    for (std::int32_t k = 1; k < c; ++k)
        if (pixelstrecke(std::nearbyint(kurvenpunktex[k]), std::nearbyint(kurvenpunktey[k]),
                         std::nearbyint(kurvenpunktex[k + 1]), std::nearbyint(kurvenpunktey[k + 1]),
                         true))
            return true;
    return false;
}

bool Getroffen::vermassung() const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint8_t art = 0;
    // Read with origin 0, so masszahlpositionx and masszahlpositiony are in stored units and the
    // legs can use strecke.
    vermassunglesen(slot_, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    if (art <= 6) return strecke(x1, y1, x2, y2, true);
    switch (art) {
        case 7:
            return strecke(x3, y3, x4, y4, false) ||
                   strecke(x3, y3, (x1 + x2) / 2, (y1 + y2) / 2, false);
        case 8:
        case 9:
            return strecke(x3, y3, x4, y4, false) || strecke(x3, y3, x2, y2, true);
        case 10: {
            // The legs from the vertex and the arc of half the leg length
            // between them, as drawn.
            const double vx = masszahlpositionx, vy = masszahlpositiony;
            const double l = x4;
            float a1 = 0, a2 = 0;
            linienwinkel(a1, x1, y1, x2, y2);
            linienwinkel(a2, x1, y1, x3, y3);
            const auto schenkel = [&](float a) {
                return strecke(vx, vy, vx + l * cosinusgrad(a), vy - l * sinusgrad(a), false);
            };
            if (schenkel(a1) || schenkel(a2)) return true;
            Bogenform b;
            b.mx = vx, b.my = vy, b.rx = b.ry = l / 2;
            b.anfang = a1;
            // Keeps the sweep positive across zero: legs at 350 and 20 degrees give 350 to 380, a
            // sweep of 30.
            b.ende = a2 < a1 ? a2 + 360.0f : a2;
            return bogen(b, false);
        }
        case 11: {
            const Bogenlaengenbogen bogen = bogenlaengenbogen(x1, y1, x2, y2, x3, y3, x4, y4);
            const double ix = bogen.mx, iy = bogen.my, b1 = bogen.anfang, e = bogen.ende;
            const double rr = bogen.radius;
            const bool amBogen = sehnenlauf(b1, e, 1.0, [&](double a, double b) {
                return strecke(ix + rr * cosinusgrad(static_cast<float>(a)),
                               iy - rr * sinusgrad(static_cast<float>(a)),
                               ix + rr * cosinusgrad(static_cast<float>(b)),
                               iy - rr * sinusgrad(static_cast<float>(b)), true);
            });
            return amBogen || strecke(x1, y1, x2, y2, false) || strecke(x3, y3, x4, y4, false);
        }
        default:
            return false;
    }
}

bool Getroffen::testen() {
    const TObjektart art = objektarten[slot_];
    if (istlinienpick(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        return linienpunkte(slot_, x1, y1, x2, y2) && strecke(x1, y1, x2, y2, true);
    }
    switch (art) {
        case oaPolygon:
        case oaVerlauf: {
            std::uint16_t n = 0;
            polygonpunktelesen(slot_, n);
            return flaeche(n);
        }
        case oaBogen: {
            TLinientyp typ = 1;
            linientyplesen(slot_, typ);
            return bogen(bogenformlesen(slot_), typ < 0);
        }
        case oaBezier:
        case oaSpline:
            return kurve();
        case oaText:
        case oaFliestext:
            return flaeche(textflaechebilden(slot_));
        case oaBitmap:
        case oaFuellung:
        case oaMetafile:
            return flaeche(bildflaechebilden(slot_));
        case oaBemassung:
            return vermassung();
        default:
            return false;
    }
}

// Kinds whose handles the pointer tool shows for a single picked object.
bool hatgriffe(std::int32_t slot) {
    switch (objektarten[slot]) {
        case oaLinie:
        case oaPolygon:
        case oaSpline:
        case oaBezier:
        case oaBemassung:
            return true;
        case oaVerlauf: {
            std::uint8_t art = 0, a = 0, b = 0;
            verlaufartlesen(slot, art, a, b);
            return art >= 3 && art <= 5;
        }
        default:
            return false;
    }
}

}  // namespace

void objektanklicken(std::int32_t px, std::int32_t py, std::int32_t& slot) {
    slot = 0;
    trefferanzahl = 1;
    letzterklickx = px;
    letzterklicky = py;
    // Saved before the reset below; abschliessen chooses its course by it.
    const bool teilbereichvorher = pfeilteilbereich != 0;
    pfeilteilbereich = 0;
    markierungsfarbeaus = 0;
    // Left before Pickschalter exists, so the flag has to be cleared by hand.
    if (objektanzahl <= 0) {
        pfeilwerkzeugaktiv = 0;
        return;
    }
    const double r = fangradiuspixel();
    fangfenstersetzen(px, py, r);
    Pickschalter schalter;
    // Set after schalter is built; its destructor clears the flag again when the pick is left.
    pfeilwerkzeugaktiv = aktwerkzeug == wzAuswahl ? 1 : 0;
    Anklicken pick(px, py, slot);
    // A grabbed text has already changed the selection, so nothing further may be marked.
    if (!pick.scannen()) return;
    pick.abschliessen(teilbereichvorher);
}

std::int32_t objektgetroffen(std::int32_t px, std::int32_t py, std::int32_t slot) {
    fangfenstersetzen(px, py, fangradiuspixel());
    Pickschalter schalter;
    if (slot < 1 || slot > objektende) return 0;
    // A test that throws counts as not hit, so callers need no handling of their own.
    try {
        return Getroffen(px, py, slot).testen() ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool naechstesobjektsuchen() {
    // Stepping needs two entries: trefferanzahl 3 means places 1 and 2 are filled.
    if (trefferanzahl < 3) return false;
    if (trefferanzahl > maxtreffer + 1) trefferanzahl = maxtreffer + 1;
    // The index outlives a pick and may point past a shorter list, so it starts again at 1.
    if (trefferindex < 1 || trefferindex >= trefferanzahl) trefferindex = 1;
    const std::int32_t slot = trefferliste[trefferindex];
    // The list names slots of the last pick; slots removed since are gone.
    if (slot < 1 || slot > objektanzahl) {
        trefferanzahl = 1;
        return false;
    }
    auswahlauswerten();
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
    gewaehltesobjekt1 = slot;
    markierungsetzen(slot, 1);
    // Advanced for the next call and wrapped: with three hits the order is 1, 2, 3, 1.
    if (++trefferindex >= trefferanzahl) trefferindex = 1;
    if (hatgriffe(slot) && shellhooks.objektmarkierungzeigen)
        shellhooks.objektmarkierungzeigen();
    else
        auswahlauswerten();
    hookrufen(shellhooks.neuzeichnen);
    return true;
}
