/*
 * Turns each cursor move of steps 2 to 5 into one figure and leaves the derived points, offsets
 * and angles in program-wide values for later steps. Each move first gets its point, then erases
 * the old figure, builds a new one and hands it to zeigen, which draws and records it. Steps 2 to
 * 4 compute in stored units and convert to pixels only for drawing, while the text point of step 5
 * is in pixels throughout. Step 5 measures nothing anew: it rebuilds the fixed line, leader or arc
 * from what the earlier moves and clicks left behind, so those must have run first.
 */
#include "dimensions/messvorschau.h"

#include <cmath>

#include "dimensions/masstexte.h"
#include "dimensions/messwerte.h"
#include "files/zeichnungsformat.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/boegen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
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

Messfigur figur;  // the figure on screen
QPointF pfeilfuss;

// Stored units per pixel. A zoom factor of zero or below counts as 1, so the divisions by it stay
// defined.
double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}
// Stored units to surface pixels and back.
P pixel(P w) {
    // With an origin of 100 and a zoom of 2, the stored x 300 lands on pixel 100. The y axis is
    // not flipped, so directions from dir hold in both systems.
    return {(w.x - ursprungx) / zoom(), (w.y - ursprungy) / zoom()};
}
P welt(P p) {
    return {p.x * zoom() + ursprungx, p.y * zoom() + ursprungy};
}
QPoint ganz(P p) {
    return {round32(p.x), round32(p.y)};
}
QPoint ganzpixel(P w) {
    return ganz(pixel(w));
}
// The unit vector of a direction on the screen (y grows downward).
P dir(float a) {
    // 0 degrees gives (1, 0) and 90 degrees gives (0, -1), which is up on the screen.
    return {cosinusgrad(a), -sinusgrad(a)};
}
float winkel(P a, P b) {
    float w = 0.0f;
    linienwinkel(w, a.x, a.y, b.x, b.y);
    return w;
}

P m1() {
    return {messpunkt1x, messpunkt1y};
}
P m2() {
    return {messpunkt2x, messpunkt2y};
}

// Drawing and erasing both come through here, since a second XOR pass over the same pixels
// restores them. The result must therefore depend on the recorded figure and not on the current
// step points, which have already moved on when the eraser runs.
void figurzeichnen(const Messfigur& f) {
    if (f.kreuz) familie::kreuz(f.kreuzpunkt.x(), f.kreuzpunkt.y());
    if (f.zuege.empty() && !f.bogen) return;
    familie::xormodus();
    familie::zeichnen([&f](platform::Canvas& c) {
        for (const auto& zug : f.zuege) {
            if (zug.size() < 2) continue;
            c.moveTo(zug[0].x(), zug[0].y());
            for (std::size_t i = 1; i < zug.size(); ++i) c.lineTo(zug[i].x(), zug[i].y());
        }
        if (f.bogen) {
            vorschauaktiv = 1;
            bogenzeichnen(c, 0, f.bogenx, f.bogeny, f.bogenradius, f.bogenradius, f.bogenanfang,
                          f.bogenende, f.bogendrehung, 1, aktfarbe);
            vorschauaktiv = 0;
        }
    });
}

// The record is emptied after the erasing pass. Without that, a second call would XOR the figure
// back onto the screen.
void loeschen() {
    if (!figur.da) return;
    figurzeichnen(figur);
    figur = {};
}

// Does not erase: the caller must have called loeschen before, or the old figure stays on screen
// with its record overwritten. The point to remember is in stored units for steps 2 to 4 and in
// pixels for steps 1 and 5.
void zeigen(Messfigur f, P merkpunkt) {
    f.da = true;
    figurzeichnen(f);
    figur = std::move(f);
    vorschaux = merkpunkt.x;
    vorschauy = merkpunkt.y;
}

void status() {
    if (TFenster* w = familie::fenster()) w->koordinaten();
}

void strecke(Messfigur& f, QPoint a, QPoint b) {
    f.zuege.push_back({a, b});
}

// The snapped step point in stored units; the typed point stays as the
// coordinate panel put it.
void punktholen(double& x, double& y, std::int32_t mx, std::int32_t my, bool getippt) {
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, mx, my, x, y);
    // Only step 2 passes getippt. Its typed point is already in stored units, so converting it
    // would shift it by the origin and scale it by the zoom.
    if (getippt && numerischeeingabe == 1) return;
    const P w = welt({x, y});
    x = w.x;
    y = w.y;
}

