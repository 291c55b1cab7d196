/*
 * Draws a picture given by three corner points onto a canvas and picks the route by target kind,
 * shape and transparency. Upright pictures are stretched straight to the canvas, blended by their
 * mask or copied around a key colour. Slanted or turned ones are first cropped to what the target
 * shows, then drawn into a raster of their own whose alpha channel records coverage, and only the
 * covered pixels go on to the canvas. Masked pictures of both shapes meet again in one blending
 * step, which depends on whether the target's pixels can be read. Selection tint and greying are
 * applied before drawing, on the screen targets only.
 */
#include "render/bitmapzeichnen.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/bitmapfarben.h"
#include "render/renderzustand.h"
#include "render/transparenz.h"

using platform::Canvas;
using platform::COLORREF;
using platform::round32;
using platform::roundPixel;
using platform::TargetKind;

// True only when all four corners lie strictly beyond the same edge. A corner exactly on an edge
// counts as inside, and a slanted shape that passes a corner of the window diagonally is reported
// as not outside, so false means "may be visible".
bool viereckausserhalb(double links, double oben, double rechts, double unten, double x1, double y1,
                       double x2, double y2, double x3, double y3, double x4, double y4) {
    const std::array<double, 4> x{x1, x2, x3, x4}, y{y1, y2, y3, y4};
    auto alle = [](const std::array<double, 4>& v, auto pruefen) {
        return std::all_of(v.begin(), v.end(), pruefen);
    };
    return alle(x, [&](double v) { return v < links; }) ||
           alle(x, [&](double v) { return v > rechts; }) ||
           alle(y, [&](double v) { return v < oben; }) ||
           alle(y, [&](double v) { return v > unten; });
}

