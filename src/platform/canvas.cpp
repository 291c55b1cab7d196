// Canvas: colours, the state kept between calls, paths and clip regions;
// and the helpers the QPainter-based parts of the backends share.
#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/canvas_detail.h"
#include "platform/fonts.h"

namespace platform {

// The red byte is the lowest one, so 0x0000FF comes out as red 255. The result is opaque.
QColor toQColor(COLORREF c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// QColor::rgb() converts from whatever colour model c is held in; its alpha is dropped.
COLORREF fromQColor(const QColor& c) {
    const QRgb v = c.rgb();
    return rgb(qRed(v), qGreen(v), qBlue(v));
}

// ---- State ---------------------------------------------------------------

Canvas::Canvas(TargetKind kind, int width, int height)
    : kind_(kind), width_(std::max(width, 0)), height_(std::max(height, 0)) {}

Canvas::~Canvas() = default;

void Canvas::setState(const CanvasState& s) {
    // Compared before the assignment below overwrites the old font. The background fields are
    // taken from s as they are, without brushChanged(), so a background set apart from the brush
    // survives saving and restoring the state.
    if (!(s.font == state_.font)) qtFont_.reset();
    state_ = s;
}

void Canvas::setBrush(const Brush& brush) {
    state_.brush = brush;
    // A pattern brush without an image falls back to Solid, and brushChanged() then makes the
    // background opaque in the brush colour.
    if (brush.style == BrushStyle::Pattern && brush.pattern.isNull()) {
        state_.brush.style = BrushStyle::Solid;
    }
    brushChanged();
}

void Canvas::setBrushColor(COLORREF c) {
    state_.brush.color = c;
    brushChanged();
}

void Canvas::setBrushStyle(BrushStyle s) {
    if (s == BrushStyle::Pattern && state_.brush.pattern.isNull()) s = BrushStyle::Solid;
    state_.brush.style = s;
    brushChanged();
}

void Canvas::setBrushPattern(const QImage& pattern) {
    // Stored first, because setBrushStyle() looks at the stored pattern to decide between Pattern
    // and Solid.
    state_.brush.pattern = pattern;
    setBrushStyle(BrushStyle::Pattern);
}

void Canvas::brushChanged() {
    if (state_.brush.style == BrushStyle::Solid) {
        state_.backgroundMode = BackgroundMode::Opaque;
        state_.backgroundColor = state_.brush.color;
    } else {
        // The background colour keeps its old value here; a later setBackgroundMode(Opaque) would
        // show it again.
        state_.backgroundMode = BackgroundMode::Transparent;
    }
}

void Canvas::setFont(const Font& font) {
    if (font == state_.font) return;
    state_.font = font;
    qtFont_.reset();
}

namespace detail {

namespace {

// The escapement is left out, so one face at several angles shares one CachedFont; ink() and
// layout() take the angle as part of their own keys instead.
struct FontKey {
    QString face;
    int height, weight;
    bool italic, underline;
    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const {
        return qHashMulti(0, k.face, k.height, k.weight, k.italic, k.underline);
    }
};

}  // namespace

// Looks in the few recent fonts, then in the map, and makes the font last. The statics are shared
// without a lock, so calls must not run at the same time on several threads.
std::shared_ptr<const CachedFont> cachedFont(const Font& f) {
    // Every zoom step brings new heights; a full cache starts afresh (the
    // canvases keep the fonts they hold alive).
    static std::unordered_map<FontKey, std::shared_ptr<const CachedFont>, FontKeyHash> cache;
    constexpr std::size_t kMaxFonts = 1024;
    // Texts come in runs of a few fonts (a dimension's number and its
    // tolerances, a text's styles): the last few are taken without hashing.
    struct Recent {
        std::shared_ptr<const CachedFont> font;
        FontKey key;
    };
    // These entries own their fonts, so they stay usable after the map below has been cleared.
    static std::array<Recent, 4> recent;
    // The slot to overwrite next. Slots are replaced in the order they were filled; a hit in the
    // array does not renew its entry.
    static std::size_t next = 0;
    for (const Recent& r : recent)
        if (r.font && f.height == r.key.height && f.weight == r.key.weight &&
            f.italic == r.key.italic && f.underline == r.key.underline && f.face == r.key.face)
            return r.font;
    const FontKey key{f.face, f.height, f.weight, f.italic, f.underline};
    const auto remember = [&](const std::shared_ptr<const CachedFont>& font) {
        recent[next] = {font, key};
        next = (next + 1) % recent.size();
        return font;
    };
    if (auto it = cache.find(key); it != cache.end()) return remember(it->second);
    if (cache.size() >= kMaxFonts) cache.clear();
    // A new font comes with a new zoom: the texts of old ones give way.
    if (CachedFont::inksOverBudget())
        for (const auto& [k, held] : cache) held->dropInks();
    QFont q = windowsFont(f.face, f.height, f.weight, f.italic, f.underline);
    // Set before the CachedFont is made from q, so that it is built from the font without
    // smoothing.
    q.setStyleStrategy(QFont::NoAntialias);
    auto made = std::make_shared<const CachedFont>(q);
    cache.emplace(key, made);
    return remember(made);
}

namespace {

// The height belongs to the font and not to the text: an empty text is 0 wide but still one cell
// high.
QSize extentOf(const CachedFont& c, const QString& text) {
    return QSize(c.width(text), c.cellHeight);
}

// A sheet's worth of measure numbers per font, in both directions.
constexpr qsizetype kMaxTexts = 32768;
// Pictures of one font are kept up to this many bytes: a zoomed-in view
// shows a few hundred large texts.
constexpr qsizetype kMaxPictureBytes = qsizetype{48} << 20;
// Bounds the number of small pictures, which would take long to reach the byte limit.
constexpr qsizetype kMaxPictures = 1024;

}  // namespace

int CachedFont::width(const QString& text) const {
    if (auto it = widths_.constFind(text); it != widths_.constEnd()) return *it;
    if (widths_.size() >= kMaxTexts) widths_.clear();
    // Rounded to the nearest whole pixel: an advance of 41.5 gives 42.
    const int w = static_cast<int>(std::lround(metrics.horizontalAdvance(text)));
    widths_.insert(text, w);
    return w;
}

// The reference points into the map, which a later call may clear or rearrange, so use it before
// asking this font for another picture.
const CachedFont::Picture& CachedFont::picture(const QString& text, QRgb color) const {
    const QPair<QString, QRgb> key(text, color);
    if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
    // Checked before the new picture is added, so the total can pass the limit by one picture. The
    // map and its byte count have to be reset together.
    if (pictures_.size() >= kMaxPictures || pictureBytes_ >= kMaxPictureBytes) {
        pictures_.clear();
        pictureBytes_ = 0;
    }
    Picture pic = drawPicture(text, color);
    pictureBytes_ += pic.image.sizeInBytes();
    return *pictures_.insert(key, pic);
}

// Works with the baseline at y = 0, then gives the offset relative to the cell's top-left corner,
// where paintText() has its origin. The picture covers both the cell and any ink that sticks out
// of it.
CachedFont::Picture CachedFont::drawPicture(const QString& text, QRgb color) const {
    // The two extra pixels take up glyph pixels that land just outside the measured bounds.
    const QRect ink = metrics.boundingRect(text).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect cell(0, -qCeil(metrics.ascent()), width(text), qCeil(metrics.height()));
    const QRect all = ink.united(cell);
    Picture pic;
    pic.image = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents.
    pic.image.fill(Qt::transparent);
    // With an ascent of 80.5 and a top of -81 the offset is -81 + 80 = -1. The text is then drawn
    // at row 80.5 + 1 = 81.5 of the picture, which is 80.5 below the cell's top once the offset is
    // added.
    pic.offset = QPoint(all.left(), all.top() + qFloor(metrics.ascent()));
    {
        // The inner scope ends this painter before the pixels are read below.
        QPainter p(&pic.image);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(QColor::fromRgb(color));
        // The baseline where a direct draw at the cell's top-left puts it.
        p.drawText(QPointF(-all.left(), metrics.ascent() - pic.offset.y()), text);
    }
    // Looks for a pixel that is neither clear nor fully covered. The first one found settles the
    // matter: the break leaves the row and the loop condition the picture.
    for (int y = 0; y < pic.image.height() && pic.solid; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pic.image.constScanLine(y));
        for (int x = 0; x < pic.image.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a != 0 && a != 255) {
                pic.solid = false;
                break;
            }
        }
    }
    return pic;
}

namespace {

// All fonts' inks together are held to this many bytes, one font's to a
// part of it.
constexpr qsizetype kMaxInkBytes = qsizetype{96} << 20;
constexpr qsizetype kMaxFontInkBytes = qsizetype{32} << 20;
// The sum of inkBytes_ over the living fonts. Whatever changes inkBytes_ must change this by the
// same amount, or the budget drifts.
qsizetype inkBytesHeld = 0;

// Turns by right angles map pixels onto pixels exactly; under any other
// turn a glyph lands where the rounding of its turned position puts it,
// which may differ from one place to the next.
bool exactTurn(const QTransform& t) {
    // Compared exactly: a turn of 45 degrees has entries of about 0.707 and fails, and so does an
    // entry that is off by a mere rounding error.
    const auto unit = [](double v) { return v == 0 || v == 1 || v == -1; };
    return unit(t.m11()) && unit(t.m12()) && unit(t.m21()) && unit(t.m22());
}

}  // namespace

// The runs of fully covered pixels of picture, placed at at; false when a
// pixel is partly covered or, for a picture that may have cut the text
// off, when ink touches its edge.
bool inkRuns(const QImage& picture, QPoint at, bool edgeCuts, CachedFont::Ink& ink) {
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w;) {
            const int a = qAlpha(row[x]);
            if (a == 0) {
                ++x;
                continue;
            }
            // ink may already hold runs at this point; drawInk() throws them away when the result
            // is false.
            if (a != 255) return false;
            const int from = x;
            while (x < w && qAlpha(row[x]) == 255) ++x;
            // Ink on the border may go on beyond it, so the runs could be incomplete.
            if (edgeCuts && (y == 0 || y == h - 1 || from == 0 || x == w)) return false;
            // Both ends of a run are inclusive: pixels 3 to 5 with at.x() = 10 are stored as 13
            // and 15.
            ink.runs.push_back({y + at.y(), from + at.x(), x - 1 + at.x()});
            ink.bounds |= QRect(QPoint(from, y) + at, QPoint(x - 1, y) + at);
        }
    }
    return true;
}

