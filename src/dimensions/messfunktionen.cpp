/*
 * Runs the measuring and dimension tools as a sequence of clicks in which klickschritt1 to
 * klickschritt5 say what the next click means. Clicks collect picked objects and points in shared
 * variables, in pixels, until abschliessen either appends the dimension or parks it in anstehend
 * for the text click of step 5. messungenanfuegen converts to stored units and files the object
 * for undo. The chain tools 311 and 312 return to step 4 after each dimension, while the others go
 * back to step 1. aktwerkzeug selects the branch in each step.
 */
#include "dimensions/messfunktionen.h"

#include <cmath>

#include "dimensions/flaechenmessen.h"
#include "dimensions/masstexte.h"
#include "dimensions/messvorschau.h"
#include "dimensions/messwerte.h"
#include "files/zeichnungsformat.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/pickhilfen.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "tools/familienhilfen.h"

namespace {

// What a click that leads to the text placement leaves for the step-5 click.
struct Anstehend {
    // Kind and the four points as x, y pairs in pixels, in the order messungenanfuegen expects.
    std::uint8_t art = 0;
    double p[8] = {};
};
Anstehend anstehend;

double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}
double bx(double x) {
    return (x - ursprungx) / zoom();
}
double by(double y) {
    return (y - ursprungy) / zoom();
}
double dirx(float a) {
    return cosinusgrad(a);
}
double diry(float a) {
    // Pixel y grows downwards while angles grow upwards, hence the minus.
    return -sinusgrad(a);
}

// n must be 1 to 5; all flags are cleared first, so exactly one step is pending afterwards.
void schrittsetzen(int n) {
    klickschritt1 = klickschritt2 = klickschritt3 = klickschritt4 = klickschritt5 = 0;
    std::uint8_t* f[] = {&klickschritt1, &klickschritt2, &klickschritt3, &klickschritt4,
                         &klickschritt5};
    *f[n - 1] = 1;
}

// A click finishes a step: the figure of the last move goes.
void schrittvorschauweg() {
    messenvorschau2loeschen();
    // -1 marks that no preview stands on the screen.
    vorschaux = vorschauy = -1.0;
}

std::uint8_t platzierung() {
    return vermassungsoptionen.textautomatisch;
}

