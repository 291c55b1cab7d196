// Start-up of the main window: the numbered stages of its creation and the
// second half, hauptfensterinitialisieren, that fills it from the settings.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "dialogs/duplikatesuchen.h"
#include "dialogs/eigenschaftendialog.h"
#include "dialogs/gruppenauswahl.h"
#include "dialogs/gruppendialog.h"
#include "dialogs/lineardialog.h"
#include "dialogs/matrixdialog.h"
#include "dialogs/openpladialog.h"
#include "dialogs/schraffurdialog.h"
#include "dialogs/symbolkonverter.h"
#include "dialogs/zirkulardialog.h"
#include "dimensions/messfunktionen.h"
#include "edit/objektmarkierung.h"
#include "files/einstellungsdatei.h"
#include "files/linienmuster.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/werkzeuge.h"
// Construction and editing families.
#include "interaction/schnittobjekte.h"
#include "model/benutzerursprung.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "render/renderzustand.h"
#include "render/schraffurneu.h"
#include "resources/stringtabelle.h"
#include "shell/ansicht.h"
#include "shell/attributlisten.h"
#include "shell/befehlstabellen.h"
#include "shell/ebenenlisten.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/makroanbindung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/uebersicht.h"
#include "shell/updatepruefung.h"
#include "shell/zeichenflaeche.h"
#include "tools/konstruktionsfunktionen.h"

namespace {

// The cells of the built-in complex line types 91..124, each row up to and
// including its end cell 0x8000.
constexpr std::uint16_t komplexmuster[34][12] = {
    {0x0003, 0x0001, 0x0001, 0x0001, 0x8000},
    {0x0003, 0x0003, 0x0001, 0x8000},
    {0x0003, 0x0003, 0x0001, 0x0001, 0x8000},
    {0x0003, 0x0003, 0x0001, 0x0001, 0x0001, 0x8000},
    {0x0002, 0x0018, 0x8000},
    {0x0000, 0x0006, 0x8000},
    {0x0002, 0x0004, 0x8000},
    {0x0002, 0x2002, 0x8000},
    {0x0002, 0x0080, 0x8000},
    {0x0500, 0x0104, 0x8000},
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000},
    {0x0104, 0x8000},
    {0x0003, 0x0041, 0x8000},
    {0x0002, 0x0040, 0x8000},
    {0x0002, 0x001A, 0x8000},
    {0x001A, 0x0000, 0x0002, 0x0000, 0x8000},
    {0x2002, 0x2002, 0x0002, 0x0002, 0x8000},
    {0x2002, 0x2002, 0x0002, 0x001A, 0x0002, 0x8000},
    {0x2002, 0x2002, 0x0000, 0x0002, 0x0000, 0x8000},
    {0x2002, 0x2002, 0x0000, 0x001A, 0x0000, 0x8000},
    {0x2002, 0x2002, 0x0001, 0x0002, 0x0001, 0x8000},
    {0x2002, 0x2002, 0x0001, 0x001A, 0x0001, 0x8000},
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x8000},
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x001B, 0x0001, 0x0001, 0x8000},
    {0x0000, 0x0080, 0x8000},
    {0x0000, 0x0080, 0x0000, 0x0080, 0x0000, 0x1000, 0x0000, 0x8000},
    {0x0002, 0x0002, 0x4100, 0x0002, 0x0002, 0x8000},
    {0x0002, 0x0002, 0x4200, 0x0002, 0x0002, 0x8000},
    {0x0002, 0x0002, 0x4400, 0x0002, 0x0002, 0x8000},
    {0x4800, 0x0200, 0x5100, 0x0200, 0x5200, 0x0200, 0x5400, 0x0200, 0x8000},
    {0x5800, 0x6100, 0x6200, 0x6400, 0x8000},
    {0x0900, 0x0104, 0x0901, 0x0302, 0x8000},
    {0x0200, 0x0021, 0x0021, 0x0021, 0x8000},
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000},
};