CachedFont::~CachedFont() {
    inkBytesHeld -= inkBytes_;
}

// Gives this font's bytes back to the shared total. References handed out by ink() are invalid
// afterwards.
void CachedFont::dropInks() const {
    inks_.clear();
    inkBytesHeld -= inkBytes_;
    inkBytes_ = 0;
}

// cachedFont() asks this before it makes a new font, so the total may pass the limit in between.
bool CachedFont::inksOverBudget() {
    return inkBytesHeld > kMaxInkBytes;
}

// The first call for a text stores a mere marker and returns it, the second replaces the marker
// with the real runs, and later ones return those. A text whose runs turn out unusable is kept as
// well, so it is not drawn again in vain. The reference holds until the map next changes.
const CachedFont::Ink& CachedFont::ink(const QString& text, int escapement) const {
    const QPair<QString, int> key(text, escapement);
    auto it = inks_.find(key);
    if (it == inks_.end()) {
        // A text seen once is painted: after a zoom step every text comes
        // in a new font, and making all their runs would slow that frame.
        if (inks_.size() >= kMaxTexts || inkBytes_ >= kMaxFontInkBytes) dropInks();
        // A flat charge per entry, so that markers and texts without runs count towards the limits
        // too.
        constexpr qsizetype kEntryBytes = 64;
        inkBytes_ += kEntryBytes;
        inkBytesHeld += kEntryBytes;
        Ink seen;
        seen.seen = true;
        return *inks_.insert(key, seen);
    }
    if (it->seen) {
        *it = drawInk(text, escapement);
        // The capacity is what the vector really occupies; the entry itself was charged when the
        // marker went in.
        const qsizetype bytes = qsizetype(it->runs.capacity() * sizeof(InkRun));
        inkBytes_ += bytes;
        inkBytesHeld += bytes;
    }
    return *it;
}

