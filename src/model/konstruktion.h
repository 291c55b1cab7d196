// The editing constructions the trimming and construction tools run once
// they have their two picks and clicks: trimming and extending lines, fillet
// and chamfer, lines against circles and curves, circles against circles and
// lines, the tangent to two circles, the bridging arc, turning the selection
// onto a line, and the arc through three points of the drawing import.
//
// Reads the picked slots gewaehltesobjekt1/2 (global.h, kept current by the
// undo snapshot), the first click klickpunkt1x/y (berechnungen.h) and the
// second click below, all in stored units. Owns klickpunkt2x/y and
// konstruktionspunktx/y. The tool switches (which lines to trim, fillet
// radius, chamfer length, ...) belong to the tool panels; they arrive here
// through konstruktionsparameterlesen, which the construction tools
// install. The intersections of lines with arcs and curves are computed by
// the surface interaction, which installs schnittroutinen; with none
// installed there are no intersections.
#pragma once

#include <cstdint>
#include <functional>

// The second click of the current tool (stored units).
inline double klickpunkt2x = 0.0;
inline double klickpunkt2y = 0.0;
// The corner point of the last fillet or chamfer (stored units).
inline double konstruktionspunktx = 0.0;
inline double konstruktionspunkty = 0.0;

// The switches of the trimming tools as the panels hold them.
struct Konstruktionsparameter {
    std::uint8_t beidetrimmen = 0;          // trim: 1 = both lines
    std::uint8_t mehrfachtrimmen = 0;       // trim several: no snapshot per line
    std::uint8_t kreisebeidetrimmen = 0;    // circle trim: 1 = both circles
    std::uint8_t abrundenmodus = 0;         // fillet: 0 none, 1 first, 2 both lines trimmed
    std::uint8_t fasenmodus = 0;            // chamfer: the same
    double abrundungsradius = 0.0;          // stored units
    double fasenlaenge = 0.0;               // stored units
    bool eigenschaftenuebernehmen = false;  // new arc/line takes the first line's look
};

// Reads the panels' switches; without it every switch is off and both
// lengths are 0.
inline std::function<Konstruktionsparameter()> konstruktionsparameterlesen;
Konstruktionsparameter konstruktionsparameter();

// Up to two intersections of two objects, stored units.
struct Schnittpunkte {
    std::int32_t anzahl = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// (line, arc), (line, curve), (arc, arc).
struct Schnittroutinen {
    std::function<Schnittpunkte(std::int32_t, std::int32_t)> liniebogen, liniekurve, bogenbogen;
};
inline Schnittroutinen schnittroutinen;

// Rotates the selection about (x, y) by winkel degrees; the construction
// tools install it to pass the turn on to the selection's transform
// operations. Without it nothing turns.
inline std::function<void(double, double, float)> auswahldrehenrufen;

void konstruktion_init();

// Message 60100 when two lines are parallel (error box).
void parallelmeldung();

void linientrimmen();
void linienabrunden();
void linienbefasen();
void linieankreistrimmen();
void linieankurvetrimmen();
void kreisetrimmen();
void kreisanlinietrimmen();
void tangentezweikreise();
void tangentialbogen();
void auswahldrehenzulinie(double x, double y);

// The arc through three points (stored units), appended in the current
// colour; bogendreipunkte appends nothing for a sweep of at most 0.0001
// degree.
void abrundungsbogenanfuegen(double x1, double y1, double x2, double y2, double x3, double y3);
void bogendreipunkte(double x1, double y1, double x2, double y2, double x3, double y3);
