// The value commands of the macro language: arithmetic, mathematics in
// degrees, comparisons and 32-bit logic. Each takes its operands from the
// stack and leaves one result; a failure leaves the operands as they were.
#pragma once

#include "macro/makrointerpreter.h"

void rechenbefehleeintragen(Befehlstabelle& tabelle);
