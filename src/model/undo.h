// Undo and redo. No command is recorded: every slot carries a step byte and a
// swap byte, and a step is undone or redone by exchanging the two bytes of
// the slots that belong to it. Objects changed in place are first copied (the
// snapshot); the copy keeps the old state as a removed object.
//
// Step byte s of a slot: s > 0 alive since step s (shown while s <= the
// current step), s < 0 removed at step -s, -1 dead, 0 free cell.
#pragma once

#include <cstdint>

inline std::int8_t aktundostufe = 0;
inline std::int8_t maxundostufe = 0;

// Enabled state of the undo commands (tool button "Schritt zurück", menu
// "&Undo") and of the redo commands ("Schritt vor", "&Redo"); the shell shows
// them through shellhooks.undobefehleaktualisieren.
inline std::uint8_t undobefehlaktiv = 0;
inline std::uint8_t redobefehlaktiv = 0;

void undo_init();
void undoschrittbeginnen();
void undosichern();
void auswahlloeschen();
void undoausfuehren();
void redoausfuehren();
void undoverdichten();
void redoverwerfen();

// Undo steps the main window shows as undoable and redoable.
int undoschritteanzeige();
int redoschritteanzeige();

// Stamps a slot created in the current step.
void undoneuesobjekt(std::int32_t slot);
