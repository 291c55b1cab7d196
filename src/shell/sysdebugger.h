// The developer window "Systemkern-Debugger": the object list of the store,
// slot by slot, and developer switches. Stays on top of the main window;
// the main window's Debugtimer refreshes it every 50 ms while "Automatische
// Aktualisierung" is checked. The list and the switches' effects are in
// render/systemkerndebugger.h.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class Tsysdebugger : public QWidget {
public:
    // timer is the main window's Debugtimer.
    Tsysdebugger(QWidget* parent, QTimer& timer);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void CheckBox1Click();
    void CheckBox10Click();
    void CheckBox12Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    QListWidget* Objektliste;
    QLabel *Label1, *Label2, *Label3;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox4, *CheckBox7, *CheckBox8, *CheckBox9;
    QCheckBox *CheckBox10, *CheckBox11, *CheckBox12, *CheckBox13;
    QLineEdit* Edit1;
    QPushButton *Button1, *Button2, *Button3, *Button4;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QTimer& timer_;
};
