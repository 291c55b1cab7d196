// Groups and drawing order. A group is a bracket in the slot list: a begin
// marker (kind 8, with a record holding the group's box and name), the
// members, and an end marker (kind 9, no record); groups nest. Drawing order
// is list order, so the order commands move slots within the list.
//
// Owns the group names and run flags below; gruppenbildung lives in the
// store, gruppeohnemarkierung in global.h. Uses the selection evaluation of
// auswahl.h and takes undo snapshots through undo.h.
#pragma once

#include <QString>
#include <cstdint>

inline QString neuergruppenname;               // name given to the next begin marker
inline QString gruppenrahmenname;              // name of the group last read by gruppenrahmenlesen
inline std::uint8_t gruppenrahmenlauf = 0;     // 1 while gruppenrahmenberechnen works
inline std::uint8_t gruppeneinlesen = 0;       // set by the file readers while they close a group
inline std::int32_t gruppenrahmenzaehler = 0;  // runs of gruppenrahmenberechnen

// Puts every variable of this unit back to its start state.
void gruppen_init();

// Appends a begin marker with the selection box, the current layer and
// sublayer and neuergruppenname; marks the drawing changed.
void gruppenanfanganfuegen();
// Appends an end marker (the drawing is not marked changed).
void gruppenendeanfuegen();

// Groups the selection between two new markers, as one undo step; nothing
// happens without a selected object.
void gruppebilden();

void gruppennamelesen(std::int32_t slot, QString& name);
void gruppennamesetzen(std::int32_t slot, const QString& name);
// The box of a begin marker; its name goes to gruppenrahmenname.
void gruppenrahmenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2);
// Recomputes the box of the group whose end marker is in slot ende.
void gruppenrahmenberechnen(std::int32_t ende);

// Deselects all and selects every pickable top-level group of that name
// (names compared trimmed).
void gruppeauswaehlen(const QString& name);
// Deselects all and selects the last slot, with its whole group when it is a
// group end marker.
void letztegruppeauswaehlen();

// "Nach vorne bringen" / "Nach hinten bringen": the selection moves to the
// top / bottom of the drawing order, in its old order. Each is undoable.
void auswahlnachvorne();
void auswahlnachhinten();
