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
// einheitenfaktor, einheitenname and vermassungsmassstab. Texts are measured
// with fonts made by logfontsetzen at the drawers' pixel heights; nothing is
// drawn.
//
// The measure texts and where they go are built here once, for the drawers
// (render/masszeichnen.h) and for the boxes and pick outlines alike, so that
// what is drawn, what is boxed and what is picked cannot drift apart.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/objektdaten.h"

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

// ---- Measure texts and their placement (pixels) ---------------------------------
// Every routine below works in target pixels of whatever frame its points
// are given in, and returns the texts of one dimension with the top-left
// corner of each (as drawn rotated by the text angle) and its extent in the
// font it is drawn with.

struct Massschrift {
    QString text;
    QPoint lage;
    QSize groesse;
};

struct Massbeschriftung {
    double winkel = 0.0;             // text angle, degrees; escapement round(x 10)
    std::int32_t schrifthoehe = 1;   // main font, character height in pixels
    std::int32_t toleranzhoehe = 1;  // tolerance font
    bool aussen = false;             // linear dimensions: text outside the line
    Massschrift zahl, ober, unter, einheit;
    std::int32_t toleranzbreite = 0;  // the wider tolerance text, 0 without
    // Measure or tolerance text in the colour for edited texts (the drawer
    // still checks the target and the selection colour).
    bool editiert = false;
};

// The unit step of a direction on the screen (y grows downward), shared by
// the drawers and the boxes.
QPointF massschritt(double winkel);

// Character height in pixels of a text height in mm on the sheet.
std::int32_t massschrifthoehe(double mm, double zoom);

// The measure number of a linear, diameter or radius dimension, marks
// included, as streckenbeschriftung shows it.
QString streckenzahl(std::uint8_t art, double laenge, double massstab);

// At least as many characters as streckenzahl gives with the settings w,
// found without formatting the number; 0 where no such bound is known
// (edited texts, fractions of an inch, the architectural form).
qsizetype streckenzahlgrenze(const Vermassungseinstellungen& w, std::uint8_t art, double laenge,
                             double massstab);

// The taller of the number's and the tolerances' character heights in
// pixels at the zoom: h below.
std::int32_t masstextzeile(const Vermassungseinstellungen& w, double zoom);

// How far (pixels) along its line the texts of a dimension with the
// settings w whose number has zahlzeichen characters can reach from where
// they start, h their character height: every glyph taken as twice that
// wide, tolerances and unit included. Across the line they keep within 4 h.
double masstextreichweite(const Vermassungseinstellungen& w, qsizetype zahlzeichen, double h);

// Linear, diameter and radius dimensions: (x1, y1), (x2, y2) the unrounded
// ends of the dimension line, laenge the measured length (stored units),
// linienbreite the dimension line's pixel width, manuell the manual text
// position (rounded here).
Massbeschriftung streckenbeschriftung(std::uint8_t art, double x1, double y1, double x2, double y2,
                                      double laenge, double massstab, double zoom,
                                      std::int32_t linienbreite, std::optional<QPointF> manuell);

// Dimension arrows (kinds 7 to 9): elbow p3, shoulder end p4 (rounded).
Massbeschriftung pfeilbeschriftung(std::uint8_t art, QPoint p3, QPoint p4, double laenge,
                                   double massstab, double zoom);

// Angles: vertex v, leg length r (pixels, rounded), leg directions a1 and
// a2 (a2 already raised above a1).
Massbeschriftung winkelbeschriftung(QPointF v, double r, double a1, double a2, double zoom);

// Arc lengths: the arc in pixels (centre, angles), the dimension arc's
// rounded radius, the measured arc's radius in stored units.
Massbeschriftung bogenbeschriftung(const Bogenlaengenbogen& b, double radius, double rho,
                                   double massstab, double zoom);

// The symbol of a height mark: foot f of point 4 on the horizontal through
// point 3, direction d (90 up, 270 down), corners k1 and k2 of the triangle
// whose base centre lies basis pixels from the foot.
struct Hoehenkotesymbol {
    QPoint f, k1, k2;
    double d = 90.0;
    bool p3oben = false;  // point 3 above point 4 on the screen
};
Hoehenkotesymbol hoehenkotesymbol(QPoint p3, QPoint p4, double basis, double halbbasis);

// The signed number of a height mark (edited or measured, "±0" forms,
// centimetres for decimals 5 to 9, the locale's separator); hoehe in stored
// units.
QString hoehenzahltext(double y1, double y2, double hoehe, double massstab);

// Height marks: y1, y2 of points 1 and 2 for the sign, the measured height
// (stored units), the symbol and the manual text position.
Massbeschriftung hoehenbeschriftung(double y1, double y2, double hoehe, double massstab,
                                    const Hoehenkotesymbol& s, double zoom,
                                    std::optional<QPointF> manuell);

// The layer scale of the dimension read last (the drawing scale when the
// layer has none); vermassunglesen sets it.
inline double vermassungsmassstab = 0.0;

// Pixel width of a pen at a zoom as the screen redraw gives it, 1 when pen
// widths are not shown.
std::int32_t masspixelbreite(std::uint8_t stift, double zoom);

// The small plane vector that dimension geometry and the dimension drawer
// compute with (pixels or stored units, y downward).
namespace masspunkte {
struct Punkt {
    double x = 0.0;
    double y = 0.0;
};
inline Punkt operator+(Punkt a, Punkt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Punkt operator-(Punkt a, Punkt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Punkt operator*(double k, Punkt a) {
    return {k * a.x, k * a.y};
}
inline Punkt von(QPoint p) {
    return {double(p.x()), double(p.y())};
}
inline Punkt von(QPointF p) {
    return {p.x(), p.y()};
}
QPoint ganz(Punkt p);
// The unit step of a direction on the screen (y grows downward).
Punkt schritt(double winkel);
// The on-screen direction from a to b in degrees.
float richtung(Punkt a, Punkt b);
}  // namespace masspunkte
