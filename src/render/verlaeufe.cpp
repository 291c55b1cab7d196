/*
 * Paints colour gradients as a run of solid polygons whose colours move from farbe1 towards
 * farbe2. The caller fills the shared buffers punktex and punktey; the type number picks a drawer,
 * which checks the point count, settles the number of bands and takes each band's colour from
 * Baender. Some drawers move the buffer points while painting, so the buffers have to be filled
 * again before the next gradient. verlaufzeichnen may record the bands and replay them on a 32-bit
 * copy. verlauftransparentzeichnen paints the gradient opaque into transparenzpuffer and blends
 * the result into the target.
 */
#include "render/verlaeufe.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/global.h"
#include "model/kurven.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/bitmapfarben.h"
#include "render/kurvenzeichnen.h"
#include "render/renderzustand.h"
#include "render/transparenz.h"

using platform::Canvas;
using platform::round32;
using platform::roundPixel;

// ---- Colour conversions -------------------------------------------------------------

void rgbzuhsl(std::uint8_t rot, std::uint8_t gruen, std::uint8_t blau, std::uint16_t& farbton,
              std::uint8_t& helligkeit, std::uint8_t& saettigung) {
    // The hue circle here starts at blue: blue is 0, red 120 and green 240 degrees. hslzurgb
    // relies on the same layout, so the two have to be changed together.
    const double r = rot / 255.0, g = gruen / 255.0, b = blau / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double l = (max + min) / 2.0, d = max - min;
    double h = 0, s = 0;
    // Greys have no difference between their channels and would divide by zero below; they keep
    // hue 0 and saturation 0.
    if (d > 0) {
        s = l <= 0.5 ? d / (max + min) : d / (2.0 - max - min);
        // Each term is the channel's distance from the largest one, 0 to 1. Pure red has bc = 1
        // and green as its minimum, so h = 1 + 1 = 2, which is 120 degrees.
        const double rc = (max - r) / d, gc = (max - g) / d, bc = (max - b) / d;
        if (max == r)
            h = min == g ? 1 + bc : 3 - gc;
        else if (max == g)
            h = min == b ? 3 + rc : 5 - bc;
        else
            h = min == r ? 5 + gc : 1 - rc;
        // Pure blue arrives as 5 + 1 = 6, a full turn, and is stored as 0.
        h = h < 6 ? h * 60.0 : 0.0;
    }
    farbton = static_cast<std::uint16_t>(std::clamp(round32(h), 0, 360));
    helligkeit = static_cast<std::uint8_t>(std::clamp(round32(l * 255.0), 0, 255));
    saettigung = static_cast<std::uint8_t>(std::clamp(round32(s * 255.0), 0, 255));
}

namespace {

// One channel over the hue circle: it rises from m1 to m2 up to 60 degrees, stays at m2 to 180,
// falls back until 240 and rests at m1. Only one turn is taken off, enough for a hue up to 360
// plus the offset of at most 240 that hslzurgb adds.
double huewert(double m1, double m2, double h) {
    if (h > 360) h -= 360;
    if (h < 60) return m1 + (m2 - m1) * h / 60.0;
    if (h < 180) return m2;
    if (h < 240) return m1 + (m2 - m1) * (240.0 - h) / 60.0;
    return m1;
}

std::uint8_t kanal(double v) {
    return static_cast<std::uint8_t>(std::clamp(round32(v * 255.0), 0, 255));
}

}  // namespace

void hslzurgb(std::uint16_t farbton, std::uint8_t helligkeit, std::uint8_t saettigung,
              std::uint8_t& rot, std::uint8_t& gruen, std::uint8_t& blau) {
    const double l = helligkeit / 255.0, s = saettigung / 255.0;
    // m2 is the value of the strongest channel and m1 that of the weakest, placed evenly around
    // the lightness l.
    const double m2 = l <= 0.5 ? l * s + l : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    if (s <= 0) {
        rot = gruen = blau = kanal(l);
        return;
    }
    // The offsets turn each channel's own hue to the middle of the plateau in huewert. For hue 120
    // red is looked up at 120 and gets m2, while green at 360 and blue at 240 both get m1.
    rot = kanal(huewert(m1, m2, farbton));
    gruen = kanal(huewert(m1, m2, farbton + 240.0));
    blau = kanal(huewert(m1, m2, farbton + 120.0));
}

// ---- Limits -----------------------------------------------------------------------------

