/*
 * Places the user coordinate system on the sheet as currently positioned and sized.
 */
#include "model/benutzerursprung.h"

#include "model/global.h"

void benutzerursprungsetzen() {
    benutzerwinkel = 0.0f;
    benutzerursprungx = blattlinks + 20.0;
    benutzerursprungy = blattoben + blatthoehe - 20.0;
}