// The dimension line of M1-M2 through the cursor c (moved to a whole-unit
// offset unless genau), with both extension lines and overshoots.
void linearfigur(Messfigur& f, P a, P b, P& c, bool genau) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    P fp;
    // The foot point splits the cursor into a place along the line and an offset from it. For a =
    // (0, 0), b = (100, 0) and c = (30, 40.4) the foot is (30, 0), v1 is (-30, 0), v2 is (70, 0)
    // and d rounds to 40. The cursor moves to (30, 40), and adding v1 and v2 gives the dimension
    // line from (0, 40) to (100, 40).
    lotfusspunkt(fp.x, fp.y, a.x, a.y, b.x, b.y, c.x, c.y);
    lotpunktx = fp.x;
    lotpunkty = fp.y;
    const P v1 = a - fp, v2 = b - fp;
    versatzx1 = v1.x, versatzy1 = v1.y, versatzx2 = v2.x, versatzy2 = v2.y;
    double d = std::hypot(c.x - fp.x, c.y - fp.y);
    if (!genau) d = std::nearbyint(d);
    vorschaulaenge = d;
    const float w = winkel(fp, c);
    messwinkel1 = w;
    messwinkel2 = static_cast<float>((double(w) + 90.0) * M_PI / 180.0);
    // Written back through the reference, so that the caller stores the adjusted point and a click
    // takes the line that was shown.
    c = fp + d * dir(w);
    f.kreuz = true;
    const P cp = pixel(c);
    f.kreuzpunkt = {cp.x, cp.y};
    const QPoint e1 = ganzpixel(c + v1), e2 = ganzpixel(c + v2);
    const double z = zoom();
    // At offset zero the dimension line lies on the measured line itself and needs no extension
    // lines.
    if (d != 0.0) {
        for (const QPoint e : {e1, e2}) {
            const P ep{double(e.x()), double(e.y())};
            // The overshoot points away from the measured line, the extension length back towards
            // it. Both settings are in stored units, hence the division by the zoom. Starting from
            // the rounded ends keeps these lines on the same pixels as the dimension line.
            strecke(f, ganz(ep + (v.masshilfslinienueberstand / z) * dir(w)),
                    ganz(ep - (v.masshilfslinienlaenge / z) * dir(w)));
        }
    }
    const P p1{double(e1.x()), double(e1.y())}, p2{double(e2.x()), double(e2.y())};
    const float wb = winkel(p1, p2);
    strecke(f, ganz(p1 - (v.masslinienueberstand / z) * dir(wb)),
            ganz(p2 + (v.masslinienueberstand / z) * dir(wb)));
}

// The dimension arc of the picked arc through c, its two extension lines;
// the radial points at its start and end into messx/messy and masslinien.
void bogenfigur(Messfigur& f, P c) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    const P z{messbogenx, messbogeny};
    const double r = messradius1;
    // The dimension arc cannot shrink below the measured one. With a radius of 50, a cursor 73.4
    // from the centre gives d = 23 and a dimension radius of 73, while one 30 from the centre
    // gives -20, which becomes 0.
    double d = std::nearbyint(std::hypot(z.x - c.x, z.y - c.y) - r);
    if (d < 0.0) d = 0.0;
    vorschaulaenge = d;
    const double rr = r + d;
    messradius2 = rr;
    const P zp = pixel(z);
    f.bogen = true;
    f.bogenx = double(round32(zp.x));
    f.bogeny = double(round32(zp.y));
    f.bogenradius = rr / zoom();
    f.bogenanfang = messwinkel1;
    f.bogenende = messwinkel2;
    f.bogendrehung = messwinkel3;
    const auto rund = [](P p) { return P{std::nearbyint(p.x), std::nearbyint(p.y)}; };
    // Writes the point on the measured arc and the one on the dimension arc at angle t to the
    // given values. The extension line drawn between them is rounded to whole stored units first,
    // the stored points are not.
    const auto seite = [&](float t, double& ax, double& ay, double& bx, double& by) {
        const P a = z + r * dir(t), b = z + rr * dir(t);
        ax = a.x, ay = a.y, bx = b.x, by = b.y;
        strecke(f, ganzpixel(rund(z + (rr + v.masshilfslinienueberstand) * dir(t))),
                ganzpixel(rund(z + (rr - v.masshilfslinienlaenge) * dir(t))));
    };
    seite(messwinkel1 + messwinkel3, messx1, messy1, messx2, messy2);
    seite(messwinkel2 + messwinkel3, masslinienx1, masslinieny1, masslinienx2, masslinieny2);
}

