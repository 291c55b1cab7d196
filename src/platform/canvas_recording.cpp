// RecordingCanvas: every call with its arguments and the state in force.
#include "platform/canvas.h"

namespace platform {

// Without a target forward() returns null, and calls are recorded but drawn nowhere.
RecordingCanvas::RecordingCanvas(TargetKind kind, int width, int height)
    : NullCanvas(kind, width, height) {}

// The target is held by plain pointer and must outlive the recorder. Its state and clip are taken
// over, so that the first recorded call already shows what is in force there.
RecordingCanvas::RecordingCanvas(Canvas& target)
    : NullCanvas(target.kind(), target.width(), target.height()), target_(&target) {
    setState(target.state());
    setClipRegion(target.clipRegion(), target.hasClip());
}

RecordingCanvas::~RecordingCanvas() = default;

// Takes the state as it stands before the call has any effect. The entry returned is the one just
// added; callers fill in text, counts or picture data before recording anything else.
CanvasCall& RecordingCanvas::record(CanvasCall::Op op, std::initializer_list<QPoint> points) {
    CanvasCall& c = calls_.emplace_back();
    c.op = op;
    c.points.assign(points);
    c.state = state();
    return c;
}

// Copies the recorder's whole state to the target before each forwarded call, so the target draws
// with the same pen, brush and font as the entry just recorded.
Canvas* RecordingCanvas::forward() {
    if (target_) target_->setState(state());
    return target_;
}

void RecordingCanvas::moveTo(int x, int y) {
    record(CanvasCall::Op::MoveTo, {QPoint(x, y)});
    if (Canvas* t = forward()) t->moveTo(x, y);
    // The base class runs too, so that the recorder's own position() follows and the next lineTo()
    // can record its start.
    Canvas::moveTo(x, y);
}

void RecordingCanvas::lineTo(int x, int y) {
    // The starting point is stored with the end: after moveTo(5, 5), lineTo(20, 5) records both
    // (5, 5) and (20, 5). Recording therefore comes before the base call.
    record(CanvasCall::Op::LineTo, {position(), QPoint(x, y)});
    if (Canvas* t = forward()) t->lineTo(x, y);
    Canvas::lineTo(x, y);
}

void RecordingCanvas::polyline(std::span<const QPoint> points) {
    record(CanvasCall::Op::Polyline).points.assign(points.begin(), points.end());
    if (Canvas* t = forward()) t->polyline(points);
}

// The points of all lines stay in one list; the counts say how many belong to each line.
void RecordingCanvas::polyPolyline(std::span<const QPoint> points, std::span<const int> counts) {
    CanvasCall& c = record(CanvasCall::Op::PolyPolyline);
    c.points.assign(points.begin(), points.end());
    c.counts.assign(counts.begin(), counts.end());
    if (Canvas* t = forward()) t->polyPolyline(points, counts);
}

void RecordingCanvas::polygon(std::span<const QPoint> points) {
    record(CanvasCall::Op::Polygon).points.assign(points.begin(), points.end());
    if (Canvas* t = forward()) t->polygon(points);
}

// The corners are stored as passed in, with no adjustment of right and bottom.
void RecordingCanvas::rectangle(int left, int top, int right, int bottom) {
    record(CanvasCall::Op::Rectangle, {QPoint(left, top), QPoint(right, bottom)});
    if (Canvas* t = forward()) t->rectangle(left, top, right, bottom);
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom) {
    record(CanvasCall::Op::Ellipse, {QPoint(left, top), QPoint(right, bottom)});
    if (Canvas* t = forward()) t->ellipse(left, top, right, bottom);
}

// Four points in fixed order: top left, bottom right, start, end.
void RecordingCanvas::arc(int left, int top, int right, int bottom, int xStart, int yStart,
                          int xEnd, int yEnd) {
    record(CanvasCall::Op::Arc,
           {QPoint(left, top), QPoint(right, bottom), QPoint(xStart, yStart), QPoint(xEnd, yEnd)});
    if (Canvas* t = forward()) t->arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

void RecordingCanvas::textOut(int x, int y, const QString& text) {
    record(CanvasCall::Op::TextOut, {QPoint(x, y)}).text = text;
    if (Canvas* t = forward()) t->textOut(x, y, text);
}

// The clip is set on the target and then on the recorder itself, so both agree when later calls
// ask for it.
void RecordingCanvas::setClipRect(int left, int top, int right, int bottom) {
    record(CanvasCall::Op::SetClipRect, {QPoint(left, top), QPoint(right, bottom)});
    if (Canvas* t = forward()) t->setClipRect(left, top, right, bottom);
    Canvas::setClipRect(left, top, right, bottom);
}

// The fill mode is kept apart from the recorded state because it comes as an argument and may
// differ from the one in force.
void RecordingCanvas::setClipPolygon(std::span<const QPoint> points, FillMode mode) {
    CanvasCall& c = record(CanvasCall::Op::SetClipPolygon);
    c.points.assign(points.begin(), points.end());
    c.clipFillMode = mode;
    if (Canvas* t = forward()) t->setClipPolygon(points, mode);
    Canvas::setClipPolygon(points, mode);
}

void RecordingCanvas::clearClip() {
    record(CanvasCall::Op::ClearClip);
    if (Canvas* t = forward()) t->clearClip();
    Canvas::clearClip();
}

void RecordingCanvas::beginPath() {
    record(CanvasCall::Op::BeginPath);
    if (Canvas* t = forward()) t->beginPath();
    Canvas::beginPath();
}

void RecordingCanvas::endPath() {
    record(CanvasCall::Op::EndPath);
    if (Canvas* t = forward()) t->endPath();
    Canvas::endPath();
}

// The resulting region is read back from the target instead of being worked out here. Without a
// target the call is recorded and the recorder's clip stays as it was.
void RecordingCanvas::intersectClipPath() {
    record(CanvasCall::Op::IntersectClipPath);
    if (Canvas* t = forward()) {
        t->intersectClipPath();
        setClipRegion(t->clipRegion(), t->hasClip());
    }
}

// Only the size of the picture and the part used are kept, not its pixels.
void RecordingCanvas::bitBlt(int x, int y, const QImage& src, const QRect& source) {
    CanvasCall& c = record(CanvasCall::Op::BitBlt, {QPoint(x, y)});
    c.imageSize = src.size();
    c.source = source;
    if (Canvas* t = forward()) t->bitBlt(x, y, src, source);
}

// QRect's bottomRight() is the last pixel inside, so one is added to store the edge just past it:
// a target at (10, 10) of size 5 x 5 is recorded as (10, 10) and (15, 15).
void RecordingCanvas::stretchBlt(const QRect& target, const QImage& src, const QRect& source) {
    CanvasCall& c =
        record(CanvasCall::Op::StretchBlt, {target.topLeft(), target.bottomRight() + QPoint(1, 1)});
    c.imageSize = src.size();
    c.source = source;
    if (Canvas* t = forward()) t->stretchBlt(target, src, source);
}

void RecordingCanvas::transparentBlt(const QRect& target, const QImage& src, const QRect& source,
                                     COLORREF key) {
    CanvasCall& c = record(CanvasCall::Op::TransparentBlt,
                           {target.topLeft(), target.bottomRight() + QPoint(1, 1)});
    c.imageSize = src.size();
    c.source = source;
    // The transparent colour goes into the same field that setPixel() uses for its colour.
    c.color = key;
    if (Canvas* t = forward()) t->transparentBlt(target, src, source, key);
}

void RecordingCanvas::plgBlt(const std::array<QPoint, 3>& corners, const QImage& src,
                             const QRect& source) {
    // The corners keep the caller's order; the fourth follows from them and is not stored.
    CanvasCall& c = record(CanvasCall::Op::PlgBlt, {corners[0], corners[1], corners[2]});
    c.imageSize = src.size();
    c.source = source;
    if (Canvas* t = forward()) t->plgBlt(corners, src, source);
}

// Reading leaves no entry in the recording. Without a target there are no pixels to ask for.
COLORREF RecordingCanvas::pixel(int x, int y) const {
    return target_ ? target_->pixel(x, y) : kInvalidColor;
}

void RecordingCanvas::setPixel(int x, int y, COLORREF c) {
    record(CanvasCall::Op::SetPixel, {QPoint(x, y)}).color = c;
    if (Canvas* t = forward()) t->setPixel(x, y, c);
}

// Gives out the target's own picture, so changes made through the pointer bypass the recording.
QImage* RecordingCanvas::image() {
    return target_ ? target_->image() : nullptr;
}

}  // namespace platform
