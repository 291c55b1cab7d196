// Pieces the canvas backends share: GDI pen patterns, the Qt pen that
// matches a GDI pen, shape rectangles, arc angles, text placement and image
// helpers. Internal to src/platform.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QStaticText>
#include <QTransform>
#include <cmath>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace platform::detail {

// A Qt font made for a logical font, with its metrics. Fonts are made once
// per logical font (the escapement does not count: text is turned by the
// painter) and shared by every canvas.
struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
    int cellHeight;  // rounded, as text extents give it
    explicit CachedFont(const QFont& f)
        : font(f), metrics(f), cellHeight(static_cast<int>(std::lround(metrics.height()))) {}
    ~CachedFont();
    CachedFont(const CachedFont&) = delete;
    CachedFont& operator=(const CachedFont&) = delete;

    // Drawings repeat their texts (room names, measure numbers): their
    // advance widths and laid-out glyphs are kept per font, so each text is
    // shaped once rather than on every redraw.
    // Layouts are kept per turn as well: a layout drawn under another turn
    // than it was made for is shaped afresh.
    int width(const QString& text) const;
    const QStaticText& layout(const QString& text, int escapement) const;

    // Large glyphs are filled as paths on every draw; an unturned text in
    // such a font is filled once into a picture of its own (in its colour)
    // and copied from there. offset is where the cell's top-left lies in it.
    struct Picture {
        QImage image;
        QPoint offset;
        bool solid = true;  // every pixel fully covered or fully empty
    };
    static constexpr int kLargePixels = 64;
    const Picture& picture(const QString& text, QRgb color) const;

    // The pixels an upright or right-angled text covers, as Qt draws it,
    // kept per turn as runs of rows relative to the point the text is drawn
    // at; an image canvas then puts a text down by filling its runs in the
    // text colour instead of blending glyphs. usable is false where that
    // would not give Qt's pixels (partly covered pixels, other turns).
    struct InkRun {
        int y, left, right;  // right inclusive
    };
    struct Ink {
        std::vector<InkRun> runs;
        QRect bounds;
        bool usable = false;
        bool seen = false;  // drawn once, its runs not made yet
    };
    const Ink& ink(const QString& text, int escapement) const;
    void dropInks() const;
    static bool inksOverBudget();

private:
    Picture drawPicture(const QString& text, QRgb color) const;
    Ink drawInk(const QString& text, int escapement) const;

    mutable QHash<QPair<QString, int>, Ink> inks_;
    mutable qsizetype inkBytes_ = 0;
    mutable QHash<QString, int> widths_;
    mutable QHash<QPair<QString, int>, QStaticText> layouts_;
    mutable QHash<QPair<QString, QRgb>, Picture> pictures_;
    mutable qsizetype pictureBytes_ = 0;
};
std::shared_ptr<const CachedFont> cachedFont(const Font& font);

// A pen wider than one pixel is a geometric pen; 0 and 1 draw one pixel.
inline bool isCosmetic(const Pen& pen) {
    return pen.width <= 1;
}

// CreatePen draws styled pens wider than one pixel solid.
inline PenStyle effectiveStyle(const Pen& pen) {
    if (pen.style != PenStyle::Null && !isCosmetic(pen)) return PenStyle::Solid;
    return pen.style;
}

// On and off runs (pixels) of the cosmetic styled pens as GDI draws them;
// empty for solid and null.
std::span<const int> dashRuns(PenStyle style);

// The QPen that strokes like the GDI pen, in the given colour: cosmetic
// pens leave out the end point, geometric pens have round ends and joins.
QPen qtPen(const Pen& pen, const QColor& color);

// The geometry QPainter needs for GDI's ellipse and arc rectangles: the
// outline runs through the pixels left..right-1 and top..bottom-1.
inline QRectF ellipseRect(int left, int top, int right, int bottom) {
    return QRectF(left, top, right - left - 1, bottom - top - 1);
}

// Start and sweep of a counter-clockwise GDI arc as the angles QPainter
// takes (degrees of the ellipse's parameter); the sweep is in (0, 360].
void arcAngles(const QRectF& box, QPoint start, QPoint end, double& startDeg, double& sweepDeg);

// The outline pixels of a GDI arc, from the start radial counter-clockwise
// to the end radial, as a polyline with steps of about one pixel.
void arcPoints(int left, int top, int right, int bottom, QPoint start, QPoint end,
               std::vector<QPoint>& out);

// Maps the top-left of a text cell's coordinate system to (x, y), rotated
// by the escapement.
QTransform textTransform(int x, int y, int escapement);

// Draws the glyphs of text on an active painter whose transform puts the
// text cell's top-left at the origin.
void paintGlyphs(QPainter& painter, const CachedFont& font, const QString& text, int escapement,
                 const QColor& color);

// Draws text on an active painter with GDI's TextOut placement; opaque
// fills the text cell first.
void paintText(QPainter& painter, const CachedFont& font, int x, int y, const CanvasState& state,
               const QString& text, QSize extent);

// The outline of text as the path bracket collects it.
QPainterPath textPath(const CachedFont& font, int x, int y, int escapement, const QString& text);

// The pixels inside a path as a region.
QRegion pathRegion(const QPainterPath& path, FillMode mode);

// Maps the source rectangle onto the parallelogram of plgBlt.
QTransform plgTransform(const std::array<QPoint, 3>& corners, const QRect& source);

// The source rectangle as ARGB32 with the key colour made fully transparent.
QImage keyedImage(const QImage& src, const QRect& source, COLORREF key);

// The runs of fully covered pixels of picture (ARGB32), placed at at;
// false when a pixel is partly covered or, with edgeCuts (a picture that may
// have cut its shape off), when ink touches its edge.
bool inkRuns(const QImage& picture, QPoint at, bool edgeCuts, CachedFont::Ink& ink);

}  // namespace platform::detail
