// ImageCanvas: the canvas over a QImage.
//
// Cosmetic lines are rasterised here, straight into the image rows, with
// GDI's own choice of pixels (Bresenham with its tie-breaking bias per
// octant, end point left out) and any raster mode; this is also the fast
// path for the hundred thousand lines of a redraw. Lines and polylines with
// wide pens are rasterised here too, span by span with round ends and
// joins, and so are the wide outlines of polygons and rectangles. Fills,
// ellipses, text and images go through a QPainter on the image; texts and
// small polygons that recur (terminators, markers) are put down from kept
// runs of their pixels (Qt's glyphs, the painter's fill, our outline walk). In
// the raster modes that combine with the target (XOR, NOT, NOT-XOR) a shape
// is first drawn into a coverage mask and each covered pixel is combined
// once, the pen taking precedence over the brush, so that drawing a shape
// twice restores the image exactly.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "platform/canvas.h"
#include "platform/canvas_detail.h"

namespace platform {

namespace {

using i64 = std::int64_t;

// ---- Pixel layouts -------------------------------------------------------
// A device value is 0xRRGGBB whatever the layout.

struct Bgr24 {
    static constexpr int kBytes = 3;
    static std::uint32_t load(const uchar* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
    static void store(uchar* p, std::uint32_t v) {
        p[0] = static_cast<uchar>(v);
        p[1] = static_cast<uchar>(v >> 8);
        p[2] = static_cast<uchar>(v >> 16);
    }
};

struct Rgb24 {
    static constexpr int kBytes = 3;
    static std::uint32_t load(const uchar* p) { return p[2] | (p[1] << 8) | (p[0] << 16); }
    static void store(uchar* p, std::uint32_t v) {
        p[0] = static_cast<uchar>(v >> 16);
        p[1] = static_cast<uchar>(v >> 8);
        p[2] = static_cast<uchar>(v);
    }
};

struct Xrgb32 {
    static constexpr int kBytes = 4;
    static std::uint32_t load(const uchar* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v & 0xFFFFFF;
    }
    static void store(uchar* p, std::uint32_t v) {
        v |= 0xFF000000u;
        std::memcpy(p, &v, 4);
    }
};

// The coverage mask: one byte per pixel.
struct Mask8 {
    static constexpr int kBytes = 1;
    static std::uint32_t load(const uchar* p) { return *p; }
    static void store(uchar* p, std::uint32_t v) { *p = static_cast<uchar>(v); }
};

enum class Layout : std::uint8_t { Bgr24, Rgb24, Xrgb32, Mask8 };

// Coverage values in the mask.
constexpr std::uint32_t kBrushCover = 0x80;
constexpr std::uint32_t kGapCover = 0xC0;
constexpr std::uint32_t kPenCover = 0xFF;

std::uint32_t deviceValue(COLORREF c) {
    return (static_cast<std::uint32_t>(redOf(c)) << 16) |
           (static_cast<std::uint32_t>(greenOf(c)) << 8) | static_cast<std::uint32_t>(blueOf(c));
}

COLORREF colorOf(std::uint32_t v) {
    return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// A binary raster mode as "new = (old & keep) ^ flip" for one colour.
struct Rop {
    std::uint32_t keep = 0, flip = 0;
    std::uint32_t apply(std::uint32_t old) const { return ((old & keep) ^ flip) & 0xFFFFFF; }
};

Rop ropFor(PenMode mode, std::uint32_t v) {
    switch (mode) {
        case PenMode::Copy:
            return {0, v};
        case PenMode::Xor:
            return {0xFFFFFF, v};
        case PenMode::Not:
            return {0xFFFFFF, 0xFFFFFF};
        case PenMode::NotXor:
            return {0xFFFFFF, ~v & 0xFFFFFF};
        case PenMode::White:
            return {0, 0xFFFFFF};
        case PenMode::Black:
            return {0, 0};
        case PenMode::Nop:
            return {0xFFFFFF, 0};
    }
    return {0, v};
}

// Modes that do not read the target go straight to the image.
bool writesOnly(PenMode m) {
    return m == PenMode::Copy || m == PenMode::White || m == PenMode::Black;
}

// The colour a write-only mode puts down for a pen or brush colour.
COLORREF modeColor(PenMode m, COLORREF c) {
    if (m == PenMode::White) return 0xFFFFFF;
    if (m == PenMode::Black) return 0;
    return c;
}

// ---- Cosmetic line rasteriser --------------------------------------------

// One segment as GDI walks it: pixel i (0 <= i < n) lies at major
// coordinate major0 + i * majorStep and minor coordinate minor0 + k(i) *
// minorStep, with k(i) = floor((2 i m + n + bias - 1) / (2 n)); this is the
// Bresenham walk with err = 2m - n, stepping the minor axis when
// err + bias > 0. The end point (i = n) is not drawn.
struct Walk {
    i64 major0, minor0;
    int majorStep, minorStep;
    i64 n, m;
    int bias;
    bool xMajor;
};

// GDI's octants, counted clockwise from +x with y down; octants 3, 5, 6 and
// 8 round their ties the other way.
int octant(i64 dx, i64 dy) {
    if (dy > 0) {
        if (dx > 0) return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0) return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

bool makeWalk(QPoint a, QPoint b, Walk& w) {
    const i64 dx = i64(b.x()) - a.x(), dy = i64(b.y()) - a.y();
    if (dx == 0 && dy == 0) return false;
    const int oct = octant(dx, dy);
    w.bias = (oct == 3 || oct == 5 || oct == 6 || oct == 8) ? 1 : 0;
    w.xMajor = std::abs(dx) > std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (w.xMajor) {
        w.major0 = a.x(), w.minor0 = a.y(), w.majorStep = sx, w.minorStep = sy;
        w.n = std::abs(dx), w.m = std::abs(dy);
    } else {
        w.major0 = a.y(), w.minor0 = a.x(), w.majorStep = sy, w.minorStep = sx;
        w.n = std::abs(dy), w.m = std::abs(dx);
    }
    return true;
}

i64 ceilDiv(i64 a, i64 b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

i64 minorIndex(const Walk& w, i64 i) {
    return (2 * i * w.m + w.n + w.bias - 1) / (2 * w.n);
}

// The steps [first, last) of the walk whose pixels lie inside r.
bool clipWalk(const Walk& w, const QRect& r, i64& first, i64& last) {
    const i64 majorLo = w.xMajor ? r.left() : r.top(), majorHi = w.xMajor ? r.right() : r.bottom();
    const i64 minorLo = w.xMajor ? r.top() : r.left(), minorHi = w.xMajor ? r.bottom() : r.right();
    i64 lo = w.majorStep > 0 ? majorLo - w.major0 : w.major0 - majorHi;
    i64 hi = w.majorStep > 0 ? majorHi - w.major0 : w.major0 - majorLo;
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, w.n - 1);
    i64 kLo = w.minorStep > 0 ? minorLo - w.minor0 : w.minor0 - minorHi;
    const i64 kHi = w.minorStep > 0 ? minorHi - w.minor0 : w.minor0 - minorLo;
    if (kHi < 0) return false;
    kLo = std::max<i64>(kLo, 0);
    if (w.m == 0) {
        if (kLo > 0) return false;
    } else {
        lo = std::max(lo, ceilDiv(2 * w.n * kLo - w.n - w.bias + 1, 2 * w.m));
        hi = std::min(hi, ceilDiv(2 * w.n * (kHi + 1) - w.n - w.bias + 1, 2 * w.m) - 1);
    }
    if (lo > hi) return false;
    first = lo;
    last = hi + 1;
    return true;
}

struct Surface {
    uchar* bits;
    qsizetype stride;
    Layout layout;
};

// What a cosmetic pen puts down: the pen on the dashes, the background in
// the gaps when gaps is set; runs is empty for a solid pen.
struct Ink {
    Rop pen, gap;
    bool gaps = false;
    std::span<const int> runs;
    int period = 0;
    bool onAt(i64 pos) const {
        int p = static_cast<int>(pos % period);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (p < runs[r]) return r % 2 == 0;
            p -= runs[r];
        }
        return false;
    }
};

// Where the walk stands at step i: the address of its pixel (an integer,
// as the last step leaves it outside the image), and the error term in the
// form -(err + bias), negative exactly when the minor axis steps. From the
// closed form, so that a walk can start anywhere.
struct Cursor {
    std::uintptr_t at;
    i64 err;
    uchar* pixel() const { return reinterpret_cast<uchar*>(at); }
};

template <class Px>
Cursor cursorAt(const Surface& s, const Walk& w, i64 i) {
    const i64 k = i == 0 ? 0 : minorIndex(w, i);  // the closed form gives 0 at the start
    const i64 major = w.major0 + i * w.majorStep, minor = w.minor0 + k * w.minorStep;
    const i64 x = w.xMajor ? major : minor, y = w.xMajor ? minor : major;
    return {reinterpret_cast<std::uintptr_t>(s.bits + (y * s.stride + x * Px::kBytes)),
            -(2 * w.m - w.n + 2 * i * w.m - 2 * w.n * k + w.bias)};
}

// Visits the pixels of steps [first, last). The error term is a chain of
// dependent operations per pixel, so a long walk is cut into two halves
// walked side by side, which the processor overlaps; each half starts from
// the closed form, so the pixels are the same. The step is taken with a
// mask: a branch on it would be mispredicted all the time.
template <class Px, class Plot>
void walkPixels(const Surface& s, const Walk& w, i64 first, i64 last, Plot plot) {
    const qsizetype alongMajor = w.xMajor ? w.majorStep * Px::kBytes : w.majorStep * s.stride;
    const qsizetype alongMinor = w.xMajor ? w.minorStep * s.stride : w.minorStep * Px::kBytes;
    const i64 errFlat = -2 * w.m, errStep = 2 * w.n;
    auto advance = [=](Cursor& c) {
        const i64 step = c.err >> 63;
        const i64 flat = c.err + errFlat;
        c.err = flat + (step & errStep);
        c.at += static_cast<std::uintptr_t>(alongMajor + (step & alongMinor));
    };
    const i64 half = (last - first) / 2;
    if (half >= 8) {
        Cursor a = cursorAt<Px>(s, w, first), b = cursorAt<Px>(s, w, first + half);
        for (i64 j = first; j < first + half; ++j) {
            plot(a.pixel(), j);
            plot(b.pixel(), j + half);
            advance(a);
            advance(b);
        }
        if (first + 2 * half < last) plot(b.pixel(), last - 1);  // b stands there now
        return;
    }
    Cursor c = cursorAt<Px>(s, w, first);
    for (i64 i = first; i < last; ++i) {
        plot(c.pixel(), i);
        advance(c);
    }
}

template <class Px>
void plotWalk(const Surface& s, const Walk& w, i64 first, i64 last, const Ink& ink, i64 phase) {
    if (ink.runs.empty()) {
        if (ink.pen.keep == 0) {
            const std::uint32_t v = ink.pen.flip;
            walkPixels<Px>(s, w, first, last, [v](uchar* p, i64) { Px::store(p, v); });
        } else {
            const Rop r = ink.pen;
            walkPixels<Px>(s, w, first, last,
                           [r](uchar* p, i64) { Px::store(p, r.apply(Px::load(p))); });
        }
        return;
    }
    walkPixels<Px>(s, w, first, last, [&ink, phase](uchar* p, i64 i) {
        if (ink.onAt(phase + i)) {
            Px::store(p, ink.pen.apply(Px::load(p)));
        } else if (ink.gaps) {
            Px::store(p, ink.gap.apply(Px::load(p)));
        }
    });
}

void plotWalk(const Surface& s, const Walk& w, i64 first, i64 last, const Ink& ink, i64 phase) {
    switch (s.layout) {
        case Layout::Bgr24:
            return plotWalk<Bgr24>(s, w, first, last, ink, phase);
        case Layout::Rgb24:
            return plotWalk<Rgb24>(s, w, first, last, ink, phase);
        case Layout::Xrgb32:
            return plotWalk<Xrgb32>(s, w, first, last, ink, phase);
        case Layout::Mask8:
            return plotWalk<Mask8>(s, w, first, last, ink, phase);
    }
}

// ---- Wide pen rasteriser -------------------------------------------------

// A geometric pen inks every point within half its width of a segment, which
// gives the round ends and joins of the platform's wide pens; a polyline is
// the union of its segments' capsules. Pixel (x, y) is inked when its
// centre, nudged a little up and left, lies inside: the nudge breaks the
// ties of odd widths as the platform's painter does, so that a pen of width
// w covers exactly w rows of a horizontal line. Each row of a capsule is one span, found in closed
// form, so a capsule costs a few operations per row plus its pixels.
constexpr double kSample = 0.5 - 1.0 / 1024;

// The value of a run of pixels as laid out in memory: 16 pixels, so that a
// span of three-byte pixels is written in whole 48-byte blocks.
template <class Px>
struct SpanInk {
    static constexpr int kPixels = 16;
    alignas(16) uchar block[kPixels * Px::kBytes];
    std::uint32_t v;
    explicit SpanInk(std::uint32_t value) : v(value) {
        for (int i = 0; i < kPixels; ++i) Px::store(block + i * Px::kBytes, v);
    }
};

// Writes the ink into pixels [x0, x1] of one row in blocks of 16 pixels,
// or 4 for short spans, the last block overlapping its predecessor, so
// that no store depends on the span's length.
template <class Px, int kBlock>
void fillBlocks(uchar* p, int n, const uchar* block) {
    constexpr int bytes = kBlock * Px::kBytes;
    uchar* const last = p + qsizetype(n - kBlock) * Px::kBytes;
    for (; p < last; p += bytes) std::memcpy(p, block, bytes);
    std::memcpy(last, block, bytes);
}

template <class Px>
[[gnu::always_inline]] inline void fillSpan(uchar* row, int x0, int x1, const SpanInk<Px>& ink) {
    uchar* p = row + qsizetype(x0) * Px::kBytes;
    const int n = x1 - x0 + 1;
    if constexpr (Px::kBytes == 1) {
        std::memset(p, int(ink.v), std::size_t(n));
    } else if (n >= SpanInk<Px>::kPixels) {
        fillBlocks<Px, SpanInk<Px>::kPixels>(p, n, ink.block);
    } else if (n >= 4) {
        fillBlocks<Px, 4>(p, n, ink.block);
    } else {
        for (int x = 0; x < n; ++x, p += Px::kBytes) Px::store(p, ink.v);
    }
}

// A segment's capsule: the discs at its ends and the band between them. On
// a row the band is bounded by four lines in the row's height, set up once,
// so only the rows near an end take square roots.
struct Capsule {
    double ax, ay, bx, by, r, r2;
    // Band: u = x - ax lies in [max(lo1, lo2), min(hi1, hi2)], each bound
    // slope * t + intercept with t = yy - ay, for t in [t0, t1].
    double slo1 = 0, clo1, shi1 = 0, chi1, slo2 = 0, clo2, shi2 = 0, chi2;
    double t0, t1;
    bool band = false;

    Capsule(QPointF a, QPointF b, double radius)
        : ax(a.x()), ay(a.y()), bx(b.x()), by(b.y()), r(radius), r2(radius * radius) {
        constexpr double inf = std::numeric_limits<double>::infinity();
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        clo1 = clo2 = -inf, chi1 = chi2 = inf;
        t0 = -inf, t1 = inf;
        if (!(len2 > 0)) return;
        band = true;
        const double rlen = r * std::sqrt(len2);
        // Along the segment: 0 <= u dx + t dy <= len2.
        if (dx != 0) {
            const double s = -dy / dx, c = len2 / dx;
            if (dx > 0)
                slo1 = s, clo1 = 0, shi1 = s, chi1 = c;
            else
                slo1 = s, clo1 = c, shi1 = s, chi1 = 0;
        } else {
            t0 = std::min(0.0, dy), t1 = std::max(0.0, dy);
        }
        // Across it: |u dy - t dx| <= r len.
        if (dy != 0) {
            const double s = dx / dy, c = rlen / std::abs(dy);
            slo2 = s, clo2 = -c, shi2 = s, chi2 = c;
        } else {
            t0 = -r, t1 = r;
        }
    }

    static void disc(double cx, double t, double r2, double& lo, double& hi) {
        const double q = r2 - t * t;
        if (q < 0) return;
        const double h = std::sqrt(q);
        lo = std::min(lo, cx - h), hi = std::max(hi, cx + h);
    }

    // The x range [lo, hi] (real) of the capsule on the horizontal line at
    // height yy; false where the line misses it.
    bool span(double yy, double& lo, double& hi) const {
        lo = std::numeric_limits<double>::infinity(), hi = -lo;
        const double ta = yy - ay, tb = yy - by;
        if (std::abs(ta) <= r) disc(ax, ta, r2, lo, hi);
        if (std::abs(tb) <= r) disc(bx, tb, r2, lo, hi);
        if (band && ta >= t0 && ta <= t1) {
            const double blo = std::max(slo1 * ta + clo1, slo2 * ta + clo2);
            const double bhi = std::min(shi1 * ta + chi1, shi2 * ta + chi2);
            if (blo <= bhi) lo = std::min(lo, ax + blo), hi = std::max(hi, ax + bhi);
        }
        return lo <= hi;
    }
};

// Floor and ceiling of a coordinate (far inside the 64-bit range):
// std::floor and std::ceil cost a dozen instructions each on the baseline
// instruction set.
i64 floorToInt(double x) {
    const i64 i = i64(x);
    return i - i64(double(i) > x);
}

i64 ceilToInt(double x) {
    const i64 i = i64(x);
    return i + i64(double(i) < x);
}

// Narrows the rows [y0, y1] of a capsule that sticks out of the bounds
// sideways to those that may have pixels inside: such a row lies within r
// of a point of the segment between the bounds grown by r. Margins of two
// pixels keep every row that could be inked.
bool rowsMeetingSlab(const Capsule& c, const QRect& bounds, int& y0, int& y1) {
    if (c.ay == c.by) return true;
    const double dx = c.bx - c.ax, dy = c.by - c.ay;
    double s0 = 0, s1 = 1;
    if (dx != 0) {
        double sa = (bounds.left() - c.r - 2 - c.ax) / dx;
        double sb = (bounds.right() + c.r + 2 - c.ax) / dx;
        if (sa > sb) std::swap(sa, sb);
        s0 = std::max(s0, sa), s1 = std::min(s1, sb);
        if (s0 > s1) return false;
    }
    const double h0 = c.ay + s0 * dy, h1 = c.ay + s1 * dy;
    y0 = std::max<i64>(y0, floorToInt(std::min(h0, h1) - c.r - 2));
    y1 = std::min<i64>(y1, ceilToInt(std::max(h0, h1) + c.r + 2));
    return y0 <= y1;
}

template <class Px>
void fillCapsule(const Surface& s, const Capsule& c, const std::vector<QRect>& clips,
                 const QRect& bounds, std::uint32_t v) {
    const double top = std::min(c.ay, c.by) - c.r - kSample;
    const double bottom = std::max(c.ay, c.by) + c.r - kSample;
    const double left = std::min(c.ax, c.bx) - c.r - kSample;
    const double right = std::max(c.ax, c.bx) + c.r - kSample;
    if (!(bottom >= bounds.top() && top <= bounds.bottom() + 1.0 && right >= bounds.left() &&
          left <= bounds.right() + 1.0)) {
        return;
    }
    int y0 = std::max(bounds.top(), int(std::ceil(top)));
    int y1 = std::min(bounds.bottom(), int(std::floor(bottom)));
    if (left < bounds.left() || right > bounds.right()) {
        if (!rowsMeetingSlab(c, bounds, y0, y1)) return;
    }
    const SpanInk<Px> ink(v);
    const bool single = clips.size() == 1;  // then it is the bounds
    for (int y = y0; y <= y1; ++y) {
        double lo, hi;
        if (!c.span(y + kSample, lo, hi)) continue;
        const i64 from = std::max<i64>(ceilToInt(lo - kSample), bounds.left());
        const i64 to = std::min<i64>(floorToInt(hi - kSample), bounds.right());
        if (from > to) continue;
        const int x0 = int(from), x1 = int(to);  // both inside the bounds now
        uchar* row = s.bits + qsizetype(y) * s.stride;
        if (single) {
            fillSpan<Px>(row, x0, x1, ink);
            continue;
        }
        for (const QRect& r : clips) {
            if (y < r.top() || y > r.bottom()) continue;
            const int a = std::max(x0, r.left()), b = std::min(x1, r.right());
            if (a <= b) fillSpan<Px>(row, a, b, ink);
        }
    }
}

void fillCapsule(const Surface& s, const Capsule& c, const std::vector<QRect>& clips,
                 const QRect& bounds, std::uint32_t v) {
    switch (s.layout) {
        case Layout::Bgr24:
            return fillCapsule<Bgr24>(s, c, clips, bounds, v);
        case Layout::Rgb24:
            return fillCapsule<Rgb24>(s, c, clips, bounds, v);
        case Layout::Xrgb32:
            return fillCapsule<Xrgb32>(s, c, clips, bounds, v);
        case Layout::Mask8:
            return fillCapsule<Mask8>(s, c, clips, bounds, v);
    }
}

// Coordinates beyond this are first cut down geometrically, so that the
// integer walk cannot overflow; the box lies far outside any image.
constexpr int kSafe = 1 << 26;
constexpr double kCutBox = 1 << 25;

// Liang-Barsky against the square +-kCutBox; false when the segment misses.
bool cutToSafeBox(QPoint& a, QPoint& b) {
    const double x0 = a.x(), y0 = a.y(), dx = double(b.x()) - x0, dy = double(b.y()) - y0;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 + kCutBox) || !edge(dx, kCutBox - x0) || !edge(-dy, y0 + kCutBox) ||
        !edge(dy, kCutBox - y0)) {
        return false;
    }
    a = QPoint(int(std::lround(x0 + t0 * dx)), int(std::lround(y0 + t0 * dy)));
    b = QPoint(int(std::lround(x0 + t1 * dx)), int(std::lround(y0 + t1 * dy)));
    return true;
}

bool huge(QPoint p) {
    return std::abs(i64(p.x())) > kSafe || std::abs(i64(p.y())) > kSafe;
}

QRect pointsBounds(std::span<const QPoint> pts) {
    int l = std::numeric_limits<int>::max(), t = l, r = std::numeric_limits<int>::min(), b = r;
    for (const QPoint& p : pts) {
        l = std::min(l, p.x()), r = std::max(r, p.x());
        t = std::min(t, p.y()), b = std::max(b, p.y());
    }
    return pts.empty() ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QRect grown(const QRect& r, int by) {
    return r.adjusted(-by, -by, by, by);
}

Layout layoutOf(const QImage& img) {
    if (img.isNull()) return Layout::Bgr24;  // nothing is drawn anyway
    switch (img.format()) {
        case QImage::Format_BGR888:
            return Layout::Bgr24;
        case QImage::Format_RGB888:
            return Layout::Rgb24;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return Layout::Xrgb32;
        default:
            throw std::invalid_argument("ImageCanvas: unsupported image format");
    }
}

Ink cosmeticInk(const CanvasState& st, bool toMask) {
    Ink ink;
    const PenMode mode = st.pen.mode;
    if (toMask) {
        ink.pen = {0, kPenCover};
        ink.gap = {0, kGapCover};
    } else {
        ink.pen = ropFor(mode, deviceValue(st.pen.color));
        ink.gap = ropFor(mode, deviceValue(st.backgroundColor));
    }
    ink.runs = detail::dashRuns(detail::effectiveStyle(st.pen));
    for (int r : ink.runs) ink.period += r;
    ink.gaps = st.backgroundMode == BackgroundMode::Opaque;
    return ink;
}

QBrush qtBrush(const Brush& b, PenMode mode) {
    if (b.style == BrushStyle::Clear) return Qt::NoBrush;
    if (b.style == BrushStyle::Pattern && mode == PenMode::Copy) {
        return QBrush(b.pattern);
    }
    return QBrush(toQColor(modeColor(mode, b.color)));
}

// How a shape is drawn: the fill (with the painter's brush), the outline
// with the painter's pen, and optionally the outline as closed points for
// our own rasterisers.
struct ShapeParts {
    QRect bounds;                     // the shape's pixels, before the pen
    std::span<const QPoint> outline;  // outline points, if any
    bool closed = true;
    // The fill's pixels as runs relative to fillAt, where a solid brush
    // may put them down instead of the painter; null: the painter fills.
    // Likewise the outline's pixels for a solid cosmetic pen.
    const detail::CachedFont::Ink* fillRuns = nullptr;
    const detail::CachedFont::Ink* outlineRuns = nullptr;
    QPoint fillAt{};
};

// Small filled polygons (terminators, markers) recur by the thousand in a
// drawing, shifted only: the pixels the painter fills for one, and those of
// its outline, are kept as runs relative to its first point, per shape and
// part, and put down from there. Whole pixels shift the painter's aliased
// fill and our outline walk by whole pixels, so the runs are their pixels
// wherever the shape lies near the image.
enum class PolygonPart : std::uint8_t { OddEvenFill = 1, WindingFill, Outline };

struct PolygonKey {
    std::uint8_t rule = 0, count = 0;
    std::array<std::int16_t, 32> offsets{};  // from the first point, x and y
    bool operator==(const PolygonKey&) const = default;
};
struct PolygonKeyHash {
    std::size_t operator()(const PolygonKey& k) const {
        std::uint64_t h = 1469598103934665603ull ^ (k.rule * 31u + k.count);
        for (int i = 0; i < 2 * k.count; ++i)
            h = (h ^ std::uint16_t(k.offsets[i])) * 1099511628211ull;
        return std::size_t(h);
    }
};

// The kept runs. They are let go only between two polygons (see
// makeRoomForPolygonRuns): a polygon holds its fill's and its outline's at once.
std::unordered_map<PolygonKey, detail::CachedFont::Ink, PolygonKeyHash>& keptPolygons() {
    thread_local std::unordered_map<PolygonKey, detail::CachedFont::Ink, PolygonKeyHash> kept;
    return kept;
}

// The shapes drawn once, by their key's hash: a shape's runs are made the
// second time it comes.
std::array<std::uint64_t, 8192>& seenPolygons() {
    thread_local std::array<std::uint64_t, 8192> seen{};
    return seen;
}

void makeRoomForPolygonRuns() {
    if (keptPolygons().size() < 4096) return;
    // More shapes recur than are kept: they start afresh as unseen, so that
    // a drawing of many shapes does not make runs for each at every redraw.
    keptPolygons().clear();
    seenPolygons().fill(0);
}

// The runs of the part of the polygon, drawn into a picture of its own.
bool polygonPartRuns(std::span<const QPoint> points, PolygonPart part, const QRect& bounds,
                     detail::CachedFont::Ink& runs) {
    const QPoint by = QPoint(1, 1) - bounds.topLeft();
    std::vector<QPoint> shifted(points.begin(), points.end());
    for (QPoint& p : shifted) p += by;
    QImage picture(bounds.width() + 2, bounds.height() + 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    if (part == PolygonPart::Outline) {
        QImage walk(picture.size(), QImage::Format_RGB32);
        walk.fill(Qt::white);
        {
            ImageCanvas c(walk);
            c.setPen(Pen{0, 1, PenStyle::Solid, PenMode::Copy});
            shifted.push_back(shifted.front());
            c.polyline(shifted);
        }
        for (int y = 0; y < walk.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(walk.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < walk.width(); ++x)
                if (from[x] != 0xFFFFFFFFu) to[x] = 0xFF000000u;
        }
    } else {
        QPainter q(&picture);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::black);
        q.drawPolygon(shifted.data(), int(shifted.size()),
                      part == PolygonPart::OddEvenFill ? Qt::OddEvenFill : Qt::WindingFill);
    }
    return detail::inkRuns(picture, -by - points.front(), false, runs);
}

// budget: how many more shapes may have their runs made on this canvas;
// the others are drawn directly until a later canvas makes theirs, so that
// the frame after a zoom step does not pay for every new shape at once.
const detail::CachedFont::Ink* smallPolygonRuns(std::span<const QPoint> points, PolygonPart part,
                                                const QRect& bounds, const QSize& image,
                                                int& budget) {
    constexpr int kMaxPoints = 16, kMaxSide = 128, kNear = 1 << 16;
    if (points.size() < 3 || points.size() > kMaxPoints || bounds.width() > kMaxSide ||
        bounds.height() > kMaxSide || bounds.right() < -kNear ||
        bounds.left() > image.width() + kNear || bounds.bottom() < -kNear ||
        bounds.top() > image.height() + kNear)
        return nullptr;
    const QPoint at = points.front();
    PolygonKey key;
    key.rule = std::uint8_t(part);
    key.count = std::uint8_t(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        key.offsets[2 * k] = std::int16_t(points[k].x() - at.x());
        key.offsets[2 * k + 1] = std::int16_t(points[k].y() - at.y());
    }
    std::unordered_map<PolygonKey, detail::CachedFont::Ink, PolygonKeyHash>& kept = keptPolygons();
    if (const auto it = kept.find(key); it != kept.end())
        return it->second.usable ? &it->second : nullptr;
    // A shape drawn once (a gradient's band) is drawn directly, only marked
    // as seen.
    const std::uint64_t h = PolygonKeyHash{}(key) | 1;
    std::uint64_t& mark = seenPolygons()[(h >> 1) % seenPolygons().size()];
    if (mark != h) {
        mark = h;
        return nullptr;
    }
    if (budget <= 0) return nullptr;
    --budget;
    detail::CachedFont::Ink runs;
    runs.usable = polygonPartRuns(points, part, bounds, runs);
    if (!runs.usable) runs.runs.clear();  // remembered, not tried again
    detail::CachedFont::Ink& ink = kept.emplace(key, std::move(runs)).first->second;
    return ink.usable ? &ink : nullptr;
}

}  // namespace

// ---- Impl ----------------------------------------------------------------

struct ImageCanvas::Impl {
    QImage& img;
    Surface surface;
    int polygonRunsLeft = 64;      // shapes whose runs this canvas may still make
    std::vector<QRect> clipRects;  // where drawing may go, inside the image
    QRect clipBounds;
    std::unique_ptr<QPainter> painter;
    QImage mask;
    std::unique_ptr<QPainter> maskPainter;
    std::vector<QPoint> arc;  // reused for the points of arcs

