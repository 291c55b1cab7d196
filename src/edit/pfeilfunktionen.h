// The pointer family (stem "pfeil"): the select tool 100 with the modes it
// enters by itself (frame handles 110-118, drag-move 119, handle drag 606),
// zoom 107, information 120, colour and property pick-up 130 and 131,
// origins 132 and reference point 134, polygon selection 139, property
// transfer 140, region fill 141, the turn parallel to a line 142, the
// two-click mirror 601 and 602, and the dialog-run copies 604 and 605.
//
// The step-1 click, its cursor mark, cancel and clear are in
// pfeilfunktionen.cpp; the step-2 click and the mouse-up that ends a drag in
// pfeilschritt2.cpp; the rubber bands, frames and ghosts while step 2 is
// pending in pfeilvorschau.cpp (the handle drag of the marked object among
// them). The family never adds objects of its own; it selects, edits the
// selection through the model's operations and asks the window to redraw.
//
// Step points are punkt1x .. punkt2y (interaction/werkzeuge.h) and punkt3x,
// punkt3y (model/berechnungen.h), paint-box pixels; the preview point is
// vorschaux, vorschauy (model/global.h). The single marked object's handles
// are griffanzahl points in punktpuffer 5 (x) and 6 (y) from index 0, each a
// stored value / zoomfaktor (model/auswahl.h).
#pragma once

#include <array>
#include <cstdint>

class QObject;

// ---- State of the family -----------------------------------------------------------

// The raw mouse position of the last step-1 press; the mouse-up tells a
// click from a drag by it.
inline std::int32_t mausdownx = 0, mausdowny = 0;
// Set by every step-2 move; the frame-handle and drag tools complete at the
// mouse-up only when it is set.
inline std::uint8_t gezogen = 0;
// The handle of the marked object tool 606 drags, 1-based; 0 = none.
inline std::int32_t aktgriff = 0;
// The current drag-move drags the sheet by its edge.
inline std::uint8_t blattverschieben = 0;
// A help line took part in the drag-move: the view is redrawn whole.
inline std::uint8_t hilfslinienbeteiligt = 0;
// Imported objects wait to be placed; a symbol from the symbol list is
// being placed by a drag-move.
inline std::uint8_t importmodus = 0;
inline std::uint8_t symbolplatzieren = 0;
// The tool the zoom tool returns to.
inline std::uint16_t vorherigeswerkzeug = 100;
// The paint-box position of the last plain click of the select tool.
inline std::int32_t klickpositionx = 0, klickpositiony = 0;
// The F8 cycle of the drag-move's reference point: a request, the position
// (0 = the grab point of the click) and the grab point kept meanwhile.
inline std::uint8_t bezugspunktwechsel = 0;
inline std::int32_t bezugspunktposition = 0;
inline double bezugspunktgemerktx = 0.0, bezugspunktgemerkty = 0.0;
// Set by the marking of a dimension: for kinds up to 6 the drag offset
// length (pixels) and angle (degrees) of the dimension line; for the arrow
// kinds 7 to 9 the remembered width (pixels) in griffwinkeldifferenz.
inline double griffabstand = 0.0;
inline float griffwinkeldifferenz = 0.0f;

// ---- Entry points of the family (the surface routes to them) -----------------------

void pfeilmausdown1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void pfeilmausdown2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void pfeilmausmove1(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void pfeilmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void pfeilabbruch(void* nil);
void pfeilvorschauloeschen(void* nil);

// Erase the step-1 cursor mark and the step-2 preview by drawing them once
// more at the preview point; nothing while both its coordinates are
// negative. Neither resets the point.
void pfeilvorschauloeschen1();
void pfeilvorschauloeschen2();

// The pipette button of tool 140 ("Eigenschaften übertragen") shows whether
// it holds picked-up properties.
void pfeilpipettezeigen(bool voll);

// Puts the family's state back to its start values (tests, a new drawing).
void pfeilfunktionen_init();

// The information of the object in slot by its kind, as the information
// tool opens it: a dialog, or the editor of a flowing text.
void objektinformationzeigen(std::int32_t slot);
