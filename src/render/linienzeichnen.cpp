/*
 * Draws a line between two points in the style its line type asks for. liniezeichnen sets the pen
 * and branches: solid and help lines go out as one segment, freehand and dotted ones to their own
 * unit, cell lines place symbols at fixed distances, and dashed ones become a path that Strichlauf
 * walks. Coordinates are cut to the range of pixelgrenze before they become integers. The dash and
 * cell walks skip hidden stretches by whole pattern repetitions, so the phase stays the same, and
 * dash walks borrow shared buffers while these are free.
 */
#include "render/linienzeichnen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "model/berechnungen.h"
#include "model/global.h"
#include "platform/rounding.h"
#include "render/freihandlinien.h"
#include "render/renderzustand.h"
#include "render/schraffur.h"

using platform::Canvas;

namespace {

// ---- Geometry helpers ----------------------------------------------------------

constexpr Pixelkasten sicherkasten{-pixelgrenze, -pixelgrenze, pixelgrenze, pixelgrenze};

// The part [ta, tb] of the ray (x, y) + t (dx, dy) inside the box; ta and tb
// come in as the ray's own range. Liang-Barsky.
bool parameterclippen(double x, double y, double dx, double dy, const Pixelkasten& k, double& ta,
                      double& tb) {
    // p tells how the ray moves relative to each of the four sides, q how far away the side is. A
    // negative p means the ray enters there and can raise ta, a positive one that it leaves and
    // can lower tb. For a box from 0 to 100 both ways and a ray from (-50, 10) along (1, 0) with
    // range 0 to 200, the left side gives ta = 50 and the right side tb = 150.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - k.x0, k.x1 - x, y - k.y0, k.y1 - y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            ta = std::max(ta, r);
        else
            tb = std::min(tb, r);
    }
    return ta <= tb;
}

// ---- Dash walk -------------------------------------------------------------------

// The distance after which the walk is back at the first entry with the pen
// down: one repetition of the row, two when it has an odd number of entries.
double strichperiode(const Strichmuster& m) {
    double summe = 0;
    for (int k = 0; k < m.anzahl; ++k) summe += m.laengen[k];
    // Lengths 6, 3, 3 sum to 12, but the second round starts with the pen up, so only after 24 is
    // everything as at the start.
    return m.anzahl % 2 == 0 ? summe : 2 * summe;
}

// One straight leg of a dashed path: start (pixels), unit direction, the
// path distance at its start and its length.
struct Bein {
    double x, y, dx, dy, anfang, laenge;
};

struct Strichpfad {
    std::vector<Bein> beine;
    QPointF ende;  // where a dash running past the end stops
    double gesamt = 0;
};

// The buffers of one dash walk. A redraw lays hundreds of thousands of dash
// rows, so they are kept from one row to the next instead of allocated per
// line; a walk that starts while another one runs gets buffers of its own.
struct Strichpuffer {
    Strichpfad pfad;
    std::vector<std::pair<double, double>> sicht;
    std::vector<QPointF> zug;
    std::vector<QPoint> punkte;
    std::vector<int> anzahlen;
    bool belegt = false;
};

class Strichpufferleihe {
public:
    Strichpufferleihe() {
        static Strichpuffer gemeinsam;
        if (!gemeinsam.belegt) {
            p_ = &gemeinsam;
        } else {
            eigen_ = std::make_unique<Strichpuffer>();
            p_ = eigen_.get();
        }
        p_->belegt = true;
        // Emptied when borrowed, not when given back; clear() keeps the memory, so later rows
        // rarely allocate.
        p_->pfad.beine.clear();
        p_->pfad.ende = QPointF();
        p_->pfad.gesamt = 0;
        p_->sicht.clear();
        p_->zug.clear();
        p_->punkte.clear();
        p_->anzahlen.clear();
    }
    ~Strichpufferleihe() { p_->belegt = false; }
    Strichpufferleihe(const Strichpufferleihe&) = delete;
    Strichpufferleihe& operator=(const Strichpufferleihe&) = delete;
    Strichpuffer& operator*() const { return *p_; }

private:
    Strichpuffer* p_;
    std::unique_ptr<Strichpuffer> eigen_;
};

