/*
 * Mouse handling for drawing walls: tool 700 makes a rectangular room, 701 a single wall and 702 a
 * chain of walls. The first click fixes the start point and reads half the wall thickness into
 * wandpixel, moves redraw a preview, and the second click builds the objects and has
 * waendeverschmelzen join them to the layer. Preview and final geometry come from the same
 * helpers, so both follow mauerbezug alike. The preview is drawn in XOR mode and remembered in
 * figur, so it has to be erased before another is shown or the drawing is repainted.
 */
#include "dimensions/wandwerkzeuge.h"

#include <algorithm>
#include <cmath>

#include "dimensions/architektur.h"
#include "dimensions/wandroutinen.h"
#include "dimensions/wandverschmelzen.h"
#include "files/einstellungsgruppen.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "shell/fenster.h"
#include "tools/familienhilfen.h"

namespace {

using platform::round32;

struct P {
    double x = 0.0, y = 0.0;
};
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(double k, P a) {
    return {k * a.x, k * a.y};
}

struct Figur {
    bool da = false;
    bool kreuz = false;
    double kx = 0.0, ky = 0.0;
    // Each polyline needs at least one point, because zeichnen reads zug[0] unchecked.
    std::vector<std::vector<QPoint>> zuege;
};
Figur figur;  // on screen

void schritt(int n) {
    klickschritt1 = n == 1;
    klickschritt2 = n == 2;
    klickschritt3 = klickschritt4 = klickschritt5 = 0;
}

// A layer scale of 0, or a layer beyond the array, falls back to the drawing scale. Anything still
// not positive becomes 1, so wandpixellesen can divide by the result.
double massstab() {
    const double m = aktplanteil <= maxplanteile ? planteilmassstab[aktplanteil] : 0.0;
    const double z = m != 0.0 ? m : zeichnungsmassstab;
    return z > 0.0 ? z : 1.0;
}
double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}
// The panel's thickness (mm) as half a wall in pixels.
void wandpixellesen() {
    // Zero, negative, NaN and infinite thicknesses become 365. At scale 100 and zoom 1 that gives
    // 365 / 100 / 1 / 2 = 1.825 pixels.
    const double t = wanddicke > 0.0 && std::isfinite(wanddicke) ? wanddicke : 365.0;
    wandpixel = t / massstab() / zoom() / 2.0;
}

struct Wand {
    P rechts1, rechts2, links1, links2, achse1, achse2;
};
// The faces of the wall p1 -> p2 for the reference side: the offset
// (sin a, cos a) points to the right of the direction of travel.
Wand wandseiten(P p1, P p2, double h) {
    float a = 0.0f;
    linienwinkel(a, p1.x, p1.y, p2.x, p2.y);
    const P n{sinusgrad(a), cosinusgrad(a)};
    // r, l and m are the distances of right face, left face and axis from the drawn line. With h =
    // 5 they are 10, 0, 5 for mauerbezug 1, then 0, 10, -5 for 2, and 5, 5, 0 otherwise. The faces
    // stay 2h apart with the axis midway.
    const double r = mauerbezug == 1 ? 2 * h : mauerbezug == 2 ? 0.0 : h;
    const double l = mauerbezug == 1 ? 0.0 : mauerbezug == 2 ? 2 * h : h;
    const double m = mauerbezug == 1 ? h : mauerbezug == 2 ? -h : 0.0;
    return {p1 + r * n, p2 + r * n, p1 - l * n, p2 - l * n, p1 + m * n, p2 + m * n};
}

struct Rechteck {
    double l, t, r, b;
};
// A negative d shrinks the rectangle. Nothing stops the sides from crossing, so callers rely on
// the minimum size set in raumecken.
Rechteck wachsen(Rechteck q, double d) {
    return {q.l - d, q.t - d, q.r + d, q.b + d};
}
// The ordered corners, enlarged from the top-left to the side's minimum.
Rechteck raumecken(P p1, P p2, double h) {
    Rechteck q{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x),
               std::max(p1.y, p2.y)};
    // The minimum leaves a clear inner width of 2h in every case. With h = 5 the sides are at
    // least 20, 10 or 30, and after taking off the part of the wall lying inside, 10 remains each
    // time.
    const double minimum = (mauerbezug == 0 ? 4 : mauerbezug == 1 ? 2 : 6) * h;
    q.r = std::max(q.r, q.l + minimum);
    q.b = std::max(q.b, q.t + minimum);
    return q;
}

QPoint ganz(P p) {
    return {round32(p.x), round32(p.y)};
}
std::vector<QPoint> rahmen(Rechteck q) {
    return {ganz({q.l, q.t}), ganz({q.r, q.t}), ganz({q.r, q.b}), ganz({q.l, q.b}),
            ganz({q.l, q.t})};
}

