/*
 * Mouse clicks and moves build filled areas in up to four steps, and the finished area gets its
 * fill, border and texture. A move finds the point of the current step, erases the old rubber band
 * by drawing it again in XOR, and draws the new one. A click erases the band, advances
 * klickschritt1 to klickschritt4 or creates the object through anlegen. The bands also compute the
 * shared radii and angles that later steps and the adders read. Points stay in surface pixels
 * until listespeichern converts a point list.
 */
#include "tools/flaechenfunktionen.h"

#include <QFileInfo>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"
#include "tools/zeichenfunktionen.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;
using familie::kopiermodus;
using familie::rechteckecken;
using familie::kreuz;
using familie::xormodus;
using familie::zeichnen;

namespace {

using Punkte = std::vector<std::pair<double, double>>;

// ---- What the family asks of the main window ---------------------------------

void marke(double x, double y) {
    // The marker gets the pixel position times the zoom, without the origin that listespeichern
    // adds.
    if (TFenster* w = fenster()) w->marker(x * zoomfaktor, y * zoomfaktor);
}

// Both values at -1 mean that no cross or band is on the screen; otherwise they hold the position
// last drawn.
bool pendingband() {
    return !(vorschaux == -1.0 && vorschauy == -1.0);
}

// ---- Outlines in pixels ----------------------------------------------------------

double abstand(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Point at parameter angle a of the ellipse (rx, ry) about (cx, cy), turned
// by w; angles counter-clockwise on screen.
std::pair<double, double> ellipsenpunkt(double cx, double cy, double rx, double ry, float a,
                                        float w) {
    const double u = rx * cosinusgrad(a), v = ry * sinusgrad(a);
    const double cw = cosinusgrad(w), sw = sinusgrad(w);
    // The y part is subtracted because screen y grows downwards: with w = 0 and a = 90 the point
    // is (cx, cy - ry), above the centre.
    return {cx + u * cw - v * sw, cy - (u * sw + v * cw)};
}

Punkte ellipsenbogen(double cx, double cy, double rx, double ry, float a1, float a2, float w) {
    // One step covers about 3 degrees: a 10 degree arc gets 4 steps and 5 points, a full circle
    // 120 steps. The lower limit of 2 also keeps the division valid for an empty arc.
    const int n = std::clamp(static_cast<int>(std::ceil((a2 - a1) / 3.0f)), 2, 120);
    Punkte p;
    p.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        p.push_back(ellipsenpunkt(cx, cy, rx, ry, a1 + (a2 - a1) * static_cast<float>(i) / n, w));
    return p;
}

void polylinie(platform::Canvas& c, const Punkte& p) {
    if (p.empty()) return;
    c.moveTo(platform::round32(p[0].first), platform::round32(p[0].second));
    for (std::size_t i = 1; i < p.size(); ++i)
        c.lineTo(platform::round32(p[i].first), platform::round32(p[i].second));
}

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2) {
    polylinie(c, {{x1, y1}, {x2, y2}});
}

// The flattened curve left in kurvenpunktex/-y.
Punkte kurvenpunkte() {
    Punkte p;
    p.reserve(static_cast<std::size_t>(std::max(0, kurvenpunktanzahl)));
    // The curve buffers are filled from index 1, not 0; a count of 0 or less gives an empty list.
    for (std::int32_t i = 1; i <= kurvenpunktanzahl; ++i)
        p.emplace_back(kurvenpunktex[i], kurvenpunktey[i]);
    return p;
}

Punkte bezierkurve(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
    // The flag is up only during the calculation. The points land in shared buffers that the next
    // curve overwrites, so they are copied out at once.
    vorschauaktiv = 1;
    bezierberechnen(x1, y1, x2, y2, x3, y3, x4, y4, 1);
    vorschauaktiv = 0;
    return kurvenpunkte();
}

// ---- Geometry of the tools ---------------------------------------------------------

Punkte rechteck(double px, double py) {
    // Fills punkt3 and punkt4 first, because the outline is read from them. The first corner is
    // repeated at the end to close it.
    rechteckecken(px, py);
    return {
        {punkt1x, punkt1y}, {punkt3x, punkt3y}, {px, py}, {punkt4x, punkt4y}, {punkt1x, punkt1y}};
}

// The radii of the ellipse about P1 with its box corner at (px, py).
void ellipsenradien(double px, double py) {
    const float k = benutzerwinkel;
    if (k == 0.0f) {
        radiusx = std::abs(px - punkt1x);
        radiusy = std::abs(py - punkt1y);
        return;
    }
    // Drops a perpendicular from the cursor onto the turned vertical axis through P1 and puts its
    // foot into punkt3. The distance to the foot is radiusx, the foot's distance from P1 is
    // radiusy. Unturned, P1 (0, 0) and (30, 40) give 30 and 40.
    geradenschnittpunkt(punkt3x, punkt3y, punkt1x, punkt1y, punkt1x + 100.0 * sinusgrad(k),
                        punkt1y + 100.0 * cosinusgrad(k), px, py, px + 100.0 * sinusgrad(k - 90.0f),
                        py + 100.0 * cosinusgrad(k - 90.0f));
    radiusx = abstand(px, py, punkt3x, punkt3y);
    radiusy = abstand(punkt1x, punkt1y, punkt3x, punkt3y);
}

void kreisradius(double px, double py) {
    radius = abstand(punkt1x, punkt1y, px, py);
    // Both ellipse radii follow the circle's, so the circle tools can share the ellipse branches
    // of the later steps.
    radiusx = radiusy = radius;
}

// The corners of the regular polygon with centre P1 and first corner (px,
// py), laid out turned by the user system so that the last meets the first.
Punkte vieleck(double px, double py) {
    kreisradius(px, py);
    linienwinkelgedreht(startwinkel, punkt1x, punkt1y, px, py);
    const int n = std::clamp<int>(eckenzahl, 3, 99);
    // endwinkel serves as the step between corners here: 60 degrees for a hexagon. startwinkel is
    // moved on by it in the loop and ends a full turn further, which is harmless to the next call
    // because that measures it anew.
    endwinkel = 360.0f / static_cast<float>(n);
    Punkte q{{px, py}};
    for (int i = 1; i <= n; ++i) {
        startwinkel += endwinkel;
        q.emplace_back(
            ellipsenpunkt(punkt1x, punkt1y, radius, radius, startwinkel + benutzerwinkel, 0.0f));
    }
    // The last corner is the first; the angle sum only comes close to it, and
    // the adder would close the area with one more point.
    q.back() = q.front();
    return q;
}

// The closed ring about P1 with the radii radius and radius2, joined below
// the centre.
Punkte ring() {
    Punkte q;
    // 361 points on each circle and one closing point make 723. The second circle runs backwards,
    // so the two joining edges lie on each other.
    q.reserve(723);
    for (int a = 0; a <= 360; ++a)
        q.emplace_back(punkt1x + radius * sinusgrad(static_cast<float>(a)),
                       punkt1y + radius * cosinusgrad(static_cast<float>(a)));
    for (int a = 360; a >= 0; --a)
        q.emplace_back(punkt1x + radius2 * sinusgrad(static_cast<float>(a)),
                       punkt1y + radius2 * cosinusgrad(static_cast<float>(a)));
    q.push_back(q.front());
    return q;
}

// The angle is relative to the user system; its turn is added here, so callers pass startwinkel
// and endwinkel as measured.
std::pair<double, double> ringpunkt(double rho, float a) {
    return ellipsenpunkt(punkt1x, punkt1y, rho, rho, a + benutzerwinkel, 0.0f);
}

// The ring segment from startwinkel to endwinkel in whole degrees from the
// start, closed.
Punkte ringsegment() {
    const float a1 = startwinkel, a2 = endwinkel;
    Punkte q;
    // Goes out in whole degrees from the start, then adds the exact end. From 10 to 12.5 this
    // gives 10, 11, 12 and 12.5.
    for (int k = 0; a1 + static_cast<float>(k) <= a2; ++k)
        q.push_back(ringpunkt(radius, a1 + static_cast<float>(k)));
    q.push_back(ringpunkt(radius, a2));
    q.push_back(ringpunkt(radius2, a2));
    // The way back on radius2 stops at least one degree before the start, whose exact point
    // follows. From 12.5 back to 10 it adds only 11.5.
    for (int k = 1; a2 - static_cast<float>(k) >= a1 + 1.0f; ++k)
        q.push_back(ringpunkt(radius2, a2 - static_cast<float>(k)));
    q.push_back(ringpunkt(radius2, a1));
    q.push_back(q.front());
    return q;
}

// The circle segment along the arc bogenwinkel1..bogenwinkel3 of the last
// three-point circle, closed by its chord.
Punkte kreissegment() {
    const float a1 = bogenwinkel1, a2 = bogenwinkel3;
    Punkte q;
    // Whole degrees and then the exact end, so 20 to 50.5 gives 20 up to 50 and 50.5. Returning to
    // the first point draws the chord.
    for (int k = 0; a1 + static_cast<float>(k) <= a2; ++k)
        q.push_back(ellipsenpunkt(mittelpunktx, mittelpunkty, radius, radius,
                                  a1 + static_cast<float>(k), 0.0f));
    q.push_back(ellipsenpunkt(mittelpunktx, mittelpunkty, radius, radius, a2, 0.0f));
    q.push_back(q.front());
    return q;
}

// ---- Three points ------------------------------------------------------------------

// The circle through three points for the current tool: true with its centre,
// radius and angles left by kreisdreipunkte; false when there is none. With
// zeigen the preview is drawn on the screen image.
bool dreipunktkreis(double x1, double y1, double x2, double y2, double x3, double y3, bool zeigen) {
    double mx, my, r;
    // Without a circle, for instance with three points on one line, it leaves before any shared
    // state is changed.
    if (!kreisdurchdreipunkte(x1, y1, x2, y2, x3, y3, mx, my, r)) return false;
    // The preview hook is taken out for this call and put back at the end. Without zeigen it stays
    // empty, so kreisdreipunkte only leaves its results and draws nothing here.
    auto vorher = std::exchange(dreipunktvorschauzeichnen, nullptr);
    if (zeigen)
        dreipunktvorschauzeichnen = [](const Dreipunktvorschau& v) {
            zeichnen([&](platform::Canvas& c) {
                if (v.vollkreis) {
                    polylinie(c, ellipsenbogen(v.mx, v.my, v.r, v.r, 0.0f, 360.0f, 0.0f));
                    return;
                }
                polylinie(c, ellipsenbogen(v.mx, v.my, v.r, v.r, v.anfang, v.ende, 0.0f));
                if (v.radien) polylinie(c, {{v.x1, v.y1}, {v.mxr, v.myr}, {v.x3, v.y3}});
                if (v.sehne) strecke(c, v.x1, v.y1, v.x3, v.y3);
            });
        };
    const std::uint8_t wiedergabe = std::exchange(eingabewiedergabe, zeigen ? 0 : 1);
    kreisdreipunkte(x1, y1, x2, y2, x3, y3);
    eingabewiedergabe = wiedergabe;
    vorschauaktiv = 0;
    dreipunktvorschauzeichnen = std::move(vorher);
    return true;
}

// The three-point circle of the current tool with (px, py) as the point of
// step 3.
bool dreipunkte(double px, double py, bool zeigen) {
    // For this tool P1 and P2 are the ends of the chord and the cursor gives the point between
    // them on the arc; for the others the cursor is the third point.
    if (aktwerkzeug == 38)
        return dreipunktkreis(punkt1x, punkt1y, px, py, punkt2x, punkt2y, zeigen);
    return dreipunktkreis(punkt1x, punkt1y, punkt2x, punkt2y, px, py, zeigen);
}

// ---- Rubber bands ----------------------------------------------------------------------

void band2(double px, double py) {
    // The values computed here outlast the drawing: radius, radiusx and radiusy are used by step 3
    // and by the adders.
    const std::uint16_t c = aktwerkzeug;
    switch (c) {
        case 9: {
            Punkte q;
            for (int i = 0; i < punktanzahl; ++i) q.emplace_back(punktex[i], punktey[i]);
            q.emplace_back(px, py);
            zeichnen([&](platform::Canvas& k) { polylinie(k, q); });
            break;
        }
        case 35: {
            // One point makes no curve yet, and a full buffer has no room for the cursor point; a
            // straight line stands in for both.
            if (punktanzahl < 2 || punktanzahl >= punktpuffergroesse) {
                zeichnen([&](platform::Canvas& k) { strecke(k, punkt1x, punkt1y, px, py); });
                break;
            }
            // The cursor goes into the slot behind the collected points without raising
            // punktanzahl. With 3 points it sits at index 3, 4 points are calculated, and the next
            // click overwrites it.
            punktex[punktanzahl] = px;
            punktey[punktanzahl] = py;
            vorschauaktiv = 1;
            kurveberechnen(punktanzahl + 1, 3, 1, splineart);
            vorschauaktiv = 0;
            const Punkte q = kurvenpunkte();
            zeichnen([&](platform::Canvas& k) { polylinie(k, q); });
            break;
        }
        case 16: {
            const Punkte q = rechteck(px, py);
            zeichnen([&](platform::Canvas& k) { polylinie(k, q); });
            break;
        }
        case 17:
        case 19:
        case 23:
        case 24:
            kreisradius(px, py);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius, radius, 0.0f, 360.0f, 0.0f));
            });
            break;
        case 18:
        case 21:
            ellipsenradien(px, py);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f,
                                           benutzerwinkel));
            });
            break;
        case 37: {
            const Punkte q = vieleck(px, py);
            zeichnen([&](platform::Canvas& k) { polylinie(k, q); });
            break;
        }
        case 34:
            zeichnen([&](platform::Canvas& k) { strecke(k, punkt1x, punkt1y, px, py); });
            break;
        case 30:
        case 31:
            // Two points fix no circle yet, so only the first one is marked.
            marke(punkt1x, punkt1y);
            break;
        case 38:
            marke(punkt1x, punkt1y);
            zeichnen([&](platform::Canvas& k) { strecke(k, punkt1x, punkt1y, px, py); });
            break;
        default:
            break;
    }
}

