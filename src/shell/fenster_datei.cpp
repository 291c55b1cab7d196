// File commands of the main window: open (through the dialog with preview
// or by name), load into the current drawing, save and save under with the
// backup copy, the automatic save, close, and the recent-file list in the
// file menu. The commands never read or write a format themselves: they
// pick the reader by the name's extension and write with the drawing
// writer.
//
// Owns the open dialog. Reads and writes zeichnungsdateiname (the save
// dialog's name), zuletztgeoeffnet, the saving options and the autosave
// names; standardpfade.zeichnung is the folder the open dialogs start in.
#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "dialogs/openpladialog.h"
#include "dialogs/speicherung.h"
#include "exchange/dvgschnittstelle.h"
#include "exchange/konverter.h"
#include "exchange/mbaladen.h"
#include "exchange/zvgfilter.h"
#include "files/autosicherung.h"
#include "files/einstellungsdatei.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungspeichern.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

const QString startfilter = QStringLiteral(
    "Quarnel Zeichnungen (*.QNZ)|*.qnz;*.zei|PLA-Dateien (*.PLA)|*.pla|ZVG-Dateien  (*.ZVG)|*.zvg|"
    "DVG-Dateien  (*.DVG)|*.dvg|Backup-Dateien (*.BAK)|*.bak|Alle geeigneten Dateien|"
    "*.qnz;*.zei;*.pla;*.zvg;*.dvg;*.bak;");
const QString zuladenfilter = QStringLiteral("Zeichnungen (*.QNZ)|*.QNZ");
const QString speicherfilter = QStringLiteral("Quarnel Zeichnung (*.QNZ) (*.qnz)");
const QString keinezeichnung =
    QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

enum class Leser { zeichnung, sicherung, zvg, dvg, mba, dxf, wmf, keiner };

Leser leservon(const QString& name) {
    const QString e = QLatin1Char('.') + QFileInfo(name).suffix().toUpper();
    if (e == QLatin1String(".QNZ") || e == QLatin1String(".ZEI") || e == QLatin1String(".PLA"))
        return Leser::zeichnung;
    if (e == QLatin1String(".BAK")) return Leser::sicherung;
    if (e == QLatin1String(".ZVG")) return Leser::zvg;
    if (e == QLatin1String(".DVG")) return Leser::dvg;
    if (e == QLatin1String(".MBA")) return Leser::mba;
    if (e == QLatin1String(".DXF")) return Leser::dxf;
    if (e == QLatin1String(".WMF")) return Leser::wmf;
    return Leser::keiner;
}

// The program's own drawing file, which never gets a backup copy.
QString programmzeichnung() {
    return zeichnungsendungerzwingen(programmdatei);
}

// The drawing information takes the name the drawing is saved under.
void dateinameeintragen(const QString& datei) {
    const QString name = QFileInfo(datei).fileName();
    for (Projektdatenzeile& z : projektdaten) {
        if (z[pdSchluessel] != QLatin1String("$ProjDateiName")) continue;
        if (z[pdWert].isEmpty()) {
            z[pdWert] = name;
            return;
        }
        break;
    }
    projektdaten[pdDateiName][pdWert] = name;
}

// True when the reader says itself why it failed.
bool lesen(Leser leser, const QByteArray& daten, const QString& name) {
    switch (leser) {
        case Leser::zeichnung:
        case Leser::sicherung:
            zeichnungausdatenladen(daten, name);
            break;
        case Leser::zvg:
            zvgausdatenladen(daten, name);
            break;
        case Leser::dvg:
            dvgausdatenladen(daten);
            break;
        case Leser::mba:
            mbaausdatenladen(daten, name);
            break;
        case Leser::dxf:
        case Leser::wmf:
            // Converted into a temporary MBA file, which is read and deleted.
            konvertiertladen(name, false);
            return true;
        case Leser::keiner:
            break;
    }
    return false;
}

}  // namespace

// ---- Dialog and state ---------------------------------------------------------------------

TOpenPLADialog& TFenster::OpenPLADialog1() {
    if (!OpenPLADialog1_) {
        OpenPLADialog1_ = new TOpenPLADialog(this);
        OpenPLADialog1_->Filter = startfilter;
        OpenPLADialog1_->Title = QStringLiteral("Öffnen");
    }
    return *OpenPLADialog1_;
}

bool TFenster::sichernerlaubt() const {
    const QAction* s = aktion(QStringLiteral("Sichern1"));
    return s && s->isEnabled();
}

void TFenster::sichernfreigeben(bool an) {
    if (QAction* s = aktion(QStringLiteral("Sichern1"))) s->setEnabled(an);
}

