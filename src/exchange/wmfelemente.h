// A metafile (placeable WMF, or EMF) played by the renderer's player onto a
// recording canvas, its calls turned into drawing elements for the MBA
// writer of the older import: lines, polylines and polygons, rectangles,
// circles and ellipses, arcs and texts, in mm with y up. Pictures inside
// the metafile are left out.
#pragma once

#include <QByteArray>
#include <vector>

#include "exchange/dxf/dxfleser.h"

// The picture is fitted at its own size (its frame in mm); false when the
// bytes hold no metafile.
bool metafileelemente(const QByteArray& daten, std::vector<dxf::Element>& elemente);