// The legs of the path through the points. Parts beyond the pixel range are
// cut off; their length counts modulo the pattern period, which keeps the
// phase of what is left. With laengerunden the length of an uncut leg is
// rounded to a whole pixel (the single segment of liniezeichnen).
void strichpfadbauen(std::span<const QPointF> pts, double periode, bool laengerunden,
                     Strichpfad& pfad) {
    // Path distance so far, reduced where parts are cut off. It never shrinks, so the legs are
    // stored in rising order of anfang, which the searches in Strichlauf rely on.
    double weg = 0;
    const auto rest = [&](double laenge) {
        return std::isfinite(periode) ? std::fmod(laenge, periode) : laenge;
    };
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(len > 0) || !std::isfinite(len)) continue;
        const double dx = (b.x() - a.x()) / len, dy = (b.y() - a.y()) / len;
        if (imsicherkasten(a.x(), a.y()) && imsicherkasten(b.x(), b.y())) {
            const double l = laengerunden ? platform::roundEven(len) : len;
            pfad.beine.push_back({a.x(), a.y(), dx, dy, weg, l});
            weg += l;
            // The true end point: with a rounded length, the position at l could miss it by up to
            // half a pixel.
            pfad.ende = b;
            pfad.gesamt = weg;
            continue;
        }
        double ta = 0, tb = len;
        if (!parameterclippen(a.x(), a.y(), dx, dy, sicherkasten, ta, tb)) {
            weg += rest(len);
            continue;
        }
        // With a period of 10, 1003 pixels before the box count as 3: the first visible leg starts
        // at phase 3, just as it would after walking the whole way, but without the steps.
        weg += rest(ta);
        pfad.beine.push_back({a.x() + ta * dx, a.y() + ta * dy, dx, dy, weg, tb - ta});
        weg += tb - ta;
        pfad.ende = tb < len ? QPointF(a.x() + tb * dx, a.y() + tb * dy) : b;
        pfad.gesamt = weg;
        weg += rest(len - tb);
    }
}

// Collects the strokes and hands them to the canvas in PolyPolyline calls of
// at most about 32,000 points.
class Strichsammler {
public:
    Strichsammler(Canvas& c, std::vector<QPoint>& punkte, std::vector<int>& anzahlen)
        : canvas_(c), punkte_(punkte), anzahlen_(anzahlen) {}
    ~Strichsammler() { ausgeben(); }
    Strichsammler(const Strichsammler&) = delete;
    Strichsammler& operator=(const Strichsammler&) = delete;

    void strich(const std::vector<QPointF>& zug) {
        // A stroke within the range goes out as one polyline. Otherwise each leg is clipped on its
        // own, as a stroke can leave the range and come back, and the pieces become separate
        // two-point strokes.
        const bool sicher = std::all_of(zug.begin(), zug.end(),
                                        [](QPointF p) { return imsicherkasten(p.x(), p.y()); });
        if (sicher) {
            for (QPointF p : zug) punkte_.push_back(pixelpunkt(p.x(), p.y()));
            anzahlen_.push_back(static_cast<int>(zug.size()));
        } else {
            for (std::size_t i = 1; i < zug.size(); ++i) teilstrich(zug[i - 1], zug[i]);
        }
        // Tested after a whole stroke, so a stroke is not split between two calls; the destructor
        // sends what is left.
        if (punkte_.size() >= 32000) ausgeben();
    }

private:
    void teilstrich(QPointF a, QPointF b) {
        double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
        if (!pixelstreckeclippen(x1, y1, x2, y2)) return;
        punkte_.push_back(pixelpunkt(x1, y1));
        punkte_.push_back(pixelpunkt(x2, y2));
        anzahlen_.push_back(2);
    }
    void ausgeben() {
        if (!anzahlen_.empty()) canvas_.polyPolyline(punkte_, anzahlen_);
        punkte_.clear();
        anzahlen_.clear();
    }

    Canvas& canvas_;
    std::vector<QPoint>& punkte_;
    std::vector<int>& anzahlen_;
};

// Walks the dash row along the path. Position t runs from 0 with the pen
// down; every entry of the row moves it on, a dash drawing a stroke and a
// gap not; the pen state carries over from one repetition to the next. A
// stroke point equal to the point stored just before it is taken 1 pixel
// further on, so zero-length dashes show as dots. Stretches that cannot show
// on the canvas are passed over by whole periods.
class Strichlauf {
public:
    Strichlauf(Canvas& c, Strichpuffer& puffer, const Strichmuster& muster, double periode)
        : pfad_(puffer.pfad),
          muster_(muster),
          sammler_(c, puffer.punkte, puffer.anzahlen),
          periode_(periode),
          sicht_(puffer.sicht),
          zug_(puffer.zug) {
        const Strichpfad& pfad = pfad_;
        const double rand = c.pen().width + 2.0;
        for (const Bein& b : pfad.beine) {
            double ta = 0, tb = b.laenge;
            if (sichtbereich(c, rand, b.x, b.y, b.dx, b.dy, ta, tb))
                sicht_.push_back({b.anfang + ta, b.anfang + tb});
        }
    }