void band3(double px, double py) {
    switch (aktwerkzeug) {
        case 19:
        case 21:
            punkt4x = punkt1x + radiusx;
            punkt4y = punkt1y;
            linienwinkelgedreht(startwinkel, punkt1x, punkt1y, px, py);
            zeichnen([&](platform::Canvas& k) {
                strecke(k, punkt1x, punkt1y, px, py);
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f,
                                           benutzerwinkel));
            });
            break;
        case 23:
            // The second radius is rounded to whole pixels: a distance of 41.6 gives 42. It may be
            // larger or smaller than the first.
            radius2 = std::nearbyint(abstand(punkt1x, punkt1y, px, py));
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius, radius, 0.0f, 360.0f, 0.0f));
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius2, radius2, 0.0f, 360.0f, 0.0f));
            });
            break;
        case 24: {
            linienwinkelgedreht(startwinkel, punkt1x, punkt1y, px, py);
            radius2 = std::nearbyint(abstand(punkt1x, punkt1y, px, py));
            // The end angle is still open, so the arcs run from the start angle to 360, and this
            // edge at angle 0 of the user system closes the preview.
            const auto [ax, ay] = ringpunkt(radius, 0.0f);
            punkt4x = ax;
            punkt4y = ay;
            const auto [bx, by] = ringpunkt(radius2, 0.0f);
            const float w = benutzerwinkel, a1 = startwinkel;
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius, radius, a1, 360.0f, w));
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius2, radius2, a1, 360.0f, w));
                strecke(k, punkt1x, punkt1y, px, py);
                strecke(k, ax, ay, bx, by);
            });
            break;
        }
        case 34: {
            // Until the fourth click the second control point mirrors the first through the middle
            // of P1 and P2. With P1 (0, 0), P2 (100, 0) and the cursor at (30, -40) it lies at
            // (70, 40), which gives an S-shaped curve.
            punkt4x = punkt1x + punkt2x - px;
            punkt4y = punkt1y + punkt2y - py;
            const Punkte q =
                bezierkurve(punkt1x, punkt1y, px, py, punkt4x, punkt4y, punkt2x, punkt2y);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, q);
                polylinie(k,
                          {{punkt1x, punkt1y}, {px, py}, {punkt4x, punkt4y}, {punkt2x, punkt2y}});
            });
            break;
        }
        case 30:
        case 31:
        case 38:
            marke(punkt1x, punkt1y);
            marke(punkt2x, punkt2y);
            dreipunkte(px, py, true);
            break;
        default:
            break;
    }
}

