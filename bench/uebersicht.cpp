// The overview window, offscreen: one paint (render into the overview
// buffer, red rectangle, rulers) of 100,000 lines of 1 to 30 mm on an A3
// sheet, in the normal and in the layout view (target under 30 ms each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <random>

#include "fensterbench.h"
#include "files/zeichnungsformat.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/uebersicht.h"

namespace {

// Times the overview's paint handler by calling it directly, without the event loop, on a drawing
// that is filled once and then left alone. The view is chosen through the global layoutmodus, and
// each change is followed by ansichtgewechselt() before the next paint. main() measures both views
// by hand and then lets the benchmark library repeat them. The pointer uebersicht is taken from
// the bench window, so it must be set before messen() or the benchmark runs.
TUebersicht* uebersicht = nullptr;

void zeichnungfuellen(int anzahl) {
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    aktstift = 1;
    aktlinientyp = 1;
    std::mt19937 zufall(12);
    // The distributions copy their bounds when they are built, so the sheet size and
    // blattlageberechnen() have to come first.
    std::uniform_real_distribution<double> x(blattlinks, blattlinks + blattbreite);
    std::uniform_real_distribution<double> y(blattoben, blattoben + blatthoehe);
    std::uniform_real_distribution<double> laenge(1.0, 30.0), winkel(0.0, 6.283185307);
    zoomfaktor = 1.0;
    ursprungx = ursprungy = 0;
    undoschrittbeginnen();
    for (int i = 0; i < anzahl; ++i) {
        const double x1 = x(zufall), y1 = y(zufall), l = laenge(zufall), w = winkel(zufall);
        // Start points lie on the sheet, but an end may reach up to 30 mm beyond its edge. With l
        // = 10 and w = 0 the line runs from (x1, y1) to (x1 + 10, y1).
        linieanfuegen(0, x1, y1, x1 + l * std::cos(w), y1 + l * std::sin(w));
        undoneuesobjekt(objektanzahl);
    }
}

// Gives the mean in milliseconds, not a median, so one slow paint raises it: 40,000,000 ns over 20
// paints are 2 ms. n must be above 0.
double messen(int n) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < n; ++i) uebersicht->PaintBox1Paint();
    return uhr.nsecsElapsed() / 1e6 / n;
}

void BM_Uebersicht(benchmark::State& state) {
    layoutmodus = static_cast<std::uint8_t>(state.range(0));
    uebersicht->ansichtgewechselt();
    for (auto _ : state) uebersicht->PaintBox1Paint();
}
BENCHMARK(BM_Uebersicht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank;
    TFenster& f = bank.fenster;
    zeichnungfuellen(100000);
    f.blattzeigen();
    uebersicht = f.Uebersicht;
    // A fixed size keeps the number of painted pixels alike from run to run.
    uebersicht->resize(303, 243);
    uebersicht->show();
    QCoreApplication::processEvents();
    for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
        layoutmodus = modus;
        uebersicht->ansichtgewechselt();
        const double ms = messen(20);
        std::printf("overview paint, %s view, %d lines, %dx%d: %.2f ms (target < 30 ms)\n",
                    modus ? "layout" : "normal", int(objektanzahl), uebersicht->PaintBox1->width(),
                    uebersicht->PaintBox1->height(), ms);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
