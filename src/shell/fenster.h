// The main window. Its handlers keep their names and live in several files
// by group: start-up (fenster_start.cpp), new drawing, first show and the
// command line (fenster_anzeige.cpp), timers and command state
// (fenster_zustand.cpp), shut-down (fenster_ende.cpp), the view: redraw,
// zoom, scroll, rulers and status line (fenster_ansicht.cpp). Menus are built
// from the tables of befehlstabellen.h.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/global.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPainter;
class QRect;
class QLabel;
class QLineEdit;
class QPushButton;
class TDruckeinstellungen;
class TDuplikate;
class Tsysdebugger;
class QMenu;
class QScrollBar;
class Lineal;
class TOpenPLADialog;
class QToolBar;
class QSlider;
// Text tool bar.
class QToolButton;
struct Werkzeugknopf;
struct Gruppenknopf;
enum class Nebenpanels : std::uint8_t;
namespace platform {
class Spinfeld;
}
class Zeichenflaeche;
struct Menuetabelle;
struct Befehl;
// Overview, palette and attribute lists.
class Farbfeld;
class QTabBar;
class TUebersicht;
class TBitmapstatus;
class QProgressBar;
struct Bildaufruf;

class TFenster : public QMainWindow {
public:
    // Creates the window and runs its start-up stages (FormCreate).
    explicit TFenster(QWidget* parent = nullptr);
    ~TFenster() override;

    // The running main window, or nullptr.
    static TFenster* instanz() { return instanz_; }

    // True when the start-up ended the program (no settings file name).
    bool startabgebrochen() const { return startabgebrochen_; }

    // Start-up (fenster_start.cpp).
    void FormCreate();
    void hauptfensterinitialisieren();
    void InitFangenButtons();
    void InitSichtbarButtons();

    // New drawing, first show and command line (fenster_anzeige.cpp).
    void zeichnungneu();
    void blattzeigen();
    void FormShow();
    void FormActivate();
    void befehlszeileausfuehren();
    void hauptfensterzeigen();
    void speicheroptionenuebernehmen();
    // Index of the first argument equal to text (0 = the program), else -1.
    int IsInCommandLine(const QString& text) const;
    void titelsetzen(const QString& titel);

    // Timers and interface state (fenster_zustand.cpp).
    void Timer6Timer();
    void Timer1Timer();
    void Timer8Timer();
    void fixstatus();
    bool formularerzeugen(const QString& name);
    void dialogformfreigeben();
    bool kontexthilfeaktiv() const { return kontexthilfe_; }
    void kontexthilfeaus();
    void wartecursor(std::uint8_t an);
    void pfeilaktiv();
    void funktionaus();
    void ApplicationActivate();
    void AppDeactivate();

    // Shut-down (fenster_ende.cpp). FormCloseQuery answers whether the
    // window may close.
    bool FormCloseQuery();
    // Writes the settings of the run; false when the file could not be
    // written.
    bool Aufraeumen();
    void Beenden1Click();

    // File commands (fenster_datei.cpp): open, load into, save, save under,
    // close, the recent files and the automatic save.
    void ffnen1Click();
    void Zuladen1Click();
    void PlanSchlieen1Click();
    void Sichern1Click();
    void Sichernunter1Click();
    void Datei11Click();
    void Datei21Click();
    void Datei31Click();
    void Datei41Click();
    void Datei51Click();
    void Datei61Click();
    void Speichern1Click();  // menu "&Optionen": the saving options
    void Importalt1Click();  // the older DXF and WMF import, as a new layer
    // The open dialog; true when a file was chosen and read.
    bool zeichnungoeffnen();
    // Opens a drawing file by name; false when it could not be read (the
    // drawing is then as it was).
    bool zeichnungsdateioeffnen(const QString& name);
    // Writes the drawing under the save dialog's name; true when written.
    bool speichernnachendung();
    void zeichnungspeichernunter();
    void ringspeicher(const QString& name);
    void dateilistezeigen();
    // Tested at every tool start.
    void autosave();
    // The save prompt; false when the command must not go on.
    bool speichernnachfragen();
    TOpenPLADialog& OpenPLADialog1();
    // Whether the last save command wrote the drawing.
    bool gespeichert = false;

