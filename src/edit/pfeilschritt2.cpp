#include "edit/pfeilfunktionen.h"

void pfeilmausdown2(void*, QObject*, std::int32_t, std::int32_t) {}