    Impl(QImage& image, Layout layout)
        : img(image), surface{image.bits(), image.bytesPerLine(), layout} {}

    QPainter& imagePainter(const ImageCanvas& c);
    QPainter& coveragePainter(const QRegion& area);
    void applyClip(const ImageCanvas& c);

    // Cosmetic runs; closed adds the segment from the last point back to
    // the first of each run.
    void strokeCosmetic(const Surface& s, std::span<const QPoint> pts, std::span<const int> counts,
                        bool closed, const Ink& ink) const;
    void strokeRun(const Surface& s, std::span<const QPoint> run, bool closed,
                   const Ink& ink) const;
    void segment(const Surface& s, QPoint a, QPoint b, const Ink& ink, i64& phase) const;

    void combine(const QRect& area, const CanvasState& st);
    // Fills the runs of a text's ink, moved by at, in v inside the clip.
    void fillInk(const detail::CachedFont::Ink& ink, QPoint at, std::uint32_t v);
    // Wide pen lines by the span rasteriser, in any raster mode.
    void capsules(const Surface& s, std::span<const QPoint> pts, bool closed, int width,
                  std::uint32_t v) const;
    void strokeWide(const CanvasState& st, std::span<const QPoint> pts,
                    std::span<const int> counts);

    template <class Fill, class Stroke>
    void shape(const ImageCanvas& canvas, const ShapeParts& parts, Fill fill, Stroke stroke,
               bool hasFill);
};

QPainter& ImageCanvas::Impl::imagePainter(const ImageCanvas& c) {
    if (!painter) {
        painter = std::make_unique<QPainter>(&img);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Beginning detaches a shared image; the rows must stay the painted ones.
        surface.bits = img.bits();
        applyClip(c);
    }
    return *painter;
}

QPainter& ImageCanvas::Impl::coveragePainter(const QRegion& area) {
    if (mask.isNull()) {
        mask = QImage(img.size(), QImage::Format_Alpha8);
        mask.fill(0);
    }
    if (!maskPainter) {
        maskPainter = std::make_unique<QPainter>(&mask);
        maskPainter->setRenderHint(QPainter::Antialiasing, false);
        maskPainter->setCompositionMode(QPainter::CompositionMode_Source);
    }
    maskPainter->setClipRegion(area);
    return *maskPainter;
}

void ImageCanvas::Impl::applyClip(const ImageCanvas& c) {
    const QRect whole = img.rect();
    clipRects.clear();
    if (!c.hasClip()) {
        clipRects.push_back(whole);
    } else {
        for (const QRect& r : c.clipRegion()) clipRects.push_back(r.intersected(whole));
    }
    clipBounds = c.hasClip() ? c.clipRegion().boundingRect().intersected(whole) : whole;
    if (painter) {
        if (c.hasClip()) {
            painter->setClipRegion(c.clipRegion());
        } else {
            painter->setClipping(false);
        }
    }
}

void ImageCanvas::Impl::segment(const Surface& s, QPoint a, QPoint b, const Ink& ink,
                                i64& phase) const {
    if ((huge(a) || huge(b)) && !cutToSafeBox(a, b)) return;
    Walk w;
    if (!makeWalk(a, b, w)) return;
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    // QRect's own tests are calls into the library; these run per segment.
    const auto meets = [&box](const QRect& r) {
        return !r.isEmpty() && box.left() <= r.right() && box.right() >= r.left() &&
               box.top() <= r.bottom() && box.bottom() >= r.top();
    };
    const auto holds = [&box](const QRect& r) {
        return !r.isEmpty() && box.left() >= r.left() && box.right() <= r.right() &&
               box.top() >= r.top() && box.bottom() <= r.bottom();
    };
    if (meets(clipBounds)) {
        for (const QRect& r : clipRects) {
            // Most segments lie wholly inside: no cutting needed.
            if (holds(r)) {
                plotWalk(s, w, 0, w.n, ink, phase);
                continue;
            }
            i64 first, last;
            if (clipWalk(w, r, first, last)) plotWalk(s, w, first, last, ink, phase);
        }
    }
    phase += w.n;
}

// A solid cosmetic run that lies wholly inside one clip rectangle: each
// segment walked straight from its start with the same error term as
// walkPixels, without the set-up segment() spends on cutting and on dashes.
// The ghost of a selection is tens of thousands of such segments, most of
// them one to four pixels long.
template <class Px, bool kReads>
void solidRunInside(const Surface& s, std::span<const QPoint> run, bool closed, Rop r) {
    const std::size_t n = run.size();
    const auto put = [r](uchar* p) {
        if constexpr (kReads)
            Px::store(p, r.apply(Px::load(p)));
        else
            Px::store(p, r.flip);
    };
    const auto walk = [&s, put](QPoint a, QPoint b) -> void {
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        uchar* p = s.bits + qsizetype(a.y()) * s.stride + qsizetype(a.x()) * Px::kBytes;
        if (adx >= 16 || ady >= 16) {
            // Long enough for walkPixels' two cursors to pay.
            Walk w;
            makeWalk(a, b, w);
            return walkPixels<Px>(s, w, 0, w.n, [put](uchar* q, i64) { put(q); });
        }
        // Short segments come in every direction in turn: the set-up is
        // kept free of branches (octants 3, 5, 6 and 8 get the bias, as
        // in octant()); a segment without length takes no step.
        const bool xMajor = adx > ady;
        const bool down = dy > 0, left = dx < 0;
        const i64 bias = (down & (dx <= 0) & (!xMajor)) | ((!down) & (left | xMajor));
        const qsizetype stepX = left ? -Px::kBytes : Px::kBytes;
        const qsizetype stepY = dy < 0 ? -s.stride : s.stride;
        const qsizetype alongMajor = xMajor ? stepX : stepY, alongMinor = xMajor ? stepY : stepX;
        const i64 len = xMajor ? adx : ady, m = xMajor ? ady : adx;
        const i64 errFlat = -2 * m, errStep = 2 * len;
        i64 err = -(2 * m - len + bias);
        for (i64 i = 0; i < len; ++i) {
            put(p);
            const i64 step = err >> 63;
            err += errFlat + (step & errStep);
            p += alongMajor + (step & alongMinor);
        }
    };
    for (std::size_t i = 1; i < n; ++i) walk(run[i - 1], run[i]);
    if (closed && n > 1) walk(run[n - 1], run[0]);
}

template <bool kReads>
void solidRunInside(const Surface& s, std::span<const QPoint> run, bool closed, Rop r) {
    switch (s.layout) {
        case Layout::Bgr24:
            return solidRunInside<Bgr24, kReads>(s, run, closed, r);
        case Layout::Rgb24:
            return solidRunInside<Rgb24, kReads>(s, run, closed, r);
        case Layout::Xrgb32:
            return solidRunInside<Xrgb32, kReads>(s, run, closed, r);
        case Layout::Mask8:
            return solidRunInside<Mask8, kReads>(s, run, closed, r);
    }
}

void ImageCanvas::Impl::strokeRun(const Surface& s, std::span<const QPoint> run, bool closed,
                                  const Ink& ink) const {
    if (ink.runs.empty() && clipRects.size() == 1 && run.size() > 1) {
        const QRect& c = clipRects.front();
        int l = run[0].x(), r = l, t = run[0].y(), b = t;
        for (const QPoint& p : run) {
            l = std::min(l, p.x()), r = std::max(r, p.x());
            t = std::min(t, p.y()), b = std::max(b, p.y());
        }
        // The clip lies inside the image, so no point here is huge.
        if (!c.isEmpty() && l >= c.left() && r <= c.right() && t >= c.top() && b <= c.bottom()) {
            if (ink.pen.keep == 0) return solidRunInside<false>(s, run, closed, ink.pen);
            return solidRunInside<true>(s, run, closed, ink.pen);
        }
    }
    i64 phase = 0;
    for (std::size_t i = 1; i < run.size(); ++i) segment(s, run[i - 1], run[i], ink, phase);
    if (closed && run.size() > 1) segment(s, run.back(), run.front(), ink, phase);
}

void ImageCanvas::Impl::strokeCosmetic(const Surface& s, std::span<const QPoint> pts,
                                       std::span<const int> counts, bool closed,
                                       const Ink& ink) const {
    if (counts.empty()) return strokeRun(s, pts, closed, ink);
    std::size_t at = 0;
    for (int c : counts) {
        strokeRun(s, pts.subspan(at, static_cast<std::size_t>(c)), closed, ink);
        at += static_cast<std::size_t>(c);
    }
}

void ImageCanvas::Impl::strokeWide(const CanvasState& st, std::span<const QPoint> pts,
                                   std::span<const int> counts) {
    if (img.isNull() || pts.empty()) return;
    const PenMode mode = st.pen.mode;
    const bool direct = writesOnly(mode);
    Surface s = surface;
    std::uint32_t v = deviceValue(modeColor(mode, st.pen.color));
    QRect area;
    if (!direct) {
        // Overlapping capsules must combine each pixel once: they go to the
        // coverage mask first.
        area = grown(pointsBounds(pts), st.pen.width / 2 + 2).intersected(clipBounds);
        if (area.isEmpty()) return;
        if (mask.isNull()) {
            mask = QImage(img.size(), QImage::Format_Alpha8);
            mask.fill(0);
        }
        s = {mask.bits(), mask.bytesPerLine(), Layout::Mask8};
        v = kPenCover;
    }
    if (counts.empty()) {
        capsules(s, pts, false, st.pen.width, v);
    } else {
        std::size_t at = 0;
        for (int c : counts) {
            capsules(s, pts.subspan(at, static_cast<std::size_t>(c)), false, st.pen.width, v);
            at += static_cast<std::size_t>(c);
        }
    }
    if (!direct) combine(area, st);
}

// A wide pen along a polyline, or round a polygon when closed.
void ImageCanvas::Impl::capsules(const Surface& s, std::span<const QPoint> p, bool closed,
                                 int width, std::uint32_t v) const {
    const double r = width / 2.0;
    for (std::size_t i = 1; i < p.size(); ++i)
        fillCapsule(s, Capsule(p[i - 1], p[i], r), clipRects, clipBounds, v);
    if (closed && p.size() > 1)
        fillCapsule(s, Capsule(p.back(), p.front(), r), clipRects, clipBounds, v);
}

// Puts the covered pixels of the mask into the image with the raster mode
// and clears the mask again.
void ImageCanvas::Impl::combine(const QRect& area, const CanvasState& st) {
    const PenMode mode = st.pen.mode;
    const Rop pen = ropFor(mode, deviceValue(st.pen.color));
    const Rop gap = ropFor(mode, deviceValue(st.backgroundColor));
    const Rop brush = ropFor(mode, deviceValue(st.brush.color));
    QImage pattern;
    if (st.brush.style == BrushStyle::Pattern) {
        pattern = st.brush.pattern.convertToFormat(QImage::Format_RGB32);
    }
    auto brushRop = [&](int x, int y) {
        if (pattern.isNull()) return brush;
        const auto* row =
            reinterpret_cast<const QRgb*>(pattern.constScanLine(y % pattern.height()));
        return ropFor(mode, row[x % pattern.width()] & 0xFFFFFF);
    };
    const int bytes = surface.layout == Layout::Xrgb32 ? 4 : 3;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar* cover = mask.scanLine(y);
        uchar* row = surface.bits + y * surface.stride;
        for (int x = area.left(); x <= area.right(); ++x) {
            const uchar c = cover[x];
            if (!c) continue;
            cover[x] = 0;
            const Rop r = c == kPenCover ? pen : c == kGapCover ? gap : brushRop(x, y);
            uchar* p = row + x * bytes;
            switch (surface.layout) {
                case Layout::Bgr24:
                    Bgr24::store(p, r.apply(Bgr24::load(p)));
                    break;
                case Layout::Rgb24:
                    Rgb24::store(p, r.apply(Rgb24::load(p)));
                    break;
                default:
                    Xrgb32::store(p, r.apply(Xrgb32::load(p)));
                    break;
            }
        }
    }
}

template <class Px>
void fillRuns(const Surface& s, const std::vector<detail::CachedFont::InkRun>& runs, QPoint at,
              const QRect& clip, std::uint32_t v, bool inside) {
    const SpanInk<Px> ink(v);
    if (inside) {
        // Most texts and terminators lie wholly within the clip.
        for (const detail::CachedFont::InkRun& run : runs)
            fillSpan<Px>(s.bits + qsizetype(run.y + at.y()) * s.stride, run.left + at.x(),
                         run.right + at.x(), ink);
        return;
    }
    for (const detail::CachedFont::InkRun& run : runs) {
        const int y = run.y + at.y();
        if (y < clip.top() || y > clip.bottom()) continue;
        const int x0 = std::max(run.left + at.x(), clip.left());
        const int x1 = std::min(run.right + at.x(), clip.right());
        if (x0 <= x1) fillSpan<Px>(s.bits + qsizetype(y) * s.stride, x0, x1, ink);
    }
}

void ImageCanvas::Impl::fillInk(const detail::CachedFont::Ink& ink, QPoint at, std::uint32_t v) {
    const QRect area = ink.bounds.translated(at);
    if (!area.intersects(clipBounds)) return;
    for (const QRect& clip : clipRects) {
        const QRect r = area.intersected(clip);
        if (r.isEmpty()) continue;
        const bool inside = r == area;
        switch (surface.layout) {
            case Layout::Bgr24:
                fillRuns<Bgr24>(surface, ink.runs, at, r, v, inside);
                break;
            case Layout::Rgb24:
                fillRuns<Rgb24>(surface, ink.runs, at, r, v, inside);
                break;
            default:
                fillRuns<Xrgb32>(surface, ink.runs, at, r, v, inside);
                break;
        }
    }
}

// Draws fill and outline of one shape in the current state. fill and stroke
// paint on the painter they are given with its brush and pen already set.
template <class Fill, class Stroke>
void ImageCanvas::Impl::shape(const ImageCanvas& canvas, const ShapeParts& parts, Fill fill,
                              Stroke stroke, bool hasFill) {
    const CanvasState& st = canvas.state();
    const PenMode mode = st.pen.mode;
    const bool hasPen = detail::effectiveStyle(st.pen) != PenStyle::Null;
    if (mode == PenMode::Nop || (!hasPen && !hasFill) || img.isNull()) return;
    const bool byRaster = hasPen && !parts.outline.empty();
    const bool cosmeticByRaster = byRaster && detail::isCosmetic(st.pen);
    const bool wideByRaster = byRaster && !cosmeticByRaster;
    // The gaps of a styled pen get their own solid stroke underneath:
    // QPainter's opaque background mode strokes along other pixels.
    const bool gaps = st.backgroundMode == BackgroundMode::Opaque &&
                      !detail::dashRuns(detail::effectiveStyle(st.pen)).empty();
    auto strokeWith = [&](QPainter& p, const QColor& penColor, const QColor& gapColor) {
        p.setBrush(Qt::NoBrush);
        if (gaps) {
            Pen solid = st.pen;
            solid.style = PenStyle::Solid;
            p.setPen(detail::qtPen(solid, gapColor));
            stroke(p);
        }
        p.setPen(detail::qtPen(st.pen, penColor));
        stroke(p);
    };

    if (writesOnly(mode)) {
        QPainter& p = imagePainter(canvas);
        if (hasFill && parts.fillRuns && st.brush.style == BrushStyle::Solid) {
            fillInk(*parts.fillRuns, parts.fillAt, deviceValue(modeColor(mode, st.brush.color)));
        } else if (hasFill) {
            p.setPen(Qt::NoPen);
            p.setBrush(qtBrush(st.brush, mode));
            fill(p);
        }
        if (cosmeticByRaster && parts.outlineRuns) {
            fillInk(*parts.outlineRuns, parts.fillAt, deviceValue(modeColor(mode, st.pen.color)));
        } else if (cosmeticByRaster) {
            strokeCosmetic(surface, parts.outline, {}, parts.closed, cosmeticInk(st, false));
        } else if (wideByRaster) {
            capsules(surface, parts.outline, parts.closed, st.pen.width,
                     deviceValue(modeColor(mode, st.pen.color)));
        } else if (hasPen) {
            strokeWith(p, toQColor(modeColor(mode, st.pen.color)),
                       toQColor(modeColor(mode, st.backgroundColor)));
        }
        return;
    }

    const QRect area = grown(parts.bounds, st.pen.width / 2 + 2).intersected(clipBounds);
    if (area.isEmpty()) return;
    QPainter& m =
        coveragePainter(canvas.hasClip() ? canvas.clipRegion().intersected(area) : QRegion(area));
    if (hasFill) {
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(0, 0, 0, kBrushCover));
        fill(m);
    }
    const Surface s{mask.bits(), mask.bytesPerLine(), Layout::Mask8};
    if (cosmeticByRaster) {
        strokeCosmetic(s, parts.outline, {}, parts.closed, cosmeticInk(st, true));
    } else if (wideByRaster) {
        capsules(s, parts.outline, parts.closed, st.pen.width, kPenCover);
    } else if (hasPen) {
        strokeWith(m, QColor(0, 0, 0, kPenCover), QColor(0, 0, 0, kGapCover));
    }
    combine(area, st);
}

