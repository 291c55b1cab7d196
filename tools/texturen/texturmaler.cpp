/*
 * Draws seamless textures from a table row holding a kind, a seed, two colours and a size.
 * texturzeilelesen checks the row and textur looks the kind up in the table of arten and calls its
 * painter. A painter usually fills the ground pixel by pixel from periodic noise, then paints
 * shapes that re-enter at the opposite edge, and may finish with koernung. The painters share no
 * changing state: variation comes from the row's seed, with small offsets to keep the separate
 * noises apart. Repetition rests on whole numbers of lattice cells, waves or rows per picture.
 */
#include "texturmaler.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr double zweipi = 2.0 * std::numbers::pi;

// ---- Numbers from a seed -------------------------------------------------------

std::uint64_t mischen(std::uint64_t x) {
    // The steps of the SplitMix64 generator. Each can be undone, so two different inputs cannot
    // give the same result; unsigned overflow wraps by definition and is wanted here.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A sequence of numbers that depends only on the start value. Every call advances it, so adding,
// removing or reordering calls in a painter changes all the shapes that follow.
class Zufall {
public:
    explicit Zufall(std::uint64_t startwert) : zustand_(mischen(startwert)) {}
    // A double holds 53 significant bits, so the upper 53 of the 64 are kept and scaled by 2^-53.
    // The largest result is 1 - 2^-53, just below 1.
    double wert() { return static_cast<double>(naechste() >> 11) * 0x1.0p-53; }
    double zwischen(double a, double b) { return a + (b - a) * wert(); }

private:
    std::uint64_t naechste() {
        zustand_ += 0x9E3779B97F4A7C15ull;
        return mischen(zustand_);
    }
    std::uint64_t zustand_;
};

// A value in [0, 1) for one lattice point.
double gitter(std::uint64_t startwert, int ix, int iy) {
    // Both indices go through 32 unsigned bits first; otherwise a negative iy would be
    // sign-extended over the half that holds ix. Hashing the point before the seed is mixed in
    // keeps neighbouring points and neighbouring seeds unrelated.
    const std::uint64_t punkt = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
                                static_cast<std::uint32_t>(iy);
    return static_cast<double>(mischen(startwert ^ mischen(punkt)) >> 11) * 0x1.0p-53;
}

// The remainder in C++ takes the sign of i, so -1 % 8 is -1 and becomes 7 here. Needs n > 0.
int umlauf(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// Runs from 0 to 1 with first and second derivative zero at both ends, so neighbouring lattice
// cells join without a visible crease; 0.5 stays 0.5.
double glatt(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// ---- Periodic noise over the unit square ----------------------------------------

// Value noise on a zx x zy lattice whose last cell joins the first, so the
// square repeats without a seam; u and v in [0, 1).
double rauschen(std::uint64_t s, double u, double v, int zx, int zy) {
    const double fx = u * zx, fy = v * zy;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = glatt(fx - ix), ty = glatt(fy - iy);
    // Wrapping happens on the lattice index, not on u or v. With zx = 4 and u = 0.9, fx is 3.6,
    // and the value is blended between column 3 and column 4, which is column 0 again.
    auto g = [&](int a, int b) { return gitter(s, umlauf(a, zx), umlauf(b, zy)); };
    const double oben = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * tx;
    const double unten = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * tx;
    return oben + (unten - oben) * ty;
}

// Octaves of rauschen, each on a lattice twice as fine and half as strong.
double fbm(std::uint64_t s, double u, double v, int zx, int zy, int oktaven) {
    double summe = 0, staerke = 1, gesamt = 0;
    for (int o = 0; o < oktaven; ++o) {
        // Doubling a whole number of cells keeps every octave periodic. The seed step is far
        // larger than the offsets the painters use, so an octave does not repeat another noise of
        // the same texture.
        summe += staerke * rauschen(s + 7919u * o, u, v, zx << o, zy << o);
        gesamt += staerke;
        staerke *= 0.5;
    }
    // Dividing by the summed strengths, 1.75 for three octaves, brings the result back into the
    // range of a single rauschen. Needs at least one octave.
    return summe / gesamt;
}

// Cellular noise with one point per cell of an n x n lattice that wraps:
// distances (in cells) to the nearest and the second nearest point and the
// nearest point's cell.
struct Zelle {
    double f1 = 1e9, f2 = 1e9;
    int nummer = 0;
};

Zelle zellen(std::uint64_t s, double u, double v, int n) {
    const double fx = u * n, fy = v * n;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    Zelle z;
    // Points keep 0.1 cells away from their cell's border, so one outside this 5 x 5 block is at
    // least 2.1 cells off. The own cell and the nearest neighbour always hold two closer ones.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const int wx = umlauf(cx, n), wy = umlauf(cy, n);
            // The random offset comes from the wrapped cell, the position from the unwrapped one.
            // A point beyond the edge is thus the same point as on the far side, yet measured at
            // its true distance.
            const double px = cx + 0.1 + 0.8 * gitter(s, wx, wy);
            const double py = cy + 0.1 + 0.8 * gitter(s + 1, wx, wy);
            const double d = std::hypot(fx - px, fy - py);
            if (d < z.f1) {
                // The former nearest point becomes the second nearest; losing it here would make
                // f2 too large.
                z.f2 = z.f1;
                z.f1 = d;
                // Built from the wrapped indices, so a cell cut by the picture's edge has one
                // number on both sides.
                z.nummer = wx + n * wy;
            } else if (d < z.f2) {
                z.f2 = d;
            }
        }
    return z;
}

// ---- Colours -----------------------------------------------------------------------

double begrenzt(double t) {
    return std::clamp(t, 0.0, 1.0);
}

// t = 0 gives a and t = 1 gives b; values outside are clamped, so callers may overshoot on purpose
// to get flat areas. The result is opaque.
QColor mischung(const QColor& a, const QColor& b, double t) {
    t = begrenzt(t);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Factors above 1 brighten until a channel reaches its limit. The alpha of c is not carried over,
// so setAlpha has to follow this call.
QColor hell(const QColor& c, double faktor) {
    auto k = [&](float w) { return static_cast<float>(begrenzt(w * faktor)); };
    return QColor::fromRgbF(k(c.redF()), k(c.greenF()), k(c.blueF()));
}

// Every pixel from f(u, v) with u, v the pixel centre in [0, 1).
void jederpunkt(QImage& bild, const std::function<QColor(int x, int y, double u, double v)>& f) {
    const int b = bild.width(), h = bild.height();
    for (int y = 0; y < h; ++y) {
        // The cast needs a format of 32 bits per pixel, which neuesbild provides.
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < b; ++x) zeile[x] = f(x, y, (x + 0.5) / b, (y + 0.5) / h).rgb();
    }
}

// Fine periodic mottling laid over the whole picture.
void koernung(QImage& bild, std::uint64_t s, double staerke, int zellen) {
    const int b = bild.width(), h = bild.height();
    for (int y = 0; y < h; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < b; ++x) {
            const double n = fbm(s, (x + 0.5) / b, (y + 0.5) / h, zellen, zellen, 2);
            // 2 * n - 1 moves the noise to -1 to 1, so a staerke of 0.1 scales brightness between
            // 0.9 and 1.1. Noise around its middle leaves the pixel nearly unchanged.
            zeile[x] = hell(QColor(zeile[x]), 1.0 + staerke * (2 * n - 1)).rgb();
        }
    }
}

// Paints a shape with each copy shifted by the picture's size, so what leaves
// one edge comes back in at the other.
void umlaufend(QPainter& p, QSize groesse, const std::function<void()>& malen) {
    // In a picture 256 wide, a circle of radius 3 at x = 255 reaches 258; the copy shifted by -256
    // covers -4 to 2 and supplies the missing part. One shift each way suffices while a shape
    // stays smaller than the picture.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The painter's state is restored after each copy, so malen may move and rotate the
            // painter itself.
            p.save();
            p.translate(dx * groesse.width(), dy * groesse.height());
            malen();
            p.restore();
        }
}

