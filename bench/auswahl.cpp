// Picking and selecting in a large drawing: a million random lines.
//
// The drawing is built once (untimed) and shared by every benchmark here;
// each benchmark times only its own operation. Target: one pick at a point
// under 30 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

constexpr int linien = 1'000'000;

// A new drawing with a million random lines of up to 100 units across the
// world, the view showing all of it at 10 units per pixel.
void zeichnungaufbauen() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    global_init();
    systemtexteladen();
    zoomfaktor = 1;
    undotiefe = 10;
    undo_init();
    alleobjekteloeschen();
    objektspeicher_init();
    planteileneu();
    attribute_init();
    anwaehlbar_init();
    auswahl_init();
    anklicken_init();
    linienzeigen = 1;
    planteilanzeigemodus = 2;
    fangradius = 5;
    aktwerkzeug = wzAuswahl;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), weg(-50, 50);
    undoschrittbeginnen();
    for (int i = 0; i < linien; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        linieanfuegen(0, x, y, x + weg(zufall), y + weg(zufall));
        undoneuesobjekt(objektanzahl);
    }
    zoomfaktor = 10;
}

void BM_Anklicken(benchmark::State& state) {
    zeichnungaufbauen();
    std::int32_t slot = 0;
    for (auto _ : state) {
        objektanklicken(500, 500, slot);
        benchmark::DoNotOptimize(slot);
        // The pick toggles what it hit; the next one starts from the same
        // selection.
        if (slot != 0) markierungsetzen(slot, 0);
    }
    state.counters["treffer"] = trefferanzahl - 1;
}
BENCHMARK(BM_Anklicken)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Window selection and selection evaluation ------------------------------------------
// (Benchmarks of the window and polygon selection and of auswahlauswerten on
// this drawing go here; they share zeichnungaufbauen.)

}  // namespace

BENCHMARK_MAIN();
