/*
 * Draws strokes that are composed of other primitives: freehand lines and arcs, made by jittering
 * a few control points and laying a spline through them, and dotted ones, made of pattern-filled
 * discs. The overloads without a seed derive one from the geometry in stored units and call the
 * seeded overload, which fills punktex/punktey in a fixed order of random draws and hands them to
 * kurvezeichnen. Straight freehand lines put the shared point buffers back afterwards, while arcs
 * leave their points in them. The dotted routines stamp discs along the path and use no buffers.
 */
#include "render/freihandlinien.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/kurvenzeichnen.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"

using platform::Canvas;
using platform::roundEven;

// ---- Settings -------------------------------------------------------------------

double freihandueberstand() {
    return freihandueberstandrelativ != 0 ? freihandueberstandteiler : freihandueberstandmm;
}

void freihandlinien_init() {
    freihandauslenkungsfaktor = 3.0;
    freihandauslenkungen = 8.0;
    freihandueberstandteiler = 10.0;
    freihandueberstandmm = 3.0;
    freihandueberstandrelativ = 1;
    freihandbeschleunigt = 0;
}

namespace {

// More deflections than this are taken as this many; the dialog allows 20.
constexpr int maxauslenkungen = 1000;

// ---- Seeds and jitter -------------------------------------------------------------

// splitmix64: small, fast and the same on every platform.
std::uint64_t mischen(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Folds a stored-unit value into the seed. Values are taken to 1/16 unit on
// a grid shifted off the round numbers drawings are made of, so the small
// error of going from pixels back to stored units cannot flip a step.
std::uint64_t saatmischen(std::uint64_t h, double v) {
    // For example 100.0 becomes 1600.37 and then step 1600; an error of 0.01 units moves that only
    // between 1600.21 and 1600.53, still the same step. Without the shift, 99.999 would fall into
    // step 1599.
    const auto q = static_cast<std::uint64_t>(platform::round64(std::floor(v * 16.0 + 0.37)));
    return mischen(h ^ q);
}

// Falls back to zoomfaktor without storing it. The drawing routines make the same choice when they
// fill bildmassstab, so the seed does not depend on whether it is computed before or after that.
double speichermassstab() {
    return bildmassstab != 0 ? bildmassstab : zoomfaktor;
}

std::uint64_t bogensaat(double cx, double cy, double rx, double ry, float anfang, float ende,
                        float drehung, std::uint8_t typ) {
    const double m = speichermassstab();
    std::uint64_t h = mischen(0xB0C0ull + typ);
    // Centre coordinates are positions and need the origin added; radii are lengths and are only
    // scaled, and the angles do not depend on the scale at all.
    for (double v : {cx * m + bildursprungx, cy * m + bildursprungy, rx * m, ry * m, double(anfang),
                     double(ende), double(drehung)})
        h = saatmischen(h, v);
    return h;
}

// Displacements r = 0 .. A - 1 for an amplitude A, drawn from the seed.
class Zittern {
public:
    Zittern(std::uint64_t saat, double amplitude) : zustand_(saat), amplitude_(amplitude) {}
    double naechstes() {
        zustand_ = mischen(zustand_);
        // The top 53 bits, the precision of a double, give u in [0, 1); 1 itself cannot occur, so
        // the result stays below the amplitude.
        const double u = static_cast<double>(zustand_ >> 11) * 0x1.0p-53;
        return std::floor(u * amplitude_);
    }
    // The jitter runs along the screen diagonal: + r in x, - r in y.
    void setzen(int i, double x, double y) {
        const double r = naechstes();
        punktex[i] = x + r;
        punktey[i] = y - r;
    }

private:
    std::uint64_t zustand_;
    double amplitude_;
};

double amplitude(std::uint8_t typ, double bezug) {
    // A length of 200 at 3 percent gives 6, so displacements 0 to 5. A length of 16 gives 0.48,
    // rounded to 0 and raised to 1, which allows only displacement 0: very short lines get no
    // jitter.
    const double faktor = typ == 41 ? 3.0 : typ == 42 ? 7.0 : freihandauslenkungsfaktor;
    const double a = roundEven(bezug / 100.0 * faktor);
    return a >= 1 ? a : 1.0;
}

// ---- The curve through the control points --------------------------------------

// Draws the B-spline of order k over the n control points in punktex/punktey
// as a solid curve; the accelerated display flattens it with one segment per
// control point.
void freihandkurvezeichnen(Canvas& c, int n, int k, std::uint8_t stift, std::int32_t farbe) {
    // A program-wide switch, so it is set before the call and put to 1 afterwards in both display
    // modes.
    kurvenverfeinerung = freihandbeschleunigt != 0 ? 0 : 1;
    kurvezeichnen(c, n, k, stift, 0, farbe, {}, 0, 0, 0, 0);
    kurvenverfeinerung = 1;
}

// Puts the cells 0..n of the point buffers and punktanzahl back on exit.
class Punktsicherung {
public:
    // Takes n + 1 cells because kurvezeichnen writes a copy of the last control point at index n.
    // The object must be created before the first point is written and outlive the drawing call.
    explicit Punktsicherung(int n)
        : x_(punktex.begin(), punktex.begin() + n + 1),
          y_(punktey.begin(), punktey.begin() + n + 1),
          anzahl_(punktanzahl) {}
    ~Punktsicherung() {
        std::copy(x_.begin(), x_.end(), punktex.begin());
        std::copy(y_.begin(), y_.end(), punktey.begin());
        punktanzahl = anzahl_;
    }
    Punktsicherung(const Punktsicherung&) = delete;
    Punktsicherung& operator=(const Punktsicherung&) = delete;

private:
    std::vector<double> x_, y_;
    std::uint16_t anzahl_;
};

// ---- Arcs -------------------------------------------------------------------------

// The point of the ellipse at angle a, as the arc drawer computes it.
QPointF bogenpunkt(double cx, double cy, double rx, double ry, float drehung, double a) {
    const auto w = static_cast<float>(a);
    // Screen y grows downwards, hence the minus: with centre (100, 100), radii 50 and 30 and no
    // rotation, 0 degrees gives (150, 100) and 90 degrees gives (100, 70).
    const double u = rx * cosinusgrad(w), v = -ry * sinusgrad(w);
    const double cr = cosinusgrad(drehung), sr = sinusgrad(drehung);
    return {roundEven(cx + cr * u + sr * v), roundEven(cy - sr * u + cr * v)};
}

bool endlich(std::initializer_list<double> werte) {
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// ---- Freehand lines ------------------------------------------------------------

std::uint64_t freihandsaat(double x1, double y1, double x2, double y2, TLinientyp linientyp) {
    const double m = speichermassstab();
    std::uint64_t h = mischen(0xF4E1ull + static_cast<std::uint16_t>(linientyp));
    for (double v : {x1 * m + bildursprungx, y1 * m + bildursprungy, x2 * m + bildursprungx,
                     y2 * m + bildursprungy})
        h = saatmischen(h, v);
    return h;
}

void freihandliniezeichnen(Canvas& canvas, std::uint8_t stift, double x1, double y1, double x2,
                           double y2, std::uint8_t linientyp, std::int32_t farbe) {
    freihandliniezeichnen(canvas, stift, x1, y1, x2, y2, linientyp, farbe,
                          freihandsaat(x1, y1, x2, y2, linientyp));
}

// Control point 0 is the overshoot at the start, 1 to N + 2 run evenly from end to end, and N + 3
// is the overshoot at the far end. With length 180, 8 deflections, divisor 10 and factor 3, the
// spacing g is 20 and the overshoot 18: twelve points at -18, 0, 20 and so on to 180, then 198,
// each displaced by 0 to 4 pixels.
void freihandliniezeichnen(Canvas& canvas, std::uint8_t stift, double x1, double y1, double x2,
                           double y2, std::uint8_t linientyp, std::int32_t farbe,
                           std::uint64_t saat) {
    if (!endlich({x1, y1, x2, y2})) return;
    if (bildmassstab == 0) bildmassstab = zoomfaktor;
    const double X1 = roundEven(x1), Y1 = roundEven(y1), X2 = roundEven(x2), Y2 = roundEven(y2);
    const double len = std::hypot(X2 - X1, Y2 - Y1);
    // Equal points head along the x axis, as their direction angle is 0.
    const double dx = len > 0 ? (X2 - X1) / len : 1.0, dy = len > 0 ? (Y2 - Y1) / len : 0.0;
    const double L = roundEven(std::hypot(x2 - x1, y2 - y1));
    const bool fest = linientyp == 41 || linientyp == 42;
    const double n = fest ? 10.0 : roundEven(freihandauslenkungen);
    // Limited before the cast, so a huge setting cannot overflow int; a negative or NaN setting
    // gives no deflections and leaves four control points.
    const int N = n >= 0 ? static_cast<int>(std::min<double>(n, maxauslenkungen)) : 0;
    const double g = L / (N + 1);
    // bildmassstab is stored units per pixel, so 5.0 at a scale of 0.25 becomes 20 pixels.
    double e = linientyp == 41                  ? 5.0 / bildmassstab
               : linientyp == 42                ? 10.0 / bildmassstab
               : freihandueberstandrelativ != 0 ? L / freihandueberstandteiler
                                                : freihandueberstandmm / bildmassstab;
    if (!std::isfinite(e)) e = 0;  // a scale or divisor of 0

    const Punktsicherung sicherung(N + 4);
    Zittern z(saat, amplitude(linientyp, L));
    // Each call uses up one random number. The two overshoot points come first, then the inner
    // ones; another order would give the numbers to other points and change the look of existing
    // lines.
    z.setzen(0, X1 - roundEven(e * dx), Y1 - roundEven(e * dy));
    z.setzen(N + 3, X2 + roundEven(e * dx), Y2 + roundEven(e * dy));
    for (int i = 0; i <= N + 1; ++i)
        z.setzen(1 + i, roundEven(X1 + i * g * dx), roundEven(Y1 + i * g * dy));
    freihandkurvezeichnen(canvas, N + 4, N + 4, stift, farbe);
}

void freihandbogenzeichnen(Canvas& canvas, std::uint8_t stift, double cx, double cy, double rx,
                           double ry, float anfang, float ende, float drehung,
                           std::uint8_t linientyp, std::int32_t farbe) {
    freihandbogenzeichnen(canvas, stift, cx, cy, rx, ry, anfang, ende, drehung, linientyp, farbe,
                          bogensaat(cx, cy, rx, ry, anfang, ende, drehung, linientyp));
}

void freihandbogenzeichnen(Canvas& canvas, std::uint8_t stift, double cx, double cy, double rx,
                           double ry, float anfang, float ende, float drehung,
                           std::uint8_t linientyp, std::int32_t farbe, std::uint64_t saat) {
    if (!endlich({cx, cy, rx, ry, anfang, ende, drehung})) return;
    if (bildmassstab == 0) bildmassstab = zoomfaktor;
    Zittern z(saat, amplitude(linientyp, (rx + ry) / 2));
    const double CX = roundEven(cx), CY = roundEven(cy), RX = roundEven(rx), RY = roundEven(ry);
    // One turn at most: a longer sweep would only go round again.
    const double bis = std::min<double>(ende, anfang + 360.0) - 9.0;
    QPointF letzter = bogenpunkt(CX, CY, RX, RY, drehung, anfang);
    int s = 0;
    double a = anfang;
    int i = 0;
    do {
        a = anfang + 9.0 * ++i;
        const QPointF p = bogenpunkt(CX, CY, RX, RY, drehung, a);
        // On a tiny arc several steps can round to the same pixel; those are skipped and use no
        // random number.
        if (p != letzter) z.setzen(s++, p.x(), p.y());
        letzter = p;
    } while (a < bis);
    const QPointF p = bogenpunkt(CX, CY, RX, RY, drehung, ende);
    z.setzen(s++, p.x(), p.y());
    punktanzahl = static_cast<std::uint16_t>(s);
    freihandkurvezeichnen(canvas, s, s - 1, stift, farbe);
}

// ---- Dotted lines ----------------------------------------------------------------

const QImage& punktmuster() {
    // Built once at the first call and kept until the program ends, so the reference stays valid.
    // Each letter is one pixel; K has no case of its own and becomes black through the default.
    static const QImage bild = [] {
        static constexpr const char* zeilen[8] = {"WOWOWWOW", "WBOOOOOW", "OOBOOOOO", "OKBLKOOW",
                                                  "WWOOOOKO", "OOWKKWOW", "WOKWOOWW", "WOWOWOWL"};
        QImage b(8, 8, QImage::Format_BGR888);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                switch (zeilen[y][x]) {
                    case 'W':
                        b.setPixelColor(x, y, QColor(255, 255, 255));
                        break;
                    case 'O':
                        b.setPixelColor(x, y, QColor(32, 32, 0));
                        break;
                    case 'L':
                        b.setPixelColor(x, y, QColor(64, 64, 0));
                        break;
                    case 'B':
                        b.setPixelColor(x, y, QColor(96, 96, 255));
                        break;
                    default:
                        b.setPixelColor(x, y, QColor(0, 0, 0));
                        break;
                }
            }
        }
        return b;
    }();
    return bild;
}

namespace {

// Pattern brush, no outline, copy mode while the discs are drawn; the pen
// style, pen mode and brush come back afterwards.
class Musterpinsel {
public:
    explicit Musterpinsel(Canvas& c)
        : c_(c), stil_(c.pen().style), modus_(c.pen().mode), pinsel_(c.brush()) {
        c.setBrushPattern(punktmuster());
        c.setPenStyle(platform::PenStyle::Null);
        c.setPenMode(platform::PenMode::Copy);
    }
    ~Musterpinsel() {
        c_.setPenStyle(stil_);
        c_.setPenMode(modus_);
        c_.setBrush(pinsel_);
    }
    Musterpinsel(const Musterpinsel&) = delete;
    Musterpinsel& operator=(const Musterpinsel&) = delete;

