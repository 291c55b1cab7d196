/*
 * Converts a metafile to drawing elements by letting the metafile player draw on a recording
 * canvas and translating the recorded calls one by one. The header supplies the size in mm, from
 * which the canvas resolution follows; the same factor later divides the recorded pixels back into
 * mm. Calls without a counterpart are dropped. Elements are appended to the caller's vector, and
 * nothing is appended when the player finds no metafile.
 */
#include "exchange/wmfelemente.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/canvas.h"
#include "platform/metafileplayer.h"

namespace {

using platform::CanvasCall;

// A little-endian field; 0 past the end.
template <typename T>
T wert(const QByteArray& d, qsizetype o) {
    using U = std::make_unsigned_t<T>;
    // Header reads on short data thus give 0 and fail the comparisons in bildgroesse instead of
    // reading outside the array.
    if (o < 0 || o + qsizetype(sizeof(T)) > d.size()) return 0;
    U v = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof(T)); ++i)
        v = U(v | U(U(std::uint8_t(d.at(o + i))) << (8 * i)));
    return T(v);
}

// The picture's size in mm from its header; empty when it gives none.
QSizeF bildgroesse(const QByteArray& d) {
    // A placeable WMF gives its frame in units, with the units per inch at offset 14: a width of
    // 2880 at 1440 per inch is 2 inches, or 50.8 mm.
    if (wert<std::uint32_t>(d, 0) == 0x9AC6CDD7u) {
        double zoll = wert<std::uint16_t>(d, 14);
        if (zoll <= 0) zoll = 1440;
        const double b = std::abs(wert<std::int16_t>(d, 10) - wert<std::int16_t>(d, 6));
        const double h = std::abs(wert<std::int16_t>(d, 12) - wert<std::int16_t>(d, 8));
        return {b / zoll * 25.4, h / zoll * 25.4};
    }
    if (wert<std::uint32_t>(d, 0) == 1 && wert<std::uint32_t>(d, 40) == 0x464D4520u) {
        // Subtracted as doubles, since the difference of two 32-bit values can overflow an int.
        // The frame is in hundredths of a millimetre: 21000 gives 210 mm.
        const double b = std::abs(double(wert<std::int32_t>(d, 32)) - wert<std::int32_t>(d, 24));
        const double h = std::abs(double(wert<std::int32_t>(d, 36)) - wert<std::int32_t>(d, 28));
        return {b / 100, h / 100};
    }
    return {};
}

