// Picking and selecting in a large drawing: a million random lines.
//
// The drawing is built once (untimed) and shared by every benchmark here;
// each benchmark times only its own operation. Targets: one pick at a point
// and one nearest-line search of the pick helpers under 1 ms each (the
// spatial index built once, untimed, by the first query).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/modell.h"
#include "model/pickhilfen.h"
#include "model/raumindex.h"
#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/rahmenauswahl.h"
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
    modell_init();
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

void BM_Liniesuchen(benchmark::State& state) {
    zeichnungaufbauen();
    std::int32_t slot = 0;
    for (auto _ : state) {
        liniesuchen(500, 500, slot, 0);
        benchmark::DoNotOptimize(slot);
    }
    state.counters["slot"] = slot;
}
BENCHMARK(BM_Liniesuchen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What the first query after a change pays: the index built afresh over the
// million lines. No target; it bounds the pause after an edit.
void BM_Indexaufbau(benchmark::State& state) {
    zeichnungaufbauen();
    std::vector<std::int32_t> slots;
    for (auto _ : state) {
        speichergeaendert();
        slotsimrechteck(5000, 5000, 5001, 5001, raAlle, slots);
        benchmark::DoNotOptimize(slots.data());
    }
    state.counters["treffer"] = double(slots.size());
}
BENCHMARK(BM_Indexaufbau)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Window selection and selection evaluation ------------------------------------------
// Targets: a window holding about 1% of the lines under 10 ms, the same as a
// polygon under 10 ms, the evaluation of 100,000 selected lines under 40 ms.

// Counts the selected lines for the figures and clears the selection, both
// untimed.
void gewaehltzaehlen(benchmark::State& state) {
    state.PauseTiming();
    std::int64_t gewaehlt = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) gewaehlt += markierungen[i];
    state.counters["gewaehlt"] = double(gewaehlt);
    auswahlaufhebenstill();
    state.ResumeTiming();
}

// A window of 100 x 100 of the 1000 x 1000 pixels the drawing spans.
void BM_Fensterauswahl(benchmark::State& state) {
    zeichnungaufbauen();
    for (auto _ : state) {
        fensterauswahl(450, 450, 550, 550);
        gewaehltzaehlen(state);
    }
}
BENCHMARK(BM_Fensterauswahl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Polygonauswahl(benchmark::State& state) {
    zeichnungaufbauen();
    for (auto _ : state) {
        punktanzahl = 4;
        punktex[0] = 450, punktey[0] = 450;
        punktex[1] = 550, punktey[1] = 450;
        punktex[2] = 550, punktey[2] = 550;
        punktex[3] = 450, punktey[3] = 550;
        polygonauswahl(450, 450, 550, 550);
        gewaehltzaehlen(state);
    }
}
BENCHMARK(BM_Polygonauswahl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Auswahlauswerten(benchmark::State& state) {
    zeichnungaufbauen();
    auswahlaufhebenstill();
    for (std::int32_t i = 1; i <= 100'000; ++i) markierungsetzen(i, 1);
    for (auto _ : state) {
        auswahlauswerten();
        benchmark::DoNotOptimize(auswahlxmax);
    }
    state.counters["elemente"] = auswahlelemente;
    auswahlaufhebenstill();
}
BENCHMARK(BM_Auswahlauswerten)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