namespace {

// A GDI rectangle as an image rectangle; a mirrored one mirrors the picture.
QRect zielrechteck(std::int32_t links, std::int32_t oben, std::int32_t rechts, std::int32_t unten,
                   QImage& bild) {
    // The picture is flipped before the edges are swapped, because the swap destroys the order
    // that shows the mirroring. Example: links 50, rechts 10 flips left to right and gives a
    // rectangle from 10 with width 40. Equal edges give an empty rectangle.
    const bool waagrecht = rechts < links, senkrecht = unten < oben;
    if (waagrecht || senkrecht) bild = bild.mirrored(waagrecht, senkrecht);
    if (waagrecht) std::swap(links, rechts);
    if (senkrecht) std::swap(oben, unten);
    return QRect(links, oben, rechts - links, unten - oben);
}

COLORREF pixelfarbe(const QImage& bild, int x, int y) {
    const QRgb p = bild.pixel(x, y);
    return platform::rgb(qRed(p), qGreen(p), qBlue(p));
}

// The key colour of transparent pictures without a mask; a null picture yields 0 instead of
// reading a pixel.
COLORREF untenlinks(const QImage& bild) {
    return bild.isNull() ? 0 : pixelfarbe(bild, 0, bild.height() - 1);
}

// Targets whose pixels cannot be read (printers): a mask is blended against
// white paper there, which is what the page shows under the picture.
bool lesbar(Canvas& canvas) {
    return canvas.pixel(0, 0) != platform::kInvalidColor;
}

// The slot range is tested first, so bitmapmaskepruefen sees only slots from 1 to objektende. When
// this is false for a picture with transparent 1, the callers fall back to the colour of its
// bottom-left pixel.
bool maskeinkraft(std::int32_t slot, std::uint8_t transparent) {
    return slot > 0 && slot <= objektende && transparent == 1 && transparenzzeigen == 1 &&
           bitmapmaskepruefen(slot);
}

// Changes the caller's picture in place. Selection goes before greying: a selected picture returns
// here even if the tint itself is switched off, so it is not greyed either.
void markieren(std::int32_t slot, QImage& bild) {
    if (slot <= 0 || slot > objektende) return;
    const bool markiert = markierungen[slot] == 1;
    if (markiert) {
        if (auswahlvorhanden == 1 && bitmapfunktionenaktiv == 0 && markierungsfarbe < 3)
            bitmapeinfaerben(bild);
        return;
    }
    if (planteilgrau == 0 && foliegrau == 0) return;
    std::uint8_t l = 0, f = 0;
    planteillesen(slot, l);
    folielesen(slot, f);
    const bool zweitefolie = l <= maxplanteile && !folienamen[l][2].isEmpty();
    // Grey either because the picture is on another l than the current one, or, where l has a
    // second name, by foliegrau: 1 also greys every other l, while any nonzero value greys another
    // f. Example: foliegrau 2, same l, other f is grey only if that second name exists. The range
    // test on l must stay before the lookup in folienamen.
    const bool grau = (l != aktplanteil && planteilgrau != 0) ||
                      (zweitefolie &&
                       ((l != aktplanteil && foliegrau == 1) || (f != aktfolie && foliegrau != 0)));
    if (grau) bitmapgraustufen(bild);
}

// A colour that none of the covered pixels has, searched from the old
// background key upwards.
COLORREF freierschluessel(const QImage& raster) {
    std::vector<std::uint32_t> farben;
    farben.reserve(static_cast<std::size_t>(raster.width()) * raster.height());
    for (int y = 0; y < raster.height(); ++y) {
        const auto* z = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        for (int x = 0; x < raster.width(); ++x)
            if (qAlpha(z[x]) != 0) farben.push_back(z[x] & 0xFFFFFF);
    }
    // One bit per colour, in a table kept between calls and cleared after.
    static std::vector<std::uint64_t> belegt(1u << 18);
    // The upper 18 bits of a colour pick the word, the lower 6 the bit: colour 65 sets bit 1 of
    // word 1. The 2^18 words thus hold one bit for each of the 2^24 colours.
    for (std::uint32_t c : farben) belegt[c >> 6] |= std::uint64_t{1} << (c & 63);
    // Counts upwards as a plain 24-bit number, so blue overflows into green: 0x8981FF is followed
    // by 0x898200. The mask wraps the search round at the top.
    std::uint32_t k = qRgb(137, 129, 253) & 0xFFFFFF;
    while (belegt[k >> 6] >> (k & 63) & 1) k = (k + 1) & 0xFFFFFF;
    // The table has to be all zero for the next call. Clearing just the words that were touched
    // avoids wiping 2 MB for a small raster.
    for (std::uint32_t c : farben) belegt[c >> 6] = 0;
    return platform::rgb(qRed(k), qGreen(k), qBlue(k));
}

// Draws the covered pixels (alpha above 0) of an ARGB32 raster, stretched
// into ziel. Uncovered pixels get a key colour none of the covered ones has,
// so the picture keeps every colour of its own, on every target.
// Unclipped 24- and 32-bit picture targets take the covered pixels straight
// into their rows.
bool abdeckungkopieren(Canvas& canvas, const QRect& ziel, const QImage& raster) {
    // A false return means nothing has been drawn and the caller must take the key colour route.
    // Copying row by row knows neither clipping nor stretching, hence the tests for both.
    QImage* bild = canvas.image();
    if (!bild || canvas.hasClip() || ziel.size() != raster.size()) return false;
    const QImage::Format f = bild->format();
    const bool bgr = f == QImage::Format_BGR888;
    if (!bgr && f != QImage::Format_RGB32) return false;
    // The target may reach beyond the image; only the common part is walked, and subtracting the
    // target's origin finds the matching raster pixel.
    const QRect teil = ziel.intersected(bild->rect());
    for (int y = teil.top(); y <= teil.bottom(); ++y) {
        const auto* r = reinterpret_cast<const QRgb*>(raster.constScanLine(y - ziel.top()));
        // The canvas keeps a pointer to these rows: no detaching copy.
        uchar* z = const_cast<uchar*>(bild->constScanLine(y));
        for (int x = teil.left(); x <= teil.right(); ++x) {
            const QRgb c = r[x - ziel.left()];
            if (qAlpha(c) == 0) continue;
            if (bgr) {
                z[3 * x] = static_cast<uchar>(qBlue(c));
                z[3 * x + 1] = static_cast<uchar>(qGreen(c));
                z[3 * x + 2] = static_cast<uchar>(qRed(c));
            } else {
                reinterpret_cast<QRgb*>(z)[x] = c | 0xFF000000u;
            }
        }
    }
    return true;
}

// Since the key is a colour no covered pixel has, transparentBlt leaves out exactly the uncovered
// pixels. It also stretches when the target and raster sizes differ.
void abdeckungzeichnen(Canvas& canvas, const QRect& ziel, const QImage& raster) {
    if (abdeckungkopieren(canvas, ziel, raster)) return;
    const COLORREF schluessel = freierschluessel(raster);
    QImage w(raster.size(), QImage::Format_BGR888);
    for (int y = 0; y < raster.height(); ++y) {
        const auto* r = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        uchar* o = w.scanLine(y);
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb c = qAlpha(r[x]) == 0
                               ? qRgb(platform::redOf(schluessel), platform::greenOf(schluessel),
                                      platform::blueOf(schluessel))
                               : r[x];
            o[3 * x] = static_cast<uchar>(qBlue(c));
            o[3 * x + 1] = static_cast<uchar>(qGreen(c));
            o[3 * x + 2] = static_cast<uchar>(qRed(c));
        }
    }
    canvas.transparentBlt(ziel, w, w.rect(), schluessel);
}