// Large unturned text takes its runs from the same picture that paintText() draws, and other text
// at right angles from a trial drawing of the glyphs. For the remaining angles the result is an
// empty, unusable Ink.
CachedFont::Ink CachedFont::drawInk(const QString& text, int escapement) const {
    Ink ink;
    bool usable = false;
    if (escapement % 3600 == 0 && font.pixelSize() > kLargePixels) {
        // What the painter puts down for such a text.
        const Picture pic = drawPicture(text, qRgb(0, 0, 0));
        usable = pic.solid && inkRuns(pic.image, pic.offset, false, ink);
    } else if (exactTurn(textTransform(0, 0, escapement))) {
        // boundingRect() counts from the baseline; moved down by the ascent, the box counts from
        // the cell's top. Ink starting at -60 with an ascent of 80 then starts at 20.
        const QRectF glyphs = metrics.boundingRect(text).translated(0, metrics.ascent());
        const QRectF cell(0, 0, width(text), metrics.height());
        // Room for ink beyond the measured bounds: a height of 100 gives 2 + 25 = 27 pixels on
        // each side. Ink that still reaches the border makes inkRuns() refuse the text.
        const int margin = 2 + qCeil(metrics.height() / 4);
        // A cell 40 wide and 12 high turned by 900 runs upward and covers x 0 to 12, y -40 to 0.
        // With the margin of 5 the box starts at (-5, -45), and the drawing below is moved by (5,
        // 45) to fit the picture.
        const QRect box = textTransform(0, 0, escapement)
                              .mapRect(glyphs.united(cell))
                              .toAlignedRect()
                              .adjusted(-margin, -margin, margin, margin);
        QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            // Moved by whole pixels only, so the glyphs fall as they do on
            // the target.
            p.setTransform(textTransform(-box.left(), -box.top(), escapement));
            paintGlyphs(p, *this, text, escapement, Qt::black);
        }
        // Adding the box's corner makes the runs relative to the text's own position again.
        usable = inkRuns(picture, box.topLeft(), true, ink);
    }
    if (!usable) return {};
    // ink() charges the capacity, so spare room would count against the budget.
    ink.runs.shrink_to_fit();
    ink.usable = true;
    return ink;
}

