// A mouse move of the line tool at step 2 over a drawing of 1,000,000
// lines: snap, erase the rubber band, draw it again, status read-out.
// Target: under 16 ms per move (one frame). Prints the median and the worst
// of 200 moves, then runs the move as a benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fensterbench.h"
#include "files/einstellungsdatei.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int schritt = 0;

void linienfuellen(int anzahl) {
    undoschrittbeginnen();
    const double b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    std::uint32_t z = 12345;
    const auto zufall = [&z] {
        z = z * 1664525u + 1013904223u;
        return (z >> 8) / double(1 << 24);
    };
    // Spread over ten times the surface each way, centred on it: the
    // surface shows about a hundredth of the drawing.
    for (int i = 0; i < anzahl; ++i) {
        const double x = (zufall() * 10 - 4.5) * b, y = (zufall() * 10 - 4.5) * h;
        linieanfuegen(0, x, y, x + zufall() * 40 - 20, y + zufall() * 40 - 20);
        undoneuesobjekt(objektanzahl);
    }
}

void bewegen() {
    const int b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    const int x = 1 + (schritt * 37) % (b - 2), y = 1 + (schritt * 53) % (h - 2);
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
}

void BM_Linienwerkzeugbewegung(benchmark::State& state) {
    for (auto _ : state) bewegen();
}
BENCHMARK(BM_Linienwerkzeugbewegung)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    linienfuellen(1'000'000);
    fensteraktiv = 1;
    eingabepause = 0;
    allefangartenan(f);
    aktwerkzeug = 1;
    f.startparameter();
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(100, 100)));
    f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, 100, 100);
    f.cursorclip(1);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(300, 300)));
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        bewegen();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    if (klickschritt2 != 1 || vorschaux < 0.0) std::printf("the moves reached no rubber band\n");
    std::printf("line tool move, %d objects: median %.3f ms, worst %.3f ms (target < 16 ms)\n",
                objektanzahl, zeiten[zeiten.size() / 2], zeiten.back());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
