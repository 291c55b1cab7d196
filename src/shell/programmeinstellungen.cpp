/*
 * Runs once through the settings groups at start and copies what was read into the program-wide
 * variables, mixed with fixed start values. Most groups go through a local struct that is copied
 * only when its loader returns true, so a failed group leaves the variables at their initial
 * values. The sheet position and user origin are set up on the way, because the grid origin is
 * taken from them. A second, independent routine works out which part of the sheet the current
 * printer cannot reach.
 */
#include "shell/programmeinstellungen.h"

#include <QFileInfo>
#include <cmath>

#include "files/einstellungsdatei.h"
#include "files/linienmuster.h"
#include "files/zeichnungsformat.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "platform/printer.h"
#include "platform/rounding.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"

void programmeinstellungenladen() {
    zwischenablageformat = 0;
    // The texture folder of the start is the default; the texture list
    // shows what was read, the library buttons keep theirs.
    standardpfade.texturen = texturordner;
    // The loader gets the struct with the start folder already in it, and nothing is copied back
    // unless it succeeds. Only slots 1 to 3 of texturbibliotheken are written here.
    if (standardpfadeladen(standardpfade)) {
        texturordner = standardpfade.texturen;
        texturbibliotheken[1] = standardpfade.texturen1;
        texturbibliotheken[2] = standardpfade.texturen2;
        texturbibliotheken[3] = standardpfade.texturen3;
    }

    TVermassOpt v;
    if (vermassungladen(v)) {
        vermassungsoptionen = v;
        // The switches arrive packed as bits and are spread out to one entry per bit, lowest bit
        // first. A symbolschalter of 5 (binary 101) sets entries 0 and 2 to 1 and the other six to
        // 0.
        for (int b = 0; b < 8; ++b) vermassungssymbole[b] = (v.symbolschalter >> b) & 1;
        for (int b = 0; b < 3; ++b) vermassungstoleranzen[b] = (v.toleranzschalter >> b) & 1;
        symbollaenge = v.symbollaenge;
    }

    einheit = 3;
    einheitenname = QStringLiteral("m");
    einheitenfaktor = 0.001;

    dateilisteladen(zuletztgeoeffnet);
    clipboardladen();
    darstellungladen();
    // Entries whose file is gone are dropped; the rest close up in order.
    std::array<QString, zuletztgeoeffnetanzahl> bleibt;
    // n counts the kept names and never passes the end, since both arrays have the same length.
    // With A, a missing file and C, the result is A, C and empty strings behind them.
    int n = 0;
    for (const QString& name : zuletztgeoeffnet)
        if (!name.isEmpty() && QFileInfo::exists(name)) bleibt[n++] = name;
    zuletztgeoeffnet = bleibt;

    // Set before the call because stiftbreitenladen is handed this variable.
    stiftnormbreite = 1;
    stiftbreitenladen(stiftbreiten, stiftfarben, stiftnormbreite);

    TZeichenhilfen z;
    if (zeichenhilfenladen(z)) {
        editiertevermassungzeigen = z.editiertevermassungzeigen;
        symbolezeigen = z.symbolezeigen;
        platzhalterzeigen = z.platzhalterzeigen;
        aktfarbe = z.primaerfarbe;
        aktflaechenfarbe = z.sekundaerfarbe;
        koordinatenmodus = z.koordinatenmodus;
        groessenangaben = z.groessenangaben;
        fadenkreuz = z.fadenkreuz;
        referenzpunktzeigen = z.referenzpunktzeigen;
        nullpunktsichtbar = z.nullpunktsichtbar;
        blattrandzeigen = z.blattrandzeigen;
        layoutmodus = z.layoutmodus;
        rasterabstandx = z.rasterabstandx;
        rasterabstandy = z.rasterabstandy;
        rasterwinkel = static_cast<float>(z.rasterwinkel);
        rastermassstabsabhaengig = z.rastermassstabsabhaengig;
        winkelraster = z.winkelraster;
        winkelschrittweite = static_cast<float>(z.winkelschrittweite);
        winkelrasterimmer = z.winkelrasterimmer;
        orthogonal = z.orthogonal;
        laengenraster = z.laengenraster;
        fangaktiv = z.fangaktiv;
        fangradius = z.fangradius;
        fangenafap = z.fangenafap;
        fangensfap = z.fangensfap;
        fangensfsp = z.fangensfsp;
        auswahlaktivefolie = z.auswahlaktivefolie;
        auswahlsichtbarefolien = z.auswahlsichtbarefolien;
        auswahlalleplanteile = z.auswahlalleplanteile;
        planteilbeiklick = z.planteilbeiklick;
    }

    benutzerwinkel = 0.0f;

    TWerkzeugOpt w;
    if (werkzeugeinstellungenladen(w)) {
        abrundungsradius = w.abrundungsradius;
        fasenlaenge = w.fasenlaenge;
        werkzeugmarkierungblinkend = w.blinkmodus;
        werkzeugmarkierungsfarbe = w.markierungsfarbe;
    }

    akttexthoehe = 35000;

    blattlageberechnen();
    benutzerursprungsetzen();
    // The grid origin starts as a copy of the user origin, so benutzerursprungsetzen has to run
    // first.
    rasterursprungx = benutzerursprungx;
    rasterursprungy = benutzerursprungy;

    THilfslinienOpt h;
    if (hilfslinienladen(h)) {
        hilfslinienfarbe = h.farbe;
        hilfslinienstil = static_cast<std::int16_t>(h.art);
        hilfslinienteilung = static_cast<float>(h.teilung);
        hilfslinienwinkel = static_cast<float>(h.winkel);
        hilfslinienverschiebbar = h.verschiebbar;
    }
    konstruktionswinkel = 45.0;
    konstruktionsteiler = 50.0;
    mehrfachlinienladen(inidateinameholen());

    architektureinstellungenladen();
}

