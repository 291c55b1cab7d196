/*
 * Builds new lines, outlines, circles, ellipses, arcs, curves and help lines from up to four
 * clicks, and turns the user axes. Moves run through bewegung, which sets the step point and swaps
 * the rubber band; clicks run through klick, which removes the band, then appends the object or
 * opens the next step. The state is global: klickschritt1 to 4 name the pending step, vorschaux/y
 * the point of the visible band. The bands also compute the radii, angles and midpoints the clicks
 * build from. Drawing a band a second time in XOR mode removes it, so its inputs must not change
 * in between.
 */
#include "tools/zeichenfunktionen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "files/zeichnungsformat.h"
#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/boegen.h"
#include "render/kurvenzeichnen.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;
using familie::kreuz;
using familie::rechteckecken;
using familie::xormodus;
using familie::zeichnen;

namespace {

// ---- What the family asks of the main window ---------------------------------

// The new object on top of the view; with flag 1 onto the screen as well,
// which takes the rubber band with it.
void objektzeigen(std::int32_t slot, int flag) {
    TFenster* w = fenster();
    if (!w) return;
    w->objektzeichnen(slot, flag);
    // The rubber band is gone from the screen now. Without the reset to -1 the next
    // vorschauloeschen would take it for visible and, by drawing it in XOR mode, put it back.
    if (flag == 1) vorschaux = vorschauy = -1.0;
    w->zeichenflaeche()->xorzustandsetzen();
}

// ---- Tool codes and their steps ----------------------------------------------

bool gebaut(std::uint16_t code) {
    // The gate of the family: for a code not listed here klick and band return at once. A new tool
    // needs its code here as well as its cases in the step functions.
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 14:
        case 15:
        case 25:
        case 26:
        case 28:
        case 36:
        case 135:
        case 800:
        case 801:
        case 802:
        case 810:
            return true;
        default:
            return false;
    }
}

// Tools 800 and 801 with endless help lines take one click.
bool endloshilfslinie() {
    return (aktwerkzeug == 800 || aktwerkzeug == 801) && hilfsgeraden == 1;
}

// Gives the number of the click that completes the tool; klick ignores higher steps. The arcs take
// centre, radius, start and end, hence 4. The polyline (8) and the spline (25) have no fixed
// number of clicks, yet 2 is right for them, because they re-enter step 2 after every further
// point.
int letzterschritt() {
    switch (aktwerkzeug) {
        case 5:
        case 6:
        case 10:
        case 11:
        case 12:
            return 4;
        case 14:
        case 15:
            return 3;
        default:
            return endloshilfslinie() ? 1 : 2;
    }
}

// The points the spline tool has collected, paint-box pixels; punktanzahl
// follows their count.
std::vector<std::pair<double, double>> splineliste;

// ---- Geometry of the rubber bands ----------------------------------------------

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2) {
    c.moveTo(platform::round32(x1), platform::round32(y1));
    c.lineTo(platform::round32(x2), platform::round32(y2));
}

// Draws one line as a band; the same call with the same points removes it again.
void linieband(double x1, double y1, double x2, double y2) {
    zeichnen([&](platform::Canvas& c) { strecke(c, x1, y1, x2, y2); });
}

// An arc or ellipse as a rubber band through the renderer's arc drawer.
void bogen(platform::Canvas& c, double mx, double my, double rx, double ry, float a, float e,
           float dreh) {
    // The old value is put back rather than 0, so that a caller that has already set vorschauaktiv
    // keeps its setting.
    const std::uint8_t alt = vorschauaktiv;
    vorschauaktiv = 1;
    bogenzeichnen(c, 0, mx, my, rx, ry, a, e, dreh, 1, 0);
    vorschauaktiv = alt;
}

void bogenband(double mx, double my, double rx, double ry, float a, float e, float dreh) {
    zeichnen([&](platform::Canvas& c) { bogen(c, mx, my, rx, ry, a, e, dreh); });
}

// The direction of the help lines 800 (user x axis) and 801 (user y axis).
float hilfsrichtung() {
    // With the user system turned by 30 degrees, tool 800 runs at 30 and tool 801 at 120.
    return aktwerkzeug == 801 ? benutzerwinkel + 90.0f : benutzerwinkel;
}

// Tool 7 in a rotated user system: the foot of P2 on the user axis through
// P1 nearest to the direction P1 -> P2.
void achsenpunkt(double px, double py, double& fx, double& fy) {
    const float k = benutzerwinkel;
    float a = 0.0f;
    linienwinkel(a, punkt1x, punkt1y, px, py);
    while (a < k) a += 360.0f;
    while (a >= k + 360.0f) a -= 360.0f;
    // Here a lies between k and k + 360, and an axis direction gets the 90 degrees around it. With
    // k = 30 an angle of 100 falls into 75 to 165 and gives d = 120. An angle of 20 has become
    // 380, is past 345, matches no branch and keeps d = 30.
    float d = k;
    if (a >= k + 45.0f && a < k + 135.0f)
        d = k + 90.0f;
    else if (a >= k + 135.0f && a < k + 225.0f)
        d = k + 180.0f;
    else if (a >= k + 225.0f && a < k + 315.0f)
        d = k + 270.0f;
    // The second point merely gives the axis its direction, so the length 100 has no influence on
    // the foot. The sine is subtracted because y grows downwards in the paint box while angles
    // count upwards.
    lotfusspunkt(fx, fy, punkt1x, punkt1y, punkt1x + 100.0 * cosinusgrad(d),
                 punkt1y - 100.0 * sinusgrad(d), px, py);
}

