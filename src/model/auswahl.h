// The selection: its evaluation after every change of the selected or partly
// selected flags (boxes, counts, kinds, the main window's selection commands
// and the trial run of the outline preview), the boxes of the selection, of
// one group and of the single picked object, deselecting, the point-in-
// polygon test of the pick routines and the help-line clip.
//
// The selection itself is the flags markierungen and teilmarkierungen of the
// store. Owns the results and switches below; the selection box
// auswahlxmin..auswahlymax, gewaehltesobjekt1/2, bildobjekt, the redraw
// request and sicherungswerkzeug live in global.h, auswahlvorhanden and
// aufgezogenerrahmen in the store. Reaches the main window through shellhooks
// and the state below; lets no window messages through.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "model/anwaehlbar.h"  // objektanwaehlbar and gruppemarkieren, used with the selection

// ---- Results of the evaluation ------------------------------------------------------

// The box of the partly selected objects (stored units); empty is
// (+1e9, +1e9, -1e9, -1e9).
inline double teilauswahlxmin = 0.0;
inline double teilauswahlymin = 0.0;
inline double teilauswahlxmax = 0.0;
inline double teilauswahlymax = 0.0;
// Set when the evaluation meets a partly selected slot; only deselecting
// clears it.
inline std::uint8_t teilauswahlvorhanden = 0;

// Selected top-level elements (a group counts once) and selected outermost
// groups.
inline std::int32_t auswahlelemente = 0;
inline std::uint16_t auswahlgruppen = 0;

// Kinds in the selection: a filled area, a gradient, a flowing text, a
// metafile (only auswahlgrenzen sets it: no mirroring or quick rotation), and
// a help line across the view that was clipped while its extents were taken.
inline std::uint8_t flaechegewaehlt = 0;
inline std::uint8_t verlaufgewaehlt = 0;
inline std::uint8_t fliestextgewaehlt = 0;
inline std::uint8_t nichtdrehbar = 0;
inline std::uint8_t hilfsliniegeclippt = 0;

// Set together when the selection is too large or too slow for outline
// previews: the move, rotate, mirror and scale previews draw only a frame.
inline std::uint8_t langsamevorschau1 = 0;
inline std::uint8_t langsamevorschau2 = 0;
inline std::uint8_t langsamevorschau3 = 0;

// 1 while the outline preview runs as a timing trial: it draws nothing
// visible and gives up after vorschauzeitgrenze milliseconds.
inline std::uint8_t vorschauzeitmessung = 0;
inline constexpr std::int64_t vorschauzeitgrenze = 25;
// From this many selected slots on the trial is skipped and frames are used.
inline constexpr std::int32_t vorschaumengengrenze = 5000;

// The clock of the timing trial in milliseconds; empty = the steady clock.
// Tests set their own.
inline std::function<std::int64_t()> auswahluhr;

// ---- Switches read here ------------------------------------------------------------

// Symbol or group edit mode; the wall merge running. While either is set
// deselecting does not redraw, and symbolbearbeitung also keeps the menus.
inline std::uint8_t symbolbearbeitung = 0;
inline std::uint8_t wandberechnunglaeuft = 0;
// "&Verschieben teilmarkierter Objekte": partly selected objects take part
// in moves, and alone they count as a selection.
inline std::uint8_t teilmarkierteverschieben = 0;

// The single-object marking of the pointer tool: one picked object is shown
// with its handles, and its griffanzahl handle points (world pixels) are in
// punktpuffer 5 (x) and 6 (y) from index 0.
inline std::uint8_t griffeangezeigt = 0;
inline std::int32_t griffanzahl = 0;

// The colour fields of the main window show that a palette click gave the
// selection its line colour (primary) or fill colour (secondary).
inline std::uint8_t primaerfarbegesetzt = 0;
inline std::uint8_t sekundaerfarbegesetzt = 0;

// ---- The main window's selection commands --------------------------------------------

// Enabled (1) or disabled (0); the shell shows them after
// shellhooks.bereichsfunktionenzeigen.
struct Auswahlbefehle {
    std::uint8_t aufheben = 0;                // "Auswahl auf&heben"
    std::uint8_t umkehren = 0;                // "Auswahl &umkehren"
    std::uint8_t aufhebenfueralle = 0;        // "Auswahl aufheben für alle"
    std::uint8_t aufhebenausserfueralle = 0;  // "Auswahl aufheben außer für alle"
    std::uint8_t texteigenschaften = 0;       // "&Texteigenschaften..."
    std::uint8_t ausschneiden = 0;            // "&Ausschneiden"
    std::uint8_t kopieren = 0;                // "&Kopieren"
    std::uint8_t ausschneidenknopf = 0;       // the cut tool button
    std::uint8_t kopierenknopf = 0;           // the copy tool button
    std::uint8_t duplizieren = 0;             // "D&uplizieren...."
    std::uint8_t loeschen = 0;                // "&Löschen"
    std::uint8_t mehrfachkopie = 0;           // "&Mehrfachkopie"
    std::uint8_t speichern = 0;               // "&Speichern..."
    std::uint8_t fixieren = 0;                // "&Fixieren"
    std::uint8_t ausrichten = 0;              // "Au&srichten"
    std::uint8_t ordnen = 0;                  // "&Ordnen"
    std::uint8_t gruppieren = 0;              // "Gruppieren"
    std::uint8_t gruppeaufloesen = 0;         // "Gruppe auflösen"
    std::uint8_t eigenschaftenersetzen = 0;   // "Eigenschaften ersetzen..."
    std::uint8_t rahmenheraustrennen = 0;     // "&Rahmen heraustrennen"
    std::uint8_t drehen = 0;                  // "&Drehen"
    std::uint8_t spiegeln = 0;                // "S&piegeln"
    std::uint8_t schnelldrehen = 0;           // the buttons "-45", "-30", "30", "45"
    std::uint8_t drehwinkelfeld = 0;          // the rotation-angle field is editable
    std::uint8_t parameterpanel = 0;          // the parameter panel is shown
    std::uint8_t eckenpanel = 0;              // the corner-count panel "Ecken:" is shown
};
inline Auswahlbefehle auswahlbefehle;

