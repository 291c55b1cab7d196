/*
 * Works out the geometry for rebuilding one wall's outline and for cutting outline lines. wandtest
 * looks for neighbouring wall lines at a wall end, wandende turns junction points into a cap, a
 * trimmed end or a bevel, and both wandende and wandsegmentloeschen add their lines through
 * wandlinieeinfuegen. The caller must first set aktmauerstaerke, the current attributes, the undo
 * bytes and the insertion point, and for bevels it must also fill the polygon point buffers.
 * Searches and insertions pass through hooks, so a running merge can keep its index in step with
 * the slots.
 */
#include "dimensions/wandroutinen.h"

#include <cmath>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/wandgeometrie.h"
#include "model/wandnachbarn.h"

namespace {

bool imfenster(double v) {
    return v >= -200000.0 && v <= 200000.0;  // false for NaN too
}

double abstand(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

float winkel(double x1, double y1, double x2, double y2) {
    float w = 0.0f;
    linienwinkel(w, x1, y1, x2, y2);
    return w;
}

bool istwandlinie(std::int32_t s) {
    return s >= 1 && s <= objektende && objekttyplesen(s) == oaWandlinie;
}

void suchen(std::uint8_t planteil, std::int32_t o1, std::int32_t o2, std::int32_t o3,
            std::int32_t o4, std::int32_t o5, std::int32_t o6, double p1x, double p1y, double p2x,
            double p2y, double p3x, double p3y, std::int32_t& r1, std::int32_t& r2,
            std::int32_t& r3) {
    if (wandliniensuche)
        wandliniensuche(planteil, o1, o2, o3, o4, o5, o6, p1x, p1y, p2x, p2y, p3x, p3y, r1, r2, r3);
    else
        mauerliniensuchen(planteil, o1, o2, o3, o4, o5, o6, p1x, p1y, p2x, p2y, p3x, p3y, r1, r2,
                          r3);
}

void radierlinie(double x1, double y1, double x2, double y2) {
    wandlinieeinfuegen(x1, y1, x2, y2, ltRadierlinie);
}

void linie(double x1, double y1, double x2, double y2) {
    wandlinieeinfuegen(x1, y1, x2, y2, aktlinientyp);
}

// Clears the step marker however the routine is left.
struct Marke {
    // If the hook throws, this object was never fully constructed, so its destructor does not run
    // and does not wipe the name just set.
    explicit Marke(const char* name) {
        testwert = QString::fromUtf8(name);
        if (wandschrittgesetzt) wandschrittgesetzt(testwert);
    }
    ~Marke() { testwert.clear(); }
};

}  // namespace

void wandroutinen_init() {
    waendegeaendert.fill(0);
    aktmauerstaerke = 1.0;
    testwert.clear();
    wandpolygonslot = 0;
    polygonpunkt2gesetzt = polygonpunkt5gesetzt = 0;
    wandundostufe = wandundotauschstufe = 0;
    wandeinfuegungmelden = nullptr;
    wandliniensuche = nullptr;
    wandeinfuegepunkt = 0;
    wandschrittgesetzt = nullptr;
}

bool punktauflinie(double px, double py, double x1, double y1, double x2, double y2) {
    Marke m("Punktauflinie");
    for (double v : {px, py, x1, y1, x2, y2})
        if (!imfenster(v)) return false;
    // The box alone decides: for a segment from (0, 0) to (10, 10) the point (0, 10) passes too,
    // although it is far from the line.
    constexpr double t = 0.001;
    return px >= std::min(x1, x2) - t && px <= std::max(x1, x2) + t && py >= std::min(y1, y2) - t &&
           py <= std::max(y1, y2) + t;
}

bool ueberlappung(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2) {
    Marke m("Überlappung");
    constexpr double t = 0.001;
    // The negated comparisons also send a length that is not a number to false.
    if (!(abstand(ax1, ay1, ax2, ay2) >= t) || !(abstand(bx1, by1, bx2, by2) >= t)) return false;
    // Three bands are needed because angles wrap: 359.9 and 0.05 degrees differ by 359.85, yet the
    // directions are nearly the same. The band around 180 admits lines drawn the opposite way.
    const double d = std::fabs(winkel(ax1, ay1, ax2, ay2) - winkel(bx1, by1, bx2, by2));
    if (!(d < 0.2 || (d > 179.8 && d < 180.2) || (d > 359.8 && d < 360.2))) return false;
    // Both of b's ends must lie on a's line: their perpendicular feet on it
    // are the test, whatever point the line passes through.
    double fx = 0.0, fy = 0.0;
    lotfusspunkt(fx, fy, ax1, ay1, ax2, ay2, bx1, by1);
    if (!(abstand(fx, fy, bx1, by1) < t)) return false;
    lotfusspunkt(fx, fy, ax1, ay1, ax2, ay2, bx2, by2);
    if (!(abstand(fx, fy, bx2, by2) < t)) return false;
    const bool drin =
        punktauflinie(bx1, by1, ax1, ay1, ax2, ay2) && punktauflinie(bx2, by2, ax1, ay1, ax2, ay2);
    testwert.clear();
    return drin;
}

bool wandtest(std::uint8_t planteil, std::int32_t flaechea, std::int32_t flaecheb,
              std::int32_t achse, double pax, double pay, double pbx, double pby, double prx,
              double pry, std::int32_t& na, std::int32_t& nb, std::int32_t& nr) {
    Marke m("Wandtest");
    // PA to PR runs across the wall, so turning back by 90 degrees gives the direction along it.
    // An angle of 30 gives -60, which becomes 300.
    float w = winkel(pax, pay, prx, pry) - 90.0f;
    if (w < 0.0f) w += 360.0f;
    na = nb = nr = 0;
    suchen(planteil, flaechea, flaecheb, achse, 0, 0, 0, pax, pay, pbx, pby, prx, pry, na, nb, nr);
    if (na > 0 || nb > 0 || nr > 0) {
        const std::int32_t h = na > 0 ? na : (nb > 0 ? nb : nr);
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        linienkoordinatenlesen(h, x1, y1, x2, y2);
        const float v = winkel(x1, y1, x2, y2);
        // The hit's place among its wall's three consecutive lines gives the other two. For lines
        // in slots 11 to 13, h = 13 gives 11 and 12, h = 12 gives 11 and 13, and h = 11 gives 12
        // and 13.
        std::int32_t o1 = 0, o2 = 0;
        if (h > 2 && istwandlinie(h - 2)) {
            o1 = h - 2;
            o2 = h - 1;
        } else if (h > 1 && istwandlinie(h - 1)) {
            o1 = h - 1;
            o2 = h + 1;
        } else if (istwandlinie(h + 1)) {
            o1 = h + 1;
            o2 = h + 2;
        }
        const float d = std::fabs(w - v);
        if (d < 5.0f || (d > 175.0f && d < 185.0f) || (d > 355.0f && d < 365.0f)) {
            std::int32_t a = 0, b = 0, r = 0;
            suchen(planteil, flaechea, flaecheb, achse, h, o1, o2, pax, pay, pbx, pby, prx, pry, a,
                   b, r);
            if (a > 0 || b > 0 || r > 0) {
                na = a;
                nb = b;
                nr = r;
            }
        }
    }
    return na > 0 || nb > 0 || nr > 0;
}

void wandlinieeinfuegen(double x1, double y1, double x2, double y2, TLinientyp linientyp) {
    const TLinientyp typ = aktlinientyp;
    aktlinientyp = linientyp;
    const std::int32_t anzahl = objektanzahl, ende = objektende;
    // The adder works at objektanzahl, so that is pointed at the insertion slot for the one call
    // and corrected afterwards.
    if (wandeinfuegepunkt > 0) objektanzahl = wandeinfuegepunkt;
    // The adder takes view coordinates; the exact stored points are set
    // afterwards, so a merge run twice gives the same bytes.
    linieanfuegen_typ12(aktfarbe, 0.0, 0.0, 0.0, 0.0);
    aktlinientyp = typ;
    const bool neu = objektende > ende;
    const std::int32_t s = objektanzahl;
    // With objektanzahl 50 and insertion point 14, the new line lands in slot 15, objektanzahl
    // becomes 51 and the insertion point 15. If nothing was added, both keep their old values.
    if (wandeinfuegepunkt > 0) {
        objektanzahl = anzahl + (neu ? 1 : 0);
        if (neu) wandeinfuegepunkt = s;
    }
    if (!neu) return;  // out of memory, already reported
    linienkoordinatensetzen(s, x1, y1, x2, y2);
    undostufesetzen(s, wandundostufe);
    undotauschstufesetzen(s, wandundotauschstufe);
    // Reported last, because the listener may read the new line's coordinates for its index.
    if (wandeinfuegungmelden) wandeinfuegungmelden(s, 1);
}

void wandende(double& pax, double& pay, double s1x, double s1y, double s2x, double s2y,
              bool schnitt, double& pbx, double& pby, double qax, double qay, double qbx,
              double qby, bool fase) {
    Marke m("Wandende");
    const double t = aktmauerstaerke;
    // A missing junction point (parallel lines) gives the plain cap; a real
    // point at 0 is a point like any other.
    if (!schnitt) {
        linie(pax, pay, pbx, pby);
        return;
    }
    // The junction must lie nearer to this end than to the far end and no further out than the
    // wall is long. For a face from 0 to 100 with PA at 0, a junction at 60 (40 < 60) or at -120
    // (120 > 100) leaves the faces as they are.
    const double da = abstand(qax, qay, s1x, s1y);
    const double ds = abstand(pax, pay, s1x, s1y);
    const double l = abstand(pax, pay, qax, qay);
    if (da < ds || ds > l) {
        radierlinie(pax, pay, pbx, pby);
        return;
    }
    // For parallel faces t apart, the junction line reaches 4t once it meets them at about 14.5
    // degrees or less. Shorter junctions simply move both faces to their junction points.
    if (4.0 * t > abstand(s1x, s1y, s2x, s2y) || !fase) {
        radierlinie(s1x, s1y, s2x, s2y);
        pax = s1x;
        pay = s1y;
        pbx = s2x;
        pby = s2y;
        return;
    }
    // Acute corner: a bevel two thicknesses from the inner junction point
    // replaces the long mitre tip.
    const double db = abstand(qbx, qby, s2x, s2y);
    const bool avorn = da >= db;
    const double ix = avorn ? s2x : s1x, iy = avorn ? s2y : s1y;
    const double ax = avorn ? s1x : s2x, ay = avorn ? s1y : s2y;
    const float a = winkel(ix, iy, ax, ay);
    // y is subtracted because these angles count with y pointing down. With a = 0, t = 24 and the
    // inner point at (0, 0), P is (48, 0) and Q is (48, -48), so the bevel stands square to the
    // junction line.
    const double px = ix + 2.0 * t * cosinusgrad(a), py = iy - 2.0 * t * sinusgrad(a);
    const double qx = px + 2.0 * t * cosinusgrad(a + 90.0f);
    const double qy = py - 2.0 * t * sinusgrad(a + 90.0f);
    double tx = px, ty = py;
    if (avorn) {
        // The intersection needs the old PA for the face's line, so it must be computed before PA
        // is moved. Without an intersection the bevel shrinks to the point P.
        if (!geradenschnittpunkt(tx, ty, px, py, qx, qy, pax, pay, qax, qay)) tx = px, ty = py;
        pbx = s2x;
        pby = s2y;
        radierlinie(s2x, s2y, px, py);
        pax = tx;
        pay = ty;
        linie(tx, ty, px, py);
    } else {
        if (!geradenschnittpunkt(tx, ty, px, py, qx, qy, pbx, pby, qbx, qby)) tx = px, ty = py;
        pax = s1x;
        pay = s1y;
        radierlinie(s1x, s1y, px, py);
        pbx = tx;
        pby = ty;
        linie(px, py, tx, ty);
    }
    // Points 2 and 5 belong to the far and the start end. The nearer one takes the bevel point,
    // and its flag keeps the caller from replacing it with the plain midpoint.
    if (abstand(px, py, punktex[2], punktey[2]) >= abstand(px, py, punktex[5], punktey[5])) {
        punktex[5] = px;
        punktey[5] = py;
        polygonpunkt5gesetzt = 1;
    } else {
        punktex[2] = px;
        punktey[2] = py;
        polygonpunkt2gesetzt = 1;
    }
}

void wandsegmentloeschen(std::int32_t slot, double sx1, double sy1, double sx2, double sy2) {
    Marke m("Wandsegmentloeschen");
    double l0x = 0.0, l0y = 0.0, l1x = 0.0, l1y = 0.0;
    linienkoordinatenlesen(slot, l0x, l0y, l1x, l1y);
    if ((sx1 == l0x && sy1 == l0y && sx2 == l1x && sy2 == l1y) ||
        (sx1 == l1x && sy1 == l1y && sx2 == l0x && sy2 == l0y))
        return;
    // The new piece takes the current attributes and undo bytes, so the line's own are loaded for
    // the insertion and the caller's put back at the end.
    const std::int32_t farbe = aktfarbe;
    const std::uint8_t stift = aktstift, folie = aktfolie;
    const TLinientyp typ = aktlinientyp;
    const std::int8_t stufe = wandundostufe, tausch = wandundotauschstufe;
    testwert = QStringLiteral("89");
    if (wandschrittgesetzt) wandschrittgesetzt(testwert);
    farbelesen(slot, aktfarbe);
    stiftlesen(slot, aktstift);
    linientyplesen(slot, aktlinientyp);
    testwert = QStringLiteral("90");
    folielesen(slot, aktfolie);
    wandundostufe = undostufelesen(slot);
    wandundotauschstufe = undotauschstufelesen(slot);

    const double ds = abstand(l0x, l0y, sx1, sy1), de = abstand(l0x, l0y, sx2, sy2);
    const double nx = ds < de ? sx1 : sx2, ny = ds < de ? sy1 : sy2;  // nearer L0
    const double fx = ds < de ? sx2 : sx1, fy = ds < de ? sy2 : sy1;
    if (nx == l0x && ny == l0y) {
        // The segment starts on the line's start: only the part behind it
        // stays (the stretch itself is cut out, never kept as a line).
        linienkoordinatensetzen(slot, fx, fy, l1x, l1y);
    } else {
        // A line from 0 to 100 with the segment 30 to 50 keeps 0 to 30 in its slot, and 50 to 100
        // becomes a new line. A segment reaching the line's end leaves no second piece.
        linienkoordinatensetzen(slot, l0x, l0y, nx, ny);
        if (fx != l1x || fy != l1y) {
            // Saved because the insertion moves wandeinfuegepunkt on to the new line.
            const std::int32_t punkt = wandeinfuegepunkt;
            wandeinfuegepunkt = slot;
            wandlinieeinfuegen(fx, fy, l1x, l1y, aktlinientyp);
            wandeinfuegepunkt = punkt;
        }
    }
    aktfarbe = farbe;
    aktstift = stift;
    aktfolie = folie;
    aktlinientyp = typ;
    wandundostufe = stufe;
    wandundotauschstufe = tausch;
}