// The measure text of the dimension being made, as the step-5 box shows it.
void masstextbilden(std::uint8_t art, const double (&p)[8]) {
    QString& t = vermassungsvorgaben.masstext;
    if (art == 10)
        winkelmasstext(art, t, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    else if (art == 11)
        bogenlaengenmasstext(art, t, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    else if (art == 2 || art == 5)
        laengenmasstext(art, t, p[4], p[5], p[6], p[7]);
    else
        laengenmasstext(art, t, p[0], p[1], p[2], p[3]);
}

// The placement rule: compose and measure the text by the setting, then
// append at once (true) or leave the dimension for the step-5 click.
bool abschliessen(std::uint8_t art, const double (&p)[8]) {
    // Settings 0 and 2 append at once, 1 and 3 wait for the text click. Only the waiting ones need
    // the extent of the text, and only 2 and 3 leave the composed text standing here.
    const std::uint8_t m = platzierung();
    if (m > 0) {
        masstextbilden(art, p);
        if (m == 1 || m == 3) masstextausmessen(art);
    }
    if (m < 2) vermassungsvorgaben.masstext.clear();
    if (m != 0 && m != 2) {
        anstehend.art = art;
        // Copied, because p is a local array of the click handler and is gone when step 5 comes.
        for (int i = 0; i < 8; ++i) anstehend.p[i] = p[i];
        schrittsetzen(5);
        vorschaux = vorschauy = -1.0;
        return false;
    }
    messungenanfuegen(art, p, 0.0, 0.0);
    // True means that nothing is left waiting, even if messungenanfuegen refused the points; the
    // caller then chooses the next step.
    return true;
}

// Picks a circle or arc (not an ellipse) under the mouse: its centre and
// radius, and the diameter ends along the click's direction snapped to 15°.
bool kreispicken(std::int32_t x, std::int32_t y, bool bogen) {
    std::int32_t s = 0;
    kreissuchen(x, y, s, 1);
    if (s <= 0) return false;
    double mx, my, rx, ry;
    float anfang, ende, drehung;
    boglesen(s, mx, my, rx, ry, anfang, ende, drehung);
    // Unequal radii are an ellipse, which has no single radius to measure.
    if (rx != ry) return false;
    // The arc tool needs two distinct ends, so a full turn is refused, whether stored as equal
    // angles or 360 apart.
    if (bogen && (ende == anfang || ende == anfang + 360.0f)) return false;
    gewaehltesobjekt1 = s;
    messbogenx = mx;
    messbogeny = my;
    messradius1 = rx;
    if (bogen) {
        messwinkel1 = anfang;
        messwinkel2 = ende;
        messwinkel3 = drehung;
        return true;
    }
    float a = 0.0f;
    linienwinkel(a, mx, my, messpunkt1x, messpunkt1y);
    // Adding half a step before truncating rounds to the nearest 15: 50 gives 57.5 / 15, so 3
    // steps or 45, while 53 gives 60.5 / 15, so 4 steps or 60.
    a = static_cast<float>(std::trunc((double(a) + 7.5) / 15.0) * 15.0);
    messwinkel1 = a;
    // Point 2 lies on the circle in the snapped direction, point 1 opposite to it.
    messx1 = mx - rx * dirx(a);
    messy1 = my - rx * diry(a);
    messx2 = mx + rx * dirx(a);
    messy2 = my + rx * diry(a);
    return true;
}

bool liniepicken(std::int32_t x, std::int32_t y, std::uint8_t alle, std::int32_t& s, double& x1,
                 double& y1, double& x2, double& y2) {
    s = 0;
    liniesuchen(x, y, s, alle);
    if (s <= 0) return false;
    linienkoordinatenlesen(s, x1, y1, x2, y2);
    return true;
}

bool zwischen(double c, double a, double b) {
    // Strict on both sides: a click exactly level with an end does not count as between.
    return (a < c && c < b) || (b < c && c < a);
}

// The leg point of a line for the click c: end 1 when c lies between the
// vertex and end 1 in x or in y, else end 2.
void schenkelwaehlen(double vx, double vy, double cx, double cy, double& x1, double& y1, double x2,
                     double y2) {
    // With the vertex at x = 0 and ends at 100 and -50, a click at 40 keeps end 1, and one at -30
    // takes end 2 if y does not decide for end 1.
    if (zwischen(cx, vx, x1) || zwischen(cy, vy, y1)) return;
    x1 = x2;
    y1 = y2;
}

// The second click of the angle tool: line 2, the vertex and both legs.
bool winkelzweitelinie(std::int32_t x, std::int32_t y) {
    std::int32_t s = 0;
    double x1, y1, x2, y2;
    // The same line twice encloses no angle, so it is refused like a miss; the caller then starts
    // again at step 1.
    if (!liniepicken(x, y, 1, s, x1, y1, x2, y2) || s == gewaehltesobjekt1) return false;
    gewaehltesobjekt2 = s;
    masslinienx1 = x1, masslinieny1 = y1, masslinienx2 = x2, masslinieny2 = y2;
    hilfslinieclip(gewaehltesobjekt1, messx1, messy1, messx2, messy2);
    hilfslinieclip(gewaehltesobjekt2, masslinienx1, masslinieny1, masslinienx2, masslinieny2);
    double vx = 0.0, vy = 0.0;
    // Parallel lines have no vertex; one at x = 0 or y = 0 is a vertex.
    if (!geradenschnittpunkt(vx, vy, messx1, messy1, messx2, messy2, masslinienx1, masslinieny1,
                             masslinienx2, masslinieny2))
        return false;
    // The vertex takes the place of a circle centre, and step 3 passes it on as the first point of
    // kind 10.
    messbogenx = vx;
    messbogeny = vy;
    // Each leg is chosen with the click that picked its line: messpunkt1 for the first, messpunkt2
    // for the second.
    schenkelwaehlen(vx, vy, messpunkt1x, messpunkt1y, messx1, messy1, messx2, messy2);
    schenkelwaehlen(vx, vy, messpunkt2x, messpunkt2y, masslinienx1, masslinieny1, masslinienx2,
                    masslinieny2);
    linienwinkel(messwinkel1, vx, vy, messx1, messy1);
    linienwinkel(messwinkel2, vx, vy, masslinienx1, masslinieny1);
    // Keeps the sweep from leg 1 to leg 2 positive: 300 and 30 become 300 and 390.
    if (messwinkel2 < messwinkel1) messwinkel2 += 360.0f;
    return true;
}

// The measured pair and the dimension line of a leader (307-309).
void pfeilpunkte(double (&p)[8]) {
    const std::uint16_t w = aktwerkzeug;
    if (w == 308) {
        // Tool 308 measures from the centre to the circle, the other two between both picked ends.
        p[0] = messbogenx, p[1] = messbogeny, p[2] = messx2, p[3] = messy2;
    } else {
        p[0] = messx1, p[1] = messy1, p[2] = messx2, p[3] = messy2;
    }
    // Both points take their y from messpunkt2, so this part of the leader is horizontal and the
    // third click only sets how far it reaches.
    p[4] = messpunkt2x, p[5] = messpunkt2y, p[6] = messpunkt3x, p[7] = messpunkt2y;
}

void kettenabschnittanfuegen(double p3x, double p3y, double p4x, double p4y, double tx, double ty) {
    // The dimension line must already stand in masslinienx1 to masslinieny2; the parameters give
    // the measured pair.
    const double p[8] = {masslinienx1, masslinieny1, masslinienx2, masslinieny2,
                         p3x,          p3y,          p4x,          p4y};
    messungenanfuegen(2, p, tx, ty);
}

}  // namespace

// ---- Appending ------------------------------------------------------------------

std::int32_t messungenanfuegen(std::uint8_t art, const double (&p)[8], double tx, double ty) {
    double q[8];
    for (int i = 0; i < 8; i += 2) {
        q[i] = bx(p[i]);
        q[i + 1] = by(p[i + 1]);
    }
    if (art == 10) {  // point 4 is the size of the angle symbol
        // A size is divided by the zoom but not shifted by the origin, unlike the three real
        // points: 30 pixels at zoom 2 become 15.
        q[6] = p[6] / zoom();
        q[7] = p[7] / zoom();
    }
    vermassungsvorgaben.masstext.clear();
    // The adder refuses coinciding first points: then no undo step either.
    if (q[0] == q[2] && q[1] == q[3]) return 0;
    undoschrittbeginnen();
    vermassungsvorgaben.ohnemasslinie = ohnemasslinie;
    // The tools preview in XOR mode; the finished object is drawn in copy mode, so callers that go
    // on with a preview switch back to familie::xormodus.
    familie::kopiermodus();
    const std::int32_t s = vermassunganfuegen(art, bemassungsfarbe1, q[0], q[1], q[2], q[3], q[4],
                                              q[5], q[6], q[7], tx, ty);
    if (s <= 0) return 0;
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    masszahltextesetzen(s, v.textvor, v.textnach, v.textvor.isEmpty() ? 0 : 1,
                        v.textnach.isEmpty() ? 0 : 1);
    // Files the object under the step begun above, so it has to follow undoschrittbeginnen.
    undostufesetzen(s, aktundostufe);
    undotauschstufesetzen(s, 0);
    if (TFenster* f = familie::fenster()) f->objektzeichnen(s, 1);
    return s;
}

void messenschritt1() {
    schrittsetzen(1);
    vorschaux = vorschauy = -1.0;
}

// ---- Clicks ---------------------------------------------------------------------

void messenmausdown1(void*, QObject*, std::int32_t x, std::int32_t y) {
    vermassungkettenzaehler = 0;
    vermassungkettenabstand = vermassungsoptionen.mlabstand;
    messenvorschau1loeschen();
    gewaehltesobjekt1 = gewaehltesobjekt2 = 0;
    // Set before the tool branches, because masssummeschritt1, abschliessen and a failed pick may
    // replace it with another step.
    schrittsetzen(2);
    vorschaux = vorschauy = -1.0;
    familie::xormodus();
    // messpunkt1 arrives in stored units. The area tool keeps these, while the picks and previews
    // below need pixels: with zoom 2 and origin 100, 100 becomes 300.
    const double px = messpunkt1x, py = messpunkt1y;
    messpunkt1x = px * zoomfaktor + ursprungx;
    messpunkt1y = py * zoomfaktor + ursprungy;
    // Tool 305 leaves the switch by break only after a failed pick, so it starts out as failed.
    bool gut = aktwerkzeug != 305;
    switch (aktwerkzeug) {
        case 304:
        case 308:
        case 309:
            gut = kreispicken(x, y, false);
            break;
        case 305: {
            if (!kreispicken(x, y, false)) break;
            messx1 = messbogenx, messy1 = messbogeny;
            // The radius fills both pairs: laengenmasstext gets the first for kind 6, and
            // masswertlesen later measures the second.
            const double p[8] = {messbogenx, messbogeny, messx2, messy2,
                                 messbogenx, messbogeny, messx2, messy2};
            if (abschliessen(6, p)) messenschritt1();
            return;
        }
        case 306:
            gut = kreispicken(x, y, true);
            break;
        case 307:
            gut = liniepicken(x, y, 0, gewaehltesobjekt1, messx1, messy1, messx2, messy2);
            break;
        case 310:
            gut = liniepicken(x, y, 1, gewaehltesobjekt1, messx1, messy1, messx2, messy2);
            break;
        case 313:
            flaechenmessenschritt1(px, py);
            break;
        case 316:
            masssummeschritt1(x, y);
            return;
        default:
            break;
    }
    if (!gut) messenschritt1();
}

void messenmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y) {
    const std::uint16_t w = aktwerkzeug;
    // Repeats the move at the click position, so the points belong to the click and not to the
    // last mouse move; the adding tool works from x and y alone.
    if (w != 316) messenmausmove2(nil, sender, x, y);
    schrittvorschauweg();
    switch (w) {
        case 304: {
            // The dimension line is the measured diameter moved by the two offsets, while the
            // diameter itself goes into the last two points.
            masslinienx1 = messpunkt2x + versatzx1, masslinieny1 = messpunkt2y + versatzy1;
            masslinienx2 = messpunkt2x + versatzx2, masslinieny2 = messpunkt2y + versatzy2;
            const double p[8] = {masslinienx1, masslinieny1, masslinienx2, masslinieny2,
                                 messx1,       messy1,       messx2,       messy2};
            if (abschliessen(5, p)) messenschritt1();
            return;
        }
        case 306: {
            // Two radial lines, as bogenlaengenmasstext takes them to find the centre.
            const double p[8] = {messx1,       messy1,       messx2,       messy2,
                                 masslinienx1, masslinieny1, masslinienx2, masslinieny2};
            if (abschliessen(11, p)) messenschritt1();
            return;
        }
        case 310:
            if (winkelzweitelinie(x, y))
                schrittsetzen(3);
            else
                messenschritt1();
            return;
        case 313:
            flaechenmessenschritt2();
            return;
        case 316:
            masssummeschritt2(x, y);
            return;
        case 311:
            // A chain held horizontal or vertical measures along that axis only, so the second
            // point is pulled level with the first.
            if (masskettehorizontal == 1) messpunkt2y = messpunkt1y;
            if (masskettevertikal == 1) messpunkt2x = messpunkt1x;
            break;
        default:
            break;
    }
    schrittsetzen(3);
}

void messenmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y) {
    messenmausmove3(nil, sender, x, y);
    schrittvorschauweg();
    const std::uint16_t w = aktwerkzeug;
    if (w == 307 || w == 308 || w == 309) {
        double p[8];
        pfeilpunkte(p);
        // The tool number gives the kind: 307 becomes 7, 308 becomes 8 and 309 becomes 9.
        if (abschliessen(static_cast<std::uint8_t>(w - 300), p)) messenschritt1();
        return;
    }
    if (w == 310) {
        const double p[8] = {messbogenx,   messbogeny,   messx1,       messy1,
                             masslinienx1, masslinieny1, symbollaenge, 0.0};
        const std::uint8_t m = platzierung();
        if (m > 0) {
            masstextbilden(10, p);
            if (m == 1 || m == 3) masstextausmessen(10);
        }
        // The click places the arc and its text, whatever the placement says.
        messungenanfuegen(10, p, bx(messpunkt3x), by(messpunkt3y));
        messenschritt1();
        return;
    }
    // The line through the third click carries the dimension; the measured points stay in
    // messpunkt1 and messpunkt2.
    const double e1x = messpunkt3x + versatzx1, e1y = messpunkt3y + versatzy1;
    const double e2x = messpunkt3x + versatzx2, e2y = messpunkt3y + versatzy2;
    const double p[8] = {e1x, e1y, e2x, e2y, messpunkt1x, messpunkt1y, messpunkt2x, messpunkt2y};
    if (w != 311 && w != 312) {
        if (abschliessen(2, p)) messenschritt1();
        return;
    }
    // The chain state is stored before abschliessen, because with a waiting text messenmausdown5
    // builds the first segment from it.
    kettenhilfslaenge = vorschaulaenge - vermassungsvorgaben.masshilfslinienlaenge;
    messwinkel4 = messwinkel2;
    masslinienx1 = e1x, masslinieny1 = e1y, masslinienx2 = e2x, masslinieny2 = e2y;
    kettenvorigx = kettenaktx = messpunkt2x;
    kettenvorigy = kettenakty = messpunkt2y;
    kettenerstx = messpunkt1x;
    kettenersty = messpunkt1y;
    kettenmasslinie = {e1x, e1y, e2x, e2y};
    kettensegment = 1;
    if (abschliessen(2, p)) {
        // messungenanfuegen left copy mode on, so the preview of the next segment needs XOR mode
        // again. With a waiting text, step 5 does both instead.
        schrittsetzen(4);
        familie::xormodus();
    }
    // Done for a waiting text too, so the dimensions keep their spacing: from 10 with a spacing of
    // 7 it goes to 17, and to 24 after the next click.
    if (w == 312) vorschaulaenge += vermassungsoptionen.mlabstand;
}

void messenmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y) {
    messenmausmove4(nil, sender, x, y);
    schrittvorschauweg();
    const bool mehrfach = aktwerkzeug == 312;
    // Tool 312 measures each dimension from the first point, tool 311 from the end of the previous
    // segment.
    const double p3x = mehrfach ? messpunkt1x : messpunkt2x;
    const double p3y = mehrfach ? messpunkt1y : messpunkt2y;
    kettenmasslinie = {masslinienx1, masslinieny1, masslinienx2, masslinieny2};
    // Start and end of this segment are kept for step 5, which runs when the text waits for its
    // click.
    kettenvorigx = messpunkt2x;
    kettenvorigy = messpunkt2y;
    kettenaktx = lotpunktx;
    kettenakty = lotpunkty;
    ++kettensegment;
    const double p[8] = {masslinienx1, masslinieny1, masslinienx2, masslinieny2,
                         p3x,          p3y,          lotpunktx,    lotpunkty};
    if (abschliessen(2, p)) {
        schrittsetzen(4);
        familie::xormodus();
        if (!mehrfach) {
            // The end of this segment is the start of the next; with a waiting text
            // messenmausdown5 moves it on from kettenaktx and kettenakty.
            messpunkt2x = lotpunktx;
            messpunkt2y = lotpunkty;
        }
    }
    if (mehrfach) vorschaulaenge += vermassungsoptionen.mlabstand;
}

