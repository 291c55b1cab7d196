// The load-cancel dialog and the progress window of the file readers.
//
// The readers live below the interactive side and reach these two windows
// only through shellhooks; ladenabbruch_installieren() puts the real ones in.
// Esc is noticed by an application-wide event filter while the readers let
// events through, and asked about at the reader's next progress step.
//
// Owns the two windows (made on first use, kept for the whole run). The
// dialog only answers; the reader sets its discard flags from the answer.
#pragma once

#include <QDialog>
#include <cstdint>

#include "model/shellhooks.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "Zeichnung öffnen abbrechen?": three ways on after Esc during a load.
class TLadenabbruch : public QDialog {
public:
    explicit TLadenabbruch(QWidget* parent = nullptr);

    QPushButton* Button1;  // "Alles Folgende verwerfen"
    QPushButton* Button2;  // "Weiterladen"
    QPushButton* Button3;  // "Alles verwerfen"
    QPushButton* Button4;  // "&Hilfe"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Shows the dialog modally; the button pressed (closing counts as
    // "Weiterladen").
    Ladenabbruchwahl fragen();

private:
    Ladenabbruchwahl wahl_ = Ladenabbruchwahl::weiterladen;
};

// The status text, the gauge in whole percent and the object count of a load.
class TLadefortschritt : public QDialog {
public:
    explicit TLadefortschritt(QWidget* parent = nullptr);

    void beginnen(const QString& status);
    void schritt(int prozent, std::int32_t objekte);
    void beenden();

    QLabel* statusanzeige;
    QProgressBar* Fortschrittsanzeige;
    QLabel* Label16;
};

// The dialog and progress window in use (null before the first load).
TLadenabbruch* ladenabbruchdialog();
TLadefortschritt* ladefortschrittfenster();

// The help topic of the dialog's help button.
inline constexpr int ladenabbruchhilfethema = 25600;

// Installs the hooks of the readers' progress and of the load-cancel question.
void ladenabbruch_installieren();
