// A bare text-entry form: a prompt, one field and the buttons OK, Cancel and
// Help. The forms that ask for a single text (the group name) derive from it
// and give it its caption, prompt and what OK does.
//
// Owns no program-wide state; help sets hilfekontext (shell/programmstart.h).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tmaseingabe : public QDialog {
public:
    explicit Tmaseingabe(QWidget* parent = nullptr);

    virtual void BitBtn1Click();  // "OK": closes accepted
    virtual void BitBtn2Click();  // "Abbrechen": closes rejected
    virtual void BitBtn3Click();  // "&Hilfe"

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
};
