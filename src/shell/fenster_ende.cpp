// Shut-down: the close query with its save decision and the settings of
// the run.
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "files/autosicherung.h"
#include "files/einstellungsdatei.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/benutzerursprung.h"
#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "render/renderzustand.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/zwischenablage.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

// Goes through closeEvent, so the menu command asks the same questions as the window's own close
// button.
void TFenster::Beenden1Click() {
    close();
}

// Returns true when the window may close, and by then the leftovers are deleted and the settings
// written. False comes back only before that, with nothing removed. closeEvent therefore runs it
// no further once it has returned true.
bool TFenster::FormCloseQuery() {
    // Cleared first, or a save dialog cancelled earlier in the run would still block this close at
    // the test below.
    speichernabgebrochen = 0;
    const auto speichern = [this] {
        const QAction* s = aktion(QStringLiteral("Sichern1"));
        // With the command disabled, as after opening a backup copy, the save has to ask for a
        // name.
        if (s && s->isEnabled())
            Sichern1Click();
        else
            Sichernunter1Click();
        // A save that failed keeps the drawing open and changed.
        return gespeichert;
    };
    bool darf = true;
    // An unchanged drawing closes without a question, and so does a changed one with
    // beiprogrammende at 2. The value 1 asks, and the remaining values save unasked. For example,
    // a changed drawing with 0 goes straight to speichern, and the window closes only if
    // gespeichert is true afterwards.
    if (zeichnunggeaendert == 0 || beiprogrammende == 2) {
        darf = true;
    } else if (beiprogrammende == 1) {
        const auto antwort = platform::showMessage(
            platform::MsgIcon::Question, stringtabelle(60000), platform::MsgButtons::YesNoCancel);
        // Yes closes only after a successful save, No closes without one, and Cancel keeps the
        // window open.
        if (antwort == platform::MsgResult::Yes)
            darf = speichern();
        else
            darf = antwort == platform::MsgResult::No;
    } else {
        darf = speichern();
    }
    // Cancelling the name dialog sets this flag, which overrides what the branches above decided.
    if (speichernabgebrochen) darf = false;
    if (!darf) return false;

    // The close is settled from here on, which is why deleting starts only now.
    programmresteloeschen(programmdatei);
    // The copies stay when vorgangabbrechen is set; the called method also has its own conditions
    // and may keep them.
    if (vorgangabbrechen == 0) autosavekopienloeschen();
    // The two arguments after -s must both be whole numbers. With -s at index 1 these are entries
    // 2 and 3; an entry past the end reads as empty and fails the conversion. Then the settings
    // are written and the close goes on at once, skipping the steps below.
    const int s = IsInCommandLine(QStringLiteral("-s"));
    if (s >= 0) {
        bool ok1 = false, ok2 = false;
        programmargumente.value(s + 1).toInt(&ok1);
        programmargumente.value(s + 2).toInt(&ok2);
        if (!ok1 || !ok2) {
            Aufraeumen();
            return true;
        }
        wartecursor(1);
        wartecursor(0);
    }
    // The DXF bridge's temporary file lives in our own temporary folder.
    if (!tempordner.isEmpty()) {
        // The check for an empty folder matters, as the bare file name would otherwise be looked
        // up in the current directory.
        const QString mba = tempordner + QStringLiteral("TMPDXF00.MBA");
        if (QFileInfo::exists(mba)) QFile::remove(mba);
    }
    zwischenablageaufraeumen();
    // The result is ignored: settings that cannot be written bring up a message but do not keep
    // the window open.
    Aufraeumen();
    return true;
}

