// The groups of the settings file, one reader (…laden) and one writer
// (…speichern) each. Readers fill a record or the variables below and keep
// the default of every key that is missing or does not convert; writers
// write the keys in their fixed order. Both return false when there is no
// settings path (then nothing is touched) and writers also when the file
// could not be written.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "model/global.h"
#include "render/drucken.h"

// Drawing options defaults (section "Projektoptionen").
struct TProjektopt {
    std::int16_t blattbreite = 0;
    std::int16_t blatthoehe = 0;
    std::uint8_t einheit = 0;
    QString einheitenname;
    double einheitenfaktor = 0.0;
    double massstab = 0.0;
};

// Saving options (section "Speichern").
struct TSpeicherOptionen {
    std::uint8_t autosaveaktiv = 0;
    std::int32_t intervall = 0;  // milliseconds
    std::uint8_t sicherheitskopie = 0;
    std::uint8_t autosaveloeschen = 0;
    std::int32_t beiprogrammende = 0;  // 0 save, 1 ask, 2 do not save
    std::uint8_t dxfschraffur = 0;
    std::uint8_t dxfhilfslinien = 0;
    std::uint8_t dxfunsichtbar = 0;
    std::uint8_t eigenerordner = 0;
    QString ordner;
};

// Dimension defaults (section "Vermassung").
struct TVermassOpt {
    std::uint8_t architektenstil = 0;
    std::uint8_t textautomatisch = 0;
    float masslinienueberstand = 0.0f;
    std::uint8_t masslinienstift = 0;
    std::uint8_t hilfslinienstift = 0;
    float hilfslinienlaenge = 0.0f;
    float hilfslinienueberstand = 0.0f;
    float begrenzungsgroesse = 0.0f;
    std::uint8_t begrenzungsstift = 0;
    double symbollaenge = 0.0;
    float texthoehe = 0.0f;
    float toleranztexthoehe = 0.0f;
    QString schrift;
    std::int32_t editfarbe = 0;
    std::uint8_t editdrucken = 0;
    std::uint8_t texthoeheabhaengig = 0;
    double masslinienabstand = 0.0;
    std::uint8_t textposition = 0;
    std::uint8_t symbolschalter = 0;
    std::uint8_t toleranzschalter = 0;
    QString toleranz1;
    QString toleranz2;
    double mlabstand = 0.0;
    std::uint8_t ende = 0;
};

// Drawing aids (section "Zeichenhilfen").
struct TZeichenhilfen {
    std::uint8_t koordinatenmodus = 0;
    std::uint8_t groessenangaben = 0;
    std::uint8_t fadenkreuz = 0;
    std::uint8_t nullpunktsichtbar = 0;
    std::uint8_t blattrandzeigen = 0;
    std::uint8_t layoutmodus = 0;
    double rasterabstandx = 0.0;
    double rasterabstandy = 0.0;
    double rasterwinkel = 0.0;
    std::uint8_t rastermassstabsabhaengig = 0;
    std::uint8_t winkelraster = 0;
    double winkelschrittweite = 0.0;
    std::uint8_t winkelrasterimmer = 0;
    std::uint8_t orthogonal = 0;
    std::uint8_t laengenraster = 0;
    std::uint8_t fangaktiv = 0;
    std::uint8_t fangradius = 0;
    std::uint8_t fangenafap = 0;
    std::uint8_t fangensfap = 0;
    std::uint8_t fangensfsp = 0;
    std::uint8_t auswahlaktivefolie = 0;
    std::uint8_t auswahlsichtbarefolien = 0;
    std::uint8_t auswahlalleplanteile = 0;
    std::uint8_t planteilbeiklick = 0;
    std::uint8_t editiertevermassungzeigen = 0;
    std::uint8_t symbolezeigen = 0;
    std::uint8_t platzhalterzeigen = 0;
    std::int32_t primaerfarbe = 0;
    std::int32_t sekundaerfarbe = 0;
    std::uint8_t referenzpunktzeigen = 0;
};

struct TWerkzeugOpt {
    double abrundungsradius = 0.0;
    double fasenlaenge = 0.0;
    std::uint8_t blinkmodus = 0;
    std::int32_t markierungsfarbe = 0;
    std::uint8_t nuraktive = 0;
};

struct TFreihandOpt {
    double ueberstandrelativ = 0.0;
    double ueberstandabsolut = 0.0;
    double auslenkung = 0.0;
    double faktor = 0.0;
    std::uint8_t relativerueberstand = 0;
    std::uint8_t beschleunigt = 0;
};

struct THilfslinienOpt {
    std::int32_t art = 0;
    std::uint8_t verschiebbar = 0;
    std::int32_t farbe = 0;
    double teilung = 0.0;
    double winkel = 0.0;
};

struct TBildexportOpt {
    std::int32_t breite = 0;
    std::int32_t hoehe = 0;
    std::uint8_t aufloesung = 0;
    std::uint8_t format = 0;
    std::uint8_t farben = 0;
    std::uint8_t qualitaet = 0;
};

struct TImportOpt {
    std::int32_t einheitindex = 0;
    double faktor = 0.0;
};

// The eleven default folders and the two macro files of "Standardpfade".
struct TStandardpfade {
    QString zeichnung, import, bitmaps, symbole, bibliothek1, bibliothek2, bibliothek3, texturen,
        texturen1, texturen2, texturen3, kmq, autostart;
};

