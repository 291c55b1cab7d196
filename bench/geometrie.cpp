// Cost of the geometry routines that run for every mouse move of the
// construction tools and for every object during a pick.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/modell.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/systemtexte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

// A fixed spread of points over all quadrants and both axes, so that every
// branch of the routines is taken and nothing folds to a constant.
struct Punkte {
    static constexpr std::size_t anzahl = 1024 + 4;  // four spare points behind the mask
    std::array<double, anzahl> x{}, y{};
    Punkte() {
        std::uint32_t z = 12345;
        for (std::size_t i = 0; i < anzahl; ++i) {
            z = z * 1664525u + 1013904223u;
            x[i] = static_cast<double>(z % 20001) - 10000.0;
            z = z * 1664525u + 1013904223u;
            y[i] = static_cast<double>(z % 20001) - 10000.0;
            if (i % 16 == 0) y[i] = 0;  // on the axes
            if (i % 16 == 8) x[i] = 0;
        }
    }
};

const Punkte& punkte() {
    static const Punkte p;
    return p;
}

void BM_linienwinkel(benchmark::State& state) {
    const Punkte& p = punkte();
    std::size_t i = 0;
    for (auto _ : state) {
        float w;
        linienwinkel(w, p.x[i], p.y[i], p.x[i + 1], p.y[i + 1]);
        benchmark::DoNotOptimize(w);
        i = (i + 2) & 1023;
    }
}
BENCHMARK(BM_linienwinkel);

void BM_geradenschnittpunkt(benchmark::State& state) {
    const Punkte& p = punkte();
    std::size_t i = 0;
    for (auto _ : state) {
        double x, y;
        const bool gefunden = geradenschnittpunkt(x, y, p.x[i], p.y[i], p.x[i + 1], p.y[i + 1],
                                                  p.x[i + 2], p.y[i + 2], p.x[i + 3], p.y[i + 3]);
        benchmark::DoNotOptimize(gefunden);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        i = (i + 4) & 1023;
    }
}
BENCHMARK(BM_geradenschnittpunkt);

// The renderer asks for the display colour of every object it draws. A mixed
// drawing of 1,024 objects, every eighth selected, two layers with two
// sublayers each; state.range(0) switches the greying of other layers on.
void anzeigefarbezeichnung() {
    modell_init();
    planteilanlegen(2);
    folieanlegen(1, 2);
    folieanlegen(2, 2);
    undoschrittbeginnen();
    aktstift = 3;
    aktlinientyp = 1;
    for (int i = 0; i < 1024; ++i) {
        aktplanteil = static_cast<std::uint8_t>(1 + i % 2);
        aktfolie = static_cast<std::uint8_t>(1 + (i / 2) % 2);
        switch (i % 4) {
            case 0:
                linieanfuegen(i, 0, 0, i, 10);
                break;
            case 1:
                boganfuegen(i, 0, 0, 5, 5, 0, 90, 0);
                break;
            case 2:
                bezieranfuegen(i, 0, 0, 1, 1, 2, 0, 3, 1);
                break;
            default:
                punktex[0] = punktey[0] = 0;
                punktex[1] = punktey[1] = 1;
                punktex[2] = 2, punktey[2] = 0;
                punktanzahl = 3;
                polygonanfuegen(i);
        }
        undoneuesobjekt(objektanzahl);
        markierungen[objektanzahl] = i % 8 == 0;
    }
    aktplanteil = 1;
    aktfolie = 1;
}

void BM_anzeigefarbelesen(benchmark::State& state) {
    anzeigefarbezeichnung();
    planteilgrau = foliegrau = static_cast<std::uint8_t>(state.range(0));
    std::int32_t slot = 1;
    for (auto _ : state) {
        std::int32_t farbe = 0;
        anzeigefarbelesen(slot, farbe);
        benchmark::DoNotOptimize(farbe);
        slot = (slot & 1023) + 1;
    }
}
BENCHMARK(BM_anzeigefarbelesen)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
