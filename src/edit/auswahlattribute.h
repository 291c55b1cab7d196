// Attribute changes of the selection: each setter changes the selected
// objects in one undo step.
#pragma once

#include <cstdint>

// 1 while several setters run as one change: they take no undo snapshot of
// their own.
inline std::uint8_t sammelaenderung = 0;

// Font settings from the text tool bar: set for a font, height or angle
// change around auswahlschriftsetzen; flowing texts then take only that.
inline std::uint8_t schriftgeaendert = 0, hoehegeaendert = 0, winkelgeaendert = 0;

// Single-line texts take the bar's font, height and style buttons; flowing
// texts take the flagged attribute and are re-wrapped to their width.
void auswahlschriftsetzen();
