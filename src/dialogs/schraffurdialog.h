// The hatch pattern dialog "Schraffuren": the library of this installation's
// hatch patterns (one ".QSC" file each in schraffurordner), one pattern
// edited direction by direction with a live preview, new patterns made empty
// or as a copy, patterns deleted, the installation number changed (which
// renames the own pattern files and restarts the program), and on OK the
// chosen pattern becomes the current hatch and goes to the selected hatched
// objects as one undo step.
//
// The dialog edits one pattern of its own (the shared pattern); what the rest
// of the program uses as the current hatch is its name, gewaehlteschraffurname
// (model/attribute.h), which OK sets with schraffurlistenindex. The name list
// holds the same names in the same order as the main window's hatch list
// (schraffurnamenliste, shell/panelwerte.h), so a position names the same
// pattern in both.
//
// Owns schraffur_dlg (made at start-up with the name and missing-hatch
// dialogs by schraffurdialogeanmelden), schraffurlisteinit, schraffurneu and
// schraffurneuname. Writes gewaehlteschraffurname, schraffurlistenindex,
// schraffurnamenliste, schraffurkennzahl (and its registry value),
// schraffurneuladen, schraffurkombination and schraffurrichtungstab. Reads
// the settings key "Standard" of "Schraffuren" and the main window's pen
// list ComboBox9 and line-style list ComboBox13.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "render/schraffurneu.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTabBar;
class TFenster;
class TFSpinEdit;

// The list was filled once; later openings keep the current pattern.
inline std::uint8_t schraffurlisteinit = 0;
// A pattern made in the dialog and not yet confirmed by OK, and its name.
inline std::uint8_t schraffurneu = 0;
inline QString schraffurneuname;

// The positions of the sub-line type lists and the stored type bytes (line
// type code - 1): positions 0..30 are codes 1..31, 31..79 codes 71..119, 80
// and 81 codes 41 and 42, 82 and up codes 120 and up. A byte no position
// stands for gives -1 (no choice), a position below 0 the byte as it was.
int artposition(std::uint8_t art);
std::uint8_t artbyte(int position, std::uint8_t bisher);

// The display names of the patterns in schraffurordner, as the main window's
// hatch list shows them: file names without "()", number and extension, in
// the order of the folder listing; the shipped library's own files left out.
QStringList schraffurnamenlesen();

// The preview box: copies its picture, which the dialog draws.
class Tvorschaubox : public QWidget {
public:
    explicit Tvorschaubox(QWidget* parent = nullptr);
    QImage bild;

protected:
    void paintEvent(class QPaintEvent* event) override;
};

class Tschraffur_dlg : public QDialog {
public:
    explicit Tschraffur_dlg(QWidget* parent = nullptr);

    // The shared pattern; from now on an opening keeps it.
    TMBSchraffur* schraffurholen();
    // Refills the name list from the folder, selects the default position
    // of the settings and loads that pattern.
    void schraffurlistefuellen();
    // Direction n (1..6) into the controls, enabled or not, and the preview.
    void richtungzeigen(int n, bool aktiv);
    // The controls into direction n (0 counts as 1). Throws
    // Konvertierungsfehler, with nothing taken, for an angle that is no
    // integer.
    void richtunguebernehmen(int n);
    // The preview of the pattern: all directions with "Muster kombiniert
    // darstellen", else only direction richtung; below 1 draws over what is
    // there without clearing first.
    void vorschauzeichnen(const TMBSchraffur& muster, int richtung);
    void kombinationzeichnen();

    void FormShow();
    void CheckBox1Click();
    void TabControl1Change(int neu);
    void bezeichnung_comboChange(int neu);
    void speichern_buttonClick();
    void Button1Click();
    void loeschen_buttonClick();
    void Button2Click();
    void Edit1Change();
    void ok_buttonClick();
    void hilfe_buttonClick();
    void KombinationClick();
    void reject() override;
    void done(int result) override;

    // The one entry of the three list changes: keeps the selection by name.
    void listeaktualisieren();

    QComboBox* bezeichnung_combo = nullptr;
    QTabBar* TabControl1 = nullptr;
    QComboBox* richtung_combo = nullptr;
    std::array<QCheckBox*, 6> Linie{};  // cells 1..5
    std::array<TFSpinEdit*, 6> abstand{};
    std::array<QComboBox*, 6> Art{};
    std::array<QComboBox*, 6> Stiftdicke{};
    std::array<QLabel*, 6> einheit{};  // the unit labels beside the distances
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* vorschau_gruppe = nullptr;
    Tvorschaubox* vorschau_paintbox = nullptr;
    QCheckBox* Kombination = nullptr;
    QPushButton* speichern_button = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* loeschen_button = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* abbrechen_button = nullptr;
    QPushButton* hilfe_button = nullptr;
    // The drawing's unit name and factor, handed over by the menu command.
    QLabel* Einheiten_Referenz = nullptr;
    double einheitenfaktor = 1.0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Takes the direction last shown; a bad angle is reported (false).
    bool richtungsichern();
    // Saves the shared pattern when it is a listed one; a failed write is
    // reported.
    void mustersichern();
    // Loads the pattern of a list position (its display name and number).
    void listenmusterladen(int position);
    // The list from the folder again, with the display name selected.
    void listeneufuellen(const QString& auswahl);
    // "Schraffur erstellen" and "Neu aus aktueller".
    void neueschraffur(bool kopie);
    // Deletes the selected pattern after asking; false when it was not.
    bool schraffurloeschen();
    void aenderung();
    void zahlbereichsetzen();
    void listenauswahl(int position);

    TMBSchraffur muster_;
    int letzterichtung_ = 0;  // direction last shown, 0: none yet
    int vorigeauswahl_ = -1;  // the list position before a change
    bool unterdrueckt_ = false;
    int standardposition_ = 0;
    bool kennzahlaendern_ = false;
    bool geladen_ = false;  // the shared pattern is the selected entry's file
};

inline Tschraffur_dlg* schraffur_dlg = nullptr;

// Makes the hatch, name and missing-hatch dialogs for the main window and
// installs the hooks of the hatch list and the missing-hatch dialog; they
// go with the window.
void schraffurdialogeanmelden(TFenster& fenster);
