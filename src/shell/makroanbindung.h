// The main window's side of the macro machine: the hooks of makrohooks that
// the window fills (error box, status line, pause, panel mode, redraw, the
// fill-colour panel, the filtered event pump that lets Esc stop a run, and
// FILEOPEN's file dialogs), and the start of a compiled macro file from
// outside the editor.
//
// Writes makrodatei, makroordner and makroordneralt at an outside start;
// the pump sets makroabbruch.
#pragma once

#include <QString>

class TFenster;

// Installs the hooks on the window, or takes them away again (the clocks
// and the program launcher stay the machine's own).
void makrohooksanmelden(TFenster& fenster);
void makrohooksabmelden();

// Lets pending events through while a macro runs: only painting passes; Esc
// and a click on MakroAbbruchbutton set makroabbruch; every other input is
// dropped.
void makroereignissedurchlassen();

// Runs a compiled macro file (.MAK) the way the autostart of a new drawing
// and the macro menus do: the file's folder becomes makroordner for the run.
void makrodateistarten(const QString& datei);
