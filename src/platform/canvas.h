// Canvas: a GDI-like drawing surface over Qt.
//
// The drawing code is written against a Windows device context: a current
// point, a selected pen, brush and font, a raster mode, a clip region, and
// shapes given by GDI's rules (a line leaves out its end point, a rectangle
// or ellipse leaves out its right and bottom edge). Canvas keeps that state
// between calls exactly as a device context does, so drawing routines may
// set a pen once and rely on it afterwards.
//
// Backends:
// - ImageCanvas draws into a QImage (the screen images, the back buffer,
//   previews); every raster mode works exactly there.
// - PainterCanvas draws through a QPainter on any paint device (printer
//   page, PDF, QPicture); raster modes other than copy are approximated.
// - RecordingCanvas records every call with the state in force, for tests,
//   and can pass the calls on to another canvas.
//
// Nothing is antialiased: GDI does not antialias lines, fills or text.
// Colours are COLORREF values (red in the low byte) throughout.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPainter;
class QPaintDevice;

namespace platform {

namespace detail {
struct CachedFont;
}

// ---- Colours -------------------------------------------------------------

using COLORREF = std::uint32_t;

// What pixel() returns where there is no pixel (GDI's CLR_INVALID).
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

constexpr COLORREF rgb(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The top byte of a COLORREF (palette flags) is ignored.
QColor toQColor(COLORREF c);
COLORREF fromQColor(const QColor& c);

// ---- State ---------------------------------------------------------------

// Pen styles of CreatePen. Like CreatePen, a styled pen wider than one pixel
// draws solid.
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// Binary raster modes (SetROP2): R2_COPYPEN, R2_XORPEN, R2_NOT, R2_NOTXORPEN,
// R2_WHITE, R2_BLACK, R2_NOP. They apply to pen and brush alike; text,
// blits and setPixel ignore them, as in GDI.
enum class PenMode : std::uint8_t { Copy, Xor, Not, NotXor, White, Black, Nop };

// Pattern: the brush image tiles the target from its origin (0, 0).
enum class BrushStyle : std::uint8_t { Solid, Clear, Pattern };

// Opaque fills the gaps of styled pens and the cell behind text with the
// background colour.
enum class BackgroundMode : std::uint8_t { Transparent, Opaque };

// Polygon fill rule (SetPolyFillMode): ALTERNATE (even-odd) or WINDING.
enum class FillMode : std::uint8_t { Alternate, Winding };

// Which target a canvas draws on; the renderer's per-target rules ask this
// instead of comparing canvases.
enum class TargetKind : std::uint8_t {
    BackBuffer,     // the main window's back buffer
    Screen,         // a paint box's screen image
    Printer,        // a printer page
    Preview,        // the drawing preview of the file dialogs
    SymbolPreview,  // the symbol preview (draws only what is selected)
    Metafile,       // the metafile export
    ImageExport,    // the picture of the image export and the rasterised print
    Overview,       // the overview window's buffer
    HatchList,      // the hatch samples of the main window
    HatchPreview,   // the preview of the hatch dialog
    Other,          // anything else (clipboard metafile, scratch bitmaps)
};

struct Pen {
    COLORREF color = 0;
    int width = 1;  // pixels; 0 and 1 are the cosmetic one-pixel pen
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    COLORREF color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
    QImage pattern;  // used by BrushStyle::Pattern
    bool operator==(const Brush& o) const {
        return color == o.color && style == o.style && pattern.cacheKey() == o.pattern.cacheKey();
    }
};

// A logical font as LOGFONT gives it; see windowsFont() for the height.
struct Font {
    QString face = QStringLiteral("Arial");
    int height = 0;      // < 0: character height, > 0: cell height, 0: default
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;    // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// GetTextExtentPoint32 for a logical font: advance width and cell height in
// whole pixels, the escapement left out. The same numbers as
// Canvas::textExtent with that font selected, so that code which lays texts
// out without a canvas places them where the canvas draws them.
QSize fontTextExtent(const Font& font, const QString& text);

// Everything a drawing call depends on besides its arguments.
struct CanvasState {
    Pen pen;
    Brush brush;
    Font font;
    COLORREF textColor = 0;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    COLORREF backgroundColor = 0xFFFFFF;
    FillMode fillMode = FillMode::Alternate;
    QPoint position;  // the current point
    bool operator==(const CanvasState&) const = default;
};

// ---- Canvas --------------------------------------------------------------

// Coordinates are device pixels. Rectangles of shapes are GDI rectangles
// (left, top, right, bottom) whose right and bottom are outside; image
// rectangles are QRects (x, y, width, height).
class Canvas {
public:
    Canvas(TargetKind kind, int width, int height);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    TargetKind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // -- State. Like a VCL canvas, changing the brush also sets the
    // background: a solid brush makes it opaque in the brush colour, any
    // other brush transparent. setBackgroundMode/-Color override that until
    // the brush changes again.
    const CanvasState& state() const { return state_; }
    void setState(const CanvasState& s);

    const Pen& pen() const { return state_.pen; }
    void setPen(const Pen& pen) { state_.pen = pen; }
    void setPenColor(COLORREF c) { state_.pen.color = c; }
    void setPenWidth(int w) { state_.pen.width = w; }
    void setPenStyle(PenStyle s) { state_.pen.style = s; }
    void setPenMode(PenMode m) { state_.pen.mode = m; }

    const Brush& brush() const { return state_.brush; }
    void setBrush(const Brush& brush);
    void setBrushColor(COLORREF c);
    void setBrushStyle(BrushStyle s);
    // Selects the pattern and BrushStyle::Pattern; a null image gives Solid.
    void setBrushPattern(const QImage& pattern);

    const Font& font() const { return state_.font; }
    void setFont(const Font& font);

    COLORREF textColor() const { return state_.textColor; }
    void setTextColor(COLORREF c) { state_.textColor = c; }
    BackgroundMode backgroundMode() const { return state_.backgroundMode; }
    void setBackgroundMode(BackgroundMode m) { state_.backgroundMode = m; }
    COLORREF backgroundColor() const { return state_.backgroundColor; }
    void setBackgroundColor(COLORREF c) { state_.backgroundColor = c; }
    FillMode fillMode() const { return state_.fillMode; }
    void setFillMode(FillMode m) { state_.fillMode = m; }

    QPoint position() const { return state_.position; }

    // -- Lines. Cosmetic lines (width 0 or 1) leave out the end point of
    // every segment; a styled pen's pattern starts afresh with each call
    // (each run of a poly-polyline) and runs on along its segments.
    virtual void moveTo(int x, int y);
    // From the current point to (x, y), which becomes the current point.
    virtual void lineTo(int x, int y);
    // Polyline and PolyPolyline neither use nor move the current point.
    virtual void polyline(std::span<const QPoint> points);
    virtual void polyPolyline(std::span<const QPoint> points, std::span<const int> counts);

    // -- Shapes: outline with the pen, inside with the brush.
    // A closed polygon; the fill follows fillMode().
    virtual void polygon(std::span<const QPoint> points);
    virtual void rectangle(int left, int top, int right, int bottom);
    // The ellipse inscribed in the rectangle.
    virtual void ellipse(int left, int top, int right, int bottom);
    // The part of the ellipse counter-clockwise from the radial line through
    // (xStart, yStart) to the one through (xEnd, yEnd); equal radials give
    // the whole ellipse. Pen only.
    virtual void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd);

    // -- Text: (x, y) is the top-left corner of the character cell; the
    // text is rotated about it by the font's escapement. Text colour,
    // background mode and colour apply; the raster mode does not.
    virtual void textOut(int x, int y, const QString& text);
    // GetTextExtentPoint32: advance width and cell height in pixels.
    QSize textExtent(const QString& text) const;
    // The Qt font the current font maps to (cached).
    const QFont& qtFont() const;
    const detail::CachedFont& cachedQtFont() const;

    // -- Clipping (device pixels).
    virtual void setClipRect(int left, int top, int right, int bottom);
    virtual void setClipPolygon(std::span<const QPoint> points, FillMode mode);
    virtual void clearClip();
    bool hasClip() const { return hasClip_; }
    const QRegion& clipRegion() const { return clip_; }
    // GetClipBox: the clip region's bounding box, or the whole target.
    QRect clipBox() const;
    // Paths: between beginPath and endPath the drawing calls add outlines
    // to the path instead of drawing; intersectClipPath then intersects the
    // clip region with the inside of the path and discards the path.
    virtual void beginPath();
    virtual void endPath();
    virtual void intersectClipPath();
    bool pathOpen() const { return pathOpen_; }

    // -- Images (plain source copy; the raster mode does not apply).
    virtual void bitBlt(int x, int y, const QImage& src, const QRect& source) = 0;
    virtual void stretchBlt(const QRect& target, const QImage& src, const QRect& source) = 0;
    // stretchBlt leaving out the source pixels of the key colour.
    virtual void transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                                COLORREF key) = 0;
    // The source rectangle mapped onto the parallelogram whose corners
    // corners[0], [1], [2] receive its top-left, top-right and bottom-left.
    virtual void plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                        const QRect& source) = 0;

