// PainterCanvas: the canvas over any QPainter (printer pages, PDF, QPicture).
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

#include "platform/canvas.h"
#include "platform/canvas_detail.h"

namespace platform {

// Holds the painter in one of two ways: own is set when the canvas opened the painter itself and
// stays null when the caller lent one. Drawing goes through p in both cases; own only decides who
// ends the painter.
struct PainterCanvas::Impl {
    std::unique_ptr<QPainter> own;
    QPainter* p = nullptr;
    // False on devices other than QImage and QPixmap, where composition() then falls back to plain
    // painting.
    bool rasterOps = false;
    // Set only when the painter's device is a QImage; pixel() has nothing to read from otherwise.
    const QImage* imageDevice = nullptr;

    // The painter must already be active, because render hints, device and engine can be used only
    // then. Smoothing is turned off so that lines and scaled pictures keep hard pixel edges.
    void attach(QPainter& painter) {
        p = &painter;
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Raster operations mean something only where pixels are painted
        // (a picture claims every feature but plays back elsewhere).
        QPaintDevice* dev = p->device();
        const int type = dev ? dev->devType() : 0;
        QPaintEngine* engine = p->paintEngine();
        rasterOps = (type == QInternal::Image || type == QInternal::Pixmap) && engine &&
                    engine->hasFeature(QPaintEngine::RasterOpModes);
        if (type == QInternal::Image) imageDevice = static_cast<QImage*>(dev);
    }