    void laufen() {
        double t = 0;
        int k = 0;
        bool unten = true;
        while (t < pfad_.gesamt) {
            while (si_ < sicht_.size() && sicht_[si_].second < t) ++si_;
            if (si_ == sicht_.size()) return;
            if (sicht_[si_].first - t > periode_) {
                // From t = 5 with period 20 and the next visible stretch at 1000, this skips 49
                // periods to 985. Entry k and the pen state stay valid, because whole periods end
                // in the state they began in.
                t += std::floor((sicht_[si_].first - t) / periode_) * periode_;
                // The stroke before the skip is no neighbour of the next one, so its end must not
                // shift it.
                hatvorher_ = false;
            }
            const double g = muster_.laengen[k];
            k = (k + 1) % muster_.anzahl;
            if (unten) {
                if (strich(t, g)) return;
            } else if (t + g > pfad_.gesamt) {
                return;  // the line ends in a gap
            }
            t += g;
            unten = !unten;
        }
    }

private:
    // One dash from t, g long; true when it reached the end of the path.
    bool strich(double t, double g) {
        // A dash of length 0 at t = 10 on a horizontal line has p = q; q then moves on to 11 and a
        // one-pixel stroke remains. If the next dash would start on that same point, its start
        // moves on by 1 in turn.
        double a = t;
        QPointF p = punkt(a);
        if (hatvorher_ && p == vorher_) p = punkt(a += 1);
        const bool schluss = t + g > pfad_.gesamt;
        double b = schluss ? pfad_.gesamt : t + g;
        QPointF q = schluss ? pfad_.ende : punkt(b);
        if (q == p) q = punkt(b += 1);
        if (sichtbar(a, b)) {
            zug_.clear();
            zug_.push_back(p);
            ecken(a, b);
            zug_.push_back(q);
            sammler_.strich(zug_);
        }
        // Noted for dashes that were not drawn too; otherwise the next visible dash could start
        // one pixel off.
        vorher_ = q;
        hatvorher_ = true;
        return schluss;
    }

    // bi_ stays where the last search ended. As t mostly grows, a search takes few steps; the
    // second loop goes back when the start of a dash is needed after its end. A t before the first
    // leg gives leg 0, which punkt then extends backwards.
    std::size_t beinbei(double t) {
        while (bi_ + 1 < pfad_.beine.size() && pfad_.beine[bi_ + 1].anfang <= t) ++bi_;
        while (bi_ > 0 && pfad_.beine[bi_].anfang > t) --bi_;
        return bi_;
    }

    QPointF punkt(double t) {
        const Bein& b = pfad_.beine[beinbei(t)];
        const double u = t - b.anfang;
        return {platform::roundEven(b.x + u * b.dx), platform::roundEven(b.y + u * b.dy)};
    }

    // The vertices a dash from a to b turns at.
    void ecken(double a, double b) {
        // Only corners strictly between a and b count, as the caller adds the two ends itself. The
        // start must already be in zug_, or back() would have nothing to return.
        for (std::size_t j = beinbei(a) + 1; j < pfad_.beine.size(); ++j) {
            const Bein& bein = pfad_.beine[j];
            if (bein.anfang >= b) break;
            if (bein.anfang <= a) continue;
            const QPointF e(platform::roundEven(bein.x), platform::roundEven(bein.y));
            if (e != zug_.back()) zug_.push_back(e);
        }
    }

    bool sichtbar(double a, double b) const {
        // Stretches before si_ ended before t, and the later ones rise, so the first that starts
        // after b ends the search.
        for (std::size_t i = si_; i < sicht_.size() && sicht_[i].first <= b; ++i) {
            if (sicht_[i].second >= a) return true;
        }
        return false;
    }

    const Strichpfad& pfad_;
    const Strichmuster& muster_;
    Strichsammler sammler_;
    double periode_;
    std::vector<std::pair<double, double>>& sicht_;  // path distances that can show
    std::size_t si_ = 0, bi_ = 0;
    QPointF vorher_;
    bool hatvorher_ = false;
    std::vector<QPointF>& zug_;
};

}  // namespace

// ---- Pixel coordinates ---------------------------------------------------------

bool imsicherkasten(double x, double y) {
    return std::abs(x) <= pixelgrenze && std::abs(y) <= pixelgrenze;
}

Pixelkasten sichtkasten(const Canvas& c, double rand) {
    if (c.width() <= 0 || c.height() <= 0) return sicherkasten;
    rand = std::min(rand, pixelgrenze);
    return {-rand, -rand, std::min(c.width() + rand, pixelgrenze),
            std::min(c.height() + rand, pixelgrenze)};
}

bool nahedemcanvas(const Canvas& canvas, QPointF p, double rand) {
    const Pixelkasten k = sichtkasten(canvas, rand);
    return p.x() >= k.x0 && p.x() <= k.x1 && p.y() >= k.y0 && p.y() <= k.y1;
}

QPoint pixelpunkt(double x, double y) {
    const auto ganz = [](double v) {
        // Clamping comes before the cast, because casting a double outside the range of int is
        // undefined. Clamping would bend a long line, though, so the line routines cut it with
        // pixelstreckeclippen first, which keeps its direction.
        if (std::isnan(v)) return 0;
        return static_cast<int>(platform::roundEven(std::clamp(v, -pixelgrenze, pixelgrenze)));
    };
    return {ganz(x), ganz(y)};
}