// The picture commands of the menu "B&itmaps" that work on bildobjekt.
inline std::uint8_t bitmapfunktionenaktiv = 0;
// The shortcut of "&Löschen" as a key name (text 65000, "Entf"); empty until
// a selection first exists.
inline QString loeschenkuerzel;

// Enables the selection commands by the selection's state; with
// pfeilteilbereich only cut, copy and delete.
void bereichsfunktionen_aktiv();
// Disables every command that acts on a selection and hides the parameter
// panel.
void bereichsfunktionen_inaktiv();
void bitmapfunktionen_aktiv();
void bitmapfunktionen_inaktiv();

// Erases the handles of the single picked object when they are shown.
void griffeloeschen();

// ---- The partial-redraw rectangle ----------------------------------------------------

// Sets neuzeichnenlinks .. neuzeichnenunten to a box in stored units: its
// corners / zoomfaktor, rounded, widened by 10 pixels. The flag
// teilneuzeichnen is the caller's.
void neuzeichnenbereichsetzen(double xmin, double ymin, double xmax, double ymax);
// Grows the rectangle to enclose such a box (xmin <= xmax, ymin <= ymax);
// its sides only move outward, and an empty box adds nothing.
void neuzeichnenbereicherweitern(double xmin, double ymin, double xmax, double ymax);
// The selection rectangle: set to (or grown by) the selection box, grown by
// the dragged frame while it is shown and then by the partly selected
// objects' box when there are some.
void auswahlneuzeichnenbereich(bool erweitern = false);

// ---- Help lines across the view --------------------------------------------------------

// The paint box of the drawing surface in pixels; help lines of line types
// 60 to 69 are clipped to it. The shell keeps it current.
inline std::int32_t zeichenflaechebreite = 0;
inline std::int32_t zeichenflaechehoehe = 0;
// Left by hilfslinieclip: the line is a help line (50 to 69), one across the
// view (60 to 69).
inline std::uint8_t hilfslinietreffer = 0;
inline std::uint8_t endloshilfslinie = 0;
// Set while the view is fitted to the objects: help lines keep their stored
// end points.
inline std::uint8_t hilfslinienclipaus = 0;

// Replaces the end points (stored units) of a help line of line type 60 to
// 69 by the crossings of its infinite line with the border of the paint box,
// and sets hilfsliniegeclippt; other lines keep their points.
void hilfslinieclip(std::int32_t slot, double& x1, double& y1, double& x2, double& y2);

// ---- Evaluation and extents -------------------------------------------------------------

// Puts every variable of this unit back to its start state.
void auswahl_init();

// Grows the selection box / the partial box by a point (stored units).
void grenzenerweitern(double x, double y);
void teilgrenzenerweitern(double x, double y);

// Evaluates the selection of slots 1..objektanzahl: both boxes, the counts,
// gewaehltesobjekt1, the kind flags, the selection and picture commands, the
// delete shortcut and, unless a group box is being recomputed, the timing
// trial of the outline preview and the slow-preview flags.
void auswahlauswerten();

// Only the selection box, the partial box, auswahlvorhanden, bildobjekt and
// nichtdrehbar; help lines contribute nothing. No counts, menus or timing.
void auswahlgrenzen();

// The selection box over slot alone, as auswahlauswerten would take it with
// only that slot selected; empty (xmin > xmax) when it adds nothing. No
// flags, counts or menus change.
void objektbox(std::int32_t slot);

// Recomputes the box of the group whose alive begin marker is in slot and
// stores it in the group's record; the selection box is kept. A group whose
// end marker is missing keeps its old box.
void gruppengrenzen(std::int32_t slot);

// The box of the group whose end marker is in slot ende, from its own
// members under the evaluation's rules (the box gruppenrahmenberechnen
// gives), without walking the rest of the store; the selection, its box
// and its flags stay.
void gruppenrahmenneu(std::int32_t ende);

// The box of the single picked object gewaehltesobjekt1 from its handle
// points and, for a help line across the view or a dimension, its geometry;
// it stays in the selection box (empty: +-1e6).
void objektgrenzen();

// Deselects everything: evaluation, partial-redraw rectangle and redraw
// when there was a selection, and disables the selection commands.
void auswahlaufheben();
// The same without evaluation and redraw; keeps gewaehltesobjekt2 while
// the trim tool (101) runs.
void auswahlaufhebenstill();

// 1 when the drawing-area pixel lies inside the polygon of the first n
// points of punktex/punktey (stored units, closed when its ends differ),
// else 0. A pixel on the box widened by the pick radius is outside.
std::int32_t punktinpolygon(std::uint16_t n, std::int32_t px, std::int32_t py);
