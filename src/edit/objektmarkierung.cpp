#include "edit/objektmarkierung.h"

void objektmarkierungzeigen(std::uint8_t) {}
