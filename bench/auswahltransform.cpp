// Transforming a large selection: rotating, mirroring and scaling all of
// 100,000 lines, once as single lines and once as 10,000 groups of 10 (each
// group end gets its box from its own members), and a region cut through
// 10,000 of them. Targets: a transform under 100 ms, the cut under 300 ms.
//
// Each repetition times one call on the whole selection; the figures are
// the median and the worst repetition. The counters show the work done:
// the objects transformed, the pieces the cut appended.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/bereichkopieren.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

constexpr int linien = 100'000;
constexpr int gruppengroesse = 10;

// A new drawing of random lines up to 100 units long, all selected; with
// gruppen each run of ten lines is one group.
void zeichnungaufbauen(bool gruppen) {
    modell_init();
    zoomfaktor = 1;
    weltbreite = welthoehe = 20000;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), weg(-50, 50);
    undoschrittbeginnen();
    const auto neu = [] {
        undoneuesobjekt(objektanzahl);
        markierungsetzen(objektanzahl, 1);
    };
    for (int i = 0; i < linien; ++i) {
        if (gruppen && i % gruppengroesse == 0) {
            objektanhaengen(oaGruppenanfang);
            neu();
        }
        const double x = ort(zufall), y = ort(zufall);
        linieanfuegen(0, x, y, x + weg(zufall), y + weg(zufall));
        neu();
        if (gruppen && i % gruppengroesse == gruppengroesse - 1) {
            gruppenendeanfuegen();
            neu();
        }
    }
    auswahlauswerten();
}

std::int64_t ausgewaehlte() {
    std::int64_t n = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) n += markierunglesen(i) != 0 ? 1 : 0;
    return n;
}

// One transform of the whole selection per repetition; every second one
// undoes the first, so the drawing stays where it was.
void transformieren(benchmark::State& state, const std::function<void(bool)>& schritt) {
    static int gebaut = -1;
    const bool gruppen = state.range(0) == 1;
    if (gebaut != state.range(0)) {
        zeichnungaufbauen(gruppen);
        gebaut = static_cast<int>(state.range(0));
    }
    static bool hin = true;
    for (auto _ : state) {
        schritt(hin);
        hin = !hin;
    }
    state.counters["objekte"] = static_cast<double>(ausgewaehlte());
}

void BM_Drehen(benchmark::State& state) {
    transformieren(state, [](bool hin) { auswahldrehen(5000, 5000, hin ? 90 : -90); });
}

void BM_Spiegeln(benchmark::State& state) {
    transformieren(state, [](bool) { auswahlspiegeln(5000, 0, 5000, 10000); });
}

void BM_Skalieren(benchmark::State& state) {
    transformieren(state, [](bool hin) { auswahlskalieren(hin ? 2.0 : 0.5, hin ? 2.0 : 0.5); });
}

double schlechteste(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

#define TRANSFORM(f)                                      \
    BENCHMARK(f)                                          \
        ->ArgName("gruppen")                              \
        ->Arg(0)                                          \
        ->Arg(1)                                          \
        ->Iterations(1)                                   \
        ->Repetitions(200)                                \
        ->ComputeStatistics("schlechteste", schlechteste) \
        ->ReportAggregatesOnly(true)                      \
        ->Unit(benchmark::kMillisecond)
TRANSFORM(BM_Drehen);
TRANSFORM(BM_Spiegeln);
TRANSFORM(BM_Skalieren);
#undef TRANSFORM

// The cut of a band across the drawing that 10,000 lines cross: each gives
// its pieces outside and inside. The drawing is built afresh, untimed,
// before each repetition.
void BM_Bereichausschneiden(benchmark::State& state) {
    std::int64_t stuecke = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modell_init();
        zoomfaktor = 1;
        weltbreite = welthoehe = 20000;
        linienzeigen = 1;
        planteilanzeigemodus = 2;
        undoschrittbeginnen();
        for (int i = 0; i < linien; ++i) {
            // Every tenth line crosses the band x = 4990..5010.
            const double y = i * 0.1;
            if (i % 10 == 0)
                linieanfuegen(0, 4900, y, 5100, y);
            else
                linieanfuegen(0, 100, y, 200, y);
            undoneuesobjekt(objektanzahl);
        }
        const std::int32_t vorher = objektanzahl;
        undoschrittbeginnen();
        state.ResumeTiming();
        bereichausschneiden(4990, -1, 5010, 10001);
        state.PauseTiming();
        stuecke = objektanzahl - vorher;
        state.ResumeTiming();
    }
    state.counters["stuecke"] = static_cast<double>(stuecke);
}
BENCHMARK(BM_Bereichausschneiden)
    ->Iterations(1)
    ->Repetitions(200)
    ->ComputeStatistics("schlechteste", schlechteste)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
