// New drawing, the whole-sheet view, the first show and activation of the
// main window, and the command line.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "files/einstellungsdatei.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "model/benutzerursprung.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/statuszeile.h"
#include "shell/zeichenflaeche.h"

// Starts an empty drawing, prepares the window when it is shown, and acts on the command line at
// the first activation. FormShow() begins with zeichnungneu(), which clears the file name and
// title, so the command line has to run after it or the opened drawing would lose both.
// befehlszeileausfuehren() then either opens a drawing, takes over a settings folder, or reports
// an error and calls beenden(). All of these share zeichnungsdateiname, the path
// SaveDialog1FileName() hands out.
void TFenster::zeichnungneu() {
    clr();
    ::zeichnungneu();
    blattzeigen();
    rasterwinkel = 0.0f;
    rasterursprungx = benutzerursprungx;
    rasterursprungy = benutzerursprungy;
    // The ruler was disabled while the user coordinates were turned.
    if (QAction* lineal = aktion(QStringLiteral("Lineal1"))) lineal->setEnabled(true);
    clr();
    formularerzeugen(QStringLiteral("planteilneu"));
    // Every slot is hidden first because the drawing before may have used more than one plan part;
    // only slot 1 is then shown again.
    for (int i = 1; i <= maxplanteile; ++i) {
        planteilmenue[i]->setText(QString());
        planteilmenue[i]->setVisible(false);
        planteilmenue[i]->setChecked(false);
    }
    planteilmenue[1]->setText(planteilnamen[1]);
    planteilmenue[1]->setVisible(true);
    planteilmenue[1]->setChecked(true);
    for (int k = 1; k <= maxfolien; ++k) {
        foliemenue[k]->setVisible(!folienamen[1][k].isEmpty());
        foliemenue[k]->setText(folienamen[1][k]);
        foliemenue[k]->setChecked(false);
    }
    foliemenue[1]->setChecked(true);
    ebenenlistefuellen();
    unterebenenlistefuellen();
    ansichtentabsfuellen();
    Figurzeichnen();
    if (QAction* a = aktion(QStringLiteral("Sichern1"))) a->setEnabled(false);
    // Reset after the lists are filled and the picture is drawn, so nothing those steps did to the
    // flag counts as a change.
    zeichnunggeaendert = 0;
    eingabepause = 1;
    titelsetzen(programmtitel + QStringLiteral(" - <Neue Zeichnung>"));
    zeichnungsdateiname.clear();
    // The drawing information starts with today's date in its date row,
    // in the short form the placeholders show.
    constexpr int datumszeile = 10;
    projektdaten[datumszeile][pdWert] = heutigesdatum().toString(QStringLiteral("dd.MM.yyyy"));
}

void TFenster::titelsetzen(const QString& titel) {
    setWindowTitle(titel);
}

// Returns a reference, so a caller can also set the name, and zeichnungneu() empties the same
// string.
QString& TFenster::SaveDialog1FileName() {
    return zeichnungsdateiname;
}

void TFenster::FormShow() {
    zeichnungneu();
    dateilistezeigen();
    // Has to come before undoreglersetzen(), which shows the depth in force.
    undotiefe = 10;
    // The undo track bar and the panel fields show the values in force.
    undoreglersetzen();
    panelfelderfuellen();
    // area fill panel: hatch and texture lists
    schraffuren_init();
    refreshtexturen();
}

void TFenster::FormActivate() {
    fensteraktiv = 1;
    ringspeichergesperrt = 0;
    ++aktivierungszaehler;
    // Entry 0 is the program itself, hence more than one. The counter has already risen, so a
    // message box or window change during the command line cannot start it a second time.
    if (aktivierungszaehler == 1 && programmargumente.size() > 1) befehlszeileausfuehren();
}

void TFenster::befehlszeileausfuehren() {
    const QStringList& a = programmargumente;
    const QString erstes = a.value(1);
    // Returns to its caller after beenden(), so each use is followed by a return.
    const auto fehler = [this](const QString& zusatz) {
        QString text = stringtabelle(60105) + QLatin1Char('\r') + stringtabelle(60106);
        if (!zusatz.isEmpty()) text += QLatin1Char('\r') + zusatz;
        platform::showMessage(platform::MsgIcon::Error, text);
        beenden();
    };
    if (erstes == QLatin1String("RESET")) {
        if (!zuletztgeoeffnet[0].isEmpty()) zeichnungsdateioeffnen(zuletztgeoeffnet[0]);
        return;
    }
    const QString klein = erstes.toLower();
    if (klein == QLatin1String("-i")) {
        // The settings path took the folder already, with its closing "/".
        einstellungsordner = a.value(2);
        // An empty folder stays empty, because adding the slash would turn it into the root
        // folder.
        if (!einstellungsordner.isEmpty() && !einstellungsordner.endsWith(QLatin1Char('/')))
            einstellungsordner += QLatin1Char('/');
        return;
    }
    if (klein == QLatin1String("-s")) return;
    if (klein == QLatin1String("-a")) {
        const QString ziel = a.value(2), quelle = a.value(3);
        const QFileInfo zielinfo(ziel);
        // The target itself may be missing, but its folder must exist; the source must be a file.
        if (ziel.isEmpty() || quelle.isEmpty() || !zielinfo.absoluteDir().exists() ||
            !QFileInfo(quelle).isFile()) {
            fehler(QString());
            return;
        }
        hauptfensterzeigen();
        if (zielinfo.isFile()) {
            zeichnungsdateioeffnen(ziel);
            return;
        }
        ringspeichergesperrt = 1;
        zeichnungsdateioeffnen(quelle);
        // Set after the source is opened, so the drawing carries the target's name and the source
        // only supplies the content.
        zeichnungsdateiname = ziel;
        titelsetzen(programmtitel + QStringLiteral(" - ") + ziel);
        ringspeichergesperrt = 0;
        return;
    }
    if (!QFileInfo(erstes).isFile()) {
        fehler(erstes);
        return;
    }
    // Only the last suffix counts: "plan.alt.qnz" gives ".QNZ". Any other ending leaves the new
    // drawing in place without a message.
    const QString endung = QLatin1Char('.') + QFileInfo(erstes).suffix().toUpper();
    if (endung == QLatin1String(".QNZ") || endung == QLatin1String(".PLA") ||
        endung == QLatin1String(".BAK")) {
        hauptfensterzeigen();
        zeichnungsdateioeffnen(erstes);
    }
}

void TFenster::hauptfensterzeigen() {
    zeichenflaeche_->show();
}

void TFenster::speicheroptionenuebernehmen() {
    TSpeicherOptionen s;
    if (!speicheroptionenladen(s)) {
        einstellungsnamefehlt();
        return;
    }
    autosaveaktiv = s.autosaveaktiv;
    autosaveintervall = s.intervall;
    // The interval counts from now, not from the last automatic save.
    autosavezeit = platform::tickCount();
}

// Returns the index of the first match. 0 is a valid hit, so callers must compare with -1.
int TFenster::IsInCommandLine(const QString& text) const {
    // Compared without regard to case, as the start does with its options.
    for (int i = 0; i < programmargumente.size(); ++i)
        if (programmargumente[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