// Drawing the same figure a second time in XOR mode removes it, which is how loeschen erases. The
// points must therefore be exactly those drawn before.
void zeichnen(const Figur& f) {
    if (f.kreuz) familie::kreuz(f.kx, f.ky);
    if (f.zuege.empty()) return;
    familie::xormodus();
    familie::zeichnen([&f](platform::Canvas& c) {
        for (const auto& zug : f.zuege) {
            c.moveTo(zug[0].x(), zug[0].y());
            for (std::size_t i = 1; i < zug.size(); ++i) c.lineTo(zug[i].x(), zug[i].y());
        }
    });
}
// The da flag keeps an erase without a visible figure from painting one. Clearing figur makes a
// repeated call harmless.
void loeschen() {
    if (figur.da) zeichnen(figur);
    figur = {};
}
// Does not remove the previous figure. Call loeschen first, or the old one stays on screen with
// nothing left to erase it by.
void zeigen(Figur f) {
    f.da = true;
    zeichnen(f);
    figur = std::move(f);
}

Figur schritt2figur(P p2) {
    Figur f;
    f.kreuz = true;
    f.kx = p2.x;
    f.ky = p2.y;
    const P p1{punkt1x, punkt1y};
    if (aktwerkzeug == 700) {
        const Rechteck q = raumecken(p1, p2, wandpixel);
        const double h = wandpixel;
        if (mauerbezug == 0) {
            f.zuege = {rahmen(wachsen(q, h)), rahmen(wachsen(q, -h))};
        } else {
            f.zuege = {rahmen(q), rahmen(wachsen(q, mauerbezug == 1 ? 2 * h : -2 * h))};
        }
    } else if (aktwerkzeug == 701 || aktwerkzeug == 702) {
        // Read again on every move, so a changed thickness or zoom shows at once and matches the
        // wall built later. The room keeps the value from the first click, which raummachen uses
        // too.
        wandpixellesen();
        const Wand w = wandseiten(p1, p2, wandpixel);
        f.zuege = {
            {ganz(w.rechts1), ganz(w.rechts2), ganz(w.links2), ganz(w.links1), ganz(w.rechts1)}};
    }
    return f;
}

void selektieren(std::int32_t s) {
    undostufesetzen(s, aktundostufe);
    undotauschstufesetzen(s, 0);
    markierungsetzen(s, 1);
}
// Groups every slot from ab to the end, so the members must have been appended without a gap and
// nothing else may follow them. The previous selection is lost.
void gruppieren(const QString& name, std::int32_t ab) {
    auswahlaufheben();
    for (std::int32_t s = ab; s <= objektanzahl; ++s) markierungsetzen(s, 1);
    auswahlauswerten();
    neuergruppenname = name;
    gruppeohnemarkierung = 1;
    gruppebilden();
}

// One wall of 701 or a chain segment: eight objects, one undo step.
void wandmachen(P p1, P p2) {
    const Wand w = wandseiten(p1, p2, wandpixel);
    auswahlaufheben();
    undoschrittbeginnen();
    const std::int32_t c0 = objektanzahl;
    const auto linie11 = [](P a, P b) {
        linieanfuegen_typ11(aktfarbe, a.x, a.y, b.x, b.y);
        selektieren(objektanzahl);
    };
    linie11(w.rechts1, w.rechts2);
    linie11(w.links1, w.links2);
    linie11(w.achse1, w.achse2);
    // The outline runs round the wall with an extra point in the middle of each end. These two
    // points, 2 and 5, coincide with the ends of the axis.
    const P pt[6] = {w.rechts1, w.rechts2, 0.5 * (w.rechts2 + w.links2),
                     w.links2,  w.links1,  0.5 * (w.links1 + w.rechts1)};
    for (int i = 0; i < 6; ++i) {
        punktex[i] = pt[i].x;
        punktey[i] = pt[i].y;
    }
    punktanzahl = 6;
    // The sign is flipped only while the polygon is appended. The second flip must stay paired
    // with it, since the outline lines below and the next chain segment use aktlinientyp again.
    aktlinientyp = static_cast<TLinientyp>(-aktlinientyp);
    polygonanfuegen(aktflaechenfarbe);
    aktlinientyp = static_cast<TLinientyp>(-aktlinientyp);
    const std::int32_t poly = objektanzahl;
    randsetzen(poly, 0);
    randfarbesetzen(poly, aktflaechenfarbe);
    transparenzsetzen(poly, 0);
    textursetzen(poly, 0, 0);
    if (wandschraffiert == 1 && !gewaehlteschraffurname.isEmpty())
        schraffursetzen(poly, gewaehlteschraffurname);
    selektieren(poly);
    const auto linie12 = [](P a, P b) {
        linieanfuegen_typ12(aktfarbe, a.x, a.y, b.x, b.y);
        selektieren(objektanzahl);
    };
    linie12(w.rechts1, w.rechts2);
    linie12(w.rechts2, w.links2);
    linie12(w.links1, w.links2);
    linie12(w.links1, w.rechts1);
    gruppieren(QStringLiteral("Mauerlinien"), c0 + 1);
    // gruppieren changes the selection, so the eight new objects are marked again afterwards. With
    // c0 = 20 these are slots 21 to 28.
    auswahlaufheben();
    for (std::int32_t s = c0 + 1; s <= objektanzahl; ++s) markierungsetzen(s, 1);
    familie::cursorclip(0);
}

