// The pipette of "Eigenschaften übertragen": the graphic properties of one
// object picked up into a buffer, and given to any number of others.
//
// Owns eigenschaftenpuffer. The dimension style travels in the store's
// style buffer vermassungsstil (model/vermassung.h); the buffer only notes
// whether the last pick-up put one there.
#pragma once

#include <QString>
#include <cstdint>

#include "model/objektdaten.h"

struct Eigenschaftenpuffer {
    std::int32_t farbe = 0;
    std::uint8_t stift = 0;
    TLinientyp linientyp = 0;
    std::int16_t texturnummer = 0;
    std::uint8_t texturskalierung = 0;
    QString schraffurname;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    std::uint8_t transparenz = 0;
    // Only a gradient or a flowing text replaces these; other pick-ups keep
    // the colours of an earlier one.
    std::int32_t verlauffarbe1 = 0, verlauffarbe2 = 0;
    // The format of a flowing text; an empty font name means none was
    // picked up.
    QString fontname;
    float fontgroesse = 0.0f, rahmenbreite = 0.0f, winkel = 0.0f;
    std::uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, stil3 = 0, zeilenabstand = 0;
    // 1 when the pick-up was a dimension and its style is in vermassungsstil.
    std::uint8_t vermassungstil = 0;
};

// Lives from one pick-up to the next; the transfer leaves it as it is.
inline Eigenschaftenpuffer eigenschaftenpuffer;

// Fills the buffer from the object in the slot.
void eigenschaftenaufnehmen(std::int32_t slot);
// Writes the buffer into the object in the slot, through the store's
// single-slot setters and their rules per kind.
void eigenschaftenuebertragen(std::int32_t slot);
