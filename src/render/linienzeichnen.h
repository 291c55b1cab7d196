// Line drawing with line types: one straight segment with a colour, a pen
// and a line type (TLinientyp). The type picks the technique: a plain line,
// a Windows pen style for help lines, a dash row laid out here and sent in
// one PolyPolyline, a row of symbol cells, or the freehand and dotted
// techniques of freihandlinien.h.
//
// The arc and curve drawers lay the same dash rows and cell glyphs along
// their chords; what they share is public below.
//
// Owns nothing program-wide. Reads stiftbreitenzeigen, stiftbreiten,
// zoomfaktor, bildaufbauaktiv and the line-pattern tables (global.h), and
// stiftpixelbreiten and bildmassstab (renderzustand.h) and
// schraffurlistenmuster (schraffur.h); writes bildmassstab
// when it is 0 (set to zoomfaktor before a dash row is measured).
#pragma once

#include <QPoint>
#include <QPointF>
#include <array>
#include <cstdint>
#include <span>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// ---- The line drawer ---------------------------------------------------------

// Draws the segment (x1, y1)-(x2, y2), target pixels, with the pen number,
// line type and RGB colour. Pens 98 and 99 are the samples of the line-style
// dialog; any other pen beyond the pen table counts as pen 0. A segment whose
// ends round to the same pixel leaves a one-pixel diagonal mark whatever its
// type. Coordinates that are not numbers draw nothing; the pen, brush and pen
// mode are left as the technique set them.
void liniezeichnen(platform::Canvas& canvas, std::uint8_t stift, double x1, double y1, double x2,
                   double y2, TLinientyp linientyp, std::int32_t farbe);

// The same for a solid line of a one-pixel solid pen in copy mode on a
// picture, outside a path, with both ends inside the safe square: drawn
// straight into the picture without the layers of the general drawer, the
// same pixels, leaving the canvas as liniezeichnen would. False, with
// nothing done, for every other line. For the drawing preview, which draws
// every line of a large drawing, nearly all of them that way.
bool duenneliniezeichnen(platform::ImageCanvas& canvas, std::uint8_t stift, double x1, double y1,
                         double x2, double y2, TLinientyp linientyp, std::int32_t farbe);

// ---- Pens ---------------------------------------------------------------------

// The index into stiftbreiten/stiftpixelbreiten for a pen number: numbers
// beyond the pen table count as pen 0.
int stifttabellennummer(int stift);

// Pen width in pixels of a line: 1 or 2 for the dialog's sample pen 99, 3 for
// pen 98, 1 for help lines (50..69), else the pen's pixel width (at least 1)
// while stiftbreitenzeigen is on, and 1 while it is off.
int linienstiftbreite(int stift, TLinientyp linientyp);

// Sets the pen colour and width, each only when it differs.
void linienstiftsetzen(platform::Canvas& canvas, std::int32_t farbe, int breite);

// The pen of a help line: the Windows pen style of its code (x1 solid, x2
// dashed, x3 dotted, x4 dash-dot, x5 dash-dot-dot; the others keep the
// canvas's style), a clear brush and the copy mode.
void hilfslinienstiftsetzen(platform::Canvas& canvas, TLinientyp linientyp);
// What a help line leaves behind: a solid brush and a solid pen style.
void hilfslinienstiftzuruecksetzen(platform::Canvas& canvas);

// ---- Line-type families ----------------------------------------------------

bool freihandtyp(TLinientyp t);  // 10, 41, 42
bool zellentyp(TLinientyp t);    // 12..32, 91..124
bool strichtyp(TLinientyp t);    // 2..9, 70..90

// ---- Dash rows -----------------------------------------------------------------

// The dash row of a dash line type: the code for 2..9, code - 59 for 70..90;
// 0 for any other code.
int linienstrichreihe(TLinientyp linientyp);

// Entries used of a dash row: its strichanzahl rounded, at most 12; 0 for
// none and for rows beyond the table.
int strichreiheneintraege(int reihe);

// The dash row of a dash line type as lengths in target pixels, alternately
// dash and gap, the first a dash. anzahl = 0 means "draw solid": the row is
// empty or its longest entry is below 1.5 pixels at this scale. Lengths that
// are negative or not numbers count as 0, so a row that is drawn always
// advances by at least 1.5 pixels per repetition.
struct Strichmuster {
    std::array<double, 12> laengen{};
    int anzahl = 0;
};

// Row r = the code (2..9, lengths in pen widths) or code - 59 (70..90,
// millimetres on the sheet). Pens 98 and 99 measure in units of 0.33 pixel;
// while schraffurlistenmuster is set (the hatch list's samples) the lengths
// are pixels. Sets bildmassstab to zoomfaktor when it is 0.
Strichmuster strichmusterberechnen(int stift, TLinientyp linientyp);

