#include "render/boegen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/freihandlinien.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"

using platform::Canvas;

namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

// A chord may stray this far (pixels) from its arc before it is split where
// it can show; arcs up to some 6,500 pixels in radius never need it.
constexpr double sehnentoleranz = 0.25;
// Deepest split of one chord: far below a pixel on any arc we accept.
constexpr int teilungstiefe = 48;
// Centres and radii beyond this are no arcs we can place to a pixel.
constexpr double koordinatengrenze = 1e15;

bool endlich(double v) {
    return std::isfinite(v) && std::abs(v) <= koordinatengrenze;
}

// Sine and cosine of a walk angle in double precision: an arc at random
// angles misses any table of angles, and long double costs several times
// double. Right angles give exact values, so the quadrant points of a
// circle land on whole pixels as before.
double sinus(double grad) {
    const double rest = std::fmod(grad, 360.0);
    if (rest == 0 || rest == 180 || rest == -180) return 0.0;
    if (rest == 90 || rest == -270) return 1.0;
    if (rest == 270 || rest == -90) return -1.0;
    return std::sin(grad * (std::numbers::pi / 180));
}

double kosinus(double grad) {
    const double rest = std::fmod(grad, 360.0);
    if (rest == 90 || rest == 270 || rest == -90 || rest == -270) return 0.0;
    if (rest == 0) return 1.0;
    if (rest == 180 || rest == -180) return -1.0;
    return std::cos(grad * (std::numbers::pi / 180));
}

struct Ellipse {
    double cx, cy, rx, ry;
    double cosr, sinr;

    QPointF punkt(double a) const { return punkt(kosinus(a), sinus(a)); }
    // The point whose walk angle has this cosine and sine.
    QPointF punkt(double cosa, double sina) const {
        const double u = rx * cosa, v = -ry * sina;
        return {cx + cosr * u + sinr * v, cy - sinr * u + cosr * v};
    }
    double rmax() const { return std::max(std::abs(rx), std::abs(ry)); }
    // The approximate circumference D.
    double umfang() const { return std::numbers::pi * (std::abs(rx) + std::abs(ry)); }
};

// The pen branches work on whole pixels, the area filler on the exact values.
Ellipse ellipse(double cx, double cy, double rx, double ry, float drehung, bool runden) {
    if (runden) {
        cx = platform::roundEven(cx), cy = platform::roundEven(cy);
        rx = platform::roundEven(rx), ry = platform::roundEven(ry);
    }
    return {cx, cy, rx, ry, cosinusgrad(drehung), sinusgrad(drehung)};
}

// The angle step for chords of about w pixels, before any limits.
double winkelschritt(const Ellipse& e, double w) {
    const double d = e.umfang();
    return d < 1 ? 360.0 : 360.0 / (d / w);
}

// How many walk angles anfang + i * schritt (i = 0, 1, ...) lie below ende.
std::int64_t schrittezahl(double anfang, double ende, double schritt) {
    if (!(anfang < ende) || !(schritt > 0)) return 0;
    auto n = static_cast<std::int64_t>(std::ceil((ende - anfang) / schritt));
    // The quotient is off by one at most; the bounds keep a walk whose step
    // vanishes beside its angles from running on.
    for (int i = 0; i < 2 && n > 0 && anfang + static_cast<double>(n - 1) * schritt >= ende; ++i)
        --n;
    for (int i = 0; i < 2 && anfang + static_cast<double>(n) * schritt < ende; ++i) ++n;
    return n;
}

// The chord points of the walk "a = a + schritt ... while a < ende - schritt":
// i = 1 up to the first i whose angle is not below ende - schritt. A walk
// whose first step already passes the end has none, so a short arc is not
// drawn out to a point beyond its end and back.
std::int64_t sehnenzahl(double anfang, double ende, double schritt) {
    if (!(anfang + schritt < ende)) return 0;
    return std::max<std::int64_t>(1, schrittezahl(anfang, ende - schritt, schritt));
}

// ---- Where an arc can show ------------------------------------------------------

bool punktsicher(QPointF p) {
    return imsicherkasten(p.x(), p.y());
}

// The most an arc of d degrees strays from its chord: the ellipse is a
// circle of radius 1 mapped linearly, which stretches by at most rmax.
double pfeilhoehe(const Ellipse& e, double d) {
    const double s = static_cast<double>(std::sin(static_cast<long double>(d) * (pi / 720)));
    return 2 * e.rmax() * s * s;
}

