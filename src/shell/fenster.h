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

#include "model/global.h"

class QAction;
class QComboBox;
class QLabel;
class TDruckeinstellungen;
class Tsysdebugger;
class QMenu;
class QScrollBar;
class Lineal;
class TOpenPLADialog;
class QToolBar;
struct Werkzeugknopf;
class Zeichenflaeche;
struct Menuetabelle;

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
    // The screen position of the cursor at the last mouse event on the surface.
    QPoint cursorbildschirm() const { return cursorbildschirm_; }
    void cursorbildschirmsetzen(QPoint p) { cursorbildschirm_ = p; }
    // Undo and redo of the edit menu.
    void Undo1Click();
    void Redo1Click();
    void ToolButton21Click();
    void ToolButton22Click();
    // Buttons of the line tools.
    void ToolButton119Click();
    void ToolButton122Click();
    void ToolButton125Click();
    void ToolButton48Click();
    QToolBar* ToolBar3_Linien = nullptr;

    // Clipboard.
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void AlsBildKopieren1Click();
    void zwischenablagegeaendert();
    void zwischenablageanmelden();

    // Help menu: the about box and the maker's pages.
    void Info1Click();
    void Newsletterabonnieren1Click();
    void Feedbacksenden1Click();
    void Produktwebseite1Click();
    void hilfemenueanpassen();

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
    bool stufe(const QString& text, int nummer, const std::function<void()>& arbeit);
    void beenden();
    void drucken(std::uint8_t angepasst);  // the two print commands
    // No settings file name: message 3003 and the end of the program.
    void einstellungsnamefehlt();

    static inline TFenster* instanz_ = nullptr;
    Zeichenflaeche* zeichenflaeche_ = nullptr;
    std::map<QString, QAction*> aktionen_;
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
    QPoint cursorbildschirm_;
    std::int64_t vorigerdruck_ = -1'000'000, linksgedrueckt_ = -1'000'000,
                 linksgeloest_ = -1'000'000;
    bool linksgehalten_ = false;  // pressed since the last release
};
