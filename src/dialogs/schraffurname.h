// The name dialog "Neue Schraffur": asks for the name of a new hatch pattern
// (the hatch dialog) or of a line style (the line-style window borrows it,
// with its own caption and label and the field preset). OK makes the name
// usable as a file name first, so the caller reads from schraffurname_neu
// the name its file will carry.
//
// Owns schraffur_name, the one instance, made at start-up by the hatch
// dialog's set-up (schraffurdialog.h). Closing sets eingabepause.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class Tschraffur_name : public QDialog {
public:
    explicit Tschraffur_name(QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void done(int result) override;

    QLabel* Label1 = nullptr;
    QLineEdit* schraffurname_neu = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Abbrechen = nullptr;
    // The field is emptied on showing; a caller that presets it switches
    // this off while it uses the form and on again afterwards.
    bool feldleeren = true;

protected:
    void showEvent(QShowEvent* event) override;
};

inline Tschraffur_name* schraffur_name = nullptr;
