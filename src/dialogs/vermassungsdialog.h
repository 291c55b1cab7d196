// The dimension style dialog "Bemaßung": terminators, text position,
// decimals, tolerances, texts around the number, line lengths, pens, colours
// and font of dimensions, and the named dimension profiles (".qnb" files).
//
// Settings mode ("&Bemaßung..." and the main window's profile list) edits
// the settings of new dimensions, vermassungsvorgaben and the stored record
// vermassungsoptionen, which it writes as "Vermassung" to the settings file;
// opened with a selection it starts with every control undecided and
// transfers only what the user decided to the selected dimensions, leaving
// the settings of new dimensions as they were. Object mode edits one picked
// dimension.
//
// Writes vermassungsvorgaben, vermassungsoptionen (shell/programmeinstellungen.h),
// the dialog values and undecided marks of edit/vermassungsdialogwerte.h,
// symbollaenge, editiertemasszahlfarbe, editiertemasszahldrucken,
// auchbeimmessen, messtexthoehe and the texts before and after the number
// (files/einstellungsgruppen.h). Profiles are listed from the program folder
// and the writable folder and written to the latter; closing sets
// eingabepause and clears teilneuzeichnen.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "files/einstellungsgruppen.h"
#include "model/objektdaten.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Farbfeld;
namespace platform {
class Spinfeld;
class Radiogruppe;
}  // namespace platform

// The record the settings file holds, from a set of dimension settings and
// the dimension values kept beside it (manual placement, angle symbol size,
// colour and printing of edited numbers, text heights following the scale,
// the distance of dimension lines), which keep their values from bisher.
TVermassOpt vermassungsoptionenaus(const Vermassungseinstellungen& e, const TVermassOpt& bisher);

// The profile names (files ending in ".qnb" in any case) of the program
// folder and the writable folder, without the extension, each name once
// ignoring case, sorted.
QStringList bemassungsprofile();
// The file of a profile name: the writable folder's, else the program
// folder's, matched ignoring case; empty when there is none.
QString bemassungsprofildatei(const QString& name);
// A profile name as a plain file name: the folder part dropped; empty when
// nothing usable is left ("", ".", "..").
QString bemassungsprofilname(const QString& name);

class TVermassung : public QDialog {
public:
    explicit TVermassung(QWidget* parent = nullptr);

    // Settings mode (true) or object mode; set before the dialog is shown.
    bool einstellungsmodus = true;

    void FormShow();
    void einstellungenuebernehmen();
    void Button1Click();  // OK
    void Button3Click();  // "als &Standard"
    void Button5Click();  // "&Übertragen"
    void unterebenenlisteuebernehmen();
    // Writes the controls as a profile file; false with the reason when the
    // file could not be written (the old file then stays whole).
    bool speichern(const QString& datei, QString& grund);
    // Reads a profile file into the controls when it exists; a damaged line
    // stops the reading, what was read so far stays.
    void laden(const QString& datei);
    // Profiles: the name field's change, "Speichern", choosing an entry,
    // "Laden..." and "Speichern...".
    void ComboBox2Change();
    void SpeicherbuttonClick();
    void ComboBox2Click();
    void Button6Click();
    void Button7Click();

    // Whether the control is undecided (grayed, without an item, silver).
    bool unentschieden(const QWidget* control) const;

    // Controls, named as the form names them.
    std::vector<QRadioButton*> RadioButton;  // [1] .. [13]; [0] unused
    std::vector<QCheckBox*> CheckBox;        // [1] .. [18]; [0] unused
    platform::Spinfeld *edit1, *edit2, *edit3, *edit4, *edit5, *FSpinEdit1, *FSpinEdit2;
    platform::Spinfeld *mastexthoehe, *toleranztexthoehe;
    platform::Spinfeld *HorVerschiebung_edit, *VertVerschiebung_edit;
    QLineEdit *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *Combobox4, *ComboBox7, *EbenenBox;
    Farbfeld *Shape1, *Shape2;
    platform::Radiogruppe* RadioGroup2;
    QPushButton *Button1, *Button2, *Button3, *Button5, *Speicherbutton, *Button6, *Button7;
    QGroupBox *Eigenschaften_groupbox, *Winkel_groupBox;
    QLabel *Label2, *Label22, *Label24, *Label25;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void allesunentschieden();
    void feldsilber(QLineEdit* feld, bool silber);
    void zahlenschwarz();
    void steuerelementesetzen(const Vermassungseinstellungen& e);
    void dezimalenfreigeben();
    void positionfreigeben();
    void profillistekopieren();
    void zahlfelderpruefen();
    std::uint8_t gewaehlt(int von, int bis) const;  // first checked button - von, or 255
    void gruppesetzen(int von, int bis, const std::vector<bool>& an);

    std::int32_t bearbeitet_ = 0;  // the slot of object mode
    std::vector<QLineEdit*> silber_;
    std::vector<std::pair<QWidget*, QLabel*>> beschriftungen_;
};

// Registers the form under "vermassung" for the main window.
void vermassungsdialoganmelden();
