// The saving options dialog "Speichern": what the close query does with a
// changed drawing, the automatic save with its interval and folder, the
// backup copies and the DXF export switches. It shows and edits the saving
// globals of shell/programmeinstellungen.h and writes them to the settings
// on OK.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QButtonGroup;
class QGroupBox;

namespace platform {
class Spinfeld;
}

class TSpeicherung : public QDialog {
public:
    explicit TSpeicherung(QWidget* parent = nullptr);

    void FormShow();
    void CheckBox1Click();
    void CheckBox5Click();
    void SpeedButton1Click();
    void Edit2Change();
    void Edit1Exit();
    void Button1Click();
    void Button3Click();

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "aktiv"
    QCheckBox* CheckBox2 = nullptr;  // "Autosavedatei beim Schließen löschen"
    QCheckBox* CheckBox3 = nullptr;  // "Sicherheitskopie anlegen"
    QCheckBox* CheckBox4 = nullptr;  // the three DXF switches
    QCheckBox* CheckBox5 = nullptr;  // "In abweichendem Verzeichnis speichern"
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    platform::Spinfeld* Edit1 = nullptr;  // minutes
    QLineEdit* Edit2 = nullptr;           // the folder, read-only
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ordnerzeigen();
    QString ordner_;  // the whole folder text behind the shortened field
};
