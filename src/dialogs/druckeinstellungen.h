// The dialog "Erweiterte Druckeinstellungen": the print method, the texture
// limit, the raster band size, PDF-optimised pens and help lines left out of
// the print. It shows the print job's settings (render/drucken.h) and on OK
// writes them and the settings file section "Drucken".
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QFrame;
class QPushButton;
namespace platform {
class Radiogruppe;
}

class TDruckeinstellungen : public QDialog {
public:
    explicit TDruckeinstellungen(QWidget* parent = nullptr);

    void FormShow();
    void RadioGroup1Click();
    void CheckBox2Click();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();
    void reject() override;

    platform::Radiogruppe* RadioGroup1;
    platform::Radiogruppe* RadioGroup2;
    QFrame* Panel1;
    QFrame* Panel2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::uint8_t pdfbeimoeffnen_ = 0;
};