void endwinkelvon(double px, double py) {
    linienwinkelgedreht(endwinkel, punkt1x, punkt1y, px, py);
    // Keeps the arc running counter-clockwise past 0: start 300 and end 20 become 300 to 380, an
    // arc of 80 degrees.
    if (endwinkel < startwinkel) endwinkel += 360.0f;
}

void band4(double px, double py) {
    switch (aktwerkzeug) {
        case 19:
        case 21: {
            endwinkelvon(px, py);
            // The start angle was fixed in step 3, where the click left punkt3; the line to punkt3
            // shows it while the cursor moves the end.
            const Punkte q = ellipsenbogen(punkt1x, punkt1y, radiusx, radiusy, startwinkel,
                                           endwinkel, benutzerwinkel);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, q);
                strecke(k, punkt1x, punkt1y, punkt3x, punkt3y);
                strecke(k, punkt1x, punkt1y, px, py);
            });
            break;
        }
        case 24: {
            endwinkelvon(px, py);
            const float w = benutzerwinkel, a1 = startwinkel, a2 = endwinkel;
            const auto [ax, ay] = ringpunkt(radius, a1);
            const auto [bx, by] = ringpunkt(radius2, a1);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius, radius, a1, a2, w));
                polylinie(k, ellipsenbogen(punkt1x, punkt1y, radius2, radius2, a1, a2, w));
                strecke(k, ax, ay, bx, by);
                strecke(k, punkt1x, punkt1y, px, py);
            });
            break;
        }
        case 34: {
            const Punkte q =
                bezierkurve(punkt1x, punkt1y, punkt3x, punkt3y, px, py, punkt2x, punkt2y);
            zeichnen([&](platform::Canvas& k) {
                polylinie(k, q);
                polylinie(k,
                          {{punkt1x, punkt1y}, {punkt3x, punkt3y}, {px, py}, {punkt2x, punkt2y}});
            });
            break;
        }
        default:
            break;
    }
}

