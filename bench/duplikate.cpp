// The duplicate searches over a drawing of 100,000 objects of which 10 %
// duplicate another one: lines (half of them reversed), circles and arcs
// (within the tolerances), polygons of eight points, and polygon slots
// sharing a record. Target: each search under 1 s, from the menu command's
// call to the question, answered with No.
//
// Each repetition times one search; the figures are the median and the
// worst repetition. The counter "gefunden" shows the duplicates the search
// marked (10,000 each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/duplikate.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

// Fills the model with random objects of one kind, the last tenth derived from earlier ones, and
// times one search function on it. The search template ties a kind to its function, and the macro
// registers each pair under a readable name. Repetitions share the drawing held in the global
// model, so a search must leave its objects in place. The counters are read from the markings and
// the object count after the timed loop.
constexpr int objekte = 100'000;
constexpr int originale = objekte - objekte / 10;

enum class Art { linien, boegen, polygone, geteilt };

void zeichnungaufbauen(Art art) {
    // Remembers only the kind built last, with -1 matching none. Switching back to an earlier kind
    // would build it again.
    static int gebaut = -1;
    if (gebaut == static_cast<int>(art)) return;
    gebaut = static_cast<int>(art);
    modell_init();
    aktplanteil = 1;
    aktfolie = 1;
    aktlinientyp = 1;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), weg(-50, 50);
    // Object numbers start at 1, so both ends are valid: 1 to 90,000.
    std::uniform_int_distribution<int> original(1, originale);
    undoschrittbeginnen();
    std::vector<std::int32_t> satz;
    for (int i = 0; i < objekte; ++i) {
        // The duplicates lie behind and among the originals.
        const bool doppelt = i >= originale;
        // The pattern is always an original, never another duplicate, so the small arc offsets
        // below cannot add up. Several duplicates may draw the same original.
        const std::int32_t vorbild = doppelt ? original(zufall) : 0;
        switch (art) {
            case Art::linien: {
                double x1 = ort(zufall), y1 = ort(zufall), x2 = x1 + weg(zufall),
                       y2 = y1 + weg(zufall);
                if (doppelt) {
                    linienkoordinatenlesen(vorbild, x1, y1, x2, y2);
                    // Even i swaps the end points: object i = 90,000 is reversed, 90,001 keeps its
                    // direction.
                    if (i % 2 == 0) std::swap(x1, x2), std::swap(y1, y2);
                }
                linieanfuegen(0, 0, 0, 1, 1);
                linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
                break;
            }
            case Art::boegen: {
                boganfuegen(0, 1, 1, 1, 1, 0, 360, 0);
                tbogendaten& d = *bogensatz(objektanzahl);
                if (doppelt) {
                    // The whole record is copied, then shifted slightly, so exact comparison would
                    // miss it: a centre x of 5000 becomes 5000.00004 and a y radius of 50 becomes
                    // 50.0004.
                    d = *bogensatz(vorbild);
                    d.mittex += 0.00004;
                    d.radiusy += 0.0004;
                } else {
                    d.mittex = ort(zufall), d.mittey = ort(zufall);
                    // Radii run from 1 to 101, equal in both directions.
                    d.radiusx = 1 + ort(zufall) / 100, d.radiusy = d.radiusx;
                }
                break;
            }
            case Art::polygone:
            case Art::geteilt: {
                const double x = ort(zufall), y = ort(zufall);
                for (int k = 0; k < 8; ++k) {
                    punktex[k] = x + weg(zufall);
                    punktey[k] = y + weg(zufall);
                }
                // The global point buffer and its count must be filled before the append that
                // takes the polygon from them.
                punktanzahl = 8;
                polygonanfuegen(0);
                if (doppelt) {
                    if (art == Art::polygone) {
                        const Tpolygondaten& v = *polygonsatz(vorbild);
                        Tpolygondaten& d = *polygonsatz(objektanzahl);
                        d.x = v.x, d.y = v.y, d.anzahl = v.anzahl;
                    } else {
                        // The slot's own record is released while its index is still known. After
                        // the next line the index names the original's record, and releasing it
                        // then would hit the shared one.
                        polygonpool.freigeben(poolindizes[objektanzahl]);
                        poolindizes[objektanzahl] = poolindizes[vorbild];
                    }
                }
                break;
            }
        }
        undoneuesobjekt(objektanzahl);
    }
}

std::int32_t gewaehlte() {
    std::int32_t n = 0;
    // A marking of any non-zero value counts once.
    for (std::int32_t i = 1; i <= objektanzahl; ++i) n += markierungen[i] != 0 ? 1 : 0;
    return n;
}

template <Art art, void (*suche)()>
void BM_Suche(benchmark::State& state) {
    zeichnungaufbauen(art);
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::No; });
    // The drawing and the answer are set up before this loop, so only the search is timed.
    for (auto _ : state) suche();
    state.counters["gefunden"] = gewaehlte();
    state.counters["objekte"] = objektanzahl;
}

double schlechteste(const std::vector<double>& v) {
    // On an empty list max_element returns the end, which must not be dereferenced.
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// One iteration per repetition makes each of the 50 samples a single search, so the worst one is
// not hidden in an average over iterations.
#define SUCHE(name, art, f)                               \
    BENCHMARK(BM_Suche<art, f>)                           \
        ->Name(name)                                      \
        ->Iterations(1)                                   \
        ->Repetitions(50)                                 \
        ->ComputeStatistics("schlechteste", schlechteste) \
        ->ReportAggregatesOnly(true)                      \
        ->Unit(benchmark::kMillisecond)
SUCHE("Linien", Art::linien, doppeltelinienloeschen);
SUCHE("Kreise", Art::boegen, doppeltekreiseloeschen);
SUCHE("Polygone", Art::polygone, doppeltepolygoneloeschen);
SUCHE("IdentischeObjekte", Art::geteilt, identischeobjekteloeschen);
#undef SUCHE

}  // namespace

BENCHMARK_MAIN();
