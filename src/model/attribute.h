// Object attributes: one reader and one setter per attribute that several
// kinds share (layer and sublayer, colour, pen, line type, hatch, border,
// texture, transparency, gradient colours), whichever record they live in;
// the colours an object is actually drawn with; and the setters that change
// an attribute of the whole selection as one undo step.
//
// Owns the used-hatch and texture name lists, the name chosen in the hatch
// dialog, markierungsfarbeaktiv and transparenzvorhanden. Reads the display
// switches and layer tables of global.h and the per-slot flags of the store.
// Callers pass slot numbers; a slot outside 1..objektende, or of a kind
// without the attribute, reads the fallback and is not changed.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "model/objektdaten.h"

// Names of the hatches used in the drawing (schraffursetzen adds to it).
inline QStringList bildschraffurnamen;
// Texture names of the drawing; texture number n is entry n - 1.
inline QStringList bildtexturnamen;
// The hatch chosen in the hatch dialog; the dialog sets it, and
// auswahlschraffursetzen gives it to the selection.
inline QString gewaehlteschraffurname;

// 1 when an object drawn on the last tested canvas needs transparency.
inline std::uint8_t transparenzvorhanden = 0;
// 1 when the last anzeigefarbelesen gave the selection colour.
inline std::uint8_t markierungsfarbeaktiv = 0;

// Puts every variable of this unit back to its start state.
void attribute_init();

// Makes a hatch name usable in a file name, in place.
void clrschraffurbezeichnung(QString& name);

// ---- Readers and setters ----------------------------------------------------

// Sublayer / layer byte; a stored 0 reads as 1, kinds without one give
// aktfolie / aktplanteil.
void folielesen(std::int32_t slot, std::uint8_t& folie);
void planteillesen(std::int32_t slot, std::uint8_t& planteil);
void planteilsetzen(std::int32_t slot, std::uint8_t planteil);
void foliesetzen(std::int32_t slot, std::uint8_t folie);

void farbelesen(std::int32_t slot, std::int32_t& farbe);
void farbesetzen(std::int32_t slot, std::int32_t farbe);
void objektfarbesetzen(std::int32_t slot, std::int32_t farbe);

void stiftlesen(std::int32_t slot, std::uint8_t& stift);
void stiftsetzen(std::int32_t slot, std::uint8_t stift);

// The line type as the dialogs show it while an information dialog is open
// and no redraw runs; the stored value otherwise.
void linientyplesen(std::int32_t slot, TLinientyp& typ);
void linientypsetzen(std::int32_t slot, TLinientyp typ);
bool hilfsliniepruefen(std::int32_t slot);
// True when a live object has a line type beyond 90 (newer file sub-version).
bool linientypenpruefen();

// What farbelesen, planteillesen, folielesen, stiftlesen and linientyplesen
// give, in one look-up of the slot (the drawing writer reads all of them for
// every object). farbe is left as it was for kinds without a colour.
struct Strichattribute {
    std::int32_t farbe = 0;
    std::uint8_t planteil = 0, folie = 0, stift = 0;
    TLinientyp linientyp = 0;
};
void strichattributelesen(std::int32_t slot, Strichattribute& a);

void flaechesetzen(std::int32_t slot);
void flaecheaufheben(std::int32_t slot);

void schraffursetzen(std::int32_t slot, QString name);
void schraffurlesen(std::int32_t slot, QString& name);

void randsetzen(std::int32_t slot, std::uint8_t rand);
void randlesen(std::int32_t slot, std::uint8_t& rand);
void randfarbesetzen(std::int32_t slot, std::int32_t farbe);
void randfarbelesen(std::int32_t slot, std::int32_t& farbe);

// number < 0 and scale 0 leave the stored value.
void textursetzen(std::int32_t slot, std::int16_t nummer, std::uint8_t skalierung);
// A scale of 0 reads as 100.
void texturlesen(std::int32_t slot, std::int16_t& nummer, std::uint8_t& skalierung);

void transparenzsetzen(std::int32_t slot, std::uint8_t wert);
void transparenzlesen(std::int32_t slot, std::uint8_t& wert);

// ---- Display colours ----------------------------------------------------------

// The colour the object is drawn with: selection colour, stored or pen
// colour, greying of other layers and sublayers, tool highlight. Called by
// the renderer for every object.
void anzeigefarbelesen(std::int32_t slot, std::int32_t& farbe);
void randanzeigefarbelesen(std::int32_t slot, std::int32_t& farbe);
void verlaufanzeigefarbenlesen(std::int32_t slot, std::int32_t& farbe1, std::int32_t& farbe2);

// ---- Selection-wide setters (one undo step each) ----------------------------

void auswahlstiftsetzen();
void auswahlschraffursetzen();
void auswahltransparenzsetzen(std::uint8_t wert);
void auswahlverlauffarbensetzen(std::int32_t farbe1, std::int32_t farbe2);
void auswahltextursetzen(std::int16_t nummer, std::uint8_t skalierung, std::uint8_t alle);

// Erases the cursor cross and asks the next full redraw to repaint only the
// selection box.
void teilneuzeichnenvorbereiten();
