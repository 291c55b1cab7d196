// Flowing texts drawn: lines of styled runs at any angle, aligned in their
// box, with line spacing, an optional 3-D extrusion of interpolated colours
// or letters filled with a gradient, a first line that may be a project-data
// placeholder, and greeking below six pixels. Also the measurement of a
// styled line that other units use to size texts.
//
// Reads the line tables fliestextzeilen/-formate (global.h; the drawer
// replaces a placeholder in line 1 there), the format bytes fliestextstil2,
// fliestextstil3 and fliestextzeilenabstand (textbildobjekte.h), the
// project-data grid, zeichnungsdateiname, the layer names and scales,
// aktplanteil, zeichnungsmassstab, platzhalterzeigen and objektfarbe. Fonts
// come from logfontsetzen (logfont.h). Errors go to the error label hook.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// The linear gradient behind gradient letters: over the first anzahl points
// of the point buffers (axis start, axis end, end plus the band width), from
// farbe1 to farbe2, in HLS when hls is set, the hue running the other way
// round when gegen is set. Empty: the linear gradient of the gradient
// drawers; tests put a spy here.
inline std::function<void(platform::Canvas&, std::uint16_t anzahl, std::int32_t farbe1,
                          std::int32_t farbe2, bool hls, bool gegen)>
    fliestextverlaufzeichnen;

// Draws a flowing text of n lines: (x, y) its anchor (top-left of line 1),
// (x1, y1) .. (x4, y4) the corners of its box, all in pixels; boxbreite and
// groesse in pixels; winkel in degrees; fuellung the first style byte
// (0 plain letters, otherwise the gradient letters' type and flags).
void fliestextzeichnen(platform::Canvas& canvas, int n, double x, double y, double x1, double y1,
                       double x2, double y2, double x3, double y3, double x4, double y4,
                       double boxbreite, std::uint8_t ausrichtung, const QString& fontname,
                       double groesse, double winkel, std::int32_t farbe1, std::int32_t farbe2,
                       std::uint8_t fuellung);

// True when the flowing text d, its anchor at (x, y) in pixels at the zoom,
// cannot reach the canvas's clip box as fliestextzeichnen would draw it;
// false also when its first line is one of the placeholder keys (see
// platzhalterschluessel), whose value may be longer. Asked of the record
// itself, before the text is read into the line tables.
bool fliestextausserhalb(const platform::Canvas& canvas, const Tfliestextdaten& d, double x,
                         double y, double zoom, const std::vector<QString>& platzhalter);

// Width in pixels of line j of fliestextzeilen with the styles of
// fliestextformate[j], measured at 20 times the height h and divided by 20;
// winkel in tenths of a degree. Sets the canvas's text colour to objektfarbe.
std::int32_t textbreiteberechnen(platform::Canvas& canvas, int j, const QString& fontname,
                                 std::int32_t h, std::int32_t winkel);

// Replaces a placeholder in line 1 of the line tables as the drawer shows it
// on that target: its value (placeholders shown, or not the back buffer) or
// "$" name "$".
void platzhalterersetzen(platform::TargetKind ziel);
