/*
 * Turns a cursor position on the paint box into the point a tool works with. fangpunktsuchen
 * either runs the candidate search or rounds to the ruler ticks, and both ways end in the angle
 * raster. The search marks the objects near the cursor, offers their points and edges, then
 * intersections, then fixed points such as grid and handles. Candidates compete through the shared
 * fangabstand and an accepted one is written straight into the caller's x and y, so the order of
 * the offers matters as well as the distance. Apart from the intersection step, distances are
 * compared in pixels.
 */
#include "interaction/punktsuchen.h"

#include <QCursor>
#include <algorithm>
#include <cmath>
#include <vector>

#include "files/zeichnungsformat.h"
#include "interaction/fangbar.h"
#include "interaction/schnittpunktsuchen.h"
#include "interaction/werkzeugwerte.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

// Slots marked snappable by the last marking pass, ascending.
std::vector<std::int32_t> markiert;
std::vector<std::int32_t> abfrage;

// Stored units to pixels: with ursprungx 100 and zoomfaktor 0.5, stored 110 becomes pixel 20. The
// division needs a zoomfaktor other than zero, which fangpunktsuchen checks before it starts a
// search.
double pixelx(double s) {
    return (s - ursprungx) / zoomfaktor;
}
double pixely(double s) {
    return (s - ursprungy) / zoomfaktor;
}

// n = v / schritt rounded to the nearest integer, halves away from zero.
double rastern(double v, double schritt) {
    const double n = v > 0 ? std::trunc(v / schritt + 0.5) : std::trunc(v / schritt - 0.5);
    return n * schritt;
}

// The candidates of one call and the acceptance rules.
struct Fang {
    // Cursor and snap radius in pixels. The references below are the caller's output, so accepting
    // a candidate overwrites the previous one at once and nothing has to be copied back at the
    // end.
    double X, Y, R;
    double& x;
    double& y;

    double abstand(double px, double py) const { return std::hypot(px - X, py - Y); }
    void nehmen(double px, double py, double neu) {
        x = px;
        y = py;
        fangabstand = neu;
    }
    // Ranks a point by its true distance. The test is written negated so that a NaN distance is
    // rejected too, and on a tie the earlier candidate stays.
    bool naechster(double px, double py) {
        const double d = abstand(px, py);
        if (!(d < fangabstand && d <= R)) return false;
        nehmen(px, py, d);
        return true;
    }
    // Ranks an edge foot no better than R - 1, so that real points win over edges. With R = 10 a
    // foot 3 pixels away counts as 9, and an end point 6 pixels away still replaces it. A second
    // foot cannot replace the first, because 9 is not less than 9.
    bool kante(double px, double py) {
        const double d = std::max(abstand(px, py), R - 1);
        if (!(d < fangabstand && d <= R)) return false;
        nehmen(px, py, R - 1);
        return true;
    }
    // Must beat the current best with its true distance but is then stored as R - 1. This can
    // raise fangabstand: with R = 10 a point at 2 is stored as 9, and a later one at 6 takes its
    // place.
    bool fest(double px, double py) {
        const double d = abstand(px, py);
        if (!(d < fangabstand && d <= R)) return false;
        nehmen(px, py, R - 1);
        return true;
    }
    // Has no radius limit, so a grid point is accepted at any distance below fangabstand, even
    // when nothing else lies near the cursor.
    bool raster(double px, double py) {
        const double d = abstand(px, py);
        if (!(d < fangabstand)) return false;
        nehmen(px, py, d);
        return true;
    }
    bool punkt(double sx, double sy) { return naechster(pixelx(sx), pixely(sy)); }
    bool festpunkt(double sx, double sy) { return fest(pixelx(sx), pixely(sy)); }

    // The foot on the segment (pixels), when it lies within the segment's
    // ranges widened by one pixel.
    bool lot(double x1, double y1, double x2, double y2) {
        double fx = 0, fy = 0;
        lotfusspunkt(fx, fy, x1, y1, x2, y2, X, Y);
        // The extra pixel matters for horizontal and vertical segments: one of their ranges has no
        // width, and a tiny rounding error in the foot would otherwise reject it.
        if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1) return false;
        if (fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1) return false;
        return kante(fx, fy);
    }
    bool lotgespeichert(double x1, double y1, double x2, double y2) {
        return lot(pixelx(x1), pixely(y1), pixelx(x2), pixely(y2));
    }
};

