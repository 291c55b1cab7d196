// What the program's small dialogs share: the button row at their foot (OK
// as the default button, cancel and help, right-aligned), the numeric field
// of the copy dialogs, and the help topic of a help button.
#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;
class TFSpinEdit;

// Component name and caption of one button.
struct Dialogknopf {
    const char* name;
    QString titel;
};

struct Knopfreihe {
    QPushButton* ok;
    QPushButton* abbrechen;
    QPushButton* hilfe;
};

// Adds the row below what spalte holds; the form connects the buttons.
Knopfreihe knopfreiheanfuegen(QDialog& dialog, QBoxLayout& spalte, const Dialogknopf& ok,
                              const Dialogknopf& abbrechen, const Dialogknopf& hilfe);
// The usual row: "&OK", "A&bbrechen", "&Hilfe" named BitBtn1..3.
Knopfreihe knopfreiheanfuegen(QDialog& dialog, QBoxLayout& spalte);

// A list of the main window by its component name (never one of a
// dialog's), or nullptr without a window.
QComboBox* hauptliste(const char* name);

// A numeric field with its step and decimals.
TFSpinEdit* zahlenfeld(QWidget* eltern, const char* name, double schritt, int stellen);

// The largest offset a copy dialog takes, in display units: a metre on the
// sheet at the drawing's scale (checked on leaving a field), and the range
// its fields show, at the current layer's scale.
double versatzgrenze();
double versatzbereich();
// Drawing units per stored unit: the layer's own scale (or the drawing's)
// times the unit factor; never 0.
double einheitenjespeicher();

// Shows the help topic of a dialog's help button.
void dialoghilfezeigen(int thema);
