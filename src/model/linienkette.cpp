/*
 * Grows a chain outwards from the picked line in two passes over the slots: downwards, moving
 * klickpunkt1x/y to each earlier start, then upwards from the first line found, moving
 * klickpunkt2x/y to each later end. Points are written and lines marked once the first line is
 * known, so the buffers hold the chain in slot order. Coordinates must match exactly; a tiny gap
 * ends the chain.
 */
#include "model/linienkette.h"

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/vektorenverwaltung.h"

namespace {

// A slot that may carry the chain on; dead slots are passed over.
enum class Glied { weiter, ende, ueberspringen };

Glied gliedart(std::int32_t slot) {
    if (!objektlebt(slot)) return Glied::ueberspringen;
    return objekttyplesen(slot) == oaLinie ? Glied::weiter : Glied::ende;
}

void punktanhaengen(double x, double y) {
    punktex[punktanzahl] = x / zoomfaktor;
    punktey[punktanzahl] = y / zoomfaktor;
    ++punktanzahl;
}

}  // namespace

void linienzugsammeln() {
    punktanzahl = 0;
    const std::int32_t gewaehlt = gewaehltesobjekt1;
    if (gewaehlt < 1 || gewaehlt > objektanzahl || gliedart(gewaehlt) != Glied::weiter) return;

    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    linienkoordinatenlesen(gewaehlt, x1, y1, x2, y2);
    klickpunkt1x = x1;
    klickpunkt1y = y1;

    // Back to the first line whose end meets the chain's start. Lines
    // behind the picked one keep it inside the buffers' limit.
    std::int32_t erste = gewaehlt;
    // davor stops at 16383, so the picked line is at worst the 16384th counted from erste, the
    // last one the forward pass still accepts.
    std::int32_t davor = 0;
    for (std::int32_t i = gewaehlt - 1; i >= 1 && davor < linienzugmaximum - 1; --i) {
        const Glied g = gliedart(i);
        if (g == Glied::ueberspringen) continue;
        if (g == Glied::ende) break;
        linienkoordinatenlesen(i, x1, y1, x2, y2);
        if (x2 != klickpunkt1x || y2 != klickpunkt1y) break;
        klickpunkt1x = x1;
        klickpunkt1y = y1;
        erste = i;
        ++davor;
    }

    linienkoordinatenlesen(erste, x1, y1, x2, y2);
    klickpunkt1x = x1;
    klickpunkt1y = y1;
    klickpunkt2x = x2;
    klickpunkt2y = y2;
    punktanhaengen(x1, y1);
    punktanhaengen(x2, y2);
    markierungsetzen(erste, 1);

    std::int32_t linien = 1;
    for (std::int32_t i = erste + 1; i <= objektanzahl && linien < linienzugmaximum; ++i) {
        const Glied g = gliedart(i);
        if (g == Glied::ueberspringen) continue;
        if (g == Glied::ende) break;
        linienkoordinatenlesen(i, x1, y1, x2, y2);
        // Direction counts: a line drawn the other way round, whose end rather than start lies on
        // klickpunkt2x/y, ends the chain.
        if (x1 != klickpunkt2x || y1 != klickpunkt2y) break;
        punktanhaengen(x1, y1);
        punktanhaengen(x2, y2);
        klickpunkt2x = x2;
        klickpunkt2y = y2;
        markierungsetzen(i, 1);
        ++linien;
    }
}