// Drawing a step again with the same position removes it in XOR. That works only while the points
// and radii it reads are unchanged, so erase first and change them afterwards.
void band(int schritt, double px, double py) {
    if (schritt == 2) band2(px, py);
    if (schritt == 3) band3(px, py);
    if (schritt == 4) band4(px, py);
}

void vorschauloeschen(int schritt) {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    // Cross and band are toggled off together. The stored position stays, so a caller that draws
    // nothing new must set it to -1, or the next erase would bring the band back.
    kreuz(vorschaux, vorschauy);
    band(schritt, vorschaux, vorschauy);
}

void schritteloeschen() {
    // The step whose flag is 1 is the one with a band on the screen, so this has to run before the
    // flags are reset.
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4};
    for (int i = 0; i < 4; ++i)
        if (flags[i] == 1) vorschauloeschen(i + 1);
}

// ---- Creating ----------------------------------------------------------------------

// Appends one area through anfuegen with the negated line type, fills,
// stamps and draws it, as one undo step.
void anlegen(const std::function<void()>& anfuegen) {
    undoschrittbeginnen();
    const std::int32_t vorher = objektanzahl;
    const std::int16_t typ = aktlinientyp;
    aktlinientyp = static_cast<std::int16_t>(-typ);
    anfuegen();
    // Restored before the early return, so that a refused area does not leave the negated line
    // type behind for later objects.
    aktlinientyp = typ;
    // When nothing was added, objektanzahl still names an older object, which would otherwise be
    // filled and stamped again.
    if (objektanzahl == vorher) return;
    flaechefuellen(objektanzahl);
    undostufesetzen(objektanzahl, aktundostufe);
    undotauschstufesetzen(objektanzahl, 0);
    if (TFenster* w = fenster()) {
        w->objektzeichnen(objektanzahl, 1);
        // The band was erased before the click was carried out, so nothing is pending. The canvas
        // was in copy mode for the object and returns to XOR for the next band.
        vorschaux = vorschauy = -1.0;
        w->zeichenflaeche()->xorzustandsetzen();
    }
    cursorclip(0);
}

