/*
 * Resets the model by calling the units' own start routines in one fixed sequence; the state lives
 * in globals, so nothing is returned.
 */
#include "model/modell.h"

#include "model/konstruktion.h"

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/berechnungen.h"
#include "model/duplikate.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/strukturpruefung.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/wandgeometrie.h"

void modell_init() {
    global_init();
    systemtexteladen();
    // Assigned after global_init, so 1 and 10 replace whatever that call leaves in these two
    // globals.
    zoomfaktor = 1;
    undotiefe = 10;
    undo_init();
    alleobjekteloeschen();
    objektspeicher_init();
    raumindex_init();
    planteileneu();
    attribute_init();
    gruppen_init();
    berechnungen_init();
    kurven_init();
    textbildobjekte_init();
    vermassung_init();
    // The text anchor masstextankerx/y is an inline global that outlives a drawing; without this
    // call a second modell_init in one process would keep the last measured text's corner.
    massgeometrie_init();
    strukturpruefung_init();
    anwaehlbar_init();
    auswahl_init();
    anklicken_init();
    auswahlbefehle_init();
    duplikate_init();
    // Construction operations of the trimming and construction tools.
    konstruktion_init();
    wandgeometrie_init();
}