void druckraenderberechnen() {
    // Cleared first, so that the early returns below leave zero margins and not those of an
    // earlier sheet or printer.
    druckrandoben = druckrandunten = druckrandlinks = druckrandrechts = 0;
    // A square sheet counts as portrait, since the comparison is strict.
    const auto lage = blattbreite > blatthoehe ? platform::PageOrientation::Landscape
                                               : platform::PageOrientation::Portrait;
    try {
        const platform::PrinterPage seite = platform::printerPage(lage);
        // Guards the division in mm; the throw ends in the catch below, like a failed printer
        // query.
        if (seite.dpi <= 0) throw std::runtime_error("no resolution");
        // Converts printer dots to whole millimetres: 4960 dots at 600 dpi are 209.97 mm, which
        // rounds to 210.
        const auto mm = [&](int punkte) { return platform::round32(punkte * 25.4 / seite.dpi); };
        const int breite = mm(seite.physicalWidth), hoehe = mm(seite.physicalHeight);
        const int druckbreite = mm(seite.printableWidth), druckhoehe = mm(seite.printableHeight);
        // A sheet larger than the paper in either direction gets no margins.
        if (breite < blattbreite || hoehe < blatthoehe) return;
        if (blattbreite == druckbreite - 2 && blatthoehe == druckhoehe - 2) return;
        druckbereichpasst = 0;
        if (blattbreite > druckbreite) {
            druckrandlinks = mm(seite.offsetX);
            // The right margin is what remains, so left margin, printable width and right margin
            // add up to the sheet width. A 210 mm sheet with 200 mm printable and an offset of 4
            // mm gets 4 left and 6 right. Top and bottom work the same way.
            druckrandrechts = blattbreite - druckbreite - druckrandlinks;
        } else {
            druckbereichpasst = 1;
        }
        if (blatthoehe > druckhoehe) {
            druckrandoben = mm(seite.offsetY);
            druckrandunten = blatthoehe - druckhoehe - druckrandoben;
        } else {
            druckbereichpasst = 1;
        }
    } catch (...) {
        druckrandoben = druckrandunten = druckrandlinks = druckrandrechts = 10;
    }
}
