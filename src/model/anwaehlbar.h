// The pickability test: may the object of a slot be reached by a click or a
// selection command right now? Every scan that picks or selects asks it per
// slot. Also the marking of a whole group around one of its members.
//
// Owns the pick switches and selection scopes below and the group context of
// the symbol test. Reads the layer tables, the display toggles, aktplanteil,
// aktfolie and aktwerkzeug (global.h), the per-slot arrays of the store and
// the line type, hatch name, layer and sublayer of a slot (attribute.h).
// Writes the selected flags in gruppemarkieren only.
#pragma once

#include <QString>
#include <cstdint>

// ---- Switches read by the test ------------------------------------------------

// Pick-all mode of the tools' pick routines: fixed objects and objects on
// protected layers count as pickable. The routines set it for one search.
inline std::uint8_t allesanwaehlbar = 0;
// 1 while a pick runs with the select tool: objects of every shown layer and
// of every sublayer of the current layer may be picked.
inline std::uint8_t pfeilwerkzeugaktiv = 0;

// The scopes of the dialog "Auswahl", group "Auswahl möglich auf": "der
// aktiven Unterebene ", "sichtbaren Unterebenen der aktiven Ebene", "allen
// sichtbaren Ebenen". A fresh program allows all three.
inline std::uint8_t auswahlaktiveunterebene = 1;
inline std::uint8_t auswahlsichtbareunterebenen = 1;
inline std::uint8_t auswahlalleebenen = 1;

// The tools last started from the trim and from the construction buttons;
// while one of them runs, objects of every shown layer may be picked.
inline std::uint16_t letztestrimmwerkzeug = 0;
inline std::uint16_t letzteskonstruktionswerkzeug = 0;

// Shared with the renderer's draw test (same definitions): "Alle Ebenen und
// Unterebenen sichtbar", and the tool bar check box "Hilfslinien auf Ebenen"
// (1 = help lines belong to their layers; 0 = they are on every layer).
inline std::uint8_t alleebenensichtbar = 0;
inline std::uint8_t hilfslinienaufebenen = 0;

// While symbols are hidden: the name of the innermost group around the slot
// tested last (empty outside groups); the symbol test reads the whole
// context behind it.
inline QString pruefgruppenname;

// Puts the switches, the scopes and the group context back to their start
// state.
void anwaehlbar_init();

// ---- The test ------------------------------------------------------------------

// True when a group name marks a symbol: its upper-case form holds "SYM",
// "QNS", "SY2" or "DET".
bool symbolgruppenname(const QString& name);

// May the slot be picked? Tests, in order: a slot number of the list, the
// fixed flag, alive at the current step, the layer (protection, current
// layer, help lines off the layers, shown layers for the select tool, the
// all-layers scope and the remembered trim and construction tools), the
// sublayer (never a protected one, the scope, shown), the symbol test and
// the display toggle of the kind.
//
// modus is the caller's group depth of the slot (0 outside groups). While
// symbols are hidden, a group marker tested with modus >= 0 updates the group
// context, a slot outside groups tested with modus 0 clears it, and with
// modus > 0 a slot inside a symbol group fails. The context ends with its group, so
// objects behind a symbol group are pickable again, and it is found from the
// end marker as well, so scans from the top down work as those from the
// bottom up. A negative modus neither updates the context nor tests symbols.
bool objektanwaehlbar(std::int32_t slot, std::int32_t modus);

// Sets the selected flag of every alive member of the group that encloses
// slot, tiefe levels up, to wert, the markers included; anfang receives the
// slot of that group's begin marker (unchanged when none is found). The slot
// itself is left to the caller. Dead slots are neither marked nor counted; a
// depth beyond the real nesting marks to both ends of the list.
void gruppemarkieren(std::int32_t slot, std::int32_t tiefe, std::uint8_t wert,
                     std::int32_t& anfang);
