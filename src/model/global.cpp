/*
 * Fills and resets the shared drawing state: the layer tables, the current layer and sublayer, the
 * view, the sheet position and the line-pattern tables. A full reset leaves no current layer;
 * planteileneu then empties the layer tables again and builds the first usable layer. Objects read
 * their scale through planteilmassstablesen, and a Massstabwechsel puts that scale into the shared
 * zeichnungsmassstab for as long as it lives.
 */
#include "model/global.h"

#include "model/systemtexte.h"
#include "platform/rounding.h"

void linienmusterinit() {
    speicherzaehler = 0;
    // Cells 7 to 12 of this pattern, its length and its fixed flag keep their values.
    const std::uint8_t zellen[6] = {0x1A, 0x02, 0x1A, 0x02, 0x1A, 0x02};
    for (int c = 0; c < 6; ++c) komplexmusterzellen[0][c] = zellen[c];
}

QString neuerplanteilname(int planteil) { return systemtext(60042) + QString::number(planteil); }
QString neuerfolienname(int folie) { return systemtext(60043) + QString::number(folie); }

// Has no range check, so planteil must be 1..64. The active sublayer becomes 1, but that sublayer
// exists only after folieanlegen(planteil, 1).
void planteilanlegen(int planteil) {
    planteilnamen[planteil] = neuerplanteilname(planteil);
    planteilsichtbar[planteil] = 1;
    planteilgeschuetzt[planteil] = 0;
    planteilmassstab[planteil] = 0.0;
    aktivefolie[planteil] = 1;
}

void folieanlegen(int planteil, int folie) {
    folienamen[planteil][folie] = neuerfolienname(folie);
    foliesichtbar[planteil][folie] = 1;
    foliegeschuetzt[planteil][folie] = 0;
}

namespace {

// folienanzeigemodus is not cleared here: planteileneu keeps it, and global_init resets it
// separately.
void planteiletabellenleeren() {
    for (auto& n : planteilnamen) n.clear();
    for (auto& zeile : folienamen)
        for (auto& n : zeile) n.clear();
    planteilsichtbar = {};
    planteilgeschuetzt = {};
    planteilmassstab = {};
    aktivefolie = {};
    foliesichtbar = {};
    foliegeschuetzt = {};
}

}  // namespace

void planteileneu() {
    planteiletabellenleeren();
    aktplanteil = 0;
    aktfolie = 0;
    planteilanlegen(1);
    folieanlegen(1, 1);
    // Set only once layer 1 and sublayer 1 exist; until then 0 stands for no current layer.
    aktplanteil = 1;
    aktfolie = 1;
}

void blattlageberechnen() {
    // Centres the sheet: a world 1000 wide and a sheet 400 wide give 500 - 200 = 300. A sheet
    // larger than the world gives a negative edge.
    blattlinks = platform::round32(weltbreite / 2.0 - blattbreite / 2.0);
    blattoben = platform::round32(welthoehe / 2.0 - blatthoehe / 2.0);
}

double planteilmassstablesen(int planteil) {
    // The range test comes first, so an invalid layer number never indexes the table and gets the
    // drawing scale.
    if (planteil >= 1 && planteil <= maxplanteile && planteilmassstab[planteil] != 0.0)
        return planteilmassstab[planteil];
    return zeichnungsmassstab;
}

// alt_ takes the old scale before the body overwrites it. Nested guards must end in reverse order,
// as local objects do.
Massstabwechsel::Massstabwechsel(int planteil) : alt_(zeichnungsmassstab) {
    zeichnungsmassstab = planteilmassstablesen(planteil);
}

void global_init() {
    planteiletabellenleeren();
    folienanzeigemodus = {};
    planteilanzeigemodus = planteilgrau = foliegrau = 0;
    aktplanteil = aktfolie = 0;
    aktfarbe = 0;
    sammelaenderung = 0;
    aktlinientyp = 0;
    aktstift = 0;
    objektfarbe = 0;
    // With factor 0 every screen point maps to the origin, so a view must be set before
    // coordinates are converted.
    zoomfaktor = 0.0;
    ursprungx = ursprungy = ursprungz = 0;
    zeichnungsmassstab = einheitenfaktor = 0.0;
    weltbreite = welthoehe = blattbreite = blatthoehe = blattlinks = blattoben = 0;
    einheit = 0;
    einheitenname.clear();
    stiftbreiten = {};
    stiftfarben = {};
    fangradius = 0;
    aktwerkzeug = 0;
    klickschritt1 = klickschritt2 = klickschritt3 = klickschritt4 = klickschritt5 = 0;
    strgtaste = umschalttaste = 0;
    flaechenzeigen = schraffurenzeigen = beschriftungenzeigen = vermassungzeigen = 0;
    bitmapszeigen = verlaeufezeigen = blattrandzeigen = stiftbreitenzeigen = 0;
    hilfslinienzeigen = editiertevermassungzeigen = platzhalterzeigen = 0;
    linienzeigen = symbolezeigen = transparenzzeigen = 0;
    markierungsfarbe = aufgezogenerrahmenzeigen = markierungsfarbeaus = symbolvorschauaktiv = 0;
    druckaktiv = exportaktiv = werkzeugmarkierung = 0;
    werkzeugmarkierungsfarbe = 0;
    infodialogoffen = bildaufbauaktiv = speicherumbau = 0;
    vorganglaeuft = abbruchflag = 0;
    nurfolieverschieben = 0;
    undotiefe = 0;
    sicherungswerkzeug = 0;
    gruppeohnemarkierung = 0;
    gewaehltesobjekt1 = gewaehltesobjekt2 = bildobjekt = bearbeiteterfliestext = 0;
    // Not 0.0, because that is a real pixel position.
    vorschaux = vorschauy = -1.0;
    auswahlxmin = auswahlymin = auswahlxmax = auswahlymax = 0.0;
    neuzeichnenlinks = neuzeichnenoben = neuzeichnenrechts = neuzeichnenunten = 0;
    teilneuzeichnen = neuzeichnenlaeuft = 0;
    // The tables are listed by address; a braced list of the arrays themselves would hold copies.
    for (auto* t : {&fliestextzeilen, &fliestextformate, &fliestextpufferzeilen,
                    &fliestextpufferformate})
        for (auto& z : *t) z.clear();
    strichmusterlaengen = {};
    strichmusterstriche = {};
    strichmusterzellen = {};
    strichmusterzellenanzahl = {};
    for (auto& n : eigenestrichmusternamen) n.clear();
    for (auto& n : linienmusternamen) n.clear();
    // This also wipes the cells that linienmusterinit sets, so that function has to run after this
    // reset.
    komplexmusterzellen = {};
    komplexmusterlaengefest = {};
    komplexmusterlaenge = {};
    zellenmusterwort = {};
    speicherzaehler = 0;
}
