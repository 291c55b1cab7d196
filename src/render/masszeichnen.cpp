/*
 * Draws one dimension onto a canvas, from its kind, four pixel points and the settings held in
 * globals. vermassungzeichnen picks the drawer for the kind; each drawer gets its placed texts
 * from a labelling function, writes them through Zeichner, and strokes lines, terminators and
 * extension lines around the measured text widths. The global settings and the manual text
 * position must therefore belong to this dimension before a drawer is called. Linear dimensions
 * pass two clip tests first, a cheap one without texts and an exact one with them. Pen, brush and
 * current position on the canvas carry over from step to step and are not restored at the end, so
 * the order of the calls matters.
 */
#include "render/masszeichnen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/logfont.h"
#include "model/massgeometrie.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "render/boegen.h"
#include "render/renderzustand.h"

namespace {

using platform::Canvas;
using platform::round32;
using platform::roundPixel;

using namespace masspunkte;

const Vermassungseinstellungen& werte() {
    return vermassungsobjektwerte;
}

void strecke(Canvas& c, QPoint a, QPoint b) {
    c.moveTo(a.x(), a.y());
    c.lineTo(b.x(), b.y());
}

// Pen width in whole pixels, never below 1. Pen numbers above maxstifte use the last table entry,
// so a stored pen number cannot index past it.
int stiftpixel(std::uint8_t stift) {
    if (stiftbreitenzeigen == 0) return 1;
    return std::max(1, stiftpixelbreiten[std::min<int>(stift, maxstifte)]);
}

// The width of a pen in mm at the zoom, as leaders, angles and height marks
// draw it.
int stiftmmbreite(std::uint8_t stift, double zoom) {
    // The table value divided by 10000 gives mm, and dividing by the zoom gives pixels: an entry
    // of 2500 is 0.25 mm, which at zoom 0.05 becomes 5 pixels. Unlike stiftpixel there is no lower
    // bound of 1, so a thin pen at a coarse zoom rounds to 0.
    if (stiftbreitenzeigen == 0) return 1;
    const double mm = double(stiftbreiten[std::min<int>(stift, maxstifte)]) / 10000.0;
    return round32(mm / zoom);
}

// What every drawer shares: the drawing colour, the text colour, the texts.
class Zeichner {
public:
    Zeichner(Canvas& c, std::int32_t farbe) : c_(c) {
        // Erasing is drawing the same shapes in white; the given colour is then ignored.
        zeichenfarbe_ = radiermodus != 0 ? 0xFFFFFF : static_cast<platform::COLORREF>(farbe);
    }
    Canvas& canvas() { return c_; }
    platform::COLORREF farbe() const { return zeichenfarbe_; }

    void farbensetzen() {
        c_.setPenColor(zeichenfarbe_);
        c_.setBrushColor(zeichenfarbe_);
    }

    // An edited text gets its own colour only while markierungsfarbeaktiv is 0. On a printer or in
    // an image export editiertemasszahldrucken must also be 1; otherwise the text falls back to
    // the drawing colour there.
    platform::COLORREF textfarbe(const Massbeschriftung& b) const {
        const platform::TargetKind z = c_.kind();
        const bool papier =
            z == platform::TargetKind::Printer || z == platform::TargetKind::ImageExport;
        if (b.editiert && markierungsfarbeaktiv == 0 && (editiertemasszahldrucken == 1 || !papier))
            return static_cast<platform::COLORREF>(editiertemasszahlfarbe);
        return zeichenfarbe_;
    }

    // Blanks on a transparent background leave no trace (the unit text is
    // one when no unit is shown).
    void schreiben(const Massschrift& s, std::int32_t hoehe, double winkel) {
        // An empty text counts as blank too, since all_of is true on an empty range, so missing
        // tolerances or units cost no font change.
        if (std::all_of(s.text.begin(), s.text.end(), [](QChar c) { return c == u' '; })) return;
        // The font takes its angle in tenths of a degree: 45.0 degrees is passed as 450.
        logfontsetzen(hoehe, 0, round32(winkel * 10), false, false, false, werte().fontname);
        c_.setFont(logfontschrift());
        c_.textOut(s.lage.x(), s.lage.y(), s.text);
    }