// The picture blended by its mask where the target can be read; against
// white paper, with unmasked pixels left out, where it cannot.
void maskiertzeichnen(Canvas& canvas, int x, int y, QImage& bild, QImage& maske) {
    if (lesbar(canvas)) {
        alphaeinblenden(canvas, x, y, bild, maske);
        return;
    }
    // Both pictures are brought to three bytes per pixel, as the loops below index them that way.
    // The caller's images are replaced by this.
    bild = bild24(bild);
    maske = bild24(maske);
    QImage papier(bild.size(), QImage::Format_ARGB32);
    // Only the area common to picture and mask is blended; the rest of the paper keeps alpha 0 and
    // is not drawn.
    const int b = std::min(bild.width(), maske.width()),
              h = std::min(bild.height(), maske.height());
    papier.fill(0);
    for (int j = 0; j < h; ++j) {
        const uchar* q = bild.constScanLine(j);
        const uchar* m = maske.constScanLine(j);
        auto* z = reinterpret_cast<QRgb*>(papier.scanLine(j));
        for (int i = 0; i < b; ++i) {
            // The weight is the mask's red byte. Weight 0 leaves the pixel uncovered, so what is
            // already on the page stays there instead of being painted white.
            const int w = m[3 * i + 2];
            if (w == 0) continue;
            z[i] = qRgb(kanalmischen(w, q[3 * i + 2], 255), kanalmischen(w, q[3 * i + 1], 255),
                        kanalmischen(w, q[3 * i], 255));
        }
    }
    abdeckungzeichnen(canvas, QRect(x, y, papier.width(), papier.height()), papier);
}

}  // namespace

void druckbitmapzeichnen(Canvas& canvas, const QImage& bild, std::int32_t links, std::int32_t oben,
                         std::int32_t rechts, std::int32_t unten) {
    // Works on an image of its own, because zielrechteck may mirror it and the caller's picture
    // must stay as it is.
    QImage b = bild24(bild);
    if (b.isNull()) return;
    const QRect ziel = zielrechteck(links, oben, rechts, unten, b);
    canvas.stretchBlt(ziel, b, b.rect());
}

// Finds how many percent the side a-b can move towards g-h while still missing the target, trying
// whole percents. Example: a side at x = -1000 with its opposite at 1100 and a target 500 wide is
// at -13 for 47 percent and at 8 for 48, so the result is 47. A side that already meets the target
// gives 0, one that finds no hit up to 98 gives 98.
int bitmapschnitt(double ax, double ay, double bx, double by, double gx, double gy, double hx,
                  double hy, double breite, double hoehe) {
    auto trifft = [&](double k) {
        double x1 = ax + (gx - ax) * k / 100, y1 = ay + (gy - ay) * k / 100;
        double x2 = bx + (hx - bx) * k / 100, y2 = by + (hy - by) * k / 100;
        return linieclippen(x1, y1, 0, 0, breite, hoehe, x2, y2);
    };
    if (trifft(0)) return 0;
    for (int k = 1; k <= 98; ++k)
        if (trifft(k)) return k - 1;
    return 98;
}

