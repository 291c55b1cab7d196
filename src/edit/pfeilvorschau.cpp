#include "edit/pfeilvorschau.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "edit/pfeilfunktionen.h"
#include "files/einstellungsgruppen.h"
#include "interaction/koordinaten.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/auswahlverschieben.h"
#include "model/auswahlvorschau.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "render/kurvenzeichnen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/ueberlagerungen.h"
#include "tools/familienhilfen.h"

using platform::Canvas;
using platform::round32;

namespace {

// ---- The view ---------------------------------------------------------------------

double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}

// Left, top, right, bottom in surface pixels: the selection box, or the
// sheet while it is dragged by its edge.
struct Kasten {
    double l, t, r, b;
};

Kasten kasten() {
    const double z = zoom();
    if (blattverschieben == 1)
        return {(blattlinks - ursprungx) / z, (blattoben - ursprungy) / z,
                (double(blattlinks) + blattbreite - ursprungx) / z,
                (double(blattoben) + blatthoehe - ursprungy) / z};
    return {(auswahlxmin - ursprungx) / z, (auswahlymin - ursprungy) / z,
            (auswahlxmax - ursprungx) / z, (auswahlymax - ursprungy) / z};
}

// ---- Handles of the marked object (1-based; the list holds stored / zoom) --------

Punktpuffer& griffex = punktpuffer[5];
Punktpuffer& griffey = punktpuffer[6];

int griffe() {
    return std::clamp<std::int32_t>(griffanzahl, 0, punktpuffergroesse);
}

struct Punkt {
    double x, y;
};

Punkt griff(int k) {
    const double z = zoom();
    return {griffex[k - 1] - ursprungx / z, griffey[k - 1] - ursprungy / z};
}

void griffsetzen(int k, Punkt p) {
    const double z = zoom();
    griffex[k - 1] = p.x + ursprungx / z;
    griffey[k - 1] = p.y + ursprungy / z;
}

// ---- Drawing ----------------------------------------------------------------------

QPoint pixel(Punkt p) {
    return {round32(p.x), round32(p.y)};
}

void strecke(Canvas& c, Punkt a, Punkt b) {
    const QPoint p = pixel(a), q = pixel(b);
    c.moveTo(p.x(), p.y());
    c.lineTo(q.x(), q.y());
}

// The open polyline through the points, or closed back to the first.
void zug(Canvas& c, std::initializer_list<Punkt> punkte, bool geschlossen = false) {
    if (punkte.size() == 0) return;
    const QPoint a = pixel(*punkte.begin());
    c.moveTo(a.x(), a.y());
    for (auto it = punkte.begin() + 1; it != punkte.end(); ++it) {
        const QPoint p = pixel(*it);
        c.lineTo(p.x(), p.y());
    }
    if (geschlossen) c.lineTo(a.x(), a.y());
}

void rechteck(Canvas& c, Punkt a, Punkt b) {
    c.rectangle(round32(a.x), round32(a.y), round32(b.x), round32(b.y));
}

// The rubber-band pen the cursor cross leaves; set afresh for every figure,
// so that drawing and erasing start alike whatever was drawn in between.
void gummibandstift(Canvas& c) {
    c.setPen({xorfarbe(fadenkreuzfarbe), 1, platform::PenStyle::Solid, platform::PenMode::Xor});
    c.setBrushStyle(platform::BrushStyle::Clear);
}

// A curve through the renderer's curve drawer with the caller's pen.
template <class F>
void kurvenvorschau(F&& zeichnen) {
    const std::uint8_t alt = vorschauaktiv;
    vorschauaktiv = 1;
    zeichnen();
    vorschauaktiv = alt;
}

// ---- Tool 606: the edges of the marked object at the dragged handle --------------

std::int32_t markiertesobjekt() {
    const std::int32_t s = gewaehltesobjekt1;
    return s >= 1 && s <= objektende ? s : 0;
}

// A polygon whose last point is not its first has a handle per point and
// no closing edge.
bool offenespolygon(std::int32_t slot) {
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d || d->anzahl < 2 || d->x.size() < d->anzahl || d->y.size() < d->anzahl) return false;
    const int n = d->anzahl - 1;
    return d->x[0] != d->x[n] || d->y[0] != d->y[n];
}