    // x and y are the top-left corner of the disc's box, not its centre; a caller that wants it
    // centred subtracts the radius first.
    void scheibe(double x, double y, int groesse) {
        const QPoint p = pixelpunkt(x, y);
        c_.ellipse(p.x(), p.y(), p.x() + groesse, p.y() + groesse);
    }

private:
    Canvas& c_;
    platform::PenStyle stil_;
    platform::PenMode modus_;
    platform::Brush pinsel_;
};

}  // namespace

void musterliniezeichnen(Canvas& canvas, std::int32_t groesse, double x1, double y1, double x2,
                         double y2) {
    if (!endlich({x1, y1, x2, y2})) return;
    Musterpinsel pinsel(canvas);
    groesse = std::max(groesse, 2);
    const double X1 = roundEven(x1), Y1 = roundEven(y1);
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double dx = len > 0 ? (x2 - x1) / len : 1.0, dy = len > 0 ? (y2 - y1) / len : 0.0;
    const double L = roundEven(len);
    // Counts steps of half a diameter. Diameter 4 on length 50 gives 24 steps of 2, so 25 discs
    // with the last centre at 48.
    const double N = 2.0 * std::trunc(L / groesse);
    const double h = groesse / 2.0;
    // Only the discs whose centre can reach the canvas.
    double ta = 0, tb = N * h;
    if (!sichtbereich(canvas, groesse + 2.0, X1, Y1, dx, dy, ta, tb)) return;
    // Rounding up to a whole step keeps the discs of a partly visible line where they would be
    // without clipping: ta = 101 with h = 2 starts at step 51, distance 102.
    const double erste = std::ceil(ta / h);
    const auto anzahl = static_cast<std::int64_t>(std::floor(tb / h) - erste);
    for (std::int64_t i = 0; i <= anzahl; ++i) {
        const double m = (erste + static_cast<double>(i)) * h;
        pinsel.scheibe(X1 + m * dx - h, Y1 + m * dy - h, groesse);
    }
}

void musterbogenzeichnen(Canvas& canvas, std::int32_t groesse, double cx, double cy, double rx,
                         double ry, float anfang, float ende, float drehung) {
    if (!endlich({cx, cy, rx, ry, anfang, ende, drehung})) return;
    Musterpinsel pinsel(canvas);
    const double CX = roundEven(cx), CY = roundEven(cy), RX = roundEven(rx), RY = roundEven(ry);
    // Approximates the circumference, exactly so for a circle. The step aims at one pixel of path:
    // radius 10 gives 62.8 pixels and 5.7 degrees. Radius 100 would need 0.57 degrees and gets the
    // lower limit of 1, so a turn takes at most about 360 steps.
    const double D = std::numbers::pi * (std::abs(RX) + std::abs(RY));
    const double schritt = std::clamp(D < 1 ? 360.0 : 360.0 / D, 1.0, 20.0);
    const double bis = std::min<double>(ende, anfang + 360.0) - schritt;
    QPointF letzter = bogenpunkt(CX, CY, RX, RY, drehung, anfang);
    double a = anfang;
    int i = 0;
    do {
        a = anfang + schritt * ++i;
        const QPointF p = bogenpunkt(CX, CY, RX, RY, drehung, a);
        if (p != letzter) pinsel.scheibe(p.x(), p.y(), groesse);
        letzter = p;
    } while (a < bis);
    const QPointF p = bogenpunkt(CX, CY, RX, RY, drehung, ende);
    pinsel.scheibe(p.x(), p.y(), groesse);
}