    // Number, tolerances and unit; the number and unit only above 3 pixels
    // when hoehentest is set.
    void texte(const Massbeschriftung& b, bool hoehentest) {
        c_.setBrushStyle(platform::BrushStyle::Clear);
        // This white brush colour outlasts the call, because only the style is put back at the
        // end. A drawer that fills something after its texts has to set the brush colour again
        // first.
        if (manuell()) c_.setBrushColor(0xFFFFFF);
        c_.setBackgroundMode(platform::BackgroundMode::Transparent);
        // hoehentest governs the number alone. The unit is tested against 3 pixels in either case,
        // and the tolerances are written at any height.
        const bool gross = !hoehentest || b.schrifthoehe > 3;
        c_.setTextColor(textfarbe(b));
        if (gross) schreiben(b.zahl, b.schrifthoehe, b.winkel);
        schreiben(b.ober, b.toleranzhoehe, b.winkel);
        schreiben(b.unter, b.toleranzhoehe, b.winkel);
        // Number and tolerances share the colour for edited texts; the unit goes back to the
        // drawing colour.
        c_.setTextColor(zeichenfarbe_);
        if (b.schrifthoehe > 3) schreiben(b.einheit, b.schrifthoehe, b.winkel);
        c_.setBrushStyle(platform::BrushStyle::Solid);
    }

    // A position of exactly (0, 0) means "not placed by hand"; one coordinate other than zero is
    // enough to make it manual.
    static bool manuell() { return masszahlpositionx != 0.0 || masszahlpositiony != 0.0; }
    static std::optional<QPointF> manuellerpunkt(double zoom) {
        if (!manuell()) return std::nullopt;
        // The position is kept in stored units and the zoom is units per pixel, so 50 units at
        // zoom 0.5 land at pixel 100.
        return QPointF(masszahlpositionx / zoom, masszahlpositiony / zoom);
    }

private:
    Canvas& c_;
    platform::COLORREF zeichenfarbe_;
};

// True when nothing of a dimension can reach the clip box: its points and
// its texts, grown by rand (terminators, overshoots, extension lines and the
// line width), all lie beyond one side.
struct Huelle {
    // The box starts inside out, so the first point taken sets all four sides. A box without
    // points stays that way and counts as outside the clip.
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    explicit Huelle(std::initializer_list<QPoint> punkte) {
        for (const QPoint p : punkte) nehmen(von(p));
    }
    // x and y in turn.
    explicit Huelle(std::initializer_list<double> xy) {
        for (const double* p = xy.begin(); p + 1 < xy.end(); p += 2) nehmen({p[0], p[1]});
    }
    void nehmen(Punkt p) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    bool ausserhalb(const Canvas& canvas, double rand) const {
        const QRect clip = canvas.clipBox();
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the true
        // edge. Touching an edge does not count as outside.
        return xmax + rand < clip.left() || xmin - rand > clip.right() + 1 ||
               ymax + rand < clip.top() || ymin - rand > clip.bottom() + 1;
    }
};

bool ausserhalb(const Canvas& canvas, const Massbeschriftung& b,
                std::initializer_list<QPoint> punkte, double rand) {
    Huelle h(punkte);
    const auto nehmen = [&](Punkt p) { h.nehmen(p); };
    // Each of the four texts is given the joint length of number, tolerances and unit and twice
    // the larger text height, on both sides of its base point. The box is thus larger than needed,
    // but it does not depend on which side of the point the glyphs lie or on the order of the
    // texts.
    const double breite = b.zahl.groesse.width() + b.toleranzbreite + b.einheit.groesse.width();
    const double hoehe = 2.0 * std::max(b.zahl.groesse.height(), b.ober.groesse.height());
    for (const Massschrift* t : {&b.zahl, &b.ober, &b.unter, &b.einheit}) {
        const Punkt l = von(t->lage);
        const Punkt lang = breite * schritt(b.winkel), quer = hoehe * schritt(b.winkel - 90);
        nehmen(l - quer);
        nehmen(l + lang + quer);
        nehmen(l + lang - quer);
        nehmen(l + quer);
    }
    return h.ausserhalb(canvas, rand);
}

// How far (pixels) the lines of a linear dimension can reach beyond its
// points: overshoots, terminators, extension lines and the line width.
double linienreichweite(const Vermassungseinstellungen& w, int lw, double zoom) {
    // The terminator size counts twice because the line runs 2 * s past the point when arrows are
    // turned outwards. With a size of 3 as the largest reach, zoom 0.1 and a pen of 1 pixel this
    // gives 60 + 4 + 2 = 66 pixels.
    return std::max({double(w.masslinienueberstand), 2.0 * w.begrenzungsgroesse,
                     double(w.masshilfslinienueberstand), double(w.masshilfslinienlaenge)}) /
               zoom +
           4 * lw + 2;
}

// True when the points, grown by rand across the direction (dx, dy), lie
// wholly to one side of the clip box: most dimensions beside a zoomed-in
// view are told so before their along reach is worked out.
bool querausserhalb(const Canvas& canvas, std::initializer_list<double> xy, double dx, double dy,
                    double rand) {
    // The cross product with (dx, dy) is the signed distance across that direction, in pixels only
    // if the direction has length 1, as the caller ensures. For direction (1, 0) it is -y: points
    // at y = 500 give -500, a clip box from 0 to 200 gives -200 to 0, and with rand 66 the result
    // -434 is still below -200, so the points are outside.
    const auto quer = [&](double x, double y) { return x * dy - y * dx; };
    double lo = 1e300, hi = -1e300;
    for (const double* p = xy.begin(); p + 1 < xy.end(); p += 2) {
        const double q = quer(p[0], p[1]);
        lo = std::min(lo, q), hi = std::max(hi, q);
    }
    const QRect c = canvas.clipBox();
    const double ecken[4] = {quer(c.left(), c.top()), quer(c.right() + 1, c.top()),
                             quer(c.left(), c.bottom() + 1), quer(c.right() + 1, c.bottom() + 1)};
    const double clo = *std::min_element(ecken, ecken + 4),
                 chi = *std::max_element(ecken, ecken + 4);
    return hi + rand < clo || lo - rand > chi;
}

}  // namespace

