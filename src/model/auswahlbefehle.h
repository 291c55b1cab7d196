// The main window's commands that select, deselect, invert, fix and ungroup:
// select everything, a layer or sublayer, every pickable object of a kind or
// with an attribute ("A&uswahl aller sichtbaren", "Auswahl nach
// Eigenschaft"), deselect a kind ("Auswahl aufheben für alle"), keep only a
// kind ("Auswahl aufheben außer für alle"), invert, fix and release, and
// dissolve the selected groups.
//
// Each changes per-slot flags only (dissolving also the slot list, as one
// undo step); the calling command evaluates the selection (auswahlauswerten)
// and redraws. Owns the switches below. Lets no window messages through.
#pragma once

#include <cstdint>

// ---- Switches read here ------------------------------------------------------

// The slot count when symbol or group edit mode (symbolbearbeitung) began;
// "&Alles" then selects only what was added since.
inline std::int32_t symbolslotanzahl = 0;
// 1 while a file is added to the drawing as a new layer; "&Alles" then
// selects only the slots above einfuegebeginn (the count before it).
inline std::uint8_t einfuegemodus = 0;
inline std::int32_t einfuegebeginn = 0;
// "Gruppe auflösen inkl. Untergruppen" (1) or "Gruppe auflösen" (0).
inline std::uint8_t untergruppenaufloesen = 0;
// 1 while "Aktuelle Ebene &verschieben" or "Aktuelle Unterebene
// &verschieben" selects what it moves.
inline std::uint8_t ebeneverschieben = 0;
// 1 while objects are rescaled after a change of scale.
inline std::uint8_t massstabumrechnung = 0;

// Puts the switches back to their start state.
void auswahlbefehle_init();

// ---- Commands -----------------------------------------------------------------

// "&Alles": every alive slot, pickable or not (in edit mode only the new ones).
void allesauswaehlen();
// "Gruppe auflösen" / "... inkl. Untergruppen": removes the outermost (or
// every) marker of the selected groups, turns the wall outlines inside into
// lines and removes the wall lines; undoable. Deselects all.
void gruppeaufloesen();
// "&Fixieren": the selected slots (undo copies included) fail the pick test.
void auswahlfixieren();
// "Fixierung auf&heben": no slot is fixed.
void fixierungaufheben();
// Deselects all and selects the sublayer of the current layer, whole groups
// included.
void unterebeneauswaehlen(std::uint8_t folie);
// Selects every alive object of layer planteil (with filter 1 only those of
// its shown sublayers), whole groups included, without deselecting first;
// help lines are left out unless they belong to their layers or a rescale
// runs. Erases the selection frame.
void ebeneauswaehlen(std::uint8_t planteil, std::uint8_t filter);
// "Auswahl &umkehren": pickable objects toggle, groups as a whole.
void auswahlumkehren();

// "A&uswahl aller sichtbaren" and "Auswahl nach Eigenschaft": deselect all,
// then select every alive pickable object of the kind.
void hilfslinienauswaehlen();
void linienauswaehlen();
void kreiseauswaehlen();
void kurvenauswaehlen();
void texteauswaehlen();
void bemassungenauswaehlen();
void bitmapsauswaehlen();
void fuellungenauswaehlen();
void metafilesauswaehlen();
void verlaeufeauswaehlen();
void schraffurenauswaehlen();
void texturenauswaehlen();
void transparenzenauswaehlen();
void flaechenauswaehlen();
void farbeauswaehlen();
void stiftauswaehlen();
void linienstilauswaehlen();

// "Auswahl aufheben für alle": deselect the alive pickable objects of the kind.
void hilfslinienabwaehlen();
void linienabwaehlen();
void kreiseabwaehlen();
void kurvenabwaehlen();
void texteabwaehlen();
void bemassungenabwaehlen();
void bitmapsabwaehlen();
void fuellungenabwaehlen();
void metafilesabwaehlen();
void verlaeufeabwaehlen();
void schraffurenabwaehlen();
void texturenabwaehlen();
void transparenzenabwaehlen();
void flaechenabwaehlen();

// "Auswahl aufheben außer für alle": only slots of the kind stay selected.
void nurhilfslinienbehalten();
void nurlinienbehalten();
void nurkreisebehalten();
void nurkurvenbehalten();
void nurtextebehalten();
void nurbemassungenbehalten();
void nurbitmapsbehalten();
void nurfuellungenbehalten();
void nurmetafilesbehalten();
void nurverlaeufebehalten();
void nurschraffurenbehalten();
void nurtexturenbehalten();
void nurtransparenzenbehalten();
void nurflaechenbehalten();
