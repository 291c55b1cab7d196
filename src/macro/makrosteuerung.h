// Control flow of the macro language: subroutines, counted loops,
// conditions, included compiled macros and starting programs or documents.
// Jump targets are found at run time by scanning the token list forward;
// subroutine labels, once found, are cached for the run.
#pragma once

#include <QString>

#include "macro/makrointerpreter.h"

void steuerbefehleeintragen(Befehlstabelle& tabelle);

// Starts a program or document and waits for it while events are let
// through (Esc sets makroabbruch and ends the wait). 254: not found, 253: no
// program for the document, 255: another start failure; 1 after a failed or
// abandoned wait, 0 after the process ended.
int ExecuteAndWait(const QString& datei, const QString& parameter);