// ---- Gate -----------------------------------------------------------------------

bool einmodus() {
    return fangenendpunkte == 1 || fangenmittelpunkte == 1 || fangenquadranten == 1 ||
           fangenlinienschnitt == 1 || fangenlinienkreisschnitt == 1 || fangenkreisschnitt == 1 ||
           fangenkanten == 1 || fangenpolygonlinienschnitt == 1 || fangenpolygonschnitt == 1;
}

// Decides between the search and the ruler rounding. Tool 100 searches only while there is a
// selection or its handles are shown, and for the other tools named here there is no search at
// all. Otherwise the grid or a single snap mode is enough.
bool suchefreigegeben() {
    if (fangaktiv != 1) return false;
    const std::uint16_t w = aktwerkzeug;
    if ((w >= 101 && w <= 105) || w == 107 || w == 140) return false;
    if (w == 100 && auswahlvorhanden != 1 && griffeangezeigt != 1) return false;
    return rasterzeigen == 1 || einmodus();
}

// Rounds to the nearest ruler tick, counted from the user origin, and leaves x and y untouched
// when the ruler or snapping is off.
void linealrunden(std::int32_t X, std::int32_t Y, double& x, double& y) {
    const std::uint16_t w = aktwerkzeug;
    if (linealzeigen != 1 || fangaktiv != 1 || (w >= 100 && w <= 105) || w == 107) return;
    double v = linealteilunglesen ? linealteilunglesen() : 10.0;
    // Infinity has to be caught here, since dividing it by 10 leaves it infinite and the loop
    // below would not end. That loop turns a tick distance of 50 into 5 and leaves 10 as it is.
    if (!(v > 0) || !std::isfinite(v)) return;  // no ticks drawn yet
    while (v > 10) v /= 10;
    // With tick 5 and origin 0, cursor 23 gives trunc(25.5 / 5) = 5 and so 25. Left of the origin
    // the half tick is subtracted, which keeps the rounding symmetric.
    const auto runden = [v](double c, double o) {
        const double n = c > o ? std::trunc((c - o + v / 2) / v) : std::trunc((c - o - v / 2) / v);
        return o + n * v;
    };
    x = runden(X, pixelx(benutzerursprungx));
    y = runden(Y, pixely(benutzerursprungy));
}

// ---- Marking pass ---------------------------------------------------------------

// Every slot the index leaves out lies wholly outside the snap square and
// cannot offer a candidate within the radius; its flag stays 0.
void markieren() {
    // Slot 0 is not used, hence the - 1 and the start at index 1. Taking the smaller count keeps
    // the fill inside fangflags when the store reports more objects than there are flags.
    const std::int32_t n = std::min<std::int32_t>(objektanzahl, std::ssize(fangflags) - 1);
    if (n >= 1) std::fill(fangflags.begin() + 1, fangflags.begin() + n + 1, 0);
    markiert.clear();
    raumabfrage(fangfenster[0], fangfenster[2], fangfenster[1], fangfenster[3], raAlle, abfrage);
    std::int32_t tiefe = 0;
    bool gruppetreffer = false;
    // The walk relies on ascending slots: the break drops everything after n, and a group's start
    // has to come before its members for tiefe to be right.
    for (const std::int32_t s : abfrage) {
        if (s > n) break;
        std::uint8_t f = objektfangbar(nullptr, s) ? 1 : 0;
        // Tool 119 does not snap to objects that are marked as selected.
        if (aktwerkzeug == 119 && markierunglesen(s) != 0) f = 0;
        const TObjektart art = objekttyplesen(s);
        if (art == oaGruppenanfang) {
            if (objektlebt(s)) {
                // Only the outermost group's frame is tested. Nested groups just change the depth,
                // and all members share the outer result.
                if (tiefe == 0) {
                    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    gruppenrahmenlesen(s, x1, y1, x2, y2);
                    gruppetreffer = rechteckimfangfenster(x1, y1, x2, y2);
                }
                ++tiefe;
            }
            f = 0;
        } else if (art == oaGruppenende) {
            // Start and end count only while alive, so a deleted pair leaves the depth unchanged.
            // The check for tiefe > 0 keeps a stray end from making it negative.
            if (objektlebt(s) && tiefe > 0) --tiefe;
            f = 0;
        } else if (art == oaSchraffurlinie || art == oaText || art == oaFliestext) {
            f = 0;
        } else if (tiefe > 0) {
            // Inside a group the frame alone decides. The box test for single lines below is not
            // reached for members.
            if (!gruppetreffer) f = 0;
        } else if (f == 1 && (art == oaLinie || art == oaWand)) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienkoordinatenlesen(s, x1, y1, x2, y2);
            hilfslinieclip(s, x1, y1, x2, y2);
            if (!rechteckimfangfenster(x1, y1, x2, y2)) f = 0;
        }
        fangbarsetzen(s, f);
        if (f == 1) markiert.push_back(s);
    }
}

