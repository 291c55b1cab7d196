#include "model/auswahlvorschau.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"

void verschiebungsvektor(double& dx, double& dy) {
    const double a = benutzerwinkel;
    if (a == 0.0) {
        dx = verschiebungx, dy = verschiebungy;
        return;
    }
    const double r = a * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    dx = verschiebungx * c + verschiebungy * s;
    dy = -verschiebungx * s + verschiebungy * c;
}

namespace {

std::int64_t uhrzeit() {
    if (auswahluhr) return auswahluhr();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool spiegelwerkzeug(std::int32_t w) {
    return w == 601 || w == 602 || w == 610;
}

// The current tool's transformation of stored points.
struct Abbildung {
    enum class Art { keine, drehen, spiegeln, skalieren } art = Art::keine;
    double cx = 0, cy = 0, s = 0, c = 1;  // rotate
    float zuschlag = 0;                   // added to an arc's rotation
    std::array<double, 4> achse{};        // mirror
    float achsenwinkel = 0;
    double sx = 0, sy = 0, fx = 1, fy = 1;  // scale

    void operator()(double& x, double& y) const {
        switch (art) {
            case Art::drehen: {
                const double u = x - cx, v = y - cy;
                x = cx + u * c + v * s;
                y = cy + v * c - u * s;
                break;
            }
            case Art::spiegeln:
                spiegelpunkt(x, y, achse[0], achse[1], achse[2], achse[3]);
                break;
            case Art::skalieren:
                x = sx + (x - sx) * fx;
                y = sy + (y - sy) * fy;
                break;
            case Art::keine:
                break;
        }
    }
};

Abbildung abbildungholen() {
    Abbildung a;
    if (aktwerkzeug == 600) {
        a.art = Abbildung::Art::drehen;
        a.cx = drehpunktx, a.cy = drehpunkty;
        a.zuschlag = 360.0f - drehvorschauwinkel;
        a.s = sinusgrad(a.zuschlag);
        a.c = cosinusgrad(a.zuschlag);
    } else if (spiegelwerkzeug(aktwerkzeug)) {
        a.art = Abbildung::Art::spiegeln;
        a.achse = spiegelachse;
        const auto& p = spiegelachse;
        // A degenerate axis mirrors across the vertical through its point.
        a.achsenwinkel =
            p[0] == p[2] && p[1] == p[3] ? 90.0f : richtungswinkel(p[0], p[1], p[2], p[3]);
    } else if (aktwerkzeug == 609) {
        a.art = Abbildung::Art::skalieren;
        a.sx = fixpunktx, a.sy = fixpunkty, a.fx = skalierungx, a.fy = skalierungy;
    }
    return a;
}

float einmalfalten(float w) {
    if (w < 0.0f) w += 360.0f;
    if (w > 360.0f) w -= 360.0f;
    return w;
}

// Draws the figures of one call: stored points become pixels with the
// current displacement added.
// The point at t of the B-spline of order k over control points 0..a of the
// point buffers with clamped uniform knots, as splinepunkt gives it, by de
// Boor's scheme: only the k points of its span take part.
template <std::int32_t k>
void bsplinepunkt(std::int32_t a, double t, double& x, double& y) {
    const double ende = a - k + 2;
    const auto knoten = [&](std::int32_t i) { return std::clamp<double>(i - k + 1, 0.0, ende); };
    t = std::clamp(t, 0.0, ende);
    const std::int32_t s = std::min(static_cast<std::int32_t>(std::floor(t)) + k - 1, a);
    double dx[8], dy[8];
    for (std::int32_t j = 0; j < k; ++j) {
        dx[j] = punktex[j + s - k + 1];
        dy[j] = punktey[j + s - k + 1];
    }
    for (std::int32_t r = 1; r < k; ++r)
        for (std::int32_t j = k - 1; j >= r; --j) {
            const std::int32_t i = j + s - k + 1;
            const double nenner = knoten(i + k - r) - knoten(i);
            const double alpha = nenner == 0.0 ? 0.0 : (t - knoten(i)) / nenner;
            dx[j] = (1.0 - alpha) * dx[j - 1] + alpha * dx[j];
            dy[j] = (1.0 - alpha) * dy[j - 1] + alpha * dy[j];
        }
    x = dx[k - 1];
    y = dy[k - 1];
}

// The curves and arcs of the last ghost as pixels, in drawing order, each
// with the inputs it was made from. Every caller erases by drawing the same
// ghost again: the erase finds each figure's inputs unchanged and puts its
// kept pixels down instead of evaluating the curve anew. The inputs are
// compared bit for bit, so that a changed store, selection, view or tool
// parameter can never bring back an old figure; at the first figure that
// differs the rest of the tape is dropped and written afresh.
class Band {
public:
    // Starts a ghost: its figures are compared from the first one on.
    void anfang() {
        naechste_ = 0;
        treu_ = true;
    }

    // The kept pixels of the next figure when it was made from exactly
    // these inputs (valid until the next behalten) with gefunden set; else
    // nothing, and the tape from here on is dropped.
    std::span<const QPoint> suchen(std::span<const double> schluessel, bool& gefunden) {
        gefunden = false;
        if (treu_ && naechste_ < figuren_.size()) {
            const Figur& f = figuren_[naechste_];
            if (f.schluessellaenge == schluessel.size() &&
                std::memcmp(schluessel_.data() + f.schluessel, schluessel.data(),
                            schluessel.size_bytes()) == 0) {
                ++naechste_;
                gefunden = true;
                return {punkte_.data() + f.punkte, f.punkteanzahl};
            }
        }
        if (treu_) {
            // Later figures may still be equal, but an erase that misses
            // one has nothing to gain from the rest: start afresh here.
            if (naechste_ < figuren_.size()) {
                schluessel_.resize(figuren_[naechste_].schluessel);
                punkte_.resize(figuren_[naechste_].punkte);
                figuren_.resize(naechste_);
            }
            treu_ = false;
        }
        return {};
    }

    // Keeps a figure that suchen did not find.
    void behalten(std::span<const double> schluessel, std::span<const QPoint> punkte) {
        // Bounded: a huge selection keeps its first figures only.
        if (punkte_.size() + punkte.size() > grenze || schluessel_.size() > grenze) return;
        figuren_.push_back({schluessel_.size(), schluessel.size(), punkte_.size(), punkte.size()});
        schluessel_.insert(schluessel_.end(), schluessel.begin(), schluessel.end());
        punkte_.insert(punkte_.end(), punkte.begin(), punkte.end());
        ++naechste_;
    }

    void leeren() {
        figuren_ = {};
        schluessel_ = {};
        punkte_ = {};
        naechste_ = 0;
    }

private:
    static constexpr std::size_t grenze = std::size_t{1} << 22;
    // Where a figure's inputs and pixels lie in the two stores.
    struct Figur {
        std::size_t schluessel, schluessellaenge, punkte, punkteanzahl;
    };
    std::vector<Figur> figuren_;
    std::vector<double> schluessel_;
    std::vector<QPoint> punkte_;
    std::size_t naechste_ = 0;
    bool treu_ = false;
};

Band& band() {
    static Band b;
    return b;
}

// cos and sin of the 5-degree steps an arc is walked in, from its start
// angle: most arcs of a drawing share a few start angles (full circles
// start at 0), so the ghost of a thousand turned circles takes its steps
// from one table. The same expressions as a direct evaluation, so the
// same values.
const std::vector<std::pair<double, double>>& bogenschritte(float anfang, int anzahl) {
    struct Tafel {
        float anfang;
        double e;  // the next step's angle, summed up as the walk sums it
        std::vector<std::pair<double, double>> werte;
    };
    static std::vector<Tafel> tafeln;
    Tafel* t = nullptr;
    for (Tafel& k : tafeln)
        if (std::memcmp(&k.anfang, &anfang, sizeof anfang) == 0) t = &k;
    if (t == nullptr) {
        if (tafeln.size() >= 64) tafeln.clear();
        t = &tafeln.emplace_back(Tafel{anfang, anfang, {}});
    }
    while (static_cast<int>(t->werte.size()) < anzahl) {
        t->werte.emplace_back(std::cos(t->e * M_PI / 180.0), std::sin(t->e * M_PI / 180.0));
        t->e += 5.0;
    }
    return t->werte;
}

class Geist {
public:
    // band: where the figures are kept and looked up; nullptr evaluates
    // every figure (the timing trial measures the real work).
    Geist(platform::Canvas& c, const Abbildung& a, Band* b = nullptr) : c_(c), a_(a), band_(b) {}

    double dx = 0.0, dy = 0.0;

    double pxd(double x) const { return (x - ursprungx) / zoomfaktor + dx; }
    double pyd(double y) const { return (y - ursprungy) / zoomfaktor + dy; }
    QPoint px(double x, double y) const {
        return {platform::roundPixel(pxd(x)), platform::roundPixel(pyd(y))};
    }

    void linie(double x1, double y1, double x2, double y2) {
        const QPoint a = px(x1, y1), b = px(x2, y2);
        c_.moveTo(a.x(), a.y());
        c_.lineTo(b.x(), b.y());
    }

    // The closed outline of the first n points of the point buffers: a
    // polyline back to its start puts every pixel down once, as the outline
    // of a polygon does, without a fill pass over the figure's box.
    void polygon(std::int32_t n) {
        if (n < 2) return;
        pixel_.resize(static_cast<std::size_t>(n) + 1);
        for (std::int32_t i = 0; i < n; ++i) pixel_[i] = px(punktex[i], punktey[i]);
        pixel_[n] = pixel_[0];
        c_.polyline(pixel_);
    }

    void viereck(const double* x, const double* y) {
        for (int i = 0; i < 4; ++i) {
            punktex[i] = x[i];
            punktey[i] = y[i];
        }
        polygon(4);
    }

    // An arc of an ellipse: centre and radii in stored units, angles in
    // degrees; its points are taken through nachher (stored units) when
    // affin is set, which lets a scaling change the ellipse's axes.
    void bogen(double mx, double my, double rx, double ry, float anfang, float ende, float drehung,
               bool affin = false) {
        const double cxp = pxd(mx), cyp = pyd(my);
        const double rxp = affin ? rx : platform::roundEven(rx / zoomfaktor);
        const double ryp = affin ? ry : platform::roundEven(ry / zoomfaktor);
        if (!affin && drehung == 0.0f && anfang == 0.0f && ende == 360.0f && c_.width() < 16384) {
            const int x = platform::roundPixel(cxp), y = platform::roundPixel(cyp);
            const int r1 = platform::roundPixel(rxp), r2 = platform::roundPixel(ryp);
            c_.ellipse(x - r1, y - r2, x + r1, y + r2);
            return;
        }
        // Everything the figure's pixels are made from.
        const double schluessel[] = {2,
                                     mx,
                                     my,
                                     rx,
                                     ry,
                                     anfang,
                                     ende,
                                     drehung,
                                     affin ? 1.0 : 0.0,
                                     dx,
                                     dy,
                                     zoomfaktor,
                                     static_cast<double>(ursprungx),
                                     static_cast<double>(ursprungy),
                                     static_cast<double>(a_.art),
                                     a_.cx,
                                     a_.cy,
                                     a_.s,
                                     a_.c,
                                     a_.zuschlag,
                                     a_.achse[0],
                                     a_.achse[1],
                                     a_.achse[2],
                                     a_.achse[3],
                                     a_.achsenwinkel,
                                     a_.sx,
                                     a_.sy,
                                     a_.fx,
                                     a_.fy};
        if (ausdemband(schluessel)) return;
        const double cr = cosinusgrad(drehung), sr = sinusgrad(drehung);
        const auto punktaus = [&](double ce, double se) {
            const double u = rxp * ce;
            const double v = -ryp * se;
            // Turned counter-clockwise on the screen (y points down).
            const double tu = u * cr + v * sr, tv = v * cr - u * sr;
            if (!affin)
                return QPoint(platform::roundPixel(cxp + tu), platform::roundPixel(cyp + tv));
            double x = mx + tu, y = my + tv;
            a_(x, y);
            return px(x, y);
        };
        const auto punkt = [&](double e) {
            return punktaus(std::cos(e * M_PI / 180.0), std::sin(e * M_PI / 180.0));
        };
        QPoint letzter = punkt(anfang);
        zuganfang(letzter);
        if (std::fabs(ende - anfang) > 5.0f) {
            // Bounded: a damaged arc cannot keep the ghost busy.
            const double spanne = static_cast<double>(ende) - anfang;
            const int schritte = spanne < 2000.0 ? static_cast<int>(spanne / 5.0) + 2 : 401;
            const std::vector<std::pair<double, double>>& t = bogenschritte(anfang, schritte);
            double e = anfang;
            for (int schritt = 0; schritt < 400; ++schritt) {
                e += 5.0;
                const std::size_t k = static_cast<std::size_t>(schritt) + 1;
                const QPoint p = k < t.size() ? punktaus(t[k].first, t[k].second) : punkt(e);
                if (p != letzter) {
                    zugweiter(p);
                    letzter = p;
                }
                if (!(e < ende - 5.0)) break;
            }
        }
        zugweiter(punkt(ende));
        zugende();
        insband(schluessel);
    }

    // A curve through or over the first n points of the point buffers,
    // already pixels: type 0 a B-spline of order 3, else a natural spline
    // through the points. Coarse: ten samples per point, a hundred for the
    // natural spline.
    void kurve(std::int32_t n, std::uint8_t art) {
        if (n < 2) return;
        if (band_ != nullptr) {
            // Everything the figure's pixels are made from.
            schluessel_.assign({1.0, static_cast<double>(n), static_cast<double>(art)});
            schluessel_.insert(schluessel_.end(), punktex.begin(), punktex.begin() + n);
            schluessel_.insert(schluessel_.end(), punktey.begin(), punktey.begin() + n);
            if (ausdemband(schluessel_)) return;
        }
        kurveauswerten(n, art);
        insband(schluessel_);
    }

    void kurveauswerten(std::int32_t n, std::uint8_t art) {
        zuganfang({platform::roundPixel(punktex[0]), platform::roundPixel(punktey[0])});
        const auto hin = [&](double x, double y) {
            zugweiter({platform::roundPixel(x), platform::roundPixel(y)});
        };
        if (n == 2) {
            hin(punktex[1], punktey[1]);
            zugende();
            return;
        }
        if (art == 0) {
            // Order 3: n >= 3 here, so the order never has to come down.
            constexpr std::int32_t k = 3;
            const std::int32_t a = n - 1;
            const double ende = a - k + 2;
            const std::int32_t schritte = 10 * (n - 1);
            for (std::int32_t i = 1; i <= schritte; ++i) {
                // The last step lands on the end: the ghost reaches the last point.
                const double t = i == schritte ? ende : ende * i / schritte;
                double x = 0, y = 0;
                bsplinepunkt<k>(a, t, x, y);
                if (x == 0.0 && y == 0.0) continue;
                hin(x, y);
            }
            zugende();
            return;
        }
        werte_.assign(punktex.begin(), punktex.begin() + n);
        const TExtendedArray kx = splinekoeffizienten(werte_);
        werte_.assign(punktey.begin(), punktey.begin() + n);
        const TExtendedArray ky = splinekoeffizienten(werte_);
        for (int j = 1; j <= 100; ++j) {
            const long double t = j == 100 ? n - 1 : (n - 1) * j / 100.0L;
            const double x = static_cast<double>(splinewert(kx, t));
            const double y = static_cast<double>(splinewert(ky, t));
            if (!std::isfinite(x) || !std::isfinite(y)) break;
            hin(x, y);
        }
        zugende();
    }

    // A polyline, one call for the whole figure.
    void zuganfang(QPoint p) {
        zug_.clear();
        zug_.push_back(p);
    }
    void zugweiter(QPoint p) { zug_.push_back(p); }
    void zugende() {
        if (zug_.size() >= 2) c_.polyline(zug_);
    }

    // The point buffers' first n points as pixels in place.
    void inpixel(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            punktex[i] = pxd(punktex[i]);
            punktey[i] = pyd(punktey[i]);
        }
    }

    platform::Canvas& leinwand() { return c_; }

private:
    // Draws the kept pixels of a figure made from these inputs, if any.
    bool ausdemband(std::span<const double> schluessel) {
        if (band_ == nullptr) return false;
        bool gefunden = false;
        const std::span<const QPoint> p = band_->suchen(schluessel, gefunden);
        if (!gefunden) return false;
        if (p.size() >= 2) c_.polyline(p);
        return true;
    }
    // Keeps the figure just drawn (zug_) under its inputs.
    void insband(std::span<const double> schluessel) {
        if (band_ != nullptr) band_->behalten(schluessel, zug_);
    }

    platform::Canvas& c_;
    const Abbildung& a_;
    Band* band_;
    std::vector<QPoint> pixel_, zug_;
    std::vector<double> schluessel_;
    TExtendedArray werte_;
};

bool teilbewegt(std::int32_t slot) {
    return aktwerkzeug == 119 && teilmarkierteverschieben == 1 && markierunglesen(slot) == 0 &&
           teilmarkierunglesen(slot) != 0;
}

void linienvorschau(Geist& g, const Abbildung& a, std::int32_t slot, bool teil, double dx,
                    double dy) {
    double x1, y1, x2, y2;
    linienkoordinatenlesen(slot, x1, y1, x2, y2);
    hilfslinieclip(slot, x1, y1, x2, y2);
    if (endloshilfslinie == 1 && !teil && hilfslinienverschiebbar == 1) {
        // A help line across the view moves along its whole length: the
        // displacement goes in before the second clip.
        x1 += dx * zoomfaktor, y1 += dy * zoomfaktor;
        x2 += dx * zoomfaktor, y2 += dy * zoomfaktor;
        dx = dy = 0.0;
    }
    if (teil) {
        for (double* p : {&x1, &x2}) {
            double& x = *p;
            double& y = p == &x1 ? y1 : y2;
            if (punktimrechteck(x, y)) x += dx * zoomfaktor, y += dy * zoomfaktor;
        }
    }
    a(x1, y1);
    a(x2, y2);
    hilfslinieclip(slot, x1, y1, x2, y2);
    const bool fest = teil || (hilfslinietreffer == 1 && hilfslinienverschiebbar != 1);
    g.dx = fest ? 0.0 : dx;
    g.dy = fest ? 0.0 : dy;
    g.linie(x1, y1, x2, y2);
}

void bogenvorschau(Geist& g, const Abbildung& a, std::int32_t slot) {
    double mx, my, rx, ry;
    float anfang, ende, drehung;
    boglesen(slot, mx, my, rx, ry, anfang, ende, drehung);
    switch (a.art) {
        case Abbildung::Art::drehen:
            a(mx, my);
            drehung += a.zuschlag;
            break;
        case Abbildung::Art::spiegeln: {
            a(mx, my);
            drehung = einmalfalten(2.0f * a.achsenwinkel - drehung);
            float s = 360.0f - ende, e = 360.0f - anfang;
            if (s < 0.0f || e < 0.0f) s += 360.0f, e += 360.0f;
            if (s > 720.0f || e > 720.0f) s -= 360.0f, e -= 360.0f;
            anfang = s;
            ende = e;
            break;
        }
        case Abbildung::Art::skalieren:
            // A turned ellipse scaled unevenly changes its axes (the scaling
            // makes it a spline): its points are scaled one by one.
            if (a.fx != a.fy && drehung != 0.0f && drehung != 180.0f && drehung != 360.0f) {
                g.bogen(mx, my, rx, ry, anfang, ende, drehung, true);
                return;
            }
            a(mx, my);
            rx *= a.fx;
            ry *= a.fy;
            break;
        case Abbildung::Art::keine:
            break;
    }
    g.bogen(mx, my, rx, ry, anfang, ende, drehung);
}

// Points of a partly selected polygon or spline inside the dragged frame
// move by the displacement; the figure then is drawn without it.
void teilpunkteschieben(std::int32_t n, double dx, double dy) {
    for (std::int32_t i = 0; i < n; ++i)
        if (punktimrechteck(punktex[i], punktey[i])) {
            punktex[i] += dx * zoomfaktor;
            punktey[i] += dy * zoomfaktor;
        }
}

void vermassungvorschau(Geist& g, const Abbildung& a, std::int32_t slot) {
    const tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    const int art = m->art;
    double x[4] = {m->x1, m->x2, m->x3, m->x4}, y[4] = {m->y1, m->y2, m->y3, m->y4};
    // The text point is the angle's vertex, in stored units like every point.
    const bool textpunkt = m->x5 != 0.0 || m->y5 != 0.0;
    double tx = textpunkt ? m->x5 : ursprungx, ty = textpunkt ? m->y5 : ursprungy;
    if (a.art == Abbildung::Art::skalieren) {
        // As the scaling does: an angle keeps its rays, its vertex moves.
        if (art != 10)
            for (int i = 0; i < 4; ++i) a(x[i], y[i]);
        if (textpunkt) a(tx, ty);
    } else {
        const double versatz = x[3] - x[2];
        for (int i = 0; i < 3; ++i) a(x[i], y[i]);
        if (art >= 7 && art <= 9 && a.art == Abbildung::Art::drehen) {
            // As the rotation does: the leader keeps its horizontal run.
            x[3] = x[2] + versatz;
            y[3] = y[2];
        } else if (art != 10) {
            a(x[3], y[3]);
        }
        if (textpunkt) a(tx, ty);
    }
    platform::Canvas& c = g.leinwand();
    if (art <= 6) {
        g.linie(x[0], y[0], x[1], y[1]);
    } else if (art <= 9) {
        QPoint s = g.px(x[1], y[1]);
        if (art == 7) {
            const QPoint p1 = g.px(x[0], y[0]), p2 = s;
            s = QPoint(platform::roundPixel((p1.x() + p2.x()) / 2.0),
                       platform::roundPixel((p1.y() + p2.y()) / 2.0));
        }
        const QPoint p3 = g.px(x[2], y[2]), p4 = g.px(x[3], y[3]);
        g.zuganfang(s);
        g.zugweiter(p3);
        g.zugweiter(p4);
        g.zugende();
    } else if (art == 10) {
        const double r = platform::roundEven(m->x4 / zoomfaktor);
        const double vx = g.pxd(tx), vy = g.pyd(ty);
        const QPoint v(platform::roundPixel(vx), platform::roundPixel(vy));
        for (int i : {1, 2}) {
            const float w = richtungswinkel(x[0], y[0], x[i], y[i]);
            const QPoint e(platform::roundPixel(vx + r * cosinusgrad(w)),
                           platform::roundPixel(vy - r * sinusgrad(w)));
            c.moveTo(v.x(), v.y());
            c.lineTo(e.x(), e.y());
        }
    } else if (art == 11) {
        double mx = 0, my = 0;
        if (geradenschnittpunkt(mx, my, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3])) {
            const double r = platform::roundEven(std::hypot(x[3] - mx, y[3] - my) / zoomfaktor);
            const double a1 = richtungswinkel(mx, my, x[0], y[0]);
            double a2 = richtungswinkel(mx, my, x[2], y[2]);
            if (a2 < a1) a2 += 360.0;
            const double cxp = g.pxd(mx), cyp = g.pyd(my);
            const auto punkt = [&](double w) {
                return QPoint(platform::roundPixel(cxp + r * std::cos(w * M_PI / 180.0)),
                              platform::roundPixel(cyp - r * std::sin(w * M_PI / 180.0)));
            };
            g.zuganfang(punkt(a1));
            for (double w = a1 + 10.0; w < a2; w += 10.0) g.zugweiter(punkt(w));
            g.zugweiter(punkt(a2));
            g.zugende();
        }
        for (int i : {0, 2}) {
            if (g.px(x[i], y[i]) != g.px(x[i + 1], y[i + 1]))
                g.linie(x[i], y[i], x[i + 1], y[i + 1]);
        }
    }
    // Heights (12, 13) show nothing.
}