// Whether pfeilhoehe(e, d) exceeds the tolerance. Every chord asks, so a
// double estimate decides where it is clearly on one side; only where it
// lies within a hair of the tolerance is the long double value taken.
bool pfeilhoeheueber(const Ellipse& e, double d, double toleranz) {
    // Up to a quarter turn of the half angle the double sine is within a
    // few units of the last place.
    if (!(d >= 0 && d <= 360)) return pfeilhoehe(e, d) > toleranz;
    const double s = std::sin(d * (std::numbers::pi / 720));
    const double h = 2 * e.rmax() * s * s;
    if (h > toleranz * (1 + 1e-9)) return true;
    if (h < toleranz * (1 - 1e-9)) return false;
    return pfeilhoehe(e, d) > toleranz;
}

// Whether the arc from a0 (point p0) to a1 (point p1) can reach the box. Up to
// half a turn it lies within its chord's box grown by the sagitta; beyond
// that the ellipse's box is taken.
bool stueckimkasten(const Ellipse& e, double a0, QPointF p0, double a1, QPointF p1,
                    const Pixelkasten& k) {
    const double d = std::abs(a1 - a0);
    double x0, y0, x1, y1;
    if (d < 180) {
        const double h = pfeilhoehe(e, d);
        x0 = std::min(p0.x(), p1.x()) - h, x1 = std::max(p0.x(), p1.x()) + h;
        y0 = std::min(p0.y(), p1.y()) - h, y1 = std::max(p0.y(), p1.y()) + h;
    } else {
        const double r = e.rmax();
        x0 = e.cx - r, x1 = e.cx + r, y0 = e.cy - r, y1 = e.cy + r;
    }
    return x1 >= k.x0 && x0 <= k.x1 && y1 >= k.y0 && y0 <= k.y1;
}

constexpr double ohnelaenge = std::numeric_limits<double>::infinity();

// Hands on the points after p0 up to p1 of the arc from a0 to a1: p1 alone
// where the chord keeps to the arc (within the tolerance and, for dashes,
// no longer than laenge) or where it cannot show, else both halves in turn.
// Where it cannot show a coarse chord does no harm, also inside a fill: the
// whole gap between chord and arc lies outside the box.
template <class Ausgabe, class Platz>
void verfeinern(const Ellipse& e, const Pixelkasten& k, double laenge, double a0, QPointF p0,
                double a1, QPointF p1, int tiefe, Ausgabe&& aus, Platz&& platz) {
    // Without a length limit the chord's length is never needed.
    const bool grob =
        pfeilhoeheueber(e, std::abs(a1 - a0), sehnentoleranz) ||
        (laenge != ohnelaenge && std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) > laenge);
    if (grob && tiefe < teilungstiefe && platz() && stueckimkasten(e, a0, p0, a1, p1, k)) {
        const double am = (a0 + a1) / 2;
        const QPointF pm = e.punkt(am);
        verfeinern(e, k, laenge, a0, p0, am, pm, tiefe + 1, aus, platz);
        verfeinern(e, k, laenge, am, pm, a1, p1, tiefe + 1, aus, platz);
        return;
    }
    aus(p1);
}

// Cosine and sine of the walk angles anfang + i * schritt, i = 1, 2, ...:
// each turns the one before by the step, so a walk takes a handful of sines
// and cosines instead of two per chord point. Every 256th angle is
// evaluated afresh, which keeps the turned values within a few hundred
// units of the last place of the direct ones, far below a pixel. Angles
// that are floats take the direct values, as punkt has them.
class Drehschritt {
public:
    Drehschritt(double anfang, double schritt) : anfang_(anfang), schritt_(schritt) {}

    // The point of walk angle b = anfang + i * schritt, for i one more than
    // at the call before.
    QPointF naechster(const Ellipse& e, std::int64_t i, double b) {
        if (!bereit_) {
            // Set up at the first chord point: most short arcs have none.
            const double w = schritt_ * (std::numbers::pi / 180);
            dc_ = std::cos(w), ds_ = std::sin(w);
            bereit_ = true;
            setzen(i - 1);
        }
        if (i % 256 == 0) {
            setzen(i);
        } else {
            const double c = c_ * dc_ - s_ * ds_;
            s_ = s_ * dc_ + c_ * ds_;
            c_ = c;
        }
        if (static_cast<float>(b) == b) return e.punkt(b);
        return e.punkt(c_, s_);
    }

private:
    void setzen(std::int64_t i) {
        const double b = anfang_ + static_cast<double>(i) * schritt_;
        c_ = kosinus(b), s_ = sinus(b);
    }