void messenmausdown5(void* nil, QObject* sender, std::int32_t x, std::int32_t y) {
    messenmausmove5(nil, sender, x, y);
    messenvorschau5loeschen();
    // The normal way back to the start; the chain branch below replaces it with step 4.
    schrittsetzen(1);
    familie::kopiermodus();
    vorschaux = vorschauy = -1.0;
    const double tx = messpunkt5x, ty = messpunkt5y;
    const std::uint16_t w = aktwerkzeug;
    switch (w) {
        case 307:
        case 308:
        case 309: {
            const QPoint e1{masspixel[0], masspixel[1]}, e2{masspixel[2], masspixel[3]};
            // The text shift counts from the second end of the leader, plus the text width if the
            // leader runs to the right: foot 180, ends 100 and 150 and width 40 give 30 + 40 = 70.
            // It is set before the append.
            double d = pfeiltextfusspunkt().x() - e2.x();
            if (e1.x() < e2.x()) d += masstextpixelbreite;
            vermassungtextverschiebung = d;
            messungenanfuegen(anstehend.art, anstehend.p, 0.0, 0.0);
            return;
        }
        case 306:
            // For an arc length the shift is an angle instead of a distance.
            vermassungtextverschiebung = messwinkel5;
            messungenanfuegen(anstehend.art, anstehend.p, 0.0, 0.0);
            return;
        case 311:
        case 312: {
            // The first segment of a chain starts at the first clicked point, each later one at
            // the end of its predecessor.
            const bool erst = w == 311 && kettensegment == 1;
            const double p3x = w == 312 ? messpunkt1x : erst ? kettenerstx : kettenvorigx;
            const double p3y = w == 312 ? messpunkt1y : erst ? kettenersty : kettenvorigy;
            masslinienx1 = kettenmasslinie[0], masslinieny1 = kettenmasslinie[1];
            masslinienx2 = kettenmasslinie[2], masslinieny2 = kettenmasslinie[3];
            kettenabschnittanfuegen(p3x, p3y, kettenaktx, kettenakty, tx, ty);
            familie::xormodus();
            schrittsetzen(4);
            messpunkt2x = w == 311 ? kettenaktx : messpunkt2x;
            messpunkt2y = w == 311 ? kettenakty : messpunkt2y;
            return;
        }
        case 313:
            flaechenmessenschritt5(tx, ty);
            return;
        default:
            messungenanfuegen(anstehend.art, anstehend.p, tx, ty);
            return;
    }
}