bool pixelstreckeclippen(double& x1, double& y1, double& x2, double& y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    if (imsicherkasten(x1, y1) && imsicherkasten(x2, y2)) return true;
    const double dx = x2 - x1, dy = y2 - y1;
    double ta = 0, tb = 1;
    if (!parameterclippen(x1, y1, dx, dy, sicherkasten, ta, tb)) return false;
    // The second end goes first, since both formulas need the old x1 and y1. The parameter runs
    // from 0 to 1 over the whole segment here, not in pixels.
    x2 = x1 + tb * dx, y2 = y1 + tb * dy;
    x1 += ta * dx, y1 += ta * dy;
    return true;
}

bool sichtbereich(const Canvas& canvas, double rand, double x, double y, double dx, double dy,
                  double& ta, double& tb) {
    return parameterclippen(x, y, dx, dy, sichtkasten(canvas, rand), ta, tb);
}

void pixelliniezeichnen(Canvas& canvas, double x1, double y1, double x2, double y2) {
    if (!pixelstreckeclippen(x1, y1, x2, y2)) return;
    const QPoint a = pixelpunkt(x1, y1), b = pixelpunkt(x2, y2);
    canvas.moveTo(a.x(), a.y());
    canvas.lineTo(b.x(), b.y());
}

// ---- Pens and families -----------------------------------------------------------

int stifttabellennummer(int stift) {
    // Numbers outside 0 to maxstifte use entry 0, so the pen tables are never indexed outside that
    // range; both ends count, so the tables need maxstifte + 1 entries.
    return stift >= 0 && stift <= maxstifte ? stift : 0;
}

bool freihandtyp(TLinientyp t) {
    return t == 10 || t == 41 || t == 42;
}
bool zellentyp(TLinientyp t) {
    return (t >= 12 && t <= 32) || (t >= 91 && t <= 124);
}
bool strichtyp(TLinientyp t) {
    // Must match linienstrichreihe, which has a row for exactly these types.
    return (t >= 2 && t <= 9) || (t >= 70 && t <= 90);
}

int linienstiftbreite(int stift, TLinientyp t) {
    // Pens 99 and 98 come first, as their widths ignore both the pen table and stiftbreitenzeigen.
    // The others are at least 1 pixel wide.
    if (stift == 99) return (t >= 12 && t <= 32) || (t >= 95 && t <= 124) ? 1 : 2;
    if (stift == 98) return 3;
    if (hilfslinientyp(t) || stiftbreitenzeigen == 0) return 1;
    return std::max(1, stiftpixelbreiten[stifttabellennummer(stift)]);
}

void linienstiftsetzen(Canvas& canvas, std::int32_t farbe, int breite) {
    const auto f = static_cast<platform::COLORREF>(farbe);
    if (canvas.pen().color != f) canvas.setPenColor(f);
    if (canvas.pen().width != breite) canvas.setPenWidth(breite);
}

void hilfslinienstiftsetzen(Canvas& c, TLinientyp t) {
    using platform::PenStyle;
    static constexpr PenStyle stile[5] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot,
                                          PenStyle::DashDot, PenStyle::DashDotDot};
    // x0 and x6..x9 keep the style the pen has.
    if (const int k = t % 10; k >= 1 && k <= 5) c.setPenStyle(stile[k - 1]);
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.setPenMode(platform::PenMode::Copy);
}

// Sets fixed values, not the ones found before hilfslinienstiftsetzen: solid brush and solid pen.
// The pen mode stays at Copy.
void hilfslinienstiftzuruecksetzen(Canvas& c) {
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.setPenStyle(platform::PenStyle::Solid);
}

// ---- Dash rows -----------------------------------------------------------------

int linienstrichreihe(TLinientyp t) {
    if (t >= 2 && t <= 9) return t;
    return t >= 70 && t <= 90 ? t - 59 : 0;
}

int strichreiheneintraege(int reihe) {
    const double n = platform::roundEven(strichanzahl(reihe));
    return n >= 1 ? static_cast<int>(std::min(n, 12.0)) : 0;
}

Strichmuster strichmusterberechnen(int stift, TLinientyp t) {
    Strichmuster m;
    const int reihe = linienstrichreihe(t);
    if (reihe == 0) return m;
    if (bildmassstab == 0) bildmassstab = zoomfaktor;
    double p = static_cast<double>(stiftbreiten[stifttabellennummer(stift)]) / 10000.0;
    if (p < 0.15) p = 0.1;
    // Dashes of types up to 9 grow with the pen, the others only with the scale. At scale 0.25 and
    // p = 0.5 a table length of 3 gives u = 0.5 and 6 pixels for type 2, but 12 pixels for type
    // 70.
    double u = t <= 9 ? bildmassstab / p : bildmassstab;
    if (stift == 98 || stift == 99) u = 0.33;
    if (schraffurlistenmuster != 0) u = 1;
    const int anzahl = strichreiheneintraege(reihe);
    double groesste = 0;
    for (int k = 0; k < anzahl; ++k) {
        const double g = strichlaengen(reihe, k + 1) / u;
        m.laengen[k] = g > 0 ? g : 0;  // negative and NaN lengths count as nothing
        groesste = std::max(groesste, m.laengen[k]);
    }
    // If even the longest entry is under 1.5 pixels, the pattern stays empty and the callers draw
    // a solid line. The same test ensures that a usable row moves the walk forward, even when some
    // of its entries are 0.
    if (groesste >= 1.5) m.anzahl = anzahl;
    return m;
}