// The edges of a ring of m handles (or an open chain) that meet handle k.
void nachbarkanten(Canvas& c, int k, int m, bool offen, Punkt p) {
    if (m < 2 || k < 1 || k > m) return;
    if (offen) {
        if (k == 1)
            strecke(c, p, griff(2));
        else if (k == m)
            strecke(c, griff(m - 1), p);
        else
            zug(c, {griff(k - 1), p, griff(k + 1)});
        return;
    }
    const int vor = k == 1 ? m : k - 1, nach = k == m ? 1 : k + 1;
    zug(c, {griff(vor), p, griff(nach)});
}

void bitmapgriff(Canvas& c, int k, Punkt p, bool ziehen) {
    if (griffe() < 4) return;
    const Punkt h1 = griff(1), h2 = griff(2), h3 = griff(3);
    switch (k) {
        case 1:
            if (ziehen) griffsetzen(4, {h2.x + h3.x - p.x, h2.y + h3.y - p.y});
            zug(c, {p, h2, griff(4), h3}, true);
            break;
        case 2:
            if (ziehen) griffsetzen(4, {h3.x + p.x - h1.x, h3.y + p.y - h1.y});
            zug(c, {p, griff(4), h3, h1}, true);
            break;
        case 3:
            if (ziehen) griffsetzen(4, {p.x + h2.x - h1.x, p.y + h2.y - h1.y});
            zug(c, {p, h1, h2, griff(4)}, true);
            break;
        case 4:
            if (ziehen) griffsetzen(1, {h2.x + h3.x - p.x, h2.y + h3.y - p.y});
            zug(c, {p, h3, griff(1), h2}, true);
            break;
        default:
            break;
    }
}

// Linear, diameter and radius dimensions: handles 1 and 2 are the measured
// points, 3 and 4 the ends of the dimension line. The marking loads the
// fourth though it shows three, so it is read whatever griffanzahl says.
void laengenmassgriff(Canvas& c, int k, Punkt p, bool ziehen) {
    if (ziehen && k <= 2) {
        // The dimension line keeps its offset from the measured segment.
        const Punkt m1 = k == 1 ? p : griff(1), m2 = k == 2 ? p : griff(2);
        float a = 0.0f;
        linienwinkel(a, m1.x, m1.y, m2.x, m2.y);
        const float w = a + griffwinkeldifferenz;
        const double vx = griffabstand * cosinusgrad(w), vy = -griffabstand * sinusgrad(w);
        griffsetzen(3, {platform::roundEven(m1.x + vx), platform::roundEven(m1.y + vy)});
        griffsetzen(4, {platform::roundEven(m2.x + vx), platform::roundEven(m2.y + vy)});
    } else if (ziehen) {
        // The dimension line through the cursor, a whole number of pixels
        // from the measured segment unless Ctrl is held.
        const Punkt h1 = griff(1), h2 = griff(2);
        Punkt f{};
        lotfusspunkt(f.x, f.y, h1.x, h1.y, h2.x, h2.y, p.x, p.y);
        double t = std::hypot(p.x - f.x, p.y - f.y);
        if (strgtaste != 1) t = platform::roundEven(t);
        float b = 0.0f;
        linienwinkel(b, f.x, f.y, p.x, p.y);
        const Punkt q{f.x + t * cosinusgrad(b), f.y - t * sinusgrad(b)};
        griffsetzen(3, {q.x + h1.x - f.x, q.y + h1.y - f.y});
        griffsetzen(4, {q.x + h2.x - f.x, q.y + h2.y - f.y});
    }
    strecke(c, griff(3), griff(4));
}

