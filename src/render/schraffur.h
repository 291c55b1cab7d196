// Hatch line generation: fills a polygon with the parallel line families of a
// hatch pattern. Each drawn sub-line of each direction is one family of
// equidistant lines; every line is cut with the polygon's edges and the parts
// inside (even-odd) are drawn with the line drawer, so hatch lines take any
// line type and pen. During the DXF export the parts go to the exchange
// file's writer instead.
//
// The families are anchored to the drawing, not to the target: a line passes
// through the stored origin shifted by the sub-line's offset, so a hatch stays
// put when the view pans and meets itself across print bands and sheets. The
// hatch list and the hatch dialog's preview, which show samples, anchor to
// their own top-left corner.
//
// Owns schraffurlistenmuster, the preview switches and the export hook.
// Reads bildmassstab, bildursprungx/y, zielbreite, zielhoehe and objektmassstab
// (renderzustand.h), zeichnungsmassstab and exportaktiv (global.h) and the
// point buffers punktex/punktey; sets bildmassstab to 0.25 on the hatch list
// and to 1 during the export, for the rest of the render call.
#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/objektdaten.h"
#include "platform/canvas.h"
#include "render/schraffurneu.h"

// 1 while the main window's hatch list draws its samples: every hatch line is
// drawn with pen 0.
inline std::uint8_t schraffurlistenmuster = 0;

// The hatch dialog's check box "Muster kombiniert darstellen" and the index of
// its selected direction tab (0 = direction 1): with the box unchecked its
// preview shows only that direction.
inline std::uint8_t schraffurkombination = 1;
inline std::int32_t schraffurrichtungstab = 0;

// The exchange writer's line record (pen, line type, x1, y1, x2, y2, colour);
// installed by the DXF export and used while exportaktiv is set.
using Schraffurexportlinie =
    std::function<void(std::uint8_t, std::uint8_t, double, double, double, double, std::int32_t)>;
inline Schraffurexportlinie mbalinieschreiben;

// Hatches the polygon of the first anzahl points of punktex/punktey (target
// pixels; a closing edge exists only when the last point repeats the first)
// with every direction of the pattern, all lines in the fill colour.
// Distances of a pattern with the scale flag are divided by objektmassstab,
// which the caller sets to the scale of the object's layer (0 = the drawing
// scale).
void flaecheschraffieren(platform::Canvas& canvas, const TMBSchraffur& muster, std::int32_t anzahl,
                         std::int32_t farbe);

// One family over the polygon (pixels): angle in degrees, period and offset
// in target pixels, measured from the family's anchor line; pen, line type and
// colour for every line.
void schraffurlinienzeichnen(platform::Canvas& canvas, std::span<const QPointF> polygon,
                             std::uint8_t stift, double winkel, double periode, double versatz,
                             TLinientyp linientyp, std::int32_t farbe);

// ---- The geometry, for the drawing above and for tests ---------------------------

struct Schraffursegment {
    QPointF a, b;
};

// The parts inside the polygon of the lines v(P) = anker + versatz + k * periode
// (k any integer) that can meet the rectangle (0, 0)-(breite, hoehe), where
// v(P) = P.y cos(winkel) + P.x sin(winkel) is the distance across the lines.
// Each edge from point i - 1 to point i counts a crossing when the line lies
// in its half-open range across the lines, so a line through a vertex counts
// it twice or not at all where the outline turns back, and once where it
// passes. More than two crossings are sorted along the line; pairs 1-2, 3-4,
// ... are the parts, an odd last crossing is dropped. Nothing for a period
// that is not a positive number, for more than a million lines, or for values
// that are not numbers.
std::vector<Schraffursegment> schraffursegmente(std::span<const QPointF> polygon, double winkel,
                                                double periode, double versatz, double anker,
                                                double breite, double hoehe);

// The distance across the lines (as above) of the stored origin for a family of
// this angle on this canvas, in target pixels: the anchor of schraffursegmente.
double schraffuranker(const platform::Canvas& canvas, double winkel);
