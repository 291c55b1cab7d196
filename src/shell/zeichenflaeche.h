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

    // Copies the back buffer to the screen image (which removes every mark
    // drawn there).
    void pufferzeigen();
    // Grows both images to the surface (at least the screen) when needed.
    void bilderanpassen();

    // Size the back buffer was last fully drawn for.
    QSize gezeichnet() const { return gezeichnet_; }
    void gezeichnetsetzen(QSize s) { gezeichnet_ = s; }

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
    QImage bildschirm_;
    QImage bildpuffer_;
    QImage kopie_;  // the exposed part of the screen image in the window's 32-bit format
    QSize gezeichnet_;
    platform::CanvasState leinwandzustand_;
};
