// Start-up of the program to its first shown window, offscreen. Target:
// under 0.3 s from the start of the process's Qt work to the first show.
// Prints that first start and whether the window showed, then the start without and with the shipped hatch
// library in one run (target: the library adds under 30 ms), then times
// further window creations, counting the windows shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "fensterbench.h"
#include "files/einstellungsdatei.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "render/schraffurneu.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"

namespace {

int gezeigt = 0;

void fensterzeigen() {
    aktivierungszaehler = 0;
    inidateinamezaehler = 0;
    TFenster fenster;
    fenster.show();
    QCoreApplication::processEvents();
    gezeigt += fenster.isVisible();
}

void BM_Hauptfensterstart(benchmark::State& state) {
    gezeigt = 0;
    for (auto _ : state) fensterzeigen();
    state.counters["gezeigt"] = gezeigt;
    if (gezeigt == 0) state.SkipWithError("no window showed");
}
BENCHMARK(BM_Hauptfensterstart)->Unit(benchmark::kMillisecond);

// One way of starting: the program folder and what runs untimed before.
struct Startart {
    const char* was;
    QString programm;
    std::function<void()> vorher;
    std::vector<double> zeiten;
};

// n starts of each way, taken in turn so that the machine's load falls on
// all alike; median and worst of each.
void startsmessen(std::vector<Startart>& arten, int n) {
    for (int i = 0; i < n; ++i)
        for (Startart& a : arten) {
            platform::setProgramFolder(a.programm);
            a.vorher();
            QElapsedTimer uhr;
            uhr.start();
            fensterzeigen();
            a.zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        }
    for (Startart& a : arten) {
        std::sort(a.zeiten.begin(), a.zeiten.end());
        std::printf("start %s, %d runs: median %.1f ms, worst %.1f ms\n", a.was, n,
                    a.zeiten[a.zeiten.size() / 2], a.zeiten.back());
    }
}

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
    const double ms = uhr.nsecsElapsed() / 1e6;
    std::printf("first start to the shown window: %.1f ms (target < 300 ms), %s\n", ms,
                gezeigt == 1 ? "shown" : "NOT SHOWN");
    // The build copies the shipped resources beside the program.
    const QString mit = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    QTemporaryDir ohne;
    const auto neueinstallation = [&] {
        QDir(ordner.filePath(QStringLiteral("Schraffuren"))).removeRecursively();
        platform::setRegistryValue(QStringLiteral("Quarnel"), QStringLiteral("Schraffur"),
                                   QStringLiteral("Bibliothek"), QString());
    };
    std::vector<Startart> arten = {
        {"without hatch library", ohne.path(), neueinstallation, {}},
        {"with hatch library, first start", mit, neueinstallation, {}},
        {"with hatch library, later start", mit, [] {}, {}},
    };
    startsmessen(arten, 40);
    // The library's share alone: the hatch file work of the start.
    platform::setProgramFolder(mit);
    std::vector<double> erste, spaetere;
    for (int i = 0; i < 40; ++i) {
        neueinstallation();
        QElapsedTimer u;
        u.start();
        schraffurdateien_init();
        erste.push_back(static_cast<double>(u.nsecsElapsed()) / 1e6);
        u.restart();
        schraffurdateien_init();
        spaetere.push_back(static_cast<double>(u.nsecsElapsed()) / 1e6);
    }
    std::sort(erste.begin(), erste.end());
    std::sort(spaetere.begin(), spaetere.end());
    std::printf(
        "hatch file work, 40 runs: first start median %.2f ms, worst %.2f ms; "
        "later start median %.2f ms, worst %.2f ms\n",
        erste[20], erste.back(), spaetere[20], spaetere.back());
    std::printf(
        "hatch files in the user's folder: %d\n",
        static_cast<int>(
            QDir(schraffurordner).entryList({QStringLiteral("*.QSC")}, QDir::Files).size()));
    platform::setProgramFolder({});
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