// The angle is part of the key because a QStaticText is prepared for one transformation and is
// laid out anew when painted under a different one. The translation does not matter, hence the
// zeros.
const QStaticText& CachedFont::layout(const QString& text, int escapement) const {
    const QPair<QString, int> key(text, escapement);
    if (auto it = layouts_.constFind(key); it != layouts_.constEnd()) return *it;
    if (layouts_.size() >= kMaxTexts) layouts_.clear();
    QStaticText st(text);
    // Otherwise Qt may take a text that looks like markup for rich text.
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(textTransform(0, 0, escapement), font);
    return *layouts_.insert(key, st);
}

}  // namespace detail

QSize fontTextExtent(const Font& font, const QString& text) {
    return detail::extentOf(*detail::cachedFont(font), text);
}

const QFont& Canvas::qtFont() const {
    return cachedQtFont().font;
}

// Fetched at the first use after a font change; setFont() and setState() drop it. The reference
// therefore holds until the font changes.
const detail::CachedFont& Canvas::cachedQtFont() const {
    if (!qtFont_) qtFont_ = detail::cachedFont(state_.font);
    return *qtFont_;
}

QSize Canvas::textExtent(const QString& text) const {
    return detail::extentOf(cachedQtFont(), text);
}

// ---- Drawing calls -------------------------------------------------------

void Canvas::moveTo(int x, int y) {
    state_.position = QPoint(x, y);
    if (pathOpen_) path_.moveTo(x, y);
}

void Canvas::lineTo(int x, int y) {
    const QPoint pts[2] = {state_.position, QPoint(x, y)};
    // Moved on before drawing, so a backend sees the end point as the current point; pts keeps the
    // start.
    state_.position = pts[1];
    if (pathOpen_) {
        // The path's own end can differ from the current point: after moveTo(10, 10), beginPath(),
        // lineTo(20, 10) the path is still empty, and a polyline moves the path's end but not the
        // current point.
        if (path_.elementCount() == 0 || path_.currentPosition() != QPointF(pts[0])) {
            path_.moveTo(pts[0]);
        }
        path_.lineTo(pts[1]);
        return;
    }
    drawLines(pts, {});
}

void Canvas::polyline(std::span<const QPoint> points) {
    if (points.size() < 2) return;
    if (pathOpen_) {
        path_.addPolygon(QPolygonF(QPolygon(points.begin(), points.end())));
        return;
    }
    drawLines(points, {});
}