// ---- The kinds ------------------------------------------------------------------------

QImage neuesbild(const Texturzeile& z) {
    QImage bild(z.breite, z.hoehe, QImage::Format_RGB32);
    bild.fill(z.farbe1);
    return bild;
}

QImage beton(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        const double n = fbm(s, u, v, 4, 4, 5);
        const double f = rauschen(s + 50, u, v, 128, 128);
        // Coarse noise picks the colour: n = 0.5 gives a share of 0.53 of farbe1, and values above
        // about 0.93 give it pure. The fine noise then varies brightness by up to 6 percent.
        return hell(mischung(z.farbe2, z.farbe1, 0.2 + 1.1 * (n - 0.2)), 0.94 + 0.12 * f);
    });
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    Zufall r(s + 7);
    const QSize g = bild.size();
    // Number and radii of the specks are fixed in pixels, so a larger picture is more thinly
    // covered. About seven in ten are dark pores, the others light grains.
    for (int i = 0; i < 480; ++i) {
        const QPointF m(r.zwischen(0, g.width()), r.zwischen(0, g.height()));
        const double rad = r.zwischen(0.5, 1.7);
        const bool pore = r.wert() < 0.7;
        QColor c = pore ? hell(z.farbe2, 0.6) : hell(z.farbe1, 1.15);
        c.setAlpha(static_cast<int>(r.zwischen(110, 220)));
        umlaufend(p, g, [&] {
            p.setBrush(c);
            p.drawEllipse(m, rad, rad * r.zwischen(0.7, 1.0));
        });
    }
    return bild;
}

