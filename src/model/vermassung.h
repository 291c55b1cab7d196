// Dimension records (kind 7): the adder, the reader that loads a dimension's
// settings before it is drawn or edited (building the architectural measure
// text on the way), the write-back of edited settings and the style transfer.
//
// Every dimension carries a full copy of the settings that were current when
// it was made. The program keeps two more sets: vermassungsvorgaben, which the
// dimension dialog edits and the adder copies into every new dimension, and
// vermassungsobjektwerte, which vermassunglesen fills and the dimension
// drawers, the information dialog and vermassungaktualisieren read.
//
// Owns the state below. Reads zoomfaktor, the view origin, the current layer,
// sublayer and tool, einheitenfaktor and editiertevermassungzeigen; switches
// zeichnungsmassstab to a dimension's layer scale while it works on it.
#pragma once

#include <QString>
#include <cstdint>

#include "model/objektdaten.h"

// Settings of new dimensions. Its measure text and tolerances are the pending
// texts that the dimension tools set before an append.
inline Vermassungseinstellungen vermassungsvorgaben;
// Settings of the dimension read last.
inline Vermassungseinstellungen vermassungsobjektwerte;

// Pending text shift of the next dimension (pixels; angle and arc length
// dimensions: as is). The adder and the reader reset it.
inline double vermassungtextverschiebung = 0.0;
// Set by the measuring tool for its opening-height dimension: the next
// dimension below kind 12 gets style byte 1.
inline std::uint8_t vermassungoeffnungshoehe = 0;

// Of the dimension read last: its measure text as a number text in user
// units (empty when it has none), its manual text position, whether its
// edited text is shown (drawers) and whether it has one (information dialog).
inline QString vermassungstext;
inline double masszahlpositionx = 0.0;
inline double masszahlpositiony = 0.0;
inline std::uint8_t masstexteditiert = 0;
inline std::uint8_t masstextvorhanden = 0;

// 1 while the writers and the information dialog read dimensions: the
// measure text is kept and no architectural form is built.
inline std::uint8_t vermassungrohlesen = 0;

// Chained extension lines of tool 312: count so far and spacing (mm).
inline std::uint16_t vermassungkettenzaehler = 0;
inline double vermassungkettenabstand = 0.0;

// Gap between a dimension arrow's tip and its leader (stored units). Only
// the ZVG import sets it; objektspeicher_init resets it, so later drawings
// do not inherit it.
inline double masspfeilabstand = 0.0;

// The style buffer of "Stil übertragen".
inline Vermassungsstil vermassungsstil;

// Puts every variable of this unit back to its start state (zeroed).
void vermassung_init();

// Appends a dimension from screen points (pixels) with the settings of new
// dimensions and returns its slot; 0 when points 1 and 2 coincide (height
// marks: unless x4 differs from x1) or memory ran out. (x5, y5) is the manual
// text position, used when both are non-zero.
std::int32_t vermassunganfuegen(std::uint8_t art, std::int32_t farbe, double x1, double y1,
                                double x2, double y2, double x3, double y3, double x4, double y4,
                                double x5, double y5);

// Returns the points (stored units) and the kind of a dimension and loads its
// settings into vermassungsobjektwerte and the values above; (ox, oy) is
// taken off a manual text position. Zeros for a slot that holds no dimension.
// A measure text that is no number is kept as it stands (vermassungstext
// too). zeichnungsmassstab and editiertevermassungzeigen are restored; the
// layer scale in force is left in vermassungsmassstab (massgeometrie.h).
void vermassunglesen(std::int32_t slot, double ox, double oy, double& x1, double& y1, double& x2,
                     double& y2, double& x3, double& y3, double& x4, double& y4, std::uint8_t& art);

// The kind byte of a dimension, 0 for other slots.
std::uint8_t vermassungsartlesen(std::int32_t slot);

// Overwrites points 1 to 4 (stored units).
void vermassungkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                                 double x3, double y3, double x4, double y4);

// Sets the texts before and after the number: each one when its flag is 1,
// cleared otherwise.
void masszahltextesetzen(std::int32_t slot, const QString& textvor, const QString& textnach,
                         std::uint8_t mitvor, std::uint8_t mitnach);

// Writes the loaded manual text position, measure text (vermassungstext back
// in stored units) and tolerances into the dimension. Throws
// Konvertierungsfehler, changing nothing, when the text is unreadable or the
// unit factor or scale is 0.
void vermassungaktualisieren(std::int32_t slot);

// Copies the style of a dimension into vermassungsstil, and back into another.
void vermassungstilholen(std::int32_t slot);
void vermassungstiluebertragen(std::int32_t slot);
