// The dialog "Freihandlinien": how far freehand lines overshoot their ends
// and how strongly they wander. Made once at start-up; its creation reads
// section "FreihandLinien" of the settings file into the freehand values
// of render/freihandlinien.h, which the renderer draws with. OK takes the
// fields into those values and the settings file; cancelling puts the
// values back into the fields. The accelerated display switch acts at once.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TFSpinEdit;
namespace platform {
class Radiogruppe;
}

// Reads section "FreihandLinien" into the freehand values; without a
// settings file (or a key) the values are relative 10, absolute 3 mm,
// 8 deflections, factor 3, the absolute overshoot and accelerated display.
void freihandwerteladen();

class Tfreihand_form : public QDialog {
public:
    explicit Tfreihand_form(QWidget* parent = nullptr);

    static Tfreihand_form* instanz() { return instanz_; }
    ~Tfreihand_form() override;

    // The fields' values, each field checked to 0..100 first.
    double ueberstandlesen();
    bool ueberstandrelativ() const;
    double auslenkungenlesen();
    double auslenkungsfaktorlesen();
    double ueberstandabsolutlesen();
    double ueberstandrelativlesen();

    void FormShow();
    void ueb_valExit();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void reject() override;

    TFSpinEdit* ueb_val;
    TFSpinEdit* ueb_val2;
    TFSpinEdit* ausl_val;
    TFSpinEdit* faktor_val;
    platform::Radiogruppe* freihandart_radiogrp;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void felderzeigen();
    static inline Tfreihand_form* instanz_ = nullptr;
};
