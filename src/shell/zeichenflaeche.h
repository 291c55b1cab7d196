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

    // Draws the sheet and every object into the back buffer and copies it
    // to the screen image.
    void figurzeichnen();
    // Copies the back buffer to the screen image.
    void pufferzeigen();

    // Size the back buffer was last fully drawn for.
    QSize gezeichnet() const { return gezeichnet_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void bildergroesse();

    QImage bildschirm_;
    QImage bildpuffer_;
    QSize gezeichnet_;
};

// Fits the world rectangle (x1, y1)..(x2, y2) into a surface of breite x
// hoehe pixels, centred: sets zoomfaktor and the view origin.
void ausschnittsetzen(double x1, double y1, double x2, double y2, int breite, int hoehe);