// Leaders: handle 1 the knee, 2 the end of the horizontal arm, 3 and 4 the
// targets (kind 7 points at their middle); only the first two are shown,
// all four are loaded.
void pfeilmassgriff(Canvas& c, int k, Punkt p, std::uint8_t art, bool ziehen) {
    if (k == 1) {
        if (ziehen) {
            griffsetzen(2, {griff(1).x + griffwinkeldifferenz, p.y});
            griffwinkeldifferenz = static_cast<float>(griff(2).x - griff(1).x);
        }
    } else if (ziehen) {
        griffsetzen(1, {griff(1).x, p.y});
    }
    const Punkt h3 = griff(3), h4 = griff(4);
    const Punkt ziel = art == 7 ? Punkt{platform::roundEven((h3.x + h4.x) / 2.0),
                                        platform::roundEven((h3.y + h4.y) / 2.0)}
                                : h4;
    if (k == 1) {
        strecke(c, p, griff(2));
        strecke(c, p, ziel);
    } else {
        // The leader runs from the knee, which stays where it was in x.
        const Punkt knie{griff(1).x, p.y};
        strecke(c, p, knie);
        strecke(c, knie, ziel);
    }
}

// Height marks: handle 1 the level point, 2 and 3 the mark's line.
void hoehengriff(Canvas& c, int k, Punkt p) {
    if (griffe() < 3) return;
    if (k == 2)
        strecke(c, p, {griff(3).x, p.y});
    else if (k >= 3)
        strecke(c, griff(2), {p.x, griff(2).y});
}

void griffvorschau(Canvas& c, Punkt p, bool ziehen) {
    const int n = griffe(), k = aktgriff;
    if (k < 1 || k > n) return;
    const std::int32_t slot = markiertesobjekt();
    if (slot == 0) return;
    if (ziehen) griffsetzen(k, p);
    switch (objekttyplesen(slot)) {
        case oaLinie:
            if (n >= 2) strecke(c, p, griff(k == 1 ? 2 : 1));
            break;
        case oaPolygon:
            nachbarkanten(c, k, n, offenespolygon(slot), p);
            break;
        case oaVerlauf:
            // The outline is every point but the last, the centre, which
            // has no edge of its own.
            if (k < n) nachbarkanten(c, k, n - 1, false, p);
            break;
        case oaBezier:
            if (n >= 4)
                // The handles are the control points in their stored order,
                // as the marking loads them and the write-back stores them.
                kurvenvorschau([&] {
                    const Punkt a = griff(1), s1 = griff(2), s2 = griff(3), b = griff(4);
                    bezierzeichnen(c, 0, a.x, a.y, s1.x, s1.y, s2.x, s2.y, b.x, b.y, 1, 0,
                                   QString(), 0, 0, 0);
                });
            break;
        case oaSpline: {
            std::uint8_t art = 0;
            splineartlesen(slot, art);
            // The curve drawer writes a copy of the last point behind it.
            const int m = std::min(n, punktpuffergroesse - 1);
            for (int i = 1; i <= m; ++i) {
                const Punkt h = griff(i);
                punktex[i - 1] = h.x;
                punktey[i - 1] = h.y;
            }
            kurvenvorschau([&] { kurvezeichnen(c, m, 3, 0, 1, 0, QString(), 0, 0, 0, art); });
            break;
        }
        case oaBitmap:
        case oaFuellung:
        case oaMetafile:
            bitmapgriff(c, k, p, ziehen);
            break;
        case oaBemassung: {
            const std::uint8_t art = vermassungsartlesen(slot);
            if (art <= 6)
                laengenmassgriff(c, k, p, ziehen);
            else if (art <= 9)
                pfeilmassgriff(c, k, p, art, ziehen);
            else if (art == 12 || art == 13)
                hoehengriff(c, k, p);
            break;
        }
        default:
            break;
    }
}

// ---- Frame handles 110-118 --------------------------------------------------------

// The y of the proportionally scaled frame for the cursor x (corner handles).
double proportionaly(int werkzeug, const Kasten& k, double px) {
    const bool teilbar = px != k.l && k.r != k.l;
    const double q = teilbar ? (k.b - k.t) / ((k.r - k.l) / (px - k.l)) : 0.0;
    switch (werkzeug) {
        case 110:
            return teilbar ? k.b - q : k.b;
        case 111:
            return teilbar ? k.t + q : k.b;
        case 112:
            return teilbar ? k.t + q : k.t;
        default:  // 114
            return teilbar ? k.b - q : k.b;
    }
}