// Writes the settings group by group from the current global values. Returns true only if each
// group was written.
bool TFenster::Aufraeumen() {
    // Without a settings file name it gives up silently; the error message is for failed writes
    // only.
    if (inidateinameholen().isEmpty()) return false;
    bool alle = true;
    // Runs one group and notes a false result or an exception in alle, which is never set back to
    // true. If the third group throws, the fourth and later ones are still written.
    const auto gruppe = [&alle](const auto& schreiben) {
        try {
            if (!schreiben()) alle = false;
        } catch (...) {
            alle = false;
        }
    };
    gruppe([] {
        // The buttons as they are now, not as they were read at the start.
        fangenknoepfe = {fangenendpunkte,     fangenmittelpunkte,         fangenquadranten,
                         fangenlinienschnitt, fangenlinienkreisschnitt,   fangenkreisschnitt,
                         fangenkanten,        fangenpolygonlinienschnitt, fangenpolygonschnitt};
        return fangenbuttonsspeichern(QStringLiteral("FangenButtons"), fangenknoepfe);
    });
    gruppe([] {
        THilfslinienOpt h;
        h.art = hilfslinienstil;
        h.verschiebbar = hilfslinienverschiebbar;
        h.farbe = hilfslinienfarbe;
        h.teilung = hilfslinienteilung;
        h.winkel = hilfslinienwinkel;
        return hilfslinienspeichern(h);
    });
    gruppe([] {
        TWerkzeugOpt w;
        w.abrundungsradius = abrundungsradius;
        w.fasenlaenge = fasenlaenge;
        w.blinkmodus = werkzeugmarkierungblinkend;
        w.markierungsfarbe = werkzeugmarkierungsfarbe;
        // Stored as 0 whatever the state of the run.
        w.nuraktive = 0;
        return werkzeugeinstellungenspeichern(w);
    });
    gruppe([] {
        // Filled by position too: a switch added in the middle would shift the meaning of those
        // after it.
        sichtbarknoepfe = {linealzeigen,     rasterzeigen,      hilfslinienzeigen,
                           flaechenzeigen,   schraffurenzeigen, beschriftungenzeigen,
                           vermassungzeigen, bitmapszeigen,     stiftbreitenzeigen,
                           verlaeufezeigen,  texturenzeigen};
        return sichtbarbuttonsspeichern(QStringLiteral("SichtbarButtons"), sichtbarknoepfe);
    });
    // Runs after the save made on closing, so a name entered by that save is in the stored list.
    gruppe([] { return dateilistespeichern(zuletztgeoeffnet); });
    gruppe([] {
        TZeichenhilfen z;
        z.koordinatenmodus = koordinatenmodus;
        z.groessenangaben = groessenangaben;
        z.fadenkreuz = fadenkreuz;
        z.referenzpunktzeigen = referenzpunktzeigen;
        z.nullpunktsichtbar = nullpunktsichtbar;
        z.blattrandzeigen = blattrandzeigen;
        z.layoutmodus = layoutmodus;
        z.rasterabstandx = rasterabstandx;
        z.rasterabstandy = rasterabstandy;
        z.rasterwinkel = rasterwinkel;
        z.rastermassstabsabhaengig = rastermassstabsabhaengig;
        z.winkelraster = winkelraster;
        z.winkelschrittweite = winkelschrittweite;
        z.winkelrasterimmer = winkelrasterimmer;
        z.orthogonal = 0;  // orthogonal mode always starts switched off
        z.laengenraster = laengenraster;
        z.fangaktiv = fangaktiv;
        z.fangradius = fangradius;
        z.fangenafap = fangenafap;
        z.fangensfap = fangensfap;
        z.fangensfsp = fangensfsp;
        z.auswahlaktivefolie = auswahlaktivefolie;
        z.auswahlsichtbarefolien = auswahlsichtbarefolien;
        z.auswahlalleplanteile = auswahlalleplanteile;
        z.planteilbeiklick = planteilbeiklick;
        z.editiertevermassungzeigen = editiertevermassungzeigen;
        z.symbolezeigen = symbolezeigen;
        z.platzhalterzeigen = platzhalterzeigen;
        z.primaerfarbe = aktfarbe;
        z.sekundaerfarbe = aktflaechenfarbe;
        return zeichenhilfenspeichern(z);
    });
    gruppe([] {
        // Only the texture folders are copied in here. The rest of standardpfade is written as the
        // run left it, including the drawing folder that the open command changes.
        standardpfade.texturen = texturordner;
        standardpfade.texturen1 = texturbibliotheken[1];
        standardpfade.texturen2 = texturbibliotheken[2];
        standardpfade.texturen3 = texturbibliotheken[3];
        return standardpfadespeichern(standardpfade);
    });
    gruppe([] { return graueinstellungenspeichern(foliegrau, planteilgrau); });
    // Stored as one byte, so the depth has to stay within 0 to 255.
    gruppe([] { return undoschrittespeichern(static_cast<std::uint8_t>(undotiefe)); });
    gruppe([] { return architektureinstellungenspeichern(); });
    // One message covers all groups, however many failed.
    if (!alle)
        platform::showMessage(
            platform::MsgIcon::Error,
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."));
    return alle;
}

void TFenster::closeEvent(QCloseEvent* event) {
    // Once a close was accepted, a further close event passes without a second question or a
    // second clean-up.
    if (beendet_ || FormCloseQuery()) {
        beendet_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void TFenster::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events also come when a hidden window reappears; the start-up below belongs to the
    // first only.
    if (erstgezeigt_) return;
    // Set before FormShow, so a show event raised during it returns above, and changeEvent starts
    // to pass activations on.
    erstgezeigt_ = true;
    FormShow();
    // Without a window manager the window may never become active; the
    // first activation (and with it the command line) must still come.
    QTimer::singleShot(0, this, [this] {
        if (aktivierungszaehler == 0) FormActivate();
    });
}

void TFenster::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // This event comes on losing activation as well, hence the isActiveWindow test; activations
    // before the first show are dropped.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && erstgezeigt_)
        FormActivate();
}
