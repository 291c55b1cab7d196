// The overview window "Zeichnungsübersicht": the whole world, or in layout
// view the whole sheet, rendered small with the main view as a red
// rectangle. Dragging the red rectangle with the right button moves the main
// view; any other drag chooses a new main view.
//
// Owns the overview's zoom, origin and drag state below. Borrows zoomfaktor
// (and the flowing-text tables while a text is typed) during its paint and
// restores them on every exit. The fitted window size is set on show, on
// resize and on a view change, never while painting.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/canvas.h"

class Lineal;
class QLabel;

inline double uebersichtzoom = 0.0;  // stored units per overview pixel
inline double uebersichtursprungx = 0.0, uebersichtursprungy = 0.0;
// The main view in overview pixels (left, top, right, bottom), from the press.
inline std::array<double, 4> uebersichtansicht{};
inline std::array<std::int32_t, 2> uebersichtstart{};
inline std::array<std::int32_t, 2> uebersichtletzter{-1, -1};  // (-1, -1): none drawn
inline std::uint8_t uebersichtverschieben = 0;
inline std::uint8_t uebersichtaufziehen = 0;
inline std::uint8_t uebersichtsichtbar = 0;  // the main window draws into it
inline std::uint8_t uebersichtaktiv = 0;

// The renderer call of the paint; tests put a failing one in.
using Uebersichtrenderer = void (*)(platform::Canvas&, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, double, double);
extern Uebersichtrenderer uebersichtrenderer;

// The picture: a surface that owns its screen image; the paint event only
// copies it out.
class Uebersichtbild : public QWidget {
public:
    explicit Uebersichtbild(QWidget* parent);
    QImage& bild() { return bild_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bild_;
};

class TUebersicht : public QWidget {
public:
    explicit TUebersicht(QWidget* parent);

    void PaintBox1Paint();
    void objektzeichnen(std::int32_t index);
    void linealzeichnen();
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::MouseButtons gedrueckt,
                            Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(int x, int y);
    void FormShow();
    void FormClose();
    void FormActivate();
    void FormDeactivate();
    void FormResize();
    void FormKeyDown(Qt::KeyboardModifiers shift);
    // Fits the window to the world's or the sheet's proportions: the side
    // giving the larger picture stays, the other one follows.
    void groesseanpassen();
    // After the layout view was switched: fit and paint anew.
    void ansichtgewechselt();

    // The overview picture (24 bits), sized to PaintBox1 at every paint.
    QImage zweitpuffer;
    Uebersichtbild* PaintBox1 = nullptr;
    Lineal* linealoben = nullptr;
    Lineal* lineallinks = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The zoom and origin the window's size gives; true when the world's
    // (or sheet's) height limits the picture.
    bool zoomberechnen(double& zoom, double& ox, double& oy) const;
    void xorrechteck(int l, int t, int r, int b);
    void rotesrechteck(int l, int t, int r, int b);
    void anordnen();
    bool erstgezeigt_ = false;
};
