/*
 * Finds where a line meets an arc, a polygon or a curve, and where two arcs meet, by replacing the
 * curved shapes with short straight chords and crossing those. The results go into the shared
 * schnittanzahl, schnittpunkt1 and schnittpunkt2, which each search clears first. The wrappers
 * registered at the end copy them into a returned value, so a caller of the bare functions has to
 * read the shared values before the next search.
 */
#include "interaction/schnittobjekte.h"

#include <algorithm>
#include <cmath>

#include "interaction/schnittpunktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/kurven.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"

namespace {

// A damaged arc record cannot make the walk endless.
constexpr int maxsehnen = 3600;

struct Bogenwerte {
    double cx = 0, cy = 0, r1 = 0, r2 = 0;
    float anfang = 0, ende = 0, drehung = 0;
};

// Also leaves the radii and angles in the shared arc variables. When two arcs are read, the values
// of the second remain there.
Bogenwerte bogenwertelesen(std::int32_t slot) {
    Bogenwerte b;
    boglesen(slot, b.cx, b.cy, b.r1, b.r2, b.anfang, b.ende, b.drehung);
    radiusx = b.r1;
    radiusy = b.r2;
    startwinkel = b.anfang;
    endwinkel = b.ende;
    return b;
}

// Same formula as for the snap points, but the angle is cut to float before the sine and cosine
// are taken.
void bogenpunkt(const Bogenwerte& b, double a, double& x, double& y) {
    const double u = b.r1 * cosinusgrad(static_cast<float>(a));
    const double v = -b.r2 * sinusgrad(static_cast<float>(a));
    const double cw = cosinusgrad(b.drehung), sw = sinusgrad(b.drehung);
    x = b.cx + u * cw + v * sw;
    y = b.cy + v * cw - u * sw;
}

// Calls sehne(a0, a1) for the chords from anfang in steps of schritt, the
// last ending at the first angle at or beyond ende.
template <class F>
void sehnenlaufen(double anfang, double ende, double schritt, F&& sehne) {
    double vorher = anfang;
    for (int k = 1; k <= maxsehnen; ++k) {
        // Multiplying instead of adding the step each time keeps rounding errors from piling up.
        // An arc from 0 to 10.5 in steps of 1 ends at 11, so the last chord can overshoot by less
        // than one step.
        const double a = anfang + k * schritt;
        sehne(vorher, a);
        if (a >= ende) return;
        vorher = a;
    }
}

void ergebnisleeren() {
    // Only the count is cleared. The old coordinates stay, so a point is valid only up to
    // schnittanzahl.
    schnittanzahl = 0;
}

// The first two distinct points (in whole stored units) are kept.
void behalten(double x, double y) {
    if (schnittanzahl == 0) {
        schnittpunkt1x = x;
        schnittpunkt1y = y;
        schnittanzahl = 1;
    } else if (schnittanzahl == 1) {
        // Neighbouring chords can both report a crossing at their joint. Points such as 100.2 and
        // 100.4 both round to 100 and count once.
        if (platform::round64(x) == platform::round64(schnittpunkt1x) &&
            platform::round64(y) == platform::round64(schnittpunkt1y))
            return;
        schnittpunkt2x = x;
        schnittpunkt2y = y;
        schnittanzahl = 2;
    }
}

bool imbereich(double v, double a, double b, double rand) {
    // Accepts the two ends in either order.
    return std::min(a, b) - rand <= v && v <= std::max(a, b) + rand;
}

struct Gerade {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Gerade geradelesen(std::int32_t slot) {
    Gerade g;
    linienkoordinatenlesen(slot, g.x1, g.y1, g.x2, g.y2);
    hilfslinieclip(slot, g.x1, g.y1, g.x2, g.y2);
    return g;
}

// The line against the chord (ax, ay)-(bx, by), its ranges widened by rand.
void sehneschneiden(const Gerade& g, double ax, double ay, double bx, double by, double rand) {
    double x = 0, y = 0;
    if (!geradenschnittpunkt(x, y, g.x1, g.y1, g.x2, g.y2, ax, ay, bx, by)) return;
    // Only the chord's range is checked, not the line's, so a crossing on the extension of the
    // line is kept as well.
    if (imbereich(x, ax, bx, rand) && imbereich(y, ay, by, rand)) behalten(x, y);
}

int bogenketten(const Bogenwerte& b, std::array<float, sehnenpunkteplaetze>& xs,
                std::array<float, sehnenpunkteplaetze>& ys) {
    int n = 0;
    const auto setzen = [&](double a) {
        double x, y;
        bogenpunkt(b, a, x, y);
        xs[n] = static_cast<float>(x);
        ys[n] = static_cast<float>(y);
        ++n;
    };
    setzen(b.anfang);
    sehnenlaufen(b.anfang, b.ende, 1.0, [&](double, double a) {
        // The chain is cut off when the arrays are full. An arc from 0 to 90 gives 91 points,
        // which form 90 chords.
        if (n < sehnenpunkteplaetze) setzen(a);
    });
    return n;
}

struct Kasten {
    double xmin, xmax, ymin, ymax;
};

Kasten bogenkasten(const Bogenwerte& b) {
    // Using the larger radius both ways covers the ellipse at any rotation. Start and end are
    // ignored, so the box can be larger than the arc.
    const double m = std::max(b.r1, b.r2);
    return {b.cx - m, b.cx + m, b.cy - m, b.cy + m};
}

Schnittpunkte ergebnis() {
    return {schnittanzahl, schnittpunkt1x, schnittpunkt1y, schnittpunkt2x, schnittpunkt2y};
}

}  // namespace

void schnittliniebogen(void*, std::int32_t linie, std::int32_t bogen) {
    ergebnisleeren();
    if (!liniensatz(linie) || !bogensatz(bogen)) return;
    const Gerade g = geradelesen(linie);
    Bogenwerte b = bogenwertelesen(bogen);
    // For these tools the arc counts as the full ellipse, and the shared angles are changed along
    // with the local ones.
    if (aktwerkzeug == 106 || aktwerkzeug == 203) {
        b.anfang = startwinkel = 0.0f;
        b.ende = endwinkel = 360.0f;
    }
    // Arcs shorter than 10 degrees get finer chords, which also limits the overshoot at the end to
    // less than 0.1 degrees.
    const double schritt = std::fabs(double(b.ende) - b.anfang) < 10.0 ? 0.1 : 1.0;
    sehnenlaufen(b.anfang, b.ende, schritt, [&](double a0, double a1) {
        double x0, y0, x1, y1;
        bogenpunkt(b, a0, x0, y0);
        bogenpunkt(b, a1, x1, y1);
        // The range is widened by the chord's own length. A tangent line touches the arc but can
        // run just outside the chords, and this slack still finds it on the extension of a
        // neighbouring chord.
        sehneschneiden(g, x0, y0, x1, y1, std::hypot(x1 - x0, y1 - y0));
    });
}

void schnittliniekurve(void*, std::int32_t linie, std::int32_t kurve) {
    ergebnisleeren();
    if (!liniensatz(linie) || kurve < 1 || kurve > objektanzahl) return;
    const Gerade g = geradelesen(linie);
    if (objektarten[kurve] == oaPolygon) {
        std::uint16_t n = 0;
        polygonlesen(kurve, n);
        // Polygon points count from 0 here, while the computed curve points further down count
        // from 1 up to and including kurvenpunktanzahl.
        for (int i = 0; i + 1 < n; ++i)
            sehneschneiden(g, punktex[i], punktey[i], punktex[i + 1], punktey[i + 1], 0.0);
        kurvenpunktanzahl = n;
        return;
    }
    if (!slotkurveberechnen(kurve, 1.0, 0.0, 0.0, 1)) return;
    for (int i = 1; i < kurvenpunktanzahl; ++i)
        sehneschneiden(g, kurvenpunktex[i], kurvenpunktey[i], kurvenpunktex[i + 1],
                       kurvenpunktey[i + 1], 0.0);
}

void schnittbogenbogen(void*, std::int32_t bogena, std::int32_t bogenb) {
    ergebnisleeren();
    if (!bogensatz(bogena) || !bogensatz(bogenb)) return;
    const Bogenwerte a = bogenwertelesen(bogena);
    const Kasten ka = bogenkasten(a);
    const int na = bogenketten(a, sehnenpunktex, sehnenpunktey);
    const Bogenwerte b = bogenwertelesen(bogenb);
    const Kasten kb = bogenkasten(b);
    // Arcs whose boxes do not meet end here with a count of 0, before the second chain is built.
    if (ka.xmax < kb.xmin || kb.xmax < ka.xmin || ka.ymax < kb.ymin || kb.ymax < ka.ymin) return;
    const int nb = bogenketten(b, sehnenpunktex2, sehnenpunktey2);
    // A crossing at a chord joint is found by both chords there; points
    // equal in whole stored units count once.
    for (int i = 0; i + 1 < na; ++i) {
        const double ax = sehnenpunktex[i], ay = sehnenpunktey[i];
        const double bx = sehnenpunktex[i + 1], by = sehnenpunktey[i + 1];
        for (int j = 0; j + 1 < nb; ++j) {
            const double cx = sehnenpunktex2[j], cy = sehnenpunktey2[j];
            const double dx = sehnenpunktex2[j + 1], dy = sehnenpunktey2[j + 1];
            // Two full circles give about 130000 chord pairs, so most are sorted out by comparing
            // ranges before a crossing is computed.
            if (std::max(cx, dx) < std::min(ax, bx) || std::max(ax, bx) < std::min(cx, dx) ||
                std::max(cy, dy) < std::min(ay, by) || std::max(ay, by) < std::min(cy, dy))
                continue;
            double x = 0, y = 0;
            if (!geradenschnittpunkt(x, y, ax, ay, bx, by, cx, cy, dx, dy)) continue;
            // No slack here: the crossing has to lie on both chords.
            if (!imbereich(x, ax, bx, 0) || !imbereich(y, ay, by, 0) || !imbereich(x, cx, dx, 0) ||
                !imbereich(y, cy, dy, 0))
                continue;
            const auto gleich = [](double p, double q) {
                return platform::round64(p) == platform::round64(q);
            };
            if (schnittanzahl >= 1 && gleich(x, schnittpunkt1x) && gleich(y, schnittpunkt1y))
                continue;
            if (schnittanzahl >= 2 && gleich(x, schnittpunkt2x) && gleich(y, schnittpunkt2y))
                continue;
            // The count goes on past 2 while only the first two points are stored, so it must not
            // be used as an index to them.
            ++schnittanzahl;
            if (schnittanzahl == 1) {
                schnittpunkt1x = x;
                schnittpunkt1y = y;
            } else if (schnittanzahl == 2) {
                schnittpunkt2x = x;
                schnittpunkt2y = y;
            }
        }
    }
}

// Each wrapper runs its search and then returns a copy of the shared result, which stays valid
// when the next search overwrites the original.
void schnittobjekteanmelden() {
    schnittroutinen.liniebogen = [](std::int32_t l, std::int32_t b) {
        schnittliniebogen(nullptr, l, b);
        return ergebnis();
    };
    schnittroutinen.liniekurve = [](std::int32_t l, std::int32_t k) {
        schnittliniekurve(nullptr, l, k);
        return ergebnis();
    };
    schnittroutinen.bogenbogen = [](std::int32_t a, std::int32_t b) {
        schnittbogenbogen(nullptr, a, b);
        return ergebnis();
    };
}