bool streckenmassausserhalb(const Canvas& canvas, const Vermassungseinstellungen& w,
                            std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                            double y3, double x4, double y4, std::uint8_t stift, double massstab,
                            double zoom, bool manuell) {
    if (manuell) return false;
    // An upper bound for the number of characters stands in for the measured text. Without a bound
    // the answer must be false, because a wrong true would make a visible dimension vanish, while
    // a wrong false only costs time.
    const qsizetype zeichen =
        streckenzahlgrenze(w, art, std::hypot(x3 - x4, y3 - y4) * zoom, massstab);
    if (zeichen <= 0) return false;
    const int lw = stiftpixel(stift);
    // The lines keep within linien of the points (rounded to pixels: half a
    // pixel more). The texts start at the middle of the dimension line or
    // beyond a terminator and run along it, within quer across it.
    const double linien = linienreichweite(w, lw, zoom) + 1;
    // If the lines alone may reach the clip box the dimension has to be drawn, and the text
    // estimate is not needed. Past this point only the texts can still be visible.
    if (!Huelle({x1, y1, x2, y2, x3, y3, x4, y4}).ausserhalb(canvas, linien)) return false;
    const double h = masstextzeile(w, zoom);
    const double quer = 4 * h + 3;
    const double l = std::hypot(x2 - x1, y2 - y1);
    if (l > 0 && querausserhalb(canvas, {x1, y1, x2, y2, x3, y3, x4, y4}, (x2 - x1) / l,
                                (y2 - y1) / l, std::max(linien, quer)))
        return true;
    const double laengs =
        4 * w.begrenzungsgroesse / zoom + 3 * lw + masstextreichweite(w, zeichen, h) + 3;
    const QPoint p1 = ganz({x1, y1}), p2 = ganz({x2, y2});
    // Points 1 and 2 coincide, so there is no direction to follow and the text reach is applied to
    // all sides. Written as a negation, the test also catches a length that is not a number,
    // before the division below.
    if (!(l > 0)) return Huelle({p1, p2}).ausserhalb(canvas, laengs + quer);
    // The dimension line is lengthened by the text reach at both ends, since the text may stand
    // beyond either terminator; the reach across is then added as the margin.
    const Punkt r{(x2 - x1) / l * laengs, (y2 - y1) / l * laengs};
    Huelle text({p1, p2});
    text.nehmen(von(p1) - r);
    text.nehmen(von(p2) + r);
    return text.ausserhalb(canvas, quer);
}

