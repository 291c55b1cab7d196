// The dialog "Mehrfachkopie Matrix" of the copy series: the copies in x
// (within a row) and in y (rows) and their spacing, typed in the drawing unit
// at the current layer's scale. Owns the results that the matrix copy
// command reads (counts, spacing in stored units with y pointing down) and
// the four fields as confirmed last, which every new dialog shows again.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class TFSpinEdit;

// Copies in x and in y; both 0 after a cancel: nothing to do.
inline std::int32_t matrixanzahlx = 0;
inline std::int32_t matrixanzahly = 0;
// Spacing in stored units.
inline double matrixabstandx = 0.0;
inline double matrixabstandy = 0.0;
// The fields as confirmed last (spacing in the drawing unit).
inline double matrixfeldanzahlx = 0.0;
inline double matrixfeldabstandx = 0.0;
inline double matrixfeldanzahly = 0.0;
inline double matrixfeldabstandy = 0.0;

class Tmatrixdialog : public QDialog {
public:
    explicit Tmatrixdialog(QWidget* parent = nullptr);

    // Fills the fields and sets the spacing limits; run by the constructor,
    // since the dialog is made afresh for every use.
    void FormShow();
    void edit1Exit();
    void edit2Exit();
    void edit3Exit();
    void edit4Exit();
    void BitBtn1Click();  // "&OK"
    void BitBtn3Click();  // "&Hilfe"
    void reject() override;

    TFSpinEdit* edit1 = nullptr;  // count in x
    TFSpinEdit* edit2 = nullptr;  // spacing in x
    TFSpinEdit* edit3 = nullptr;  // count in y
    TFSpinEdit* edit4 = nullptr;  // spacing in y
    QLabel* Label5 = nullptr;     // unit of edit2
    QLabel* Label6 = nullptr;     // unit of edit4
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
};

// Registers the form under "matrixdialog" and clears the remembered fields
// (the main window's start).
void matrixdialoganmelden();