void rahmengriff(Canvas& c, const Kasten& k, Punkt p, bool ziehen) {
    Punkt p1{}, p3{punkt3x, punkt3y};
    switch (aktwerkzeug) {
        case 110:
            p1 = {k.r, k.t};
            break;
        case 111:
            p1 = {k.r, k.b};
            break;
        case 112:
            p1 = {k.l, k.t};
            break;
        case 114:
            p1 = {k.l, k.b};
            break;
        case 115:
            p1 = {k.l, k.b};
            p3 = {k.r, p.y};
            break;
        case 116:
            p1 = {k.l, k.t};
            p3 = {k.r, p.y};
            break;
        case 117:
            p1 = {k.r, k.t};
            p3.y = k.b;
            break;
        default:  // 118
            p1 = {k.l, k.t};
            p3.y = k.b;
            break;
    }
    if (aktwerkzeug <= 114) p3.y = proportionaly(aktwerkzeug, k, p.x);
    if (ziehen) {
        punkt1x = p1.x;
        punkt1y = p1.y;
        if (aktwerkzeug == 115 || aktwerkzeug == 116) punkt3x = p3.x;
        punkt3y = p3.y;
    }
    switch (aktwerkzeug) {
        case 115:
            rechteck(c, {k.r, k.b}, {k.l, p.y});
            break;
        case 116:
            rechteck(c, {k.l, k.t}, {k.r, p.y});
            break;
        case 117:
            rechteck(c, {k.r, k.t}, {p.x, k.b});
            break;
        case 118:
            rechteck(c, {k.l, k.t}, {p.x, k.b});
            break;
        default:
            rechteck(c, p1, {p.x, p3.y});
            break;
    }
}

// ---- Mirror by two clicks ------------------------------------------------------------

void spiegelvorschau(Canvas& c, const Kasten& k, Punkt p) {
    const Punkt p1{punkt1x, punkt1y};
    if (langsamevorschau3 == 1) {
        std::array<Punkt, 4> e{Punkt{k.l, k.t}, Punkt{k.r, k.t}, Punkt{k.r, k.b}, Punkt{k.l, k.b}};
        for (Punkt& q : e) spiegelpunkt(q.x, q.y, p1.x, p1.y, p.x, p.y);
        zug(c, {e[0], e[1], e[2], e[3]}, true);
    } else {
        const double z = zoom();
        spiegelachse = {p1.x * z + ursprungx, p1.y * z + ursprungy, p.x * z + ursprungx,
                        p.y * z + ursprungy};
        auswahlvorschauzeichnen(c, 0.0, 0.0);
    }
    // The axis with the pen the figure left.
    strecke(c, p1, p);
}

// ---- Tool 119 --------------------------------------------------------------------------

bool nurrahmenverschieben() {
    return langsamevorschau2 == 1 || blattverschieben == 1 || pfeilteilbereich == 1;
}

void verschiebevorschau(Canvas& c, const Kasten& k, Punkt p) {
    const Punkt p1{punkt1x, punkt1y};
    if (nurrahmenverschieben())
        rechteck(c, {p.x - (p1.x - k.l), p.y - (p1.y - k.t)},
                 {p.x + (k.r - p1.x), p.y + (k.b - p1.y)});
    else
        auswahlvorschauzeichnen(c, p.x - p1.x, p.y - p1.y);
}

