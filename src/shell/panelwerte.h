// Values of the tool buttons and the tool parameter panels that the tool
// families read: the variant switches the buttons set before a tool starts,
// and the numbers of the parameter fields, kept here so that no tool needs a
// widget. The panels write them (fenster_panels.cpp); the buttons set the
// switches (fenster_knoepfe.cpp). Help-line angle and ratio, fillet radius
// and chamfer length are the settings' variables of
// shell/programmeinstellungen.h; the fields' distances and the construction
// angle (hilfslinienabstand, konstruktionsabstand in user units,
// konstruktionswinkel) and the settings' copy of the construction ratio
// (konstruktionsteiler) are those of files/einstellungsgruppen.h.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/werkzeugfunktionen.h"  // trimmgrenzenanzahl

// ---- Variant switches of the tool buttons
inline std::uint8_t beidetrimmen = 0;        // tool 101 trims both lines
inline std::uint8_t mehrfachtrimmen = 0;     // tool 101 trims several lines
inline std::uint8_t kreisebeidetrimmen = 0;  // tool 105 trims both circles
inline std::uint8_t abrundenmodus = 0;       // fillet: 0 no line trimmed, 1 the first, 2 both
inline std::uint8_t fasenmodus = 0;          // chamfer: 0 no line trimmed, 1 the first, 2 both
inline std::uint8_t masskettehorizontal = 0, masskettevertikal = 0;  // both 0: diagonal chain
inline std::uint8_t ohnemasslinie = 0;                  // next dimensions without a dimension line
inline std::array<std::uint8_t, 3> streckenoptionen{};  // options of the distance tool 301
inline std::uint8_t masssummezeigen = 0;                // the sum field of tool 316 is shown
inline std::uint8_t zoommodus = 0;  // tool 107: 1 centred window, 2 zoom in, 3 zoom out
inline std::uint8_t koordinatenursprungsetzen = 0, rasterursprungsetzen = 0;  // tool 132
inline std::uint8_t rastermitdrehen = 0;      // the coordinate rotation also turns the grid
inline std::uint8_t nullpunktstartaktiv = 0;  // a tool start keeps the selection
inline std::uint8_t mehrfachpolygonzug = 0;   // line tools: multi-line mode
inline std::uint8_t polygonzuggeschlossen = 0;
inline std::uint8_t splinedurchpunkte = 0;  // spline tools: through the points
inline std::uint8_t auswahlerweitern = 0;   // the polygon selection 139 adds to the selection
inline std::uint8_t pfeilziehen = 0;        // the select tool drags a window

// The spline kind of the line tools (aktsplineart) and of the area tools
// (splineart) belongs to those families; the buttons set it through these.
inline std::function<void(std::uint8_t)> liniensplineartsetzen;
inline std::function<void(std::uint8_t)> flaechensplineartsetzen;

// ---- State of the parameter fields
inline std::uint8_t spinsperre = 0;           // change handlers of the fields do nothing
inline std::uint8_t panelwertgesichert = 0;   // Esc puts the entered field's value back
inline std::uint8_t tastenbeitextfeld = 0;    // the keys belong to a panel field
inline std::uint8_t drehwinkelaenderung = 0;  // the rotation field moves its track bar

// ---- Numbers of the parameter fields
inline float konstruktionsteilung = 50.0f;            // tool 210, percent
inline std::int32_t hlanzahl = 1;                     // middle help lines of 806
inline std::int32_t lanzahl = 1;                      // middle lines of 210
inline double konstruktionsabstandgespeichert = 1.0;  // konstruktionsabstand in stored units
inline std::int32_t teilstueckanzahl = 2;             // pieces of the division 123
inline std::uint8_t teilaendern = 0;  // tools 126, 127: "Ändern" restyles, not deletes

// The line-style combos of the panels: items 0..30 are line types 1..31, the
// second block of styles starts at 71.
inline constexpr int linienstilanzahl = 41;
inline constexpr int linientypvonindex(int index) {
    return index + 1 >= 32 ? index + 1 + 39 : index + 1;
}

// The line-style combo of the selection: items 0..30 are types 1..31, 80
// and 81 are 41 and 42, the rest below 80 are index + 40, above 81 index + 38.
inline constexpr int auswahlstilanzahl = 90;
inline constexpr int auswahllinientypvonindex(int index) {
    if (index <= 30) return index + 1;
    if (index == 80) return 41;
    if (index == 81) return 42;
    return index < 80 ? index + 40 : index + 38;
}
// The selection's line-type change belongs to the selection attributes; the
// combo reaches it through this.
inline std::function<void()> auswahllinientypsetzenaufruf;

// The position of the rotation track bar (-180..180) for an angle in
// degrees: the rounded angle, turned by 360 when it lies beyond 180 either way.
inline int drehreglerposition(double winkel) {
    if (winkel > 180.0) winkel -= 360.0;
    if (winkel < -180.0) winkel += 360.0;
    return std::clamp(static_cast<int>(std::nearbyint(winkel)), -180, 180);
}
// Values of the parameter panels that the tools read, so no tool needs a
// widget: the panels show and edit them.
// Values of the main window's panels that the tools read.
#pragma once

#include <cstdint>

// Gradient panel: interpolate in HLS (radio buttons "RGB" / "HLS").
inline std::uint8_t verlaufhls = 0;
// Gradient panel: the hue runs counter-clockwise round the colour circle.
inline std::uint8_t verlaufgegenuhrzeigersinn = 0;
// Gradient panel: transparency track bar position 0..20 (steps of 5 %).
inline std::uint8_t verlauftransparenz = 0;
// Values of the main window's parameter panels that the tools read. The
// panels show and edit them; no tool needs a widget.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// ---- Area fill panel
// Fill mode of new areas: 1 solid, 4 solid with border, 3 hatched, 2 hatched
// with border, 5 textured, 6 textured with border.
inline std::uint8_t flaechenmodus = 1;
// Item of the fill-mode box: 0 solid, 1 hatched, 2 textured, 3 transparent.
inline int flaechenfuellart = 0;
// The "Rand" check box.
inline std::uint8_t flaechenrand = 0;
// Position of the transparency slider, 0..20.
inline int transparenzposition = 10;
// Texture scale in percent, 1..250 (field "Faktor:").
inline std::int16_t texturfaktor = 100;
// Corner count of the regular polygon area (field "Ecken:"), 3..99.
inline double flaecheneckenzahl = 6.0;
// The texture list: full paths, their pictures in the same order, and the
// selected entry (-1: none).
inline QStringList texturlistenpfade;
inline std::vector<QImage> katalogtexturen;
inline int texturlistenindex = -1;
// The hatch names of the hatch list (shared with the hatch dialog) and the
// selected entry (-1: none).
inline QStringList schraffurnamenliste;
inline int schraffurlistenindex = -1;
// Folders of the three texture library buttons (cells 1..3).
inline std::array<QString, 4> texturbibliotheken;
#include "files/einstellungsgruppen.h"

// Text panel: the current primary and secondary colour (colours 1 and 2 of
// new flowing texts), kept with the settings' "Farbe1" and "Farbe2".
inline std::int32_t& aktprimaerfarbe = textfarbe1;
inline std::int32_t& aktsekundaerfarbe = textfarbe2;
