#include "edit/pfeilfunktionen.h"

void pfeilmausmove2(void*, QObject*, std::int32_t, std::int32_t) {}
void pfeilvorschauloeschen2() {}
