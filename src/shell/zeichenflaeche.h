// The drawing surface: a widget that owns its screen image and, of the same
// size, the back buffer the view is drawn into. Whatever the program draws
// "directly on the window" goes into the screen image; the paint event only
// copies it out.
#pragma once

#include <QImage>
#include <QWidget>

class Zeichenflaeche : public QWidget {
public:
    explicit Zeichenflaeche(QWidget* parent = nullptr);

    QImage& bildschirm() { return bildschirm_; }
    QImage& bildpuffer() { return bildpuffer_; }

    // Copies the back buffer to the screen image (which removes every mark
    // drawn there).
    void pufferzeigen();
    // Grows both images to the surface (at least the screen) when needed.
    void bilderanpassen();

    // Size the back buffer was last fully drawn for.
    QSize gezeichnet() const { return gezeichnet_; }
    void gezeichnetsetzen(QSize s) { gezeichnet_ = s; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage bildschirm_;
    QImage bildpuffer_;
    QSize gezeichnet_;
};