// Copies the table into rows 91 to 124 of zellenmusterwort and shifts both indexes, since the
// table counts from 0 and the target's cells from 1. All twelve cells of a row are written, so a
// short row also puts zeros behind its end cell. Example: t = 95 reads komplexmuster[4], which
// gives 0x0002, 0x0018 and 0x8000 in cells 1 to 3 and 0 in cells 4 to 12. The bounds 91 and 124
// must match the 34 rows of the table.
void komplexmusterfuellen() {
    for (int t = 91; t <= 124; ++t)
        for (int z = 1; z <= 12; ++z) zellenmusterwort[t][z] = komplexmuster[t - 91][z - 1];
}

}  // namespace

// The order matters. Widgets and menus come first, because later steps look them up by name. Then
// come the hooks and timer connections, then FormCreate(), which reads the settings into the
// globals. The calls after it carry those globals over to the controls, and the periodic timers
// start last, when the window is complete.
TFenster::TFenster(QWidget* parent) : QMainWindow(parent) {
    // Set before anything else, so that code reached during construction can already find the
    // window. The destructor compares this pointer with itself to see whether the hooks still
    // belong to it.
    instanz_ = this;
    setObjectName(QStringLiteral("Fenster"));
    ansichtaufbauen();
    Panel_undoanzeige = new QLabel(this);
    Panel_undoanzeige->setObjectName(QStringLiteral("Panel_undoanzeige"));
    Panel_undoanzeige->setToolTip(QStringLiteral("Verfügbare Undoschritte"));
    Panel_redoanzeige = new QLabel(this);
    Panel_redoanzeige->setObjectName(QStringLiteral("Panel_redoanzeige"));
    Panel_redoanzeige->setToolTip(QStringLiteral("Verfügbare Redoschritte"));
    statusBar()->addPermanentWidget(Panel_undoanzeige);
    statusBar()->addPermanentWidget(Panel_redoanzeige);
    inidateilabel = new QLabel(this);
    inidateilabel->setObjectName(QStringLiteral("inidateilabel"));
    inidateilabel->hide();
    // Fills aktionen_ and menues_, which aktion() and menue() search, and creates the
    // planteilmenue and foliemenue entries that hauptfensterinitialisieren() later writes to
    // without a check. It therefore has to run before FormCreate().
    menuesaufbauen();
    hilfemenueanpassen();
    werkzeugleisteaufbauen();
    zwischenablageanmelden();      // after the bars: the paste button follows too
    koordinateneingabeaufbauen();  // coordinate panel
    // Display toggles, transform panels, layer lists and selection states.
    anzeigeschalteraufbauen();
    transformpanelsaufbauen();
    architekturpanelaufbauen();
    // "Gruppen mit Namen" keeps its state for the settings.
    connect(findChild<QCheckBox*>(QStringLiteral("CheckBox18")), &QCheckBox::toggled, this,
            [](bool an) { gruppenmitnamen = an ? 1 : 0; });
    ebenenlistenzeichnen(*this);
    shellhooks.bereichsfunktionenzeigen = [this](bool an) {
        if (an)
            bereichsfunktionen_aktiv();
        else
            bereichsfunktionen_inaktiv();
    };
    symbolkonverteranmelden();
    eigenschaftendialoganmelden();
    lineardialoganmelden();
    matrixdialoganmelden();
    zirkulardialoganmelden();
    gruppendialoganmelden();
    gruppenauswahlanmelden();
    bemassungaufbauen();
    schraffurdialogeanmelden(*this);
    Duplikate = new TDuplikate(this);
    for (const char* n : {"Zeichenstifte1", "Gruppe1", "Zwischenablage1", "Darstellung1",
                          "Eigenschaftenersetzen1", "Konvertieren1"})
        steuerelementfreigeben(QString::fromLatin1(n), true);
    // The gradient panel.
    verlaufpanelaufbauen();
    // area fill panel
    flaechenpanelaufbauen();
    // Text tool bar.
    textleisteaufbauen();
    werkzeugwerteanmelden();
    // Intersections of two objects for the construction operations.
    schnittobjekteanmelden();
    // The panels' values for the construction operations.
    konstruktionanmelden();
    werkzeugeingabemitnehmen = schrittpunktemitnehmen;
    // Captures nothing and asks for the window at each call. The destructor does not reset this
    // hook, so the null test is what covers a call when no window is registered.
    werkzeugstartautosave = [] {
        if (TFenster* f = TFenster::instanz()) f->autosave();
    };
    druckeinrichten();
    // Overview window, colour palette and attribute lists.
    Uebersicht = new TUebersicht(this);
    standardpalettesetzen();
    farbpaletteaufbauen();
    attributlistenaufbauen();
    bitmapsaufbauen();
    // These hooks capture this and would dangle once the window is gone. Whoever adds such a hook
    // here must also reset it in the destructor.
    shellhooks.neuzeichnen = [this] { Figurzeichnen(); };
    shellhooks.wartecursor = [this](bool an) { wartecursor(an ? 1 : 0); };
    shellhooks.hauptfensterschliessen = [this] { close(); };
    shellhooks.pfeilaktiv = [this] { pfeilaktiv(); };
    // F9 and the transform panels show the single marked object again.
    shellhooks.objektmarkierungzeigen = [] { objektmarkierungzeigen(0); };
    // Macro runs report, pause and can be stopped with Esc through the window.
    makrohooksanmelden(*this);
    // The dialog may not exist yet when the hook is called; the caller then gets an empty name.
    shellhooks.oeffnendialogdatei = [this] {
        return OpenPLADialog1_ ? OpenPLADialog1_->FileName : QString();
    };
    // Undo and redo are offered exactly when the store can do them; the
    // base step of a drawing cannot be undone once a later one exists.
    shellhooks.undobefehleaktualisieren = [this] {
        // Two actions trigger the same command and have to change together. aktion() returns null
        // for a name that was not registered, and such a name is skipped.
        for (const char* n : {"Undo1", "ToolButton21"})
            if (QAction* a = aktion(QString::fromLatin1(n))) a->setEnabled(undobefehlaktiv == 1);
        for (const char* n : {"Redo1", "ToolButton22"})
            if (QAction* a = aktion(QString::fromLatin1(n))) a->setEnabled(redobefehlaktiv == 1);
    };
    // With this as the context object, Qt drops the connection when the window is destroyed,
    // although qApp lives longer. Any state other than active, so also hidden or suspended, counts
    // as deactivation.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            ApplicationActivate();
        else
            AppDeactivate();
    });

    // Interval and connection are set here, but the timers stay stopped until the end of the
    // constructor. Their handlers thus cannot run before the settings are loaded.
    Timer1.setInterval(500);
    Timer6.setInterval(100);
    Timer8.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&Timer6, &QTimer::timeout, this, [this] { Timer6Timer(); });
    connect(&Timer8, &QTimer::timeout, this, [this] { Timer8Timer(); });
    // The blink timer of the construction and editing tools.
    Timer5.setInterval(400);
    // Timer5 is only connected here; it is not among the timers that the constructor starts.
    connect(&Timer5, &QTimer::timeout, this, [this] { Timer5Timer(); });

    stildialogeaufbauen();
    // Also returns normally when the start was aborted, so the lines below run in that case too.
    // startabgebrochen_ is what tells the two outcomes apart.
    FormCreate();
    // The toggles' marks and the Home key follow the settings just read.
    anzeigeschalterzeigen();
    blattkuerzelverteilen();
    // The current colours and panel values as the settings gave them.
    Primaerfarbe->farbesetzen(aktfarbe);
    Sekundaerfarbe->farbesetzen(aktflaechenfarbe);
    hookrufen(shellhooks.stiftlistefuellen);
    // The built-in complex types are set up last: their pictures too.
    hookrufen(shellhooks.linienstilbilderneuzeichnen);
    attributlistenzeigen();
    // After an aborted start the program is on its way out, and no periodic work may begin on
    // settings that were never fully read.
    if (!startabgebrochen_) {
        Timer1.start();
        Timer6.start();
        Timer8.start();
    }
}