// ---- Points and edges of the objects --------------------------------------------

void bogenpunkt(double& px, double& py, double cx, double cy, double r1, double r2, float w,
                double a) {
    // The minus sign makes angles run counterclockwise while y grows downwards. With r1 = 10, a =
    // 0 and w = 90 the result is (cx, cy - 10), straight above the centre.
    const double u = r1 * std::cos(a * M_PI / 180), v = -r2 * std::sin(a * M_PI / 180);
    const double cw = cosinusgrad(w), sw = sinusgrad(w);
    px = cx + u * cw + v * sw;
    py = cy + v * cw - u * sw;
}

struct Bogen {
    double cx = 0, cy = 0, r1 = 0, r2 = 0;
    float s = 0, e = 0, w = 0;
    double abstand(const Fang& f, double a) const {
        double px = 0, py = 0;
        bogenpunkt(px, py, cx, cy, r1, r2, w, a);
        return f.abstand(pixelx(px), pixely(py));
    }
};

// The nearest point of the arc's edge to the cursor: the nearest whole
// degree of the arc, refined between its neighbours.
void bogenkante(Fang& f, const Bogen& b) {
    const double xs = f.X * zoomfaktor + ursprungx, ys = f.Y * zoomfaktor + ursprungy;
    // Cheap test in stored units that spares the scan over up to 360 degrees when the cursor is
    // nowhere near the ring.
    if (!bogenringpruefen(b.cx, b.cy, b.r1, b.r2, xs, ys)) return;
    const long anfang = std::lround(b.s), ende = std::lround(b.e);
    long beste = anfang;
    double bestd = b.abstand(f, anfang);
    // The end degree is left out: on a full circle it repeats the start, and on a partial arc the
    // refinement from the degree before reaches up to b.e.
    for (long i = anfang + 1; i < ende; ++i) {
        const double d = b.abstand(f, i);
        if (d < bestd) bestd = d, beste = i;
    }
    const bool ganz = b.e - b.s >= 360.0f;
    // A full circle may be searched past its start, since the angles wrap round. A partial arc is
    // clamped so that the refinement stays between its ends.
    double lo = ganz ? beste - 1.0 : std::max<double>(b.s, beste - 1.0);
    double hi = ganz ? beste + 1.0 : std::min<double>(b.e, beste + 1.0);
    // Each round drops a third of the interval that cannot hold the minimum. After 40 rounds two
    // degrees have shrunk to about 2e-7 degrees.
    for (int k = 0; k < 40 && hi > lo; ++k) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (b.abstand(f, m1) <= b.abstand(f, m2))
            hi = m2;
        else
            lo = m1;
    }
    double a = (lo + hi) / 2;
    // Falls back to the whole degree if the refinement ended farther from the cursor.
    if (b.abstand(f, beste) < b.abstand(f, a)) a = beste;
    double px = 0, py = 0;
    bogenpunkt(px, py, b.cx, b.cy, b.r1, b.r2, b.w, a);
    // Unlike a line's foot, this one enters with its true distance, so an arc edge 4 pixels away
    // replaces a line edge already stored as R - 1.
    f.festpunkt(px, py);
}

void bogenpunkte(Fang& f, const Bogen& b) {
    double px = 0, py = 0;
    // A full circle has no ends to offer.
    if (fangenendpunkte == 1 && b.s + 360.0f != b.e) {
        bogenpunkt(px, py, b.cx, b.cy, b.r1, b.r2, b.w, b.s);
        f.punkt(px, py);
        bogenpunkt(px, py, b.cx, b.cy, b.r1, b.r2, b.w, b.e);
        f.punkt(px, py);
    }
    if (fangenmittelpunkte == 1) f.punkt(b.cx, b.cy);
    if (fangenquadranten == 1) {
        // The shape's own 0, 90, 180 and 270 degrees, as far as they lie on
        // the arc.
        for (double q = std::ceil(b.s / 90.0) * 90.0; q <= b.e && q < b.s + 360.0; q += 90.0) {
            bogenpunkt(px, py, b.cx, b.cy, b.r1, b.r2, b.w, q);
            f.punkt(px, py);
        }
    }
}

