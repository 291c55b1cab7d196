// The main window's side of the construction and editing tools: the blink
// timer that highlights their picked objects.
#include "interaction/werkzeuge.h"
#include "model/vektorenverwaltung.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "tools/werkzeugfunktionen.h"

void TFenster::Timer5Timer() {
    const std::vector<std::int32_t> objekte = blinkobjekte();
    const auto alle = [&](std::uint8_t loeschen) {
        loeschzeichnen = loeschen;
        for (std::int32_t s : objekte)
            if (s >= 1 && s <= objektanzahl) objektzeichnen(s, 1);
        loeschzeichnen = 0;
    };
    if (blinkenstopp == 1) {
        if (blinkgeloescht) alle(0);
        blinkgeloescht = false;
        Timer5.stop();
        return;
    }
    blinkgeloescht = !blinkgeloescht;
    alle(blinkgeloescht ? 1 : 0);
}
