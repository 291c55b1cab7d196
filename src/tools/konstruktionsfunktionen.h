// The construction family (stem "konstruktion"): perpendiculars (200, 803),
// lines at an angle (209, 804), parallels through a point (201, 805) or at a
// distance (208, 807), the parallelogram (204), middle lines (210/211,
// 806/808), angle bisectors (212, 809), tangents (202, 203), the bridging arc
// (205) and concentric copies (206, 213, 811, 812). The 800 codes make help
// lines in the help-line attributes, the others objects in the current ones.
//
// Step points are paint-box pixels (punkt1x.. of the tool model); the picks'
// clicks M1 and M2 are messpunkt1/2 in stored units. Rubber bands are drawn
// in XOR on the surface's screen image and erased by drawing them again; the
// step-2 band is remembered by its point in stored units, the others in
// pixels. Every click that creates objects opens exactly one undo step.
//
// Owns the family state below and the remembered distances. The panel values
// it reads are the panels' own variables (shell/panelwerte.h and the
// settings' fields); konstruktionanmelden hands them and the reference line
// to the model and the coordinate panel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "interaction/werkzeuge.h"  // schnittpunktx, bezugswinkel
#include "shell/panelwerte.h"       // konstruktionsteilung

class QObject;

// What the tool panels give this family and the editing family, read from
// the panels' variables.
struct Konstruktionswerte {
    double hlanzahl = 1.0;          // middle help lines of 806
    double lanzahl = 1.0;           // middle lines of 210
    double abstandfeld = 0.0;       // distance field of 208 and 213 (user units)
    double hilfsabstandfeld = 0.0;  // distance field of 807 and 812 (user units)
    double teilstuecke = 2.0;       // pieces of 123
    bool teilaendern = false;       // 126, 127: keep the middle piece ("Ändern")
};
Konstruktionswerte konstruktionswerte();

// Installs what the model and the coordinate panel read of the two
// families: the trim switches, fillet radius and chamfer length of the
// panels, the reference line of the typed distance, and the turn of the
// selection onto a line (the selection's transform operations).
void konstruktionanmelden();

// Position of a single middle line of 210 in percent of the segment (written
// when it divides into n > 1 parts; 806 uses hilfslinienteilung of the
// settings). The help-line colour, style and angle are the settings' too.

// Remembered distances of the fixed-distance tools, stored units.
inline double parallelabstandlinie = 0.0;       // 208
inline double parallelabstandhilfslinie = 0.0;  // 807 and 213
inline double konzentrischabstand = 0.0;        // 812

// Family state, kept between clicks (stored units unless said).
inline std::array<double, 4> bezugslinie{};
inline float bezugswinkel2 = 0.0f;
inline std::array<double, 4> parallelversatz{};
inline double bogenmittelpunktx = 0.0, bogenmittelpunkty = 0.0;
inline double bogenradius1 = 0.0, bogenradius2 = 0.0;
inline double radienverhaeltnis = 0.0, radius1neu = 0.0, radius2neu = 0.0;
inline float bogendrehung = 0.0f;
inline std::int32_t teilungsanzahl = 0;
inline double teilungsprozent = 0.0;
inline std::array<double, 2> teilungsabstand{};  // pixels
inline std::array<double, 2> scheitelpunkt{};
inline float winkelhalbierende = 0.0f;

void konstruktionmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausdown3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausdown4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausmove3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionmausmove4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void konstruktionabbruch(void* nil);
void konstruktionvorschauloeschen(void* nil);

void konstruktionvorschau1loeschen();
void konstruktionvorschau2loeschen();
void konstruktionvorschau3loeschen();
void konstruktionvorschau4loeschen();
