// The wall merge of a generated plan of 2,000 wall segments on a grid, with
// corners, T-junctions, crossings and walls continuing one another, drawn in
// either direction. Target: under 1 s for each phase.
//
// Each repetition draws the plan afresh (untimed) and merges it once; the
// figures are the median and the worst repetition per phase and in all.
// The counter "umrisse" shows the outline lines the merge left.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../tests/dimensions/test_wandhilfen.h"
#include "platform/clock.h"

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int phasen = 5;
const char* const phasennamen[phasen] = {"Umrisse loeschen", "Aufbau", "Kreuzungen",
                                         "Verdeckte Stuecke", "Radierlinien"};
int phase = -1;
Uhr::time_point beginn;
std::array<double, phasen> dauer{};

void phasewechsel(int neu) {
    const auto jetzt = Uhr::now();
    if (phase >= 0)
        dauer[phase] += std::chrono::duration<double, std::milli>(jetzt - beginn).count();
    phase = neu;
    beginn = jetzt;
}

void schritt(const QString& m) {
    int neu = phase;
    if (m == QLatin1String("V4"))
        neu = 0;
    else if (m == QLatin1String("V6"))
        neu = 1;
    else if (m == QLatin1String("95"))
        neu = 2;
    else if (m == QLatin1String("85"))
        neu = 3;
    else if (m == QLatin1String("schritt5"))
        neu = 4;
    if (neu > phase) phasewechsel(neu);
}

void BM_Wandverschmelzen(benchmark::State& state) {
    const wandplan::Wandplan plan = wandplan::planerzeugen(4711, 2000, 70, 2000.0);
    std::vector<std::array<double, phasen + 1>> laeufe;
    std::size_t umrisse = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modell_init();
        wandverschmelzen_init();
        undoschrittbeginnen();
        for (const auto& s : plan.waende) wandplan::wand(s.x1, s.y1, s.x2, s.y2);
        wandschrittgesetzt = schritt;
        phase = -1;
        dauer.fill(0);
        state.ResumeTiming();
        const auto t0 = Uhr::now();
        waendeverschmelzen(1);
        const double gesamt = std::chrono::duration<double, std::milli>(Uhr::now() - t0).count();
        phasewechsel(phasen);
        state.PauseTiming();
        std::array<double, phasen + 1> lauf{};
        std::copy(dauer.begin(), dauer.end(), lauf.begin());
        lauf[phasen] = gesamt;
        laeufe.push_back(lauf);
        umrisse = wandplan::umrisse().size();
        wandschrittgesetzt = nullptr;
        state.ResumeTiming();
    }
    state.counters["waende"] = static_cast<double>(plan.waende.size());
    state.counters["umrisse"] = static_cast<double>(umrisse);
    for (int p = 0; p <= phasen; ++p) {
        std::vector<double> w;
        for (const auto& l : laeufe) w.push_back(l[p]);
        std::sort(w.begin(), w.end());
        std::printf("%-18s median %8.1f ms  worst %8.1f ms\n",
                    p < phasen ? phasennamen[p] : "gesamt", w[w.size() / 2], w.back());
    }
}
BENCHMARK(BM_Wandverschmelzen)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