void slotvorschau(Geist& g, const Abbildung& a, std::int32_t slot, double dx, double dy) {
    const bool teil = teilbewegt(slot);
    g.dx = dx, g.dy = dy;
    const TObjektart art = objekttyplesen(slot);
    switch (art) {
        case oaLinie:
        case oaSchraffurlinie:
            linienvorschau(g, a, slot, teil, dx, dy);
            break;
        case oaText:
        case oaFliestext: {
            double x[4], y[4];
            if (art == oaText)
                textrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            else
                fliestextrahmenberechnen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            for (int i = 0; i < 4; ++i) a(x[i], y[i]);
            g.viereck(x, y);
            break;
        }
        case oaBitmap:
        case oaFuellung:
        case oaMetafile: {
            double x[4], y[4];
            if (art == oaMetafile)
                metafilekoordinatenlesen(slot, x[0], y[0], x[1], y[1], x[3], y[3]);
            else
                bitmapkoordinatenlesen(slot, x[0], y[0], x[1], y[1], x[3], y[3]);
            // Mirrored and scaled as the operations do: all three corners.
            for (int i : {0, 1, 3}) a(x[i], y[i]);
            x[2] = x[1] - x[0] + x[3];
            y[2] = y[1] - y[0] + y[3];
            g.viereck(x, y);
            break;
        }
        case oaBogen:
            bogenvorschau(g, a, slot);
            break;
        case oaPolygon:
        case oaVerlauf:
        case oaSpline: {
            std::uint16_t n = 0;
            std::uint8_t splineart = 0;
            if (art == oaSpline) {
                polygonlesen(slot, n);
                splineartlesen(slot, splineart);
            } else {
                polygonpunktelesen(slot, n);
            }
            const std::int32_t k = std::min<std::int32_t>(n, punktpuffergroesse);
            if (teil) {
                teilpunkteschieben(k, dx, dy);
                g.dx = g.dy = 0.0;
            }
            for (std::int32_t i = 0; i < k; ++i) a(punktex[i], punktey[i]);
            if (art == oaSpline) {
                g.inpixel(k);
                g.kurve(k, splineart);
            } else {
                g.polygon(k);
            }
            break;
        }
        case oaBezier: {
            double x[4], y[4];
            bezierlesen(slot, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            for (int i = 0; i < 4; ++i) {
                a(x[i], y[i]);
                punktex[i] = x[i];
                punktey[i] = y[i];
            }
            g.inpixel(4);
            g.kurve(4, 0);
            break;
        }
        case oaBemassung:
            vermassungvorschau(g, a, slot);
            break;
        default:
            // Group markers, wall lines and line variants show nothing.
            break;
    }
}

// Sets the ghost's pen and puts the canvas back afterwards.
class Stift {
public:
    explicit Stift(platform::Canvas& c, bool probe) : c_(c), alt_(c.state()) {
        c.setPen({0xFFFFFF, 1, platform::PenStyle::Solid,
                  probe ? platform::PenMode::Nop : platform::PenMode::Xor});
        c.setBrushStyle(platform::BrushStyle::Clear);
    }
    ~Stift() { c_.setState(alt_); }

private:
    platform::Canvas& c_;
    platform::CanvasState alt_;
};

struct Zeichenmarke {
    Zeichenmarke() { vorschauzeichnet = 1; }
    ~Zeichenmarke() { vorschauzeichnet = 0; }
};

}  // namespace