// Takes back the hooks that point into this window, so that no later call reaches a destroyed
// object. If another window has registered itself in the meantime, the hooks are that window's and
// must stay; hence the early return.
TFenster::~TFenster() {
    if (instanz_ != this) return;
    instanz_ = nullptr;
    shellhooks.neuzeichnen = nullptr;
    shellhooks.wartecursor = nullptr;
    shellhooks.hauptfensterschliessen = nullptr;
    shellhooks.pfeilaktiv = nullptr;
    shellhooks.objektmarkierungzeigen = nullptr;
    shellhooks.oeffnendialogdatei = nullptr;
    shellhooks.koordinateneingabeanpassen = nullptr;  // coordinate panel
    shellhooks.bereichsfunktionenzeigen = nullptr;
    shellhooks.farbpaletteaktualisieren = nullptr;
    shellhooks.ansichtenaktualisieren = nullptr;
    ansichtaufrufen = nullptr;
    shellhooks.undobefehleaktualisieren = nullptr;
    makrohooksabmelden();
    eingabetastepanels = nullptr;
    bitmapsabbauen();
    uebersichtsichtbar = 0;
    ansichtabbauen();
}

// Runs one numbered step and turns any exception into a message made of text and number, for
// example "Startfehler 3". The exception's own text is not shown. The callers here ignore the
// result, so a failed step does not stop the start: the next one runs, and whatever the failed
// step had set before the exception remains.
bool TFenster::stufe(const QString& text, int nummer, const std::function<void()>& arbeit) {
    try {
        arbeit();
        return true;
    } catch (...) {
        platform::showMessage(platform::MsgIcon::Error, text + QString::number(nummer));
        return false;
    }
}