void masslinienendezeichnen(Canvas& canvas, std::uint8_t art, std::int32_t x, std::int32_t y,
                            float winkel, float groesse, std::uint8_t gefuellt) {
    const Punkt t{double(x), double(y)};
    switch (art) {
        case 0: {
            // The base lies groesse from the tip and its corners a quarter of groesse to each
            // side: size 8 gives an arrow 8 long and 4 wide. The outline repeats c1 as its last
            // point because a polyline does not close itself.
            const QPoint c = ganz(t + double(groesse) * schritt(winkel));
            const QPoint c1 = c + ganz((groesse / 4.0) * schritt(winkel + 90.0));
            const QPoint c2 = c + ganz((groesse / 4.0) * schritt(winkel - 90.0));
            if (gefuellt != 0) {
                canvas.setBrushStyle(platform::BrushStyle::Solid);
                const QPoint p[3] = {c1, QPoint(x, y), c2};
                canvas.polygon(p);
            } else {
                const QPoint p[4] = {c1, QPoint(x, y), c2, c1};
                canvas.polyline(p);
            }
            break;
        }
        case 1: {
            // The stroke is centred on the tip, groesse long and at 45 degrees to the line. Adding
            // and subtracting the same half vector keeps both halves equal before rounding.
            const Punkt s = (groesse / 2.0) * schritt(winkel - 135.0);
            strecke(canvas, ganz(t + s), ganz(t - s));
            break;
        }
        case 2:
            // The circle is centred on the tip with groesse as its diameter. It is filled only
            // when gefuellt is exactly 1, whereas the arrow fills for any value other than 0.
            canvas.setBrushStyle(gefuellt == 1 ? platform::BrushStyle::Solid
                                               : platform::BrushStyle::Clear);
            canvas.ellipse(roundPixel(x - groesse / 2.0), roundPixel(y - groesse / 2.0),
                           roundPixel(x + groesse / 2.0), roundPixel(y + groesse / 2.0));
            break;
        default:
            break;
    }
}

