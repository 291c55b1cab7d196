// Values of the main window's panels that the tools read.
#pragma once

#include <cstdint>

#include "files/einstellungsgruppen.h"

// Text panel: the current primary and secondary colour (colours 1 and 2 of
// new flowing texts), kept with the settings' "Farbe1" and "Farbe2".
inline std::int32_t& aktprimaerfarbe = textfarbe1;
inline std::int32_t& aktsekundaerfarbe = textfarbe2;
