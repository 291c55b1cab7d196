// The construction and editing tools on a drawing of 100,000 lines: a
// step-2 mouse move of the perpendicular (200) and of the concentric copy
// (206) (snap, erase, draw; target median under 16 ms), "Mehrere Linien
// trimmen" of 1,000 listed lines (target under 300 ms), and the
// intersections of a line with a spline of 10,000 points (target under
// 16 ms). Prints the figures, then runs the moves as benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "fensterbench.h"
#include "interaction/punktsuchen.h"
#include "interaction/schnittobjekte.h"
#include "interaction/werkzeuge.h"
#include "model/konstruktion.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"
#include "tools/werkzeugfunktionen.h"

namespace {

TFenster* fenster = nullptr;
int schritt = 0;

void bewegen() {
    const int x = 500 + (schritt * 37) % 400, y = 100 + (schritt * 53) % 700;
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisekunden(const std::function<void()>& f) {
    QElapsedTimer uhr;
    uhr.start();
    f();
    return uhr.nsecsElapsed() / 1e6;
}

// Starts a tool and picks the object at (x, y) with its first click.
void anfangen(std::uint16_t code, int x, int y) {
    aktwerkzeug = code;
    fenster->startparameter();
    fenster->cursorbildschirmsetzen(fenster->zeichenflaeche()->mapToGlobal(QPoint(x, y)));
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
    fenster->ZeichenflaecheMouseDown(fenster->zeichenflaeche(), Qt::LeftButton, {}, x, y);
    fenster->cursorclip(1);
}

void bewegungmessen(std::uint16_t code, int x, int y, const char* name) {
    anfangen(code, x, y);
    std::vector<double> t;
    for (int i = 0; i < 200; ++i) t.push_back(millisekunden(bewegen));
    if (klickschritt2 != 1) std::printf("%s: the moves reached no step 2\n", name);
    std::printf("%s move, %d objects: median %.3f ms, worst %.3f ms (target < 16 ms)\n", name,
                objektanzahl, median(t), *std::max_element(t.begin(), t.end()));
}

void trimmenmessen() {
    // 1,000 short lines crossing the vertical line x = 300, listed with a
    // click left of it.
    mehrfachtrimmen = 1;
    const std::int32_t erste = objektanzahl + 1;
    for (int i = 0; i < 1000; ++i) {
        linieanfuegen(0, 250, 100 + i * 0.7, 350, 100 + i * 0.7);
        undoneuesobjekt(objektanzahl);
    }
    linieanfuegen(0, 300, 50, 300, 900);
    undoneuesobjekt(objektanzahl);
    aktwerkzeug = 101;
    fenster->startparameter();
    for (int i = 0; i < 1000; ++i)
        trimmliste[i] = {double(erste + i), 260 * zoomfaktor + ursprungx,
                         (100 + i * 0.7) * zoomfaktor + ursprungy};
    trimmgrenzenanzahl = 1000;
    const double ms = millisekunden([] {
        fenster->ZeichenflaecheMouseDown(fenster->zeichenflaeche(), Qt::RightButton, {}, 300, 60);
    });
    std::printf("trim 1,000 listed lines: %.3f ms (target < 300 ms), list left %d\n", ms,
                trimmgrenzenanzahl);
    mehrfachtrimmen = 0;
}

void kurvemessen() {
    punktanzahl = 10000;
    for (int i = 0; i < punktanzahl; ++i) {
        punktex[i] = i * 0.1;
        punktey[i] = 300 + 50 * std::sin(i * 0.01);
    }
    splineanfuegen(0);
    const std::int32_t kurve = objektanzahl;
    // The spline keeps its points as given (stored units); the line is
    // given on the surface.
    linieanfuegen(0, -ursprungx / zoomfaktor, (300 - ursprungy) / zoomfaktor,
                  (1000 - ursprungx) / zoomfaktor, (300 - ursprungy) / zoomfaktor);
    const std::int32_t linie = objektanzahl;
    std::vector<double> t;
    for (int i = 0; i < 50; ++i)
        t.push_back(millisekunden([&] { schnittliniekurve(nullptr, linie, kurve); }));
    std::printf("line against a 10,000-point spline: median %.3f ms (target < 16 ms), %d found\n",
                median(t), schnittanzahl);
}

void BM_Lotbewegung(benchmark::State& state) {
    anfangen(200, 400, 500);
    for (auto _ : state) bewegen();
}
BENCHMARK(BM_Lotbewegung)->Unit(benchmark::kMicrosecond);

void BM_Konzentrischbewegung(benchmark::State& state) {
    anfangen(206, 800, 500);
    for (auto _ : state) bewegen();
}
BENCHMARK(BM_Konzentrischbewegung)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    undoschrittbeginnen();
    linienfuellen(*fenster, 100'000, 10, 12345, false);
    // The objects the tools pick: a vertical line and a circle.
    linieanfuegen(0, 400, 50, 400, 900);
    undoneuesobjekt(objektanzahl);
    boganfuegen(0, 700, 500, 100, 100, 0, 360, 0);
    undoneuesobjekt(objektanzahl);
    f.Figurzeichnen();
    fensteraktiv = 1;
    eingabepause = 0;
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenlinienschnitt = 1;
    fangenlinienkreisschnitt = fangenkreisschnitt = fangenkanten = 1;
    fangcursorlesen = [] { return fenster->zeichenflaeche()->mapToGlobal(QPoint(mausx, mausy)); };
    bewegungmessen(200, 400, 500, "perpendicular (200)");
    f.funktionsabbruch();
    bewegungmessen(206, 800, 500, "concentric copy (206)");
    f.funktionsabbruch();
    kurvemessen();
    trimmenmessen();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
