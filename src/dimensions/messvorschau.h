// The rubber bands of the dimension tools: the figures of steps 2 to 4 (the
// line being measured, the dimension line with its extension lines, the
// dimension arc, a leader, the legs of an angle, the next chain segment, the
// area outline) and of step 5 (the fixed dimension line or leader and the
// text box at the cursor). Each move erases the figure of the last one and
// draws the new one in XOR on the surface's screen image; the figure drawn is
// kept, so its eraser repeats it pixel for pixel.
//
// Reads and writes the step points (interaction/werkzeuge.h), vorschaux/y
// and the working values of dimensions/messwerte.h; reads the settings of
// new dimensions (vermassungsvorgaben) and symbollaenge.
#pragma once

#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <vector>

class QObject;

// One figure as drawn: polylines in pixels, an optional arc (pixels, degrees)
// and the cursor cross.
struct Messfigur {
    bool da = false;
    bool kreuz = false;
    QPointF kreuzpunkt;
    std::vector<std::vector<QPoint>> zuege;
    bool bogen = false;
    double bogenx = 0.0, bogeny = 0.0, bogenradius = 0.0;
    float bogenanfang = 0.0f, bogenende = 0.0f, bogendrehung = 0.0f;
};

// The figure now on screen (da = false: none).
const Messfigur& messvorschaufigur();

// Step 2..5 moves (X, Y surface pixels); step 2 takes the typed point of the
// coordinate panel (stored units) while numerischeeingabe is 1.
void messenmausmove2(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausmove3(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausmove4(void* nil, QObject* sender, std::int32_t x, std::int32_t y);
void messenmausmove5(void* nil, QObject* sender, std::int32_t x, std::int32_t y);

// Erasers: each removes the figure drawn last, whichever step drew it.
void messenvorschau1loeschen();
void messenvorschau2loeschen();
void messenvorschau3loeschen();
void messenvorschau4loeschen();
void messenvorschau5loeschen();

// Draws the cursor cross of step 1 at (x, y) pixels as the figure on screen.
void messkreuzzeigen(double x, double y);

// The step-5 text box with anchor a, reading direction winkel (degrees) and
// the measured text size: five corners, the first again at the end. A
// direction between 90 and 271 degrees (exclusive) is turned by 180.
std::vector<QPoint> masstextrahmen(QPointF a, float winkel);

// The foot of the step-5 cursor on a leader's arm (pixels), left by the
// step-5 move for the click.
QPointF pfeiltextfusspunkt();