QImage holz(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        const double verzug = fbm(s, u, v, 2, 5, 4);
        // Seven must stay a whole number: from v = 0 to 1 the cosine below makes full turns and
        // meets itself at the edge. The periodic noise only bends the bands.
        const double ring = 7 * v + 1.6 * verzug;
        // The third power narrows the dark bands: halfway between trough and crest the value is
        // 0.125 instead of 0.5.
        const double band = std::pow(0.5 + 0.5 * std::cos(zweipi * ring), 3.0);
        // With 6 cells across and 96 down, the noise stretches into fine fibres along the x axis,
        // the way the bands run.
        const double faser = fbm(s + 3, u, v, 6, 96, 2);
        const double t = 0.15 + 0.55 * band + 0.45 * (faser - 0.3);
        return mischung(z.farbe1, z.farbe2, t);
    });
    return bild;
}

QImage naturstein(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    const QColor fuge = mischung(z.farbe1, QColor(235, 232, 225), 0.55);
    jederpunkt(bild, [&](int, int, double u, double v) {
        const Zelle c = zellen(s, u, v, 5);
        // On the border between two cells both points are equally far, so the difference is 0
        // there and grows towards the inside of a stone.
        const double rand = c.f2 - c.f1;
        // Taken from the cell number rather than the position, so a stone has one base tone
        // throughout.
        const double ton = gitter(s + 2, c.nummer, 0);
        const double muster = fbm(s + 5, u, v, 8, 8, 4);
        QColor stein = hell(mischung(z.farbe1, z.farbe2, ton), 0.82 + 0.36 * muster);
        stein = hell(stein, 0.8 + 0.2 * begrenzt((rand - 0.05) / 0.12));
        // Up to 0.035 the pixel is pure joint, from 0.065 on pure stone; at 0.05 it is half of
        // each, which softens the edge. The line above darkens the stone's rim out to 0.17.
        const double fugenanteil = 1.0 - begrenzt((rand - 0.035) / 0.03);
        return mischung(stein, hell(fuge, 0.9 + 0.2 * muster), fugenanteil);
    });
    return bild;
}