    // View: redraw, scrolling, zoom commands, rulers, overlays and the status
    // line (fenster_ansicht.cpp).
    void ansichtaufbauen();
    void ansichtabbauen();  // removes the view's hooks
    void Figurzeichnen();
    void objektzeichnen(std::int32_t index, int flag);
    void Vollbild();
    void rasterzeichnen();
    void koordinaten();
    void linealzeichnen();
    void rahmenzeichnen();
    void rahmenloeschen();
    void zentriere(double x, double y);
    void hScrollBarChange();
    void vScrollBarChange();
    void FormMouse1Wheel(int wheeldelta);
    void Vergrern1Click();
    void Verkleinern1Click();
    void AllesZeigen1Click();
    void StatuszeileMouseMove();
    QScrollBar* hscrollbar = nullptr;
    QScrollBar* vscrollbar = nullptr;
    Lineal* Linealoben = nullptr;
    Lineal* Lineallinks = nullptr;
    QLabel* statusanzeige = nullptr;
    QLabel* Panel1 = nullptr;   // "Aktueller Maßstab" of the current layer
    QLabel* Panel24 = nullptr;  // the sheet size
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    std::uint8_t scrollsperre = 0;

    // Printing, print settings and the system debugger (fenster_drucken.cpp).
    void Drucken1Click();
    void Angepasstdrucken1Click();
    void DruckerInstallation1Click();
    void Drucken2Click();
    void AlternativeDruckroutineeinschalten1Click();
    void Debugger1Click();
    void DebugtimerTimer();
    void druckeinrichten();
    QTimer Debugtimer;
    Tsysdebugger* sysdebugger = nullptr;
    TDruckeinstellungen* Druckeinstellungen = nullptr;

    // Components.
    Zeichenflaeche* zeichenflaeche() const { return zeichenflaeche_; }
    QAction* aktion(const QString& name) const;
    QMenu* menue(const QString& name) const;
    std::array<QAction*, maxplanteile + 1> planteilmenue{};
    std::array<QAction*, maxfolien + 1> foliemenue{};
    QLabel* Panel_undoanzeige = nullptr;
    QLabel* Panel_redoanzeige = nullptr;
    QLabel* inidateilabel = nullptr;  // hidden: the settings path, for diagnosis
    QTimer Timer1, Timer6, Timer8;

    // The drawing's file name as the save dialog holds it.
    QString& SaveDialog1FileName();

