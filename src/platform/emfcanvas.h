// A canvas that writes an enhanced metafile (EMF) instead of pixels, for the
// clipboard's metafile form and the metafile export. Coordinates are the
// metafile's logical units; the mapping (isotropic, window and viewport
// extents) and the frame in 0.01 mm are given when the canvas is made.
// Raster modes other than copy are written as they are; pixel reads answer
// kInvalidColor, as on any device without pixels.
#pragma once

#include <QByteArray>
#include <QSize>
#include <memory>

#include "platform/canvas.h"

namespace platform {

struct EmfMapping {
    QSize logical;   // window extent, the canvas's size
    QSize viewport;  // viewport extent in reference-device pixels
    QSize frame;     // picture frame in 0.01 mm
};

class EmfCanvas : public Canvas {
public:
    explicit EmfCanvas(const EmfMapping& mapping, TargetKind kind = TargetKind::Metafile);
    ~EmfCanvas() override;

    // Ends the metafile and gives its bytes; the canvas draws nothing after.
    // Empty when memory ran out while recording.
    QByteArray finish();

    void bitBlt(int x, int y, const QImage& src, const QRect& source) override;
    void stretchBlt(const QRect& target, const QImage& src, const QRect& source) override;
    void transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                        COLORREF key) override;
    void plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                const QRect& source) override;
    COLORREF pixel(int, int) const override { return kInvalidColor; }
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

}  // namespace platform