double bitmapskalierung(double boxbreite, double boxhoehe) {
    double f = 1.0;
    if (!std::isfinite(boxbreite) || !std::isfinite(boxhoehe)) return f;
    while ((boxbreite / f) * (boxhoehe / f) * 3 > bitmaprastergrenze) f += 0.1;
    return f;
}

namespace {

struct Ecke {
    double x, y;
};

// The point that lies the given percentage of the way from a to b; 0 gives a, 100 gives b.
Ecke zu(Ecke a, Ecke b, double prozent) {
    return {a.x + (b.x - a.x) * prozent / 100, a.y + (b.y - a.y) * prozent / 100};
}

// Cuts c percent off one side of the picture (and of the mask).
void abschneiden(QImage& bild, int seite, int c) {
    if (bild.isNull() || c <= 0) return;
    const int w = bild.width(), h = bild.height();
    // At least one pixel is kept, however small the picture. Cutting 47 percent off the left of
    // 200 columns starts at column 94 and keeps 106.
    const int nw = std::max(1, round32(w / 100.0 * (100 - c)));
    const int nh = std::max(1, round32(h / 100.0 * (100 - c)));
    switch (seite) {
        case 0:  // left
            bild = bild.copy(std::min(w - 1, round32(w / 100.0 * c)), 0, nw, h);
            break;
        case 1:  // right
            bild = bild.copy(0, 0, nw, h);
            break;
        case 2:  // top
            bild = bild.copy(0, std::min(h - 1, round32(h / 100.0 * c)), w, nh);
            break;
        default:  // bottom
            bild = bild.copy(0, 0, w, nh);
            break;
    }
}

void parallelogrammzeichnen(Canvas& canvas, std::int32_t slot, Ecke p1, Ecke p2, Ecke p3,
                            QImage& bild, std::uint8_t transparent) {
    const bool mitmaske = maskeinkraft(slot, transparent);
    QImage maske = mitmaske ? bild24(bitmapmaskelesen(slot)) : QImage();
    // The mask must have the picture's size, because both are cropped by the same percentages and
    // later mapped to the same corners.
    if (mitmaske && maske.size() != bild.size()) maske = maske.scaled(bild.size());
    // The key leaves the picture before any crop: holes where the picture has
    // the colour of its bottom-left pixel. A mask takes the key's place.
    QImage quelle = bild24(bild).convertToFormat(QImage::Format_ARGB32);
    if (transparent == 1 && !mitmaske) {
        const QRgb k = quelle.pixel(0, quelle.height() - 1) & 0xFFFFFF;
        for (int y = 0; y < quelle.height(); ++y) {
            auto* z = reinterpret_cast<QRgb*>(quelle.scanLine(y));
            for (int x = 0; x < quelle.width(); ++x)
                z[x] = (z[x] & 0xFFFFFF) == k ? 0 : (z[x] | 0xFF000000u);
        }
    }
    // The fourth corner completes the parallelogram: p1 top left, p2 top right, p3 bottom left.
    Ecke p4{p2.x - p1.x + p3.x, p2.y - p1.y + p3.y};
    // A target of unknown size is not cropped.
    const double zb = canvas.width() > 0 ? canvas.width() : 1e12;
    const double zh = canvas.height() > 0 ? canvas.height() : 1e12;
    // Each side moves towards the opposite one until it meets the target;
    // a zoomed-in picture keeps only what shows, no side losing over 98 %.
    struct Seite {
        Ecke *a, *b, *ga, *gb;  // the side a-b moves towards ga-gb
    };
    // The order must match the side numbers in abschneiden. The entries point at the corners
    // themselves, so after the left side has moved, the right side is measured against the new
    // left one, just as the picture has already been cropped by then.
    const std::array<Seite, 4> seiten{{{&p1, &p3, &p2, &p4},    // left
                                       {&p2, &p4, &p1, &p3},    // right
                                       {&p1, &p2, &p3, &p4},    // top
                                       {&p3, &p4, &p1, &p2}}};  // bottom
    for (int i = 0; i < 4; ++i) {
        const Seite& z = seiten[i];
        const int c = bitmapschnitt(z.a->x, z.a->y, z.b->x, z.b->y, z.ga->x, z.ga->y, z.gb->x,
                                    z.gb->y, zb, zh);
        // Corners and picture are cut by the same percentage, which keeps the remaining part in
        // its place and scale on the target.
        if (c <= 0) continue;
        *z.a = zu(*z.a, *z.ga, c);
        *z.b = zu(*z.b, *z.gb, c);
        abschneiden(quelle, i, c);
        abschneiden(maske, i, c);
    }

    const double minx = std::min({p1.x, p2.x, p3.x, p4.x}),
                 maxx = std::max({p1.x, p2.x, p3.x, p4.x});
    const double miny = std::min({p1.y, p2.y, p3.y, p4.y}),
                 maxy = std::max({p1.y, p2.y, p3.y, p4.y});
    // One sum is enough for the test: an infinite or undefined coordinate makes it non-finite too.
    if (!std::isfinite(minx + maxx + miny + maxy)) return;
    // The raster covers no more than the target shows of the box.
    double ox = minx, oy = miny, ex = maxx, ey = maxy;
    if (canvas.width() > 0 && canvas.height() > 0) {
        if (ox < -1) ox = -1;
        if (oy < -1) oy = -1;
        ex = std::min(ex, canvas.width() + 1.0);
        ey = std::min(ey, canvas.height() + 1.0);
        // No overlap with the target, so there is nothing to draw.
        if (ex <= ox || ey <= oy) return;
        if (ox != minx) ox = std::floor(ox);
        if (oy != miny) oy = std::floor(oy);
    }
    const double bb = ex - ox, bh = ey - oy;
    const double f = bitmapskalierung(bb, bh);
    const int rb = std::max(1, round32((bb + 1) / f)), rh = std::max(1, round32((bh + 1) / f));
    // A long, very thin box can pass the scaling with divisor 1 and still need a large raster,
    // because each side gains a pixel and is at least one pixel. Multiplying as double keeps the
    // product from overflowing.
    if (double(rb) * rh * 4 > 4 * bitmaprastergrenze) return;
    const int links = roundPixel(ox), oben = roundPixel(oy);
    // Corners relative to the raster's origin and shrunk by f. They may lie outside the raster
    // where the box was limited to the target.
    const std::array<QPoint, 3> ecken{
        QPoint(roundPixel((p1.x - ox) / f), roundPixel((p1.y - oy) / f)),
        QPoint(roundPixel((p2.x - ox) / f), roundPixel((p2.y - oy) / f)),
        QPoint(roundPixel((p3.x - ox) / f), roundPixel((p3.y - oy) / f))};

    // The raster keeps coverage in its alpha channel, so the background
    // never needs a colour the picture might have.
    QImage raster(rb, rh, QImage::Format_ARGB32_Premultiplied);
    raster.fill(0);
    {
        platform::ImageCanvas rc(raster);
        rc.plgBlt(ecken, quelle, quelle.rect());
    }
    // Coverage is all or nothing (no smoothing): premultiplied pixels are
    // plain colours.
    const QSize zielgroesse =
        f == 1.0 ? raster.size() : QSize(round32(raster.width() * f), round32(raster.height() * f));
    // The target rectangle undoes the shrinking. With f = 1 it has the raster's size, which the
    // direct copy in abdeckungkopieren requires.
    const QRect ziel(links, oben, zielgroesse.width(), zielgroesse.height());

    if (mitmaske && !maske.isNull()) {
        // The mask goes through the same corners as the picture, so each weight lands on the pixel
        // it belongs to.
        QImage gewichte(rb, rh, QImage::Format_RGB32);
        gewichte.fill(0);
        {
            platform::ImageCanvas mc(gewichte);
            mc.plgBlt(ecken, maske, maske.rect());
        }
        QImage w(rb, rh, QImage::Format_RGB32);
        for (int y = 0; y < rh; ++y) {
            const auto* r = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
            auto* g = reinterpret_cast<QRgb*>(gewichte.scanLine(y));
            auto* o = reinterpret_cast<QRgb*>(w.scanLine(y));
            for (int x = 0; x < rb; ++x) {
                // Colours are made opaque here; from now on the weights alone decide what shows,
                // which is why uncovered pixels must get weight 0.
                o[x] = r[x] | 0xFF000000u;
                if (qAlpha(r[x]) == 0) g[x] = 0xFF000000u;  // not covered: weight 0
            }
        }
        QImage wb = bild24(f == 1.0 ? w : w.scaled(zielgroesse));
        QImage xb = bild24(f == 1.0 ? gewichte : gewichte.scaled(zielgroesse));
        maskiertzeichnen(canvas, links, oben, wb, xb);
        return;
    }
    abdeckungzeichnen(canvas, ziel, raster);
}

}  // namespace

