/*
 * Paints the marks that lie over the drawing: grid, selection frame, handles, user origin,
 * reference point and cursor cross. Positions become surface pixels by way of the view origin and
 * zoomfaktor, a canvas on the screen image or back buffer takes the lines, and the surface is
 * asked to update. Frame, handles, cross and reference point invert what is beneath them, so a
 * second pass removes them if view, selection and position are unchanged. For frame and handles,
 * rahmengezeichnet and griffegezeichnet record which pass is due; cross and reference point have
 * no such flag here, so their callers must pair the calls.
 */
#include "shell/ueberlagerungen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "files/einstellungsgruppen.h"
#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/zeichentest.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

// Whole pixels; far off the surface a mark stays far off without
// overflowing the arithmetic around it.
int round32(double v) {
    return platform::round32(std::clamp(v, -1e6, 1e6));
}

Zeichenflaeche* flaeche() {
    TFenster* f = TFenster::instanz();
    return f ? f->zeichenflaeche() : nullptr;
}

// Pixel of a stored coordinate.
double px(double welt) {
    // zoomfaktor is stored units per pixel, so a larger value shows more of the drawing. With
    // ursprungx 1000 and zoomfaktor 4, the coordinate 1400 lands on pixel 100.
    return (welt - ursprungx) / zoomfaktor;
}
double py(double welt) {
    return (welt - ursprungy) / zoomfaktor;
}

void invertierstift(platform::Canvas& c) {
    // The Not mode inverts the pixels already there, so the pen colour does not matter. The clear
    // brush keeps the inside of squares and frames untouched.
    c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Not});
    c.setBrushStyle(platform::BrushStyle::Clear);
}

