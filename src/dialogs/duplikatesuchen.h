// The duplicates dialog "Doppelte Linien löschen": the scope and strictness
// of the duplicate searches for lines, circles and ellipses, and polygons.
// The main window makes it once and sets its captions for each search; it
// keeps its choices between uses.
//
// Owns duplikatestart; OK writes duplikatbereich and
// duplikatnurgleicheparameter (model/duplikate.h), which the searches read.
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QPushButton;
class QShowEvent;
namespace platform {
class Radiogruppe;
}

// 1 when the dialog was closed with OK, 0 with Cancel.
inline std::uint8_t duplikatestart = 0;

class TDuplikate : public QDialog {
public:
    explicit TDuplikate(QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click();  // "&OK"
    void BitBtn2Click();  // "A&bbrechen"
    void BitBtn3Click();  // "&Hilfe"
    void done(int result) override;

    platform::Radiogruppe* RadioGroup1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