void streckenmasszeichnen(Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                          double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                          std::int32_t farbe, double massstab, double zoom) {
    try {
        const Vermassungseinstellungen& w = werte();
        Zeichner z(canvas, farbe);
        const Punkt u1{x1, y1}, u2{x2, y2};
        const QPoint p1 = ganz(u1), p2 = ganz(u2), p3 = ganz({x3, y3}), p4 = ganz({x4, y4});
        const int lw = stiftpixel(stift);
        const double s = w.begrenzungsgroesse / zoom;
        const bool pfeil = w.begrenzungsart == 0;
        const bool ohne = w.ohnemasslinie == 1;

        // The measured length is the distance between points 3 and 4, not the length of the
        // dimension line from 1 to 2. Times the zoom it is back in stored units: 400 pixels at
        // zoom 0.5 are 200.
        const double laenge = std::hypot(x3 - x4, y3 - y4) * zoom;
        const double weit = linienreichweite(w, lw, zoom);
        if (streckenmassausserhalb(canvas, w, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, massstab,
                                   zoom, Zeichner::manuell()))
            return;
        // Building the label is the step the test above tries to spare. The second test uses the
        // real text sizes and places, and so also decides the cases the first left open, such as
        // texts placed by hand.
        const Massbeschriftung b = streckenbeschriftung(art, x1, y1, x2, y2, laenge, massstab, zoom,
                                                        lw, Zeichner::manuellerpunkt(zoom));
        if (ausserhalb(canvas, b, {p1, p2, p3, p4}, weit)) return;
        z.farbensetzen();
        z.texte(b, true);

        canvas.setPenWidth(lw);
        canvas.setPenColor(z.farbe());
        const double a0 = richtung(u1, u2);
        const Punkt mitte = 0.5 * (von(p1) + von(p2));
        const double W = b.zahl.groesse.width();
        if (w.textposition == 1 && !b.aussen && !Zeichner::manuell()) {
            // The gap is half the number's width plus half a stored unit to each side of the
            // middle, and the tolerances widen it towards point 2. With W = 40, zoom 0.1 and
            // tolerances of 12 pixels the line stops 25 pixels before the middle and resumes 37
            // after it.
            const double halb = (1 / zoom + W) / 2;
            strecke(canvas, p1, ganz(mitte - halb * schritt(a0)));
            strecke(canvas, p2, ganz(mitte + (halb + b.toleranzbreite) * schritt(a0)));
        } else if (!ohne && !(art == 6 && b.aussen)) {
            strecke(canvas, p1, p2);
        }

        const double a1 = richtung(von(p1), von(p2));
        double o = w.masslinienueberstand / zoom;
        // Arrows turned outwards lie beyond the points and are s long, so the line runs on to 2 *
        // s and shows for another s behind them.
        if (b.aussen && pfeil) o = 2 * s;
        if (!ohne) {
            // A masslinienueberstand of -1 or less drops both end pieces, including the longer
            // ones for arrows turned outwards. Kind 6 has a piece at point 2 only, and only with
            // its text outside.
            if (art != 6 && w.masslinienueberstand > -1) {
                strecke(canvas, ganz(von(p1) - o * schritt(a1)), p1);
                strecke(canvas, ganz(von(p2) + o * schritt(a1)), p2);
            } else if (art == 6 && b.aussen) {
                strecke(canvas, ganz(von(p2) + (2 * s) * schritt(a1)), p2);
            }
        }

        // When pen widths are shown the terminator keeps the drawing colour and gets its pen's
        // width; otherwise it takes its pen's colour. Erase mode keeps the white, or the
        // terminators would be drawn instead of removed.
        if (stiftbreitenzeigen == 1)
            canvas.setPenWidth(stiftpixel(w.begrenzungsstift));
        else if (radiermodus == 0)
            canvas.setPenColor(static_cast<platform::COLORREF>(
                stiftfarben[std::min<int>(w.begrenzungsstift, maxstifte)]));
        // Needed because texte leaves a white brush behind when the text was placed by hand, and
        // filled terminators would come out white.
        canvas.setBrushColor(z.farbe());
        // Normally each terminator's body points towards the other end of the line. With the text
        // outside, arrows are turned by 180 degrees so that their bodies lie beyond the points;
        // strokes and circles stay as they are.
        const float dreh = (b.aussen && pfeil) ? 180.0f : 0.0f;
        const auto ende = [&](QPoint p, double winkel) {
            masslinienendezeichnen(canvas, w.begrenzungsart, p.x(), p.y(),
                                   static_cast<float>(winkel + dreh), static_cast<float>(s),
                                   w.begrenzunggefuellt);
        };
        if (art != 6) {
            if (!ohne) {
                ende(p1, a1);
                ende(p2, a1 + 180);
            }
        } else {
            ende(p2, a1 + 180);
        }

        if (art != 6) {
            canvas.setPenWidth(stiftpixel(w.masshilfslinienstift));
            canvas.setPenColor(z.farbe());
            const double e = w.masshilfslinienueberstand / zoom;
            const double l = w.masshilfslinienlaenge / zoom;
            const auto hilfslinie = [&](QPoint p, QPoint q, Punkt u, Punkt v) {
                QPoint von1, bis;
                // When both points fall on the same pixel there is no direction from one to the
                // other, so the extension line is set at right angles to the dimension line.
                // Otherwise it follows u to v: e beyond the dimension line on the far side, l
                // towards the measured point, which it need not reach.
                if (p == q) {
                    von1 = ganz(von(p) + e * schritt(a0 - 90));
                    bis = ganz(von(p) + l * schritt(a0 + 90));
                } else {
                    const double phi = richtung(u, v);
                    von1 = ganz(von(p) - e * schritt(phi));
                    bis = ganz(von(p) + l * schritt(phi));
                }
                if (ohne)
                    canvas.moveTo(bis.x(), bis.y());
                else
                    strecke(canvas, von1, bis);
            };
            hilfslinie(p1, p3, u1, {x3, y3});
            hilfslinie(p2, p4, u2, {x4, y4});
        }
    } catch (...) {
        // What was drawn stays; the unit code and factor are already back.
    }
}