// The point list adders take stored units.
void listespeichern(int n) {
    for (int i = 0; i < n; ++i) {
        // Pixel 100 at zoom 2.5 and origin 1000 becomes 1250. The list is converted in place, so
        // it must run once per list; a second run would scale the points again.
        punktex[i] = punktex[i] * zoomfaktor + ursprungx;
        punktey[i] = punktey[i] * zoomfaktor + ursprungy;
    }
}

void punkteanlegen(const Punkte& q) {
    // A longer outline is cut off at one point below the buffer size.
    const std::size_t n = std::min<std::size_t>(q.size(), punktpuffergroesse - 1);
    for (std::size_t i = 0; i < n; ++i) {
        punktex[i] = q[i].first;
        punktey[i] = q[i].second;
    }
    punktanzahl = static_cast<std::uint16_t>(n);
    listespeichern(punktanzahl);
    anlegen([] { polygonanfuegen(aktflaechenfarbe); });
    punktanzahl = 0;
}

// An arc with a radius of 0 is no object: no undo step, nothing drawn.
void boganlegen(double mx, double my, double rx, double ry, float a1, float a2, float w) {
    // Radii that are infinite or not a number are refused too, before an undo step is begun.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry)) return;
    anlegen([&] { boganfuegen(aktflaechenfarbe, mx, my, rx, ry, a1, a2, w); });
}

// A vertex beyond the buffers is not added; the room left keeps the rubber
// band's cursor point and the closing point.
bool eckeplatz() {
    // With a buffer of 100 the last vertex is accepted at 97 collected points; from 98 on, two
    // slots stay free.
    return punktanzahl + 2 < punktpuffergroesse;
}