// Help segments 800 and 801 in a rotated user system: the foot of P on the
// axis through P1.
void hilfsachsenpunkt(double px, double py, double& fx, double& fy) {
    // Unlike achsenpunkt there is no choice of axis here: the tool code fixes the direction, and P
    // is projected onto it wherever the cursor stands.
    const float d = hilfsrichtung();
    lotfusspunkt(fx, fy, punkt1x, punkt1y, punkt1x + 100.0 * cosinusgrad(d),
                 punkt1y - 100.0 * sinusgrad(d), px, py);
}

// The corners Q0..Qn of the regular polygon with centre P1 through (px, py).
std::vector<std::pair<double, double>> vieleckecken(double px, double py) {
    // Writes radius, radiusx/y, startwinkel and endwinkel as a side effect; endwinkel holds the
    // angle between two corners here, not the end of an arc.
    radiusx = px - punkt1x;
    radiusy = py - punkt1y;
    radius = std::sqrt(radiusx * radiusx + radiusy * radiusy);
    radiusx = radiusy = radius;
    linienwinkel(startwinkel, punkt1x, punkt1y, px, py);
    // The lower bound keeps the division below away from zero and the figure a polygon, even if
    // eckenzahl has changed since klick clamped it at the first click.
    const int n = std::max<int>(3, eckenzahl);
    endwinkel = 360.0f / static_cast<float>(n);
    std::vector<std::pair<double, double>> q{{px, py}};
    float a = startwinkel;
    // Runs up to n inclusive so that the outline closes: six corners give steps of 60 degrees and
    // seven points, the last one back at Q0 except for rounding.
    for (int i = 1; i <= n; ++i) {
        a += endwinkel;
        q.emplace_back(punkt1x + radius * cosinusgrad(a), punkt1y - radius * sinusgrad(a));
    }
    return q;
}

// The outline of the pending line tool with (px, py) in the place of P2.
std::vector<std::pair<double, double>> umriss(double px, double py) {
    // Gives the points in drawing order, a closed figure repeating its first corner at the end.
    // Both the rubber band and umrissanfuegen read this list, so the appended lines match the
    // preview.
    switch (aktwerkzeug) {
        case 3:
            rechteckecken(px, py);
            return {{punkt1x, punkt1y},
                    {punkt3x, punkt3y},
                    {px, py},
                    {punkt4x, punkt4y},
                    {punkt1x, punkt1y}};
        case 36:
            return vieleckecken(px, py);
        case 7:
            if (benutzerwinkel != 0.0f) {
                double fx, fy;
                achsenpunkt(px, py, fx, fy);
                return {{punkt1x, punkt1y}, {fx, fy}};
            }
            return {{punkt1x, punkt1y}, {px, py}};
        default:
            return {{punkt1x, punkt1y}, {px, py}};
    }
}

// Neighbouring points make one line, so the five points of the rectangle give four lines.
void umrissband(double px, double py) {
    const auto punkte = umriss(px, py);
    zeichnen([&](platform::Canvas& c) {
        for (std::size_t i = 1; i < punkte.size(); ++i)
            strecke(c, punkte[i - 1].first, punkte[i - 1].second, punkte[i].first,
                    punkte[i].second);
    });
}

// Circle radius about P1 through (px, py).
void kreisradius(double px, double py) {
    // The result stays in the globals, where the click finds it. With P1 at (100, 100) and the
    // cursor at (130, 140) the offsets 30 and 40 give 50 for radius, radiusx and radiusy alike.
    radiusx = px - punkt1x;
    radiusy = py - punkt1y;
    radius = std::sqrt(radiusx * radiusx + radiusy * radiusy);
    radiusx = radiusy = radius;
}

// Ellipse radii about P1 to the corner (px, py), along the user axes.
void ellipsenradien(double px, double py) {
    const float k = benutzerwinkel;
    if (k == 0.0f) {
        radiusx = std::abs(px - punkt1x);
        radiusy = std::abs(py - punkt1y);
        return;
    }
    // P3 becomes the corner of a right angle: the first line runs through P1 along the user y
    // axis, the second through the cursor along the user x axis. The distance from the cursor to
    // P3 is therefore the x radius and that from P1 to P3 the y radius.
    geradenschnittpunkt(punkt3x, punkt3y, punkt1x, punkt1y, punkt1x + 100.0 * sinusgrad(k),
                        punkt1y + 100.0 * cosinusgrad(k), px, py, px + 100.0 * sinusgrad(k - 90.0f),
                        py + 100.0 * cosinusgrad(k - 90.0f));
    radiusx = std::hypot(px - punkt3x, py - punkt3y);
    radiusy = std::hypot(punkt1x - punkt3x, punkt1y - punkt3y);
}