void TFenster::autosavekopienloeschen() {
    if (autosaveloeschen != 1 || notsicherungerfolgt != 0) return;
    const QString namen[] = {autosavedatei, autosavebackupdatei};
    dateienloeschen(namen);
    autosavedatei.clear();
    autosavebackupdatei.clear();
}

bool TFenster::speichernnachfragen() {
    if (zeichnunggeaendert != 1) return true;
    const auto antwort = platform::showMessage(platform::MsgIcon::Question, stringtabelle(60000),
                                               platform::MsgButtons::YesNoCancel);
    if (antwort == platform::MsgResult::Cancel) return false;
    if (antwort == platform::MsgResult::No) return true;
    speichernabgebrochen = 0;
    if (sichernerlaubt())
        Sichern1Click();
    else
        Sichernunter1Click();
    // A save that failed or was cancelled keeps the drawing: the command
    // that asked must not replace it.
    return gespeichert;
}

// ---- Reading ------------------------------------------------------------------------------

// Reads name into the drawing, or merges it while zuladenaktiv. A file that
// cannot be read leaves the drawing in memory as it was: a failed read of a
// new drawing puts the previous one back from a copy made in memory.
bool TFenster::dateieinlesen(const QString& name, bool ausdialog) {
    const bool zuladen = zuladenaktiv == 1;
    // Events let through while reading may activate the window, which lifts
    // the lock; the lock of the caller holds for this read.
    const bool listegesperrt = ringspeichergesperrt == 1;
    const Leser leser = leservon(name);
    if (leser == Leser::keiner || (zuladen && leser != Leser::zeichnung)) {
        platform::errorBox(keinezeichnung);
        return false;
    }
    QFile datei(name);
    QByteArray daten;
    if (datei.open(QIODevice::ReadOnly)) daten = datei.readAll();
    if (!datei.isOpen() || datei.error() != QFileDevice::NoError) {
        ladefehler = 1;
        allesverwerfen = 0;
        ladefehlermelden();
        return false;
    }

    QByteArray vorher;
    const std::uint8_t geaendertvorher = zeichnunggeaendert;
    if (!zuladen) {
        try {
            vorher = zeichnungsdatenerzeugen(false).daten;
        } catch (...) {
            vorher.clear();
        }
        hookrufen(shellhooks.ansichtenloeschen);
        ::zeichnungneu();
        projektdaten_init();
    }
    ladefehler = 0;
    allesverwerfen = 0;
    const bool gemeldet = lesen(leser, daten, name);
    if (ladefehler) {
        if (!gemeldet) ladefehlermelden();
        if (!zuladen) {
            ::zeichnungneu();
            if (!vorher.isEmpty()) {
                const std::uint8_t f = allesverwerfen;
                zeichnungausdatenladen(vorher, QString());
                allesverwerfen = f;
            }
            zeichnunggeaendert = geaendertvorher;
        }
        Figurzeichnen();
        return false;
    }

    if (!zuladen) {
        zeichnungsdateiname = name;
        OpenPLADialog1().FileName = name;
        titelsetzen(programmtitel + QStringLiteral(" - ") + name);
        // A backup copy is never saved under its own name; a ZVG or DVG file
        // opened through the dialog neither.
        bool sichern = true;
        if (leser == Leser::sicherung) sichern = false;
        if (ausdialog && (leser == Leser::zvg || leser == Leser::dvg)) sichern = false;
        if (ausdialog && leser == Leser::mba) sichern = sichernerlaubt();
        // A converted file is no drawing file: the next save asks for a name.
        if (leser == Leser::dxf || leser == Leser::wmf) sichern = false;
        sichernfreigeben(sichern);
        if (!listegesperrt) ringspeicher(name);
        teilneuzeichnen = 0;
        blattzeigen();
        // The adders of the exchange readers mark the drawing changed.
        zeichnunggeaendert = 0;
    }
    Figurzeichnen();
    return true;
}

bool TFenster::zeichnungoeffnen() {
    vorganglaeuft = 1;
    TOpenPLADialog& d = OpenPLADialog1();
    const QString alt = d.FileName;
    bool gelesen = false;
    if (d.Execute()) {
        wartecursor(1);
        gelesen = dateieinlesen(d.FileName, true);
        wartecursor(0);
    }
    if (!gelesen) d.FileName = alt;
    vorganglaeuft = 0;
    // The redraw after the read left the rulers as they were.
    if (gelesen && linealzeigen == 1) linealzeichnen();
    ladefehler = 0;
    linienmusterinit();
    return gelesen;
}

bool TFenster::zeichnungsdateioeffnen(const QString& name) {
    wartecursor(1);
    vorganglaeuft = 1;
    const bool gelesen = dateieinlesen(name, false);
    wartecursor(0);
    vorganglaeuft = 0;
    if (gelesen && linealzeigen == 1) linealzeichnen();
    ladefehler = 0;
    strukturpruefen();
    fixstatus();
    return gelesen;
}

