// The coordinate status read-out: where the point being placed lies in the
// user's coordinate system, and how large the element being drawn has
// become, as five short texts for the status line of the main window.
//
// Owns the five status fields, masszahlnachkommastellen and zolldezimal.
// Reads the current tool and click steps (global.h), the tool values of
// werkzeugwerte.h, the view, the user coordinate system
// (benutzerursprung.h), the layer scale and the unit settings. The status
// line driver of the main window empties the fields (statusfelderleeren),
// runs the routines (statusfelderfuellen) and shows statustext.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// Five texts of at most 20 characters each.
inline constexpr int statusfeldlaenge = 20;
inline QString statusfeld1, statusfeld2, statusfeld3, statusfeld4, statusfeld5;
// statusfeld1..statusfeld5 by number (1..5).
QString& statusfeld(int nummer);

// Decimals of the numbers shown (the dimension texts use it as well); only
// 0 to 3 give a number.
inline std::uint8_t masszahlnachkommastellen = 3;
// "Dezimaldarstellung englischer Einheiten": imperial lengths as decimals.
inline std::uint8_t zolldezimal = 0;

// Tool 135 shows the rotation being dragged in the main window's spin edit
// of the coordinate system's angle (installed by the shell).
inline std::function<void(double)> drehwinkelfeldsetzen;

// Cartesian (X, Y) or polar (distance, angle) user coordinates of the point
// of the pending step: fields 1 and 2.
void statuskoordinaten();
void statuspolar();
// The size read-outs of the pending click step: fields 3 to 5 as the tool
// needs them.
void statusschritt1();
void statusschritt2();
void statusschritt3();
void statusschritt4();

// The number text of the read-out (fixed-point with masszahlnachkommastellen
// decimals) and the decimals set from the unit name (mm 1; cm, in 2; others
// 3). The coordinate panel writes its fields with them.
QString koordinatenzahltext(double v);
void nachkommastellenausname();

// Empties the five fields.
void statusfelderleeren();
// Empties the fields and runs the read-outs that koordinatenmodus and
// groessenangaben ask for; false when both are off (the status line is
// then left as it is).
bool statusfelderfuellen();
// The caption of the status line: two blanks, then the fields with three
// blanks between them, never longer than 114 characters.
QString statustext();

// What a tool calls after a mouse move or click it handled: the main
// window's status line driver (shellhooks.statuszeileaktualisieren) when the
// shell installed one, else the fields filled here and their caption shown
// through shellhooks.statusanzeigesetzen.
void statuszeileanzeigen();
