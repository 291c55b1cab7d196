// The object store under a large drawing: appending a million lines with
// their undo stamps, reading them back, removing half of them, and one undo
// snapshot of 100,000 selected lines with its undo and redo.
//
// Each benchmark times only its own stage (manual time); the stages before
// it are rebuilt untimed. Counters give nanoseconds per line (or
// milliseconds for the snapshot), averaged over the iterations.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/modell.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

constexpr int linien = 1'000'000;
// Must not exceed a tenth of linien: half of the million lines is removed first, and taking every
// fifth of the remaining 500,000 slots yields exactly 100,000.
constexpr int gesichert = 100'000;

using Uhr = std::chrono::steady_clock;

double sekundenseit(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

void neuezeichnung() {
    modell_init();
}

void linienzeichnen() {
    // Opened once before the loop, so the million stamps fall under a single undo step.
    undoschrittbeginnen();
    for (int i = 0; i < linien; ++i) {
        linieanfuegen(0, i, i % 1000, i + 10.0, i % 1000 + 5.0);
        // objektanzahl is read after the append, when it is the slot of the line just added; slots
        // count from 1.
        undoneuesobjekt(objektanzahl);
    }
}

void haelftewaehlen() {
    // Marks the odd slots 1, 3, 5 and so on, 500,000 of the million, so no two marked lines are
    // neighbours and the removal meets a gap at every second slot.
    for (std::int32_t s = 1; s <= objektanzahl; s += 2) markierungsetzen(s, 1);
    auswahlvorhanden = 1;
}

// Every fifth of the remaining lines: 100,000 runs of one slot, the hardest
// layout for the snapshot.
void fuerdensnapshotwaehlen() {
    auswahlaufheben();
    // Takes slots 1, 6, 11 up to 499,996; n stops the loop at gesichert even if more lines are
    // left.
    for (std::int32_t s = 1, n = 0; s <= objektanzahl && n < gesichert; s += 5, ++n)
        markierungsetzen(s, 1);
    auswahlvorhanden = 1;
}

void nsprolinie(benchmark::State& state, double sekunden, int anzahl) {
    // Expects the sum over all iterations, because kAvgIterations divides by their number: five
    // runs of 0.1 s over 1,000,000 lines give 500 / 5 = 100 ns.
    state.counters["ns_pro_linie"] =
        benchmark::Counter(sekunden * 1e9 / anzahl, benchmark::Counter::kAvgIterations);
}

void BM_Linienanfuegen(benchmark::State& state) {
    double summe = 0;
    for (auto _ : state) {
        neuezeichnung();
        const auto start = Uhr::now();
        linienzeichnen();
        const double s = sekundenseit(start);
        state.SetIterationTime(s);
        summe += s;
    }
    nsprolinie(state, summe, linien);
}
BENCHMARK(BM_Linienanfuegen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Linienlesen(benchmark::State& state) {
    // Built once before the loop, since reading leaves the drawing as it is for the next
    // iteration.
    neuezeichnung();
    linienzeichnen();
    double summe = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        double x1, y1, x2, y2, pruef = 0;
        for (std::int32_t s = 1; s <= objektanzahl; ++s) {
            linienkoordinatenlesen(s, x1, y1, x2, y2);
            // Summing all four coordinates and handing the sum to DoNotOptimize keeps the reads
            // from being dropped as unused.
            pruef += x1 + y1 + x2 + y2;
        }
        benchmark::DoNotOptimize(pruef);
        const double s = sekundenseit(start);
        state.SetIterationTime(s);
        summe += s;
    }
    nsprolinie(state, summe, linien);
}
BENCHMARK(BM_Linienlesen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Auswahlentfernen(benchmark::State& state) {
    double summe = 0;
    for (auto _ : state) {
        neuezeichnung();
        linienzeichnen();
        haelftewaehlen();
        const auto start = Uhr::now();
        auswahlentfernen();
        const double s = sekundenseit(start);
        // Checked after the time is taken; the removal has to lower objektanzahl itself to
        // 500,000, not just flag the slots.
        if (objektanzahl != linien / 2) state.SkipWithError("wrong number of lines left");
        state.SetIterationTime(s);
        summe += s;
    }
    // Divides by all the lines the removal started with, not by the half it removed.
    nsprolinie(state, summe, linien);
}
BENCHMARK(BM_Auswahlentfernen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SchnappschussUndoRedo(benchmark::State& state) {
    double sichern = 0, undo = 0, redo = 0;
    for (auto _ : state) {
        neuezeichnung();
        linienzeichnen();
        haelftewaehlen();
        auswahlentfernen();
        fuerdensnapshotwaehlen();
        auto start = Uhr::now();
        undosichern();
        const double a = sekundenseit(start);
        start = Uhr::now();
        // Undo has to run before redo, which needs an undone step to replay.
        undoausfuehren();
        const double b = sekundenseit(start);
        start = Uhr::now();
        redoausfuehren();
        const double c = sekundenseit(start);
        // After the redo the store holds the 500,000 lines plus one undo copy for each of the
        // 100,000 selected, 600,000 slots in all.
        if (objektanzahl != linien / 2 + gesichert) state.SkipWithError("snapshot incomplete");
        state.SetIterationTime(a + b + c);
        sichern += a, undo += b, redo += c;
    }
    const auto ms = [](double s) {
        return benchmark::Counter(s * 1e3, benchmark::Counter::kAvgIterations);
    };
    state.counters["ms_gesamt"] = ms(sichern + undo + redo);
    state.counters["ms_undosichern"] = ms(sichern);
    state.counters["ms_undo"] = ms(undo);
    state.counters["ms_redo"] = ms(redo);
    // Covers undosichern alone, per selected line; undo and redo appear only in the millisecond
    // counters.
    state.counters["ns_pro_linie"] =
        benchmark::Counter(sichern * 1e9 / gesichert, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SchnappschussUndoRedo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