// exit() returns to its caller and does not interrupt running code. The callers must therefore
// return by themselves, and FormCreate() and the constructor read startabgebrochen_ to leave out
// the rest of the start.
void TFenster::beenden() {
    startabgebrochen_ = true;
    beendet_ = true;
    QCoreApplication::exit(1);
}

// Called when a settings loader returns false. An exception from a loader is treated differently:
// it is swallowed and the start goes on with the values at hand.
void TFenster::einstellungsnamefehlt() {
    platform::showMessage(platform::MsgIcon::Error, stringtabelle(3003));
    beenden();
}

// The stages build on each other: folders first, then presets, then the stored settings in stage
// 9, then the window's contents in stage 10. Presets must stay ahead of stage 9, or they would
// overwrite what was loaded. The numbers appear in the error messages, so a stage should keep its
// number when others are added or removed; 5 is not in use.
void TFenster::FormCreate() {
    const QString fehler = QStringLiteral("Startfehler ");
    stufe(fehler, 1, [] { ntplattform = 1; });
    stufe(fehler, 2, [] {});
    stufe(fehler, 3, [] {
        // Subfolder and file names are appended directly, here and in stage 4, so the program
        // folder must end with a separator. It is set first because a failure further down in this
        // stage then still leaves stage 4 a valid base.
        programmordner = platform::programFolder();
        symbolinfoordner = programmordner + QStringLiteral("Symbolinformationen/");
        mehrfachlinienordner = programmordner + QStringLiteral("Mehrfachlinien/");
        // Pattern files are written: below the writable folder, which is the
        // program folder when that is writable.
        schraffurordner_init();
        // The default 999999 doubles as the mark for "nothing stored yet" and leads to a new
        // number below.
        schraffurkennzahl =
            platform::registryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                                    QStringLiteral("Kennzahl"), QStringLiteral("999999"));
        bool ok = false;
        const qlonglong zahl = schraffurkennzahl.toLongLong(&ok);
        // Reached for empty text as well as for letters. stufe() catches it and reports
        // "Startfehler 3"; the stored value is left as it is and the start continues.
        if (!ok) throw std::runtime_error("Kennzahl is not a whole number");
        if (schraffurkennzahl == QLatin1String("999999") || zahl > 99999999) {
            // bounded() yields 0 to 88888887, so the result lies between 10000000 and 98888887. It
            // always has eight digits and can neither equal 999999 nor exceed 99999999, which
            // means the next start accepts the stored number and does not draw another.
            const quint32 neu = QRandomGenerator::global()->bounded(88888888u) + 10000000u;
            schraffurkennzahl = QString::number(neu);
            platform::setRegistryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                                       QStringLiteral("Kennzahl"), schraffurkennzahl);
        }
    });
    stufe(fehler, 4, [this] {
        texturordner = programmordner + QStringLiteral("Texturen/");
        badsymbolordner = programmordner + QStringLiteral("Symbole/Architektur/Bad/");
        symbolordner = programmordner + QStringLiteral("Symbole/");
        menuedatei = programmordner + QStringLiteral("standard.qnm");
        bemassungsdatei = programmordner + QStringLiteral("standard.qnb");
        linienmusterdatei = programmordner + QStringLiteral("standard.qlm");
        QFont f = font();
        f.setPixelSize(10);
        setFont(f);
    });
    stufe(fehler, 6, [this] {
        doppelpufferung = 1;
        dialogform_.reset();
    });
    stufe(fehler, 7, [] {
        zoomfaktor = 1.0;
        ursprungx = ursprungy = ursprungz = 0;
        // Taken from the clock now, like autosavezeit below, so that time measured against it
        // counts from the start of the program and not from zero.
        strukturpruefungzeit = platform::tickCount();
        undotiefe = 50;
        letzteswerkzeuglinien = 1;
        letzteswerkzeugflaechen = 9;
        letzteswerkzeugtrimmen = 101;
        letzteswerkzeugkonstruktion = 200;
        letzteswerkzeugbemassung = 301;
        letzteswerkzeugverlauf = 400;
        letzteswerkzeugbitmap = 450;
        letzteswerkzeugtext = 500;
        letzteswerkzeugarchitektur = 701;
        letzteswerkzeughilfslinien = 802;
        letzteswerkzeugnullpunkt = 132;
        autosavezeit = platform::tickCount();
        autosavedatei.clear();
        autosavebackupdatei.clear();
        // Reset1Click() returns at once while this is set, so it has to be clear before the user
        // can give commands.
        dateioperationlaeuft = 0;
    });
    stufe(fehler, 8, [this] {
        hilfsgeraden = 1;
        tempordner = platform::tempFolder();
        // The own clipboard format is shared with the user's other running
        // copies through the private runtime folder.
        const QString laufzeit = platform::runtimeFolder();
        // Without a runtime folder the file falls back to the temporary folder. Both folder
        // strings must end with a separator, as the file name is simply appended.
        zwischenablagedatei =
            (laufzeit.isEmpty() ? tempordner : laufzeit) + QStringLiteral("qnclip.tmp");
        fremdzwischenablagedatei = tempordner + QStringLiteral("MKclip.TMP");
        temppngdatei = tempordner + QStringLiteral("temp.png");
        tempbmpdatei = tempordner + QStringLiteral("temp.bmp");
        temptifdatei = tempordner + QStringLiteral("temp.tif");
        fensteraktiv = 1;
        if (const QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            // Fills the available screen area except for 5 pixels at the bottom, but is at least
            // 100 high: 1040 gives 1035, while 90 would give 85 and is raised to 100. Without a
            // screen the window keeps its size.
            setGeometry(r.left(), r.top(), r.width(), std::max(100, r.height() - 5));
        }
        aktplanteil = 0;
    });
    stufe(fehler, 9, [] {
        programmeinstellungenladen();
        // Must follow the loading, as it works on the settings just read. If loading throws, this
        // call is skipped together with the rest of the stage.
        vermassungsvorgabenuebernehmen();  // what new dimensions get
    });
    // Set again outside the stages, so that it holds even if stage 8 failed before reaching its
    // own assignment.
    fensteraktiv = 1;
    stufe(fehler, 10, [this] { hauptfensterinitialisieren(); });
    // A missing settings name makes stage 10 return normally, not throw, so the result of stufe()
    // would not reveal it. The flag does, and the update check is left out as well.
    if (startabgebrochen_) return;
    stufe(fehler, 11, [] {
        zuladenaktiv = 0;
        kreuzposx = kreuzposy = -1.0;
    });
    checkupdate();
}

