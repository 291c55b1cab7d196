// The macro interpreter's token rate: a million passes of a loop that counts
// a variable up (six tokens a pass). Target: the million passes under 1 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>

#include "macro/makrointerpreter.h"
#include "model/global.h"
#include "model/modell.h"

namespace {

void BM_Zaehlschleife(benchmark::State& state) {
    modell_init();
    zeichnungsmassstab = 1.0;
    einheitenfaktor = 1.0;
    const QString quelle = QStringLiteral("/i 0 DEF 1000000 { /i i 1 ADD DEF } i");
    for (auto _ : state) {
        makrostarten(quelle);
        if (Stack.stackzeiger != 1 || Stack.zeilen[0] != QStringLiteral("1000000"))
            state.SkipWithError("wrong count");
    }
    const double tokens = 6.0 * 1'000'000;
    state.counters["tokens_per_s"] =
        benchmark::Counter(tokens, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Zaehlschleife)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
