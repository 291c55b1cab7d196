#include "edit/bereichfuellen.h"

void bereichfuellen(std::int32_t, std::int32_t) {}