// Tools 26 and 28: the middle of P1 and (px, py).
void mitte(double px, double py) {
    // For tool 26 the two points are the ends of a diameter, for tool 28 opposite corners of the
    // box around the ellipse. P1 (100, 100) and (160, 140) give the centre (130, 120), and with
    // tool 28 the radii 30 and 20.
    mittelpunktx = (punkt1x + px) / 2.0;
    mittelpunkty = (punkt1y + py) / 2.0;
}

// The points of this family are paint-box pixels, while marker gets them scaled by zoomfaktor,
// without the origin offset.
void xmarke(double x, double y) {
    if (TFenster* w = fenster()) w->marker(x * zoomfaktor, y * zoomfaktor);
}

// The endless help line 802 through P1 and (px, py), cut at the paint box.
void hilfsgeradeband(double px, double py) {
    // The line is first laid 2000 pixels to both sides of P1 and then cut. Nothing is drawn when
    // linieclippen returns false. P3 and P4 serve as working storage and are overwritten.
    linienwinkel(startwinkel, punkt1x, punkt1y, px, py);
    const double dx = 2000.0 * cosinusgrad(startwinkel), dy = -2000.0 * sinusgrad(startwinkel);
    punkt3x = punkt1x + dx;
    punkt3y = punkt1y + dy;
    punkt4x = punkt1x - dx;
    punkt4y = punkt1y - dy;
    TFenster* w = fenster();
    if (!w) return;
    const double b = w->zeichenflaeche()->width(), h = w->zeichenflaeche()->height();
    if (linieclippen(punkt3x, punkt3y, 0.0, 0.0, b, h, punkt4x, punkt4y))
        linieband(punkt3x, punkt3y, punkt4x, punkt4y);
}

// The spline through the collected points and (px, py), or the line to it
// while only one point is collected.
void splineband(double px, double py) {
    if (splineliste.size() < 2) {
        linieband(punkt1x, punkt1y, px, py);
        return;
    }
    // The shared buffers are refilled on every call, in pixels here but in stored units in
    // splineabschliessen. The cursor goes behind the collected points: with three of them it lands
    // at index 3 and the drawer gets a count of 4.
    const std::size_t n = splineliste.size();
    for (std::size_t i = 0; i < n; ++i) {
        punktex[i] = splineliste[i].first;
        punktey[i] = splineliste[i].second;
    }
    punktex[n] = px;
    punktey[n] = py;
    zeichnen([&](platform::Canvas& c) {
        const std::uint8_t alt = vorschauaktiv;
        vorschauaktiv = 1;
        kurvezeichnen(c, static_cast<std::int32_t>(n + 1), 3, 0, 1, 0, {}, 0, 0, 0, aktsplineart);
        vorschauaktiv = alt;
    });
}

// The Bezier curve P1, (ax, ay), (bx, by), P2 and its control polygon.
void bezierband(double ax, double ay, double bx, double by) {
    // Curve and control polygon form one band, so removing it needs the same two handles and
    // unchanged P1 and P2.
    zeichnen([&](platform::Canvas& c) {
        const std::uint8_t alt = vorschauaktiv;
        vorschauaktiv = 1;
        bezierzeichnen(c, 0, punkt1x, punkt1y, ax, ay, bx, by, punkt2x, punkt2y, 1, 0, {}, 0, 0, 0);
        vorschauaktiv = alt;
        strecke(c, punkt1x, punkt1y, ax, ay);
        strecke(c, ax, ay, bx, by);
        strecke(c, bx, by, punkt2x, punkt2y);
    });
}

// The other tools have nothing to preview before the first click; for them step 1 shows just the
// cross that bewegung draws.
void band1(double px, double py) {
    if (!endloshilfslinie()) return;
    TFenster* w = fenster();
    if (!w) return;
    const float d = hilfsrichtung();
    // The band reaches two paint-box widths to either side of the cursor point.
    const double l = 2.0 * w->zeichenflaeche()->width();
    const double dx = l * cosinusgrad(d), dy = -l * sinusgrad(d);
    linieband(px - dx, py - dy, px + dx, py + dy);
}