bool verlaufpasst(std::uint8_t art, std::uint16_t anzahl, std::uint16_t zweitanzahl) {
    // Guards the drawers' fixed indices into the point buffers: type 1 reads three points, type 2
    // two sets of four corners, types 3 to 5 an outline of up to 128 points followed by its focus.
    switch (art) {
        case 1:
            return anzahl >= 3;
        case 2:
            return anzahl >= 8;
        case 3:
        case 4:
        case 5:
            return anzahl >= 3 && anzahl <= 129;
        case 6:
            // Two rings of 121 points, or else two rings of 36 at the front of the buffer, with
            // further points ignored.
            return anzahl == 242 || anzahl >= 72;
        case 7: {
            // m and k are the point counts of the two outlines; the last buffered point belongs to
            // neither. Resampling makes m * k + 1 points of each, so 4 and 3 give 13, and the
            // limit of 121 keeps both results within 242 buffer entries.
            const int m = zweitanzahl, k = int{anzahl} - m - 1;
            return m >= 2 && k >= 2 && m + k <= 121 && m * k + 1 <= 121;
        }
        default:
            return false;
    }
}

namespace {

// ---- Bands --------------------------------------------------------------------------------

struct Farbe {
    int r, g, b;
};

// Red sits in the lowest byte and blue in the third; the top byte is dropped. farbe() puts the
// channels together in the same order.
Farbe zerlegen(std::int32_t c) {
    const auto v = static_cast<std::uint32_t>(c) & 0xFFFFFFu;
    return {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
}

// The running band colour of both colour modes.
class Baender {
public:
    // Both end colours are split here, but the number of steps is still open: a drawer first asks
    // for a colour term, derives its band count from it or from lengths, and then calls start.
    Baender(std::int32_t farbe1, std::int32_t farbe2) : hls_(hlsverlauf != 0) {
        a_ = zerlegen(farbe1);
        e_ = zerlegen(farbe2);
        if (!hls_) return;
        std::uint16_t h1, h2;
        std::uint8_t l1, s1, l2, s2;
        rgbzuhsl(a_.r, a_.g, a_.b, h1, l1, s1);
        rgbzuhsl(e_.r, e_.g, e_.b, h2, l2, s2);
        h_ = h1;
        l_ = l1;
        s_ = s1;
        hh1_ = h1;
        hh2_ = h2;
        // Adding a turn to one end reverses the direction. From 120 to 240 the way is +120
        // degrees; with the start counted as 480 it is -240, down through 0 and on from 360. Equal
        // hues give -360, a whole circle.
        if (farbkreisgegenuhrzeigersinn) {
            if (h2 >= h1)
                hh1_ += 360;
            else
                hh2_ += 360;
        }
        dl_ = int{l2} - l1;
        ds_ = int{s2} - s1;
    }

    // max(2, largest channel difference); the hue after the circle rule.
    int farbterm() const {
        if (!hls_) return rgbterm();
        return std::max({2, std::abs(hh2_ - hh1_), std::abs(dl_), std::abs(ds_)});
    }
    // Also asked for directly by the type 6 drawer, whose 121-point rings use it in both colour
    // modes.
    int rgbterm() const {
        return std::max({2, std::abs(e_.r - a_.r), std::abs(e_.g - a_.g), std::abs(e_.b - a_.b)});
    }

    // Call it once per object, before the first farbe(), because the running HLS values are set by
    // the constructor and not reset here. n must not be 0; the drawers' counts are at least 2.
    void start(int n) {
        if (hls_) {
            sh_ = static_cast<float>(hh2_ - hh1_) / n;
            sl_ = static_cast<float>(dl_) / n;
            ss_ = static_cast<float>(ds_) / n;
        } else {
            r_ = a_.r;
            g_ = a_.g;
            b_ = a_.b;
            sr_ = static_cast<float>(e_.r - a_.r) / n;
            sg_ = static_cast<float>(e_.g - a_.g) / n;
            sb_ = static_cast<float>(e_.b - a_.b) / n;
        }
    }

    // The colour of the current band. With n bands the last one is still a step short of farbe2:
    // from 0 to 100 in two bands, the channel takes 0 and then 50.
    std::int32_t farbe() const {
        int r, g, b;
        if (hls_) {
            std::uint8_t rr, gg, bb;
            hslzurgb(static_cast<std::uint16_t>(std::clamp(round32(h_), 0, 720)),
                     static_cast<std::uint8_t>(std::clamp(round32(l_), 0, 255)),
                     static_cast<std::uint8_t>(std::clamp(round32(s_), 0, 255)), rr, gg, bb);
            r = rr, g = gg, b = bb;
        } else {
            r = std::clamp(round32(r_), 0, 255);
            g = std::clamp(round32(g_), 0, 255);
            b = std::clamp(round32(b_), 0, 255);
        }
        return b * 65536 + g * 256 + r;
    }

    void schritt() {
        if (hls_) {
            h_ += sh_;
            l_ += sl_;
            s_ += ss_;
            // Leaving the circle at one end continues at the other, and the part of the step
            // beyond the end is dropped. The lightness and saturation need no such turn, as they
            // only run between their two end values.
            if (h_ < 0)
                h_ = 360;
            else if (h_ > 360)
                h_ = 0;
        } else {
            r_ += sr_;
            g_ += sg_;
            b_ += sb_;
        }
    }

private:
    bool hls_;
    Farbe a_{}, e_{};
    int hh1_ = 0, hh2_ = 0, dl_ = 0, ds_ = 0;
    float h_ = 0, l_ = 0, s_ = 0, sh_ = 0, sl_ = 0, ss_ = 0;
    float r_ = 0, g_ = 0, b_ = 0, sr_ = 0, sg_ = 0, sb_ = 0;
};

// Every drawer starts here so that a pattern or wide pen left by earlier drawing does not show in
// the bands.
void einrichten(Canvas& canvas) {
    canvas.setBrushStyle(platform::BrushStyle::Solid);
    if (canvas.pen().width != 0) canvas.setPenWidth(0);
}

// Pen and brush get the same colour so that an outline merges with its fill. objektfarbe is shared
// state and holds the colour of the last band once the gradient is finished.
void bandfarbe(Canvas& canvas, std::int32_t farbe) {
    canvas.setPenColor(static_cast<platform::COLORREF>(farbe));
    canvas.setBrushColor(static_cast<platform::COLORREF>(farbe));
    objektfarbe = farbe;
}

QPoint gerundet(double x, double y) {
    return {roundPixel(x), roundPixel(y)};
}

double abstand(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Band count from a length alone, for drawers that ignore the colour difference. 0.3 becomes 2
// and, with oben 255, a length of 900 becomes 255; NaN and infinity must be caught first because
// their conversion to int is undefined.
int begrenzt(double v, int oben) {
    if (!std::isfinite(v)) return 2;
    return static_cast<int>(std::clamp<double>(platform::roundEven(v), 2, oben));
}

// Bands limited by the colour term and a length in pixels, at least 2.
int farbbaender(int farbterm, double laenge) {
    if (!std::isfinite(laenge)) laenge = 2;
    // More bands than colour steps or pixels would show nothing new. A difference of 40 over 300
    // pixels gives 40 bands, a difference of 200 over 15 pixels gives 15.
    return std::max(2, static_cast<int>(std::min<double>(farbterm, laenge)));
}

// Filled polygon of the buffer points von..von+n-1.
void pufferpolygon(Canvas& canvas, int von, int n, std::vector<QPoint>& punkte) {
    // Rounded only for the call; the buffers keep their fractions, so rounding does not add up
    // from band to band.
    punkte.resize(n);
    for (int i = 0; i < n; ++i) punkte[i] = gerundet(punktex[von + i], punktey[von + i]);
    canvas.polygon(punkte);
}

// n bands of the buffer points 0..zahl-1, each moving by (ziel(i) - point
// i) / n per band, in place.
template <class Ziel>
void zubaendern(Canvas& canvas, Baender& baender, int n, int zahl, Ziel&& ziel) {
    // The steps are worked out before any point moves. A point going from 100 to 200 in four bands
    // is drawn at 100, 125, 150 and 175 and is left at 200 in the buffer.
    std::vector<double> dx(zahl), dy(zahl);
    for (int i = 0; i < zahl; ++i) {
        const auto [zx, zy] = ziel(i);
        dx[i] = (zx - punktex[i]) / n;
        dy[i] = (zy - punktey[i]) / n;
    }
    std::vector<QPoint> punkte;
    for (int b = 0; b < n; ++b) {
        bandfarbe(canvas, baender.farbe());
        // Each band is a whole polygon and not a ring: the next one covers its inner part, so the
        // order from the first outline to the target must be kept.
        pufferpolygon(canvas, 0, zahl, punkte);
        for (int i = 0; i < zahl; ++i) {
            punktex[i] += dx[i];
            punktey[i] += dy[i];
        }
        baender.schritt();
    }
}

}  // namespace

// ---- Type 1 ----------------------------------------------------------------------------

void linearverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2) {
    if (!verlaufpasst(1, anzahl, 0)) return;
    einrichten(canvas);
    Baender baender(farbe1, farbe2);
    // a runs along the axis, from point 0 to point 1, and carries the colour change; w runs across
    // it and is the same for all bands.
    const double ax = punktex[1] - punktex[0], ay = punktey[1] - punktey[0];
    const double wx = punktex[2] - punktex[1], wy = punktey[2] - punktey[1];
    // The count follows the axis only. An axis of 300 pixels with a colour term of 100 gives 100
    // bands, each 3 pixels deep.
    const int n = farbbaender(baender.farbterm(), platform::roundEven(std::hypot(ax, ay)));
    baender.start(n);
    const double sx = ax / n, sy = ay / n;
    double cx = punktex[0], cy = punktey[0];
    std::vector<QPoint> band(4);
    for (int i = 0; i < n; ++i) {
        bandfarbe(canvas, baender.farbe());
        band[0] = gerundet(cx, cy);
        // This edge is computed from the same sums as the next band's first edge, so both round to
        // the same pixels and no gap opens between bands.
        band[1] = gerundet(cx + sx, cy + sy);
        band[2] = gerundet(cx + sx + wx, cy + sy + wy);
        band[3] = gerundet(cx + wx, cy + wy);
        canvas.polygon(band);
        cx += sx;
        cy += sy;
        baender.schritt();
    }
}

// ---- Type 2 ----------------------------------------------------------------------------

void rechteckverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                             std::int32_t farbe2) {
    if (!verlaufpasst(2, anzahl, 0)) return;
    einrichten(canvas);
    Baender baender(farbe1, farbe2);
    // The corner with the longest way decides the count, so no side of the figure is stepped more
    // coarsely than its length requires unless the colour term is smaller.
    double d = 0;
    for (int i = 0; i < 4; ++i)
        d = std::max(d, platform::roundEven(
                            abstand(punktex[i], punktey[i], punktex[i + 4], punktey[i + 4])));
    const int n = farbbaender(baender.farbterm(), d);
    baender.start(n);
    double x[4], y[4], sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
        // Works on copies of the corners, so the point buffer keeps its contents in this type, as
        // it does in type 1.
        x[i] = punktex[i];
        y[i] = punktey[i];
        sx[i] = (punktex[i + 4] - x[i]) / n;
        sy[i] = (punktey[i + 4] - y[i]) / n;
    }
    std::vector<QPoint> band(4);
    for (int b = 0; b < n; ++b) {
        bandfarbe(canvas, baender.farbe());
        for (int i = 0; i < 4; ++i) band[i] = gerundet(x[i], y[i]);
        canvas.polygon(band);
        for (int i = 0; i < 4; ++i) {
            x[i] += sx[i];
            y[i] += sy[i];
        }
        baender.schritt();
    }
}