// Runs inside stage 10 of FormCreate() and has stages of its own with a different message text. An
// exception in one of these is reported there and the work goes on; one thrown between them, for
// example by objektspeicher_init(), ends the whole function and appears as "Startfehler 10".
void TFenster::hauptfensterinitialisieren() {
    const QString fehler = QStringLiteral("Initialisierungsfehler ");
    stufe(fehler, 1, [this] {
        InitFangenButtons();
        InitSichtbarButtons();
    });
    stufe(fehler, 2, [] {});
    objektspeicher_init();
    stufe(fehler, 3, [] { linienstileinit(); });

    const QString pfad = inidateinameholen();
    inidateilabel->setText(pfad);
    try {
        TProjektopt p;
        // The options are read into a local object, and the globals change only after success.
        // False aborts the start. An exception leaves the globals as far as they were set, and the
        // zero checks below supply the missing values.
        if (!projektoptionenladen(p)) {
            einstellungsnamefehlt();
            return;
        }
        blattbreite = p.blattbreite;
        blatthoehe = p.blatthoehe;
        druckraenderberechnen();
        einheitenname = p.einheitenname;
        einheit = p.einheit;
        zeichnungsmassstab = p.massstab;
        einheitenfaktor = p.einheitenfaktor;
    } catch (...) {
    }
    // Each value is tested by itself, whether loading failed or the settings really held 0. The
    // sheet then becomes 297 by 210, and a width that was read survives a missing height.
    if (zeichnungsmassstab == 0.0) zeichnungsmassstab = 100.0;
    if (blattbreite == 0) blattbreite = 297;
    if (blatthoehe == 0) blatthoehe = 210;
    // Name, code and factor describe one unit and are replaced together, even if only the factor
    // is 0. With 0.001, a length of 2500 becomes 2.5 m.
    if (einheitenfaktor == 0.0) {
        einheitenname = QStringLiteral("m");
        einheit = 3;
        einheitenfaktor = 0.001;
    }
    try {
        TSpeicherOptionen s;
        // Follows the same pattern as the project options, but without replacement values: after
        // an exception the options not yet assigned keep what they held before.
        if (!speicheroptionenladen(s)) {
            einstellungsnamefehlt();
            return;
        }
        autosaveaktiv = s.autosaveaktiv;
        autosaveintervall = s.intervall;
        sicherheitskopieanlegen = s.sicherheitskopie;
        autosaveloeschen = s.autosaveloeschen;
        // The target is eight bits wide, so values from 0 to 255 pass unchanged.
        beiprogrammende = static_cast<std::uint8_t>(s.beiprogrammende);
        dxfschraffur = s.dxfschraffur;
        dxfhilfslinien = s.dxfhilfslinien;
        dxfunsichtbar = s.dxfunsichtbar;
        autosaveeigenerordner = s.eigenerordner;
        autosaveordner = s.ordner;
    } catch (...) {
    }
    stufe(fehler, 4, [this] {
        weltbreite = welthoehe = 10000;
        graueinstellungenladen(foliegrau, planteilgrau);
        blattlageberechnen();
        benutzerursprungsetzen();
        // The grid starts at the user origin, so these copies must come after
        // benutzerursprungsetzen(). They are plain copies: a later change of the origin does not
        // move the grid by itself.
        rasterursprungx = benutzerursprungx;
        rasterursprungy = benutzerursprungy;
        zoomfaktor = 1.0;
        blattzeigen();
        aktfolie = 1;
    });
    stufe(fehler, 5, [this] {
        // Both menus count from 1, so index 0 is not touched. The entries are emptied and hidden
        // but not deleted, which keeps the pointers valid for later use.
        for (int i = 1; i <= maxplanteile; ++i) {
            planteilmenue[i]->setText(QString());
            planteilmenue[i]->setVisible(false);
        }
        for (int i = 1; i <= maxfolien; ++i) {
            foliemenue[i]->setText(QString());
            foliemenue[i]->setVisible(false);
        }
        blattzeigen();
        pfeilaktiv();
    });
    // Comes after linienstileinit(), so that rows 91 to 124 end up with the built-in cells. The
    // constructor then has the line style pictures redrawn. Both early returns above skip this
    // step.
    komplexmusterfuellen();
}