    double anfang_, schritt_;
    double c_ = 1, s_ = 0, dc_ = 1, ds_ = 0;
    bool bereit_ = false;
};

// Walks the arc with the step: the start point, the chord points and the end
// point, every chord refined as above. aus gets each point after the start,
// and whether it belongs to the last chord, the one to the end point.
template <class Ausgabe, class Platz>
void bogenlaufen(const Ellipse& e, const Pixelkasten& k, double laenge, double anfang, double ende,
                 double schritt, bool mitsehnen, Ausgabe&& aus, Platz&& platz) {
    double a = anfang;
    QPointF p = e.punkt(anfang);
    const auto sehne = [&](QPointF q) { aus(q, false); };
    const std::int64_t n = mitsehnen ? sehnenzahl(anfang, ende, schritt) : 0;
    Drehschritt drehung(anfang, schritt);
    for (std::int64_t i = 1; i <= n; ++i) {
        const double b = anfang + static_cast<double>(i) * schritt;
        const QPointF q = drehung.naechster(e, i, b);
        verfeinern(e, k, laenge, a, p, b, q, 0, sehne, platz);
        a = b, p = q;
    }
    const auto schluss = [&](QPointF q) { aus(q, true); };
    verfeinern(e, k, laenge, a, p, ende, e.punkt(ende), 0, schluss, platz);
}

constexpr auto immerplatz = [] { return true; };

// ---- Solid and help-line arcs -------------------------------------------------------

void vollbogen(Canvas& c, const Ellipse& e, double anfang, double ende, TLinientyp t) {
    const bool hilfslinie = hilfslinientyp(t);
    if (hilfslinie) hilfslinienstiftsetzen(c, t);
    const double schritt = std::clamp(winkelschritt(e, 3), 1.0, 20.0);
    Bogenlinienzug zug(c);
    zug.anfangen(e.punkt(anfang));
    const bool mitsehnen = std::abs(anfang - ende) > 1;
    bogenlaufen(
        e, sichtkasten(c, c.pen().width + 2.0), ohnelaenge, anfang, ende, schritt, mitsehnen,
        [&](QPointF p, bool) { zug.linie(p); }, immerplatz);
    if (hilfslinie) hilfslinienstiftzuruecksetzen(c);
}

// ---- Dashed arcs -----------------------------------------------------------------

double strichmassstab() {
    if (bildmassstab > 0 && std::isfinite(bildmassstab)) return bildmassstab;
    return zoomfaktor > 0 && std::isfinite(zoomfaktor) ? zoomfaktor : 1.0;
}

// The dash walk lays its pattern chord by chord, so the chords are kept
// between 1 and 3 pixels whatever the scale (and at least 0.01 degrees, which
// bounds a turn to 36,000 chords; where those are longer the visible ones
// are split).
void strichbogen(Canvas& c, const Ellipse& e, double anfang, double ende, int reihe, int w) {
    const double d = e.umfang();
    double schritt = 360.0;
    if (d >= 1) {
        schritt = std::clamp(360.0 / d * strichmassstab(), 360.0 / d, 3 * 360.0 / d);
        schritt = std::max(schritt, 0.01);
    }
    Bogenlinienzug zug(c);
    Bogenstrichlauf lauf(reihe, w);
    QPointF letzt = e.punkt(anfang);
    zug.anfangen(letzt);
    // The chord to the end point is drawn whatever the pen state.
    const auto sehne = [&](QPointF p, bool schluss) {
        const bool unten = lauf.schritt(std::hypot(p.x() - letzt.x(), p.y() - letzt.y()));
        if (unten || schluss)
            zug.linie(p);
        else
            zug.bewegen(p);
        letzt = p;
    };
    bogenlaufen(e, sichtkasten(c, c.pen().width + 2.0), 3.0, anfang, ende, schritt, true, sehne,
                immerplatz);
}

// ---- Symbol-cell arcs -----------------------------------------------------------

