// The MBA writer of the DXF export: the drawing as the exchange file from
// which the converter makes DXF. Curves and ellipses become polylines,
// dimensions are taken apart into lines, circles and texts (mbavermassung.h),
// hatches become single lines, layer and sublayer names are spelled without
// umlauts, empty layers and sublayers are left out; bitmaps, groups,
// gradients, hatch-line objects and metafiles are not written.
//
// The drawing is not moved: coordinates are written measured from the
// sheet's top-left corner. The file is built in memory and written whole.
//
// Owns the switches and trackers below. Sets exportaktiv (the DXF export
// flag read by the colour readers and the hatch generator) and
// dateiwirdgeschrieben while it runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "model/objektdaten.h"

// The single-layer exports of the layer menus: only the current layer, or
// only the current sublayer.
inline std::uint8_t planteilexport = 0;
inline std::uint8_t folienexport = 0;
// "Mit Hilfslinien exportieren", "Mit Schraffuren exportieren", "Mit
// ausgeblendeten  Objekten exportieren".
inline std::uint8_t exportmithilfslinien = 0;
inline std::uint8_t exportmitschraffuren = 0;
inline std::uint8_t exportmitausgeblendeten = 0;
// 1 while the writer runs.
inline std::uint8_t dateiwirdgeschrieben = 0;

// The last colour, pen and line type written (-1, 127, 127 at the start).
// The line type is compared whole.
inline std::int32_t mbaletztefarbe = -1;
inline std::int32_t mbaletzterstift = 127;
inline std::int32_t mbaletzterstil = 127;

// Writes the drawing to that file; false when the file could not be written
// (nothing is left behind then). Errors of single objects are reported with
// their kind's message and the object is skipped.
bool mbaspeichern(const QString& dateiname);
// The same into memory.
QByteArray mbaspeicherndaten();

// ---- Record writers (while a write runs) -----------------------------------

// The hatch generator's line goes through its hook mbalinieschreiben
// (schraffur.h), which the writer installs while it runs: "P", "S", "C" when
// they differ from the trackers, then "L" and the four coordinates unrounded.
// A dimension's line with pen stift and the dimension's line type.
void mbamasslinieschreiben(std::uint8_t stift, double x1, double y1, double x2, double y2);
// A one-line flowing text of a dimension.
void mbamasstextschreiben(const QString& text, const QString& fontname, double x, double y,
                          double hoehe, double winkel);
// An arc, circle or ellipse: "B" for a full circle, else an "F" polyline
// (written when umriss is set or a hatch is given) and its hatch lines.
void mbabogenschreiben(std::uint8_t stift, bool gefuellt, double cx, double cy, double rx,
                       double ry, float anfang, float ende, float drehung,
                       const QString& schraffurname, std::int32_t farbe, bool umriss);

// The line type of the object being written (read by the record writers).
inline TLinientyp mbaobjektlinientyp = 0;
