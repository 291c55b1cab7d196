// Program-wide values that the start-up of the main window establishes: the
// program's folders and files, the temporary files, the window state flags
// and the last tool of every tool group.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "model/global.h"
#include "render/schraffurneu.h"

inline std::uint8_t ntplattform = 1;
// The hatch folders and the installation number are schraffurordner,
// zeichnungsschraffurordner and schraffurkennzahl (render/schraffurneu.h).
inline QString symbolinfoordner, mehrfachlinienordner, texturordner, badsymbolordner, symbolordner;
inline QString menuedatei, bemassungsdatei, linienmusterdatei;
inline QString tempordner;
inline QString zwischenablagedatei, fremdzwischenablagedatei, temppngdatei, tempbmpdatei,
    temptifdatei;
inline std::uint8_t doppelpufferung = 1;
inline std::uint8_t fensteraktiv = 1;
inline std::uint8_t eingabepause = 0;
inline std::int32_t hilfekontext = 0;
inline std::int32_t aktivierungszaehler = 0;
inline std::uint8_t hilfsgeraden = 1;
inline std::int64_t strukturpruefungzeit = 0;
inline std::int64_t autosavezeit = 0;  // monotonic milliseconds (platform/clock.h)
inline QString autosavedatei, autosavebackupdatei;
inline double kreuzposx = -1.0, kreuzposy = -1.0;
inline std::uint8_t ringspeichergesperrt = 0;
inline std::uint8_t speichernabgebrochen = 0;
// Abort request of long operations, set from the progress window.
inline std::uint8_t vorgangabbrechen = 0;
inline std::uint8_t linealzeigen = 1, rasterzeigen = 1;
inline std::uint8_t fangenendpunkte = 0, fangenmittelpunkte = 0, fangenquadranten = 0,
                    fangenlinienschnitt = 0, fangenlinienkreisschnitt = 0, fangenkreisschnitt = 0,
                    fangenkanten = 0, fangenpolygonlinienschnitt = 0, fangenpolygonschnitt = 0;

// The last tool of each tool group, restored by the group buttons.
inline std::int32_t letzteswerkzeuglinien = 1, letzteswerkzeugflaechen = 9,
                    letzteswerkzeugtrimmen = 101, letzteswerkzeugkonstruktion = 200,
                    letzteswerkzeugbemassung = 301, letzteswerkzeugverlauf = 400,
                    letzteswerkzeugbitmap = 450, letzteswerkzeugtext = 500,
                    letzteswerkzeugarchitektur = 701, letzteswerkzeughilfslinien = 802,
                    letzteswerkzeugnullpunkt = 132;

// Pressed states of the nine snap buttons and the eleven visibility buttons,
// in the order of their settings keys.
inline std::array<std::uint8_t, 9> fangenknoepfe{};
inline std::array<std::uint8_t, 11> sichtbarknoepfe{};
inline const std::array<const char16_t*, 9> fangenknopfhinweise{
    u"Fangen auf Endpunkten",
    u"Fangen auf Mittelpunkten",
    u"Fangen auf Quadrantenpunkten",
    u"Fangen auf Schnittpunkten zwischen Linien",
    u"Fangen auf Schnittpunkten zwischen Linien und Kreisen",
    u"Fangen auf Schnittpunkten zwischen Kreisen",
    u"Fangen auf Kanten",
    u"Fangen auf Schnittpunkten zwischen Linien und Polygonkante",
    u"Fangen auf Schnittpunkten zwischen Polygonkanten"};
inline const std::array<const char16_t*, 11> sichtbarknopfhinweise{u"Randlineale",
                                                                   u"Raster",
                                                                   u"Hilfslinien sichtbar",
                                                                   u"Flächen sichtbar",
                                                                   u"Schraffuren sichtbar",
                                                                   u"Text sichtbar",
                                                                   u"Bemaßung sichtbar",
                                                                   u"Grafiken sichtbar",
                                                                   u"Stifteigenschaften sichtbar",
                                                                   u"Verläufe sichtbar",
                                                                   u"Texturen sichtbar"};

// The product name and version in the title bar.
inline const QString programmtitel = QStringLiteral("Quarnel 5.0");
