// The tool model: the current tool's step points and preview point, the
// tool families with their entry points, and the one routing table that says
// which family routine a click, move, right click, cancel or clear of a tool
// code reaches at which click step. The surface's mouse handlers, the
// typed-point replay and the previews all route through this table.
//
// Owns the step points punkt1x..punkt2y and messpunkt1x..messpunkt5y, the
// preview and reference points and the input flags below. Reads and writes
// aktwerkzeug and the step flags klickschritt1..5 (model/global.h); the step
// points 3 and 4 are punkt3x..punkt4y of model/berechnungen.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "model/global.h"

class QObject;

// ---- Tool state -----------------------------------------------------------

// Step points 1 and 2 of every tool outside 300-399, paint-box pixels.
inline double punkt1x = 0.0, punkt1y = 0.0, punkt2x = 0.0, punkt2y = 0.0;
// Step points 1..5 of the dimension tools 300-399.
inline double messpunkt1x = 0.0, messpunkt1y = 0.0, messpunkt2x = 0.0, messpunkt2y = 0.0,
              messpunkt3x = 0.0, messpunkt3y = 0.0, messpunkt4x = 0.0, messpunkt4y = 0.0,
              messpunkt5x = 0.0, messpunkt5y = 0.0;
// The reference point of relative entry, stored units / zoomfaktor.
inline double referenzpunktx = 0.0, referenzpunkty = 0.0;
// The last raw cursor position on the surface.
inline std::int32_t mausx = 0, mausy = 0;
// Working angles of the drawing family, degrees.
inline float startwinkel = 0.0f, endwinkel = 0.0f;
// Base point of the snap search's angle raster of the arc tools, pixels.
inline double winkelbasisx = 0.0, winkelbasisy = 0.0;
// 1 while the snap search of a click runs.
inline std::uint8_t fangsucheaktiv = 0;

// Input flags of the surface and of tool start and cancel.
inline std::uint8_t ebenenschutzaktiv = 1;  // protected layers block input
inline std::uint8_t kontextmenuoffen = 0;   // next left click is swallowed
inline std::uint8_t numerischeeingabe = 0;  // keyboard entry mode of the coordinate panel
inline std::uint8_t alttaste = 0;
inline std::uint8_t panningaktiv = 0;
inline std::int32_t panningstartx = 0, panningstarty = 0, panningletztx = 0, panningletzty = 0;
inline std::uint8_t abbruchlaeuft = 0;  // 1 while TFenster::funktionsabbruch runs
inline std::uint8_t pickauswahl = 0, pickhervorheben = 0, auswahlbehalten = 0;
inline std::uint8_t blinkenstopp = 0;
inline std::array<std::uint8_t, 6> paneleingabe{};  // cells 1..5
// Screen rectangle (left, top, right, bottom) inside which rubber bands are
// drawn; cursorbereichaktiv = 1 while it is the surface's client area.
inline std::array<std::int32_t, 4> cursorbereich{};
inline std::uint8_t cursorbereichaktiv = 0;
// The pointer shows the sheet-edge cursor of the layout view; leaving the
// edge restarts the select tool.
inline std::uint8_t blattrandgriff = 0;
// The overview window was left: the next left click on the surface is
// swallowed (cleared when the overview closes).
inline std::uint8_t uebersichtverlassen = 0;

// Working values the coordinate panel shares with the families: the second
// radius (pixels), the reference point T of the construction tools (stored
// units) and the start and end angle of the arc tools (degrees).
inline double radius2 = 0.0;
inline double schnittpunktx = 0.0, schnittpunkty = 0.0;
inline float bezugswinkel = 0.0f, bezugsendwinkel = 0.0f;

// The automatic save a tool start asks for (the shell installs it; empty:
// no automatic save).
inline std::function<void()> werkzeugstartautosave;

// ---- Families ---------------------------------------------------------------

enum class TWerkzeugfamilie : std::uint8_t {
    wfKeine,
    wfLinien,
    wfHilfslinien,
    wfFlaechen,
    wfBearbeiten,
    wfTransformieren,
    wfTrimmen,
    wfKonstruieren,
    wfBemassung,
    wfVerlauf,
    wfBitmap,
    wfText,
    wfArchitektur,
};

// The unit stem whose entry points a family's codes reach.
enum class Werkzeugstamm : std::uint8_t {
    keiner,
    zeichen,
    flaechen,
    pfeil,
    werkzeug,
    konstruktion,
    messen,
    verlauf,
    bitmap,
    text,
    archi,
    anzahl
};

// Click and move routines: (ignored object reference, Sender, X, Y).
using Mausroutine = void (*)(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
using Stammroutine = void (*)(void* nil);

// The entry points of one stem; cells 1..5 of the click and move lists, an
// empty cell is a step the stem has no routine for.
struct Stammroutinen {
    std::array<Mausroutine, 6> mausdown{};
    std::array<Mausroutine, 6> mausmove{};
    Stammroutine abbruch = nullptr;
    Stammroutine vorschauloeschen = nullptr;
};

// The entry points of a stem. The table is filled with the families that
// exist; tests put recorders in and restore it with stammroutinenzuruecksetzen.
Stammroutinen& stammroutinen(Werkzeugstamm stamm);
void stammroutinenzuruecksetzen();

// The family that a tool code belongs to (wfKeine for unrouted codes).
TWerkzeugfamilie werkzeugfamilie(std::uint16_t code);

// Whether the family of a tool code is built: a button whose tool is not
// stays disabled. Lists the code ranges of the families that exist.
bool werkzeugfamiliegebaut(std::uint16_t code);

// ---- Routing ------------------------------------------------------------------

// One row of the routing table: codes von..bis, their stem, the steps whose
// clicks and moves reach it (bit N = step N), the steps whose click is also
// routed at mouse-up, and whether a right click at a later step, the cancel
// and the clear reach its cancel and clear routines.
// The coordinate panel's columns: the steps whose typed point is replayed
// to the stem's click routine, the steps whose typing runs its move routine
// (with vorschau4als3 step 4 runs the step 3 move routine), and whether the
// panel's cancel reaches the stem's cancel routine.
struct Werkzeugroute {
    std::uint16_t von, bis;
    Werkzeugstamm stamm;
    std::uint8_t klick, bewegung, mausauf;
    bool rechts, abbruch, loeschen;
    std::uint8_t wiedergabe, vorschau;
    bool vorschau4als3, panelabbruch;
};

std::span<const Werkzeugroute> routentabelle();
// The row of a code, or nullptr when the code is routed nowhere.
const Werkzeugroute* werkzeugroute(std::uint16_t code);

// The deciding click step: the first of klickschritt1..5 that is 1, else 0.
int entscheidenderschritt();

// The step point N of the current tool (dimension tools: messpunkt N), or
// nullptr for a step that has none.
double* schrittpunktx(int schritt);
double* schrittpunkty(int schritt);

// Calls the family routine the table names for the current tool; false when
// nothing is routed.
bool klickrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y);
bool bewegungrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y);
bool mausaufrouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y);
bool rechtsrouten();
bool abbruchrouten();
bool loeschenrouten();

// Coordinate panel: a typed point replayed as the click of a step, the
// rubber band of a step moved while typing, and the panel's cancel; false
// when the table routes nothing there.
bool wiedergaberouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y);
bool vorschaurouten(int schritt, QObject* sender, std::int32_t x, std::int32_t y);
bool panelabbruchrouten();

// Puts the tool state of this unit back to its start.
void werkzeuge_init();

// Hands the step points and working values to the snap search and the
// status read-out (installs werkzeugwertelesen).
void werkzeugwerteanmelden();