// ---- ImageCanvas ---------------------------------------------------------

ImageCanvas::ImageCanvas(QImage& image, TargetKind kind)
    : Canvas(kind, image.width(), image.height()),
      d_(std::make_unique<Impl>(image, layoutOf(image))) {
    d_->applyClip(*this);
}

ImageCanvas::~ImageCanvas() = default;

QImage* ImageCanvas::image() {
    return &d_->img;
}

void ImageCanvas::releasePainter() {
    d_->painter.reset();
    d_->maskPainter.reset();
}

void ImageCanvas::clipChanged() {
    d_->applyClip(*this);
}

void ImageCanvas::drawLines(std::span<const QPoint> points, std::span<const int> counts) {
    const CanvasState& st = state();
    if (st.pen.mode == PenMode::Nop || detail::effectiveStyle(st.pen) == PenStyle::Null) return;
    if (detail::isCosmetic(st.pen)) {
        d_->strokeCosmetic(d_->surface, points, counts, false, cosmeticInk(st, false));
        return;
    }
    d_->strokeWide(st, points, counts);
}

void ImageCanvas::thinSegment(QPoint a, QPoint b) {
    const i64 dx = i64(b.x()) - a.x(), dy = i64(b.y()) - a.y();
    const std::uint32_t v = deviceValue(pen().color);
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
        // A walk of one step puts down its start alone (none without length).
        if (dx == 0 && dy == 0) return;
        for (const QRect& r : d_->clipRects) {
            if (r.isEmpty() || a.x() < r.left() || a.x() > r.right() || a.y() < r.top() ||
                a.y() > r.bottom())
                continue;
            const Surface& s = d_->surface;
            uchar* zeile = s.bits + a.y() * s.stride;
            switch (s.layout) {
                case Layout::Bgr24:
                    return Bgr24::store(zeile + 3 * a.x(), v);
                case Layout::Rgb24:
                    return Rgb24::store(zeile + 3 * a.x(), v);
                default:
                    return Xrgb32::store(zeile + 4 * a.x(), v);
            }
        }
        return;
    }
    Ink ink;
    ink.pen = ropFor(PenMode::Copy, v);
    i64 phase = 0;
    d_->segment(d_->surface, a, b, ink, phase);
}