void masspfeilzeichnen(Canvas& canvas, std::uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, std::uint8_t stift,
                       std::int32_t farbe, double massstab, double zoom) {
    const Vermassungseinstellungen& w = werte();
    Zeichner z(canvas, farbe);
    const QPoint p1 = ganz({x1, y1}), p2 = ganz({x2, y2}), p3 = ganz({x3, y3}), p4 = ganz({x4, y4});
    const int breite = stiftmmbreite(stift, zoom);
    const double g = masspfeilabstand / zoom;
    const double s = w.begrenzungsgroesse / zoom;

    z.farbensetzen();
    const Massbeschriftung b =
        pfeilbeschriftung(art, p3, p4, std::hypot(x1 - x2, y1 - y2) * zoom, massstab, zoom);
    z.texte(b, false);

    z.farbensetzen();
    canvas.setPenWidth(breite);
    // The leader aims at the middle between points 1 and 2 for kind 7 and at point 2 for the other
    // kinds. Its tip stops g before that spot, on the side of point 3.
    const QPoint a =
        art == 7 ? QPoint(roundPixel((p1.x() + p2.x()) / 2.0), roundPixel((p1.y() + p2.y()) / 2.0))
                 : p2;
    const double phi = richtung(von(a), von(p3));
    const QPoint spitze = ganz(von(a) + g * schritt(phi));
    strecke(canvas, spitze, p3);

    const int links = b.zahl.lage.x();
    const int rechts = links + b.zahl.groesse.width() + b.toleranzbreite;
    // With the text in the line, the piece from p3 ends at the number's near edge: for p3 at x =
    // 100, p4 at 200 and a number starting at 130 it runs from 100 to 130. If p4 lies to the left,
    // the far edge including the tolerances is used. If that edge is not strictly between the two
    // points, nothing is drawn here.
    if (w.textposition == 1) {
        if (p3.x() < p4.x() && links > p3.x() && links < p4.x())
            strecke(canvas, p3, QPoint(links, p3.y()));
        else if (p4.x() < p3.x() && rechts > p4.x() && rechts < p3.x())
            strecke(canvas, p3, QPoint(rechts, p3.y()));
    } else {
        strecke(canvas, p3, p4);
    }

    // The arrow is built here because its unfilled form is an open V, while masslinienendezeichnen
    // closes the outline. The other kinds use the shared function.
    if (w.begrenzungsart == 0) {
        const QPoint c = ganz(von(spitze) + s * schritt(phi));
        const QPoint c1 = c + ganz((s / 4) * schritt(phi + 90));
        const QPoint c2 = c + ganz((s / 4) * schritt(phi - 90));
        if (w.begrenzunggefuellt != 0) {
            canvas.setBrushStyle(platform::BrushStyle::Solid);
            const QPoint p[3] = {c1, spitze, c2};
            canvas.polygon(p);
        } else {
            const QPoint p[3] = {c1, spitze, c2};  // an open V
            canvas.polyline(p);
        }
    } else {
        masslinienendezeichnen(canvas, w.begrenzungsart, spitze.x(), spitze.y(),
                               static_cast<float>(phi), static_cast<float>(s),
                               w.begrenzunggefuellt);
    }
}

void winkelmasszeichnen(Canvas& canvas, std::uint8_t /*art*/, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double /*y4*/,
                        std::uint8_t stift, std::int32_t farbe, double /*massstab*/, double zoom) {
    Zeichner z(canvas, farbe);
    const double a1 = richtung({x1, y1}, {x2, y2});
    double a2 = richtung({x1, y1}, {x3, y3});
    // The second angle is raised by a full turn so that the arc runs upwards from a1 to a2: 350
    // and 20 become 350 and 380, a sweep of 30 degrees.
    if (a2 < a1) a2 += 360;
    z.farbensetzen();
    canvas.setPenWidth(stiftmmbreite(stift, zoom));
    const std::optional<QPointF> m = Zeichner::manuellerpunkt(zoom);
    // The manual position serves as the vertex here and not as the place of the text. Points 1 to
    // 3 supply only the directions of the legs.
    const Punkt v = m ? Punkt{m->x(), m->y()} : Punkt{};
    const double r = platform::roundEven(x4);
    strecke(canvas, ganz(v), ganz(v + r * schritt(a1)));
    strecke(canvas, ganz(v), ganz(v + r * schritt(a2)));
    // The legs are r long and the arc lies halfway along them: x4 = 80 gives legs of 80 and an arc
    // of radius 40 pixels.
    bogenzeichnen(canvas, stift, v.x, v.y, r / 2, r / 2, static_cast<float>(a1),
                  static_cast<float>(a2), 0.0f, 1, static_cast<std::int32_t>(z.farbe()));
    const Massbeschriftung b = winkelbeschriftung(QPointF(v.x, v.y), r, a1, a2, zoom);
    z.texte(b, false);
}