namespace {

void strichpfadzeichnen(Canvas& c, std::span<const QPointF> pts, const Strichmuster& m,
                        bool laengerunden) {
    const double periode = strichperiode(m);
    const Strichpufferleihe puffer;
    strichpfadbauen(pts, periode, laengerunden, (*puffer).pfad);
    if ((*puffer).pfad.beine.empty()) return;
    // The walk is a temporary: its collector sends the last strokes at the end of this statement,
    // while the buffers are still borrowed.
    Strichlauf(c, *puffer, m, periode).laufen();
}

}  // namespace

void strichlinienzugzeichnen(Canvas& canvas, std::span<const QPointF> punkte,
                             const Strichmuster& muster) {
    std::vector<QPointF> pts;
    pts.reserve(punkte.size());
    for (QPointF p : punkte) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
        pts.emplace_back(platform::roundEven(p.x()), platform::roundEven(p.y()));
    }
    if (muster.anzahl > 0) {
        strichpfadzeichnen(canvas, pts, muster, false);
        return;
    }
    for (std::size_t i = 1; i < pts.size(); ++i)
        pixelliniezeichnen(canvas, pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y());
}

// ---- Symbol cells -------------------------------------------------------------

double zellenmassstab() {
    return bildaufbauaktiv != 0 && bildmassstab > 0 ? bildmassstab : zoomfaktor;
}

Zellenrahmen zellenrahmenberechnen(double s, double dx, double dy) {
    Zellenrahmen r;
    r.s = s;
    auto& p = r.p;
    // The points are relative to the cell centre, and s is half the cell size. Travelling right
    // with s = 4, left is up on the screen: zpF = (4, 0), zpLM = (0, -4), zpFL = (4, -4), zpBR =
    // (-4, 4).
    const double lx = dy, ly = -dx;  // a quarter turn left of the direction of travel
    const auto v = [](double x, double y) { return pixelpunkt(x, y); };
    const double h = s / 2;
    p[zpC] = {0, 0};
    p[zpF] = v(s * dx, s * dy);
    p[zpB] = v(-s * dx, -s * dy);
    p[zpLM] = v(s * lx, s * ly);
    p[zpRM] = v(-s * lx, -s * ly);
    p[zpFL] = v(s * (dx + lx), s * (dy + ly));
    p[zpBL] = v(s * (-dx + lx), s * (-dy + ly));
    p[zpBR] = v(s * (-dx - lx), s * (-dy - ly));
    p[zpFR] = v(s * (dx - lx), s * (dy - ly));
    p[zphF] = v(h * dx, h * dy);
    p[zphB] = v(-h * dx, -h * dy);
    p[zphL] = v(h * lx, h * ly);
    p[zphR] = v(-h * lx, -h * ly);
    // Sums of points already rounded, so these lie exactly level with zpLM, zpRM and the half
    // points; the points they use must be set above.
    p[zpLF] = p[zpLM] + p[zphF];
    p[zpLB] = p[zpLM] + p[zphB];
    p[zpRF] = p[zpRM] + p[zphF];
    p[zpRB] = p[zpRM] + p[zphB];
    p[zpR1] = p[zphR] + p[zphF];
    p[zpR2] = p[zphR] + p[zpB];
    p[zpR3] = p[zphL] + v(-s / 5 * dx, -s / 5 * dy) + p[zpLM];
    // d = (sin a, cos a): a is the direction of travel plus a quarter turn.
    const double alpha = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
    // Eighteen steps of 20 degrees make one full turn around zpR3 without repeating the first
    // point. The half axes 0.5 s and 0.6 s stay along the screen axes, whichever way the line
    // runs.
    for (int k = 0; k < 18; ++k) {
        const auto a = static_cast<float>(alpha + 20.0 * k);
        p[zpA0 + k] = p[zpR3] + v(0.5 * s * sinusgrad(a), 0.6 * s * cosinusgrad(a));
    }
    return r;
}

std::uint16_t zellenwort(TLinientyp t, int zelle) {
    if (zelle < 1 || zelle > 12) return 0;
    if (t >= 12 && t <= 90) return zellenmuster(t, zelle);
    if (t >= 91 && t <= 124) return zellenmusterwort[t][zelle];
    return 0;
}

std::uint16_t naechsteszellenwort(TLinientyp t, int zelle) {
    // Only types from 91 on look ahead, so for the others the next cell never shortens an axis
    // stroke. After cell 12 comes cell 1; an end mark in the next cell is returned as it is.
    return t >= 91 ? zellenwort(t, zelle % 12 + 1) : 0;
}

QPoint zellenversatz(TLinientyp t, int stift, const Zellenrahmen& r) {
    if (stift == 99) return {0, 0};
    if (t == 100 || t == 102 || t == 122 || t == 124) return r.p[zpRM];
    if (t == 120 || t == 121 || t == 123) return r.p[zpLM];
    return {0, 0};
}