    // ---- Tools on the drawing surface (fenster_werkzeuge.cpp).
    void startparameter();
    void clr();
    void funktionsabbruch();
    void toolboxcursor();
    void cursorclip(std::uint8_t an);
    // The surface's cursor shape for the pointer at X, Y (mouse move).
    void zeichenflaechecursor(std::int32_t X, std::int32_t Y);
    void marker(double x, double y);
    void ZeichenflaecheMouseDown(QObject* Sender, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift, std::int32_t X, std::int32_t Y);
    void ZeichenflaecheMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, std::int32_t X,
                                 std::int32_t Y);
    void ZeichenflaecheMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                               std::int32_t X, std::int32_t Y);
    // The window system's double click on the surface; false when it is to
    // be taken as a plain press.
    bool ZeichenflaecheDblClick(QObject* Sender, std::int32_t X, std::int32_t Y);
    // True when the key was used.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
    // The scroll, zoom and layer keys of the surface's key table.
    bool flaechentastedruecken(int Key, Qt::KeyboardModifiers Shift);
    // The screen position of the cursor at the last mouse event on the surface.
    QPoint cursorbildschirm() const { return cursorbildschirm_; }
    void cursorbildschirmsetzen(QPoint p) { cursorbildschirm_ = p; }
    // Undo and redo of the edit menu.
    void Undo1Click();
    void Redo1Click();
    void ToolButton21Click();
    void ToolButton22Click();
    // "Farbe aus&wählen" and "&Eigenschaften auswählen ": tools 130 and 131.
    void Farbesuchen1Click();
    void Eigenschaftsuchen1Click();
    // Buttons of the line tools.
    void ToolButton119Click();
    void ToolButton122Click();
    void ToolButton125Click();
    void ToolButton48Click();
    QToolBar* ToolBar3_Linien = nullptr;

    // ---- Coordinate-entry panel (fenster_koordinateneingabe.cpp).
    void koordinateneingabeaufbauen();
    void Button2Click();
    void BitBtn2Click();
    void ToolButton83Click();
    void Tastatureingabeeinblenden();
    void Tastatureingabanaus1Click();
    void Tastatur1Click();
    void x1eingabeEnter(QLineEdit* feld);
    void x1eingabeExit(QLineEdit* feld);
    void x1eingabeChange(QLineEdit* feld);
    void CheckBox1Click(QCheckBox* box);
    void KoordinateneingabeExit();
    void setdummyfocus();
    void dummyExit();
    void shortcutsaus();
    void shortcutsein();
    // Gives "&Löschen" the key named taste ("Entf"), or none when empty.
    void loeschenkuerzelsetzen(const QString& taste);
    // 1 while a text field owns the keyboard (shortcutsaus .. shortcutsein).
    std::uint8_t tastaturimfeld = 0;
    QWidget* Koordinateneingabe = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QLineEdit *x1eingabe = nullptr, *y1eingabe = nullptr, *x2eingabe = nullptr,
              *y2eingabe = nullptr, *x3eingabe = nullptr, *y3eingabe = nullptr;
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label21 = nullptr, *Label22 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label23 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr;
    QPushButton *Button2 = nullptr, *BitBtn2 = nullptr;
    QLineEdit* dummy = nullptr;
    QToolBar* ToolBar_Eingabe = nullptr;
    // ---- Tool and group buttons (fenster_knoepfe.cpp): every button runs
    // its table row through the tool-button pattern.
    void knopfklick(const Werkzeugknopf& knopf);
    void gruppenknopfklick(const Gruppenknopf& knopf);
    void ToolButton158Click();
    // ---- Architecture panel (fenster_architektur.cpp).
    void architekturpanelaufbauen();
    void archi_init();
    void ToolButton76Click();
    void CheckBox11Click();
    void RadioGroup1Click();
    void Mauerseitewechsell1Click();
    void Wndeberechnen1Click();
    void toolbutton3Click();
    void Auswahlumkehren1Click();
    void refreshpanels();
    // Help mode as the help button sets it; shows topics through
    // hilfethemazeigen (nothing when empty).
    void kontexthilfesetzen(bool an) { kontexthilfe_ = an; }
    std::function<void(int)> hilfethemazeigen;
    // Called first by every tool start (tests watch the starts with it).
    std::function<void()> startparameterspion;
    // Small steps of the rows, by objectName; a missing widget is skipped.
    void panelzeigen(const char16_t* name, bool an);
    void freigeben(const char16_t* name, bool an);
    void hinweissetzen(const char16_t* name, const char16_t* hinweis);
    void knopfsetzen(const char16_t* name, bool gedrueckt);
    void eckenpanel2zeigen();
    void gruppenpanelzeigen(const char16_t* panel, Nebenpanels neben);
    void umschalterzeigen();  // the check buttons follow their flags
    void werkzeugknopfzeigen(const char16_t* panel);
    void winkelrastergeschaltet();
    void pixelfuellenvorbereiten();
    void pixelfuellenanzeigen();

    // ---- Tool parameter panels (fenster_panels.cpp).
    void initabstandpanel();
    void initabstandpanel2();
    void initfasenpanel();
    void initabrundenpanel();
    void panelsfuerwerkzeug();   // the panels of the current tool, at its start
    void gruppensichtbarkeit();  // a group's objects are shown when its last tool starts
    void FSpinEdit1Enter(platform::Spinfeld* feld);
    void FSpinEdit1Exit();
    void FSpinEdit2Exit();
    void FSpinEdit3Exit();
    void FSpinEdit5Exit();
    void FSpinEdit6Exit();
    void FSpinEdit7Exit();
    void FSpinEdit8Exit();
    void FSpinEdit9Exit();
    void FSpinEdit10Exit();
    void FSpinEdit11Exit(QObject* Sender);
    void FSpinEdit4Change();
    void FSpinEdit5Change();
    void hlanzahlChange();
    void lanzahlChange();
    void k(double winkel);  // the preset buttons of the coordinate rotation
    void TrackBar2Change();
    void ComboBox10Click();
    void ComboBox12Click();
    void ComboBox13Change();
    void auswahlattributsetzen(const std::function<void()>& setzen);
    void ComboBox7Change();
    void ComboBox11Change();
    void linienstilgewaehlt(QComboBox* quelle);  // the change of a line-style combo
    void TrackBar4Change();
    void undoreglersetzen();        // the undo track bar follows undotiefe
    void panelfelderfuellen();      // the fields show the values read at start-up
    bool panelfeldzuruecksetzen();  // Esc in a field: false when none was entered
    platform::Spinfeld *FSpinEdit1 = nullptr, *FSpinEdit2 = nullptr, *FSpinEdit3 = nullptr,
                       *FSpinEdit4 = nullptr, *FSpinEdit5 = nullptr, *FSpinEdit6 = nullptr,
                       *FSpinEdit7 = nullptr, *FSpinEdit8 = nullptr, *FSpinEdit9 = nullptr,
                       *FSpinEdit10 = nullptr, *FSpinEdit16 = nullptr, *FSpinEdit17 = nullptr,
                       *hlanzahl = nullptr, *lanzahl = nullptr;
    QLabel *Label26 = nullptr, *Label28 = nullptr, *Label36 = nullptr, *Label38 = nullptr;
    QSlider* TrackBar2 = nullptr;
    // ---- Selection states, drawing commands, display toggles and transform
    // panels (fenster_auswahlzustand.cpp, fenster_zeichnungsbefehle.cpp,
    // fenster_anzeigeschalter.cpp, fenster_transform.cpp).
    void bereichsfunktionen_inaktiv();
    void bereichsfunktionen_aktiv();
    void einzelelementfunktionen_inaktiv();
    void einzelelementfunktionen_aktiv();
    void Neu1Click();
    void MarkiertenBereich1Click();
    void Alles1Click();
    void AktiveEbene2Click();
    void Gruppe1Click();
    void Nachvornebringen1Click();
    void Nachhintenbringen1Click();
    void Fixieren1Click();
    void Fixierunglsen1Click();
    void Zeichenstifte1Click();
    // Dimension settings, profiles and statistics (fenster_bemassung.cpp).
    void bemassungaufbauen();
    void Vermaung2Click();
    void Zeichnungsstatistik1Click();
    void ComboBox21Click();
    QComboBox* ComboBox21 = nullptr;  // "Bemaßungsprofile"
    // Line styles, freehand lines, textures (fenster_stildialoge.cpp).
    void stildialogeaufbauen();
    void EigeneLinienstile1Click();
    void Linienstilbearbeiten1Click();
    void Texturen1Click();
    void Farben1Click();
    void Zwischenablage1Click();
    void Darstellung1Click();
    void Eigenschaftenersetzen1Click();
    void Konvertieren1Click();
    void Einschalten1Click();
    // ---- Edit and selection commands and the drawing surface's pop-up
    // menus (fenster_bearbeiten.cpp), the copy series
    // (fenster_mehrfachkopie.cpp), grouping and the duplicate searches
    // (fenster_gruppen.cpp).
    void Duplizieren1Click();
    void Duplizieren2Click();
    void Links1Click();
    void Oben1Click();
    void Rechts1Click();
    void Unten1Click();
    void horizontalzentriert1Click();
    void vertikalzentriert1Click();
    void SpiegelnmitKopie1Click();
    void SpiegelnohneKopie1Click();
    void Drehen3Click();
    void Gruppeauflsen1Click();
    void Gruppeauflsen2Click();
    void GruppeauflseninklUntergruppen1Click();
    void GruppeauflseninklUntergruppen2Click();
    void ToolButton137Click();
    void Bitmaps3Click();
    void Hilfslinien3Click();
    void Bemaungen1Click();
    void Wnde1Click();
    void Auswahlaufheben1Click();
    void VerschiebenteilmarkierterObjekte1Click();
    void NchstesObjektsuchen2Click();
    void Information1Click();
    void Texteditieren1Click();
    void Lschen2Click();
    void Ausschneiden4Click();
    void Kopieren4Click();
    void Einfgen4Click();
    // Enables and captions the items of Kontextmenu for what is picked and
    // selected.
    void kontextmenuvorbereiten();
    // Opens Kontextmenu or Kontextmenu2 at the surface point (x, y). Tests
    // put a recorder into kontextmenuzeigen instead of the real pop-up, like
    // the dialog queue; the menu then counts as open until the next click.
    void kontextmenuoeffnen(QMenu* menu, std::int32_t x, std::int32_t y);
    // The right click while the first step decides: clears the handles,
    // picks the object under the pointer when nothing is selected and
    // opens the pop-up menu for it.
    void rechtsklickschritt1(std::int32_t X, std::int32_t Y);
    static inline std::function<void(QMenu*, QPoint)> kontextmenuzeigen;
    QMenu *Kontextmenu = nullptr, *Kontextmenu2 = nullptr;
    // The menu item whose handler runs, for the handlers that several items
    // share; nullptr outside a menu command.
    QObject* befehlsender() const { return befehlsender_; }
    void Linear1Click();
    void Matrix1Click();
    void Radial1Click();
    void Rotieren2Click();
    void Gruppieren1Click();
    void Gruppieren2Click();
    void ToolButton136Click();
    void DoppeltenLinien1Click();
    void DoppeltenKreiseEllipsen1Click();
    void DoppeltenPolygone1Click();
    void IdentischenObjekte1Click();
    TDuplikate* Duplikate = nullptr;  // the duplicate searches' dialog, made at start-up
    void ComboBox5DrawItem(QPainter& canvas, int index, const QRect& rect);
    void ComboBox8DrawItem(QPainter& canvas, int index, const QRect& rect);
    // Display toggles: one handler per row of anzeigeschalter().
    void Vermaung1Click();
    void Bitmaps1Click();
    void Flchen1Click();
    void Linien1Click();
    void Schraffuren1Click();
    void Farbverlufe1Click();
    void Texturen5Click();
    void Beschriftungen1Click();
    void Hilfslinien2Click();
    void Hilfslinie1Click();
    void Fadenkreuz1Click();
    void Fadenkreuz2Click();
    void Grenangaben1Click();
    void kar1Click();
    void polar1Click();
    void Keine1Click();
    void Lineal1Click();
    void Nullpunkt1Click();
    void Raster3Click();
    void Referenzpunkt1Click();
    void Winkelraster1Click();
    void Fangeneinaus1Click();
    void Bildschirmrefresh1Click();
    void Normalansicht1Click();
    void Layoutansicht1Click();
    void Blattrand1Click();
    void Alleszeigen2Click();
    void GesamtesBlatt1Click();
    void GesamteZeichnung2Click();
    void SchnellerRefresh1Click();
    void LangsamerRefresh1Click();
    void Projektdaten1Click();
    void Details1Click();
    void Transparenz1Click();
    // The saved views 1..12 (ansichten.cpp).
    void Ansicht1aufrufen1Click();
    void Ansicht1aufrufen2Click();
    void Ansicht1aufrufen3Click();
    void Ansicht4aufrufen1Click();
    void Ansicht5aufrufen1Click();
    void Ansicht6aufrufen1Click();
    void Ansicht7aufrufen1Click();
    void Ansicht8aufrufen1Click();
    void Ansicht9aufrufen1Click();
    void Ansicht10aufrufen1Click();
    void Ansicht11aufrufen1Click();
    void Ansicht12aufrufen1Click();
    void ToolButton185Click();
    void AufgezogenenRahmenanzeigen1Click();
    // Sets every check mark and button of the toggle table from its global.
    void anzeigeschalterzeigen();
    // A control of the window by objectName: an action of a menu, a tool
    // bar or the window, else a child widget; nullptr when neither exists.
    QAction* aktionoderknopf(const QString& name) const;
    void steuerelementfreigeben(const QString& name, bool an);
    void steuerelementzeigen(const QString& name, bool an);
    // Transform panels.
    void ToolButton77Click();
    void ToolButton36Click();
    void ToolButton72Click();
    void ToolButton146Click();
    void Drehen1Click();
    void MitKopie1Click();
    void OhneKopie1Click();
    void FSpinEdit11Change();
    void FSpinEdit12Change();
    void FSpinEdit13Change();
    void FSpinEdit14Change();
    void FSpinEdit15Change();
    void SpeedButton31Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Image15MouseDown(int x, int y);
    void Image16MouseDown(int x, int y);
    void Image17MouseDown(int x, int y);
    void SpeedButton29Click();
    // The quick transforms: +90 and -90 degrees about the selection's
    // centre, mirrored about its vertical and its horizontal centre line.
    void SpeedButton40Click();
    void SpeedButton41Click();
    void SpeedButton42Click();
    void SpeedButton43Click();
    // Enter after the coordinate panel: the open transform panel executes,
    // the focused tool-panel field is left; true when such a field had it.
    bool eingabetastepanelsausfuehren();
    void SpeedButton23Click();
    void SpeedButton25Click();
    void SpeedButton27Click();
    void SpeedButton24Click(QObject* Sender);
    void SpeedButton26Click(QObject* Sender);
    void SpeedButton28Click(QObject* Sender);
    void SpeedButton30Click(QObject* Sender);
    void panelmodusein();
    void panelmodusaus();
    void pause(int ms);
    // Enables the transform controls whose operations are installed.
    void transformfreigabe();
    // Presses the context-help button: the next command shows its topic.
    void kontexthilfeein() {
        kontexthilfe_ = true;
        setCursor(Qt::WhatsThisCursor);
    }
    // Whether a tool button (an action or a button widget) is down.
    bool knopfgedrueckt(const QString& name) const;
    // The form formularerzeugen made last, or nullptr.
    QDialog* dialogform() const { return dialogform_.get(); }
    QWidget* pfeilpanel = nullptr;
    QWidget* Drehpanel = nullptr;
    QWidget* Verschiebenpanel = nullptr;
    QWidget* Skalierenpanel = nullptr;
    QWidget* Spiegelnpanel = nullptr;
    // ---- Gradient panel (fenster_verlauf.cpp).
    void verlaufpanelaufbauen();
    void verlaufberechnen();
    void vRGBClick();
    void vHLSClick();
    void CheckBox9Click();
    void TrackBar3Change();
    QWidget* Verlaufpanel = nullptr;
    // ---- Area fill panel, hatch list and texture list (fenster_flaechen.cpp).
    void flaechenpanelaufbauen();
    void ComboBox1Change();
    void RandcheckboxClick();
    void TrackBar1Change();
    void SpinEdit2Change();
    void schraffurlistboxClick();
    void texturListBoxClick();
    // A hatch or texture of the lists dropped at a surface pixel.
    void schraffurlistboxEndDrag(QPoint ziel);
    void texturListBoxEndDrag(QPoint ziel);
    void refreshtexturen();
    void schraffuren_init();
    void SpeedButton4Click();
    void texturbibliothekklick(int nummer);
    void texturbibliothekmerken(int nummer);
    QWidget* Flaechen1panel = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QWidget* Randcheckbox = nullptr;
    QWidget* transparenzpanel = nullptr;
    QWidget* TrackBar1 = nullptr;
    QWidget* Eckenpanel2 = nullptr;
    QWidget* Schraffurpanel = nullptr;
    QWidget* Texturpanel = nullptr;
    class QListWidget* schraffurlistbox = nullptr;
    class QListWidget* texturListBox = nullptr;
    // ---- Construction and editing tools (fenster_konstruktion.cpp): the
    // blink timer of their highlight.
    QTimer Timer5;
    void Timer5Timer();
    bool blinkgeloescht = false;
    // ---- Text tool bar (fenster_text.cpp).
    void textleisteaufbauen();
    // Shows a text's font and height in the bar (after a new text).
    void textleistesetzen(const QString& schrift, float hoehe);
    // The settings' default font and height into the bar.
    void textleistevorgabenzeigen();
    void FontlistCLChange();
    void FontlistCLClick();
    void TexthoeheCLClick();
    void TexthoeheCLEnter();
    void TexthoeheCLExit();
    void TextwinkelCLEnter();
    void TextwinkelCLExit();
    void TextwinkelCLClick();
    void TextwinkelCLChange();
    QToolBar* Textpanel = nullptr;
    QComboBox* FontlistCL = nullptr;
    QComboBox* TexthoeheCL = nullptr;
    QComboBox* TextwinkelCL = nullptr;
    QToolButton *FettCL = nullptr, *KursivCL = nullptr, *underlineCL = nullptr;
    QToolButton *linksbuendigcl = nullptr, *zentriertcl = nullptr, *rechtsbuendigcl = nullptr;
    // ---- Overview window, colour palette, attribute lists, help-line panel
    // and keep-only menu (fenster_farben.cpp, fenster_attribute.cpp).
    TUebersicht* Uebersicht = nullptr;
    void farbpaletteaufbauen();
    void farbfelderfaerben();
    void color1aClick(int zeile, bool links);
    void color1aMouseDown(int zeile, bool links, Qt::MouseButton taste);
    void PrimaerfarbeClick();
    void SekundaerfarbeClick();
    void PrimaerfarbeMouseDown(Qt::MouseButton taste);
    void SekundaerfarbeMouseDown(Qt::MouseButton taste);
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void refreshpalette();
    // Whether a checked button with this hint (a tool group button) exists.
    bool gruppengedrueckt(const QString& hinweis) const;
    std::array<Farbfeld*, 46> farbfelderlinks{}, farbfelderrechts{};
    Farbfeld* Primaerfarbe = nullptr;
    Farbfeld* Sekundaerfarbe = nullptr;
    void attributlistenaufbauen();
    void attributlistenzeigen();
    void ComboBox9Click(int eintrag);
    void ComboBox4Click(int eintrag);
    void ComboBox6Change(int eintrag);
    void ComboBox22Change(QComboBox* sender);
    void SpeedButton62Click();
    void SpeedButton63Click();
    void ComboBox5Change(int eintrag);
    void ComboBox8Change(int eintrag);
    // Page Up and Page Down: the next and the previous layer's item.
    void NchsterPlanteil1Click();
    void VorherigerPlanteil1Click();
    void unterebenen_aus();
    void unterebenen_ein();
    void ansichtentabsfuellen();
    void ansichtencontrolChange(int tab);
    void ComboBox2Change(int eintrag);
    void hlfarbenpanelMouseDown();
    void RadioButton1Click();
    void RadioButton2Click();
    void HilfsliniencheckboxClick();
    void Linien5Click(int eintrag);
    std::vector<QComboBox*> stiftlisten;      // ComboBox9, 4, 10, 3
    std::array<QComboBox*, 4> stillisten{};   // ComboBox6, 20, 7, 11
    std::array<QComboBox*, 4> zuzuzlisten{};  // ComboBox22, 23, 24, 25
    QTabBar* ansichtencontrol = nullptr;
    // Clipboard.
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void AlsBildKopieren1Click();
    void zwischenablagegeaendert();
    void zwischenablageanmelden();
    // Frame cut and frame copy ("&Rahmen heraustrennen").
    void Ausschneiden2Click();
    void Kopieren2Click();
    void rahmenheraustrennen(bool ausschneiden);

    // Help menu: the about box and the maker's pages.
    void Info1Click();
    void Newsletterabonnieren1Click();
    void Feedbacksenden1Click();
    void Produktwebseite1Click();
    void hilfemenueanpassen();

    // Picture menus, the progress window and the transfer gauge
    // (fenster_bitmaps.cpp). The pixel items follow
    // bitmappixelbefehlemoeglich.
    void bitmapsaufbauen();
    void bitmapsabbauen();
    void bitmapbefehlesetzen();
    // The status bar's gauge Fortschrittsanzeige with Label16 on or off.
    void fortschrittsleistezeigen(bool an);
    // The copy series' text and gauge (shellhooks.kopierfortschritt).
    void kopierfortschrittzeigen(const QString& text, int prozent);
    void bildroutinestarten(const Bildaufruf& aufruf);
    void Vektorisieren1Click();
    void SpeedButton39Click();
    TBitmapstatus* Bitmapstatus = nullptr;
    QProgressBar* Fortschrittsanzeige = nullptr;
    QLabel* Label16 = nullptr;

    // The hatch dialog's command and the restart (fenster_schraffurdialog.cpp).
    void Schraffur1Click();
    void Reset1Click();
    // Starts the program file anew with the arguments; tests record instead.
    static inline std::function<void(const QString&, const QStringList&)> neustartausfuehren;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void menuesaufbauen();
    // Scroll handlers' work on one axis (fenster_ansicht.cpp).
    void bildverschieben(bool waagerecht);
    void linealesichtbar();
    void menuaufbauen(QMenu* menu, const Menuetabelle& tabelle);
    void untermenueaufbauen(QMenu* sub, const Befehl& zeile);
    bool stufe(const QString& text, int nummer, const std::function<void()>& arbeit);
    void beenden();
    void drucken(std::uint8_t angepasst);  // the two print commands
    // No settings file name: message 3003 and the end of the program.
    void einstellungsnamefehlt();

    static inline TFenster* instanz_ = nullptr;
    Zeichenflaeche* zeichenflaeche_ = nullptr;
    std::map<QString, QAction*> aktionen_;
    QObject* befehlsender_ = nullptr;
    std::map<QString, QMenu*> menues_;
    std::unique_ptr<QDialog> dialogform_;
    bool startabgebrochen_ = false;
    bool kontexthilfe_ = false;
    bool erstgezeigt_ = false;
    bool beendet_ = false;

    // File commands.
    bool dateieinlesen(const QString& name, bool ausdialog);
    bool sichernerlaubt() const;
    void sichernfreigeben(bool an);
    void autosavekopienloeschen();
    void dateilisteoeffnen(int eintrag);
    TOpenPLADialog* OpenPLADialog1_ = nullptr;
    // Tools on the drawing surface.
    void werkzeugleisteaufbauen();
    void werkzeugknopf(const Werkzeugknopf& knopf);
    // Tool and group buttons, parameter panels.
    void knoepfeaufbauen();
    void gruppenknoepfeaufbauen();
    void panelsaufbauen();
    void transformpanelschliessen();
    void panelkuerzel(bool an);
    QWidget* gruppenbereich_ = nullptr;
    QPoint cursorbildschirm_;
    // The shape zeichenflaechecursor last gave the surface (-1: none yet),
    // and whether the crosshair hides the system cursor there.
    int flaechencursor_ = -1;
    bool cursorversteckt_ = false;
    std::int64_t vorigerdruck_ = -1'000'000, linksgedrueckt_ = -1'000'000,
                 linksgeloest_ = -1'000'000;
    bool linksgehalten_ = false;  // pressed since the last release
    // Selection states, display toggles and transform panels.
    void anzeigeschalteraufbauen();
    void anzeigeschalten(const char16_t* name);
    void blattkuerzelverteilen();
    void transformpanelsaufbauen();
    void panelvorschau();
    void panelschliessen(QWidget* panel);
    void transformausfuehren(std::uint8_t art);
    void transformneuzeichnen();
    // One quick transform of the selection as one undo step.
    void schnelldrehen(double winkel);
    void schnellspiegeln(double x1, double y1, double x2, double y2);
    bool panelabbrechen(QObject* Sender);
    // Palette and attribute lists.
    void farbeanauswahl(bool primaer, bool sekundaer);
    void linientypanauswahl();
    void linienstilknoepfe(bool zuzuz);
    void unterebenensichtbar(bool an);
    void hilfslinienpanelaufbauen(QWidget* eltern);
    void behaltenmenueaufbauen();
};