void ImageCanvas::drawPolygon(std::span<const QPoint> points) {
    const Qt::FillRule rule = fillMode() == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill;
    const int n = int(points.size());
    const QRect bounds = pointsBounds(points);
    const Pen& p = pen();
    const bool direct = writesOnly(p.mode);
    const auto runs = [&](bool wanted, PolygonPart part) {
        return wanted ? smallPolygonRuns(points, part, bounds, d_->img.size(), d_->polygonRunsLeft)
                      : nullptr;
    };
    ShapeParts parts{bounds, points, true};
    makeRoomForPolygonRuns();
    parts.fillRuns =
        runs(direct && brush().style == BrushStyle::Solid,
             rule == Qt::OddEvenFill ? PolygonPart::OddEvenFill : PolygonPart::WindingFill);
    parts.outlineRuns =
        runs(direct && detail::isCosmetic(p) && detail::effectiveStyle(p) == PenStyle::Solid,
             PolygonPart::Outline);
    parts.fillAt = points.empty() ? QPoint() : points.front();
    d_->shape(
        *this, parts, [&](QPainter& q) { q.drawPolygon(points.data(), n, rule); },
        [&](QPainter& q) { q.drawPolygon(points.data(), n); }, brush().style != BrushStyle::Clear);
}

void ImageCanvas::drawRectangle(int left, int top, int right, int bottom) {
    // The outline runs anticlockwise from the top-right corner, as GDI's.
    const QPoint outline[4] = {
        {right - 1, top}, {left, top}, {left, bottom - 1}, {right - 1, bottom - 1}};
    const QRect inside(left, top, right - 1 - left, bottom - 1 - top);
    d_->shape(
        *this, ShapeParts{QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), outline},
        [&](QPainter& p) { p.drawRect(inside); }, [&](QPainter& p) { p.drawPolygon(outline, 4); },
        brush().style != BrushStyle::Clear);
}

