// The 74 line-style pictures as the start and a drawing's load make them:
// the line-style window draws every picture (complex patterns with their
// cells, the user dash patterns, the built-in complex types) and the main
// window's line-style lists take them. Target: under 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/linienstile.h"
#include "fensterbench.h"
#include "model/shellhooks.h"

namespace {

// Every complex pattern gets sections of each kind, so no picture is a
// plain line.
void mustersetzen() {
    constexpr std::uint8_t zellen[] = {3, 2, 4, 33, 65, 129, 8, 16, 1, 32, 64, 128};
    for (int k = 0; k < komplexmusteranzahl; ++k)
        for (int s = 0; s < 12; ++s) komplexmusterzellen[k][s] = zellen[(s + k) % 12];
}

void BM_Linienstilbilder(benchmark::State& state) {
    for (auto _ : state) shellhooks.linienstilbilderneuzeichnen();
}
BENCHMARK(BM_Linienstilbilder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank;
    mustersetzen();
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        shellhooks.linienstilbilderneuzeichnen();
        zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    // The work count: pictures with a drawn line, list entries with a picture.
    int bilder = 0;
    if (Tlinien_form* l = Tlinien_form::instanz())
        for (int n = 1; n <= 74; ++n) {
            const QImage& b = l->ExtraImage(n);
            bool schwarz = false;
            for (int y = 0; y < b.height() && !schwarz; ++y)
                for (int x = 0; x < b.width() && !schwarz; ++x)
                    schwarz = qGray(b.pixel(x, y)) < 128;
            bilder += schwarz;
        }
    int eintraege = 0;
    for (auto* c : bank.fenster.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            eintraege += c->itemData(i, Qt::DecorationRole).isValid();
    std::printf(
        "line-style pictures drawn and put into the lists, %d of 74 pictures drawn, %d list "
        "entries, 200 runs: median %.2f ms, worst %.2f ms (target < 30 ms)\n",
        bilder, eintraege, zeiten[zeiten.size() / 2], zeiten.back());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