void Canvas::polyPolyline(std::span<const QPoint> points, std::span<const int> counts) {
    std::size_t total = 0;
    for (int c : counts) {
        // This also keeps negative counts away from the cast below, which would turn them into
        // huge numbers.
        if (c < 2) return;  // as PolyPolyline, which refuses such runs
        total += static_cast<std::size_t>(c);
    }
    // Surplus points are allowed: counts of 3 and 2 need five points, and a sixth is ignored.
    // Nothing has been drawn when a call is refused.
    if (total > points.size() || counts.empty()) return;
    if (pathOpen_) {
        std::size_t at = 0;
        for (int c : counts) {
            polyline(points.subspan(at, static_cast<std::size_t>(c)));
            at += static_cast<std::size_t>(c);
        }
        return;
    }
    drawLines(points.first(total), counts);
}

void Canvas::polygon(std::span<const QPoint> points) {
    if (points.size() < 2) return;
    if (pathOpen_) {
        path_.addPolygon(QPolygonF(QPolygon(points.begin(), points.end())));
        // The caller need not repeat the first point; this adds the closing edge.
        path_.closeSubpath();
        return;
    }
    drawPolygon(points);
}

namespace {

// Works on each axis by itself: (10, 5, 2, 8) becomes (2, 5, 10, 8).
void normalise(int& left, int& top, int& right, int& bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

}  // namespace

void Canvas::rectangle(int left, int top, int right, int bottom) {
    normalise(left, top, right, bottom);
    if (pathOpen_) {
        path_.addRect(QRectF(left, top, right - left, bottom - top));
        return;
    }
    // A rectangle without width or height covers no pixels, so backends are spared it. Inside a
    // path bracket it is added all the same.
    if (left == right || top == bottom) return;
    drawRectangle(left, top, right, bottom);
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
    normalise(left, top, right, bottom);
    if (pathOpen_) {
        path_.addEllipse(detail::ellipseRect(left, top, right, bottom));
        return;
    }
    if (left == right || top == bottom) return;
    drawEllipse(left, top, right, bottom);
}

void Canvas::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                 int yEnd) {
    normalise(left, top, right, bottom);
    const QPoint start(xStart, yStart), end(xEnd, yEnd);
    if (pathOpen_) {
        const QRectF box = detail::ellipseRect(left, top, right, bottom);
        double a = 0, sweep = 0;
        detail::arcAngles(box, start, end, a, sweep);
        // Starts a new subpath at the arc's first point; arcTo() alone would join it to the path's
        // end with a line.
        path_.arcMoveTo(box, a);
        path_.arcTo(box, a, sweep);
        return;
    }
    if (left == right || top == bottom) return;
    drawArc(left, top, right, bottom, start, end);
}

void Canvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    if (pathOpen_) {
        path_.addPath(detail::textPath(cachedQtFont(), x, y, state_.font.escapement, text));
        return;
    }
    drawText(x, y, text);
}

// ---- Clipping and paths --------------------------------------------------

void Canvas::setClipRegion(const QRegion& region, bool hasClip) {
    hasClip_ = hasClip;
    // Cropped to the target, so clipBox() does not reach beyond it. An empty region with hasClip_
    // set lets nothing through, which differs from having no clip.
    clip_ = hasClip ? region.intersected(QRect(0, 0, width_, height_)) : QRegion();
    // Comes last, so that a backend reads the new region in its handler.
    clipChanged();
}

void Canvas::setClipRect(int left, int top, int right, int bottom) {
    normalise(left, top, right, bottom);
    setClipRegion(QRegion(left, top, right - left, bottom - top), true);
}

void Canvas::setClipPolygon(std::span<const QPoint> points, FillMode mode) {
    const QPolygon poly(points.begin(), points.end());
    setClipRegion(QRegion(poly, mode == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill),
                  true);
}

void Canvas::clearClip() {
    setClipRegion(QRegion(), false);
}

QRect Canvas::clipBox() const {
    return hasClip_ ? clip_.boundingRect() : QRect(0, 0, width_, height_);
}

void Canvas::beginPath() {
    path_ = QPainterPath();
    pathOpen_ = true;
}

// Keeps path_, which intersectClipPath() needs afterwards. The order is beginPath(), drawing
// calls, endPath(), intersectClipPath().
void Canvas::endPath() {
    pathOpen_ = false;
}