// F8: the next reference point of the drag-move. With a marked object its
// handles, else nine points of the box; after the last the grab point of
// the click comes back.
void bezugspunktweiter(const Kasten& k) {
    const auto merken = [] {
        bezugspunktgemerktx = punkt1x;
        bezugspunktgemerkty = punkt1y;
    };
    const auto zurueck = [] {
        punkt1x = bezugspunktgemerktx;
        punkt1y = bezugspunktgemerkty;
        bezugspunktposition = 0;
    };
    if (griffeangezeigt == 1) {
        const int n = griffe();
        if (n == 0) return;
        if (bezugspunktposition >= n) {
            zurueck();
            return;
        }
        if (bezugspunktposition <= 0) {
            merken();
            bezugspunktposition = 0;
        }
        const Punkt h = griff(bezugspunktposition + 1);
        punkt1x = platform::roundEven(h.x);
        punkt1y = platform::roundEven(h.y);
        ++bezugspunktposition;
        return;
    }
    const double mx = (k.l + k.r) / 2.0, my = (k.t + k.b) / 2.0;
    const std::array<Punkt, 9> punkte{Punkt{k.l, k.t}, Punkt{mx, k.t},  Punkt{k.r, k.t},
                                      Punkt{k.r, my},  Punkt{k.r, k.b}, Punkt{mx, k.b},
                                      Punkt{k.l, k.b}, Punkt{k.l, my},  Punkt{mx, my}};
    if (bezugspunktposition >= 9) {
        zurueck();
        return;
    }
    if (bezugspunktposition <= 0) {
        merken();
        bezugspunktposition = 0;
    }
    punkt1x = punkte[bezugspunktposition].x;
    punkt1y = punkte[bezugspunktposition].y;
    ++bezugspunktposition;
}

// ---- The preview of the current tool ------------------------------------------------

void figur(Canvas& c, Punkt p, bool ziehen) {
    gummibandstift(c);
    const Kasten k = kasten();
    const Punkt p1{punkt1x, punkt1y};
    switch (aktwerkzeug) {
        case 107:
            if (zoommodus != 0) {
                const Punkt p3{2.0 * p1.x - p.x, 2.0 * p1.y - p.y};
                if (ziehen) {
                    punkt3x = p3.x;
                    punkt3y = p3.y;
                }
                zug(c, {p3, {p.x, p3.y}, p, {p3.x, p.y}}, true);
                break;
            }
            [[fallthrough]];
        case 100:
            zug(c, {p1, {p.x, p1.y}, p, {p1.x, p.y}}, true);
            break;
        case 139: {
            const int n = std::min<int>(punktanzahl, punktpuffergroesse);
            if (n == 0) break;
            std::vector<QPoint> zugpunkte;
            zugpunkte.reserve(n + 1);
            for (int i = 0; i < n; ++i) zugpunkte.push_back(pixel({punktex[i], punktey[i]}));
            zugpunkte.push_back(pixel(p));
            c.polyline(zugpunkte);
            break;
        }
        case 606:
            griffvorschau(c, p, ziehen);
            break;
        case 601:
        case 602:
            spiegelvorschau(c, k, p);
            break;
        case 110:
        case 111:
        case 112:
        case 114:
        case 115:
        case 116:
        case 117:
        case 118:
            rahmengriff(c, k, p, ziehen);
            break;
        case 119:
            verschiebevorschau(c, k, p);
            break;
        default:
            // 140, 142 and the typed points of 600: the cross alone.
            break;
    }
}

void vorschau(Punkt p, bool ziehen) {
    familie::zeichnen([&](Canvas& c) {
        if (!pfeilvorschauprotokoll) {
            figur(c, p, ziehen);
            return;
        }
        platform::RecordingCanvas r(c);
        r.setState(c.state());
        figur(r, p, ziehen);
        c.setState(r.state());
        pfeilvorschauprotokoll->insert(pfeilvorschauprotokoll->end(), r.calls().begin(),
                                       r.calls().end());
    });
}

}  // namespace

void pfeilmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    gezogen = 1;
    punkt3x = punkt2x;
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt2x, punkt2y);
    if (aktwerkzeug == 119) {
        punkt3x = punkt2x;
        punkt3y = punkt2y;
    }
    pfeilvorschauloeschen2();
    if (aktwerkzeug == 119 && bezugspunktwechsel == 1) {
        bezugspunktweiter(kasten());
        bezugspunktwechsel = 0;
        strgtaste = 0;
    }
    familie::kreuz(punkt2x, punkt2y);
    vorschau({punkt2x, punkt2y}, true);
    if (TFenster* w = familie::fenster())
        w->koordinaten();
    else
        statuszeileanzeigen();
    vorschaux = punkt2x;
    vorschauy = punkt2y;
}

void pfeilvorschauloeschen2() {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    familie::kreuz(vorschaux, vorschauy);
    vorschau({vorschaux, vorschauy}, false);
}