// Clears the flags first, so a flag the loader does not set is off. The position in the array
// decides which global a flag goes to; the indexes here must therefore match the order in which
// the flags are saved.
void TFenster::InitFangenButtons() {
    fangenknoepfe.fill(0);
    fangenbuttonsladen(QStringLiteral("FangenButtons"), fangenknoepfe);
    // Text tool bar.
    textleistevorgabenzeigen();
    fangenendpunkte = fangenknoepfe[0];
    fangenmittelpunkte = fangenknoepfe[1];
    fangenquadranten = fangenknoepfe[2];
    fangenlinienschnitt = fangenknoepfe[3];
    fangenlinienkreisschnitt = fangenknoepfe[4];
    fangenkreisschnitt = fangenknoepfe[5];
    fangenkanten = fangenknoepfe[6];
    fangenpolygonlinienschnitt = fangenknoepfe[7];
    fangenpolygonschnitt = fangenknoepfe[8];
    // The snap buttons show the flags read.
    umschalterzeigen();
    // The constructor has already connected this box's toggled signal, so a change made here
    // writes gruppenmitnamen as well. With the value 1 the box is ticked and the handler stores 1
    // again.
    if (auto* b = findChild<QCheckBox*>(QStringLiteral("CheckBox18")))
        b->setChecked(gruppenmitnamen == 1);
}