void linie(platform::Canvas& c, int x1, int y1, int x2, int y2) {
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

void quadrat(platform::Canvas& c, int x, int y) {
    c.rectangle(x - 3, y - 3, x + 4, y + 4);
}

// The frame of the selection box, all in the present pen mode.
void rahmenfigur(platform::Canvas& c) {
    // While a frame is being dragged it replaces the selection's own figure. The drag may run in
    // any direction, so the corners are sorted before the one-pixel margin is added.
    if (aufgezogenerrahmenzeigen == 1) {
        const double x1 = std::min(aufgezogenerrahmen[0], aufgezogenerrahmen[2]);
        const double x2 = std::max(aufgezogenerrahmen[0], aufgezogenerrahmen[2]);
        const double y1 = std::min(aufgezogenerrahmen[1], aufgezogenerrahmen[3]);
        const double y2 = std::max(aufgezogenerrahmen[1], aufgezogenerrahmen[3]);
        c.setPenStyle(platform::PenStyle::Dot);
        c.rectangle(round32(px(x1)) - 1, round32(py(y1)) - 1, round32(px(x2)) + 2,
                    round32(py(y2)) + 2);
        return;
    }
    const int l = round32(px(auswahlxmin)), t = round32(py(auswahlymin));
    const int r = round32(px(auswahlxmax)), b = round32(py(auswahlymax));
    if (ebenenverschiebemodus == 1) {
        c.setPenWidth(3);
        c.rectangle(l - 1, t - 1, r + 2, b + 2);
        return;
    }
    const int mx = round32((l + r) / 2.0), my = round32((t + b) / 2.0);
    const bool breit = r > l, hoch = b > t;
    if (breit && hoch) {
        for (const auto& [x, y] :
             {std::pair{l, t}, std::pair{r, t}, std::pair{l, b}, std::pair{r, b}})
            quadrat(c, x, y);
        // The dotted edges leave out the handle squares, because a pixel inverted twice would show
        // as a hole. With l = 100 and r = 200 the middle is 150, and the top edge runs from 104 to
        // 147 and from 154 to 197, clear of the squares around 100, 150 and 200.
        c.setPenStyle(platform::PenStyle::Dot);
        linie(c, l + 4, t, mx - 3, t);
        linie(c, mx + 4, t, r - 3, t);
        linie(c, l + 4, b, mx - 3, b);
        linie(c, mx + 4, b, r - 3, b);
        linie(c, l, t + 4, l, my - 3);
        linie(c, l, my + 4, l, b - 3);
        linie(c, r, t + 4, r, my - 3);
        linie(c, r, my + 4, r, b - 3);
        c.setPenStyle(platform::PenStyle::Solid);
        linie(c, mx - 5, my, mx + 6, my);
        linie(c, mx, my - 5, mx, my + 6);
        c.ellipse(mx - 2, my - 2, mx + 3, my + 3);
    }
    c.setPenStyle(platform::PenStyle::Solid);
    // A selected flowing text gets no middle handles, just the corners and the centre mark drawn
    // above.
    if (fliestextgewaehlt == 1) return;
    // A flat selection ends up with two handles: a horizontal line has t equal to b, so it gets
    // its left and right squares and nothing else. A selection that shrinks to one pixel gets
    // none.
    if (breit) {
        quadrat(c, l, my);
        quadrat(c, r, my);
    }
    if (hoch) {
        quadrat(c, mx, t);
        quadrat(c, mx, b);
    }
}

bool boxgueltig() {
    // A box with a minimum at 1e7 or above, or a maximum at -1e7 or below, counts as no selection
    // box.
    return auswahlxmin < 1e7 && auswahlymin < 1e7 && auswahlxmax > -1e7 && auswahlymax > -1e7;
}

void rahmenzeichnenauf(Zeichenflaeche& z) {
    platform::ImageCanvas c(z.bildschirm(), platform::TargetKind::Screen);
    invertierstift(c);
    // Drawing and erasing both come through here, so the two passes cover the same pixels. A
    // dragged frame does not need a valid selection box.
    if (aufgezogenerrahmenzeigen == 1 || boxgueltig()) rahmenfigur(c);
    z.update();
}

void griffequadrate() {
    Zeichenflaeche* z = flaeche();
    if (!z || zoomfaktor <= 0.0) return;
    platform::ImageCanvas c(z->bildschirm(), platform::TargetKind::Screen);
    invertierstift(c);
    // The handle buffers hold positions already divided by the zoom but not yet shifted by the
    // origin. With ursprungx 1000 and zoomfaktor 4, a buffered 350 becomes pixel 350 - 250 = 100.
    // The second bound keeps a large griffanzahl inside the buffer.
    for (int i = 0; i < griffanzahl && i < punktpuffergroesse; ++i)
        quadrat(c, round32(punktpuffer[5][i] - ursprungx / zoomfaktor),
                round32(punktpuffer[6][i] - ursprungy / zoomfaktor));
    z->update();
}

QImage& zielbild(Zeichenflaeche& z) {
    // zielart must make the same choice, so that the canvas is told the kind of image it really
    // draws on.
    return doppelpufferung == 1 ? z.bildpuffer() : z.bildschirm();
}

platform::TargetKind zielart() {
    return doppelpufferung == 1 ? platform::TargetKind::BackBuffer : platform::TargetKind::Screen;
}

// Pixel of a point turned about (gx, gy) by the grid angle.
void rasterpunkt(platform::Canvas& c, double x, double y) {
    const int ix = round32(x), iy = round32(y);
    if (ix >= 0 && iy >= 0 && ix < c.width() && iy < c.height()) c.setPixel(ix, iy, 0);
}

}  // namespace

platform::COLORREF xorfarbe(int wahl) {
    switch (wahl) {
        case 0:
            return platform::rgb(0, 255, 255);
        case 1:
            return platform::rgb(255, 0, 255);
        case 2:
            return platform::rgb(255, 255, 0);
        default:
            return platform::rgb(255, 255, 255);
    }
}

void rasterpunktezeichnen() {
    Zeichenflaeche* z = flaeche();
    if (!z) return;
    platform::ImageCanvas c(zielbild(*z), zielart());
    rasterpunktezeichnen(c);
    z->update();
}