// The chain's new segment runs back onto the previous one.
bool zurueckgefaltet(P p1, P p2) {
    mauerzugslots = {};
    // Looks for the newest wall line valid at the current undo step and takes the two slots below
    // it as well, because a wall's three lines are appended in a row. Stopping at s = 3 keeps s -
    // 2 a valid slot.
    for (std::int32_t s = objektanzahl; s > 2; --s) {
        const std::int8_t u = undostufelesen(s);
        if (objekttyplesen(s) == oaWandlinie && u > 0 && u <= aktundostufe) {
            mauerzugslots = {s, s - 1, s - 2};
            break;
        }
    }
    if (mauerzugslots[0] == 0) return false;
    const Wand w = wandseiten(p1, p2, wandpixel);
    // Converts pixels to world coordinates for wandtest: with zoom 2 and origin 100, pixel 50
    // becomes 200. Only the far end of the new segment is tested, and a hit on one of the three
    // remembered slots counts as folding back.
    const auto welt = [](P p) { return P{p.x * zoom() + ursprungx, p.y * zoom() + ursprungy}; };
    const P a = welt(w.rechts2), b = welt(w.links2), r = welt(w.achse2);
    std::int32_t na = 0, nb = 0, nr = 0;
    if (!wandtest(aktplanteil, 0, 0, 0, a.x, a.y, b.x, b.y, r.x, r.y, na, nb, nr)) return false;
    for (std::int32_t n : {na, nb, nr})
        for (std::int32_t m : mauerzugslots)
            if (n != 0 && n == m) return true;
    return false;
}

void raummachen(P p1, P p2) {
    const double h = wandpixel;
    const Rechteck q = raumecken(p1, p2, h);
    // c and o are the two face rectangles, 2h apart, and a lies midway as the axis. For mauerbezug
    // 2 the drawn rectangle is the outside, so o is then the inner one.
    const Rechteck c = mauerbezug == 0 ? wachsen(q, -h) : q;
    const Rechteck o = mauerbezug == 2 ? wachsen(c, -2 * h) : wachsen(c, 2 * h);
    const Rechteck a{(c.l + o.l) / 2, (c.t + o.t) / 2, (c.r + o.r) / 2, (c.b + o.b) / 2};
    const std::int32_t c0 = objektanzahl;
    auswahlaufheben();
    // Begun once for the whole room and before the first line, because selektieren stamps each
    // object with aktundostufe. One undo thus covers all four walls.
    undoschrittbeginnen();
    const auto wand = [](P a1, P a2, P b1, P b2, P c1, P c2) {
        const std::int32_t w0 = objektanzahl;
        for (auto [s, e] : {std::pair{a1, a2}, std::pair{b1, b2}, std::pair{c1, c2}}) {
            linieanfuegen_typ11(aktflaechenfarbe, s.x, s.y, e.x, e.y);
            selektieren(objektanzahl);
        }
        gruppieren(QStringLiteral("Mauerlinien"), w0 + 1);
        gruppieren(QStringLiteral("Mauer"), w0 + 1);
    };
    // The walls run top, left, bottom, right, each starting at the axis corner where the one
    // before ended. Faces and axis all stop at these corners; finishing the joints is left to the
    // merge that the caller runs next.
    wand({a.r, o.t}, {a.l, o.t}, {a.r, c.t}, {a.l, c.t}, {a.r, a.t}, {a.l, a.t});
    wand({o.l, a.t}, {o.l, a.b}, {c.l, a.t}, {c.l, a.b}, {a.l, a.t}, {a.l, a.b});
    wand({a.l, o.b}, {a.r, o.b}, {a.l, c.b}, {a.r, c.b}, {a.l, a.b}, {a.r, a.b});
    wand({o.r, a.b}, {o.r, a.t}, {c.r, a.b}, {c.r, a.t}, {a.r, a.b}, {a.r, a.t});
    gruppieren(QStringLiteral("Raum"), c0 + 1);
    auswahlaufheben();
    familie::cursorclip(0);
}