    // -- Pixels (kInvalidColor outside the target or without pixel access).
    virtual COLORREF pixel(int x, int y) const = 0;
    // Respects the clip region, not the raster mode (SetPixel).
    virtual void setPixel(int x, int y, COLORREF c) = 0;

    // The target's own pixel rows, for row-by-row work on image targets;
    // nullptr where there is no image behind the canvas.
    virtual QImage* image() { return nullptr; }

protected:
    // Backend primitives, called outside path brackets. Points are as given
    // by the caller; counts lists the runs of a poly-polyline (one run when
    // empty). Rectangles arrive normalised (left <= right, top <= bottom).
    virtual void drawLines(std::span<const QPoint> points, std::span<const int> counts) = 0;
    virtual void drawPolygon(std::span<const QPoint> points) = 0;
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    virtual void drawEllipse(int left, int top, int right, int bottom) = 0;
    virtual void drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) = 0;
    virtual void drawText(int x, int y, const QString& text) = 0;
    // Called after every change of the clip region.
    virtual void clipChanged() {}

    void setClipRegion(const QRegion& region, bool hasClip);

private:
    void brushChanged();

    TargetKind kind_;
    int width_, height_;
    CanvasState state_;
    QRegion clip_;
    bool hasClip_ = false;
    QPainterPath path_;
    bool pathOpen_ = false;
    mutable std::shared_ptr<const detail::CachedFont> qtFont_;
};