    // Sets composition, pen and brush for a shape; false when nothing is to
    // be drawn (R2_NOP).
    bool prepare(const CanvasState& st, bool withBrush);
};

namespace {

// White and Black land in the default branch because penModeColor() has already replaced the
// colour. Without raster operations Xor, Not and NotXor also paint plainly, in the pen's own
// colour.
QPainter::CompositionMode composition(PenMode mode, bool rasterOps) {
    if (!rasterOps) return QPainter::CompositionMode_SourceOver;
    switch (mode) {
        case PenMode::Xor:
            return QPainter::RasterOp_SourceXorDestination;
        case PenMode::Not:
            return QPainter::RasterOp_NotDestination;
        case PenMode::NotXor:
            return QPainter::RasterOp_NotSourceXorDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// Used for pen, solid brush and background alike, so in White or Black mode the whole shape comes
// out in that one colour.
QColor penModeColor(PenMode mode, COLORREF c) {
    if (mode == PenMode::White) return Qt::white;
    if (mode == PenMode::Black) return Qt::black;
    return toQColor(c);
}

// An opaque copy of the source rectangle: blits ignore alpha, as in GDI.
QImage opaqueSource(const QImage& src, const QRect& source) {
    return src.copy(source).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Every shape method calls this first and returns when it gives false. Open figures such as lines
// and arcs pass withBrush as false.
bool PainterCanvas::Impl::prepare(const CanvasState& st, bool withBrush) {
    const PenMode mode = st.pen.mode;
    // Leaves before the painter is touched, so settings from the previous shape stay in place.
    if (mode == PenMode::Nop) return false;
    p->setCompositionMode(composition(mode, rasterOps));
    p->setPen(detail::qtPen(st.pen, penModeColor(mode, st.pen.color)));
    // Only styled pens have gaps to fill; Qt strokes solid pens along other
    // pixels in its opaque mode.
    const bool gaps = st.backgroundMode == BackgroundMode::Opaque &&
                      !detail::dashRuns(detail::effectiveStyle(st.pen)).empty();
    p->setBackgroundMode(gaps ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(penModeColor(mode, st.backgroundColor));
    const Brush& b = st.brush;
    // The brush is cleared explicitly, since the painter still holds the one from the last filled
    // shape.
    if (!withBrush || b.style == BrushStyle::Clear) {
        p->setBrush(Qt::NoBrush);
    } else if (b.style == BrushStyle::Pattern && mode != PenMode::White && mode != PenMode::Black) {
        // A pattern has colours of its own, so White and Black skip this branch and fill solid.
        p->setBrush(QBrush(b.pattern));
    } else {
        p->setBrush(penModeColor(mode, b.color));
    }
    return true;
}

// The painter is opened on the device before attach() asks it for device and engine. The device
// must outlive the canvas, whose painter ends with d_.
PainterCanvas::PainterCanvas(QPaintDevice& device, TargetKind kind)
    : Canvas(kind, device.width(), device.height()), d_(std::make_unique<Impl>()) {
    d_->own = std::make_unique<QPainter>(&device);
    d_->attach(*d_->own);
}

PainterCanvas::PainterCanvas(QPainter& painter, QSize size, TargetKind kind)
    : Canvas(kind, size.width(), size.height()), d_(std::make_unique<Impl>()) {
    // Saved before attach() changes the render hints, so that the destructor can hand the painter
    // back as it came. The painter must outlive the canvas.
    painter.save();
    d_->attach(painter);
}

PainterCanvas::~PainterCanvas() {
    // Matches the save() of the constructor that borrows a painter; a painter of our own is simply
    // destroyed.
    if (!d_->own) d_->p->restore();
}

// The region replaces the painter's clip instead of narrowing it, so repeated calls do not add up.
void PainterCanvas::clipChanged() {
    if (hasClip()) {
        d_->p->setClipRegion(clipRegion());
    } else {
        d_->p->setClipping(false);
    }
}

// Empty counts mean one connected line through all points. Otherwise each count takes the next
// run: counts {3, 2} over five points draw points 0 to 2, then 3 to 4. The counts must not add up
// to more than the points given.
void PainterCanvas::drawLines(std::span<const QPoint> points, std::span<const int> counts) {
    if (!d_->prepare(state(), false)) return;
    if (counts.empty()) return d_->p->drawPolyline(points.data(), int(points.size()));
    std::size_t at = 0;
    for (int c : counts) {
        d_->p->drawPolyline(points.data() + at, c);
        at += static_cast<std::size_t>(c);
    }
}

void PainterCanvas::drawPolygon(std::span<const QPoint> points) {
    if (!d_->prepare(state(), true)) return;
    d_->p->drawPolygon(points.data(), int(points.size()),
                       fillMode() == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill);
}

// For example, left 10 and right 20 give a QRect 9 wide, whose one-pixel outline runs from column
// 10 to column 19.
void PainterCanvas::drawRectangle(int left, int top, int right, int bottom) {
    if (!d_->prepare(state(), true)) return;
    // Qt outlines a QRect through its right and bottom pixel, GDI one short
    // of them; without a pen both fill one pixel short again.
    d_->p->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PainterCanvas::drawEllipse(int left, int top, int right, int bottom) {
    if (!d_->prepare(state(), true)) return;
    d_->p->drawEllipse(detail::ellipseRect(left, top, right, bottom));
}

void PainterCanvas::drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
    if (!d_->prepare(state(), false)) return;
    const QRectF box = detail::ellipseRect(left, top, right, bottom);
    double a = 0, sweep = 0;
    detail::arcAngles(box, start, end, a, sweep);
    // Qt takes angles in sixteenths of a degree, so 90 degrees become 1440. Rounding keeps the
    // error below one such step.
    d_->p->drawArc(box, int(std::lround(a * 16)), int(std::lround(sweep * 16)));
}

// Text does not pass through prepare(). Its extent is measured only for an opaque background;
// otherwise an empty size is handed on.
void PainterCanvas::drawText(int x, int y, const QString& text) {
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    detail::paintText(*d_->p, cachedQtFont(), x, y, state(), text, opaque ? textExtent(text) : QSize());
}

void PainterCanvas::bitBlt(int x, int y, const QImage& src, const QRect& source) {
    // A shape drawn earlier in Xor or Not mode leaves its raster operation on the painter, which
    // would otherwise combine the picture with what lies beneath.
    d_->p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->p->drawImage(QPoint(x, y), opaqueSource(src, source));
}

void PainterCanvas::stretchBlt(const QRect& target, const QImage& src, const QRect& source) {
    d_->p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->p->drawImage(target, opaqueSource(src, source));
}

void PainterCanvas::transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                                   COLORREF key) {
    d_->p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->p->drawImage(target, detail::keyedImage(src, source, key));
}

void PainterCanvas::plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                           const QRect& source) {
    if (source.isEmpty()) return;
    QPainter& p = *d_->p;
    // Keeps transform and composition mode local to this picture.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The argument true multiplies the new transform onto the painter's present one, so scaling
    // set up by the caller still applies.
    p.setTransform(detail::plgTransform(corners, source), true);
    // The cut-out is drawn at the source's own coordinates, because the transform is built from
    // that rectangle and not from one at the origin.
    p.drawImage(QRectF(source), opaqueSource(src, source));
    p.restore();
}

COLORREF PainterCanvas::pixel(int x, int y) const {
    const QImage* img = d_->imageDevice;
    // Checked first because QImage gives no usable result for coordinates outside the picture.
    if (!img || !img->valid(x, y)) return kInvalidColor;
    return fromQColor(QColor::fromRgb(img->pixel(x, y)));
}

// fillRect() takes the colour directly, so the painter's pen and brush are neither used nor
// changed.
void PainterCanvas::setPixel(int x, int y, COLORREF c) {
    d_->p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->p->fillRect(QRect(x, y, 1, 1), toQColor(c));
}

}  // namespace platform