// Besides drawing, these cases leave radiusx/y, radius and the midpoint in the globals, and
// zweiterklick appends from exactly these values. A case that stops computing them here would make
// the click use those of an earlier figure.
void band2(double px, double py) {
    switch (aktwerkzeug) {
        case 2:
        case 5:
        case 11:
        case 810:
            kreisradius(px, py);
            bogenband(punkt1x, punkt1y, radius, radius, 0.0f, 360.0f, 0.0f);
            break;
        case 4:
        case 6:
        // Tools 6 and 12 show the full ellipse at this step, as 5 and 11 show the full circle; the
        // later steps cut the arc out of it.
        case 12:
            ellipsenradien(px, py);
            bogenband(punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f, benutzerwinkel);
            break;
        case 26:
            mitte(px, py);
            radius = std::hypot(px - mittelpunktx, py - mittelpunkty);
            radiusx = radiusy = radius;
            bogenband(mittelpunktx, mittelpunkty, radius, radius, 0.0f, 360.0f, 0.0f);
            break;
        case 28:
            mitte(px, py);
            radiusx = std::abs(px - mittelpunktx);
            radiusy = std::abs(py - mittelpunkty);
            bogenband(mittelpunktx, mittelpunkty, radiusx, radiusy, 0.0f, 360.0f, 0.0f);
            break;
        case 14:
        case 15:
            xmarke(punkt1x, punkt1y);
            break;
        case 25:
            splineband(px, py);
            break;
        case 800:
        case 801:
            if (benutzerwinkel != 0.0f) {
                double fx, fy;
                hilfsachsenpunkt(px, py, fx, fy);
                linieband(punkt1x, punkt1y, fx, fy);
            } else {
                linieband(punkt1x, punkt1y, px, py);
            }
            break;
        case 802:
            if (hilfsgeraden == 1)
                hilfsgeradeband(px, py);
            else
                linieband(punkt1x, punkt1y, px, py);
            break;
        case 10:
        case 135:
            linieband(punkt1x, punkt1y, px, py);
            break;
        default:
            umrissband(px, py);
            break;
    }
}

// Tools 14 and 15: the circle or arc through P1, P2 and (px, py); nothing
// (and radius 0) when the three points have no circle through them.
void dreipunktband(double px, double py) {
    xmarke(punkt1x, punkt1y);
    xmarke(punkt2x, punkt2y);
    // kreisdreipunkte reports the figure through this hook. It is replaced for the one call and
    // then restored, so that a drawer set elsewhere stays in place. The call also leaves the
    // centre, radius and arc angles that dritterklick reads.
    const auto alt = dreipunktvorschauzeichnen;
    dreipunktvorschauzeichnen = [](const Dreipunktvorschau& v) {
        bogenband(v.mx, v.my, v.r, v.r, v.vollkreis ? 0.0f : v.anfang,
                  v.vollkreis ? 360.0f : v.ende, 0.0f);
    };
    kreisdreipunkte(punkt1x, punkt1y, punkt2x, punkt2y, px, py);
    dreipunktvorschauzeichnen = alt;
    vorschauaktiv = 0;
}

// P1, P2 and the radii are settled by now; this step finds the start angle of an arc, the first
// handle of the Bezier curve or the circle through three points.
void band3(double px, double py) {
    switch (aktwerkzeug) {
        case 14:
        case 15:
            dreipunktband(px, py);
            break;
        case 5:
        case 6:
        case 11:
        case 12:
            punkt4x = punkt1x + radiusx;
            punkt4y = punkt1y;
            // The angle counts from the turned user axis, which fits benutzerwinkel being passed
            // to the arc as its rotation.
            linienwinkelgedreht(startwinkel, punkt1x, punkt1y, px, py);
            zeichnen([&](platform::Canvas& c) {
                bogen(c, punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f, benutzerwinkel);
                strecke(c, punkt1x, punkt1y, px, py);
            });
            break;
        case 10:
            // P4 mirrors the step point through the middle of P1 and P2.
            punkt4x = punkt1x + punkt2x - px;
            punkt4y = punkt1y + punkt2y - py;
            // With P1 (0, 0), P2 (100, 0) and the step point (30, 40) the second handle is (70,
            // -40), a point-symmetric curve. Step 4 then moves this handle while the first stays
            // at P3.
            bezierband(px, py, punkt4x, punkt4y);
            break;
        default:
            break;
    }
}

void band4(double px, double py) {
    switch (aktwerkzeug) {
        case 5:
        case 6:
        case 11:
        case 12: {
            linienwinkelgedreht(endwinkel, punkt1x, punkt1y, px, py);
            const bool gegen = aktwerkzeug == 5 || aktwerkzeug == 6;
            // The arc is passed with its smaller angle first. Counter-clockwise tools 5 and 6
            // raise the end: start 300 and end 40 become 300 to 400. Tools 11 and 12 lower it:
            // start 40 and end 300 become -60 to 40, with the two angles changing places.
            if (gegen && endwinkel < startwinkel) endwinkel += 360.0f;
            if (!gegen && endwinkel > startwinkel) endwinkel -= 360.0f;
            const float a = gegen ? startwinkel : endwinkel, e = gegen ? endwinkel : startwinkel;
            zeichnen([&](platform::Canvas& c) {
                bogen(c, punkt1x, punkt1y, radiusx, radiusy, a, e, benutzerwinkel);
                strecke(c, punkt1x, punkt1y, punkt3x, punkt3y);
                strecke(c, punkt1x, punkt1y, px, py);
            });
            break;
        }
        case 10:
            bezierband(punkt3x, punkt3y, px, py);
            break;
        default:
            break;
    }
}

