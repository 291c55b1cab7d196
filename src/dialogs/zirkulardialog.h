// The dialog of the radial and rotation copy series ("Mehrfachkopie radial",
// the caller sets "Mehrfachkopie Rotation" for the rotation): how many
// copies, the angle from each copy to the next (or the whole circle shared
// out) and the centre to turn about. Owns the results that the two commands
// read (radialanzahl, radialwinkel) and the fields as confirmed last, which
// every new dialog shows again; radialanordnen is the centre the commands
// take.
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QPushButton;
class TFSpinEdit;

namespace platform {
class Radiogruppe;
}

// Number of copies, 1..1000; 0 after a cancel: nothing to do.
inline std::int32_t radialanzahl = 0;
// Angle per copy in degrees, 0..360.
inline float radialwinkel = 0.0f;
// The fields as confirmed last.
inline double radialfeldanzahl = 0.0;
inline double radialfeldwinkel = 0.0;
inline double radialvollkreis = 1.0;  // "Im Vollkreis anordnen"
// "Anordnen um": 0 the centre of the selection, 1 the reference point, 2 the
// origin of the user coordinates.
inline double radialanordnen = 0.0;

class Tzirkulardialog : public QDialog {
public:
    explicit Tzirkulardialog(QWidget* parent = nullptr);

    // Fills the fields; run by the constructor, since the dialog is made
    // afresh for every use.
    void FormShow();
    void CheckBox1Click();
    void edit1Exit();
    void edit2Exit();
    void BitBtn1Click();  // "&OK"
    void BitBtn3Click();  // "&Hilfe"
    void reject() override;

    TFSpinEdit* edit1 = nullptr;  // count
    TFSpinEdit* edit2 = nullptr;  // angle per copy
    QCheckBox* CheckBox1 = nullptr;
    platform::Radiogruppe* RadioGroup1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
};

// Registers the form under "zirkulardialog" and puts the remembered fields
// back to their start (the main window's start).
void zirkulardialoganmelden();
