#include "tools/familienhilfen.h"

#include "interaction/werkzeuge.h"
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
    return cursorbereich[0] < p.x() && p.x() < cursorbereich[2] - 1 && cursorbereich[1] < p.y() &&
           p.y() < cursorbereich[3] - 1;
}

}  // namespace familie
