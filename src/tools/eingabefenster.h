// The one-number dialog: a small modal form that asks for one number. It has
// no text of its own; every caller writes the title, the question, the unit,
// the preset and the range into it, opens it through the dialog seam and
// reads the result. Created once, it lives for the whole run.
//
// Owns eingabefensterwert, eingabefenstermin and eingabefenstermax. Sets the
// surface's mouse-move lock (eingabepause) whenever it closes.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The result (the validated number after OK, 0 after cancel; a close by the
// close box keeps what the caller preset) and the accepted range.
inline double eingabefensterwert = 0.0;
inline double eingabefenstermin = 0.0;
inline double eingabefenstermax = 0.0;

class TEingabefenster : public QDialog {
public:
    explicit TEingabefenster(QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void BitBtn2Click();
    void FormClose();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The form of the run, made on first use.
TEingabefenster& Eingabefenster();

// The calling sequence of every caller: texts, range and preset in, shown
// modally; the value read afterwards (eingabefensterwert).
double eingabefensterfragen(const QString& titel, const QString& frage, const QString& einheit,
                            double min, double max, double vorgabe);