// An arc that passes 0 degrees is unrolled first, so 270 to 30 becomes 270 to 390 and the loops
// over its angles can count upwards.
void bogenfangen(Fang& f, std::int32_t s) {
    Bogen b;
    boglesen(s, b.cx, b.cy, b.r1, b.r2, b.s, b.e, b.w);
    while (b.e < b.s) b.e += 360.0f;
    if (fangenkanten == 1) bogenkante(f, b);
    bogenpunkte(f, b);
}

void linienfangen(Fang& f, std::int32_t s) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienkoordinatenlesen(s, x1, y1, x2, y2);
    // Same clipping as in markieren, so the marking and the candidates work with the same ends.
    hilfslinieclip(s, x1, y1, x2, y2);
    if (fangenkanten == 1) {
        const double a = pixelx(x1), b = pixely(y1), c = pixelx(x2), d = pixely(y2);
        if (f.lot(a, b, c, d)) {
            // Remembered for winkelrasteranwenden, which may have to bring the point back onto
            // this edge. Only lines and walls record it.
            fangkante = {a, b, c, d};
            fangkantenpunkt = {f.x, f.y};
        }
    }
    if (fangenendpunkte == 1) {
        f.punkt(x1, y1);
        f.punkt(x2, y2);
    }
    if (fangenmittelpunkte == 1) f.punkt((x1 + x2) / 2, (y1 + y2) / 2);
}

// Edges of a polygon run from each point to the next; an area is closed, so
// its last point joins the first as well.
void polygonfangen(Fang& f, std::int32_t s) {
    const Tpolygondaten* d = polygonsatz(s);
    if (!d) return;
    // The smallest of the three sizes guards against a record whose count is larger than its
    // coordinate lists.
    const std::size_t n = std::min({std::size_t{d->anzahl}, d->x.size(), d->y.size()});
    // With two points the closing edge would only repeat the first one. Four points give four
    // edges for an area and three for an open polygon.
    const bool geschlossen = d->linientyp < 0 && n > 2;
    const std::size_t kanten = n < 2 ? 0 : (geschlossen ? n : n - 1);
    const auto ende = [n](std::size_t i) { return (i + 1) % n; };
    if (fangenkanten == 1)
        for (std::size_t i = 0; i < kanten; ++i)
            f.lotgespeichert(d->x[i], d->y[i], d->x[ende(i)], d->y[ende(i)]);
    if (fangenendpunkte == 1)
        for (std::size_t i = 0; i < n; ++i) f.punkt(d->x[i], d->y[i]);
    if (fangenmittelpunkte == 1)
        for (std::size_t i = 0; i < kanten; ++i)
            f.punkt((d->x[i] + d->x[ende(i)]) / 2, (d->y[i] + d->y[ende(i)]) / 2);
}

void bitmapfangen(Fang& f, std::int32_t s) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    bitmapkoordinatenlesen(s, x1, y1, x2, y2, x3, y3);
    // Fourth corner of the parallelogram, opposite the first: (0,0), (10,0) and (0,5) give (10,5).
    // This also holds for rotated or skewed images.
    const double x4 = x2 + x3 - x1, y4 = y2 + y3 - y1;
    if (fangenkanten == 1) {
        f.lotgespeichert(x1, y1, x2, y2);
        f.lotgespeichert(x2, y2, x4, y4);
        f.lotgespeichert(x3, y3, x4, y4);
        f.lotgespeichert(x3, y3, x1, y1);
    }
    if (fangenendpunkte == 1) {
        f.punkt(x1, y1);
        f.punkt(x2, y2);
        f.punkt(x3, y3);
        f.punkt(x4, y4);
    }
}

