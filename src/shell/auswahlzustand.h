// Which editing controls of the main window the selection allows: the four
// states (no selection, a selection, one picked object and none) worked out
// as data from the facts of the selection evaluation, and the table that
// names the controls each entry switches. TFenster's four routines show the
// result; a test reads the same table.
//
// Owns nothing program-wide; reads the selection's facts (model/auswahl.h,
// the tool model's pickauswahl).
#pragma once

#include <cstdint>
#include <span>

#include "model/objektdaten.h"

// -1: the state leaves the control as it is.
struct Auswahlsteuerung {
    std::int8_t aufheben = -1;  // the three deselect entries
    std::int8_t umkehren = -1;
    std::int8_t ausschneiden = -1, kopieren = -1;  // menu entries
    std::int8_t ausschneidenknopf = -1, kopierenknopf = -1;
    std::int8_t duplizieren = -1, loeschen = -1, mehrfachkopie = -1, speichern = -1;
    std::int8_t fixieren = -1, ausrichten = -1, ordnen = -1;
    std::int8_t drehen = -1, spiegeln = -1, winkelknoepfe = -1;
    std::int8_t drehwinkelfeld = -1;  // 1 editable, 0 read-only
    std::int8_t gruppieren = -1, gruppeaufloesen = -1;
    std::int8_t eigenschaftenersetzen = -1, texturen = -1, texteigenschaften = -1, farben = -1;
    std::int8_t rahmenheraustrennen = -1;
    std::int8_t bearbeitungsleiste = -1;
    // Shown (1) or hidden (0): the quick-transform buttons (the insertion
    // point buttons take the opposite), the parameter panel with its check
    // box, the transparency panel.
    std::int8_t schnelltransform = -1;
    std::int8_t parameterpanel = -1;
    std::int8_t transparenzpanel = -1;
};

// The facts the four states are worked out from.
struct Auswahlfakten {
    bool pick = false;          // pickauswahl
    bool rahmen = false;        // made with a rubber-band frame
    bool teilmarkiert = false;  // partly selected objects take part in moves
    bool griffe = false;        // the selection's handles are shown
    std::int32_t elemente = 0;  // top-level elements
    std::int32_t gruppen = 0;   // top-level groups
    bool metafile = false;      // not to be rotated or mirrored
    bool flaechenoderverlaeufe = false;
    bool vorhanden = false;
};

Auswahlfakten auswahlfaktenlesen();
Auswahlsteuerung bereichsfunktionenaus();
Auswahlsteuerung bereichsfunktionenan(const Auswahlfakten& f);
Auswahlsteuerung einzelelementaus();
Auswahlsteuerung einzelelementan(const Auswahlfakten& f);

// The row of the line-style box for line type t (areas: their border type
// |t|); -1 for a type that has no row.
int linienstilzeile(TLinientyp t);

// Which controls (by objectName) an entry switches.
struct Steuerzeile {
    std::int8_t Auswahlsteuerung::*feld;
    const char16_t* name;
};
std::span<const Steuerzeile> auswahlsteuerzeilen();
