// Plays Windows enhanced metafiles (EMF) and placeable WMFs through a canvas.
//
// The picture's frame (a WMF's bounding box) is mapped onto the target rectangle; map mode, window,
// viewport and world transform of the records are followed. Drawn: pens,
// brushes and fonts (created, selected, deleted, stock objects), saved
// states, lines, polylines, polygons, rectangles, ellipses, arcs, text
// (ExtTextOutW), DIB blits and clip rectangles; other records are skipped.
//
// The bytes are foreign: every record is checked against the bytes left and
// by libuemf, every count against the record's size, object indexes are
// capped. A bad record ends playback quietly; what was drawn stays.
#pragma once

#include <QByteArray>

#include "platform/canvas.h"

namespace platform {

struct MetafilePlayResult {
    bool metafile = false;  // the bytes start with an EMF or placeable WMF header
    int records = 0;        // records played (the header included)
    bool complete = false;  // playback reached the end-of-file record
};

// The target is a GDI rectangle (right and bottom outside) in canvas pixels;
// a mirrored one mirrors the picture. The canvas's state and clip are
// restored afterwards.
MetafilePlayResult playMetafile(Canvas& canvas, const QByteArray& data, int left, int top,
                                int right, int bottom);

}  // namespace platform
