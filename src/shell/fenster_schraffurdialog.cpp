// The hatch dialog's menu command and the restart of the program, which a
// new installation number needs.
#include <QAction>
#include <QLabel>
#include <QProcess>

#include "dialogs/schraffurdialog.h"
#include "files/einstellungsdatei.h"
#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

void TFenster::Schraffur1Click() {
    if (!schraffur_dlg) return;
    schraffur_dlg->Einheiten_Referenz->setText(einheitenname);
    schraffur_dlg->einheitenfaktor = einheitenfaktor;
    platform::execDialog(*schraffur_dlg);
}

void TFenster::Reset1Click() {
    if (dateioperationlaeuft) return;
    if (statusanzeige) statusanzeige->setText(QStringLiteral("Das Programm wird neu gestartet..."));
    pause(1);
    if (zeichnunggeaendert == 1) {
        const QAction* s = aktion(QStringLiteral("Sichern1"));
        if (s && s->isEnabled())
            Sichern1Click();
        else
            Sichernunter1Click();
    }
    try {
        Aufraeumen();
    } catch (...) {
    }
    const QStringList argumente{QStringLiteral("RESET")};
    if (neustartausfuehren)
        neustartausfuehren(programmdatei, argumente);
    else
        QProcess::startDetached(programmdatei, argumente);
    // The settings are written: this instance ends without asking again.
    beendet_ = true;
    close();
}