namespace {

using Zug = std::vector<Zellenpunkt>;

// The strokes of bits 0x0100 to 0x2000: drawn when every bit of muss is set
// and none of nicht, in this order.
struct Glyphteil {
    std::uint16_t muss, nicht;
    std::vector<Zug> zuege;
};

Zug bogenzug(int von, int bis) {
    Zug z;
    for (int k = von; k <= bis; ++k) z.push_back(static_cast<Zellenpunkt>(zpA0 + k));
    return z;
}

const std::vector<Glyphteil>& glyphteile() {
    // With 0x4000 the lower bits choose other glyphs, and adding 0x1000 or 0x2000 switches to
    // further sets. 0x5100 matches only its own row, since the 0x4100 row forbids 0x1000; 0x5300
    // draws the 0x5100 and 0x5200 rows; with all of 0x7000 set no row matches.
    static const std::vector<Glyphteil> teile = {
        {0x0100, 0x4000, {{zpBL, zpFL}}},
        {0x0200, 0x4000, {{zpBR, zpFR}}},
        {0x0400, 0x4000, {{zpLM, zpC}}},
        {0x0801, 0x4000, {{zpLB, zpRB}}},
        {0x0800, 0x4001, {{zpLF, zpRF}}},
        {0x1000, 0x4000, {{zphL, zphF, zphR}}},
        {0x2000, 0x4000, {{zpRB, zpLF}}},
        {0x4100, 0x3000, {{zpLF, zpLB, zpRB, zpRF}, {zphB, zphF}}},
        {0x4200, 0x3000, {{zpLM, zpRM}, {zpLB, zpLF}}},
        {0x4400, 0x3000, {{zpLF, zpLB, zpRB, zpRF, zphF, zpC}}},
        {0x4800, 0x3000, {{zpBR, zpFR}, {zpRM, zpB}, {zpRM, zpLB}, {zpRM, zphF}}},
        {0x5100, 0x2000, {{zpBR, zpFR}, {zpRB, zpB}, {zpRM, zpLF}}},
        {0x5200, 0x2000, {{zpBR, zpFR}, {zpRB, zpB}, {zpRF, zpFL}, bogenzug(0, 11)}},
        {0x5400, 0x2000, {{zpBR, zpFR}, {zpRB, zpBL}, {zpRF, zpC}, bogenzug(2, 9)}},
        {0x5800, 0x2000, {{zpBR, zpFR}, {zpRM, zpR2}, {zpRM, zphB, zpRM, zpR1}}},
        {0x6100, 0x1000, {{zpBR, zpFR}, {zpRB, zpR2}, {zpRM, zphF}}},
        {0x6200, 0x1000, {{zpBR, zpFR}, {zpRB, zpF}}},
        {0x6400, 0x1000, {{zpBR, zpFR}, {zpRM, zphB}, {zpRF, zphR}}},
    };
    return teile;
}

void zugzeichnen(Canvas& c, QPoint mitte, const Zellenrahmen& r, const Zug& zug) {
    std::array<QPoint, 18> pts;
    const std::size_t n = std::min(zug.size(), pts.size());
    for (std::size_t i = 0; i < n; ++i) pts[i] = mitte + r.p[zug[i]];
    c.polyline(std::span<const QPoint>(pts.data(), n));
}

void glyphfuellung(Canvas& c, std::int32_t farbe, bool gefuellt) {
    if (gefuellt) {
        c.setBrushColor(static_cast<platform::COLORREF>(farbe));
        c.setBrushStyle(platform::BrushStyle::Solid);
    } else {
        c.setBrushStyle(platform::BrushStyle::Clear);
    }
}

void glyphflaeche(Canvas& c, QPoint mitte, const Zellenrahmen& r, const Zug& ecken) {
    std::array<QPoint, 4> pts;
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = mitte + r.p[ecken[i]];
    c.polygon(pts);
}

// The stroke along the axis (bit 0x0002), shortened next to a 0x4000 cell.
Zug achsenzug(std::uint16_t wort, std::uint16_t vorher, std::uint16_t naechstes) {
    // The first match counts: between two 0x4000 cells only the rear end is shortened.
    if (wort & 0x0001) return {zphF, zphB};
    if (vorher & 0x4000) return {zphB, zpF};
    if (naechstes & 0x4000) return {zpB, zphF};
    return {zpB, zpF};
}

}  // namespace

// ---- Cell lines -----------------------------------------------------------------

double linienzellengroesse(int stift, TLinientyp t, int w) {
    // s is half the cell. A fixed-size type with table size 4 at scale 0.25 gives 8 pixels,
    // whatever the pen width. For the other types pen 99 takes 5 times w, except for 91 to 94,
    // which keep 2 times w.
    double s = 2.0 * w;
    const double m = zellenmassstab();
    if (t <= 90 && zellengroessefest(t) == 1 && m > 0 && std::isfinite(m))
        s = zellengroesse(t) * 0.5 / m;
    else if (stift == 99 && !(t >= 91 && t <= 94))
        s = 5.0 * w;
    // Cells below a pixel would never get anywhere along the line.
    return s >= 1 ? s : 1.0;
}