void neuzeichnen() {
    if (TFenster* f = familie::fenster()) f->Figurzeichnen();
}

}  // namespace

// Refers to the live preview, so the contents change with the next move or erase. The cross is not
// included.
const std::vector<std::vector<QPoint>>& archifigur() {
    return figur.zuege;
}

void wandwerkzeuge_init() {
    figur = {};
    wandpixel = 0.0;
    mauerzugslots = {};
    mauerzugpunkte = 0;
}

void archimausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    mauerzugslots = {};
    loeschen();
    if (aktwerkzeug >= 703) {  // doors, windows, openings: not built
        schritt(1);
        return;
    }
    schritt(2);
    vorschaux = vorschauy = -1.0;
    familie::xormodus();
    wandpixellesen();
    // Counts the start point alone. The count rises with each segment built, so the fold-back test
    // begins with the second one.
    if (aktwerkzeug == 702) mauerzugpunkte = 1;
    familie::cursorclip(1);
}

void archimausdown2(void*, QObject*, std::int32_t, std::int32_t) {
    const std::uint8_t stift = aktstift;
    if (aktwerkzeug == 701 || aktwerkzeug == 702) aktstift = wandstift;
    // Has to come before the switch to copy mode and before anything is repainted, as the preview
    // can only be removed by XOR over an unchanged picture.
    archivorschauloeschen2();
    schritt(1);
    familie::kopiermodus();
    const P p1{punkt1x, punkt1y}, p2{punkt2x, punkt2y};
    const bool leer = p1.x == p2.x && p1.y == p2.y;
    if (aktwerkzeug == 700) {
        // Two clicks on the same point still give a room, since raumecken enlarges it to the
        // minimum size.
        if (!leer || wandpixel > 0) raummachen(p1, p2);
        waendeverschmelzen(aktplanteil);
        neuzeichnen();
    } else {
        const TLinientyp typ = aktlinientyp;
        aktlinientyp = static_cast<TLinientyp>(wandstil);
        wandpixellesen();
        bool gemacht = false;
        if (!leer && !(aktwerkzeug == 702 && mauerzugpunkte > 1 && zurueckgefaltet(p1, p2))) {
            wandmachen(p1, p2);
            gemacht = true;
        }
        if (aktwerkzeug == 702) {
            schritt(2);
            // A segment that was empty or folded back leaves the start point alone, so the chain
            // goes on from the last good corner.
            if (gemacht) {
                punkt1x = p2.x;
                punkt1y = p2.y;
                ++mauerzugpunkte;
            }
        }
        waendeverschmelzen(aktplanteil);
        auswahlaufheben();
        neuzeichnen();
        aktlinientyp = typ;
    }
    familie::xormodus();
    vorschaux = vorschauy = -1.0;
    if (klickschritt2 == 1) familie::cursorclip(1);
    aktstift = stift;
}

void archimausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    if (TFenster* f = familie::fenster()) f->koordinaten();
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    loeschen();
    if (cursorbereichaktiv == 0) familie::cursorclip(1);
    if (familie::cursorinnen()) {
        Figur f;
        f.kreuz = true;
        f.kx = punkt1x;
        f.ky = punkt1y;
        zeigen(std::move(f));
        vorschaux = punkt1x;
        vorschauy = punkt1y;
    } else {
        vorschaux = vorschauy = -1.0;
        familie::cursorclip(0);
    }
}

void archimausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt2x, punkt2y);
    if ((aktwerkzeug == 701 || aktwerkzeug == 702) && umschalttaste == 1) {
        // With shift held the wall is locked to the axis of the larger mouse distance. From (100,
        // 100) to (180, 130) the distances are 80 and 30, so y stays 100; equal distances give a
        // vertical wall.
        if (std::abs(x - punkt1x) > std::abs(y - punkt1y))
            punkt2y = punkt1y;
        else
            punkt2x = punkt1x;
    }
    loeschen();
    zeigen(schritt2figur({punkt2x, punkt2y}));
    if (TFenster* f = familie::fenster()) f->koordinaten();
    vorschaux = punkt2x;
    vorschauy = punkt2y;
}

// The figure kept is drawn again, so a thickness changed since leaves no
// trace.
void archivorschauloeschen2() {
    loeschen();
}

void archiabbruch(void*) {
    auswahlaufheben();
    // Erased before the redraw below; a figure still flagged as visible would otherwise be XORed
    // onto the fresh picture by the next erase.
    loeschen();
    schritt(1);
    vorschaux = vorschauy = -1.0;
    familie::cursorclip(0);
    if (aktwerkzeug == 702) {
        neuzeichnen();
        auswahlaufheben();
    }
    mauerzugpunkte = 0;
}

void archivorschauloeschen(void*) {
    loeschen();
    vorschaux = vorschauy = -1.0;
}