// Values the settings fill directly, shown and edited by the main window's
// panels and the option dialogs.
inline constexpr int zuletztgeoeffnetanzahl = 6;
inline std::array<QString, zuletztgeoeffnetanzahl> zuletztgeoeffnet;  // 0 = most recent
inline std::uint8_t stiftnormbreite = 1;
inline std::uint8_t wandstift = 3, tuerstift = 3, fensterstift = 3, nischenstift = 3,
                    nischenstil = 1, wandstil = 1, bruestungsstift = 3;
inline std::uint8_t updatepruefung = 0;
inline std::uint8_t eigenschaftenuebernehmen = 0;  // "Eigenschaften übernehmen"
// The four fields of the help-line and construction panels.
inline double hilfslinienabstand = 1.0, konstruktionsabstand = 1.0, konstruktionswinkel = 45.0,
              konstruktionsteiler = 50.0;
// "Texteinstellungen" and the switches kept with the snap buttons.
inline QString deffontname = QStringLiteral("Arial");
inline QString deftexthoehe = QStringLiteral("3,5");
inline QString zeilenbreite = QStringLiteral("150");
inline QString zeilenabstand = QStringLiteral("100");
inline QString absatzformat = QStringLiteral("4");
inline std::int32_t editorzoom = 5;
inline std::int32_t textfarbe1 = 0, textfarbe2 = 0;
inline std::uint8_t umfangangeben = 0, symbolkatalogzeigen = 0, gruppenmitnamen = 1,
                    druckenkeinehilfslinien = 0, zoommausrad = 1;
// Architecture panel: the three box texts (cm) and the values (mm).
inline QString wandtext = QStringLiteral("36.5"), tuertext = QStringLiteral("101"),
               fenstertext = QStringLiteral("126");
inline double wanddicke = 365.0, tuerbreite = 1010.0, fensterbreite = 1260.0;
inline std::uint8_t wandschraffiert = 1;
// Dimension values outside the record.
inline std::uint8_t auchbeimmessen = 0, vortextflag = 0, nachtextflag = 0;
inline double fensterhoehe = 1000.0;
inline std::int16_t messtexthoehe = 16;
inline QString vortext, nachtext;
inline QString aktiverdrucker;  // "Aktiver Drucker)"
// The print options read with the saving options live with the print job
// (render/drucken.h).
inline std::uint8_t planexportaktiv = 0;
inline std::int32_t importfilter = 1;
inline std::int32_t zwischenablageexport = 0;
// Display colours: crosshair, reference point, objects while drawing.
inline std::int32_t fadenkreuzfarbe = 0, referenzpunktfarbe = 0, zeichenobjektfarbe = 2;
// Layer activation dialog.
inline std::int32_t objekttransfer = 0;
inline std::uint8_t objekteanpassen = 1, objektekopieren = 1;

bool standardpfadeladen(TStandardpfade& p);
bool standardpfadespeichern(const TStandardpfade& p);
bool dateilisteladen(std::span<QString> liste);
bool dateilistespeichern(std::span<const QString> liste);
bool zeichenhilfenladen(TZeichenhilfen& z);
bool zeichenhilfenspeichern(const TZeichenhilfen& z);
bool stiftbreitenladen(std::array<std::int64_t, maxstifte + 1>& breiten,
                       std::array<std::int32_t, maxstifte + 1>& farben, std::uint8_t& normbreite);
bool stiftbreitenspeichern(const std::array<std::int64_t, maxstifte + 1>& breiten,
                           const std::array<std::int32_t, maxstifte + 1>& farben,
                           std::uint8_t normbreite);
bool werkzeugeinstellungenladen(TWerkzeugOpt& w);
bool werkzeugeinstellungenspeichern(const TWerkzeugOpt& w);
bool hilfslinienladen(THilfslinienOpt& h);
bool hilfslinienspeichern(const THilfslinienOpt& h);
bool graueinstellungenladen(std::uint8_t& folien, std::uint8_t& planteile);
bool graueinstellungenspeichern(std::uint8_t folien, std::uint8_t planteile);
// The down states of a row of tool buttons, key "Button" + position.
bool fangenbuttonsladen(const QString& sektion, std::span<std::uint8_t> gedrueckt);
bool fangenbuttonsspeichern(const QString& sektion, std::span<const std::uint8_t> gedrueckt);
bool sichtbarbuttonsladen(const QString& sektion, std::span<std::uint8_t> gedrueckt);
bool sichtbarbuttonsspeichern(const QString& sektion, std::span<const std::uint8_t> gedrueckt);
bool undoschrittespeichern(std::uint8_t tiefe);
bool architektureinstellungenladen();
bool architektureinstellungenspeichern();

bool projektoptionenladen(TProjektopt& p);
bool projektoptionenspeichern(const TProjektopt& p);
bool vermassungladen(TVermassOpt& v);
bool vermassungspeichern(const TVermassOpt& v);
bool speicheroptionenladen(TSpeicherOptionen& s);
bool speicheroptionenspeichern(const TSpeicherOptionen& s);
bool freihandladen(TFreihandOpt& f);
bool freihandspeichern(const TFreihandOpt& f);
bool bildexportladen(TBildexportOpt& b);
bool bildexportspeichern(const TBildexportOpt& b);
bool importskalierungladen(TImportOpt& i);
bool importskalierungspeichern(const TImportOpt& i);
bool clipboardladen();
bool clipboardspeichern();
bool darstellungladen();
bool darstellungspeichern();
bool ebeneaktivierenladen();
bool ebeneaktivierenspeichern();