int zellenzyklus(TLinientyp t) {
    // Counts the cells before the end mark: a mark in cell 5 gives 4, no mark gives 12, and a mark
    // in cell 1 gives 0, which the cell drawers treat as nothing to draw.
    for (int c = 1; c <= 12; ++c) {
        if (zellenwort(t, c) & 0x8000) return c - 1;
    }
    return 12;
}

namespace {

void zellenliniezeichnen(Canvas& c, int stift, TLinientyp t, int w, double x1, double y1, double x2,
                         double y2, std::int32_t farbe) {
    const int zyklus = zellenzyklus(t);
    if (zyklus == 0) return;  // a row that never starts
    const double s = linienzellengroesse(stift, t, w);
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (s > zellengroessemax || !(len > 0)) return;
    const double dx = (x2 - x1) / len, dy = (y2 - y1) / len;
    const double periode = 2 * s * zyklus;
    // The walk starts at the first end point, or, for a segment reaching
    // beyond the pixel range, at the last repetition before its visible part.
    double vx = x1, vy = y1, laenge = platform::roundEven(len);
    if (!imsicherkasten(x1, y1) || !imsicherkasten(x2, y2)) {
        double ta = 0, tb = len;
        if (!parameterclippen(x1, y1, dx, dy, sicherkasten, ta, tb)) return;
        // The start is moved back to a whole repetition. With s = 4 and 3 cells the period is 24;
        // ta = 1000 leaves a phase of 16, so the walk begins at 984, which is 41 periods from the
        // first end point.
        const double phase = std::fmod(ta, periode);
        vx = x1 + (ta - phase) * dx, vy = y1 + (ta - phase) * dy;
        laenge = phase + (tb - ta);
    }
    double ta = 0, tb = laenge;
    if (!sichtbereich(c, 3 * s + w + 2, vx, vy, dx, dy, ta, tb)) return;

    const Zellenrahmen rahmen = zellenrahmenberechnen(s, dx, dy);
    const QPoint versatz = zellenversatz(t, stift, rahmen);
    int zelle = 1;
    std::uint16_t vorher = 0;
    double pos = s;
    // Whole repetitions before the visible stretch are skipped, which leaves the row at cell 1: ta
    // = 100 with s = 4 and period 24 gives q = 4 and pos = 100.
    if (const double q = std::floor((ta - s) / periode); q > 0) {
        pos = s + q * periode;
        // The word the walk would have passed last: the end mark, or cell 12 when the row has
        // none.
        vorher = zellenwort(t, zyklus < 12 ? zyklus + 1 : 12);
    }
    // A cell is drawn while its centre lies before the end: length 50 with s = 4 gives centres 4,
    // 12 and so on to 44, six cells.
    while (pos < laenge && pos <= tb) {
        const std::uint16_t wort = zellenwort(t, zelle);
        // The mark takes no room, so pos stays. Cell 1 is no mark, since a cycle of 0 returned
        // above, so this cannot repeat forever.
        if (wort & 0x8000) {
            zelle = 1;
            vorher = wort;
            continue;
        }
        const QPoint mitte = pixelpunkt(vx + pos * dx, vy + pos * dy) + versatz;
        zellezeichnen(c, mitte, rahmen, wort, vorher, naechsteszellenwort(t, zelle), farbe);
        vorher = wort;
        pos += 2 * s;
        zelle = zelle % 12 + 1;
    }
}

// ---- Solid and help lines -------------------------------------------------------

void zweipunktlinie(Canvas& c, double x1, double y1, double x2, double y2) {
    if (!pixelstreckeclippen(x1, y1, x2, y2)) return;
    const QPoint pts[2] = {pixelpunkt(x1, y1), pixelpunkt(x2, y2)};
    c.polyline(pts);
}

void hilfsliniezeichnen(Canvas& c, TLinientyp t, double x1, double y1, double x2, double y2) {
    hilfslinienstiftsetzen(c, t);
    zweipunktlinie(c, x1, y1, x2, y2);
    hilfslinienstiftzuruecksetzen(c);
}

}  // namespace