void bogenmasszeichnen(Canvas& canvas, std::uint8_t /*art*/, double x1, double y1, double x2,
                       double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                       std::int32_t farbe, double massstab, double zoom) {
    const Vermassungseinstellungen& w = werte();
    Zeichner z(canvas, farbe);
    // The same arc as the boxes: a centre at the pixel origin counts.
    const Bogenlaengenbogen bogen = bogenlaengenbogen(x1, y1, x2, y2, x3, y3, x4, y4);
    const Punkt c{bogen.mx, bogen.my};
    const double a1 = bogen.anfang, a2 = bogen.ende;
    // The radius in stored units, taken from the centre to point 1, goes to the label; the arc
    // itself is drawn with the rounded pixel radius.
    const double rho = zoom * std::hypot(x1 - c.x, y1 - c.y);
    const double radius = platform::roundEven(bogen.radius);
    z.farbensetzen();
    const Massbeschriftung b = bogenbeschriftung(bogen, radius, rho, massstab, zoom);
    z.texte(b, false);

    canvas.setPenWidth(stiftpixel(stift));
    canvas.setPenColor(z.farbe());
    const double o = w.masslinienueberstand / zoom;
    const double umfang = 2 * std::numbers::pi * std::fabs(radius);
    // The step is the angle of about one pixel of arc, held between 1 and 20 degrees. Radius 10
    // has a circumference of 62.8 and gives 5.7 degrees; radius 100 would give 0.57 and is raised
    // to 1. The test for a circumference below 1 keeps a zero radius from dividing by zero.
    const double delta = std::clamp(umfang < 1 ? 360.0 : 360.0 / umfang, 1.0, 20.0);
    const auto punkt = [&](double t) { return ganz(c + radius * schritt(t)); };
    // Continues from the canvas's current position, so the caller must have left it at von1. At
    // least one chord is drawn however short the arc is, and the closing chord lands exactly on
    // bis whatever the step.
    const auto stueck = [&](double von1, double bis, bool schliessen) {
        double t = von1 + delta;
        do {
            const QPoint p = punkt(t);
            canvas.lineTo(p.x(), p.y());
            t += delta;
        } while (t < bis - delta);
        if (schliessen) {
            const QPoint p = punkt(bis);
            canvas.lineTo(p.x(), p.y());
        }
    };
    // The overshoot follows the tangent and is drawn towards the arc, because its end leaves the
    // current position at the start of the arc, where the chords below begin.
    strecke(canvas, ganz(von(punkt(a1)) + o * schritt(a1 - 90)), punkt(a1));
    const double m = (a1 + a2) / 2;
    double tw = m + 270;
    if (tw > 360) tw -= 360;
    // Decides which side of the gap is widened for the tolerances. For m = 90, tw is 360 and the
    // start side gets them; for m = 270, tw is 180 and the end side does.
    const bool gedreht = tw > 135 && tw < 315;
    if (w.textposition == 1 && a1 < m && m < a2) {
        // q is the number of pixels per degree, at least 1, and turns text widths into angles. The
        // factor 0.6 is half the width plus a tenth as margin: a number of 40 pixels at 2 pixels
        // per degree opens 12 degrees on each side of m.
        const double q = std::max(1.0, radius * 2 * std::numbers::pi / 360);
        const double halb = 0.6 * b.zahl.groesse.width() / q;
        const double tol = 0.6 * b.toleranzbreite / q;
        const double luecke1 = m - halb - (gedreht ? 0.0 : tol);
        const double luecke2 = m + halb + (gedreht ? tol : 0.0);
        double t = a1 + delta;
        do {
            const QPoint p = punkt(t);
            canvas.lineTo(p.x(), p.y());
            t += delta;
        } while (t < luecke1);
        const QPoint p = punkt(luecke2);
        // Lifts the pen across the gap; without it the next chord would run through the number.
        canvas.moveTo(p.x(), p.y());
        stueck(luecke2, a2, true);
    } else {
        stueck(a1, a2, true);
    }
    strecke(canvas, punkt(a2), ganz(von(punkt(a2)) + o * schritt(a2 + 90)));

    if (stiftbreitenzeigen == 1)
        canvas.setPenWidth(stiftpixel(w.begrenzungsstift));
    else if (radiermodus == 0)
        canvas.setPenColor(static_cast<platform::COLORREF>(
            stiftfarben[std::min<int>(w.begrenzungsstift, maxstifte)]));
    canvas.setBrushColor(z.farbe());
    canvas.setBrushStyle(platform::BrushStyle::Solid);
    const double s = w.begrenzungsgroesse / zoom;
    const QPoint e1 = ganz(c + bogen.radius * schritt(a1));
    const QPoint e2 = ganz(c + bogen.radius * schritt(a2));
    // Both directions follow the tangent back into the arc: 90 degrees on from the start, and 270
    // on, which is 90 back, from the end.
    masslinienendezeichnen(canvas, w.begrenzungsart, e1.x(), e1.y(), static_cast<float>(a1 + 90),
                           static_cast<float>(s), w.begrenzunggefuellt);
    masslinienendezeichnen(canvas, w.begrenzungsart, e2.x(), e2.y(), static_cast<float>(a2 + 270),
                           static_cast<float>(s), w.begrenzunggefuellt);

    canvas.setPenWidth(stiftpixel(w.masshilfslinienstift));
    const double e = w.masshilfslinienueberstand / zoom;
    const double l = w.masshilfslinienlaenge / zoom;
    const QPoint p1 = ganz({x1, y1}), p2 = ganz({x2, y2}), p3 = ganz({x3, y3}), p4 = ganz({x4, y4});
    const auto hilfslinie = [&](QPoint a, QPoint bb) {
        const double psi = richtung(von(a), von(bb));
        // Each extension line is placed at the arc's end bb: e beyond it and l back towards a.
        // Coinciding points give no direction, so the calls below leave them out.
        strecke(canvas, ganz(von(bb) + e * schritt(psi)), ganz(von(bb) - l * schritt(psi)));
    };
    if (p1 != p2) hilfslinie(p1, p2);
    if (p3 != p4) hilfslinie(p3, p4);
}