// RRGGBB as the walk's true colour holds it.
std::int32_t echtfarbe(platform::COLORREF c) {
    return std::int32_t(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// Turns one recorded call at a time into elements appended to ziel_. It keeps a reference to that
// vector, which must outlive it; p_ is pixels per mm.
class Umsetzer {
public:
    Umsetzer(double proMm, std::vector<dxf::Element>& ziel) : p_(proMm), ziel_(ziel) {}

    void aufruf(const CanvasCall& c) {
        const auto& q = c.points;
        switch (c.op) {
            case CanvasCall::Op::LineTo:
                linie(c, q[0], q[1]);
                break;
            case CanvasCall::Op::Polyline:
                zug(c, q, false);
                break;
            case CanvasCall::Op::PolyPolyline: {
                std::size_t von = 0;
                for (int n : c.counts) {
                    // The counts are clamped to the points present; counts 3 and 2 take points 0
                    // to 2, then 3 to 4.
                    const std::size_t bis = std::min(q.size(), von + std::size_t(std::max(n, 0)));
                    zug(c,
                        std::vector<QPoint>(q.begin() + qsizetype(von), q.begin() + qsizetype(bis)),
                        false);
                    von = bis;
                }
                break;
            }
            case CanvasCall::Op::Polygon:
                zug(c, q, true);
                break;
            case CanvasCall::Op::Rectangle:
                // Two opposite corners become four, in order round the outline, so the closed
                // polyline does not cross itself.
                zug(c, {q[0], QPoint(q[1].x(), q[0].y()), q[1], QPoint(q[0].x(), q[1].y())}, true);
                break;
            case CanvasCall::Op::Ellipse:
            case CanvasCall::Op::Arc:
                bogen(c);
                break;
            case CanvasCall::Op::TextOut:
                text(c);
                break;
            default:
                break;
        }
    }

private:
    // At 10 pixels per mm the pixel (250, 100) becomes (25, -10): y is negated because canvas rows
    // count downwards.
    dxf::Punkt punkt(QPoint q) const { return {q.x() / p_, -q.y() / p_, 0}; }

    // A shape drawn without a pen shows its fill: its outline takes that colour.
    dxf::Element& neu(const CanvasCall& c, dxf::Element::Art art) {
        // The returned reference holds only until the vector next grows, so the callers fill the
        // element before another is added.
        dxf::Element& e = ziel_.emplace_back();
        e.art = art;
        e.layer = QStringLiteral("0");
        const bool ohnestift = c.state.pen.style == platform::PenStyle::Null &&
                               c.state.brush.style != platform::BrushStyle::Clear;
        e.echtfarbe = echtfarbe(ohnestift ? c.state.brush.color : c.state.pen.color);
        return e;
    }

    void linie(const CanvasCall& c, QPoint a, QPoint b) {
        neu(c, dxf::Element::Art::Linie).punkte = {punkt(a), punkt(b)};
    }

    void zug(const CanvasCall& c, const std::vector<QPoint>& q, bool geschlossen) {
        if (q.size() < 2) return;
        if (q.size() == 2 && !geschlossen) return linie(c, q[0], q[1]);
        dxf::Element& e = neu(c, dxf::Element::Art::Polylinie);
        e.geschlossen = geschlossen;
        for (QPoint k : q) e.punkte.push_back(punkt(k));
    }

    // The angle of a radial point about the centre, in degrees, y up.
    static double winkel(double dx, double dy) {
        const double w = std::atan2(dy, dx) * 180 / M_PI;
        return w < 0 ? w + 360 : w;
    }

    void bogen(const CanvasCall& c) {
        const auto& q = c.points;
        const double l = q[0].x() / p_, o = -q[0].y() / p_, r = q[1].x() / p_, u = -q[1].y() / p_;
        // An arc whose two radial points coincide is the full curve and needs no angles.
        const bool ganz = c.op == CanvasCall::Op::Ellipse || q[2] == q[3];
        dxf::Element& e = neu(c, ganz ? dxf::Element::Art::Kreis : dxf::Element::Art::Bogen);
        e.mx = (l + r) / 2, e.my = (o + u) / 2;
        e.r = std::abs(r - l) / 2, e.ry = std::abs(o - u) / 2;
        if (ganz) return;
        const dxf::Punkt a = punkt(q[2]), b = punkt(q[3]);
        e.anfang = winkel(a.x - e.mx, a.y - e.my);
        e.ende = winkel(b.x - e.mx, b.y - e.my);
    }

    void text(const CanvasCall& c) {
        if (c.text.isEmpty()) return;
        const platform::Font& f = c.state.font;
        double h = std::abs(f.height);
        if (h == 0) h = platform::fontTextExtent(f, QStringLiteral("X")).height();
        dxf::Element& e = neu(c, dxf::Element::Art::Text);
        // Text has a colour of its own, which replaces the pen or brush colour set by neu.
        e.echtfarbe = echtfarbe(c.state.textColor);
        e.text = c.text;
        e.hoehe = h / p_;
        // Escapement counts tenths of a degree: 900 is 90.
        e.winkel = f.escapement / 10.0;
        // The call gives the top of the cell; the element its foot.
        e.mx = c.points[0].x() / p_;
        // With the top at pixel 100 and a height of 30, at 10 per mm, the foot lies at -10 - 3 =
        // -13.
        e.my = -c.points[0].y() / p_ - e.hoehe;
    }

    double p_;
    std::vector<dxf::Element>& ziel_;
};

}  // namespace

bool metafileelemente(const QByteArray& daten, std::vector<dxf::Element>& elemente) {
    QSizeF mm = bildgroesse(daten);
    if (!(mm.width() > 0)) mm.setWidth(100);
    if (!(mm.height() > 0)) mm.setHeight(100);
    // A tenth of a millimetre, and no side beyond a million points.
    const double proMm = std::min(10.0, 1e6 / std::max(mm.width(), mm.height()));
    // The factor falls below 10 only when a side exceeds 100000 mm: 200000 mm gives 5 per mm.
    const int b = std::max(1, int(std::ceil(mm.width() * proMm)));
    const int h = std::max(1, int(std::ceil(mm.height() * proMm)));
    platform::RecordingCanvas leinwand(platform::TargetKind::Other, b, h);
    if (!platform::playMetafile(leinwand, daten, 0, 0, b, h).metafile) return false;
    Umsetzer u(proMm, elemente);
    for (const CanvasCall& c : leinwand.calls()) u.aufruf(c);
    return true;
}
