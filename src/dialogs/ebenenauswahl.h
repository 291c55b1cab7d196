// The pick-list form "Unterebene": one list box with OK, Cancel and Help.
// The choosers that offer names of the drawing (groups, sublayers) derive
// from it, fill the list and say what OK takes.
//
// Owns no program-wide state.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class TEbenendialog : public QDialog {
public:
    explicit TEbenendialog(QWidget* parent = nullptr);

    virtual void BitBtn1Click();  // "&OK": closes accepted
    virtual void BitBtn2Click();  // "A&bbrechen": closes rejected
    virtual void Button1Click();  // "&Hilfe"

    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* Button1 = nullptr;
};
