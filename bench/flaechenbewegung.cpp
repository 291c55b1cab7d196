// A mouse move of the ring tool at step 3 over a drawing of 100,000 lines
// (snap, erase both circles, draw them again, status read-out), and a
// repaint of the hatch list holding ten patterns. Target: under 16 ms each
// (one frame). Prints the medians, then runs both as benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "fensterbench.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/schraffurneu.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/panelwerte.h"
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
    for (int i = 0; i < anzahl; ++i) {
        const double x = (zufall() * 10 - 4.5) * b, y = (zufall() * 10 - 4.5) * h;
        linieanfuegen(0, x, y, x + zufall() * 40 - 20, y + zufall() * 40 - 20);
        undoneuesobjekt(objektanzahl);
    }
}

void bewegen() {
    const int x = 500 + (schritt * 37) % 300, y = 300 + (schritt * 53) % 300;
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
}

void listezeichnen() {
    QPixmap p = fenster->schraffurlistbox->viewport()->grab();
    benchmark::DoNotOptimize(p);
}

double median(const std::function<void()>& arbeit, int n) {
    std::vector<double> zeiten;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

void BM_Ringbewegung(benchmark::State& state) {
    for (auto _ : state) bewegen();
}
BENCHMARK(BM_Ringbewegung)->Unit(benchmark::kMicrosecond);

void BM_Schraffurliste(benchmark::State& state) {
    for (auto _ : state) listezeichnen();
}
BENCHMARK(BM_Schraffurliste)->Unit(benchmark::kMicrosecond);

void musterschreiben() {
    QDir().mkpath(schraffurordner);
    for (int i = 0; i < 10; ++i) {
        TMBSchraffur m;
        m.zuruecksetzen(QStringLiteral("Muster%1()").arg(i) + schraffurkennzahl);
        for (int d = 1; d <= 1 + i % 3; ++d) {
            m.richtung[d].winkel = 30 * d + 10 * i;
            m.richtung[d].linie[1].aktiv = 1;
            m.richtung[d].linie[1].abstand = 1.0 + i * 0.3;
        }
        m.speichern();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    linienfuellen(100'000);
    fensteraktiv = 1;
    eingabepause = 0;
    allefangartenan(f);
    aktwerkzeug = 23;
    f.startparameter();
    const auto klick = [&f](int x, int y) {
        f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(x, y)));
        f.ZeichenflaecheMouseMove(f.zeichenflaeche(), {}, x, y);
        f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
        f.ZeichenflaecheMouseUp(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
    };
    klick(600, 400);
    klick(700, 400);
    f.cursorclip(1);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(650, 450)));
    const double ring = median(bewegen, 200);
    if (klickschritt3 != 1 || vorschaux < 0.0) std::printf("the moves reached no rubber band\n");
    std::printf("ring tool move, %d objects: median %.3f ms (target < 16 ms)\n", objektanzahl,
                ring);

    musterschreiben();
    f.schraffuren_init();
    f.ComboBox1->setCurrentIndex(1);
    f.resize(1600, 1000);
    QCoreApplication::processEvents();
    const double liste = median(listezeichnen, 50);
    std::printf("hatch list repaint, %d patterns: median %.3f ms (target < 16 ms)\n",
                int(schraffurnamenliste.size()), liste);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