void Canvas::intersectClipPath() {
    if (pathOpen_) return;  // SelectClipPath fails inside an open bracket
    // The fill mode in force now counts, not the one set while the path was drawn.
    const QRegion inside = detail::pathRegion(path_, state_.fillMode);
    path_ = QPainterPath();
    // Without a clip clip_ is empty, and intersecting with it would hide everything. An empty path
    // gives an empty clip, as does a second call without a new bracket.
    setClipRegion(hasClip_ ? clip_.intersected(inside) : inside, true);
}

// ---- Shared QPainter helpers ---------------------------------------------

namespace detail {

// Lengths in turn drawn and left out, starting with a drawn one. The arrays are static, so the
// span outlives the call; an empty span means no pattern.
std::span<const int> dashRuns(PenStyle style) {
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
        case PenStyle::Dash:
            return dash;
        case PenStyle::Dot:
            return dot;
        case PenStyle::DashDot:
            return dashDot;
        case PenStyle::DashDotDot:
            return dashDotDot;
        default:
            return {};
    }
}

// The colour comes from the caller; pen.color is not read here.
QPen qtPen(const Pen& pen, const QColor& color) {
    const PenStyle style = effectiveStyle(pen);
    if (style == PenStyle::Null) return QPen(Qt::NoPen);
    QPen p(color);
    if (isCosmetic(pen)) {
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation, so the dash
        // lengths count in pixels.
        p.setWidth(0);
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        const std::span<const int> runs = dashRuns(style);
        if (!runs.empty()) p.setDashPattern(QList<qreal>(runs.begin(), runs.end()));
    } else {
        p.setWidth(pen.width);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

namespace {

// Parameter angle (degrees) of the ellipse point on the ray from the centre
// through p; y grows downward, angles counter-clockwise on the screen.
double parameterAngle(QPointF centre, double a, double b, QPoint p) {
    // Dividing by the half axes turns the ellipse into a unit circle. With a = 20 and b = 10, a
    // point 20 right of and 10 above the centre gives 45 degrees, though its ray rises by only
    // about 27.
    const double dx = (p.x() - centre.x()) / (a > 0 ? a : 1.0);
    const double dy = (centre.y() - p.y()) / (b > 0 ? b : 1.0);
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

}  // namespace

void arcAngles(const QRectF& box, QPoint start, QPoint end, double& startDeg, double& sweepDeg) {
    // The radial lines start at the centre of the GDI rectangle, which is
    // half a pixel right of and below the centre of the outline's box.
    const QPointF centre = box.center() + QPointF(0.5, 0.5);
    // The extra pixel gives the half axes of the GDI rectangle, matching the moved centre.
    const double a = (box.width() + 1) / 2, b = (box.height() + 1) / 2;
    startDeg = parameterAngle(centre, a, b, start);
    // The loops below bring the sweep into the range above 0 up to 360: from 90 to 0 gives -90 and
    // so 270, and equal angles give 360, the whole ellipse.
    sweepDeg = parameterAngle(centre, a, b, end) - startDeg;
    while (sweepDeg <= 0) sweepDeg += 360;
    while (sweepDeg > 360) sweepDeg -= 360;
}

void arcPoints(int left, int top, int right, int bottom, QPoint start, QPoint end,
               std::vector<QPoint>& out) {
    const QRectF box = ellipseRect(left, top, right, bottom);
    double a0 = 0, sweep = 0;
    arcAngles(box, start, end, a0, sweep);
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPointF c = box.center();
    // About one pixel per step; a huge arc takes longer chords instead of
    // millions of points.
    constexpr double kMaxSteps = 20000;
    const double radians = sweep * std::numbers::pi / 180;
    // Arc length by the larger radius: a full circle of radius 100 gives 628.3, so 629 steps. The
    // lower bounds keep a tiny or flat ellipse from dividing by zero steps.
    const int steps =
        static_cast<int>(std::clamp(std::ceil(radians * std::max({rx, ry, 1.0})), 1.0, kMaxSteps));
    out.clear();
    for (int k = 0; k <= steps; ++k) {
        const double t = (a0 + sweep * k / steps) * std::numbers::pi / 180;
        // The sine is subtracted because y grows downward while the angles run counter-clockwise.
        const QPoint p(static_cast<int>(std::lround(c.x() + rx * std::cos(t))),
                       static_cast<int>(std::lround(c.y() - ry * std::sin(t))));
        // Drops a point that rounds to the same pixel as its predecessor. Earlier points are not
        // compared, so the closing point of a whole ellipse stays.
        if (out.empty() || out.back() != p) out.push_back(p);
    }
}

QTransform textTransform(int x, int y, int escapement) {
    QTransform t;
    t.translate(x, y);
    // Qt turns clockwise on the screen for positive angles, hence the minus: 900 becomes -90
    // degrees and the text runs upward. Following the translation, the turn is about (x, y). Whole
    // turns are skipped, which leaves the matrix free of rounding.
    if (escapement % 3600 != 0) t.rotate(-escapement / 10.0);
    return t;
}

void paintText(QPainter& painter, const CachedFont& font, int x, int y, const CanvasState& state,
               const QString& text, QSize extent) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Combined with the transformation the painter already has, not put in its place.
    painter.setTransform(textTransform(x, y, state.font.escapement), true);
    if (state.backgroundMode == BackgroundMode::Opaque) {
        // Filled before the glyphs, in the text's own coordinates, so the cell turns with the
        // text.
        painter.fillRect(QRect(QPoint(0, 0), extent), toQColor(state.backgroundColor));
    }
    // The same condition as in drawInk(), so that painted text and its runs come from the same
    // picture.
    if (font.font.pixelSize() > CachedFont::kLargePixels && state.font.escapement % 3600 == 0) {
        const CachedFont::Picture& pic = font.picture(text, toQColor(state.textColor).rgb());
        painter.drawImage(pic.offset, pic.image);
        painter.restore();
        return;
    }
    paintGlyphs(painter, font, text, state.font.escapement, toQColor(state.textColor));
    painter.restore();
}

// Draws at the origin, so the caller must have set textTransform() for the same escapement. The
// painter's settings are changed and not put back.
void paintGlyphs(QPainter& painter, const CachedFont& font, const QString& text, int escapement,
                 const QColor& color) {
    painter.setFont(font.font);
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawStaticText(QPointF(0, 0), font.layout(text, escapement));
}

QPainterPath textPath(const CachedFont& font, int x, int y, int escapement, const QString& text) {
    QPainterPath p;
    // addText() takes the baseline, unlike drawStaticText(), which takes the top-left corner; the
    // ascent makes up the difference.
    p.addText(QPointF(0, font.metrics.ascent()), font.font, text);
    return textTransform(x, y, escapement).map(p);
}

QRegion pathRegion(const QPainterPath& path, FillMode mode) {
    const Qt::FillRule rule = mode == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill;
    QPainterPath p = path;
    p.setFillRule(rule);
    QRegion r;
    // toFillPolygons() puts overlapping subpaths into one polygon, so that the fill rule can still
    // cut holes; separate ones are united here. toPolygon() rounds the points to whole pixels.
    for (const QPolygonF& poly : p.toFillPolygons()) r += QRegion(poly.toPolygon(), rule);
    return r;
}

// u and v are the target steps for one source pixel to the right and down; the source must not be
// empty, as its size divides them. A source at (10, 0) of 4 by 2 with corners (100, 50), (108,
// 50), (100, 54) gives u = (2, 0) and an x shift of 100 - 20 = 80, so x = 10 lands on 100.
QTransform plgTransform(const std::array<QPoint, 3>& corners, const QRect& source) {
    const double w = source.width(), h = source.height();
    const QPointF p0 = corners[0], u = QPointF(corners[1] - corners[0]) / w,
                  v = QPointF(corners[2] - corners[0]) / h;
    return QTransform(u.x(), u.y(), v.x(), v.y(), p0.x() - u.x() * source.x() - v.x() * source.y(),
                      p0.y() - u.y() * source.x() - v.y() * source.y());
}

QImage keyedImage(const QImage& src, const QRect& source, COLORREF key) {
    // Not premultiplied, so the colour bytes can be compared with the key directly.
    QImage img = src.copy(source).convertToFormat(QImage::Format_ARGB32);
    // QRgb has blue in the low byte, so the key is repacked: 0x0000FF becomes 0xFF0000. The mask
    // drops the alpha from the comparison.
    const QRgb k = qRgb(redOf(key), greenOf(key), blueOf(key)) & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Zero is fully transparent, so drawing the image leaves the target unchanged there.
            if ((row[x] & 0xFFFFFF) == k) row[x] = 0;
        }
    }
    return img;
}

}  // namespace detail

}  // namespace platform
