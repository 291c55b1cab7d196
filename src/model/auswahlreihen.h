// Keeping the selection across an operation, aligning the selected objects
// and the linear and matrix copy series. Owns nothing program-wide; writes
// markierungsicherung and auswahlvorhandensicherung (vektorenverwaltung.h),
// vorganglaeuft and abbruchflag (global.h), and reads benutzerwinkel.
// Undo is the caller's: the alignment wants a snapshot (undosichern), a
// series an open step (undoschrittbeginnen), so its copies go as one. The
// caller evaluates the selection and redraws afterwards.
#pragma once

#include <cstdint>

// Copies every slot's selected flag (1..objektende) into its saved byte;
// slots appended later restore as deselected.
void auswahlsichern();
void auswahlwiederherstellen();

// Aligns each top-level selected object (a group as a whole) to the former
// selection box: 1 left, 2 top, 3 right, 4 bottom, 5 centred horizontally,
// 6 centred vertically.
void auswahlausrichten(std::uint8_t modus);

// anzahl copies, each (dx, dy) stored units from the one before. Esc (the
// kopierfortschritt hook) stops after the current copy; the source objects
// end selected.
void auswahllinearkopieren(std::int32_t anzahl, double dx, double dy);

// A grid of (m + 1) x (n + 1) instances including the source: ax the
// spacing within a row, ay between rows, both along the user axes
// (benutzerwinkel).
void auswahlmatrixkopieren(std::int32_t n, std::int32_t m, double ax, double ay);
