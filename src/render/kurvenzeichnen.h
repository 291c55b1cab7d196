// Curve drawing: Bezier curves (kind 4) and splines (kind 5), and the smooth
// curves that freehand lines and gradients build. The control points are
// flattened by the curve computation (model/kurven.h) into kurvenpunktex/
// kurvenpunktey; this unit draws that polyline with the line type: solid,
// dashed, with symbol cells, or as a filled area through the area filler.
//
// Owns nothing program-wide. Reads kurvenurberechnen and the curve point
// buffers (kurven.h), vorschauaktiv (berechnungen.h), stiftpixelbreiten and
// bildmassstab (renderzustand.h), stiftbreitenzeigen and the line-pattern
// tables (global.h). The control points come in punktex/punktey; a filled
// curve leaves its flattened outline there.
#pragma once

#include <QString>
#include <cstdint>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// Flattens the n control points in punktex/punktey (indices 0..n-1, target
// pixels) and draws the curve from its first to its last control point.
// ordnung is the B-spline order (3 for curve objects); splineart 0 is the
// B-spline over the points, any other value the natural spline through them.
// Line type as TLinientyp: 0, 1 and the freehand types solid, 2..9, 11 and
// 70..90 dashed, 12..32 and 91..124 symbol cells, negative a filled area
// (hatch, outline rand/randfarbe and transparency as for the area filler),
// help lines 50..69 solid; other codes draw nothing. While kurvenurberechnen
// is set only the flattened points are left in kurvenpunktex/kurvenpunktey/
// kurvenpunktanzahl and nothing is drawn. While vorschauaktiv is set the
// caller's pen is kept and the curve is a solid line. Writes a copy of the
// last control point at index n; never reads or writes beyond the point or
// curve buffers, whatever n is.
void kurvezeichnen(platform::Canvas& canvas, std::int32_t n, std::int32_t ordnung,
                   std::int16_t stift, TLinientyp linientyp, std::int32_t farbe,
                   const QString& schraffurname, std::uint8_t rand, std::int32_t randfarbe,
                   std::uint8_t transparenz, std::uint8_t splineart);

// The renderer's entry for spline objects: kurvezeichnen with the same values.
void punktkurvezeichnen(platform::Canvas& canvas, std::int32_t n, std::int32_t ordnung,
                        std::int16_t stift, TLinientyp linientyp, std::int32_t farbe,
                        const QString& schraffurname, std::uint8_t rand, std::int32_t randfarbe,
                        std::uint8_t transparenz, std::uint8_t splineart);

// A Bezier curve through target pixels: its four control points go to
// punktex/punktey 0..3 and are drawn as the order-3 B-spline over them.
void bezierzeichnen(platform::Canvas& canvas, std::int16_t stift, double x1, double y1, double x2,
                    double y2, double x3, double y3, double x4, double y4, TLinientyp linientyp,
                    std::int32_t farbe, const QString& schraffurname, std::uint8_t rand,
                    std::int32_t randfarbe, std::uint8_t transparenz);