void ImageCanvas::drawEllipse(int left, int top, int right, int bottom) {
    const QRectF box = detail::ellipseRect(left, top, right, bottom);
    d_->shape(
        *this, ShapeParts{QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), {}},
        [&](QPainter& p) { p.drawEllipse(box); }, [&](QPainter& p) { p.drawEllipse(box); },
        brush().style != BrushStyle::Clear);
}

void ImageCanvas::drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
    // Walked as a polyline so that the arc keeps to the ellipse's pixels.
    std::vector<QPoint>& pts = d_->arc;
    detail::arcPoints(left, top, right, bottom, start, end, pts);
    if (pts.size() < 2) return;
    drawLines(pts, {});
}

void ImageCanvas::drawText(int x, int y, const QString& text) {
    if (d_->img.isNull()) return;
    // Text that cannot touch the clip box costs no shaping: a zoomed-in view
    // leaves most of a drawing's texts outside.
    const QSize extent = textExtent(text);
    const QRect cell(0, 0, extent.width() + extent.height(), 2 * extent.height());
    const QRect box = detail::textTransform(x, y, font().escapement)
                          .mapRect(cell.translated(-extent.height() / 2, -extent.height() / 2));
    if (!box.intersects(clipBox())) return;
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    if (!opaque) {
        // Filled from the text's runs: blending glyphs onto a three-byte
        // image is Qt's slow path, and tall glyphs go through its thread pool.
        const detail::CachedFont::Ink& ink = cachedQtFont().ink(text, font().escapement);
        if (ink.usable) {
            d_->fillInk(ink, QPoint(x, y), deviceValue(textColor()));
            return;
        }
    }
    detail::paintText(d_->imagePainter(*this), cachedQtFont(), x, y, state(), text,
                      opaque ? extent : QSize());
}

