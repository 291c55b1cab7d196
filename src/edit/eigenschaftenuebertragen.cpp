#include "edit/eigenschaftenuebertragen.h"

void eigenschaftenaufnehmen(std::int32_t) {}
void eigenschaftenuebertragen(std::int32_t) {}
