// Arcs, circles and ellipses: bogenzeichnen flattens one elliptic arc into
// chords by walking its angle in fixed steps and draws them with any line
// type of the program, or fills the arc (a pie, or the whole ellipse) as an
// area. The renderer draws arc objects with it, the angle dimensions their
// arcs and the tools their rubber bands.
//
// The step follows the arc's size on the target. Arcs that are huge on the
// target (a drawing zoomed in far) are refined only where they can show and
// everything that reaches the canvas is clipped to the pixel range, so an arc
// costs no more than its visible stretch needs.
//
// Owns nothing program-wide. Reads stiftpixelbreiten, bildmassstab and
// texturnummer (renderzustand.h), stiftbreitenzeigen, zoomfaktor and the
// line-pattern tables (global.h) and vorschauaktiv (berechnungen.h); uses the
// point buffers punktex/punktey to hand filled arcs to the area filler.
//
// The chord walkers below the drawer are shared with the curve drawer, which
// lays the same dash rows along its flattened curves; the pen, dash-row and
// cell helpers both use are the line drawer's (linienzeichnen.h).
#pragma once

#include <QPointF>
#include <QString>
#include <cstdint>

#include "model/objektdaten.h"
#include "platform/canvas.h"

// ---- The arc drawer ---------------------------------------------------------

// Draws the arc of the ellipse with centre (cx, cy) and radii rx (along its
// own x axis) and ry, target pixels, from anfang to ende (degrees on the
// unrotated ellipse, counter-clockwise on the screen; 0 to 360 is the whole
// ellipse), the ellipse turned by drehung degrees counter-clockwise.
// Line type as TLinientyp; negative fills the arc (closed through the centre
// unless it is the whole ellipse) in farbe, handing hatch, outline (rand 1,
// randfarbe) and transparency to the area filler. Pens beyond the pen table
// count as pen 0. While vorschauaktiv is set the caller's pen and brush are
// used and every arc is a solid outline. A sweep beyond 360 degrees is
// drawn as 360; arguments that are not numbers draw nothing.
void bogenzeichnen(platform::Canvas& canvas, std::int16_t stift, double cx, double cy, double rx,
                   double ry, float anfang, float ende, float drehung, TLinientyp linientyp,
                   std::int32_t farbe, const QString& schraffurname = {}, std::uint8_t rand = 0,
                   std::int32_t randfarbe = 0, std::uint8_t transparenz = 0);

// ---- Shared with the curve drawer ---------------------------------------------

// Dash state along a chain of chords: every chord is drawn while the pen is
// down; once the length since the last switch exceeds the current dash (pen
// width x entry for rows 2..9, millimetres / bildmassstab for rows 11..31)
// the next entry starts with the pen toggled, and after the row's last entry
// the first one with the pen down. Unlike the line drawer's exact-length dash
// walk (strichlinienzugzeichnen), dashes here switch only at chord ends.
class Bogenstrichlauf {
public:
    Bogenstrichlauf(int reihe, int stiftbreite);
    // Adds one chord; true when it is to be drawn.
    bool schritt(double laenge);

private:
    double strich() const;

    int reihe_;
    int anzahl_;
    double faktor_;
    int k_ = 1;
    bool unten_ = true;
    double summe_ = 0;
};

// Draws a chain of chords with the canvas's current pen, rounding every point
// to a whole pixel. A chord that ends on the pixel already reached is left
// out; chords that cannot touch the canvas (grown by the pen width) are only
// passed over, and chords reaching beyond the pixel range are clipped to it.
class Bogenlinienzug {
public:
    explicit Bogenlinienzug(platform::Canvas& canvas);
    // Starts at p: the canvas's current point goes there.
    void anfangen(QPointF p);
    // Goes on to p without drawing; the canvas follows before the next line.
    void bewegen(QPointF p);
    // Draws from the last point to p.
    void linie(QPointF p);

private:
    platform::Canvas& canvas_;
    double x0_, y0_, x1_, y1_;  // where a chord can show
    QPointF letzt_;             // the last point reached, rounded
    bool aufcanvas_ = false;    // the canvas's current point is letzt_
};