// Lays the dash row along the polyline with the canvas's current pen. The
// pattern runs on across the vertices (a dash may turn a corner) and starts
// with a full dash at the first point; dashes are exact lengths along the
// path, each end rounded to a pixel. The last dash ends at the last point.
// Vertices are rounded to whole pixels first.
void strichlinienzugzeichnen(platform::Canvas& canvas, std::span<const QPointF> punkte,
                             const Strichmuster& muster);

// ---- Symbol cells -------------------------------------------------------------

// The scale (stored units per pixel) for cell sizes given in millimetres:
// the target's during a render call, the main view's outside one.
double zellenmassstab();

// Cells larger than this are never drawn: their glyphs would cover any target
// many times over and their corners would leave the pixel range.
inline constexpr double zellengroessemax = 262144.0;

// Cell size s (half the cell pitch) in pixels of a cell line type with pen
// width w: the fixed size in millimetres for the codes whose size is fixed,
// else 2 w, or 5 w with the dialog's sample pen 99 except for codes 91..94;
// at least 1.
double linienzellengroesse(int stift, TLinientyp linientyp, int stiftbreite);

// Cells of one repetition of a cell line type: those before the first end
// mark (0 when cell 1 carries it, a row that never starts), or all 12.
int zellenzyklus(TLinientyp linientyp);

// Names of the frame points of a cell; C is the centre, the others are the
// offsets from it (F front along the line, B back, LM/RM left and right of
// the direction of travel, h halves, A0..A17 the arc of codes 120 and 121).
enum Zellenpunkt : std::uint8_t {
    zpC,
    zpF,
    zpB,
    zpLM,
    zpRM,
    zpFL,
    zpBL,
    zpBR,
    zpFR,
    zphF,
    zphB,
    zphL,
    zphR,
    zpLF,
    zpLB,
    zpRF,
    zpRB,
    zpR1,
    zpR2,
    zpR3,
    zpA0,
    zpAnzahl = zpA0 + 18
};

// The frame offsets of one cell size s and one direction: (dx, dy) is the
// unit vector along the line in target pixels (x right, y down). Every offset
// is built from rounded parts, so the cells of one segment share one frame.
struct Zellenrahmen {
    double s = 0;
    std::array<QPoint, zpAnzahl> p{};
};
Zellenrahmen zellenrahmenberechnen(double s, double dx, double dy);

// Cell word of cell 1..12 of a cell line type (a byte for codes up to 90,
// a 16-bit word from 91); 0 for other codes. Bit 0x8000 ends the pattern.
std::uint16_t zellenwort(TLinientyp linientyp, int zelle);
// The neighbour that the glyph rules look at: the word of the next cell
// (cell 1 after cell 12) for codes from 91, 0 for byte cells.
std::uint16_t naechsteszellenwort(TLinientyp linientyp, int zelle);
// Where the glyphs of a cell line type sit relative to the line: right of it
// for 100, 102, 122 and 124, left for 120, 121 and 123 (0 with pen 99).
QPoint zellenversatz(TLinientyp linientyp, int stift, const Zellenrahmen& rahmen);

// Draws the glyph of a cell word at the centre with the canvas's current pen;
// filled parts get a solid brush of the colour, outlined ones a clear brush.
void zellezeichnen(platform::Canvas& canvas, QPoint mitte, const Zellenrahmen& rahmen,
                   std::uint16_t wort, std::uint16_t vorher, std::uint16_t naechstes,
                   std::int32_t farbe);

// ---- Pixel coordinates ---------------------------------------------------------

// Coordinates beyond this many pixels from the origin are clipped before
// they reach the canvas; no target comes near it.
inline constexpr double pixelgrenze = 4194304.0;

// Rounds a point to whole pixels (halves to even), clamped to pixelgrenze.
QPoint pixelpunkt(double x, double y);

// Whether a point lies inside the square of +-pixelgrenze.
bool imsicherkasten(double x, double y);

// A box of target pixels.
struct Pixelkasten {
    double x0, y0, x1, y1;
};

// Where drawing can show: the canvas grown by the margin (kept within
// pixelgrenze), or the whole square of +-pixelgrenze for a canvas without a
// size.
Pixelkasten sichtkasten(const platform::Canvas& canvas, double rand);

// Whether a point lies in sichtkasten(canvas, rand).
bool nahedemcanvas(const platform::Canvas& canvas, QPointF p, double rand);

// Clips the segment to the square of +-pixelgrenze; false when nothing of it
// is left. Segments that lie inside are not touched.
bool pixelstreckeclippen(double& x1, double& y1, double& x2, double& y2);

// The part [ta, tb] of the ray (x, y) + t (dx, dy) that lies on the canvas
// grown by the margin (or, for a canvas without a size, inside pixelgrenze);
// ta and tb come in as the range of t to look at. False when none does.
bool sichtbereich(const platform::Canvas& canvas, double rand, double x, double y, double dx,
                  double dy, double& ta, double& tb);

// Draws a two-point line clipped to pixelgrenze with the current pen.
void pixelliniezeichnen(platform::Canvas& canvas, double x1, double y1, double x2, double y2);
