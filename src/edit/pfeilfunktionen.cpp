#include "edit/pfeilfunktionen.h"

void pfeilmausdown1(void*, QObject*, std::int32_t, std::int32_t) {}
void pfeilmausmove1(void*, QObject*, std::int32_t, std::int32_t) {}
void pfeilabbruch(void*) {}
void pfeilvorschauloeschen(void*) {}
void pfeilvorschauloeschen1() {}

void pfeilfunktionen_init() {
    mausdownx = mausdowny = 0;
    gezogen = 0;
    aktgriff = 0;
    blattverschieben = hilfslinienbeteiligt = importmodus = symbolplatzieren = 0;
    ursprungsetzen = 1;
    vorherigeswerkzeug = 100;
    klickpositionx = klickpositiony = 0;
    bezugspunktwechsel = 0;
    bezugspunktposition = 0;
    bezugspunktgemerktx = bezugspunktgemerkty = 0.0;
    griffabstand = 0.0;
    griffwinkeldifferenz = 0.0f;
}
