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
#include <functional>
#include <random>

#include "files/einstellungsdatei.h"
#include "model/modell.h"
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

void zeichnungfuellen() {
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    aktstift = 1;
    aktlinientyp = 1;
    std::mt19937 zufall(12);
    std::uniform_real_distribution<double> x(blattlinks, blattlinks + blattbreite);
    std::uniform_real_distribution<double> y(blattoben, blattoben + blatthoehe);
    std::uniform_real_distribution<double> laenge(1.0, 30.0), winkel(0.0, 6.283185307);
    undoschrittbeginnen();
    for (int i = 0; i < 100000; ++i) {
        const double x1 = x(zufall), y1 = y(zufall), l = laenge(zufall), w = winkel(zufall);
        linieanfuegen(0, x1, y1, x1 + l * std::cos(w), y1 + l * std::sin(w));
    }
}

void BM_Ganzneuzeichnen(benchmark::State& state) {
    for (auto _ : state) {
        teilneuzeichnen = 0;
        fenster->Figurzeichnen();
    }
}
BENCHMARK(BM_Ganzneuzeichnen)->Unit(benchmark::kMillisecond);

void BM_Zehntelscrollen(benchmark::State& state) {
    QScrollBar* bar = fenster->hscrollbar;
    const int schritt = std::lround(fenster->zeichenflaeche()->width() * zoomfaktor / 10.0);
    int richtung = 1;
    for (auto _ : state) {
        if (bar->value() + schritt * richtung > bar->maximum() ||
            bar->value() + schritt * richtung < bar->minimum())
            richtung = -richtung;
        bar->setValue(bar->value() + schritt * richtung);
    }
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
    QTemporaryDir ordner;
    platform::setWritableFolder(ordner.path());
    programmdatei = ordner.path() + QStringLiteral("/quarnel");
    programmargumente = {programmdatei};
    platform::setMessageBackend([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s\n", r.text.toUtf8().constData());
        return platform::defaultAnswer(r.buttons);
    });
    modellstarten();
    TFenster f;
    fenster = &f;
    f.show();
    f.zeichenflaeche()->setFixedSize(1920, 1080);
    f.resize(2200, 1400);
    QCoreApplication::processEvents();
    zeichnungfuellen();
    f.blattzeigen();
    std::printf("surface %dx%d, %d objects, zoom %.4f\n", f.zeichenflaeche()->width(),
                f.zeichenflaeche()->height(), int(objektanzahl), zoomfaktor);
    const double ganz = messen([] { fenster->Figurzeichnen(); }, 10);
    std::printf("full redraw: %.1f ms (target < 80 ms)\n", ganz);
    // Zoom in so that a scroll has room on both sides.
    ansichtvergroessern();
    QScrollBar* bar = f.hscrollbar;
    const int schritt = std::lround(f.zeichenflaeche()->width() * zoomfaktor / 10.0);
    int richtung = 1;
    const double scroll = messen(
        [&] {
            if (bar->value() + schritt * richtung > bar->maximum() ||
                bar->value() + schritt * richtung < bar->minimum())
                richtung = -richtung;
            bar->setValue(bar->value() + schritt * richtung);
        },
        20);
    std::printf("scroll by a tenth of the view: %.1f ms (target < 30 ms)\n", scroll);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