// ---- ImageCanvas ---------------------------------------------------------

// Draws into a QImage of Format_BGR888, Format_RGB888, Format_RGB32,
// Format_ARGB32 or Format_ARGB32_Premultiplied (other formats throw
// std::invalid_argument). Every raster mode is exact for lines, polylines,
// polygons, rectangles, ellipses and arcs; cosmetic lines follow GDI's
// pixel choices exactly.
//
// The canvas writes into the image's memory while it lives: the image must
// not be copied-and-changed, resized or reassigned meanwhile. It also keeps
// a QPainter on the image, so no other painter (nor QImage::fill, which
// paints for some formats) can paint it until releasePainter(). It is cheap
// to make a canvas per frame. A null image gives a canvas that draws
// nothing.
class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(QImage& image, TargetKind kind = TargetKind::Other);
    ~ImageCanvas() override;

    void bitBlt(int x, int y, const QImage& src, const QRect& source) override;
    void stretchBlt(const QRect& target, const QImage& src, const QRect& source) override;
    void transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                        COLORREF key) override;
    void plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                const QRect& source) override;
    COLORREF pixel(int x, int y) const override;
    void setPixel(int x, int y, COLORREF c) override;
    QImage* image() override;

    // Ends the canvas's own QPainter, for code that paints the image with
    // a painter of its own in between; the next call starts it again.
    void releasePainter();

    // The segment a to b (end left out) as drawLines draws it with a solid
    // one-pixel pen in copy mode, in the pen's colour, clipped: for callers
    // that have checked the pen and that no path is open, and draw very many
    // short lines (the drawing preview).
    void thinSegment(QPoint a, QPoint b);

protected:
    void drawLines(std::span<const QPoint> points, std::span<const int> counts) override;
    void drawPolygon(std::span<const QPoint> points) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void drawEllipse(int left, int top, int right, int bottom) override;
    void drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void drawText(int x, int y, const QString& text) override;
    void clipChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// ---- PainterCanvas -------------------------------------------------------

// Draws through a QPainter: printer pages, PDF, QPicture and any other paint
// device. Copy mode is exact in geometry. The other raster modes: White and
// Black draw in white or black, Nop draws nothing; Xor, Not and NotXor use
// QPainter's raster operations where the paint engine has them (raster
// devices) and draw in copy mode elsewhere (printers, PDF, pictures), where
// XOR drawing has no meaning. pixel() answers only on QImage devices.
class PainterCanvas : public Canvas {
public:
    // Paints on the device with a painter of its own, begun here and ended
    // when the canvas goes.
    PainterCanvas(QPaintDevice& device, TargetKind kind);
    // Paints with the caller's active painter (a print job's page painter)
    // on a target of the given size; the painter's state is restored when
    // the canvas goes.
    PainterCanvas(QPainter& painter, QSize size, TargetKind kind);
    ~PainterCanvas() override;