void hoehenkotezeichnen(Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                        std::int32_t farbe, double massstab, double zoom) {
    const Vermassungseinstellungen& w = werte();
    Zeichner z(canvas, farbe);
    const QPoint p3 = ganz({x3, y3}), p4 = ganz({x4, y4});
    // The symbol is worked out first because both the drawing and the placing of the text depend
    // on it.
    const Hoehenkotesymbol sym = hoehenkotesymbol(p3, p4, 2 * std::sqrt(3.0) / zoom, 2 / zoom);
    z.farbensetzen();
    const int breite = stiftmmbreite(stift, zoom);
    canvas.setPenWidth(breite);
    canvas.moveTo(p3.x(), p3.y());
    const QPoint f = sym.f;
    if (w.stilbyte != 1) {
        strecke(canvas, p3, f);
        if (art == 12) {
            const QPoint p[4] = {f, sym.k1, sym.k2, f};
            canvas.polyline(p);
        } else {
            canvas.setBrushStyle(platform::BrushStyle::Solid);
            const QPoint p[3] = {sym.k1, sym.k2, f};
            canvas.polygon(p);
        }
    } else {
        const int arm = roundPixel(3 / zoom);
        strecke(canvas, f - QPoint(arm, 0), f + QPoint(arm, 0));
        strecke(canvas, f - QPoint(0, arm), f + QPoint(0, arm));
        canvas.setBrushStyle(platform::BrushStyle::Clear);
        const double r = 2 / zoom;
        canvas.ellipse(roundPixel(f.x() - r), roundPixel(f.y() - r), roundPixel(f.x() + r),
                       roundPixel(f.y() + r));
        if (art != 12) {
            canvas.setBrushStyle(platform::BrushStyle::Solid);
            canvas.setPenWidth(2);
            const int bis = round32(2 / zoom + 0.5);
            // Fills two opposite quarters of the circle, upper right and lower left, with quarter
            // arcs whose radius grows by one pixel. The pen is 2 wide so that neighbouring rings
            // overlap and leave no gaps; the former width is set again afterwards.
            for (int k = 1; k <= bis; ++k) {
                canvas.arc(f.x() - k, f.y() - k, f.x() + k, f.y() + k, f.x() + k, f.y(), f.x(),
                           f.y() - k);
                canvas.arc(f.x() - k, f.y() - k, f.x() + k, f.y() + k, f.x() - k, f.y(), f.x(),
                           f.y() + k);
            }
            canvas.setPenWidth(breite);
        }
    }
    const Massbeschriftung b =
        hoehenbeschriftung(y1, y2, std::hypot(x1 - x2, y1 - y2) * zoom, massstab, sym, zoom,
                           Zeichner::manuellerpunkt(zoom));
    z.texte(b, false);
}

void vermassungzeichnen(Canvas& canvas, std::uint8_t art, double x1, double y1, double x2,
                        double y2, double x3, double y3, double x4, double y4, std::uint8_t stift,
                        std::int32_t farbe, double massstab, double zoom) {
    // The drawers share one signature so that a single pointer can hold any of them, which is why
    // some take parameters they do not use. Kind 6 is the last linear one, and kinds above 11 all
    // go to the height mark.
    auto* zeichner = art < 7     ? streckenmasszeichnen
                     : art < 10  ? masspfeilzeichnen
                     : art == 10 ? winkelmasszeichnen
                     : art == 11 ? bogenmasszeichnen
                                 : hoehenkotezeichnen;
    // Apart from streckenmasszeichnen the drawers do not catch exceptions themselves, so a caller
    // that uses one of them directly has to expect them.
    try {
        zeichner(canvas, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, massstab, zoom);
    } catch (...) {
        // A dimension that fails is left as far as it got.
    }
}
