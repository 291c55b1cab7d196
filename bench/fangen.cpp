// The snap search over large drawings: 100,000 and 1,000,000 random lines of
// up to 100 units in a 10,000 unit square, seen at 10 units per pixel, with
// every snap mode on (end points, midpoints, quadrants, edges and all
// intersections). fangpunktsuchen runs at 100 cursor
// positions; the median and the worst time per call are printed. Target:
// median under 2 ms, worst under 16 ms at both sizes. The spatial index is
// built by a first, untimed call (its time is printed as well).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "interaction/punktsuchen.h"
#include "interaction/schnittpunktsuchen.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void zeichnungaufbauen(int linien) {
    modell_init();
    punktsuchen_init();
    linienzeigen = flaechenzeigen = hilfslinienzeigen = 1;
    planteilanzeigemodus = 2;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), weg(-50, 50);
    undoschrittbeginnen();
    for (int i = 0; i < linien; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        linieanfuegen(0, x, y, x + weg(zufall), y + weg(zufall));
        undoneuesobjekt(objektanzahl);
    }
    zoomfaktor = 10;
    ursprungx = ursprungy = 0;
    zeichenflaechebreite = zeichenflaechehoehe = 1000;
}

void einstellen() {
    fangaktiv = 1;
    fangradius = 5;
    fangenafap = fangensfap = fangensfsp = 1;
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenkanten = 1;
    fangenlinienschnitt = fangenlinienkreisschnitt = fangenkreisschnitt = 1;
    fangenpolygonlinienschnitt = fangenpolygonschnitt = 1;
    rasterzeigen = 0;
    aktwerkzeug = 1;
    klickschritt1 = 1;
    // A cursor that stays put: the time box never cuts a search short.
    fangcursorlesen = [] { return QPoint(0, 0); };
}

void messen(int linien) {
    zeichnungaufbauen(linien);
    einstellen();
    double x = 0, y = 0;
    const auto b0 = Uhr::now();
    fangpunktsuchen(nullptr, 500, 500, x, y);
    const double aufbau = ms(Uhr::now() - b0);
    std::mt19937 zufall(99);
    std::uniform_int_distribution<std::int32_t> pixel(0, 999);
    std::vector<double> zeiten;
    int gefangene = 0;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t X = pixel(zufall), Y = pixel(zufall);
        const auto t0 = Uhr::now();
        fangpunktsuchen(nullptr, X, Y, x, y);
        zeiten.push_back(ms(Uhr::now() - t0));
        gefangene += gefangen;
    }
    std::sort(zeiten.begin(), zeiten.end());
    const double median = (zeiten[49] + zeiten[50]) / 2;
    std::printf(
        "fangpunktsuchen %9d lines: median %.3f ms, worst %.3f ms per call "
        "(%d of 100 snapped; first call with index build %.1f ms)\n",
        linien, median, zeiten.back(), gefangene, aufbau);
}

}  // namespace

int main() {
    messen(100'000);
    messen(1'000'000);
    return 0;
}