// ---- Moves, cancel, clear -----------------------------------------------------------

void messenmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    // During numeric input the mouse must not overwrite messpunkt1, so no snapping takes place.
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, messpunkt1x, messpunkt1y);
    messenvorschau1loeschen();
    if (aktwerkzeug == 316) masssummenull();
    if (cursorbereichaktiv == 0) familie::cursorclip(1);
    if (familie::cursorinnen()) {
        messkreuzzeigen(messpunkt1x, messpunkt1y);
    } else {
        vorschaux = vorschauy = -1.0;
        // Outside the drawing area nothing is previewed and the cursor is released.
        familie::cursorclip(0);
    }
    if (TFenster* f = familie::fenster()) f->koordinaten();
}

void messenabbruch(void*) {
    // For the area tool a cancel in step 2 ends the corner input: the texts are computed and wait
    // for their click, so the tool does not return to step 1 here.
    if (aktwerkzeug == 313 && klickschritt2 == 1) {
        flaechenmessenabschluss();
        return;
    }
    messenvorschau2loeschen();
    messenschritt1();
    familie::cursorclip(0);
    if (aktwerkzeug == 316) masssummeabbruch();
}

void messenvorschauloeschen(void*) {
    messenvorschau2loeschen();
    vorschaux = vorschauy = -1.0;
}

// ---- Settings and state ---------------------------------------------------------------

void vermassungsvorgabenuebernehmen() {
    const TVermassOpt& o = vermassungsoptionen;
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.textposition = o.textposition;
    v.fontname = o.schrift;
    v.texthoehe = o.texthoehe;
    v.toleranztexthoehe = o.toleranztexthoehe;
    v.masslinienstift = o.masslinienstift;
    v.masshilfslinienstift = o.hilfslinienstift;
    v.masshilfslinienlaenge = o.hilfslinienlaenge;
    v.masshilfslinienueberstand = o.hilfslinienueberstand;
    v.masslinienueberstand = o.masslinienueberstand;
    v.begrenzungsgroesse = o.begrenzungsgroesse;
    v.begrenzungsstift = o.begrenzungsstift;
    v.begrenzungsart = o.ende;
    v.obertoleranz = o.toleranz1;
    v.untertoleranz = o.toleranz2;
    // 4 lies above the decimals nachkommarunden handles and stands for the architectural form,
    // which messwerttext and masswertlesen test for; without that style the chosen decimals stay.
    if (o.architektenstil == 1) v.nachkommastellen = 4;
    const auto& s = vermassungssymbole;
    // The positions in vermassungssymbole and vermassungstoleranzen are fixed, so a new switch
    // must not shift the existing ones.
    v.einheitanzeigen = s[0];
    v.englischdezimal = s[1];
    v.zeichenR = s[2];
    v.zeichenD = s[3];
    v.zeichenDurchmesser = s[4];
    v.gradzeichen = s[5];
    v.zeichenM = s[6];
    v.begrenzunggefuellt = s[7];
    v.plusminus = vermassungstoleranzen[0];
    v.toleranznichthoch = vermassungstoleranzen[1];
    v.zeichenungefaehr = vermassungstoleranzen[2];
}

void messwerte_init() {
    messx1 = messy1 = messx2 = messy2 = 0.0;
    masslinienx1 = masslinieny1 = masslinienx2 = masslinieny2 = 0.0;
    messbogenx = messbogeny = messradius1 = messradius2 = 0.0;
    messwinkel1 = messwinkel2 = messwinkel3 = messwinkel4 = messwinkel5 = 0.0f;
    versatzx1 = versatzy1 = versatzx2 = versatzy2 = lotpunktx = lotpunkty = 0.0;
    vorschaulaenge = kettenhilfslaenge = 0.0;
    kettenvorigx = kettenvorigy = kettenerstx = kettenersty = kettenaktx = kettenakty = 0.0;
    kettenmasslinie.fill(0.0);
    kettensegment = 0;
    masspixel.fill(0);
    flaechentext.clear();
    umfangtext.clear();
    // Kind 0 again, so no parked dimension outlives the reset.
    anstehend = {};
    masstexte_init();
}
