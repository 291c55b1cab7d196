// The view of the main window: which piece of the world the drawing surface
// shows and at what scale, the zoom steps and their limits, the zoom to a
// rectangle, to all objects or to the current layer, and the scroll bars.
//
// Owns the remembered previous view, the last cursor pixel, the wheel
// state and the mouse-zoom switch. Reads and writes zoomfaktor, ursprungx and
// ursprungy (model/global.h); reads weltbreite, welthoehe and the sheet.
// Every zoom keeps a half-finished tool's input on the same drawing
// position: the polygon in the point buffers is carried here, the tool's own
// step points and lengths through werkzeugeingabemitnehmen.
#pragma once

#include <cstdint>
#include <functional>

#include "render/systemkerndebugger.h"

inline double vorigerzoomfaktor = 0.0;
inline std::int32_t vorigerursprungx = 0;
inline std::int32_t vorigerursprungy = 0;
inline std::int32_t mauspixelx = 0;
inline std::int32_t mauspixely = 0;
inline std::uint8_t radscrollunterdruecken = 0;
inline std::int64_t letzterradtakt = 0;
// "Zoomen über Mausrad": the wheel zooms at the cursor instead of scrolling.
inline std::uint8_t mauszoom = 1;
// Set while a saved view is recalled: scrollbalkensetzen leaves the redraw
// to the recall.
inline std::uint8_t ansichtaufruf = 0;

// The redraw of the main window: the printer margins are all 0, the
// debugger's timing of a redraw, and objektzeichnen erasing (drawing in
// white) instead of drawing.
inline std::uint8_t druckraenderunbekannt = 0;
inline std::uint8_t loeschzeichnen = 0;

// The world may be at most this many pixels wide and high.
inline constexpr double weltpixelgrenze = 3200000.0;

// Which of the tool's pending values a view change carries.
enum class Mitnahme : std::uint8_t {
    zoom,        // menu and cursor zoom: points 1-4, all lengths
    objekte,     // zoom to objects: points 1-4, the first and later lengths
    ausschnitt,  // zoom to a rectangle: points 3 and 4, later lengths
    waagerecht,  // horizontal scroll: x of points 1-4
    senkrecht,   // vertical scroll: y of points 1-4
};
// Installed by the tool model. With zurwelt true the tool turns its pixel
// values into stored units with the present view (pixel * zoomfaktor +
// origin, lengths * zoomfaktor); with false it turns them back with the new
// view. Empty: no tool keeps pixel values.
inline std::function<void(Mitnahme art, bool zurwelt)> werkzeugeingabemitnehmen;
// What the main window installs there: the step points 1 to 4 of the tool
// model (none of the dimension tool 310, which keeps its points as they are).
void schrittpunktemitnehmen(Mitnahme art, bool zurwelt);

// Carries the tool's input into stored units on construction and back into
// pixels of the then current view on destruction.
class Werkzeugeingabehalter {
public:
    explicit Werkzeugeingabehalter(Mitnahme art);
    ~Werkzeugeingabehalter();
    Werkzeugeingabehalter(const Werkzeugeingabehalter&) = delete;
    Werkzeugeingabehalter& operator=(const Werkzeugeingabehalter&) = delete;

private:
    Mitnahme art_;
};

// The limits: the upper one (the world at most 3,200,000 pixels) and the
// lower one (the world still covers a surface of breite x hoehe pixels).
void zoomobergrenze();
void zoomuntergrenze(int breite, int hoehe);

// Menu zoom in and out by 1.414 about the centre of the drawing surface.
void ansichtvergroessern();
void ansichtverkleinern();
// Zoom in and out by faktor about the point under the mouse pointer; that
// point ends in the middle of the surface and the pointer follows it.
void vergroessernamcursor(double faktor);
void verkleinernamcursor(double faktor);
// A new zoom factor with the view's top left corner kept (as far as the
// world allows): both limits hold, the reference point, the handles and the
// tool's pending input follow, and the view is redrawn.
void zoomfaktorsetzen(double neu);
// Shows the rectangle (stored units, corners in any order). A rectangle of
// 2 units or less either way keeps the view but still redraws.
void ausschnittzeigen(double x1, double y1, double x2, double y2);
// Shows all objects, or with nuraktuelleebene only those of the current
// layer; the selection is left as it was.
void objektezeigen(bool nuraktuelleebene);
// Brings both scroll bars into line with the view and redraws fully.
void scrollbalkensetzen();
// Multiplies the handle positions (zoom-relative pixels) by faktor.
void griffeskalieren(float faktor);