void rasterpunktezeichnen(platform::Canvas& c) {
    if (zoomfaktor <= 0.0) return;
    Zeichenflaeche* z = flaeche();
    const int breite = z ? z->width() : c.width(), hoehe = z ? z->height() : c.height();
    // Folds the angle into -90..90, for example 135 to 45. The cosine is then not negative, which
    // the early end of a row further down relies on.
    double winkel = rasterwinkel;
    while (winkel > 90.0) winkel -= 90.0;
    while (winkel < -90.0) winkel += 90.0;
    const double dx = rasterabstandx / zoomfaktor, dy = rasterabstandy / zoomfaktor;
    // Written as a negation so that a spacing that is not a number also ends here. The loops below
    // can thus count on steps of more than 5 pixels.
    if (!(dx > 5.0 && dy > 5.0)) return;
    const double gx = px(rasterursprungx), gy = py(rasterursprungy);
    if (winkel == 0.0) {
        // Shifts the grid origin by whole steps to the first point at or right of 0: with gx = 37
        // or gx = -3 and dx = 10, x0 is 7.
        const double x0 = gx - std::floor(gx / dx) * dx, y0 = gy - std::floor(gy / dy) * dy;
        for (double y = y0; y < hoehe; y += dy) {
            if (y <= 0.0) continue;
            for (double x = x0; x < breite; x += dx)
                if (x > 0.0) rasterpunkt(c, x, y);
        }
        return;
    }
    const double w = winkel * std::numbers::pi / 180.0, s = std::sin(w), co = std::cos(w);
    // The lattice is walked from a whole number of steps below -size to
    // 2 x size, which covers the surface whatever the angle.
    const double u0 = gx - std::ceil((gx + breite) / dx) * dx;
    const double v0 = gy - std::ceil((gy + hoehe) / dy) * dy;
    for (double v = v0; v < 2.0 * hoehe; v += dy)
        for (double u = u0; u < 2.0 * breite; u += dx) {
            // Turns the offset from the grid origin. Pixel rows count downwards, so a positive
            // angle turns the grid anticlockwise on the screen.
            const double x = gx + (v - gy) * s + (u - gx) * co;
            const double y = gy + (v - gy) * co - (u - gx) * s;
            // x grows with u, so once a point is past the right edge the rest of its row is too.
            if (x > breite) break;
            rasterpunkt(c, x, y);
        }
}

void auswahlrahmenzeichnen() {
    // A second inversion would erase the frame, so a frame marked as drawn is left alone.
    if (rahmengezeichnet == 1 || zoomfaktor <= 0.0) return;
    Zeichenflaeche* z = flaeche();
    if (!z) return;
    rahmenzeichnenauf(*z);
    rahmengezeichnet = 1;
}

void auswahlrahmenloeschen() {
    Zeichenflaeche* z = flaeche();
    if (!z) return;
    // With double buffering the frame was put on the screen image and not into the buffer, so it
    // goes by renewing the screen instead of inverting again. If transparency is present, the
    // figure is redrawn in full, with teilneuzeichnen cleared first.
    if (doppelpufferung == 1) {
        transparenzpruefen(platform::TargetKind::Screen);
        if (transparenzvorhanden == 1 && TFenster::instanz()) {
            teilneuzeichnen = 0;
            TFenster::instanz()->Figurzeichnen();
        } else {
            z->pufferzeigen();
        }
        rahmengezeichnet = 0;
        return;
    }
    if (rahmengezeichnet == 1 && zoomfaktor > 0.0) rahmenzeichnenauf(*z);
    rahmengezeichnet = 0;
}

void griffezeichnen() {
    // In direct mode the flag prevents a second inversion. With double buffering griffeentfernen
    // does nothing and the flag stays at 1, so it must not block drawing there.
    if (griffegezeichnet == 0 || doppelpufferung == 1) griffequadrate();
    griffegezeichnet = 1;
}

void griffeentfernen() {
    if (doppelpufferung == 1 || griffegezeichnet != 1) return;
    griffequadrate();
    griffegezeichnet = 0;
}

void nullpunktzeichnen() {
    Zeichenflaeche* z = flaeche();
    if (!z || zoomfaktor <= 0.0) return;
    {
        platform::ImageCanvas c(zielbild(*z), zielart());
        nullpunktzeichnen(c);
    }
    z->update();
}