void zweiterklick() {
    switch (aktwerkzeug) {
        case 9:
        case 35:
            // klick has just gone back to step 1; this stays in step 2 instead, so that each
            // further click adds a corner until the tool is ended.
            klickschritt1 = 0;
            klickschritt2 = 1;
            xormodus();
            // The new corner becomes P1, from which the next straight band starts and against
            // which klick compares a repeated click.
            punkt1x = punkt2x;
            punkt1y = punkt2y;
            if (eckeplatz()) {
                punktex[punktanzahl] = punkt1x;
                punktey[punktanzahl] = punkt1y;
                ++punktanzahl;
            }
            vorschaux = vorschauy = -1.0;
            break;
        case 16:
            punkteanlegen(rechteck(punkt2x, punkt2y));
            break;
        case 17:
        case 18:
            // The radii are those the last band2 left, for the circle and the ellipse alike.
            boganlegen(punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f, benutzerwinkel);
            break;
        case 37:
            punkteanlegen(vieleck(punkt2x, punkt2y));
            break;
        default:
            // The remaining tools need a third point. The XOR state is set again because klick has
            // switched to copy mode.
            klickschritt1 = klickschritt2 = 0;
            klickschritt3 = 1;
            radius = std::abs(radius);
            radiusx = std::abs(radiusx);
            radiusy = std::abs(radiusy);
            xormodus();
            vorschaux = vorschauy = -1.0;
            break;
    }
}

void dritterklick() {
    switch (aktwerkzeug) {
        case 23:
            punkteanlegen(ring());
            break;
        case 30:
            // Calculated again from the clicked point without drawing. If the points give no
            // circle, nothing is created and the tool is back at step 1.
            if (dreipunkte(punkt3x, punkt3y, false))
                boganlegen(mittelpunktx, mittelpunkty, radius, radius, 0.0f, 360.0f, 0.0f);
            break;
        case 31:
            if (dreipunkte(punkt3x, punkt3y, false))
                boganlegen(mittelpunktx, mittelpunkty, radius, radius, bogenwinkel1, bogenwinkel3,
                           0.0f);
            break;
        case 38:
            if (dreipunkte(punkt3x, punkt3y, false) && radius > 0.0) punkteanlegen(kreissegment());
            break;
        default:
            // The arc, ring segment and curve tools go on to a fourth point.
            klickschritt1 = klickschritt2 = klickschritt3 = 0;
            klickschritt4 = 1;
            xormodus();
            vorschaux = vorschauy = -1.0;
            break;
    }
}

void vierterklick() {
    switch (aktwerkzeug) {
        case 19:
        case 21:
            // Both angles come from the bands: the start from step 3, the end from step 4, already
            // raised above the start where needed.
            boganlegen(punkt1x, punkt1y, radiusx, radiusy, startwinkel, endwinkel, benutzerwinkel);
            break;
        case 24:
            // One radius may be 0: that side then shrinks to the centre and the segment becomes a
            // pie slice.
            if (radius > 0.0 || radius2 > 0.0) punkteanlegen(ringsegment());
            break;
        case 34:
            anlegen([] {
                bezieranfuegen(aktflaechenfarbe, punkt1x, punkt1y, punkt3x, punkt3y, punkt4x,
                               punkt4y, punkt2x, punkt2y);
            });
            break;
        default:
            break;
    }
}

bool gebaut(std::uint16_t code) {
    return werkzeugfamilie(code) == TWerkzeugfamilie::wfFlaechen;
}

void klick(int schritt) {
    if (!gebaut(aktwerkzeug)) return;
    // The corner count is fixed at the first click for the whole polygon: 2 becomes 3 and 120
    // becomes 99.
    if (schritt == 1)
        eckenzahl = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(std::nearbyint(flaecheneckenzahl)), 3, 99));
    // Leaves before anything is changed, so the step stays open. For polygon and spline it also
    // keeps the same corner from being added twice in a row.
    if (schritt == 2 && punkt2x == punkt1x && punkt2y == punkt1y) return;
    cursorclip(0);
    const auto panel = [schritt] {
        // A hook that is set replaces the general panel input. A true result means the panel has
        // taken the click, and the steps below are skipped.
        return flaechenpaneleingabe ? flaechenpaneleingabe(schritt) : paneleingabeklick(schritt);
    };
    if (schritt <= 2 && panel()) {
        // The base point for angles is needed even when the panel goes on with the input.
        if (schritt == 1) winkelbasisx = punkt1x, winkelbasisy = punkt1y;
        return;
    }
    paneleingabe[schritt] = 0;
    // Must come before kopiermodus below: in copy mode the second drawing would paint the band
    // instead of removing it.
    if (pendingband()) vorschauloeschen(schritt);
    switch (schritt) {
        case 1:
            klickschritt1 = 0;
            klickschritt2 = 1;
            vorschaux = vorschauy = -1.0;
            xormodus();
            if (TFenster* w = fenster())
                w->zeichenflaeche()->leinwandzustand().pen.color = platform::rgb(255, 255, 255);
            if (aktwerkzeug == 9 || aktwerkzeug == 35) {
                punktanzahl = 1;
                punktex[0] = punkt1x;
                punktey[0] = punkt1y;
            }
            // A second click with no move between lands on the first point
            // and is ignored.
            punkt2x = punkt1x;
            punkt2y = punkt1y;
            cursorclip(1);
            winkelbasisx = punkt1x;
            winkelbasisy = punkt1y;
            break;
        case 2:
            // Going back to step 1 is the default; zweiterklick overrides it for tools that need
            // more points.
            klickschritt2 = 0;
            klickschritt1 = 1;
            kopiermodus();
            zweiterklick();
            break;
        case 3:
            klickschritt1 = 1;
            klickschritt2 = klickschritt3 = 0;
            kopiermodus();
            dritterklick();
            break;
        default:
            klickschritt1 = 1;
            klickschritt2 = klickschritt3 = klickschritt4 = 0;
            kopiermodus();
            vierterklick();
            break;
    }
}

