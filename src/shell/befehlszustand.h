// What the 100 ms timer of the main window finds on the screen: which kinds
// of objects are drawn there, so the kind-dependent commands ("Löschen aller
// sichtbaren", "A&uswahl aller sichtbaren", "Auswahl aufheben für alle") are
// possible only when they have something to work on.
#pragma once

#include <cstdint>

enum class Befehlsart : std::uint8_t {
    immer,  // no state of its own
    linien,
    hilfslinien,
    kreise,
    kurven,
    verlaeufe,
    vermassungen,
    fenster,
    tueren,
    waende,
    bitmaps,
    fliesstexte,
    metafiles,
    fuellungen,
    schraffuren,
    flaechen,
    texturen,
    transparenzen,
    ebeneloeschen,  // "Aktuelle Ebene &löschen"
    ebeneaendern,   // commands refused on a protected layer
    folieaendern,   // commands refused on a protected sublayer
    anzahl
};

struct Befehlszustand {
    bool art[static_cast<int>(Befehlsart::anzahl)] = {};
    bool operator[](Befehlsart a) const { return art[static_cast<int>(a)]; }
    bool& operator[](Befehlsart a) { return art[static_cast<int>(a)]; }
};

// Walks every object that the renderer draws on the drawing surface and
// raises the flag of its kind; adds the transparency and the layer flags.
Befehlszustand befehlszustandermitteln();