void objektfangen(Fang& f, std::int32_t s) {
    switch (objekttyplesen(s)) {
        case oaLinie:
        case oaWand:
            linienfangen(f, s);
            break;
        case oaBogen:
            bogenfangen(f, s);
            break;
        case oaPolygon:
            polygonfangen(f, s);
            break;
        case oaSpline:
        case oaVerlauf:
            // These curves offer their stored points only, with no edges or midpoints.
            if (fangenendpunkte == 1)
                if (const Tpolygondaten* d = polygonsatz(s)) {
                    const std::size_t n =
                        std::min({std::size_t{d->anzahl}, d->x.size(), d->y.size()});
                    for (std::size_t i = 0; i < n; ++i) f.punkt(d->x[i], d->y[i]);
                }
            break;
        case oaBezier:
            if (fangenendpunkte == 1) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
                bezierlesen(s, x1, y1, x2, y2, x3, y3, x4, y4);
                // The two inner points are left out because a Bezier curve generally does not pass
                // through them.
                f.punkt(x1, y1);
                f.punkt(x4, y4);
            }
            break;
        case oaBemassung:
            if (fangenendpunkte == 1) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
                std::uint8_t art = 0;
                vermassunglesen(s, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
                f.punkt(x1, y1);
                f.punkt(x2, y2);
            }
            break;
        case oaBitmap:
            bitmapfangen(f, s);
            break;
        default:
            break;
    }
}

// ---- Sheet and frame --------------------------------------------------------------

struct Rechteck {
    double l, o, r, u;
};

Rechteck blattrechteck() {
    return {double(blattlinks), double(blattoben), double(blattlinks) + blattbreite,
            double(blattoben) + blatthoehe};
}

// The frame has its wide 20 mm margin on the binding side.
Rechteck rahmenrechteck() {
    const Rechteck b = blattrechteck();
    // Examples: 420 x 297 and 210 x 297 get the wide margin on the left, 297 x 210 and 297 x 420
    // get it at the top.
    const bool links = (blattbreite > blatthoehe) != (blattbreite < 300 && blatthoehe < 300);
    if (links) return {b.l + 20, b.o + 5, b.r - 5, b.u - 5};
    return {b.l + 5, b.o + 20, b.r - 5, b.u - 5};
}

bool blattgezeigt() {
    return layoutmodus == 1 && blattrandzeigen == 1;
}

// Runs before the objects, so a sheet edge within the radius keeps its place against the edges of
// lines, polygons and images.
void blattkanten(Fang& f) {
    for (const Rechteck& r : {blattrechteck(), rahmenrechteck()}) {
        f.lotgespeichert(r.l, r.o, r.r, r.o);
        f.lotgespeichert(r.l, r.o, r.l, r.u);
        f.lotgespeichert(r.l, r.u, r.r, r.u);
        f.lotgespeichert(r.r, r.o, r.r, r.u);
    }
}

void blattecken(Fang& f) {
    for (const Rechteck& r : {blattrechteck(), rahmenrechteck()}) {
        f.festpunkt(r.l, r.o);
        f.festpunkt(r.r, r.o);
        f.festpunkt(r.l, r.u);
        f.festpunkt(r.r, r.u);
    }
}

// ---- Fixed points ---------------------------------------------------------------

void rasterpunkt(Fang& f) {
    const double gx = pixelx(rasterursprungx), gy = pixely(rasterursprungy);
    const double sx = rasterabstandx / zoomfaktor, sy = rasterabstandy / zoomfaktor;
    // A spacing of zero would make rastern divide by zero, so no grid point is offered then.
    if (!(sx > 0) || !(sy > 0)) return;
    if (rasterwinkel == 0.0f) {
        f.raster(gx + rastern(f.X - gx, sx), gy + rastern(f.Y - gy, sy));
        return;
    }
    // Turns the cursor offset into the grid's own axes, rounds there and turns the result back
    // with the inverse rotation.
    const double c = cosinusgrad(rasterwinkel), s = sinusgrad(rasterwinkel);
    const double dx = f.X - gx, dy = f.Y - gy;
    const double u = rastern(dx * c - dy * s, sx), v = rastern(dy * c + dx * s, sy);
    f.raster(gx + u * c + v * s, gy + v * c - u * s);
}

void griffe(Fang& f) {
    const double l = auswahlxmin, o = auswahlymin, r = auswahlxmax, u = auswahlymax;
    const double mx = (l + r) / 2, my = (o + u) / 2;
    f.festpunkt(l, o);
    f.festpunkt(l, u);
    f.festpunkt(r, o);
    f.festpunkt(r, u);
    f.festpunkt(l, my);
    f.festpunkt(mx, u);
    f.festpunkt(mx, o);
    f.festpunkt(r, my);
    f.festpunkt(mx, my);
}