// The corners are top left, top right and bottom left in target pixels. On the screen targets the
// passed picture itself is tinted or greyed, so the caller should not expect it back unchanged.
void bitmapzeichnen(Canvas& canvas, std::int32_t slot, double x1, double y1, double x2, double y2,
                    double x3, double y3, QImage& bild, std::uint8_t transparent) {
    if (bild.isNull()) return;
    const TargetKind ziel = canvas.kind();
    if (ziel == TargetKind::Printer && transparent == 0 && y1 == y2 && x1 == x3) {
        druckbitmapzeichnen(canvas, bild, roundPixel(x1), roundPixel(y1), roundPixel(x2),
                            roundPixel(y3));
        return;
    }
    // A metafile takes the whole picture with its three corners, without mask, key colour, tint or
    // cropping.
    if (ziel == TargetKind::Metafile) {
        const QImage b = bild24(bild);
        canvas.plgBlt(
            {QPoint(roundPixel(x1), roundPixel(y1)), QPoint(roundPixel(x2), roundPixel(y2)),
             QPoint(roundPixel(x3), roundPixel(y3))},
            b, b.rect());
        return;
    }
    if (ziel == TargetKind::BackBuffer || ziel == TargetKind::Screen) markieren(slot, bild);

    // Compared after rounding, so a tilt too small to move a corner by a pixel still takes the
    // simpler upright route.
    if (roundPixel(x1) == roundPixel(x3) && roundPixel(y1) == roundPixel(y2)) {
        QImage b = bild24(bild);
        const QRect r =
            zielrechteck(roundPixel(x1), roundPixel(y1), roundPixel(x2), roundPixel(y3), b);
        if (r.isEmpty()) return;
        if (maskeinkraft(slot, transparent)) {
            QImage maske = bild24(bitmapmaskelesen(slot));
            if (maske.isNull()) return;
            if (roundPixel(x2) < roundPixel(x1) || roundPixel(y3) < roundPixel(y1))
                maske = maske.mirrored(roundPixel(x2) < roundPixel(x1),
                                       roundPixel(y3) < roundPixel(y1));
            // Picture and mask are brought to the target size first, since maskiertzeichnen pairs
            // them pixel by pixel and does not stretch.
            QImage bs = b.scaled(r.size());
            QImage ms = maske.scaled(r.size());
            maskiertzeichnen(canvas, r.left(), r.top(), bs, ms);
        } else if (transparent == 1) {
            // The key comes from the unmirrored picture: b may be flipped by now, and its
            // bottom-left pixel would then be a different one.
            canvas.transparentBlt(r, b, b.rect(), untenlinks(bild));
        } else {
            canvas.stretchBlt(r, b, b.rect());
        }
        return;
    }
    // Slanted and turned pictures are drawn only while windowsnt is 1; otherwise they are left out
    // on all targets but metafiles.
    if (windowsnt != 1) return;
    try {
        parallelogrammzeichnen(canvas, slot, {x1, y1}, {x2, y2}, {x3, y3}, bild, transparent);
    } catch (...) {
        // Partly drawn or not at all; the next object is drawn as usual.
    }
}