// The rubber band of a step with (px, py) as its step point.
void band(int schritt, double px, double py) {
    // Also runs when a band is being removed, so it recomputes the globals for the point it is
    // given, not for the present cursor.
    if (!gebaut(aktwerkzeug)) return;
    switch (schritt) {
        case 1:
            band1(px, py);
            break;
        case 2:
            band2(px, py);
            break;
        case 3:
            band3(px, py);
            break;
        case 4:
            band4(px, py);
            break;
        default:
            break;
    }
}

// Repeats cross and band at the remembered point, which takes them off the screen. Call it before
// the step, P1 or the collected points change, and with the step the band was drawn for. It leaves
// vorschaux/y alone; the caller resets them or draws the next band.
void vorschauloeschen(int schritt) {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    kreuz(vorschaux, vorschauy);
    band(schritt, vorschaux, vorschauy);
}

// ---- Appending ------------------------------------------------------------------

void stempeln(std::int32_t slot, int flag) {
    // Ties the object to the current undo step, so that step must have been opened before the
    // append.
    undostufesetzen(slot, aktundostufe);
    undotauschstufesetzen(slot, 0);
    objektzeigen(slot, flag);
}

// Opens no undo step; the callers do so beforehand, which lets all sides of a rectangle or polygon
// share one step.
void linieneu(std::int32_t farbe, double x1, double y1, double x2, double y2, int flag,
              bool markieren) {
    const std::int32_t vorher = objektanzahl;
    linieanfuegen(farbe, x1, y1, x2, y2);
    // A new object sits in the last slot, whose number is objektanzahl. If the count has not grown
    // nothing was appended, and stamping would hit an older object.
    if (objektanzahl == vorher) return;
    stempeln(objektanzahl, flag);
    if (markieren) markierungsetzen(objektanzahl, 1);
}

// An arc in an undo step of its own; a zero radius appends nothing, so the
// click opens no step and draws nothing.
void bogenneu(std::int32_t farbe, double mx, double my, double rx, double ry, float a, float e,
              float dreh) {
    if (rx == 0.0 || ry == 0.0) return;
    undoschrittbeginnen();
    const std::int32_t vorher = objektanzahl;
    boganfuegen(farbe, mx, my, rx, ry, a, e, dreh);
    if (objektanzahl != vorher) stempeln(objektanzahl, 1);
}

// Help lines take pen 0 and a help-line type for their append only.
template <class F>
void mithilfsattributen(bool kreis, F arbeit) {
    const std::uint8_t stift = aktstift;
    const TLinientyp typ = aktlinientyp;
    aktstift = 0;
    // Circles and help segments get the style plus 50, endless lines the style plus 60. Style 2
    // gives 52 for a segment and 62 for an endless line; a help circle keeps 52 even while
    // hilfsgeraden is 1.
    aktlinientyp =
        static_cast<TLinientyp>(hilfslinienstil + (kreis || hilfsgeraden != 1 ? 50 : 60));
    arbeit();
    aktstift = stift;
    aktlinientyp = typ;
}

void hilfslinieneu(double x1, double y1, double x2, double y2) {
    undoschrittbeginnen();
    mithilfsattributen(false, [&] { linieneu(hilfslinienfarbe, x1, y1, x2, y2, 1, false); });
}

// Works on the marks linieneu has just set, so it must follow the last line of the outline, and it
// lifts the selection at the end.
void gruppieren() {
    neuergruppenname.clear();
    auswahlauswerten();
    gruppeohnemarkierung = 1;
    gruppebilden();
    auswahlaufheben();
}

// Just the last line is shown on the screen: the four sides of a rectangle go with flags 0, 0, 0,
// 1, so the screen is brought up to date once. All sides are marked for gruppieren.
void umrissanfuegen(const std::vector<std::pair<double, double>>& q) {
    for (std::size_t i = 1; i < q.size(); ++i)
        linieneu(aktfarbe, q[i - 1].first, q[i - 1].second, q[i].first, q[i].second,
                 i + 1 == q.size() ? 1 : 0, true);
    gruppieren();
}

// The tool goes on at the given step.
void weiter(int schritt) {
    // Exactly one of the four flags ends up set. The band counts as gone, and XOR mode returns
    // because klick has switched the pen to copying for the finished objects.
    klickschritt1 = schritt == 1;
    klickschritt2 = schritt == 2;
    klickschritt3 = schritt == 3;
    klickschritt4 = schritt == 4;
    vorschaux = vorschauy = -1.0;
    xormodus();
}

// The collected spline in stored units into the point buffers, appended with
// its type in an undo step of its own.
void splineabschliessen() {
    // Lines and arcs are handed to the model in pixels, the spline through the buffers in stored
    // units. A pixel x of 250 with zoomfaktor 2 and ursprungx 100 becomes 600.
    const std::size_t n = std::min<std::size_t>(splineliste.size(), punktpuffergroesse);
    for (std::size_t i = 0; i < n; ++i) {
        punktex[i] = splineliste[i].first * zoomfaktor + ursprungx;
        punktey[i] = splineliste[i].second * zoomfaktor + ursprungy;
    }
    punktanzahl = static_cast<std::uint16_t>(n);
    splineliste.clear();
    undoschrittbeginnen();
    const std::int32_t vorher = objektanzahl;
    splineanfuegen(aktfarbe);
    // The count served this append; left standing it would no longer match the emptied list.
    punktanzahl = 0;
    if (objektanzahl == vorher) return;
    splineartsetzen(objektanzahl, aktsplineart);
    stempeln(objektanzahl, 1);
}

