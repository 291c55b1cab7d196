// The symbol converter "Symbolkonverter": turns a folder of DVG symbols
// (".sy2") or older detail files (".det") into the program's symbol files
// (".QNS") in a target folder, each brought to the current layer's scale,
// and packs or unpacks the symbol and texture catalogs of the source folder
// (exchange/symbolkonverter.h).
//
// Each file is read into the drawing, written as a symbol and removed again.
// The first file that cannot be converted ends the run with a message that
// names it; the symbols converted before it stay. DXF sources need the CAD
// import and are refused with a message. The folders keep their values for
// the whole run of the program.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace platform {
class Radiogruppe;
}

// The folders of the converter, empty at start.
inline QString symbolquellordner;
inline QString symbolzielordner;

class TSymbolkonverterdialog : public QDialog {
public:
    explicit TSymbolkonverterdialog(QWidget* parent = nullptr);

    void Button1Click();  // "Konvertieren"
    void Button2Click();  // source folder
    void Button3Click();  // target folder
    void Button4Click();  // "Schließen"
    void RadioGroup1Click();
    void Radiogroup2Click();
    void Button5Click();  // "Einpacken"
    void Button6Click();  // "Auspacken"
    // Enables "Konvertieren" when both folders are set and files are listed.
    void konvertercheck();

    platform::Radiogruppe* RadioGroup1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button4 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    platform::Radiogruppe* Radiogroup2 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

private:
    void listefuellen(const QString& maske);
    // The folder dialog; true when a folder was chosen and shown in feld.
    bool ordnerwaehlen(const QString& titel, QString& ordner, QLineEdit* feld);
    // Reads, scales, writes and removes one file; false when it failed.
    bool konvertieren(const QString& quelle, const QString& ziel);
    QString maske_ = QStringLiteral("*.sy2");
};

// Registers the form under "symbolkonverter" for the main window.
void symbolkonverteranmelden();