void zellezeichnen(Canvas& c, QPoint mitte, const Zellenrahmen& r, std::uint16_t wort,
                   std::uint16_t vorher, std::uint16_t naechstes, std::int32_t farbe) {
    // Bit 0x0001 fills the areas and shortens the axis stroke; on its own it draws a mark one
    // pixel long.
    const bool gefuellt = wort & 0x0001;
    if (wort == 0x0001) {
        const QPoint pts[2] = {mitte, mitte + QPoint(1, 0)};
        c.polyline(pts);
    }
    if (wort & 0x0002) zugzeichnen(c, mitte, r, achsenzug(wort, vorher, naechstes));
    if (wort & 0x0004) zugzeichnen(c, mitte, r, {zpLM, zpRM});
    if (wort & 0x0008) zugzeichnen(c, mitte, r, {zpFL, zpBR});
    if (wort & 0x0010) zugzeichnen(c, mitte, r, {zpBL, zpFR});
    // The areas come after the strokes above, so a filled one covers them, and before the glyph
    // strokes, which stay visible on it. The brush is left as the last area set it.
    if (wort & 0x0020) {
        glyphfuellung(c, farbe, gefuellt);
        glyphflaeche(c, mitte, r, {zpBL, zpFL, zpFR, zpBR});
    }
    if (wort & 0x0040) {
        glyphfuellung(c, farbe, gefuellt);
        glyphflaeche(c, mitte, r, {zpLM, zpF, zpRM, zpB});
    }
    if (wort & 0x0080) {
        glyphfuellung(c, farbe, gefuellt);
        const double s = r.s;
        const QPoint a = pixelpunkt(mitte.x() - s, mitte.y() - s);
        const QPoint b = pixelpunkt(mitte.x() + s, mitte.y() + s);
        c.ellipse(a.x(), a.y(), b.x(), b.y());
    }
    for (const Glyphteil& teil : glyphteile()) {
        if ((wort & teil.muss) != teil.muss || (wort & teil.nicht) != 0) continue;
        for (const Zug& zug : teil.zuege) zugzeichnen(c, mitte, r, zug);
    }
}

// ---- The line drawer ---------------------------------------------------------

bool duenneliniezeichnen(platform::ImageCanvas& canvas, std::uint8_t stift, double x1, double y1,
                         double x2, double y2, TLinientyp t, std::int32_t farbe) {
    // False means nothing has been drawn or changed, so the caller can still draw the line another
    // way; true means it is complete.
    if (t != 1 || linienstiftbreite(stift, t) != 1) return false;
    const platform::Pen& pen = canvas.pen();
    if (pen.style != platform::PenStyle::Solid || pen.mode != platform::PenMode::Copy ||
        canvas.pathOpen())
        return false;
    // Not finite: the tests of the square fail.
    const double X1 = platform::roundEven(x1), Y1 = platform::roundEven(y1);
    const double X2 = platform::roundEven(x2), Y2 = platform::roundEven(y2);
    if (!(imsicherkasten(X1, Y1) && imsicherkasten(X2, Y2))) return false;
    linienstiftsetzen(canvas, farbe, 1);
    const QPoint a(static_cast<int>(X1), static_cast<int>(Y1));
    const QPoint b(static_cast<int>(X2), static_cast<int>(Y2));
    if (a == b) {
        // The mark of a line without length.
        canvas.thinSegment(a, a + QPoint(1, 1));
        canvas.moveTo(a.x() + 1, a.y() + 1);
    } else {
        canvas.thinSegment(a, b);
    }
    return true;
}

void liniezeichnen(Canvas& canvas, std::uint8_t stift, double x1, double y1, double x2, double y2,
                   TLinientyp t, std::int32_t farbe) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const int w = linienstiftbreite(stift, t);
    const double X1 = platform::roundEven(x1), Y1 = platform::roundEven(y1);
    const double X2 = platform::roundEven(x2), Y2 = platform::roundEven(y2);
    linienstiftsetzen(canvas, farbe, w);
    // The dash walk and the cell walk draw nothing for a line without length, so it gets a
    // one-pixel diagonal mark first. The branches below still run.
    if (X1 == X2 && Y1 == Y2 && imsicherkasten(X1, Y1)) {
        const QPoint p = pixelpunkt(X1, Y1);
        canvas.moveTo(p.x(), p.y());
        canvas.lineTo(p.x() + 1, p.y() + 1);
    }
    // Types that match no branch, such as 0, draw nothing more than the mark above.
    if (t == 1) {
        zweipunktlinie(canvas, X1, Y1, X2, Y2);
    } else if (hilfslinientyp(t)) {
        hilfsliniezeichnen(canvas, t, X1, Y1, X2, Y2);
    } else if (freihandtyp(t)) {
        // Gets the unrounded ends: its seed comes from them, and rounding could shift them by up
        // to half a pixel and so change the shape. The cast loses nothing, as only 10, 41 and 42
        // get here.
        freihandliniezeichnen(canvas, stift, x1, y1, x2, y2, static_cast<std::uint8_t>(t), farbe);
    } else if (t == 11) {
        musterliniezeichnen(canvas, w, x1, y1, x2, y2);
    } else if (zellentyp(t)) {
        zellenliniezeichnen(canvas, stift, t, w, X1, Y1, X2, Y2, farbe);
    } else if (strichtyp(t)) {
        const Strichmuster m = strichmusterberechnen(stift, t);
        if (m.anzahl == 0) {
            pixelliniezeichnen(canvas, X1, Y1, X2, Y2);
            return;
        }
        const QPointF pts[2] = {{X1, Y1}, {X2, Y2}};
        strichpfadzeichnen(canvas, pts, m, true);
    }
}
