/*
 * Turns control points into a drawn curve: kurveberechnen flattens them into the shared curve
 * buffers, then kurvezeichnen copies the result and draws it solid, dashed, with symbol cells or
 * as a filled area. The choice goes by the type kurveberechnen returns, not by the one passed in.
 * The dash and cell drawers step from one flattened point to the next, so the fineness of the
 * flattening decides where dashes and cells can begin. The points must be in punktex/punktey
 * beforehand; bezierzeichnen writes its four there itself.
 */
#include "render/kurvenzeichnen.h"

#include <cmath>
#include <span>
#include <vector>

#include "model/berechnungen.h"
#include "model/kurven.h"
#include "model/vektorenverwaltung.h"
#include "render/boegen.h"
#include "render/flaechen.h"
#include "render/linienzeichnen.h"

using platform::Canvas;

namespace {

double abstand(QPointF a, QPointF b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

void vollkurve(Canvas& c, std::span<const QPointF> f) {
    Bogenlinienzug zug(c);
    zug.anfangen(f[0]);
    for (std::size_t i = 1; i < f.size(); ++i) zug.linie(f[i]);
}

void strichkurve(Canvas& c, std::span<const QPointF> f, int reihe, int w) {
    Bogenlinienzug zug(c);
    // One run serves the whole curve, so the dash phase carries over between segments; it decides
    // for each segment as a whole whether the pen is down.
    Bogenstrichlauf lauf(reihe, w);
    zug.anfangen(f[0]);
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (lauf.schritt(abstand(f[i - 1], f[i])))
            zug.linie(f[i]);
        else
            zug.bewegen(f[i]);
    }
}

// A cell every 2 s of path: anchored at the point where the last one was
// placed and turned towards the point that completes the distance.
void zellenkurve(Canvas& c, std::span<const QPointF> f, TLinientyp t, int stift, int w,
                 std::int32_t farbe) {
    const double s = linienzellengroesse(stift, t, w);
    if (zellenzyklus(t) == 0 || s > zellengroessemax) return;
    const double rand = 4 * s + w + 2;
    QPointF anker = f[0];
    double weg = 0;
    int zelle = 1;
    std::uint16_t vorher = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
        weg += abstand(f[i - 1], f[i]);
        // With s = 3 and flattened segments of 2.5 pixels the path reaches 7.5 at the third point,
        // so a cell comes every 7.5 pixels instead of 6. The excess is dropped, as the next cell
        // is measured from this point.
        if (!(weg > 2 * s)) continue;
        weg = 0;
        const double l = abstand(anker, f[i]);
        const double dx = l > 0 ? (f[i].x() - anker.x()) / l : 1.0;
        const double dy = l > 0 ? (f[i].y() - anker.y()) / l : 0.0;
        const QPointF ursprung(anker.x() + s * dx, anker.y() + s * dy);
        const std::uint16_t wort = zellenwort(t, zelle);
        // Only the drawing is skipped off the canvas; cell number and previous word still move on,
        // so the pattern does not depend on the view.
        if (nahedemcanvas(c, ursprung, rand)) {
            const Zellenrahmen rahmen = zellenrahmenberechnen(s, dx, dy);
            const QPoint mitte =
                pixelpunkt(ursprung.x(), ursprung.y()) + zellenversatz(t, stift, rahmen);
            zellezeichnen(c, mitte, rahmen, wort, vorher, naechsteszellenwort(t, zelle), farbe);
        }
        vorher = wort;
        zelle = zelle % 12 + 1;
        // The end mark 0x8000 restarts the row. Cell 1 cannot carry it here, since a cycle of 0
        // has already returned.
        if (zellenwort(t, zelle) & 0x8000) zelle = 1;
        anker = f[i];
    }
}

// Curves draw the dotted type 11 with dash row 11, the row of type 70.
int kurvenstrichreihe(TLinientyp t) {
    return t == 11 ? 11 : linienstrichreihe(t);
}

}  // namespace

void kurvezeichnen(Canvas& canvas, std::int32_t n, std::int32_t ordnung, std::int16_t stift,
                   TLinientyp linientyp, std::int32_t farbe, const QString& schraffurname,
                   std::uint8_t rand, std::int32_t randfarbe, std::uint8_t transparenz,
                   std::uint8_t splineart) {
    const int s = stifttabellennummer(stift);
    const int w = linienstiftbreite(s, linientyp);
    if (!vorschauaktiv && !kurvenurberechnen) {
        canvas.setPenColor(static_cast<platform::COLORREF>(farbe));
        canvas.setPenWidth(w);
    }
    // Flattens into kurvenpunktex/-y from index 1 (a filled curve also into
    // punktex/punktey from 0); 1 while a rubber band is drawn.
    const TLinientyp t = kurveberechnen(n, ordnung, linientyp, splineart);
    const int anzahl = kurvenpunktanzahl;
    if (kurvenurberechnen || anzahl <= 0) return;

    std::vector<QPointF> f(static_cast<std::size_t>(anzahl));
    // The curve buffers start at index 1, f at 0. f is never empty here, which the drawers need
    // for f[0].
    for (int i = 0; i < anzahl; ++i) f[i] = {kurvenpunktex[i + 1], kurvenpunktey[i + 1]};
    // Negative types must be tested first, because the next test, t <= 1, would take them as solid
    // lines.
    if (t < 0) {
        Bogenlinienzug(canvas).anfangen(f[0]);
        flaechezeichnen(canvas, static_cast<std::uint16_t>(anzahl), static_cast<std::int16_t>(s), t,
                        farbe, schraffurname, rand, randfarbe, transparenz);
    } else if (t <= 1 || freihandtyp(t) || hilfslinientyp(t)) {
        vollkurve(canvas, f);
    } else if (zellentyp(t)) {
        zellenkurve(canvas, f, t, s, w, farbe);
    } else if (const int reihe = kurvenstrichreihe(t); reihe > 0) {
        strichkurve(canvas, f, reihe, w);
    }
    // 33..40, 43..49 and 125 up have no pattern and draw nothing
}

void punktkurvezeichnen(Canvas& canvas, std::int32_t n, std::int32_t ordnung, std::int16_t stift,
                        TLinientyp linientyp, std::int32_t farbe, const QString& schraffurname,
                        std::uint8_t rand, std::int32_t randfarbe, std::uint8_t transparenz,
                        std::uint8_t splineart) {
    kurvezeichnen(canvas, n, ordnung, stift, linientyp, farbe, schraffurname, rand, randfarbe,
                  transparenz, splineart);
}

void bezierzeichnen(Canvas& canvas, std::int16_t stift, double x1, double y1, double x2, double y2,
                    double x3, double y3, double x4, double y4, TLinientyp linientyp,
                    std::int32_t farbe, const QString& schraffurname, std::uint8_t rand,
                    std::int32_t randfarbe, std::uint8_t transparenz) {
    // These cells are overwritten and not put back; kurvezeichnen also writes cell 4, the copy of
    // the last point.
    punktex[0] = x1, punktey[0] = y1;
    punktex[1] = x2, punktey[1] = y2;
    punktex[2] = x3, punktey[2] = y3;
    punktex[3] = x4, punktey[3] = y4;
    kurvezeichnen(canvas, 4, 3, stift, linientyp, farbe, schraffurname, rand, randfarbe,
                  transparenz, 0);
}