// Offers the points that do not depend on objects or snap modes. They come last and therefore
// compete with whatever the earlier steps left in fangabstand.
void festpunkte(Fang& f, const Werkzeugwerte& w) {
    f.festpunkt(benutzerursprungx, benutzerursprungy);
    // The reference point is already divided by zoomfaktor, so only the scaled origin has to be
    // subtracted.
    const double rx = w.referenzpunktx - ursprungx / zoomfaktor;
    const double ry = w.referenzpunkty - ursprungy / zoomfaktor;
    if (std::isfinite(rx) && std::isfinite(ry)) f.fest(rx, ry);
    if (blattgezeigt()) blattecken(f);
    if (rasterzeigen == 1) rasterpunkt(f);
    // Second offer, now with the true distance. With R = 10 a reference point at 4 was stored as
    // 9, a grid point at 6 could replace it, and this call brings it back.
    if (std::isfinite(rx) && std::isfinite(ry)) f.naechster(rx, ry);
    if (auswahlvorhanden == 1 && aktwerkzeug == 100) griffe(f);
}

// ---- Angle raster ---------------------------------------------------------------

float rasterwinkelrunden(float a) {
    const double s = winkelschrittweite;
    if (!(s > 0)) return a;
    // Steps are counted from the user angle: with benutzerwinkel 10 and step 15, an angle of 30 is
    // 1.33 steps away and becomes 25.
    return static_cast<float>(benutzerwinkel + std::round((a - benutzerwinkel) / s) * s);
}

void winkelrasteranwenden(double& x, double& y, const Werkzeugwerte& w) {
    const std::uint16_t t = aktwerkzeug;
    if ((t >= 300 && t <= 399) || t == 119 || t == 107 || t == 209 || t == 200 || t == 100) return;
    const bool bogenwerkzeug = t == 5 || t == 6 || t == 19 || t == 21;
    // In these click steps the arc tools turn about winkelbasis instead of the reference point.
    // The distance to it is kept and only the direction is rounded.
    if (bogenwerkzeug && (klickschritt3 == 1 || klickschritt4 == 1)) {
        if (winkelraster != 1) return;
        float a = 0;
        linienwinkel(a, w.winkelbasisx, w.winkelbasisy, x, y);
        a = rasterwinkelrunden(a);
        const double d = std::hypot(x - w.winkelbasisx, y - w.winkelbasisy);
        x = w.winkelbasisx + d * cosinusgrad(a);
        y = w.winkelbasisy - d * sinusgrad(a);
        return;
    }
    if (winkelraster != 1 || klickschritt1 != 0) return;
    // A snapped point is left alone unless winkelrasterimmer is set. The value 0 comes from the
    // path without a search and counts as not snapped.
    if (fangabstand != keinfang && fangabstand != 0 && winkelrasterimmer != 1) return;
    if (rasterzeigen == 1 && winkelrasterimmer != 1 && orthogonal != 1) return;
    // Exact comparison works because the foot was copied from x and y unchanged. Once a later
    // candidate has won, the two normally differ and no correction follows.
    kantenkorrektur =
        fangenkanten == 1 && x == fangkantenpunkt[0] && y == fangkantenpunkt[1] ? 1 : 0;
    const double bx = w.referenzpunktx - ursprungx / zoomfaktor;
    const double by = w.referenzpunkty - ursprungy / zoomfaktor;
    float a = 0;
    linienwinkel(a, bx, by, x, y);
    a = rasterwinkelrunden(a);
    double d = std::hypot(x - bx, y - by);
    const double schritt = rasterabstandx / zoomfaktor;
    if (laengenraster == 1 && orthogonal == 0 && schritt > 0)
        d = std::trunc(d / schritt + 0.5) * schritt;
    x = bx + d * cosinusgrad(a);
    y = by - d * sinusgrad(a);
    // Rounding the angle moves the point off the edge it had snapped to. Crossing the new
    // direction with that edge puts it back; without a crossing the rounded point stays.
    if (kantenkorrektur == 1) {
        double sx = 0, sy = 0;
        const auto& k = fangkante;
        if (geradenschnittpunkt(sx, sy, k[0], k[1], k[2], k[3], bx, by, x, y)) x = sx, y = sy;
    }
}

// ---- The search proper ----------------------------------------------------------

void punkteundkanten(Fang& f) {
    if (blattgezeigt() && fangenkanten == 1) blattkanten(f);
    for (const std::int32_t s : markiert)
        if (fangbarlesen(s) == 1) objektfangen(f, s);
}