// Works like InitFangenButtons(), but the starting value is 1: whatever the loader does not set is
// shown.
void TFenster::InitSichtbarButtons() {
    sichtbarknoepfe.fill(1);
    sichtbarbuttonsladen(QStringLiteral("SichtbarButtons"), sichtbarknoepfe);
    // Always on and not taken from the array, which is why index 0 belongs to linealzeigen.
    linienzeigen = 1;
    linealzeigen = sichtbarknoepfe[0];
    rasterzeigen = sichtbarknoepfe[1];
    hilfslinienzeigen = sichtbarknoepfe[2];
    flaechenzeigen = sichtbarknoepfe[3];
    schraffurenzeigen = sichtbarknoepfe[4];
    beschriftungenzeigen = sichtbarknoepfe[5];
    vermassungzeigen = sichtbarknoepfe[6];
    bitmapszeigen = sichtbarknoepfe[7];
    stiftbreitenzeigen = sichtbarknoepfe[8];
    verlaeufezeigen = sichtbarknoepfe[9];
    texturenzeigen = sichtbarknoepfe[10];
    // Transparency and masks show on the screen from the start.
    transparenzzeigen = 1;
}

// Creates the menus in three steps: the main menus from their tables, the numbered entries inside
// two of them, and the pop-up menus. Each menu is entered in menues_ under its object name, which
// is how the later steps find it.
void TFenster::menuesaufbauen() {
    for (const Menuetabelle& t : hauptmenues()) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf16(t.titel));
        m->setObjectName(QString::fromUtf16(t.name));
        menues_[m->objectName()] = m;
        menuaufbauen(m, t);
    }
    // Both menus come from the tables processed above, which must contain these two names: the
    // pointers are used without a check.
    QMenu* ebenen = menue(QStringLiteral("AktuellerPlanteil1"));
    QMenu* folien = menue(QStringLiteral("Aktivieren1"));
    for (int i = 1; i <= maxplanteile; ++i) {
        // Entries are created up to the maximum and start out hidden and without text. Showing one
        // later takes only a title and setVisible(), and its index stays fixed.
        planteilmenue[i] = ebenen->addAction(QString());
        planteilmenue[i]->setObjectName(QStringLiteral("planteilmenue%1").arg(i));
        planteilmenue[i]->setCheckable(true);
        planteilmenue[i]->setVisible(false);
    }
    for (int i = 1; i <= maxfolien; ++i) {
        foliemenue[i] = folien->addAction(QString());
        foliemenue[i]->setObjectName(QStringLiteral("foliemenue%1").arg(i));
        foliemenue[i]->setCheckable(true);
        foliemenue[i]->setVisible(false);
    }
    // The surface's pop-up menus are built from their tables like the rest.
    for (const Menuetabelle& t : kontextmenues()) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromUtf16(t.name));
        menues_[m->objectName()] = m;
        menuaufbauen(m, t);
    }
    Kontextmenu = menue(QStringLiteral("Kontextmenu"));
    Kontextmenu2 = menue(QStringLiteral("Kontextmenu2"));
}

