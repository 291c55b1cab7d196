// The dialog "Mehrfachkopie linear" of the copy series: how many copies and
// the offset from each copy to the next, typed in the drawing unit at the
// current layer's scale. Owns the results that the linear copy command reads
// (linearanzahl, linearversatzx/y in stored units, y pointing down) and the
// offsets typed last, which every new dialog shows again.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class TFSpinEdit;

// Number of copies; 0 after a cancel: nothing to do.
inline std::int32_t linearanzahl = 0;
// Offset per copy in stored units.
inline double linearversatzx = 0.0;
inline double linearversatzy = 0.0;
// The offset fields as confirmed last, in the drawing unit.
inline double linearfeldx = 0.0;
inline double linearfeldy = 0.0;

class TLineardialog : public QDialog {
public:
    explicit TLineardialog(QWidget* parent = nullptr);

    // Fills the fields and sets the offset limits; run by the constructor,
    // since the dialog is made afresh for every use.
    void FormShow();
    void edit1Exit();
    void edit2Exit();
    void edit3Exit();
    void BitBtn1Click();  // "&OK"
    void BitBtn3Click();  // "&Hilfe"
    void reject() override;

    TFSpinEdit* edit1 = nullptr;  // count
    TFSpinEdit* edit2 = nullptr;  // x offset
    TFSpinEdit* edit3 = nullptr;  // y offset
    QLabel* Label4 = nullptr;     // unit of edit2
    QLabel* Label5 = nullptr;     // unit of edit3
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
};

// Registers the form under "lineardialog" and clears the remembered offsets
// (the main window's start).
void lineardialoganmelden();