void splinepunkt(double x, double y) {
    // Room is kept for the cursor point of the rubber band and the copy the
    // curve drawer writes behind the last point.
    if (splineliste.size() + 3 > static_cast<std::size_t>(punktpuffergroesse)) return;
    // With a buffer of 100 places the list stops at 98 points, leaving one for the cursor and one
    // for the copy. Points beyond that are dropped without notice.
    splineliste.emplace_back(x, y);
    punktanzahl = static_cast<std::uint16_t>(splineliste.size());
}

// Tool 135: the user x axis turns to the direction P1 -> P2.
void koordinatensystemdrehen() {
    float a = 0.0f;
    linienwinkelgedreht(a, punkt1x, punkt1y, punkt2x, punkt2y);
    benutzerwinkel += a;
    if (rastermitdrehen == 1) rasterwinkel = benutzerwinkel;
    if (TFenster* w = fenster()) w->Figurzeichnen();
    hookrufen(shellhooks.koordinateneingabeanpassen);
    xormodus();
}

// klick has already set the tool back to step 1, so a case that does not call weiter ends the
// figure. Circles and ellipses take their sizes from the last run of band2.
void zweiterklick() {
    switch (aktwerkzeug) {
        case 1:
        case 7:
        case 8: {
            double x2 = punkt2x, y2 = punkt2y;
            // bindungen leaves P2 free when the user system is turned, so the point is brought
            // onto the axis here, just as the preview did it.
            if (aktwerkzeug == 7 && benutzerwinkel != 0.0f) achsenpunkt(punkt2x, punkt2y, x2, y2);
            punkt2x = x2;
            punkt2y = y2;
            undoschrittbeginnen();
            linieneu(aktfarbe, punkt1x, punkt1y, punkt2x, punkt2y, 1, false);
            if (aktwerkzeug == 8) {
                // The polyline goes on from the end of its last segment.
                weiter(2);
                punkt1x = punkt2x;
                punkt1y = punkt2y;
            }
            break;
        }
        case 3:
        case 36:
            undoschrittbeginnen();
            umrissanfuegen(umriss(punkt2x, punkt2y));
            break;
        case 2:
        case 4:
            bogenneu(aktfarbe, punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f, benutzerwinkel);
            break;
        case 26:
            bogenneu(aktfarbe, mittelpunktx, mittelpunkty, radius, radius, 0.0f, 360.0f, 0.0f);
            // P1 moves to the centre because klick copies it to winkelbasisx/y afterwards; angles
            // then refer to the centre instead of a point on the circle.
            punkt1x = mittelpunktx;
            punkt1y = mittelpunkty;
            break;
        case 28:
            bogenneu(aktfarbe, mittelpunktx, mittelpunkty, radiusx, radiusy, 0.0f, 360.0f, 0.0f);
            break;
        case 810:
            mithilfsattributen(true, [] {
                bogenneu(hilfslinienfarbe, punkt1x, punkt1y, radiusx, radiusy, 0.0f, 360.0f,
                         benutzerwinkel);
            });
            break;
        case 800:
        case 801:
            // The point is put on the axis again although bindungen does this for the mouse: that
            // function is skipped for numeric input and for a turned system.
            if (benutzerwinkel != 0.0f) {
                double fx, fy;
                hilfsachsenpunkt(punkt2x, punkt2y, fx, fy);
                punkt2x = fx;
                punkt2y = fy;
            } else if (aktwerkzeug == 800) {
                punkt2y = punkt1y;
            } else {
                punkt2x = punkt1x;
            }
            hilfslinieneu(punkt1x, punkt1y, punkt2x, punkt2y);
            break;
        case 802:
            hilfslinieneu(punkt1x, punkt1y, punkt2x, punkt2y);
            break;
        case 135:
            koordinatensystemdrehen();
            break;
        case 14:
        case 15:
            // The third click must not find a circle of an earlier tool.
            radius = 0.0;
            radiusx = radiusy = 0.0;
            weiter(3);
            break;
        case 5:
        case 6:
        case 11:
        case 12:
            // The radii are fixed from here on: bands 3 and 4 and the fourth click use them
            // without computing them anew.
            radius = std::abs(radius);
            radiusx = std::abs(radiusx);
            radiusy = std::abs(radiusy);
            weiter(3);
            break;
        case 10:
            weiter(3);
            break;
        case 25:
            // The new point becomes P1, so P1 equals P2 until the mouse moves, and klick ignores a
            // second click on the same spot instead of storing the point twice.
            punkt1x = punkt2x;
            punkt1y = punkt2y;
            splinepunkt(punkt2x, punkt2y);
            weiter(2);
            break;
        default:
            break;
    }
}

