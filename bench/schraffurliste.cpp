// The hatch list of the area panel with the shipped library, offscreen: the
// list filled from the hatch folder (schraffuren_init, as at start and after
// the hatch dialog) and repainted, every visible entry drawing its hatched
// preview. Target: fill and paint under 50 ms. The library is the program
// folder's copy beside the build's executable; the user's copies go to the
// benchmark's temporary folder.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fensterbench.h"
#include "platform/folders.h"
#include "render/schraffurneu.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"

namespace {

TFenster* fenster = nullptr;
QListWidget* liste = nullptr;

void fuellenundzeichnen() {
    fenster->schraffuren_init();
    liste->viewport()->repaint();
}

void BM_Schraffurliste(benchmark::State& state) {
    for (auto _ : state) fuellenundzeichnen();
}
BENCHMARK(BM_Schraffurliste)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The build copies the program folder's resources beside the program.
    platform::setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const int bibliothek =
        static_cast<int>(QDir(platform::programFolder() + QStringLiteral("Schraffuren/Standard"))
                             .entryList({QStringLiteral("*()00000000.QSC")}, QDir::Files)
                             .size());
    Fensterbench bank(QSize(1200, 1100));
    fenster = &bank.fenster;
    fenster->aktion(QStringLiteral("Toolbutton163"))->trigger();
    fenster->ComboBox1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    liste = fenster->schraffurlistbox;
    fuellenundzeichnen();
    int sichtbar = 0;
    for (int i = 0; i < liste->count(); ++i)
        sichtbar += liste->viewport()->rect().intersects(liste->visualItemRect(liste->item(i)));
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        fuellenundzeichnen();
        zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf(
        "hatch list fill and repaint, %d shipped patterns, %d entries, %d visible, %dx%d, "
        "200 runs: median %.2f ms, worst %.2f ms (target < 50 ms)\n",
        bibliothek, liste->count(), sichtbar, liste->viewport()->width(),
        liste->viewport()->height(), zeiten[zeiten.size() / 2], zeiten.back());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    platform::setProgramFolder({});
    return 0;
}
