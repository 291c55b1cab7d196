#include "model/strukturpruefung.h"

#include <exception>

#include "model/attribute.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

namespace {

// Walks the group brackets; false when they are broken. The layer of every
// slot is read on the way, as a damaged record would show there.
bool gruppenstrukturintakt() {
    std::int32_t tiefe = 0;
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        const TObjektart art = objekttyplesen(i);
        if (art == oaGruppenanfang) ++tiefe;
        if (art == oaGruppenende && --tiefe < 0) return false;
        std::uint8_t planteil = 0;
        planteillesen(i, planteil);
    }
    return tiefe == 0;
}

// Reports a fault once per fault period and starts the emergency save.
void stoerungmelden(const QString& meldung, const QString& hinweis) {
    if (stoerunggemeldet != 1) platform::showMessage(platform::MsgIcon::Warning, meldung);
    hookrufen(shellhooks.eckpanelsetzen, hinweis, true);
    stoerunggemeldet = 1;
    notsicherung();
}

}  // namespace

QString notsicherungsdateiname() {
    return platform::folderPart(zeichnungsdateiname) + QStringLiteral("Notsicherung.qnz");
}

void strukturpruefen() {
    strukturpruefunglaeuft = 1;
    const QString datei = notsicherungsdateiname();
    bool fehler = false;
    if (speicherumbau != 1 && dateioperationlaeuft != 1 && objektanzahl > 0) {
        bool intakt = true;
        try {
            intakt = gruppenstrukturintakt();
        } catch (const std::exception&) {
            fehler = true;
            stoerungmelden(
                QStringLiteral("Schwerer Fehler in der Datenstruktur! Der Plan wird unter ") +
                    datei + QStringLiteral(" gespeichert und das Programm beendet"),
                QStringLiteral("Störung: schwerer Fehler in der Datenstruktur"));
        }
        if (!fehler && !intakt) {
            fehler = true;
            stoerungmelden(QStringLiteral("Die Gruppenstruktur der Zeichnung ist defekt! Die "
                                          "Zeichnung wird unter ") +
                               datei + QStringLiteral(" gespeichert und das Programm beendet"),
                           QStringLiteral("Störung: Gruppenstruktur defekt"));
            hookrufen(shellhooks.hauptfensterschliessen);
        }
    }
    // A fault keeps the corner panel red (set above) until a run finds none.
    if (!fehler) {
        stoerunggemeldet = 0;
        hookrufen(shellhooks.eckpanelsetzen, QString(), false);
    }
    strukturpruefunglaeuft = 0;
}

void notsicherung() {
    // The drawing is written as the user last saw it: every object alive at
    // the current step, none of the snapshot copies.
    if (notsicherungerfolgt == 1) return;
    notsicherungerfolgt = 1;
    abbruchanforderung = 1;
    const QString datei = notsicherungsdateiname();
    if (stoerunggemeldet != 1)
        platform::showMessage(platform::MsgIcon::Warning,
                              QStringLiteral("Schwerwiegender Systemfehler! Der Plan wird unter ") +
                                  datei + QStringLiteral(" gespeichert und das Programm beendet!"));
    zeichnungsdateiname = datei;
    const bool gespeichert = shellhooks.zeichnungspeichern && shellhooks.zeichnungspeichern();
    if (gespeichert) zeichnunggeaendert = 0;
    abbruchanforderung = 1;
    hookrufen(shellhooks.hauptfensterschliessen);
}

void strukturpruefung_init() {
    strukturpruefunglaeuft = 0;
    stoerunggemeldet = 0;
    notsicherungerfolgt = 0;
    abbruchanforderung = 0;
    dateioperationlaeuft = 0;
    ladenaktiv = 0;
    zeichnungsdateiname.clear();
}
