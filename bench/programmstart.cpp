// Start-up of the program to its first shown window, offscreen. Target:
// under 0.5 s from the start of the process's Qt work to the first show.
// Prints that first start, then times further window creations.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "fensterbench.h"
#include "files/einstellungsdatei.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"

namespace {

void fensterzeigen() {
    aktivierungszaehler = 0;
    inidateinamezaehler = 0;
    TFenster fenster;
    fenster.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(fenster.isVisible());
}

void BM_Hauptfensterstart(benchmark::State& state) {
    for (auto _ : state) fensterzeigen();
}
BENCHMARK(BM_Hauptfensterstart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer uhr;
    uhr.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    fensterbenchvorbereiten(ordner);
    modellstarten();
    fensterzeigen();
    std::printf("first start to the shown window: %.1f ms (target < 500 ms)\n",
                uhr.nsecsElapsed() / 1e6);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