void TFenster::ffnen1Click() {
    if (dateioperationlaeuft == 0) {
        toolboxcursor();
        if (zeichnunggeaendert != 1) {
            auswahlvorhanden = 0;
            griffeangezeigt = 0;
        }
        OpenPLADialog1().InitialDir = standardpfade.zeichnung;
        // A cancelled question or dialog opens nothing and keeps the copies;
        // the previous drawing's copies go only once another one is open.
        if (speichernnachfragen() && zeichnungoeffnen()) {
            autosavekopienloeschen();
            standardpfade.zeichnung =
                QFileInfo(zeichnungsdateiname).absolutePath() + QLatin1Char('/');
        }
    }
    strukturpruefen();
    strukturpruefungzeit = platform::tickCount();
    pfeilaktiv();
    for (const char* n : {"Undo1", "ToolButton21"})
        if (QAction* u = aktion(QString::fromLatin1(n))) u->setEnabled(false);
    fixstatus();
}

void TFenster::Zuladen1Click() {
    zuladenaktiv = 1;
    TOpenPLADialog& d = OpenPLADialog1();
    // The merged file is not the drawing: the dialog keeps the drawing's
    // name, filter and title afterwards.
    const QString name = d.FileName, filter = d.Filter, titel = d.Title;
    const int index = d.FilterIndex;
    if (!dateioperationlaeuft) {
        d.Title = QStringLiteral("Zuladen");
        d.Filter = zuladenfilter;
        d.FilterIndex = 1;
        d.InitialDir = standardpfade.zeichnung;
        auswahlvorhanden = 0;
        zeichnungoeffnen();
    }
    try {
        strukturpruefen();
        strukturpruefungzeit = platform::tickCount();
        pfeilaktiv();
    } catch (...) {
    }
    d.FileName = name;
    d.Filter = filter;
    d.Title = titel;
    d.FilterIndex = index;
    zuladenaktiv = 0;
    fixstatus();
}

// The older DXF and WMF import: the file converted and added as a new layer.
void TFenster::Importalt1Click() {
    const QString name = platform::openFileName(
        this, QStringLiteral("DXF importieren"), standardpfade.zeichnung,
        QStringLiteral("Autocad (*.DXF) (*.dxf);;Metafiles (*.WMF) (*.wmf)"));
    const Leser leser = leservon(name);
    if (leser != Leser::dxf && leser != Leser::wmf) return;
    vorganglaeuft = 1;
    wartecursor(1);
    konvertiertladen(name, true);
    wartecursor(0);
    vorganglaeuft = 0;
    ladefehler = 0;
    blattzeigen();
    Figurzeichnen();
}

// ---- Saving -------------------------------------------------------------------------------

bool TFenster::speichernnachendung() {
    gespeichert = false;
    if (dateioperationlaeuft) return false;
    vorganglaeuft = 1;
    wartecursor(1);
    const QString name = zeichnungsendungerzwingen(zeichnungsdateiname);
    zeichnungsdateiname = name;
    const QString eigene = programmzeichnung();
    if (name != eigene) {
        OpenPLADialog1().FileName = name;
        titelsetzen(programmtitel + QStringLiteral(" - ") + name);
    }
    QString ziel = name;
    if (autosavelaeuft) {
        ziel = autosavename(name, autosaveeigenerordner == 1, autosaveordner);
        autosavedatei = ziel;
    }
    if (sicherheitskopieanlegen == 1 && ziel != eigene && QFileInfo::exists(ziel)) {
        QString backup;
        sicherungskopieanlegen(ziel, backup);
        if (backup.contains(QLatin1String("_autosave"))) autosavebackupdatei = backup;
    }
    zeichnungsdateiname = ziel;
    const bool ok = zeichnungspeichern();
    zeichnungsdateiname = name;
    // Only a written file is the drawing's file.
    if (ok) {
        ringspeicher(name);
        sichernfreigeben(true);
        zeichnunggeaendert = 0;
    }
    vorganglaeuft = 0;
    wartecursor(0);
    gespeichert = ok;
    return ok;
}

void TFenster::Sichern1Click() {
    gespeichert = false;
    if (dateioperationlaeuft) return;
    if (zeichnungsdateiname.isEmpty()) {
        zeichnungspeichernunter();
        return;
    }
    speichernnachendung();
}

void TFenster::Sichernunter1Click() {
    zeichnungspeichernunter();
    Figurzeichnen();
}