// The anchor of a leader: the middle of the line (307) or the rim point.
P pfeilanker() {
    if (aktwerkzeug == 307) return {(messx1 + messx2) / 2.0, (messy1 + messy2) / 2.0};
    return {messx2, messy2};
}

// Points not passed are set to zero, so no reference point of an earlier figure remains.
void masspixelsetzen(QPoint a, QPoint b, QPoint c = {}, QPoint d = {}) {
    masspixel = {a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y()};
}

}  // namespace

// The reference is to the live record, whose contents change with the next move or eraser.
const Messfigur& messvorschaufigur() {
    return figur;
}

std::vector<QPoint> masstextrahmen(QPointF a, float w) {
    // Keeps the text from standing on its head: 120 becomes 300, and 270 becomes 450, the same
    // direction as 90.
    if (w > 90.0f && w < 271.0f) w += 180.0f;
    // v points to the upper side of the text and the box extends along -v, so the anchor is the
    // upper left corner. At 0 degrees, with anchor (100, 50), width 60 and height 20, the opposite
    // corner is (160, 70).
    const P u = dir(w), v = dir(w + 90.0f);
    const double b = masstextpixelbreite, h = masstextpixelhoehe;
    const P a0{a.x(), a.y()};
    return {ganz(a0), ganz(a0 + b * u), ganz(a0 + b * u - h * v), ganz(a0 - h * v), ganz(a0)};
}

QPointF pfeiltextfusspunkt() {
    return pfeilfuss;
}

void messkreuzzeigen(double x, double y) {
    Messfigur f;
    f.kreuz = true;
    f.kreuzpunkt = {x, y};
    zeigen(std::move(f), {x, y});
}

void messenmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    punktholen(messpunkt2x, messpunkt2y, x, y, true);
    loeschen();
    P c = m2();
    Messfigur f;
    const std::uint16_t w = aktwerkzeug;
    const QPoint p1 = ganzpixel(m1()), cp = ganzpixel(c);
    if (w == 304) {
        linearfigur(f, {messx1, messy1}, {messx2, messy2}, c, false);
        messpunkt2x = c.x;
        messpunkt2y = c.y;
    } else {
        f.kreuz = true;
        const P k = pixel(c);
        f.kreuzpunkt = {k.x, k.y};
        // Only the drawn line is levelled here; messpunkt2 keeps the cursor's own position.
        if (w == 311 && masskettehorizontal == 1) {
            strecke(f, p1, {cp.x(), p1.y()});
        } else if (w == 311 && masskettevertikal == 1) {
            strecke(f, p1, {p1.x(), cp.y()});
        } else if (w == 306) {
            bogenfigur(f, c);
        } else if (w == 307 || w == 308 || w == 309) {
            strecke(f, ganzpixel(pfeilanker()), cp);
        } else if (w == 313) {
            std::vector<QPoint> zug;
            // The collected outline points are used as pixels without conversion, unlike the step
            // points. With none collected yet the polyline holds the cursor alone and nothing but
            // the cross is drawn.
            for (int i = 0; i < punktanzahl; ++i)
                zug.push_back({round32(punktex[i]), round32(punktey[i])});
            zug.push_back(cp);
            f.zuege.push_back(std::move(zug));
        } else if (w != 310 && w != 316) {
            strecke(f, p1, cp);
        }
    }
    zeigen(std::move(f), c);
    status();
}

void messenmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    punktholen(messpunkt3x, messpunkt3y, x, y, false);
    loeschen();
    P c{messpunkt3x, messpunkt3y};
    Messfigur f;
    const std::uint16_t w = aktwerkzeug;
    if (w == 307 || w == 308 || w == 309) {
        // The arm length goes in steps of ten stored units and keeps its sign. With the knee at
        // 200 and the cursor at 163, -37 becomes -40 and the arm ends at 160.
        const double k = 10.0 * std::nearbyint((c.x - messpunkt2x) / 10.0);
        vorschaulaenge = k;
        c.x = messpunkt2x + k;
        f.kreuz = true;
        const P kp = pixel(c);
        f.kreuzpunkt = {kp.x, kp.y};
        f.zuege.push_back(
            {ganzpixel(pfeilanker()), ganzpixel(m2()), ganzpixel({c.x, messpunkt2y})});
    } else if (w == 310) {
        f.kreuz = true;
        const P kp = pixel(c);
        f.kreuzpunkt = {kp.x, kp.y};
        strecke(f, ganzpixel(c), ganzpixel(c + symbollaenge * dir(messwinkel1)));
        strecke(f, ganzpixel(c), ganzpixel(c + symbollaenge * dir(messwinkel2)));
    } else {
        // With Ctrl held or a point snapped the offset stays unrounded, so the dimension line runs
        // exactly through that point.
        linearfigur(f, m1(), m2(), c, strgtaste == 1 || gefangen == 1);
    }
    messpunkt3x = c.x;
    messpunkt3y = c.y;
    zeigen(std::move(f), c);
    status();
}

void messenmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    punktholen(messpunkt4x, messpunkt4y, x, y, false);
    loeschen();
    const P c{messpunkt4x, messpunkt4y};
    Messfigur f;
    f.kreuz = true;
    const P kp = pixel(c);
    f.kreuzpunkt = {kp.x, kp.y};
    P fp;
    lotfusspunkt(fp.x, fp.y, messpunkt1x, messpunkt1y, messpunkt2x, messpunkt2y, c.x, c.y);
    lotpunktx = fp.x;
    lotpunkty = fp.y;
    messwinkel2 = messwinkel4;
    // The offset direction kept in radians of the direction + 90 degrees.
    const P n{std::sin(double(messwinkel4)), std::cos(double(messwinkel4))};
    // The sine and cosine of an angle 90 degrees ahead are the cosine and the negated sine of the
    // angle itself, so n equals dir of the offset direction: for 270 degrees it is (0, 1).
    const double d = vorschaulaenge;
    // Tool 312 measures every segment from the first point, the other tool from the last one to
    // the foot of the cursor.
    const P d1 = (aktwerkzeug == 312 ? m1() : m2()) + d * n, d2 = fp + d * n;
    masslinienx1 = d1.x, masslinieny1 = d1.y, masslinienx2 = d2.x, masslinieny2 = d2.y;
    if (aktwerkzeug == 312) {
        const double h = kettenhilfslaenge;
        strecke(f, ganzpixel(d2), ganzpixel(fp + h * n));
        strecke(f, ganzpixel(m1() + h * n), ganzpixel(d1));
    }
    strecke(f, ganzpixel(d1), ganzpixel(d2));
    zeigen(std::move(f), c);
    status();
}

