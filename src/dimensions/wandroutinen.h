// The geometric routines of the wall merge: the point and overlap tests on
// outline lines, the neighbour test at a wall end, the routine that finishes
// one wall end with caps, erase markers or a bevel, and the split of an
// outline line at a segment. All work in stored units.
//
// Owns the merge's per-wall working values below. Reads mauerstaerke
// (model/wandgeometrie.h) and the current attributes, which the merge has set
// to the wall's face A; adds outline lines (kind 12) through the store.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "model/objektdaten.h"

// Outline lines of this line type or more are erase markers: they mark
// stretches the merge cuts out and never survive a completed merge.
inline constexpr TLinientyp ltRadierlinie = 99;

// One byte per layer (index layer - 1): 1 = its walls must be merged again.
inline std::array<std::uint8_t, 64> waendegeaendert{};
// The thickness of the wall whose ends are being finished (stored units).
inline double aktmauerstaerke = 1.0;
// The step the merge is in; an interrupted merge names it in its message.
inline QString testwert;
// The wall being rebuilt: its polygon's slot (0 = none), whether a bevel put
// its point into polygon point 2 or 5, and the undo bytes of its face A,
// which every line added for it takes.
inline std::int32_t wandpolygonslot = 0;
inline std::uint8_t polygonpunkt2gesetzt = 0, polygonpunkt5gesetzt = 0;
inline std::int8_t wandundostufe = 0, wandundotauschstufe = 0;

// Back to the start state.
void wandroutinen_init();

// True when (px, py) lies in the box of the segment widened by 0.001; false
// when any value lies outside +-200,000 (or is not a number). Callers pass
// points already on the segment's line.
bool punktauflinie(double px, double py, double x1, double y1, double x2, double y2);

// True when segment b lies on segment a's line (directions within 0.2
// degrees either way, both of b's ends within 0.001 of a's line) and inside
// a (widened by 0.001). Segments shorter than 0.001 never overlap.
bool ueberlappung(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2);

// The wall lines of other walls touching one end of a wall: face A point,
// face B point and axis point of that end, the wall's own three slots
// excluded. When the first hit runs along this wall (within 5 degrees), its
// wall is excluded too and a second search, if it finds anything, replaces
// the results. True when any result is above 0.
bool wandtest(std::uint8_t planteil, std::int32_t flaechea, std::int32_t flaecheb,
              std::int32_t achse, double pax, double pay, double pbx, double pby, double prx,
              double pry, std::int32_t& na, std::int32_t& nb, std::int32_t& nr);

// Finishes one wall end. PA, PB: this end of face A and face B (moved when
// the faces are trimmed or extended); S1, S2: the junction points on the
// lines of face A and face B, schnitt false when either is missing; QA, QB:
// the faces' other ends. Adds a plain cap, an erase marker along the
// junction, or (fase, acute corners) a bevel line whose point goes into the
// polygon point buffers (point 2 or 5).
void wandende(double& pax, double& pay, double s1x, double s1y, double s2x, double s2y,
              bool schnitt, double& pbx, double& pby, double qax, double qay, double qbx,
              double qby, bool fase);

// Cuts the segment S out of the outline line in slot; the piece behind it
// goes into a new line right behind the slot, with the line's attributes and
// undo bytes. A segment equal to the line changes nothing.
void wandsegmentloeschen(std::int32_t slot, double sx1, double sy1, double sx2, double sy2);

// ---- Used by the merge -------------------------------------------------------

// Where wandlinieeinfuegen puts its line: behind this slot (which then
// moves on to the new line), or with 0 behind objektanzahl.
inline std::int32_t wandeinfuegepunkt = 0;

// Adds an outline line (stored units) with the current attributes and the
// wall's undo bytes.
void wandlinieeinfuegen(double x1, double y1, double x2, double y2, TLinientyp linientyp);

// Set by the merge while it runs: called with the slot and count of every
// line the routines insert, so that its search index can follow the slots.
using Wandeinfuegung = void (*)(std::int32_t slot, std::int32_t anzahl);
inline Wandeinfuegung wandeinfuegungmelden = nullptr;

// The wall-line search the routines use: the merge's index while it runs,
// else the plain search of the store.
using Wandliniensuche = void (*)(std::uint8_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, double, double, double,
                                 double, double, double, std::int32_t&, std::int32_t&,
                                 std::int32_t&);
inline Wandliniensuche wandliniensuche = nullptr;

// Called with every step marker the merge sets (tests interrupt it there).
inline void (*wandschrittgesetzt)(const QString& marke) = nullptr;
