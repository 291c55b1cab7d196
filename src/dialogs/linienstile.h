// The window "Eigene Linienstile": the editor of the 20 complex patterns
// (line types 12..31, twelve section cells each) and the 20 simple dash
// patterns (line types 71..90), with the line-pattern files, and the owner
// of the 74 pictures that the main window's line-style lists show
// (ExtraImage1..20: types 12..31, ExtraImage21..74: types 71..124).
//
// Edits the line-pattern tables of global.h in place; reads zoomfaktor and
// writes it back after each picture; reads and sets linienmusterdatei
// (programmstart.h), the last line-pattern file used.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "model/global.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace platform {
class Spinfeld;
}

// The columns of a section's ten boxes.
enum Zellenspalte : int {
    zsPunkt,
    zsKurz,
    zsLang,
    zsSenkrecht,
    zsSchraeg1,
    zsSchraeg2,
    zsQuadrat,
    zsRaute,
    zsKreis,
    zsFuellung,
};

// The cell after a click on a column's box. A short line over a section
// that holds more than a point, a short or a long line leaves the cell.
std::uint8_t zelleklicken(std::uint8_t zelle, int spalte);
// Whether the box of a column shows as checked for a cell.
bool zellespalte(std::uint8_t zelle, int spalte);

// A dash length as the table keeps it: to the hundredth, halves to even.
double strichlaengerunden(double laenge);

// The size of the list pictures.
inline constexpr int linienbildbreite = 112;
inline constexpr int linienbildhoehe = 12;

// Draws line type typ as a list picture (white, one line across the
// middle) into bild, at the view scale the pictures use.
void linienbildzeichnen(QImage& bild, int typ);

class Tlinien_form : public QDialog {
public:
    explicit Tlinien_form(QWidget* parent = nullptr);
    ~Tlinien_form() override;

    static Tlinien_form* instanz() { return instanz_; }

    void RenderLines();
    // Pattern m: 1..20 a complex pattern, 70 + k a dash pattern or a
    // built-in type 91..124.
    void musterzeigen(int m);
    void setzemuster();
    void checkboxstatus();
    void strichlaengenzeigen(int k);
    void strichlaengenuebernehmen(int k);

    void FormShow();
    void ComboBox1Change();
    void namenClick();
    void PageControl1Change();
    void abstandExit(int feld);
    void CheckBoxClick(int box);
    void RadioButton1Click();
    void RadioButton2Click();
    void FSpinEdit1Change();
    void Button5Click();
    void Button1Click();
    void Button4Click();
    void AlsStandard_BtnClick();
    void ok_buttonClick();
    void Button2Click();
    void Button3Click();
    void reject() override;

    // ExtraImage1..ExtraImage74 (index 0..73).
    const QImage& ExtraImage(int nummer) const { return bilder_[nummer - 1]; }
    const QImage& vorschau() const { return vorschau_; }

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QComboBox* ComboBox1;
    std::array<platform::Spinfeld*, 12> abstand{};
    QListWidget* namen;
    std::array<QCheckBox*, 121> CheckBox{};  // 1..120
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    platform::Spinfeld* FSpinEdit1;
    QLabel* LinienVorschau;
    QPushButton* Button5;
    QPushButton* Button1;
    QPushButton* Button4;
    QPushButton* AlsStandard_Btn;
    QPushButton* ok_button;
    QPushButton* Button2;
    QPushButton* Button3;

    bool mitokgeschlossen = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Sicherung {
        std::array<QString, 2 * komplexmusteranzahl> namen;
        std::array<std::array<std::uint8_t, 12>, komplexmusteranzahl> zellen{};
        std::array<std::uint8_t, komplexmusteranzahl> fest{};
        std::array<float, komplexmusteranzahl> laenge{};
        std::array<std::array<double, 2>, strichmusterreihen> laengen{};
        std::array<std::array<double, 12>, strichmusterreihen> striche{};
    };
    void sichern();
    void zurueckholen();
    void listenfuellen();
    int komplexgewaehlt() const;  // 1..20
    int einfachgewaehlt() const;  // 1..20
    void vorschaudesgewaehlten();

    static inline Tlinien_form* instanz_ = nullptr;
    std::array<QImage, 74> bilder_;
    QImage vorschau_;
    Sicherung sicherung_;
    bool unterdrueckt_ = false;
};

// The pictures of line types 1..124 in the main window's line-style lists:
// the own-style lists (ComboBox6, 7, 11, 13, 18, 20, 26; entry i is type
// i + 1 up to 31, then i + 40) and the imported-style lists (ComboBox22 to
// 25). Types 12..31 and 71..124 come from the form's pictures.
void linienstilbildereintragen(QWidget& fenster);