// ---- Types 3, 4, 5 ------------------------------------------------------------------------

namespace {

// Bands of an outline towards its focus: the larger side of the outline's own
// box, so neither the view's scroll position nor a print band changes it.
int fokusbaender(int umriss) {
    // Infinite start values let the first point set all four limits. A box of 120 by 90 pixels
    // gives 120 bands, one of 400 by 90 is held at 255.
    double minx = std::numeric_limits<double>::infinity(), miny = minx;
    double maxx = -minx, maxy = -minx;
    for (int i = 0; i < umriss; ++i) {
        minx = std::min(minx, punktex[i]);
        maxx = std::max(maxx, punktex[i]);
        miny = std::min(miny, punktey[i]);
        maxy = std::max(maxy, punktey[i]);
    }
    return begrenzt(std::max(maxx - minx, maxy - miny), 255);
}

}  // namespace

void polygonverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                            std::int32_t farbe2) {
    if (!verlaufpasst(3, anzahl, 0)) return;
    einrichten(canvas);
    // The last point is the focus; only those before it form the outline.
    const int umriss = anzahl - 1;
    const int n = fokusbaender(umriss);
    Baender baender(farbe1, farbe2);
    baender.start(n);
    // The focus lies just behind the points that zubaendern moves, and all of them head for it,
    // whatever their index.
    const double fx = punktex[umriss], fy = punktey[umriss];
    zubaendern(canvas, baender, n, umriss, [&](int) { return std::pair{fx, fy}; });
}

void kurvenverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2) {
    if (!verlaufpasst(4, anzahl, 0)) return;
    einrichten(canvas);
    const int umriss = anzahl - 1;
    const int n = fokusbaender(umriss);
    Baender baender(farbe1, farbe2);
    baender.start(n);
    const double fx = punktex[umriss], fy = punktey[umriss];
    // Every band's outline is the first one shrunk towards the focus, and a
    // B-spline shrinks with its control points: the curve is flattened once
    // and each band scales the flattened points.
    const std::uint8_t nurberechnen = kurvenurberechnen;
    // Switched over for this one call and put back to the caller's value right after it, as other
    // curve drawing reads the same global.
    kurvenurberechnen = 1;
    kurvezeichnen(canvas, umriss, 3, 0, -1, farbe1, QString(), 0, 0, 0, 0);
    kurvenurberechnen = nurberechnen;
    // The count comes from a global and is held to the buffer size before it is used as a length.
    const int k = std::clamp(kurvenpunktanzahl, 0, kurvenpuffergroesse);
    if (k < 2) return;
    // The flattened points start at index 1 of the curve buffers, not at 0.
    const std::vector<double> x(kurvenpunktex.begin() + 1, kurvenpunktex.begin() + 1 + k);
    const std::vector<double> y(kurvenpunktey.begin() + 1, kurvenpunktey.begin() + 1 + k);
    std::vector<QPoint> band(k);
    for (int b = 0; b < n; ++b) {
        bandfarbe(canvas, baender.farbe());
        // Taken from the band number and the first outline, not from the band before, so no error
        // builds up. Four bands are drawn at 1, 0.75, 0.5 and 0.25 of the full size.
        const double f = 1.0 - static_cast<double>(b) / n;
        for (int i = 0; i < k; ++i) band[i] = gerundet(fx + (x[i] - fx) * f, fy + (y[i] - fy) * f);
        canvas.polygon(band);
        baender.schritt();
    }
}

