// The value routines of the dimension and measuring tools: the measure text
// of the dimension being placed (length, angle, arc length), its pixel
// extent for the text-placement preview, and the value of an existing
// dimension for "Maße addieren". Imperial lengths go through zollbruchtext
// (model/zahltexte.h), the one routine the rulers also use.
//
// The composers write vermassungsvorgaben.masstext (model/vermassung.h) and
// read the switches of vermassungsvorgaben, the settings the new dimension
// gets. Owns masstextpixelbreite/-hoehe. Writes vorschaulaenge and
// messwinkel1..3 (dimensions/messwerte.h). Reads einheit, einheitenfaktor,
// einheitenname, zeichnungsmassstab and zoomfaktor.
#pragma once

#include <QString>
#include <cstdint>

// Pixel extent of the pending measure text, measured by masstextausmessen.
inline std::int32_t masstextpixelbreite = 0;
inline std::int32_t masstextpixelhoehe = 0;

// A fixed-point value (x 10000) rounded to the dimension decimals 0..3; other
// values leave it as it is.
std::int64_t nachkommarunden(std::int64_t wert, std::uint8_t nachkommastellen);

// The measure text of the segment (x1, y1)-(x2, y2), stored units, for a
// dimension of kind art.
void laengenmasstext(std::uint8_t art, QString& text, double x1, double y1, double x2, double y2);

// The angle between the legs from (vx, vy) to (ax, ay) and to (bx, by).
void winkelmasstext(std::uint8_t art, QString& text, double vx, double vy, double ax, double ay,
                    double bx, double by, double ex, double ey);

// The length of the arc whose radial lines are (ax1, ay1)-(ax2, ay2) and
// (bx1, by1)-(bx2, by2), the first point of each on the arc.
void bogenlaengenmasstext(std::uint8_t art, QString& text, double ax1, double ay1, double ax2,
                          double ay2, double bx1, double by1, double bx2, double by2);

// Measures vermassungsvorgaben.masstext in the font of new dimensions at the
// current zoom into masstextpixelbreite/-hoehe.
void masstextausmessen(std::uint8_t art);

// The value of the dimension in slot (user units, layer scale): ok = 1 with
// a value; 0 for leaders, angles and the rest from kind 7 on, and for an
// edited text that is no number.
void masswertlesen(std::int32_t slot, double& wert, std::uint8_t& ok);

// Puts the extent back to its start state.
void masstexte_init();