void bewegung(int schritt, std::int32_t x, std::int32_t y) {
    if (schritt == 1) statuszeileanzeigen();
    double* px = schrittpunktx(schritt);
    double* py = schrittpunkty(schritt);
    if (!px || !py) return;
    // Snapping sets the step's point only while no numeric input is active. With numeric input the
    // point stays as entered, except that the arc tools follow the raw pointer from step 3 on.
    if (numerischeeingabe == 0) {
        fangpunktsuchen(nullptr, x, y, *px, *py);
    } else if ((aktwerkzeug == 19 || aktwerkzeug == 21) && schritt >= 3) {
        *px = x;
        *py = y;
    }
    // Uses the stored position, not the new point, so it hits exactly what was drawn last.
    if (pendingband()) vorschauloeschen(schritt);
    if (cursorbereichaktiv == 0) cursorclip(1);
    if (!cursorinnen()) {
        // Outside the area the pointer is released. Step 1 then shows no cross, while later steps
        // keep drawing their band.
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
        if (schritt == 1) return;
    }
    kreuz(*px, *py);
    band(schritt, *px, *py);
    // Comes after the band, which has just brought the shared radii and angles up to this
    // position.
    if (schritt >= 2) statuszeileanzeigen();
    vorschaux = *px;
    vorschauy = *py;
}

// The polygon or spline area of the collected points, when there are enough.
void listeabschliessen() {
    if (klickschritt2 != 1) return;
    // The cursor point is not part of the polygon: three clicked corners are needed, and fewer are
    // dropped.
    if (aktwerkzeug == 9 && punktanzahl >= 3) {
        listespeichern(punktanzahl);
        anlegen([] { polygonanfuegen(aktflaechenfarbe); });
    } else if (aktwerkzeug == 35 && punktanzahl >= 2 && punktanzahl < punktpuffergroesse) {
        // The spline takes the current point as its last one, so two clicked points and the cursor
        // make three. The size test above guarantees the slot for it.
        punktex[punktanzahl] = punkt2x;
        punktey[punktanzahl] = punkt2y;
        ++punktanzahl;
        listespeichern(punktanzahl);
        anlegen([] {
            const std::int32_t vorher = objektanzahl;
            splineanfuegen(aktflaechenfarbe);
            // The adder may refuse the points; the number would then belong to an older object,
            // whose spline kind must stay.
            if (objektanzahl != vorher) splineartsetzen(objektanzahl, splineart);
        });
    }
    punktanzahl = 0;
}

}  // namespace

// The click ignores its own position and takes the point that the last move or the numeric input
// left, so a snapped point is kept.
void flaechenmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    klick(1);
}
void flaechenmausdown2(void*, QObject*, std::int32_t, std::int32_t) {
    klick(2);
}
void flaechenmausdown3(void*, QObject*, std::int32_t, std::int32_t) {
    klick(3);
}
void flaechenmausdown4(void*, QObject*, std::int32_t, std::int32_t) {
    klick(4);
}
void flaechenmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(1, x, y);
}
void flaechenmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(2, x, y);
}
void flaechenmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(3, x, y);
}
void flaechenmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(4, x, y);
}