// ---- Type 6 ----------------------------------------------------------------------------

void radialverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::int32_t farbe1,
                           std::int32_t farbe2) {
    if (!verlaufpasst(6, anzahl, 0)) return;
    einrichten(canvas);
    Baender baender(farbe1, farbe2);
    // A count of 100, for example, still means rings of 36: points 0 to 35 move towards points 36
    // to 71.
    const int ring = anzahl == 242 ? 121 : 36;
    int n;
    if (ring == 121) {
        double d = 0;
        // Four points spread round the ring stand for all 121 when the longest way is measured.
        for (int i : {0, 29, 59, 89})
            d = std::max(d, platform::roundEven(abstand(punktex[i], punktey[i], punktex[121 + i],
                                                        punktey[121 + i])));
        n = farbbaender(baender.rgbterm(), d);
    } else {
        double d = 0;
        for (int i = 0; i < 36; ++i)
            d = std::max(d, abstand(punktex[i], punktey[i], punktex[36 + i], punktey[36 + i]));
        // The short rings are divided by distance alone; the colour difference plays no part in
        // their count.
        n = begrenzt(d, 255);
    }
    baender.start(n);
    zubaendern(canvas, baender, n, ring, [&](int i) {
        return std::pair{punktex[ring + i], punktey[ring + i]};
    });
}

// ---- Type 7 ----------------------------------------------------------------------------