void auswahlvorschauzeichnen(platform::Canvas& leinwand, double dx, double dy) {
    if (!(zoomfaktor > 0.0)) return;
    if (aktwerkzeug == 610 && spiegelachsegesetzt == 0) return;
    const bool probe = vorschauzeitmessung == 1;
    Zeichenmarke marke;
    const std::int64_t anfang = uhrzeit();
    Stift stift(leinwand, probe);
    if (objektanzahl <= 0) return;
    const Abbildung a = abbildungholen();
    Band* b = probe ? nullptr : &band();
    if (b != nullptr) b->anfang();
    Geist g(leinwand, a, b);
    const bool teile = aktwerkzeug == 119 && teilmarkierteverschieben == 1;
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        if (markierunglesen(i) == 0 && !(teile && teilmarkierunglesen(i) != 0)) continue;
        if (!objektlebt(i)) continue;
        slotvorschau(g, a, i, dx, dy);
        if (probe && uhrzeit() - anfang > vorschauzeitgrenze) break;
    }
}

void auswahlvorschauvergessen() {
    band().leeren();
}

void rahmenvorschauzeichnen(platform::Canvas& leinwand) {
    if (!(zoomfaktor > 0.0)) return;
    if (aktwerkzeug == 610 && spiegelachsegesetzt == 0) return;
    Stift stift(leinwand, false);
    if (objektanzahl <= 0) return;
    const Abbildung a = abbildungholen();
    Geist g(leinwand, a);
    double x[4] = {auswahlxmin, auswahlxmax, auswahlxmax, auswahlxmin};
    double y[4] = {auswahlymin, auswahlymin, auswahlymax, auswahlymax};
    double vx = 0.0, vy = 0.0;
    if (aktwerkzeug == 608) verschiebungsvektor(vx, vy);
    for (int i = 0; i < 4; ++i) {
        a(x[i], y[i]);
        x[i] += vx;
        y[i] += vy;
    }
    for (int i = 0; i < 4; ++i) g.linie(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
}