// Appends from what the last dreipunktband left behind. If the three points have no circle, the
// radius is 0 and bogenneu appends nothing, yet the tool still returns to step 1.
void dritterklick() {
    switch (aktwerkzeug) {
        case 14:
            bogenneu(aktfarbe, mittelpunktx, mittelpunkty, radius, radius, bogenwinkel1,
                     bogenwinkel3, 0.0f);
            startwinkel = bogenwinkel1;
            endwinkel = bogenwinkel3;
            break;
        case 15:
            bogenneu(aktfarbe, mittelpunktx, mittelpunkty, radius, radius, 0.0f, 360.0f, 0.0f);
            break;
        default:
            // The arcs with four clicks and the Bezier curve have all they need from this click in
            // the globals and just move on; the early return keeps P1 and the radii as they are.
            weiter(4);
            return;
    }
    punkt1x = mittelpunktx;
    punkt1y = mittelpunkty;
    radiusx = radiusy = radius;
}

// The angles come from band4, already made continuous. Tools 11 and 12 pass them in reverse, the
// same order their preview used, so the smaller one comes first.
void vierterklick() {
    switch (aktwerkzeug) {
        case 5:
        case 6:
            bogenneu(aktfarbe, punkt1x, punkt1y, radiusx, radiusy, startwinkel, endwinkel,
                     benutzerwinkel);
            break;
        case 11:
        case 12:
            bogenneu(aktfarbe, punkt1x, punkt1y, radiusx, radiusy, endwinkel, startwinkel,
                     benutzerwinkel);
            break;
        case 10: {
            undoschrittbeginnen();
            const std::int32_t vorher = objektanzahl;
            // The curve's end is the second click; the handles from the third and fourth click
            // stand between the two end points.
            bezieranfuegen(aktfarbe, punkt1x, punkt1y, punkt3x, punkt3y, punkt4x, punkt4y, punkt2x,
                           punkt2y);
            if (objektanzahl != vorher) stempeln(objektanzahl, 1);
            break;
        }
        default:
            break;
    }
}

// Tools 800 and 801 with endless lines: one click makes the line, the tool
// stays at step 1.
void endlosklick() {
    // Two points 100 pixels apart are enough to fix position and direction; that the line is
    // endless is expressed by its line type, set in mithilfsattributen.
    const float d = hilfsrichtung();
    hilfslinieneu(punkt1x, punkt1y, punkt1x + 100.0 * cosinusgrad(d),
                  punkt1y - 100.0 * sinusgrad(d));
    xormodus();
}

void ersterklick() {
    weiter(2);
    // In XOR mode a white pen inverts what lies beneath, so the band shows on any background
    // colour and a second pass restores it.
    if (TFenster* w = fenster())
        w->zeichenflaeche()->leinwandzustand().pen.color = platform::rgb(255, 255, 255);
    // A second click with no move between lands on the first point and
    // is ignored, never a line to a point of an earlier tool.
    punkt2x = punkt1x;
    punkt2y = punkt1y;
    // Points of an earlier spline must go before the first click enters the list, or the new curve
    // would start with them.
    if (aktwerkzeug == 25) {
        splineliste.clear();
        splinepunkt(punkt1x, punkt1y);
    }
    cursorclip(1);
}

void klick(int schritt) {
    if (!gebaut(aktwerkzeug) || schritt > letzterschritt()) return;
    if (schritt == 1) eckenzahl = static_cast<std::uint8_t>(std::clamp<int>(eckenzahl, 3, 99));
    // Returns before anything is touched, so the tool stays at step 2 with its band on the screen.
    if (schritt == 2 && punkt2x == punkt1x && punkt2y == punkt1y) return;
    cursorclip(0);
    // When the numeric input takes the click, nothing is appended here and the step flags stay as
    // they are; just the angle base follows the first point.
    if (paneleingabeklick(schritt)) {
        if (schritt == 1) winkelbasisx = punkt1x, winkelbasisy = punkt1y;
        return;
    }
    paneleingabe[schritt] = 0;
    // Must come before the pen changes to copying and before P1 or the step changes, or the old
    // band would stay on the screen. It also computes radii and angles once more for the last
    // previewed point, the values the click then appends.
    if (!(vorschaux == -1.0 && vorschauy == -1.0)) vorschauloeschen(schritt);
    if (schritt == 1 && endloshilfslinie()) {
        vorschaux = vorschauy = -1.0;
        endlosklick();
    } else if (schritt == 1) {
        ersterklick();
    } else {
        // Assumes the figure is finished; the click functions below override this through weiter
        // when another step follows. The pen copies from here on so that new objects are not drawn
        // inverted.
        klickschritt1 = 1;
        klickschritt2 = klickschritt3 = klickschritt4 = 0;
        if (TFenster* w = fenster())
            w->zeichenflaeche()->leinwandzustand().pen.mode = platform::PenMode::Copy;
        if (schritt == 2)
            zweiterklick();
        else if (schritt == 3)
            dritterklick();
        else
            vierterklick();
        if (klickschritt1 == 1) cursorclip(0);
    }
    // Runs after the click functions, which may have moved P1: in a polyline the angle base is
    // thus the end of the segment just drawn.
    if (schritt <= 2) {
        winkelbasisx = punkt1x;
        winkelbasisy = punkt1y;
    }
}