QImage kies(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        return hell(z.farbe2, 0.45 + 0.3 * fbm(s, u, v, 8, 8, 3));
    });
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    Zufall r(s + 11);
    const QSize g = bild.size();
    // Stones are painted in random places over a darkened ground, later ones covering earlier
    // ones; gaps show the ground.
    for (int i = 0; i < 1300; ++i) {
        const QPointF m(r.zwischen(0, g.width()), r.zwischen(0, g.height()));
        const double rx = r.zwischen(2.5, 6.5), ry = rx * r.zwischen(0.6, 1.0);
        const double winkel = r.zwischen(0, 180);
        const QColor grund = hell(mischung(z.farbe1, z.farbe2, r.wert()), r.zwischen(0.8, 1.2));
        // Given in the stone's own coordinates, with its centre at the origin. The brush follows
        // the painter's translation and rotation below, so the highlight turns with the stone.
        QRadialGradient verlauf(QPointF(-0.35 * rx, -0.35 * ry), 1.3 * rx);
        verlauf.setColorAt(0, hell(grund, 1.35));
        verlauf.setColorAt(0.5, grund);
        verlauf.setColorAt(1, hell(grund, 0.55));
        umlaufend(p, g, [&] {
            p.translate(m);
            p.rotate(winkel);
            p.setPen(QPen(QColor(20, 18, 15, 90), 0.6));
            p.setBrush(verlauf);
            p.drawEllipse(QPointF(0, 0), rx, ry);
        });
    }
    return bild;
}