void messenmausmove5(void*, QObject*, std::int32_t x, std::int32_t y) {
    familie::xormodus();
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, messpunkt5x, messpunkt5y);
    loeschen();
    const QPointF c{messpunkt5x, messpunkt5y};
    const P cp{c.x(), c.y()};
    Messfigur f;
    f.kreuz = true;
    f.kreuzpunkt = c;
    const std::uint16_t w = aktwerkzeug;
    // Rounds the ends to pixels once and uses them for the line, for masspixel and for the text
    // direction, so all three agree.
    const auto linie = [&](P a, P b) {
        const QPoint e1 = ganzpixel(a), e2 = ganzpixel(b);
        strecke(f, e1, e2);
        masspixelsetzen(e1, e2);
        f.zuege.push_back(masstextrahmen(
            c, winkel({double(e1.x()), double(e1.y())}, {double(e2.x()), double(e2.y())})));
    };
    const P v1{versatzx1, versatzy1}, v2{versatzx2, versatzy2};
    if (w == 304) {
        linie(m2() + v1, m2() + v2);
    } else if (w == 305) {
        linie({messx1, messy1}, {messx2, messy2});
    } else if (w == 311 || w == 312) {
        vermassungsvorgaben.masstext.clear();
        linie({masslinienx1, masslinieny1}, {masslinienx2, masslinieny2});
    } else if (w == 313) {
        f.zuege.push_back(masstextrahmen(c, 0.0f));
    } else if (w == 307 || w == 308 || w == 309) {
        vermassungsvorgaben.masstext.clear();
        const QPoint anker = ganzpixel(pfeilanker()), e1 = ganzpixel(m2());
        // The arm end takes its height from the knee, because messpunkt3 still carries the
        // cursor's y from step 3.
        const QPoint e2{ganzpixel({messpunkt3x, messpunkt3y}).x(), e1.y()};
        f.zuege.push_back({anker, e1, e2});
        masspixelsetzen(e1, e2, anker);
        P g;
        lotfusspunkt(g.x, g.y, e1.x(), e1.y(), e2.x(), e2.y(), cp.x, cp.y);
        pfeilfuss = {g.x, g.y};
        strecke(f, ganz(cp), ganz(g));
        float a = winkel({double(e1.x()), double(e1.y())}, {double(e2.x()), double(e2.y())});
        if (a > 90.0f && a < 271.0f) a += 180.0f;
        const P v = dir(a + 90.0f);
        const double h = masstextpixelhoehe;
        const std::uint8_t lage = vermassungsvorgaben.textposition;
        // The box hangs down from its anchor, so the factor places it against the arm. At a height
        // of 20, 1.1 puts it above with a gap of 2 pixels, 0.5 centres it on the arm, and -0.1
        // puts it below with the same gap.
        const double k = lage == 1 ? 0.5 : lage == 2 ? -0.1 : 1.1;
        const P an = g + (k * h) * v;
        f.zuege.push_back(masstextrahmen({an.x, an.y}, a));
    } else if (w == 306) {
        const P z{messbogenx, messbogeny};
        const double r = messradius1, rr = messradius2;
        const P zp = pixel(z);
        f.bogen = true;
        f.bogenx = double(round32(zp.x));
        f.bogeny = double(round32(zp.y));
        f.bogenradius = rr / zoom();
        f.bogenanfang = messwinkel1;
        f.bogenende = messwinkel2;
        f.bogendrehung = messwinkel3;
        // Radial lines from the arc to the dimension arc, unturned.
        strecke(f, ganzpixel(z + r * dir(messwinkel1)), ganzpixel(z + rr * dir(messwinkel1)));
        strecke(f, ganzpixel(z + r * dir(messwinkel2)), ganzpixel(z + rr * dir(messwinkel2)));
        const QPoint zg = ganzpixel(z);
        strecke(f, zg, ganz(cp));
        const float cw = winkel({double(zg.x()), double(zg.y())}, cp);
        messwinkel5 = cw;
        // The reading direction at right angles to the radius, brought back under a full turn: 180
        // gives 450 and then 90.
        messwinkel4 = cw + 270.0f;
        if (messwinkel4 > 360.0f) messwinkel4 -= 360.0f;
        const double h = masstextpixelhoehe * zoom();
        // The box reaches inward from rho by one text height h. 1.1 h puts it outside the arc and
        // 0.5 h centres it on the arc. Where the reading direction lies between 135 and 315
        // degrees the upper side of upright text faces the centre, so -0.1 h puts the box inside:
        // a cursor straight below the centre gives 270, then 180, and takes this case.
        double rho = rr + 1.1 * h;
        if (vermassungsvorgaben.textposition != 0)
            rho = rr + 0.5 * h;
        else if (messwinkel4 > 135.0f && messwinkel4 < 315.0f)
            rho = rr - 0.1 * h;
        const QPoint ag = ganzpixel(z + rho * dir(cw));
        const P a{double(ag.x()), double(ag.y())};
        const P quer = (masstextpixelbreite / 2.0) * dir(cw - 90.0f);
        const P hoch = double(masstextpixelhoehe) * dir(cw);
        const P k1 = a - quer, k2 = a + quer;
        f.zuege.push_back({ganz(k1), ganz(k2), ganz(k2 - hoch), ganz(k1 - hoch), ganz(k1)});
    } else {
        const P p3{messpunkt3x, messpunkt3y};
        linie(p3 + v1, p3 + v2);
    }
    zeigen(std::move(f), cp);
    status();
}

void messenvorschau1loeschen() {
    loeschen();
}
void messenvorschau2loeschen() {
    loeschen();
}
void messenvorschau3loeschen() {
    loeschen();
}
void messenvorschau4loeschen() {
    loeschen();
}
void messenvorschau5loeschen() {
    loeschen();
}
