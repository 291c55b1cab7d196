// The box of a dimension beyond its four points: the measure text, the
// overshoots, the extension lines, the height-mark symbol and the legs of an
// angle reach further. These routines rebuild what the dimension drawers
// place and grow the selection box over it (grenzenerweitern, auswahl.h), or
// give the outline of the measure text for the pick.
//
// Before a call the caller reads the dimension with vermassunglesen and the
// view origin, so the points are stored coordinates and the settings in
// vermassungsobjektwerte and masszahlpositionx/y (vermassung.h) belong to
// it. Owns masstextankerx/y. Reads zoomfaktor, the view origin, einheit,
// einheitenfaktor, einheitenname and zeichnungsmassstab (global.h). Texts are
// measured with the dimension's font at its pixel height; nothing is drawn.
#pragma once

#include <QString>
#include <cstdint>

// The reference corner of the measure text (stored units), left by
// streckenmassgrenzen and masstextumriss for the dimension information
// dialog.
inline double masstextankerx = 0.0;
inline double masstextankery = 0.0;

// Puts the text anchor back to its start state.
void massgeometrie_init();

// The arc of an arc-length dimension: centred on the crossing of the radial
// lines through points 1, 2 and 3, 4 (midway between points 1 and 3 when
// they are parallel, as the drawer does), from the direction of point 1 to
// that of point 3 (the end raised by 360 below the start), at the radius of
// point 4.
struct Bogenlaengenbogen {
    double mx = 0, my = 0;
    double anfang = 0, ende = 0;
    double radius = 0;
};
Bogenlaengenbogen bogenlaengenbogen(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4);

// Linear, diameter and radius dimensions (kinds below 7): the enlarged box
// of the measure text, the overshoots and both extension lines.
void streckenmassgrenzen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                         double y3, double x4, double y4);

// Height marks (kinds 12 and 13): the reference point, the symbol and the
// text. Works in stored units throughout.
void hoehenkotegrenzen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4);

// Angle dimensions (kind 10): the vertex, both legs at full length, the arc
// of that radius between them and the measure text.
void winkelmassgrenzen(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4);

// The outline of the measure text of any kind for the pick test: five
// points (the four corners of the text's rectangle enlarged by a tenth of its
// width and height, and the first again, stored units) in punktex/punktey,
// punktanzahl = 5; test the pick point with punktinpolygon. Kinds below 12
// also leave the text's reference corner in masstextankerx/y.
void masstextumriss(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4);

// ---- Measure numbers shared with the dimension drawers ------------------------

// A length v (ten-thousandths of the unit) with d decimals: rounded to d
// decimals and in the shortest form when kurz is set, else with exactly d
// decimals. The decimal point is ".", or the locale's in the shortest form.
QString masszahlformatieren(std::int64_t v, int d, bool kurz);

// Puts the locale's decimal separator in place of the first separator of
// the other kind.
void dezimaltrenneranpassen(QString& text);
