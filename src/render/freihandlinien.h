// Freehand and dotted lines: the line types that are built from other
// primitives instead of a pen pattern.
//
// Freehand (10, 41, 42): the line or arc becomes a few control points that
// are displaced along the screen diagonal and overshoot the ends; a smooth
// B-spline is drawn through them. The displacements come from a generator
// seeded by the object itself (its stored coordinates and line type), so a
// line looks the same at every redraw, on every print band and sheet, and
// at every scale. Dotted (11): a row of overlapping discs filled with the
// 8 x 8 pattern "BITMAP_2".
//
// Owns the freehand settings below (the dialog "Freihandlinien" shows and
// sets them). Reads bildmassstab, bildursprungx/y, stiftpixelbreiten
// (renderzustand.h), zoomfaktor and stiftbreitenzeigen (global.h) and
// vorschauaktiv (berechnungen.h); uses the point buffers punktex/punktey and
// kurvenverfeinerung, which the line drawer leaves as it found them.
#pragma once

#include <QImage>
#include <cstdint>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// ---- Freehand settings -----------------------------------------------------------

// "Auslenkungsfaktor": amplitude in percent of the line length (arcs: of the
// mean radius).
inline double freihandauslenkungsfaktor = 3.0;
// "Auslenkungen pro Linie": intermediate deflections of a straight line.
inline double freihandauslenkungen = 8.0;
// Overshoot: divisor of the line length ("Länge der Freihandlinie * 1/")
// while freihandueberstandrelativ is 1, else millimetres on the sheet
// ("Absoluter Überstand in mm").
inline double freihandueberstandteiler = 10.0;
inline double freihandueberstandmm = 3.0;
inline std::uint8_t freihandueberstandrelativ = 1;
// "Beschleunigte Bildschirmdarstellung": one curve segment per control point.
inline std::uint8_t freihandbeschleunigt = 0;

// The overshoot value as the dialog reads it: the divisor when relative,
// else the millimetres.
double freihandueberstand();

// Puts the freehand settings back to the dialog's initial values.
void freihandlinien_init();

// ---- Freehand lines ------------------------------------------------------------

// The seed of a freehand object drawn without one: its points taken back to
// stored units (pixel * bildmassstab + bildursprung) and its line type.
std::uint64_t freihandsaat(double x1, double y1, double x2, double y2, TLinientyp linientyp);

// Draws a freehand line through target pixels. Pen and colour as for
// liniezeichnen; line type 41 and 42 are the fixed light and strong variants,
// any other the settings above. The point buffers and punktanzahl are left as
// they were.
void freihandliniezeichnen(platform::Canvas& canvas, std::uint8_t stift, double x1, double y1,
                           double x2, double y2, std::uint8_t linientyp, std::int32_t farbe);
void freihandliniezeichnen(platform::Canvas& canvas, std::uint8_t stift, double x1, double y1,
                           double x2, double y2, std::uint8_t linientyp, std::int32_t farbe,
                           std::uint64_t saat);

// Draws a freehand arc: centre and radii in target pixels, angles in degrees
// as for bogenzeichnen (start to end on the unrotated ellipse, then rotated).
// No overshoot; one control point every 9 degrees. Leaves its control points
// in punktex/punktey and their number in punktanzahl.
void freihandbogenzeichnen(platform::Canvas& canvas, std::uint8_t stift, double cx, double cy,
                           double rx, double ry, float anfang, float ende, float drehung,
                           std::uint8_t linientyp, std::int32_t farbe);
void freihandbogenzeichnen(platform::Canvas& canvas, std::uint8_t stift, double cx, double cy,
                           double rx, double ry, float anfang, float ende, float drehung,
                           std::uint8_t linientyp, std::int32_t farbe, std::uint64_t saat);

// ---- Dotted lines ----------------------------------------------------------------

// The 8 x 8 pattern "BITMAP_2" (24-bit).
const QImage& punktmuster();

// Discs of the given diameter (at least 2), centred on the line half a
// diameter apart, from the first point to about the second.
void musterliniezeichnen(platform::Canvas& canvas, std::int32_t groesse, double x1, double y1,
                         double x2, double y2);

// Discs along an arc, one per new pixel position, their top-left corner on
// the arc; the last at the end point.
void musterbogenzeichnen(platform::Canvas& canvas, std::int32_t groesse, double cx, double cy,
                         double rx, double ry, float anfang, float ende, float drehung);