QImage rasen(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        return hell(mischung(z.farbe2, z.farbe1, fbm(s, u, v, 4, 4, 5)), 0.7);
    });
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    Zufall r(s + 13);
    const QSize g = bild.size();
    for (int i = 0; i < 3400; ++i) {
        const QPointF fuss(r.zwischen(0, g.width()), r.zwischen(0, g.height()));
        const double laenge = r.zwischen(5, 14);
        // y points down in the picture, so -90 degrees is upright; blades lean up to 32 degrees to
        // either side.
        const double winkel = (-90 + r.zwischen(-32, 32)) * std::numbers::pi / 180;
        const QPointF spitze = fuss + laenge * QPointF(std::cos(winkel), std::sin(winkel));
        // The control point of the curve: the middle of the blade pushed sideways by up to 3
        // pixels, while foot and tip stay in place.
        const QPointF biegung = (fuss + spitze) / 2 + QPointF(r.zwischen(-3, 3), 0);
        QColor c = hell(mischung(z.farbe1, z.farbe2, r.wert()), r.zwischen(0.75, 1.3));
        c.setAlpha(210);
        const double breite = r.zwischen(0.8, 1.6);
        QPainterPath halm(fuss);
        halm.quadTo(biegung, spitze);
        umlaufend(p, g, [&] {
            p.setPen(QPen(c, breite, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(halm);
        });
    }
    return bild;
}

QImage wasser(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const std::uint64_t s = z.startwert;
    struct Welle {
        int kx, ky;
        double staerke;
    };
    // Whole numbers of waves across the square keep it tileable.
    const Welle wellen[] = {{1, 3, 1.0},  {3, -2, 0.7}, {-2, 5, 0.5},
                            {5, 1, 0.35}, {0, 8, 0.25}, {6, 6, 0.2}};
    // Random phases shift the waves against each other without changing their whole wave counts,
    // so the picture still repeats.
    Zufall r(s + 17);
    double phase[std::size(wellen)];
    for (double& ph : phase) ph = r.zwischen(0, zweipi);
    jederpunkt(bild, [&](int, int, double u, double v) {
        const double verzug = fbm(s, u, v, 3, 3, 3);
        double h = 0, gesamt = 0;
        for (std::size_t i = 0; i < std::size(wellen); ++i) {
            const Welle& w = wellen[i];
            h += w.staerke * std::sin(zweipi * (w.kx * u + w.ky * v) + phase[i] + 4 * verzug);
            gesamt += w.staerke;
        }
        // Dividing by the sum of strengths, 3.0 for this list, keeps h within -1 to 1 and t within
        // 0 to 1 however the list is changed.
        const double t = 0.5 + 0.5 * h / gesamt;
        QColor c = mischung(z.farbe2, z.farbe1, t + 0.15 * (rauschen(s + 9, u, v, 64, 64) - 0.5));
        // Only crests shine: from t = 0.78 the share rises, squared for a soft start, to 0.6 at
        // 0.93. At t = 0.855 glanz is 0.5 and the share 0.15.
        const double glanz = begrenzt((t - 0.78) / 0.15);
        return mischung(c, QColor(235, 245, 255), 0.6 * glanz * glanz);
    });
    return bild;
}

QImage dachziegel(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const int reihen = 8, spalten = 8;
    // The divisions below are integer divisions, so a remainder would leave a strip at the edge.
    // The null picture tells the caller that the size does not suit this kind.
    if (z.breite % spalten || z.hoehe % reihen) return {};
    const double b = z.breite / spalten, h = z.hoehe / reihen;
    bild.fill(hell(z.farbe2, 0.35));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize g = bild.size();
    // Each row lies over the one below it; the row above the top edge is the
    // bottom row again, painted last so that it covers the top row there too.
    for (int a = reihen; a >= -1; --a) {
        // Copies beyond the top and bottom edges take tone and offset from the row they stand for.
        // The row count must be even, or the half-tile offset would not alternate across the seam.
        const int reihe = umlauf(a, reihen);
        const double y = a * h, versatz = (reihe % 2) * b / 2;
        // Column -1 fills the half tile that an offset row leaves free on the left; it has the
        // tone of column 7, whose other half runs out on the right.
        for (int k = -1; k <= spalten; ++k) {
            const int spalte = umlauf(k, spalten);
            const double x = k * b + versatz;
            const double ton = gitter(z.startwert, spalte, reihe);
            const QColor grund = mischung(z.farbe1, z.farbe2, ton);
            QPainterPath ziegel(QPointF(x + 1, y - 0.2 * h));
            ziegel.lineTo(x + b - 1, y - 0.2 * h);
            ziegel.lineTo(x + b - 1, y + 0.7 * h);
            // Starts at the right-hand end and sweeps clockwise through the lowest point, y + 1.2
            // * h, back to the left. A tile thus hangs 0.2 * h into the next row and hides that
            // row's straight upper edge.
            ziegel.arcTo(QRectF(x + 1, y + 0.3 * h, b - 2, 0.9 * h), 0, -180);
            ziegel.closeSubpath();
            QLinearGradient verlauf(0, y, 0, y + 1.2 * h);
            verlauf.setColorAt(0, hell(grund, 0.6));
            verlauf.setColorAt(0.75, grund);
            verlauf.setColorAt(1, hell(grund, 1.2));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 80));
            // The translucent copy slightly lower is the shadow on the row beneath; it has to be
            // painted before the tile itself.
            p.drawPath(ziegel.translated(0, 0.08 * h));
            p.setPen(QPen(hell(grund, 0.45), 1.0));
            p.setBrush(verlauf);
            p.drawPath(ziegel);
        }
    }
    (void)g;
    // The painter has to let go of the picture before koernung writes to its lines directly.
    p.end();
    koernung(bild, z.startwert + 3, 0.08, 32);
    return bild;
}