// Turns each table row into a separator, a submenu or a command, tested in that order. Submenus
// lead back into this function, directly or through untermenueaufbauen(), so tables can nest to
// any depth, but must not contain themselves.
void TFenster::menuaufbauen(QMenu* menu, const Menuetabelle& tabelle) {
    for (const Befehl& b : tabelle.befehle) {
        const QString name = QString::fromUtf16(b.name);
        const QString titel = QString::fromUtf16(b.titel);
        // The empty title alone decides, whatever else the row holds. Separators are not entered
        // in aktionen_, so aktion() does not find them.
        if (titel.isEmpty()) {
            QAction* trenner = menu->addSeparator();
            trenner->setObjectName(name);
            trenner->setVisible(b.sichtbar);
            continue;
        }
        // A submenu has its entries either in the row itself or, with untermenue set, in a
        // separate table of the same name. If a row has both, its own entries are used.
        if (b.untermenue || !b.eintraege.empty()) {
            QMenu* sub = menu->addMenu(titel);
            sub->setObjectName(name);
            menues_[name] = sub;
            if (!b.eintraege.empty()) {
                sub->menuAction()->setObjectName(name);
                // Registers the submenu's own action, so that aktion() can enable or hide the
                // submenu as a whole.
                aktionen_[name] = sub->menuAction();
                menuaufbauen(sub, {b.name, b.titel, b.eintraege});
            } else {
                untermenueaufbauen(sub, b);
            }
            continue;
        }
        QAction* a = menu->addAction(titel);
        a->setObjectName(name);
        a->setVisible(b.sichtbar);
        if (*b.kuerzel) a->setShortcut(QKeySequence(QString::fromUtf16(b.kuerzel)));
        // Handler, help number and picture call are copied, because the lambda runs long after
        // this loop and must not depend on the row b still being there.
        const auto handler = b.handler;
        const int hilfe = b.hilfeid;
        const Bildaufruf aufruf = b.aufruf;
        const auto ausfuehren = [this, a, handler, hilfe, aufruf] {
            // The items of the picture submenus have no help topic of their own.
            const bool bild = aufruf.routine != Bildroutine::keine;
            if (bild && hilfe == 0) return bildroutinestarten(aufruf);
            // In help mode a command with a help number only sets its topic and ends the mode; it
            // is not carried out. A command whose number is 0 runs as usual even then.
            if (kontexthilfeaktiv() && hilfe != 0) {
                hilfekontext = hilfe;
                kontexthilfeaus();
                return;
            }
            if (bild) return bildroutinestarten(aufruf);
            if (!handler) return;
            // The handler can read from befehlsender_ which command started it. The old value is
            // kept because a handler may trigger a further command.
            QObject* vorher = befehlsender_;
            befehlsender_ = a;
            // The destructor puts the previous sender back on every way out, including an
            // exception from the handler. After a nested command the outer handler therefore sees
            // its own action again.
            struct Zurueck {
                QObject*& ziel;
                QObject* wert;
                ~Zurueck() { ziel = wert; }
            } zurueck{befehlsender_, vorher};
            (this->*handler)();
        };
        connect(a, &QAction::triggered, this, ausfuehren);
        // A hidden item's shortcut would not fire: the window carries it.
        if (!b.sichtbar && *b.kuerzel) {
            // The extra action shares the same lambda, so shortcut and menu item take the same
            // path, and befehlsender_ is the menu action in both cases. It gets its own name, such
            // as "Sichern1Taste" for "Sichern1", and is not entered in aktionen_.
            auto* taste = new QAction(this);
            taste->setObjectName(name + QStringLiteral("Taste"));
            taste->setShortcut(a->shortcut());
            addAction(taste);
            connect(taste, &QAction::triggered, this, ausfuehren);
        }
        // Names should be unique across the tables: a second row with the same name replaces the
        // first one here, although both stay in their menus.
        aktionen_[name] = a;
    }
}

// Searches the separate tables for the submenu's object name, which the caller must have set
// already. The search does not stop at the first match, so several tables of one name are appended
// one after the other. Without a match the submenu stays empty and gets no entry in aktionen_.
void TFenster::untermenueaufbauen(QMenu* sub, const Befehl& zeile) {
    for (const Menuetabelle& t : untermenues()) {
        if (QString::fromUtf16(t.name) != sub->objectName()) continue;
        menuaufbauen(sub, t);
        sub->menuAction()->setVisible(zeile.sichtbar);
        aktionen_[sub->objectName()] = sub->menuAction();
        // A hidden submenu's shortcuts still work through the window.
        if (!zeile.sichtbar) addActions(sub->actions());
    }
}

// Returns null for an unknown name, which callers have to check, as Reset1Click() does before it
// asks whether the command is enabled. Submenus are found here too, through their menu action.
QAction* TFenster::aktion(const QString& name) const {
    const auto it = aktionen_.find(name);
    return it == aktionen_.end() ? nullptr : it->second;
}

// Finds main menus, submenus and pop-up menus alike, since they share one map; an unknown name
// gives null.
QMenu* TFenster::menue(const QString& name) const {
    const auto it = menues_.find(name);
    return it == menues_.end() ? nullptr : it->second;
}