void schnittpunkte(Fang& f) {
    // The intersection searches compare in stored units, so the best distance is converted for
    // them and back afterwards. keinfang is skipped because it is tested by equality and must keep
    // its exact value.
    if (fangabstand != keinfang) fangabstand *= zoomfaktor;
    const double xs = f.X * zoomfaktor + ursprungx, ys = f.Y * zoomfaktor + ursprungy;
    if (fangenlinienschnitt == 1 || fangenlinienkreisschnitt == 1 || fangenkreisschnitt == 1)
        schnittpunktsuchen(nullptr, f.x, f.y, xs, ys);
    if (fangenpolygonlinienschnitt == 1 || fangenpolygonschnitt == 1)
        polygonschnittsuchen(nullptr, f.x, f.y, xs, ys);
    if (fangabstand != keinfang) fangabstand /= zoomfaktor;
}

void suchen(std::int32_t X, std::int32_t Y, double& x, double& y, const Werkzeugwerte& w) {
    // Has to be reset before the first offer, or the previous call's distance would reject new
    // candidates.
    fangabstand = keinfang;
    Fang f{double(X), double(Y), double(fangradius), x, y};
    if (einmodus()) {
        const double xs = X * zoomfaktor + ursprungx, ys = Y * zoomfaktor + ursprungy;
        // Must be set before markieren, which passes it to the spatial query and tests groups and
        // lines against it.
        fangfenster = {xs - fangradiuswelt, xs + fangradiuswelt, ys - fangradiuswelt,
                       ys + fangradiuswelt};
        markieren();
        if (fangenendpunkte == 1 || fangenmittelpunkte == 1 || fangenquadranten == 1 ||
            fangenkanten == 1)
            punkteundkanten(f);
        if (fangenlinienschnitt == 1 || fangenlinienkreisschnitt == 1 || fangenkreisschnitt == 1 ||
            fangenpolygonlinienschnitt == 1 || fangenpolygonschnitt == 1)
            schnittpunkte(f);
    }
    festpunkte(f, w);
    if (fangabstand != keinfang) {
        gefangen = 1;
    } else {
        x = X;
        y = Y;
    }
}

}  // namespace

QPoint fangcursor() {
    return fangcursorlesen ? fangcursorlesen() : QCursor::pos();
}

const std::vector<std::int32_t>& fangkandidaten() {
    return markiert;
}

// Rejects only when both points lie beyond the same side, so their order does not matter. A
// diagonal line that just misses a corner of the window still passes.
bool rechteckimfangfenster(double x1, double y1, double x2, double y2) {
    const auto& f = fangfenster;
    if (y1 < f[2] && y2 < f[2]) return false;
    if (y1 > f[3] && y2 > f[3]) return false;
    if (x1 < f[0] && x2 < f[0]) return false;
    if (x1 > f[1] && x2 > f[1]) return false;
    return true;
}

// Coarse test that ignores start, end and rotation. With radii 30 and 50 and a snap radius of 5
// stored units it accepts distances from 25 to 55.
bool bogenringpruefen(double cx, double cy, double r1, double r2, double px, double py) {
    const double d = std::hypot(px - cx, py - cy);
    const double w = fangradius * zoomfaktor;
    return std::min(r1, r2) - w <= d && d <= std::max(r1, r2) + w;
}

void fangpunktsuchen(void*, std::int32_t X, std::int32_t Y, double& x, double& y) {
    gefangen = 0;
    const QPoint c = fangcursor();
    fangcursorstart = {c.x(), c.y()};
    fangradiuswelt = fangradius * zoomfaktor;
    x = X;
    y = Y;
    // Read once, so the search and the angle raster work with the same reference point.
    const Werkzeugwerte w = werkzeugwerte();
    if (zoomfaktor > 0 && suchefreigegeben()) {
        suchen(X, Y, x, y, w);
    } else {
        linealrunden(X, Y, x, y);
        // Tells winkelrasteranwenden that nothing was snapped, so the angle may be rounded.
        fangabstand = 0.0;
    }
    winkelrasteranwenden(x, y, w);
}

void punktsuchen_init() {
    fangabstand = 0.0;
    fangradiuswelt = 0.0;
    fangcursorstart = {};
    fangfenster = {};
    gefangen = 0;
    fangkante = {};
    fangkantenpunkt = {};
    kantenkorrektur = 0;
    markiert.clear();
}
