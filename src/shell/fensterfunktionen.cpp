#include "shell/fensterfunktionen.h"

#include "files/zeichnungspeichern.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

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
    planteileneu();
    planteilanzeigemodus = 0;
    folienanzeigemodus = {};
    benutzerursprungsetzen();
    zeichnunggeaendert = 0;
}