// The word of the round before a cell: 0 before the first one; before cell 1
// the end mark that sent the walk back, or cell 12.
std::uint16_t vorigeszellenwort(TLinientyp t, int zelle, bool erste) {
    if (erste) return 0;
    if (zelle > 1) return zellenwort(t, zelle - 1);
    const int zyklus = zellenzyklus(t);
    return zellenwort(t, zyklus < 12 ? zyklus + 1 : 12);
}

// Cells sit at fixed angle steps; only the runs of steps that can reach the
// canvas are visited, so a huge arc costs what its visible cells cost.
class Zellenbogen {
public:
    Zellenbogen(Canvas& c, const Ellipse& e, double anfang, TLinientyp t, int stift, int w,
                std::int32_t farbe)
        : c_(c), e_(e), anfang_(anfang), t_(t), stift_(stift), farbe_(farbe) {
        s_ = linienzellengroesse(stift, t, w);
        zyklus_ = zellenzyklus(t);
        const double d = e.umfang();
        schritt_ = d < 1 ? 360.0 : 360.0 / ((d / s_) * 0.5);
        k_ = sichtkasten(c, 4 * s_ + std::max(w, c.pen().width) + 2);
    }

    void zeichnen(double ende) {
        if (zyklus_ == 0 || s_ > zellengroessemax) return;
        bereich(0, schrittezahl(anfang_, ende, schritt_));
    }

private:
    double winkel(std::int64_t i) const { return anfang_ + static_cast<double>(i) * schritt_; }

    void bereich(std::int64_t i0, std::int64_t i1) {
        if (i1 <= i0) return;
        const double a0 = winkel(i0), a1 = winkel(i1);
        if (!stueckimkasten(e_, a0, e_.punkt(a0), a1, e_.punkt(a1), k_)) return;
        if (i1 - i0 <= 16) {
            for (std::int64_t i = i0; i < i1; ++i) zelle(i);
            return;
        }
        const std::int64_t mitte = i0 + (i1 - i0) / 2;
        bereich(i0, mitte);
        bereich(mitte, i1);
    }

    // The cell of step i: cells 1..zyklus repeat, the end-mark rounds between
    // them move nothing.
    void zelle(std::int64_t i) {
        const int c = static_cast<int>(i % zyklus_) + 1;
        const QPointF p1 = e_.punkt(winkel(i)), p2 = e_.punkt(winkel(i) + schritt_);
        double dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
        const double l = std::hypot(dx, dy);
        // The direction of the chord: (sin, cos) of its angle + 90 degrees.
        if (l > 0) {
            dx /= l, dy /= l;
        } else {
            dx = 1, dy = 0;
        }
        const Zellenrahmen rahmen = zellenrahmenberechnen(s_, dx, dy);
        const QPoint mitte =
            pixelpunkt(p1.x() + s_ * dx, p1.y() + s_ * dy) + zellenversatz(t_, stift_, rahmen);
        zellezeichnen(c_, mitte, rahmen, zellenwort(t_, c), vorigeszellenwort(t_, c, i == 0),
                      naechsteszellenwort(t_, c), farbe_);
    }

    Canvas& c_;
    const Ellipse& e_;
    double anfang_;
    TLinientyp t_;
    int stift_;
    std::int32_t farbe_;
    double s_ = 1, schritt_ = 360;
    int zyklus_ = 0;
    Pixelkasten k_{};
};

// ---- Filled arcs -----------------------------------------------------------------

// The outline of a filled arc: the centre unless it is the whole ellipse, the
// start point, the chord points (chords of about a pixel), the end point and
// the centre again.
std::vector<QPointF> bogenumriss(const Ellipse& e, const Pixelkasten& k, double anfang, double ende,
                                 bool voll, std::size_t grenze) {
    std::vector<QPointF> v;
    const QPointF mitte(e.cx, e.cy);
    if (!voll) v.push_back(mitte);
    v.push_back(e.punkt(anfang));
    const double schritt = std::clamp(winkelschritt(e, 1), 1.0, 20.0);
    const bool mitsehnen = std::abs(ende - anfang) > 1;
    // 365 points is the most the unrefined walk gives; refinement stays within the rest.
    bogenlaufen(
        e, k, ohnelaenge, anfang, ende, schritt, mitsehnen,
        [&](QPointF p, bool) { v.push_back(p); }, [&] { return v.size() + 400 < grenze; });
    if (!voll) v.push_back(mitte);
    return v;
}

