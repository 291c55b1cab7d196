// The main window's side of the construction and editing tools: the timer
// that highlights their picked objects, by blinking or in the marking
// colour (display option "Werkzeugfunktionen").
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "tools/werkzeugfunktionen.h"

void TFenster::Timer5Timer() {
    const std::vector<std::int32_t> objekte = blinkobjekte();
    // Drawn straight onto the screen: the back buffer keeps the drawing as
    // it is, so a redraw never shows a highlight.
    const std::uint8_t puffer = doppelpufferung;
    doppelpufferung = 0;
    const auto alle = [&](std::uint8_t loeschen, std::uint8_t farbig) {
        loeschzeichnen = loeschen;
        werkzeugmarkierung = farbig;
        for (std::int32_t s : objekte)
            if (s >= 1 && s <= objektanzahl) objektzeichnen(s, 1);
        loeschzeichnen = 0;
        werkzeugmarkierung = 0;
    };
    if (blinkenstopp == 1) {
        if (blinkgeloescht) alle(0, 0);
        blinkgeloescht = false;
        Timer5.stop();
    } else if (werkzeugmarkierungblinkend == 1) {
        blinkgeloescht = !blinkgeloescht;
        alle(blinkgeloescht ? 1 : 0, 0);
    } else {
        // Coloured once; the stop draws the objects normally again.
        blinkgeloescht = true;
        alle(0, 1);
    }
    doppelpufferung = puffer;
}