// The family's own constraints on the snapped step point.
void bindungen(int schritt, std::int32_t x, std::int32_t y) {
    // Acts on unturned axes; in a turned system the bands and zweiterklick project the point
    // instead. With P1 (100, 100) and the cursor at (160, 120), tool 7 compares 60 with 20 and
    // sets y to 100, a horizontal line. Equal distances give a vertical one. The raw cursor
    // decides, not the snapped point.
    if (schritt != 2 || benutzerwinkel != 0.0f) return;
    if (aktwerkzeug == 7) {
        // The right-angled line keeps to the axis nearer to the cursor.
        if (std::abs(x - punkt1x) > std::abs(y - punkt1y))
            punkt2y = punkt1y;
        else
            punkt2x = punkt1x;
    } else if (aktwerkzeug == 800 && !endloshilfslinie()) {
        punkt2y = punkt1y;
    } else if (aktwerkzeug == 801 && !endloshilfslinie()) {
        punkt2x = punkt1x;
    }
}

void bewegung(int schritt, std::int32_t x, std::int32_t y) {
    if (schritt == 1) statuszeileanzeigen();
    double* px = schrittpunktx(schritt);
    double* py = schrittpunkty(schritt);
    if (!px || !py) return;
    // With numeric input the typed step point stays untouched by the mouse. The exception is steps
    // 3 and 4 of tools 5 and 6, whose angles go on following the cursor, unsnapped.
    if (numerischeeingabe == 0) {
        fangpunktsuchen(nullptr, x, y, *px, *py);
        bindungen(schritt, x, y);
    } else if (schritt >= 3 && (aktwerkzeug == 5 || aktwerkzeug == 6)) {
        *px = x;
        *py = y;
    }
    if (!(vorschaux == -1.0 && vorschauy == -1.0)) vorschauloeschen(schritt);
    if (cursorbereichaktiv == 0) cursorclip(1);
    // Outside the paint box step 1 shows nothing. Later steps release the cursor but go on
    // drawing, so the band still follows.
    if (!cursorinnen()) {
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
        if (schritt == 1) return;
    }
    kreuz(*px, *py);
    band(schritt, *px, *py);
    if (schritt >= 2) statuszeileanzeigen();
    // Remembers the point just drawn, which is what vorschauloeschen needs to remove this band on
    // the next move or click.
    vorschaux = *px;
    vorschauy = *py;
}

// Removes the band of the pending step; the flags stay set, and so does vorschaux/y, which both
// callers reset.
void schritteloeschen() {
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4};
    for (int i = 0; i < 4; ++i)
        if (flags[i] == 1) vorschauloeschen(i + 1);
}

}  // namespace

// The click coordinates are unused: klick takes the step point from the globals as the last move
// or the numeric input left it, so the snapped point counts and not the raw position.
void zeichenmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    klick(1);
}
void zeichenmausdown2(void*, QObject*, std::int32_t, std::int32_t) {
    klick(2);
}
void zeichenmausdown3(void*, QObject*, std::int32_t, std::int32_t) {
    klick(3);
}
void zeichenmausdown4(void*, QObject*, std::int32_t, std::int32_t) {
    klick(4);
}
void zeichenmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(1, x, y);
}
void zeichenmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(2, x, y);
}
void zeichenmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(3, x, y);
}
void zeichenmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(4, x, y);
}

void zeichenabbruch(void*) {
    // Has to be read before the step flags are reset below.
    const bool splineoffen = aktwerkzeug == 25 && klickschritt2 == 1;
    // Comes first because the spline band is redrawn from splineliste; once the list is emptied it
    // could no longer be removed.
    schritteloeschen();
    // A right click or Esc finishes the spline; everything else pending (a
    // line, a polyline segment, a figure or curve not yet complete) and the
    // points of a cancelled spline are dropped.
    if (splineoffen && abbruchlaeuft == 0 && splineliste.size() >= 2) {
        // The point last shown at the cursor joins as the end of the curve, which makes it match
        // the preview. Two collected points thus give a curve through three.
        splinepunkt(punkt2x, punkt2y);
        splineabschliessen();
    }
    splineliste.clear();
    punktanzahl = 0;
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = 0;
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
}

// Takes the band off the screen without leaving the step: flags and collected points remain, and
// the next move draws the band anew.
void zeichenvorschauloeschen(void*) {
    schritteloeschen();
    vorschaux = vorschauy = -1.0;
}

// These four leave vorschaux/y unchanged, so a second call in a row would draw the band back onto
// the screen.
void zeichenvorschau1loeschen() {
    vorschauloeschen(1);
}
void zeichenvorschau2loeschen() {
    vorschauloeschen(2);
}
void zeichenvorschau3loeschen() {
    vorschauloeschen(3);
}
void zeichenvorschau4loeschen() {
    vorschauloeschen(4);
}
