// The start-up settings loader: every settings value of the run reaches its
// program-wide variable, the rest get their fixed start values. And the
// unprintable margins of the current printer for the sheet.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "files/einstellungsgruppen.h"
#include "model/auswahlvorschau.h"
#include "model/global.h"  // hilfslinienverschiebbar

// Drawing aids (read from "Zeichenhilfen").
inline std::uint8_t koordinatenmodus = 1;
inline std::uint8_t groessenangaben = 1;
inline std::uint8_t fadenkreuz = 1;
inline std::uint8_t referenzpunktzeigen = 1;
inline std::uint8_t nullpunktsichtbar = 1;
inline double rasterabstandx = 10.0;
inline double rasterabstandy = 10.0;
inline std::uint8_t rastermassstabsabhaengig = 0;
inline std::uint8_t winkelraster = 0;
inline float winkelschrittweite = 15.0f;
inline std::uint8_t winkelrasterimmer = 0;
inline std::uint8_t orthogonal = 0;
inline std::uint8_t laengenraster = 0;
inline std::uint8_t fangaktiv = 1;
inline std::uint8_t fangenafap = 1, fangensfap = 1, fangensfsp = 1;
inline std::uint8_t auswahlaktivefolie = 1, auswahlsichtbarefolien = 1, auswahlalleplanteile = 0,
                    planteilbeiklick = 1;

// Tools: fillet radius and chamfer length (mm), marking of picked objects.
inline double abrundungsradius = 5.0;
inline double fasenlaenge = 5.0;
inline std::uint8_t werkzeugmarkierungblinkend = 0;

// Help lines.
inline std::int32_t hilfslinienfarbe = 0;
inline std::int16_t hilfslinienstil = 5;
inline float hilfslinienteilung = 50.0f;
inline float hilfslinienwinkel = 45.0f;
// hilfslinienverschiebbar: model/global.h

// Dimension defaults as the dimension tools read them.
inline TVermassOpt vermassungsoptionen;
inline std::array<std::uint8_t, 8> vermassungssymbole{};
inline std::array<std::uint8_t, 3> vermassungstoleranzen{};

// Saving options (the automatic save reads them).
inline std::uint8_t autosaveaktiv = 1;
inline std::int32_t autosaveintervall = 600000;
inline std::uint8_t sicherheitskopieanlegen = 1;
inline std::uint8_t autosaveloeschen = 0;
inline std::uint8_t beiprogrammende = 1;  // 0 save, 1 ask, 2 do not save
inline std::uint8_t dxfschraffur = 1, dxfhilfslinien = 1, dxfunsichtbar = 1;
inline std::uint8_t autosaveeigenerordner = 0;
inline QString autosaveordner;
// 1 while an automatic save runs (the save command then writes the copy).
inline std::uint8_t autosavelaeuft = 0;

// Default folders and the remaining holding values of the start.
inline TStandardpfade standardpfade;
inline std::uint8_t zwischenablageformat = 0;
inline constexpr std::array<std::int64_t, 8> standardtexthoehen{18000, 25000,  35000,  50000,
                                                                70000, 100000, 140000, 200000};
inline std::int64_t akttexthoehe = 35000;

// Unprintable margins of the sheet on the current printer (mm).
inline std::int32_t druckrandoben = 0, druckrandunten = 0, druckrandlinks = 0, druckrandrechts = 0;
// druckbereichpasst (the sheet fits the printable area) is the print job's.

// Reads the settings groups of the start into their variables, in the fixed
// order; a value that fails keeps its default and the rest are read.
void programmeinstellungenladen();

// The margins of the current printer for the sheet blattbreite x blatthoehe;
// 10 mm on every edge when the printer cannot be asked.
void druckraenderberechnen();