    void bitBlt(int x, int y, const QImage& src, const QRect& source) override;
    void stretchBlt(const QRect& target, const QImage& src, const QRect& source) override;
    void transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                        COLORREF key) override;
    void plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                const QRect& source) override;
    COLORREF pixel(int x, int y) const override;
    void setPixel(int x, int y, COLORREF c) override;

protected:
    void drawLines(std::span<const QPoint> points, std::span<const int> counts) override;
    void drawPolygon(std::span<const QPoint> points) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void drawEllipse(int left, int top, int right, int bottom) override;
    void drawArc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void drawText(int x, int y, const QString& text) override;
    void clipChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// ---- RecordingCanvas -----------------------------------------------------

// One recorded call. points holds the call's points in order: MoveTo and
// SetPixel one point, LineTo the current point and the end point, the
// poly calls their points, Rectangle/Ellipse/SetClipRect the corners
// (left, top) and (right, bottom), Arc those corners and the two radial
// points, TextOut and BitBlt the position, StretchBlt/TransparentBlt the
// target's top-left and bottom-right (outside) corners, PlgBlt the three
// corners.
struct CanvasCall {
    enum class Op : std::uint8_t {
        MoveTo,
        LineTo,
        Polyline,
        PolyPolyline,
        Polygon,
        Rectangle,
        Ellipse,
        Arc,
        TextOut,
        SetClipRect,
        SetClipPolygon,
        ClearClip,
        BeginPath,
        EndPath,
        IntersectClipPath,
        BitBlt,
        StretchBlt,
        TransparentBlt,
        PlgBlt,
        SetPixel,
    };
    Op op;
    std::vector<QPoint> points;
    std::vector<int> counts;                      // PolyPolyline
    QString text;                                 // TextOut
    COLORREF color = 0;                           // SetPixel colour, TransparentBlt key
    FillMode clipFillMode = FillMode::Alternate;  // SetClipPolygon
    QSize imageSize;                              // blits: size of the source image
    QRect source;                                 // blits: source rectangle
    CanvasState state;                            // the state in force when the call was made
};

// A canvas that keeps its state but draws nothing (a timing trial draws on
// it); pixel() answers kInvalidColor.
class NullCanvas : public Canvas {
public:
    NullCanvas(TargetKind kind, int width, int height) : Canvas(kind, width, height) {}
    void bitBlt(int, int, const QImage&, const QRect&) override {}
    void stretchBlt(const QRect&, const QImage&, const QRect&) override {}
    void transparentBlt(const QRect&, const QImage&, const QRect&, COLORREF) override {}
    void plgBlt(const std::array<QPoint, 3>&, const QImage&, const QRect&) override {}
    COLORREF pixel(int, int) const override { return kInvalidColor; }
    void setPixel(int, int, COLORREF) override {}

protected:
    void drawLines(std::span<const QPoint>, std::span<const int>) override {}
    void drawPolygon(std::span<const QPoint>) override {}
    void drawRectangle(int, int, int, int) override {}
    void drawEllipse(int, int, int, int) override {}
    void drawArc(int, int, int, int, QPoint, QPoint) override {}
    void drawText(int, int, const QString&) override {}
};

class RecordingCanvas : public NullCanvas {
public:
    // Records only; pixel() answers kInvalidColor.
    RecordingCanvas(TargetKind kind, int width, int height);
    // Records and passes every call on to target, which takes on the
    // recording canvas's state before each call. Kind and size are target's.
    explicit RecordingCanvas(Canvas& target);
    ~RecordingCanvas() override;

    const std::vector<CanvasCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(std::span<const QPoint> points) override;
    void polyPolyline(std::span<const QPoint> points, std::span<const int> counts) override;
    void polygon(std::span<const QPoint> points) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    void textOut(int x, int y, const QString& text) override;
    void setClipRect(int left, int top, int right, int bottom) override;
    void setClipPolygon(std::span<const QPoint> points, FillMode mode) override;
    void clearClip() override;
    void beginPath() override;
    void endPath() override;
    void intersectClipPath() override;
    void bitBlt(int x, int y, const QImage& src, const QRect& source) override;
    void stretchBlt(const QRect& target, const QImage& src, const QRect& source) override;
    void transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                        COLORREF key) override;
    void plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                const QRect& source) override;
    COLORREF pixel(int x, int y) const override;
    void setPixel(int x, int y, COLORREF c) override;
    QImage* image() override;

    // The recording canvas draws nothing itself (NullCanvas).

private:
    CanvasCall& record(CanvasCall::Op op, std::initializer_list<QPoint> points = {});
    Canvas* forward();

    Canvas* target_ = nullptr;
    std::vector<CanvasCall> calls_;
};

}  // namespace platform
