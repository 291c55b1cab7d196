// The linear copy series in a large drawing: 100,000 lines with 10,000
// superseded undo copies behind them, 100 of the lines selected, 1,000
// copies in one step. Target: under 1 s per series. The drawing is built
// once (untimed); each series is undone (untimed) before the next.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "model/auswahlreihen.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

void zeichnungaufbauen() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    modell_init();
    linienzeigen = 1;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), weg(-50, 50);
    undoschrittbeginnen();
    for (int i = 0; i < 100'000; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        linieanfuegen(0, x, y, x + weg(zufall), y + weg(zufall));
        undoneuesobjekt(objektanzahl);
    }
    // An edit of 10,000 lines leaves their old state as undo copies.
    for (std::int32_t i = 1; i <= 10'000; ++i) markierungsetzen(i * 10, 1);
    undoschrittbeginnen();
    undosichern();
    for (std::int32_t i = 1; i <= objektanzahl; ++i) markierungsetzen(i, 0);
    for (std::int32_t i = 997, n = 0; i <= objektanzahl && n < 100; i += 997)
        if (objektlebt(i)) markierungsetzen(i, 1), ++n;
}

std::int32_t lebende() {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) n += objektlebt(i) ? 1 : 0;
    return n;
}

void BM_Linearkopie(benchmark::State& state) {
    zeichnungaufbauen();
    std::int32_t kopien = 0;
    for (auto _ : state) {
        undoschrittbeginnen();
        auswahllinearkopieren(1000, 1, 0);
        state.PauseTiming();
        kopien = lebende();
        undoausfuehren();
        state.ResumeTiming();
    }
    state.counters["lebend"] = kopien;
    state.counters["slots"] = objektanzahl;
}
BENCHMARK(BM_Linearkopie)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
