// The view of the main window, offscreen: a full redraw of 100,000 lines of
// 1 to 30 mm on an A3 sheet at 1920 x 1080 (target under 80 ms) and a scroll
// by a tenth of the view with its strip redraw (target under 30 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "fensterbench.h"
#include "files/einstellungsdatei.h"
#include "files/zeichnungspeichern.h"
#include "model/modell.h"
#include "model/strukturpruefung.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;

void zeichnungfuellen(int anzahl) {
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    aktstift = 1;
    aktlinientyp = 1;
    std::mt19937 zufall(12);
    std::uniform_real_distribution<double> x(blattlinks, blattlinks + blattbreite);
    std::uniform_real_distribution<double> y(blattoben, blattoben + blatthoehe);
    std::uniform_real_distribution<double> laenge(1.0, 30.0), winkel(0.0, 6.283185307);
    // The adders take pixels of the view; with zoom 1 and origin 0 those are
    // stored units, as the file readers do it.
    zoomfaktor = 1.0;
    ursprungx = ursprungy = 0;
    undoschrittbeginnen();
    for (int i = 0; i < anzahl; ++i) {
        const double x1 = x(zufall), y1 = y(zufall), l = laenge(zufall), w = winkel(zufall);
        linieanfuegen(0, x1, y1, x1 + l * std::cos(w), y1 + l * std::sin(w));
        undoneuesobjekt(objektanzahl);
    }
}

// Two steps in, so that the view and its strips lie inside the sheet.
void innenansicht() {
    fenster->blattzeigen();
    ansichtvergroessern();
    ansichtvergroessern();
}

void BM_Ganzneuzeichnen(benchmark::State& state) {
    fenster->blattzeigen();
    for (auto _ : state) {
        teilneuzeichnen = 0;
        fenster->Figurzeichnen();
    }
}
BENCHMARK(BM_Ganzneuzeichnen)->Unit(benchmark::kMillisecond);

// Back and forth by a tenth of the view's width.
void hinundher(int& richtung) {
    QScrollBar* bar = fenster->hscrollbar;
    const int schritt = std::lround(fenster->zeichenflaeche()->width() * zoomfaktor / 10.0);
    bar->setValue(bar->value() + schritt * richtung);
    richtung = -richtung;
}

void BM_Zehntelscrollen(benchmark::State& state) {
    innenansicht();
    int richtung = 1;
    for (auto _ : state) hinundher(richtung);
}
BENCHMARK(BM_Zehntelscrollen)->Unit(benchmark::kMillisecond);

double messen(const std::function<void()>& f, int n) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < n; ++i) f();
    return uhr.nsecsElapsed() / 1e6 / n;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank;
    TFenster& f = bank.fenster;
    fenster = &f;
    f.zeichenflaeche()->setFixedSize(1920, 1080);
    f.resize(2200, 1400);
    QCoreApplication::processEvents();
    // "--linien=n" draws n lines instead of 100,000.
    int anzahl = 100000;
    if (argc > 1 && QByteArray(argv[argc - 1]).startsWith("--linien=")) {
        anzahl = std::atoi(argv[argc - 1] + 9);
        --argc;
    }
    zeichnungfuellen(anzahl);
    f.blattzeigen();
    std::printf("surface %dx%d, %d objects, zoom %.4f\n", f.zeichenflaeche()->width(),
                f.zeichenflaeche()->height(), int(objektanzahl), zoomfaktor);
    f.Figurzeichnen();
    // "--speichern=name" writes the drawing, to look at it in the program.
    if (argc > 1 && QByteArray(argv[argc - 1]).startsWith("--speichern=")) {
        zeichnungsdateiname = QString::fromLocal8Bit(argv[argc - 1] + 12);
        std::printf("written to %s: %d\n", argv[argc - 1] + 12, int(zeichnungspeichern()));
        --argc;
    }
    const double ganz = messen([] { fenster->Figurzeichnen(); }, 10);
    std::printf("full redraw: %.1f ms (target < 80 ms)\n", ganz);
    innenansicht();
    std::printf("scroll view: zoom %.4f, origin %d, %d\n", zoomfaktor, ursprungx, ursprungy);
    int richtung = 1;
    const double scroll = messen([&] { hinundher(richtung); }, 20);
    std::printf("scroll by a tenth of the view: %.1f ms (target < 30 ms)\n", scroll);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
