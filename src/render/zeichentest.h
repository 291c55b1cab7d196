// The draw test of the renderer: whether an object belongs in the picture of a
// target at all (alive, selection-only targets, layer export, hidden or
// off-screen groups, layer and sublayer display modes, display toggles), and
// the window tests that skip objects which cannot touch the redrawn window.
// Also the transparency check of the print job and the main window, which
// asks the same question for every object.
//
// Owns the switches below; alleebenensichtbar and hilfslinienaufebenen
// ("Hilfslinien auf Ebenen"), which the pickability test reads too, live in
// anwaehlbar.h. Keeps the group nesting of a render pass in
// gruppentiefe / gruppezeichnen (renderzustand.h), which the renderer resets
// at its start. Reads the display toggles and layer tables of global.h, the
// per-slot arrays of the store and bildmassstab, bildursprungx/y,
// zielbreite/zielhoehe of the render state.
#pragma once

#include <cstdint>

#include "model/anwaehlbar.h"  // alleebenensichtbar, hilfslinienaufebenen
#include "model/objektdaten.h"
#include "platform/canvas.h"

// ---- Switches read by the draw test -----------------------------------------

// Only selected objects are drawn (clipboard copy, symbol save).
inline std::uint8_t nurauswahlzeichnen = 0;
// On the printer only selected objects are drawn.
inline std::uint8_t auswahldrucken = 0;
// Metafile export running; with one of the two flags after it only the
// current layer, or the current sublayer, is exported.
inline std::uint8_t wmfexport = 0;
inline std::uint8_t nuraktuelleebene = 0;
inline std::uint8_t nuraktuelleunterebene = 0;
// Print setting: help lines are left out of the print.
inline std::uint8_t hilfsliniennichtdrucken = 0;
// Hatched areas stay in the picture (as outlines) while hatches are hidden.
inline std::uint8_t schraffurraenderzeigen = 0;

// Puts the switches above and the group state of the pass back to zero
// (the two shared switches belong to anwaehlbar_init).
void zeichentest_init();

// ---- Draw test -------------------------------------------------------------------

// True when the object in slot is to be drawn on a target of that kind.
// planteil receives the object's layer whenever the test got as far as
// reading it. Keeps the group nesting of the pass: call it once per slot, in
// slot order. Slots outside 1..objektende are never drawn.
bool objektzeichenbar(std::int32_t slot, platform::TargetKind ziel, std::uint8_t& planteil);
// The same for the renderer, which also gets the record of a line kind that
// the test read (nullptr when it read none), so that it need not look it up
// again.
bool objektzeichenbar(std::int32_t slot, platform::TargetKind ziel, std::uint8_t& planteil,
                      const TLiniendaten*& linie);
inline bool objektzeichenbar(std::int32_t slot, const platform::Canvas& canvas,
                             std::uint8_t& planteil) {
    return objektzeichenbar(slot, canvas.kind(), planteil);
}

// Whether the object is shown now: alive at the current step, its layer and
// sublayer passing the display modes, the display toggle of its kind on.
// Groups and targets are not considered.
bool objektsichtbar(std::int32_t slot);

// Whether the object is drawn see-through: its transparency value, or a
// bitmap marked transparent.
bool objekttransparent(std::int32_t slot);

// ---- Window tests (target pixels; the window is closed: an edge is inside) ---

// The bounding box of the segment meets the window.
bool linieimbereich(double x1, double y1, double x2, double y2, std::int32_t links,
                    std::int32_t oben, std::int32_t rechts, std::int32_t unten);
// The same test for the stored box of a group.
bool gruppeimbereich(double x1, double y1, double x2, double y2, std::int32_t links,
                     std::int32_t oben, std::int32_t rechts, std::int32_t unten);
// The square around the centre with the larger radius meets the window
// (rotation and angle range are not considered).
bool bogenimbereich(double mx, double my, double r1, double r2, std::int32_t links,
                    std::int32_t oben, std::int32_t rechts, std::int32_t unten);
// The first anzahl points of punktex/punktey (pixels): true when a point lies
// inside, or the points lie both above and below, or both left and right of
// the window. A polygon that only cuts a corner of the window counts as
// outside.
bool polygonimbereich(std::int32_t anzahl, std::int32_t links, std::int32_t oben,
                      std::int32_t rechts, std::int32_t unten);
// False when all four control points lie on the same outer side.
bool bezierimbereich(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, std::int32_t links, std::int32_t oben, std::int32_t rechts,
                     std::int32_t unten);

// ---- Transparency check ------------------------------------------------------------

// While transparenzzeigen is 1: sets transparenzvorhanden (attribute.h) to 1
// when some object of slots 1..objektanzahl that the draw test accepts for the
// canvas has a transparency byte above 0, or is a bitmap or bitmap fill with
// its transparency flag set; otherwise, and while transparency is not shown,
// to 0. Starts a pass of its own: the group state is reset first. Call it
// outside a render.
void transparenzpruefen(const platform::Canvas& canvas);
void transparenzpruefen(platform::TargetKind ziel);