QImage backstein(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const int schichten = 8, steine = 4;
    if (z.breite % steine || z.hoehe % schichten) return {};
    // For a picture of 256 x 256, b is 64, h is 32 and the joint 6 pixels wide.
    const int b = z.breite / steine, h = z.hoehe / schichten, fuge = std::max(2, h / 5);
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        return hell(QColor(196, 191, 182), 0.85 + 0.25 * fbm(s, u, v, 16, 16, 2));
    });
    QPainter p(&bild);
    const QSize g = bild.size();
    // The joints stay off the edges.
    const int dx = b / 6, dy = h / 3;
    for (int r = 0; r < schichten; ++r)
        for (int k = 0; k < steine; ++k) {
            const int x = dx + k * b + (r % 2) * b / 2, y = dy + r * h;
            const QColor c = hell(mischung(z.farbe1, z.farbe2, gitter(s + 1, k, r)),
                                  0.9 + 0.2 * gitter(s + 2, k, r));
            umlaufend(p, g, [&] {
                p.setPen(QPen(hell(c, 0.8), 1));
                p.setBrush(c);
                // The outline adds one pixel to the rectangle's width and height, hence the -1:
                // with b = 64 and fuge = 6 the brick covers 58 pixels and leaves 6 for the joint.
                p.drawRect(x + fuge / 2, y + fuge / 2, b - fuge - 1, h - fuge - 1);
            });
        }
    p.end();
    koernung(bild, s + 4, 0.1, 32);
    return bild;
}

QImage parkett(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const int bloecke = 4, staebe = 4;
    // A block is as long as its staves are wide together, so blocks are square and the side must
    // divide by 16. The even block count keeps the alternation of directions intact across the
    // seam.
    if (z.breite != z.hoehe || z.breite % (bloecke * staebe)) return {};
    const int block = z.breite / bloecke, stab = block / staebe, versatz = stab / 2;
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int x, int y, double, double) {
        // Shifted by half a stave, the picture's edge runs through wood instead of along a joint;
        // the remainder brings the cut-off half back on the other side.
        const int xs = (x + versatz) % z.breite, ys = (y + versatz) % z.hoehe;
        const int bx = xs / block, by = ys / block, lx = xs % block, ly = ys % block;
        const bool quer = (bx + by) % 2 != 0;
        // For a side of 256, x = 100 and y = 10 shift to 108 and 18: block (1, 0), whose staves
        // lie crosswise. Stave 18 / 16 = 1 of that block gets number 5, with laengs 44 and
        // seitlich 2.
        const int nummer = (bx + bloecke * by) * staebe + (quer ? ly : lx) / stab;
        const int laengs = quer ? lx : ly, seitlich = (quer ? ly : lx) % stab;
        const double u = (laengs + 0.5) / block, v = (seitlich + 0.5) / stab;
        const double ton = gitter(s + 1, nummer, 0);
        // The stave number enters the seed, so each stave has its own grain. Two cells along and
        // twelve across make it run lengthwise in both directions of laying.
        const double faser = fbm(s + 100 + nummer, u, v, 2, 12, 3);
        const double ring = std::pow(0.5 + 0.5 * std::sin(zweipi * (1.3 * v + 2.5 * faser)), 4);
        QColor c = mischung(z.farbe1, z.farbe2, 0.1 + 0.45 * ton + 0.35 * ring);
        // Only one end and one long side are darkened; the neighbouring stave supplies the other
        // lines, so joints are one pixel wide.
        if (laengs == 0 || seitlich == 0) c = hell(c, 0.6);
        return c;
    });
    return bild;
}