void formverlaufzeichnen(Canvas& canvas, std::uint16_t anzahl, std::uint16_t zweitanzahl,
                         std::int32_t farbe1, std::int32_t farbe2) {
    if (!verlaufpasst(7, anzahl, zweitanzahl)) return;
    einrichten(canvas);
    // The other drawers leave the pen style as they find it. Here it is set, so these bands have
    // their outline even if the caller chose a null pen.
    canvas.setPenStyle(platform::PenStyle::Solid);
    canvas.setPenMode(platform::PenMode::Copy);
    const int m = zweitanzahl, k = anzahl - m - 1, r = m * k + 1;
    // Copied because the resampled points are written over the originals from index 0 on.
    const std::vector<double> x(punktex.begin(), punktex.begin() + anzahl);
    const std::vector<double> y(punktey.begin(), punktey.begin() + anzahl);
    // Both outlines resampled to r points, so point j of one meets point j
    // of the other.
    int w = 0;
    // Writes points at equal fractions of the edge from a to b. With stuecke equal to teiler the
    // end point is left to the next edge; with one more it is included, which closes the outline
    // on its first point.
    auto kante = [&](int a, int b, int teiler, int stuecke, int basis) {
        for (int j = 0; j < stuecke; ++j) {
            punktex[basis + w] = x[a] + (x[b] - x[a]) * j / teiler;
            punktey[basis + w] = y[a] + (y[b] - y[a]) * j / teiler;
            ++w;
        }
    };
    // With m = 4 and k = 3, four edges of three points and the closing one make 13; below, three
    // edges of four points and the closing one make 13 as well.
    for (int i = 0; i + 1 < m; ++i) kante(i, i + 1, k, k, 0);
    kante(m - 1, 0, k, k + 1, 0);
    // The second outline is counted from 0 again but stored from index r on, directly behind the
    // first.
    w = 0;
    for (int i = 1; i < k; ++i) kante(m + i - 1, m + i, m, m, r);
    kante(m + k - 1, m, m, m + 1, r);

    double d = 0;
    for (int j = 0; j < r; ++j)
        d = std::max(d, abstand(punktex[j], punktey[j], punktex[r + j], punktey[r + j]));
    // Up to 512 bands here, by the longest way of any point pair, whatever the colours are.
    const int n = begrenzt(d, 512);
    Baender baender(farbe1, farbe2);
    baender.start(n);
    zubaendern(canvas, baender, n, r, [&](int j) {
        return std::pair{punktex[r + j], punktey[r + j]};
    });
    // Band n lies exactly on the second outline, in colour 2.
    bandfarbe(canvas, baender.farbe());
    // The exact target points replace the summed ones, whose small errors could round to a
    // neighbouring pixel.
    std::copy(punktex.begin() + r, punktex.begin() + 2 * r, punktex.begin());
    std::copy(punktey.begin() + r, punktey.begin() + 2 * r, punktey.begin());
    std::vector<QPoint> punkte;
    pufferpolygon(canvas, 0, r, punkte);
}

// ---- Dispatch --------------------------------------------------------------------------

namespace {

void verlaufartzeichnen(Canvas& canvas, std::uint8_t art, std::uint16_t anzahl,
                        std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2) {
    // Types 3 and 5 share one drawer, and an unknown type paints nothing.
    switch (art) {
        case 1:
            linearverlaufzeichnen(canvas, anzahl, farbe1, farbe2);
            break;
        case 2:
            rechteckverlaufzeichnen(canvas, anzahl, farbe1, farbe2);
            break;
        case 3:
        case 5:
            polygonverlaufzeichnen(canvas, anzahl, farbe1, farbe2);
            break;
        case 4:
            kurvenverlaufzeichnen(canvas, anzahl, farbe1, farbe2);
            break;
        case 6:
            radialverlaufzeichnen(canvas, anzahl, farbe1, farbe2);
            break;
        case 7:
            formverlaufzeichnen(canvas, anzahl, zweitanzahl, farbe1, farbe2);
            break;
        default:
            break;
    }
}

// Qt fills a large polygon on a 24-bit image through its thread pool, a
// wake-up of every worker per band; on a 32-bit image it fills the spans
// itself. So the bands of a large gradient on a 24-bit image are recorded,
// put down on a 32-bit copy of the part they cover and copied back inside
// the clip region. Pixels are those of drawing directly: the same calls on
// the same pixels, only in another format.

bool abspielen(Canvas& ziel, const platform::CanvasCall& c) {
    using Op = platform::CanvasCall::Op;
    // Each recorded call carries its own drawing state, including the band colour, so it has to be
    // set before every polygon.
    ziel.setState(c.state);
    switch (c.op) {
        case Op::Polygon:
            ziel.polygon(c.points);
            return true;
        case Op::Polyline:
            ziel.polyline(c.points);
            return true;
        case Op::PolyPolyline:
            ziel.polyPolyline(c.points, c.counts);
            return true;
        default:
            return false;
    }
}

QImage& zwischenbild(QSize groesse) {
    // One picture per thread that only grows, so later gradients need no new memory. It may be
    // larger than asked for and still holds old pixels, which is why the caller fills its area
    // first.
    thread_local QImage bild;
    if (bild.width() < groesse.width() || bild.height() < groesse.height())
        bild = QImage(groesse.expandedTo(bild.size()), QImage::Format_RGB32);
    return bild;
}

void nach32(const QImage& von, QImage& nach, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* q = von.constScanLine(y) + 3 * r.left();
        auto* z = reinterpret_cast<std::uint32_t*>(nach.scanLine(y)) + r.left();
        // The alpha byte is set to full. The bytes 10, 20, 30 (blue, green, red) become
        // 0xFF1E140A, and nach24 takes them apart again without loss.
        for (int x = 0; x < r.width(); ++x, q += 3)
            z[x] = 0xFF000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
    }
}