// Sutherland-Hodgman against the box; keeps what of the area lies inside it.
std::vector<QPointF> umrissclippen(const std::vector<QPointF>& pts, const Pixelkasten& k) {
    std::vector<QPointF> ein = pts, aus;
    const auto kante = [&](auto innen, auto schnitt) {
        aus.clear();
        for (std::size_t i = 0; i < ein.size(); ++i) {
            const QPointF a = ein[i], b = ein[(i + 1) % ein.size()];
            if (innen(a)) aus.push_back(a);
            if (innen(a) != innen(b)) aus.push_back(schnitt(a, b));
        }
        std::swap(ein, aus);
    };
    const auto xschnitt = [](double x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto yschnitt = [](double y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    kante([&](QPointF p) { return p.x() >= k.x0; }, xschnitt(k.x0));
    kante([&](QPointF p) { return p.x() <= k.x1; }, xschnitt(k.x1));
    kante([&](QPointF p) { return p.y() >= k.y0; }, yschnitt(k.y0));
    kante([&](QPointF p) { return p.y() <= k.y1; }, yschnitt(k.y1));
    return ein;
}

void schlichtfuellen(Canvas& c, const Ellipse& e, double anfang, double ende, float drehung,
                     bool voll, std::int32_t farbe) {
    const auto f = static_cast<platform::COLORREF>(farbe);
    c.setPenColor(f);
    c.setBrushColor(f);
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.setPenWidth(1);
    const double r = e.rmax();
    if (drehung == 0 && anfang == 0 && ende == 360 &&
        punktsicher({std::abs(e.cx) + r, std::abs(e.cy) + r})) {
        c.ellipse(static_cast<int>(e.cx - e.rx), static_cast<int>(e.cy - e.ry),
                  static_cast<int>(e.cx + e.rx), static_cast<int>(e.cy + e.ry));
        return;
    }
    const Pixelkasten k = sichtkasten(c, 64);
    std::vector<QPointF> umriss = bogenumriss(e, k, anfang, ende, voll, punktpuffergroesse);
    if (!std::all_of(umriss.begin(), umriss.end(), punktsicher)) umriss = umrissclippen(umriss, k);
    if (umriss.empty()) return;
    std::vector<QPoint> pts;
    pts.reserve(umriss.size());
    for (QPointF p : umriss) pts.push_back(pixelpunkt(p.x(), p.y()));
    c.polygon(pts);
}

void gefuelltenbogen(Canvas& c, int stift, double cx, double cy, double rx, double ry,
                     double anfang, double ende, float drehung, TLinientyp t, std::int32_t farbe,
                     const QString& schraffurname, std::uint8_t rand, std::int32_t randfarbe,
                     std::uint8_t transparenz) {
    const bool voll = ende - anfang == 360;
    if (schraffurname.isEmpty() && rand != 1 && transparenz == 0 && texturnummer == 0) {
        schlichtfuellen(c, ellipse(cx, cy, rx, ry, drehung, true), anfang, ende, drehung, voll,
                        farbe);
        return;
    }
    const Ellipse e = ellipse(cx, cy, rx, ry, drehung, false);
    std::vector<QPointF> umriss =
        bogenumriss(e, sichtkasten(c, 64), anfang, ende, voll, punktpuffergroesse - 1);
    if (voll) umriss.push_back(umriss.front());
    for (std::size_t i = 0; i < umriss.size(); ++i) {
        punktex[i] = umriss[i].x();
        punktey[i] = umriss[i].y();
    }
    flaechezeichnen(c, static_cast<std::uint16_t>(umriss.size()), static_cast<std::int16_t>(stift),
                    t, farbe, schraffurname, rand, randfarbe, transparenz);
}

}  // namespace

// ---- The arc drawer ---------------------------------------------------------

void bogenzeichnen(Canvas& canvas, std::int16_t stift, double cx, double cy, double rx, double ry,
                   float anfang, float ende, float drehung, TLinientyp t, std::int32_t farbe,
                   const QString& schraffurname, std::uint8_t rand, std::int32_t randfarbe,
                   std::uint8_t transparenz) {
    if (!endlich(cx) || !endlich(cy) || !endlich(rx) || !endlich(ry) || !endlich(anfang) ||
        !endlich(ende) || !std::isfinite(drehung))
        return;
    // More than a turn draws nothing new, and would only make the walk long.
    if (double(ende) - double(anfang) > 360) ende = anfang + 360.0f;
    // The walk runs on angles near zero, where its steps keep their precision.
    double a0 = anfang, a1 = ende;
    if (std::abs(a0) > 360) {
        const double umlaeufe = 360 * std::floor(a0 / 360);
        a0 -= umlaeufe, a1 -= umlaeufe;
    }
    const int s = stifttabellennummer(stift);
    int w = 1;
    if (vorschauaktiv) {
        t = 1;  // the tool's XOR pen and brush stay as they are
    } else {
        w = linienstiftbreite(s, t);
        canvas.setPenColor(static_cast<platform::COLORREF>(farbe));
        canvas.setBrushStyle(platform::BrushStyle::Clear);
        canvas.setPenWidth(w);
    }
    if (t == 11) {
        musterbogenzeichnen(canvas, w, cx, cy, rx, ry, anfang, ende, drehung);
    } else if (freihandtyp(t)) {
        freihandbogenzeichnen(canvas, static_cast<std::uint8_t>(s), cx, cy, rx, ry, anfang, ende,
                              drehung, static_cast<std::uint8_t>(t), farbe);
    } else if (t < 0) {
        gefuelltenbogen(canvas, s, cx, cy, rx, ry, a0, a1, drehung, t, farbe, schraffurname, rand,
                        randfarbe, transparenz);
    } else {
        const Ellipse e = ellipse(cx, cy, rx, ry, drehung, true);
        if (t == 1 || hilfslinientyp(t))
            vollbogen(canvas, e, a0, a1, t);
        else if (zellentyp(t))
            Zellenbogen(canvas, e, a0, t, s, w, farbe).zeichnen(a1);
        else if (strichtyp(t))
            strichbogen(canvas, e, a0, a1, linienstrichreihe(t), w);
        // 0, 33..40, 43..49 and 125 up draw nothing
    }
}

// ---- Shared with the curve drawer ---------------------------------------------

Bogenstrichlauf::Bogenstrichlauf(int reihe, int stiftbreite)
    : reihe_(reihe >= 1 && reihe <= strichmusterreihen ? reihe : 0) {
    anzahl_ = strichreiheneintraege(reihe_);
    faktor_ = reihe_ <= 9 ? stiftbreite : 1.0 / strichmassstab();
}

double Bogenstrichlauf::strich() const {
    return strichlaengen(reihe_, k_) * faktor_;
}

bool Bogenstrichlauf::schritt(double laenge) {
    const bool zeichnen = unten_;
    summe_ += laenge;
    if (summe_ > strich()) {
        ++k_;
        summe_ = 0;
        unten_ = !unten_;
        if (k_ > anzahl_) {
            k_ = 1;
            unten_ = true;
        }
    }
    return zeichnen;
}

Bogenlinienzug::Bogenlinienzug(Canvas& canvas) : canvas_(canvas) {
    const Pixelkasten k = sichtkasten(canvas, canvas.pen().width + 2.0);
    x0_ = k.x0, y0_ = k.y0, x1_ = k.x1, y1_ = k.y1;
}

void Bogenlinienzug::anfangen(QPointF p) {
    bewegen(p);
    aufcanvas_ = punktsicher(letzt_);
    if (aufcanvas_) canvas_.moveTo(static_cast<int>(letzt_.x()), static_cast<int>(letzt_.y()));
}

void Bogenlinienzug::bewegen(QPointF p) {
    letzt_ = {platform::roundEven(p.x()), platform::roundEven(p.y())};
    aufcanvas_ = false;
}

void Bogenlinienzug::linie(QPointF p) {
    const QPointF a = letzt_;
    const QPointF b(platform::roundEven(p.x()), platform::roundEven(p.y()));
    if (b == a) return;
    letzt_ = b;
    if (std::max(a.x(), b.x()) < x0_ || std::min(a.x(), b.x()) > x1_ ||
        std::max(a.y(), b.y()) < y0_ || std::min(a.y(), b.y()) > y1_) {
        aufcanvas_ = false;  // the chord cannot show
        return;
    }
    if (punktsicher(a) && punktsicher(b)) {
        if (!aufcanvas_) canvas_.moveTo(static_cast<int>(a.x()), static_cast<int>(a.y()));
        canvas_.lineTo(static_cast<int>(b.x()), static_cast<int>(b.y()));
        aufcanvas_ = true;
        return;
    }
    pixelliniezeichnen(canvas_, a.x(), a.y(), b.x(), b.y());
    aufcanvas_ = punktsicher(b);
}