void ImageCanvas::bitBlt(int x, int y, const QImage& src, const QRect& source) {
    if (d_->img.isNull()) return;
    QPainter& p = d_->imagePainter(*this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), src, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void ImageCanvas::stretchBlt(const QRect& target, const QImage& src, const QRect& source) {
    if (d_->img.isNull()) return;
    QPainter& p = d_->imagePainter(*this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target, src, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void ImageCanvas::transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                                 COLORREF key) {
    if (d_->img.isNull()) return;
    d_->imagePainter(*this).drawImage(target, detail::keyedImage(src, source, key));
}

void ImageCanvas::plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                         const QRect& source) {
    if (source.isEmpty() || d_->img.isNull()) return;
    QPainter& p = d_->imagePainter(*this);
    p.save();
    p.setTransform(detail::plgTransform(corners, source));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(source), src, source);
    p.restore();
}

COLORREF ImageCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return kInvalidColor;
    const uchar* p = d_->surface.bits + y * d_->surface.stride;
    switch (d_->surface.layout) {
        case Layout::Bgr24:
            return colorOf(Bgr24::load(p + 3 * x));
        case Layout::Rgb24:
            return colorOf(Rgb24::load(p + 3 * x));
        default:
            return colorOf(Xrgb32::load(p + 4 * x));
    }
}

void ImageCanvas::setPixel(int x, int y, COLORREF c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    if (hasClip() && !clipRegion().contains(QPoint(x, y))) return;
    uchar* p = d_->surface.bits + y * d_->surface.stride;
    const std::uint32_t v = deviceValue(c);
    switch (d_->surface.layout) {
        case Layout::Bgr24:
            return Bgr24::store(p + 3 * x, v);
        case Layout::Rgb24:
            return Rgb24::store(p + 3 * x, v);
        default:
            return Xrgb32::store(p + 4 * x, v);
    }
}

}  // namespace platform