void flaechenabbruch(void*) {
    // First, while the step flags and the collected points still describe what is on the screen.
    schritteloeschen();
    // A cancel of the window (tool change, leaving the surface) drops the
    // collected points; Esc and the right click finish the area.
    if (abbruchlaeuft != 1) listeabschliessen();
    // Still set after a cancel of the window, where the list was not closed.
    if (klickschritt2 == 1 && (aktwerkzeug == 9 || aktwerkzeug == 35)) punktanzahl = 0;
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = 0;
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
}

// Takes the band off the screen but keeps the step and the points, so the tool goes on with the
// next move.
void flaechenvorschauloeschen(void*) {
    schritteloeschen();
    vorschaux = vorschauy = -1.0;
}

// This and the next three toggle one step and keep the stored position; a second call would draw
// the band again.
void flaechenvorschau1loeschen() {
    vorschauloeschen(1);
}
void flaechenvorschau2loeschen() {
    vorschauloeschen(2);
}
void flaechenvorschau3loeschen() {
    vorschauloeschen(3);
}
void flaechenvorschau4loeschen() {
    vorschauloeschen(4);
}

// ---- Fill attributes ----------------------------------------------------------------

std::uint8_t fuellmodusvon(int fuellart, bool rand) {
    // The even modes have a border: 2 and 3 are hatched, 6 and 5 textured, 4 and 1 plain.
    // flaechefuellen relies on this split, and fill kind 3 uses the plain modes with transparency
    // on top.
    switch (fuellart) {
        case 1:
            return rand ? 2 : 3;
        case 2:
            return rand ? 6 : 5;
        default:
            return rand ? 4 : 1;
    }
}

std::uint8_t transparenzvon(int position) {
    // Position 20 gives 1, position 10 gives 128 and position 0 gives 256, which wraps to 0. The
    // second modulo brings negative values into range: position 21 gives -12 and then 244.
    const int t = static_cast<int>(std::nearbyint(256.0 - 12.75 * position));
    return static_cast<std::uint8_t>(((t % 256) + 256) % 256);
}

QString schraffurholen() {
    return gewaehlteschraffurname;
}

void flaechefuellen(std::int32_t slot) {
    const std::uint8_t m = flaechenmodus;
    if (m == 2 || m == 3) schraffursetzen(slot, schraffurholen());
    randsetzen(slot, m == 2 || m == 4 || m == 6 ? 1 : 0);
    // Other fill kinds write 0, so a transparency the object had before does not remain.
    transparenzsetzen(slot, flaechenfuellart == 3 ? transparenzvon(transparenzposition) : 0);
    texturzuweisen(slot);
    randfarbesetzen(slot, aktfarbe);
}

void texturzuweisen(std::int32_t slot) {
    const int k = texturlistenindex;
    // The index must fit the list of paths and the list of pictures, and the picture must have
    // loaded.
    const bool gewaehlt = k >= 0 && k < texturlistenpfade.size() &&
                          static_cast<std::size_t>(k) < katalogtexturen.size() &&
                          !katalogtexturen[static_cast<std::size_t>(k)].isNull();
    if ((flaechenmodus != 5 && flaechenmodus != 6) || !gewaehlt) {
        // Texture number 0 stands for no texture and also clears one that was set earlier.
        textursetzen(slot, 0, 0);
        return;
    }
    // Only the file name in capitals identifies a texture, so equal names from different folders
    // share one entry.
    const QString name = QFileInfo(texturlistenpfade[k]).fileName().toUpper();
    qsizetype n = -1;
    for (qsizetype i = 0; i < bildtexturnamen.size(); ++i)
        if (bildtexturnamen[i].compare(name, Qt::CaseInsensitive) == 0) {
            n = i;
            break;
        }
    if (n < 0) {
        // Texture numbers are 16-bit in the areas.
        if (bildtexturnamen.size() >= 0x7FFF) {
            textursetzen(slot, 0, 0);
            return;
        }
        // Names and pictures stay in step: texture n is entry n - 1 of both.
        texturliste.resize(static_cast<std::size_t>(bildtexturnamen.size()));
        bildtexturnamen.append(name);
        // The drawing keeps its own copy, independent of later changes to the catalogue.
        texturliste.push_back(katalogtexturen[static_cast<std::size_t>(k)].copy());
        n = bildtexturnamen.size() - 1;
    }
    // The factor is limited before it is narrowed to 8 bits, where 300 would otherwise turn into
    // 44.
    const auto faktor = static_cast<std::uint8_t>(std::clamp<int>(texturfaktor, 1, 250));
    // Numbers start at 1, so the first entry is texture 1 and 0 stays free for none.
    textursetzen(slot, static_cast<std::int16_t>(n + 1), faktor);
}
