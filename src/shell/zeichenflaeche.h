// The drawing surface: a widget that owns its screen image and, of the same
// size, the back buffer the view is drawn into. Whatever the program draws
// "directly on the window" goes into the screen image; the paint event only
// copies it out.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"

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

    // ---- Tool drawing and mouse input (fenster_werkzeuge.cpp).
    // The canvas state the tools draw with on the screen image; a tool
    // start and a tool's own redraw leave it in XOR, clear brush, width 1.
    platform::CanvasState& leinwandzustand() { return leinwandzustand_; }
    void xorzustandsetzen();
    // Runs arbeit with a canvas on the screen image in that state, keeps the
    // state it leaves and shows the change.
    void bildschirmzeichnen(const std::function<void(platform::Canvas&)>& arbeit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void bildergroesse();

    QImage bildschirm_;
    QImage bildpuffer_;
    QSize gezeichnet_;
    platform::CanvasState leinwandzustand_;
};

// Fits the world rectangle (x1, y1)..(x2, y2) into a surface of breite x
// hoehe pixels, centred: sets zoomfaktor and the view origin.
void ausschnittsetzen(double x1, double y1, double x2, double y2, int breite, int hoehe);
