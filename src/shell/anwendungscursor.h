// The program's own cursors, under the numbers the window registers them
// with: 6 moves the sheet by its edge (and the overview's frame), 9 is the
// zoom window. Every other shape the surface shows is one of Qt's own.
#pragma once

#include <QCursor>

inline constexpr int cursorverschieben = 6;
inline constexpr int cursorzoomfenster = 9;

// The cursor of that number, drawn for the primary screen's pixel ratio;
// an unknown number gives the arrow.
QCursor anwendungscursor(int nummer);

// Whether the cursor of that number is one of ours (its picture loaded).
bool anwendungscursorvorhanden(int nummer);