void nullpunktzeichnen(platform::Canvas& c) {
    c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Clear);
    const int p = round32(px(benutzerursprungx)), q = round32(py(benutzerursprungy));
    linie(c, p - 10, q, p + 11, q);
    linie(c, p, q - 10, p, q + 11);
    c.ellipse(p - 6, q - 6, p + 7, q + 7);
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.setBrushColor(0);
    for (const double grad : {double(benutzerwinkel), benutzerwinkel + 90.0}) {
        const double a = grad * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
        // Each axis is 30 pixels long with an arrowhead 10 long and 10 wide. At angle 0 the tip is
        // (p + 30, q) and the other corners are (p + 20, q - 5) and (p + 20, q + 5).
        const QPoint spitze(round32(p + 30 * ca), round32(q - 30 * sa));
        linie(c, p, q, spitze.x(), spitze.y());
        const double bx = p + 20 * ca, by = q - 20 * sa;
        const QPoint ecken[3] = {spitze, QPoint(round32(bx - 5 * sa), round32(by - 5 * ca)),
                                 QPoint(round32(bx + 5 * sa), round32(by + 5 * ca))};
        c.polygon(ecken);
    }
    // The canvas is handed back with an XOR pen mode and a clear brush, not in the state it came
    // with.
    c.setPenMode(platform::PenMode::Xor);
    c.setBrushStyle(platform::BrushStyle::Clear);
}

void referenzpunktmarke(platform::Canvas& c) {
    c.setPen({xorfarbe(referenzpunktfarbe), 1, platform::PenStyle::Solid, platform::PenMode::Xor});
    // Like the handles, the reference point is kept in zoomed pixels, so the origin alone is
    // divided.
    const int x = round32(referenzpunktx - ursprungx / zoomfaktor);
    const int y = round32(referenzpunkty - ursprungy / zoomfaktor);
    linie(c, x - 4, y - 4, x + 5, y + 5);
    linie(c, x + 5, y - 4, x - 4, y + 5);
}

void referenzpunktzeichnen() {
    if (referenzpunktzeigen != 1 || zoomfaktor <= 0.0) return;
    Zeichenflaeche* z = flaeche();
    if (!z) return;
    {
        platform::ImageCanvas c(zielbild(*z), zielart());
        referenzpunktmarke(c);
    }
    // The mark went into the back buffer in this mode, so the buffer has to be shown for it to
    // appear.
    if (doppelpufferung == 1) z->pufferzeigen();
    z->update();
}

void fadenkreuzzeichnen(double x, double y) {
    if (eingabepause == 1) {
        // During an input pause nothing is drawn, and -1 records that no cross is on the surface.
        kreuzposx = kreuzposy = -1.0;
        return;
    }
    Zeichenflaeche* z = flaeche();
    if (!z) return;
    platform::ImageCanvas c(z->bildschirm(), platform::TargetKind::Screen);
    c.setPen({xorfarbe(fadenkreuzfarbe), 1, platform::PenStyle::Solid, platform::PenMode::Xor});
    const int ix = round32(x), iy = round32(y);
    const int b = z->width(), h = z->height();
    if (benutzerwinkel == 0.0f) {
        if (fadenkreuz == 1) {
            linie(c, 0, iy, b, iy);
            linie(c, ix, 0, ix, h);
        } else {
            linie(c, ix - 5, iy, ix + 6, iy);
            linie(c, ix, iy - 5, ix, iy + 6);
        }
    } else {
        // Half the length of each arm pair. For the small cross at 30 degrees, dx is 5 and dy is
        // -3, so the first line runs from (ix - 5, iy + 3) to (ix + 5, iy - 3).
        const double weit = fadenkreuz == 1 ? 2.0 * b : 6.0;
        for (const double grad : {double(benutzerwinkel), benutzerwinkel + 90.0}) {
            const double a = grad * std::numbers::pi / 180.0;
            const int dx = round32(weit * std::cos(a)), dy = round32(-weit * std::sin(a));
            linie(c, ix - dx, iy - dy, ix + dx, iy + dy);
        }
    }
    z->update();
}
