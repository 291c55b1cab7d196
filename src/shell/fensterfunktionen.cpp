#include "shell/fensterfunktionen.h"

#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/flaechen.h"

void modellstarten() {
    systemtexteladen();
    global_init();
    ursprungz = 0;
    undotiefe = 50;
    weltbreite = 10000;
    welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    zeichnungsmassstab = 100.0;
    einheitenfaktor = 0.001;
    einheit = 3;
    einheitenname = QStringLiteral("m");
    zoomfaktor = 1.0;
    aktstift = 1;
    aktlinientyp = 1;
    linienzeigen = 1;
    objektspeicher_init();
    // From here on an out-of-memory growth or a broken store ends in the
    // emergency save through the drawing writer.
    zeichnungsdateien_init();
    undotiefe = 10;  // the first showing of the main window
}

void zeichnungneu() {
    undo_init();
    alleobjekteloeschen();
    objektspeicher_init();
    // What belongs to the drawing goes with it, or a new drawing saved at
    // once would carry the old one's hatches, textures, views and data.
    griffeangezeigt = 0;
    teilneuzeichnen = 0;
    projektdaten_init();
    texturliste.clear();
    bildtexturnamen.clear();
    bildschraffurnamen.clear();
    ansichten = {};
    for (QString& n : ansichtsnamen) n.clear();
    // The last pick's candidates are slots of the old store.
    trefferliste = {};
    trefferanzahl = 1;
    trefferindex = 1;
    planteileneu();
    planteilanzeigemodus = 0;
    folienanzeigemodus = {};
    benutzerursprungsetzen();
    zeichnunggeaendert = 0;
}
