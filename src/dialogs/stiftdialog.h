// The dialog "Stiftbreiten": width and colour of the 24 pens, and the
// "Normstifte" switch that fixes pens 1..8 to their standard widths. Made by
// key ("stifte") each time the menu opens it.
//
// Writes stiftbreiten, stiftfarben (global.h) and stiftnormbreite
// (einstellungsgruppen.h) on OK, and section "Stiftbreiten" of the settings
// file; cancelling changes none of them.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class Farbfeld;
class QCheckBox;
class QPushButton;
class TFSpinEdit;

// The text of pen n in the pen lists: "Haarlinie" for 0, else "Stift",
// the number, three blanks, the width in mm and " mm".
QString stifttext(int stift);

// The main window's pen lists (ComboBox9, 4, 10, 12, 15, 19 and 3) get the
// texts; each shows the current pen, ComboBox15 the wall pen.
void stiftlistenfuellen(QWidget& fenster);

class TStifte : public QDialog {
public:
    explicit TStifte(QWidget* parent = nullptr);

    void FormShow();
    void CheckBox1Click();
    void editExit(int stift);
    void ShapeMouseDown(int stift);
    void stifteuebernehmen();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void done(int r) override;

    std::array<TFSpinEdit*, 25> edit{};  // 1..24
    std::array<Farbfeld*, 25> Shape{};   // 1..24
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void normfelder(bool norm);
    std::uint8_t normbreite_ = 1;  // the switch as shown, taken on OK
};

// Registers the form under "stifte".
void stiftdialoganmelden();