void nach24(const QImage& von, QImage& nach, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* q = reinterpret_cast<const std::uint32_t*>(von.constScanLine(y)) + r.left();
        uchar* z = nach.scanLine(y) + 3 * r.left();
        for (int x = 0; x < r.width(); ++x, z += 3) {
            z[0] = uchar(q[x]);
            z[1] = uchar(q[x] >> 8);
            z[2] = uchar(q[x] >> 16);
        }
    }
}

// Whether the gradient's points span enough rows of the canvas for the copy
// to pay. The bands lie within the points' box (type 1 adds the fourth
// corner of its parallelogram); either way the pixels are the same, so an
// estimate does.
bool grossgenug(const Canvas& canvas, std::uint8_t art, std::uint16_t anzahl) {
    const int n = std::min<int>(anzahl, punktpuffergroesse);
    if (n < 1) return false;
    double oben = punktey[0], unten = punktey[0];
    for (int i = 1; i < n; ++i) {
        oben = std::min(oben, punktey[i]);
        unten = std::max(unten, punktey[i]);
    }
    if (art == 1 && n >= 3) {
        // For point heights 0, 100 and 50 the fourth corner lies at 0 + 50 - 100 = -50, outside
        // the range of the other three.
        const double y = punktey[0] + punktey[2] - punktey[1];
        oben = std::min(oben, y);
        unten = std::max(unten, y);
    }
    const QRect kasten = canvas.clipBox();
    oben = std::max(oben, double(kasten.top()));
    unten = std::min(unten, double(kasten.bottom()));
    // A gradient wholly outside the clip box gives a negative span.
    return unten - oben >= verlaufzwischenbildzeilen;
}

}  // namespace

void verlaufzeichnen(Canvas& canvas, std::uint8_t art, std::uint16_t anzahl,
                     std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2) {
    QImage* bild = canvas.image();
    // The copy is only for large gradients on a 24-bit picture. With a path open, the calls go
    // straight to the canvas that holds it.
    if (!bild || bild->format() != QImage::Format_BGR888 || canvas.pathOpen() ||
        !grossgenug(canvas, art, anzahl)) {
        verlaufartzeichnen(canvas, art, anzahl, zweitanzahl, farbe1, farbe2);
        return;
    }
    // The drawers work on the point buffer in place: kept for a second run.
    constexpr int kGesichert = 1024;
    // The drawers here change at most the first 242 entries, well below the number saved. Both
    // buffers must hold at least kGesichert values for this copy.
    std::vector<double> sicherx(punktex.begin(), punktex.begin() + kGesichert);
    std::vector<double> sichery(punktey.begin(), punktey.begin() + kGesichert);
    // Same kind, size and state as the real canvas, so that a drawer asking for them gets the same
    // answers while recording.
    platform::RecordingCanvas aufnahme(canvas.kind(), canvas.width(), canvas.height());
    aufnahme.setState(canvas.state());
    verlaufartzeichnen(aufnahme, art, anzahl, zweitanzahl, farbe1, farbe2);
    const std::vector<platform::CanvasCall>& aufrufe = aufnahme.calls();
    using Op = platform::CanvasCall::Op;
    // Decided before the picture is touched, because abspielen can repeat only these three kinds
    // of call.
    const bool abspielbar = std::all_of(aufrufe.begin(), aufrufe.end(), [](const auto& c) {
        return c.op == Op::Polygon || c.op == Op::Polyline || c.op == Op::PolyPolyline;
    });
    // An empty QRect adds nothing to a union, so the box grows from the first point on.
    QRect bereich;
    for (const platform::CanvasCall& c : aufrufe)
        for (const QPoint& p : c.points) bereich |= QRect(p, QSize(1, 1));
    // A wide pen reaches past the points.
    int rand = 1;
    for (const platform::CanvasCall& c : aufrufe) rand = std::max(rand, c.state.pen.width + 1);
    bereich = bereich.adjusted(-rand, -rand, rand, rand)
                  .intersected(canvas.clipBox())
                  .intersected(bild->rect());
    if (!abspielbar) {
        // Only fills are expected; anything else is drawn directly.
        std::copy(sicherx.begin(), sicherx.end(), punktex.begin());
        std::copy(sichery.begin(), sichery.end(), punktey.begin());
        verlaufartzeichnen(canvas, art, anzahl, zweitanzahl, farbe1, farbe2);
        return;
    }
    // grossgenug only estimated from the buffer points. If the recorded calls cover too few rows
    // after clipping, they are replayed on the canvas itself, which saves running the drawer again
    // on moved points.
    if (bereich.height() < verlaufzwischenbildzeilen) {
        for (const platform::CanvasCall& c : aufrufe) abspielen(canvas, c);
    } else if (!bereich.isEmpty()) {
        QImage& zwischen = zwischenbild(bild->size());
        // The bands need not cover the whole box; the pixels between them must already be the
        // target's own, or the copy back would overwrite it with old scratch contents.
        nach32(*bild, zwischen, bereich);
        {
            // The block ends this canvas before the picture it paints on is read back.
            platform::ImageCanvas z(zwischen, canvas.kind());
            for (const platform::CanvasCall& c : aufrufe) abspielen(z, c);
        }
        if (canvas.hasClip()) {
            // Only the parts of the box inside the clip region are written, so pixels outside it
            // stay as they were.
            for (const QRect& r : canvas.clipRegion().intersected(bereich))
                nach24(zwischen, *bild, r);
        } else {
            nach24(zwischen, *bild, bereich);
        }
    }
    // Leaves the canvas with the pen and brush that direct drawing would have left.
    canvas.setState(aufnahme.state());
}

