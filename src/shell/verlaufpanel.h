// The gradient panel of the parameter bar: the preview strip of the
// gradient between the two current colours, RGB or HLS interpolation, the
// direction round the colour circle, the corner count of the n-cornered
// gradient and the transparency of new gradients. Its handlers are the main
// window's (fenster_verlauf.cpp); the values live in shell/panelwerte.h.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

// The preview box: it shows the picture verlaufberechnen painted.
class Verlaufpaintbox : public QWidget {
public:
    explicit Verlaufpaintbox(QWidget* parent = nullptr);
    QImage bild;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Paints the gradient from farbe1 to farbe2 (COLORREF) into bild, one line
// per pixel column (or per row when waagerecht), interpolated as the panel
// says (verlaufhls, verlaufgegenuhrzeigersinn).
void verlaufvorschaumalen(QImage& bild, std::int32_t farbe1, std::int32_t farbe2,
                          bool waagerecht = false);
