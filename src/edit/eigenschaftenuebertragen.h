// The pipette of "Eigenschaften übertragen": the graphic properties of one
// object picked up into a buffer, and given to any number of others.
#pragma once

#include <cstdint>

// Fills the buffer from the object in the slot.
void eigenschaftenaufnehmen(std::int32_t slot);
// Writes the buffer into the object in the slot, through the store's
// single-slot setters and their rules per kind.
void eigenschaftenuebertragen(std::int32_t slot);
