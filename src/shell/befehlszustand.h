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
// Sets transparenzvorhanden as transparenzpruefen does.
Befehlszustand befehlszustandermitteln();

// The same state for the 100 ms timer, without the walk over every object
// on each tick: the kind flags are kept per run of slots and walked again
// when anything they are read from has changed (the slot count and the
// store's change counter, the kind, undo step and selection bytes of every
// slot, the undo step, the display switches and the layer and sublayer
// display tables). What none of these shows (a record's field written in
// place) is caught by walking one run of slots again on every call, so the
// state follows such a change within a pass over the runs.
Befehlszustand befehlszustandaktuell();

// Only the layer flags (ebeneloeschen, ebeneaendern, folieaendern), which
// need no walk.
Befehlszustand ebenenzustandermitteln();

// Forgets what befehlszustandaktuell keeps.
void befehlszustand_init();