QImage pflaster(const Texturzeile& z) {
    QImage bild = neuesbild(z);
    const int anzahl = 8;
    if (z.breite % anzahl || z.hoehe % anzahl) return {};
    const double b = z.breite / anzahl, h = z.hoehe / anzahl;
    const std::uint64_t s = z.startwert;
    jederpunkt(bild, [&](int, int, double u, double v) {
        return hell(z.farbe2, 0.45 + 0.3 * fbm(s, u, v, 16, 16, 2));
    });
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize g = bild.size();
    const double dx = b / 5, dy = h / 5;
    for (int r = 0; r < anzahl; ++r)
        for (int k = 0; k < anzahl; ++k) {
            const double x = dx + k * b + (r % 2) * b / 2, y = dy + r * h;
            // The factor 0.6 keeps the stones nearer to farbe1; farbe2 mainly shows in the joints.
            const QColor c = hell(mischung(z.farbe1, z.farbe2, 0.6 * gitter(s + 1, k, r)),
                                  0.85 + 0.3 * gitter(s + 2, k, r));
            // Runs from a lighter upper left to a darker lower right corner. It is set in picture
            // coordinates and moves with the painter, so wrapped copies are shaded alike.
            QLinearGradient verlauf(x, y, x + b, y + h);
            verlauf.setColorAt(0, hell(c, 1.15));
            verlauf.setColorAt(1, hell(c, 0.8));
            umlaufend(p, g, [&] {
                p.setPen(Qt::NoPen);
                p.setBrush(verlauf);
                // An inset of 1.5 pixels on each side leaves 3 pixels of ground between
                // neighbouring stones.
                p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, b - 3, h - 3), b / 8, h / 8);
            });
        }
    p.end();
    koernung(bild, s + 4, 0.1, 64);
    return bild;
}

// The one list of kinds, built on first use: the row reader checks names against it and textur
// calls through it, so a new kind needs only its painter and an entry here.
const std::map<QString, QImage (*)(const Texturzeile&)>& arten() {
    static const std::map<QString, QImage (*)(const Texturzeile&)> a{
        {QStringLiteral("beton"), beton},           {QStringLiteral("holz"), holz},
        {QStringLiteral("naturstein"), naturstein}, {QStringLiteral("kies"), kies},
        {QStringLiteral("rasen"), rasen},           {QStringLiteral("wasser"), wasser},
        {QStringLiteral("dachziegel"), dachziegel}, {QStringLiteral("backstein"), backstein},
        {QStringLiteral("parkett"), parkett},       {QStringLiteral("pflaster"), pflaster},
    };
    return a;
}

}  // namespace

// Returns a null picture for an unknown kind or a side outside 16 to 1024; a painter may do the
// same when its pattern does not divide the size.
QImage textur(const Texturzeile& zeile) {
    const auto& a = arten();
    const auto it = a.find(zeile.art);
    if (it == a.end() || zeile.breite < 16 || zeile.breite > 1024 || zeile.hoehe < 16 ||
        zeile.hoehe > 1024)
        return {};
    return it->second(zeile);
}

// Three outcomes: a row, nothing with fehler empty for a blank or comment line, or nothing with a
// reason in fehler. Callers have to look at fehler to tell the last two apart.
std::optional<Texturzeile> texturzeilelesen(const QString& zeile, QString& fehler) {
    fehler.clear();
    const QString t = zeile.trimmed();
    if (t.isEmpty() || t.startsWith(u'#')) return std::nullopt;
    // Several tabs in a row count as one separator, so columns may be aligned with them; a field
    // left blank makes the count fall short of seven.
    const QStringList f = t.split(u'\t', Qt::SkipEmptyParts);
    if (f.size() != 7) {
        fehler = QStringLiteral("sieben Felder erwartet");
        return std::nullopt;
    }
    Texturzeile z;
    bool ok1 = false, ok2 = false, ok3 = false;
    z.datei = f[0].trimmed();
    z.art = f[1].trimmed();
    z.startwert = f[2].toULongLong(&ok1);
    z.farbe1 = QColor::fromString(f[3].trimmed());
    z.farbe2 = QColor::fromString(f[4].trimmed());
    z.breite = f[5].toInt(&ok2);
    z.hoehe = f[6].toInt(&ok3);
    // Width and height are only checked for being whole numbers here; their range is left to
    // textur.
    if (!ok1 || !ok2 || !ok3 || !z.farbe1.isValid() || !z.farbe2.isValid() || z.datei.isEmpty())
        fehler = QStringLiteral("Feld ohne gültigen Wert");
    else if (!arten().contains(z.art))
        fehler = QStringLiteral("unbekannte Art \"%1\"").arg(z.art);
    if (!fehler.isEmpty()) return std::nullopt;
    return z;
}
