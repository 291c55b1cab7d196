/*
 * Small helpers pass drawing, pen mode and cursor clipping on to the main window and do nothing
 * while there is no window. The rectangle helper works on the shared points punkt1, punkt3 and
 * punkt4 instead.
 */
#include "tools/familienhilfen.h"

#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/shellhooks.h"
#include "shell/fenster.h"
#include "shell/zeichenflaeche.h"

namespace familie {

TFenster* fenster() {
    return TFenster::instanz();
}

void zeichnen(const std::function<void(platform::Canvas&)>& arbeit) {
    if (TFenster* w = fenster()) w->zeichenflaeche()->bildschirmzeichnen(arbeit);
}

void kreuz(double x, double y) {
    hookrufen(shellhooks.fadenkreuzzeichnen, x, y);
}

void cursorclip(std::uint8_t an) {
    if (TFenster* w = fenster()) w->cursorclip(an);
}

void xormodus() {
    if (TFenster* w = fenster()) w->zeichenflaeche()->xorzustandsetzen();
}

void kopiermodus() {
    if (TFenster* w = fenster())
        w->zeichenflaeche()->leinwandzustand().pen.mode = platform::PenMode::Copy;
}

bool cursorinnen() {
    TFenster* w = fenster();
    if (!w) return false;
    const QPoint p = w->cursorbildschirm();
    // Both borders count as outside: with an area from 0 to 100, x must lie between 1 and 98. A
    // cursor pressed against the edge is therefore reported as having left.
    return cursorbereich[0] < p.x() && p.x() < cursorbereich[2] - 1 && cursorbereich[1] < p.y() &&
           p.y() < cursorbereich[3] - 1;
}

void rechteckecken(double px, double py) {
    const float k = benutzerwinkel;
    // Unturned, the corners follow directly: P1 (10, 20) and (50, 60) give punkt3 (50, 20) and
    // punkt4 (10, 60).
    if (k == 0.0f) {
        punkt3x = px;
        punkt3y = punkt1y;
        punkt4x = punkt1x;
        punkt4y = py;
        return;
    }
    // Angle 0 points along y. The length 100 only supplies a second point for a line and has no
    // effect on the intersection.
    const auto richtung = [](float w, double& dx, double& dy) {
        dx = 100.0 * sinusgrad(w);
        dy = 100.0 * cosinusgrad(w);
    };
    double ax, ay, bx, by;
    richtung(k, ax, ay);
    richtung(k - 90.0f, bx, by);
    geradenschnittpunkt(punkt3x, punkt3y, punkt1x, punkt1y, punkt1x + ax, punkt1y + ay, px, py,
                        px + bx, py + by);
    richtung(k + 90.0f, ax, ay);
    richtung(k + 180.0f, bx, by);
    geradenschnittpunkt(punkt4x, punkt4y, punkt1x, punkt1y, punkt1x + ax, punkt1y + ay, px, py,
                        px + bx, py + by);
}

}  // namespace familie