void verlauftransparentzeichnen(Canvas& canvas, std::uint8_t art, std::uint16_t anzahl,
                                std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2,
                                std::uint8_t transparenz) {
    if (transparenzpuffer.isNull() || !verlaufpasst(art, anzahl, zweitanzahl)) return;
    transparenzpuffer = bild24(transparenzpuffer);
    const int breite = transparenzpuffer.width(), hoehe = transparenzpuffer.height();
    // The box has to be taken now, since verlaufzeichnen moves the points.
    double maxx = -1e7, maxy = -1e7, minx = 1e8, miny = 1e8;
    for (int i = 0; i < anzahl; ++i) {
        minx = std::min(minx, punktex[i]);
        maxx = std::max(maxx, punktex[i]);
        maxy = std::max(maxy, punktey[i]);
        miny = std::min(miny, punktey[i]);
    }
    // Held to a range that fits an int before the cast, which is undefined for larger values.
    const int oben =
        std::max(0, static_cast<int>(std::clamp(platform::roundEven(miny), -1e9, 1e9)));
    // Left of the gradient the scratch stays white, which the blend skips:
    // neither clearing nor blending needs to go there.
    const int links =
        std::max(0, static_cast<int>(std::clamp(platform::roundEven(minx), -1e9, 1e9)) - 10);
    const int rechts =
        std::min(breite - 1, static_cast<int>(std::clamp(platform::roundEven(maxx), -1e9, 1e9)));
    const int unten =
        std::min(hoehe - 1, static_cast<int>(std::clamp(platform::roundEven(maxy), -1e9, 1e9)));
    // Clearing colour and key of the blend in one: if the two differed, the cleared surroundings
    // would be blended into the target as well.
    const platform::COLORREF weiss = platform::rgb(255, 255, 255);
    {
        platform::ImageCanvas puffer(transparenzpuffer);
        puffer.setClipRect(0, 0, breite - 1, hoehe - 1);
        puffer.setBrushColor(weiss);
        puffer.setBrushStyle(platform::BrushStyle::Solid);
        puffer.setPen(platform::Pen{weiss, 1});
        // On the back buffer only the gradient's box and a margin of 10 pixels are cleared; other
        // targets get the whole scratch picture cleared.
        if (canvas.kind() == platform::TargetKind::BackBuffer)
            puffer.rectangle(links, oben - 10, rechts + 10, unten + 10);
        else
            puffer.rectangle(0, 0, breite - 1, hoehe - 1);
        puffer.setPenStyle(platform::PenStyle::Null);
        // Painted opaque first because the bands overlap: blended one by one, a pixel under
        // several of them would be mixed several times.
        verlaufzeichnen(puffer, art, anzahl, zweitanzahl, farbe1, farbe2);
    }
    if (rechts < 1 || unten < 1) return;
    using platform::TargetKind;
    const TargetKind z = canvas.kind();
    const bool zeilen =
        z == TargetKind::BackBuffer || z == TargetKind::Overview || z == TargetKind::ImageExport;
    // Targets worked on by rows need only the gradient's box; for the others the whole scratch
    // picture is gone through and the key colour keeps the rest out.
    const QRect bereich = zeilen ? QRect(QPoint(links, oben), QPoint(rechts - 1, unten - 1))
                                 : QRect(0, 0, breite, hoehe);
    puffereinblenden(canvas, transparenzpuffer, bereich, weiss, transparenz);
}
