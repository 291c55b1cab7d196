// Commands that rearrange the stack, define and read variables (DEF, EXCH
// with "\VAR") and read the clock. DEF of the variable einheit also sets
// the drawing unit einheit, einheitenfaktor and einheitenname.
#pragma once

#include "macro/makrointerpreter.h"

void stapelbefehleeintragen(Befehlstabelle& tabelle);