void TFenster::zeichnungspeichernunter() {
    gespeichert = false;
    QString vorschlag = speichernunterVorschlag(zeichnungsdateiname);
    if (vorschlag.isEmpty()) vorschlag = standardpfade.zeichnung;
    vorganglaeuft = 1;
    const QString titel = autosavelaeuft ? QStringLiteral("Automatisches Speichern...")
                                         : QStringLiteral("Zeichnung speichern");
    const QString name = platform::saveFileName(this, titel, vorschlag, speicherfilter);
    if (name.isEmpty()) {
        speichernabgebrochen = 1;
        vorganglaeuft = 0;
        return;
    }
    // Saved under the chosen name, not as an automatic copy.
    autosavelaeuft = 0;
    const QString altername = zeichnungsdateiname, altertitel = windowTitle();
    const bool altsichern = sichernerlaubt();
    const auto altedaten = projektdaten;
    dateinameeintragen(zeichnungsendungerzwingen(name));
    zeichnungsdateiname = name;
    if (!speichernnachendung()) {
        // Nothing was written: the drawing keeps its old name.
        zeichnungsdateiname = altername;
        projektdaten = altedaten;
        titelsetzen(altertitel);
        sichernfreigeben(altsichern);
    }
    vorganglaeuft = 0;
}

void TFenster::autosave() {
    if (autosaveaktiv != 1) return;
    if (platform::tickCount() <= autosavezeit + autosaveintervall) return;
    if (zeichnunggeaendert != 1 || klickschritt1 != 1 || vorganglaeuft) return;
    const std::uint8_t geaendertvorher = zeichnunggeaendert;
    vorganglaeuft = 1;
    autosavelaeuft = 1;
    if (sichernerlaubt() && !zeichnungsdateiname.isEmpty()) {
        setEnabled(false);
        Sichern1Click();
        setEnabled(true);
    } else {
        zeichnungspeichernunter();
    }
    // An automatic save never counts as the user's save.
    zeichnunggeaendert = geaendertvorher;
    vorganglaeuft = 0;
    fixstatus();
    autosavelaeuft = 0;
    autosavezeit = platform::tickCount();
}

// ---- Close --------------------------------------------------------------------------------

void TFenster::PlanSchlieen1Click() {
    if (speichernnachfragen()) {
        if (griffeangezeigt) {
            hookrufen(shellhooks.griffeloeschen);
            griffeangezeigt = 0;
        }
        autosavekopienloeschen();
        hookrufen(shellhooks.vorschaubeenden);
        ebenenmenusloeschen();
        linienmusterinit();
        speichernabgebrochen = 0;
        zeichnungneu();
        OpenPLADialog1().FileName.clear();
        funktionaus();
    }
    speicheroptionenuebernehmen();
}

// ---- Recent files -------------------------------------------------------------------------

void TFenster::ringspeicher(const QString& name) {
    if (ringspeichergesperrt) return;
    ringspeichereintragen(zuletztgeoeffnet, name);
    dateilistezeigen();
}

void TFenster::dateilistezeigen() {
    for (int k = 0; k < zuletztgeoeffnetanzahl; ++k) {
        if (zuletztgeoeffnet[k].isEmpty()) continue;
        if (QAction* a =
                aktion(QStringLiteral("Datei") + QString::number(k + 1) + QLatin1Char('1'))) {
            QString titel = zuletztgeoeffnet[k];
            a->setText(titel.replace(QLatin1Char('&'), QLatin1String("&&")));
            a->setVisible(true);
        }
    }
    const bool sichtbar = !zuletztgeoeffnet[0].isEmpty();
    for (const QString& n : {QStringLiteral("N2"), QStringLiteral("N14")})
        if (auto* trenner = findChild<QAction*>(n)) trenner->setVisible(sichtbar);
}

void TFenster::dateilisteoeffnen(int eintrag) {
    if (!speichernnachfragen()) return;
    // The save may have moved the entries.
    const QString name = zuletztgeoeffnet[eintrag];
    if (!name.isEmpty() && zeichnungsdateioeffnen(name)) autosavekopienloeschen();
    pfeilaktiv();
    if (QAction* u = aktion(QStringLiteral("Undo1"))) u->setEnabled(false);
}

void TFenster::Datei11Click() {
    dateilisteoeffnen(0);
}
void TFenster::Datei21Click() {
    dateilisteoeffnen(1);
}
void TFenster::Datei31Click() {
    dateilisteoeffnen(2);
}
void TFenster::Datei41Click() {
    dateilisteoeffnen(3);
}
void TFenster::Datei51Click() {
    dateilisteoeffnen(4);
}
void TFenster::Datei61Click() {
    dateilisteoeffnen(5);
}

// ---- Saving options -----------------------------------------------------------------------

void TFenster::Speichern1Click() {
    TSpeicherung dialog(this);
    platform::execDialog(dialog);
}
