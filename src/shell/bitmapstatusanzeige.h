// The progress window of the bitmap routines and the vectoriser: a bar, the
// live vector count, and "A&bbrechen" with its question ("&Ja" cancels,
// "&Nein" goes on). A stay-on-top tool window shown without blocking; while
// it is shown the main window's menus and its file and line tool bars are
// disabled.
//
// Sets abbruchflag (global.h) on "&Ja".
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class TFenster;

class TBitmapstatus : public QDialog {
public:
    explicit TBitmapstatus(TFenster& fenster);

    // The short form with "A&bbrechen" enabled, the caption given, shown.
    void zeigen(const QString& titel);
    // Closes the window when it is shown (the routine's end).
    void schliessen();
    void vektoranzahlzeigen(std::int32_t anzahl);

    void FormShow();
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    static constexpr int kurz = 71, lang = 135;

    QProgressBar* anzeige = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hoehesetzen(int hoehe);
    // Menus and the two tool bars on (true) or off.
    void hauptfenstersperren(bool frei);

    TFenster& fenster_;
    bool offen_ = false;
};
