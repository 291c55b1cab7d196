// Mouse moves of the pointer tool at step 2 over a drawing of 100,000 lines
// on a 1600 x 1000 surface, every snap mode on: the drag-move with 4,999
// lines selected (the ghost, erased and drawn again), the drag-move of
// everything (the frame only) and the handle drag of a 10,000-point polygon.
// Each move is the surface's handler: snap, erase, cross, figure, status.
// Target: under 16 ms per move. Prints median and worst of 200 moves and
// the drawing calls of one figure, then runs the ghost move as a benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "edit/pfeilfunktionen.h"
#include "edit/pfeilvorschau.h"
#include "fensterbench.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int schritt = 0;

void bewegen() {
    // Small steps about the middle, as a drag goes.
    const int x = 700 + (schritt * 7) % 200, y = 400 + (schritt * 11) % 200;
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
}

// Step 2 of a tool pending, grab point in the middle, nothing on the screen.
void schritt2(std::uint16_t werkzeug) {
    aktwerkzeug = werkzeug;
    klickschritt1 = 0;
    klickschritt2 = 1;
    punkt1x = punkt2x = 800;
    punkt1y = punkt2y = 500;
    vorschaux = vorschauy = -1.0;
}

// Calls of one figure: a move after a move erases one and draws one.
std::size_t aufrufe() {
    bewegen();
    std::vector<platform::CanvasCall> p;
    pfeilvorschauprotokoll = &p;
    bewegen();
    pfeilvorschauprotokoll = nullptr;
    return p.size() / 2;
}

void messen(const char* was) {
    const std::size_t n = aufrufe();
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        bewegen();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    if (vorschaux < 0.0) std::printf("the moves reached no preview\n");
    std::printf(
        "%s: %zu drawing calls per figure, median %.3f ms, worst %.3f ms (target < 16 ms)\n", was,
        n, zeiten[zeiten.size() / 2], zeiten.back());
}

void auswaehlen(std::int32_t bis) {
    for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, s <= bis ? 1 : 0);
    auswahlauswerten();
}

void BM_Verschiebegeist(benchmark::State& state) {
    for (auto _ : state) bewegen();
}
BENCHMARK(BM_Verschiebegeist)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    linienfuellen(*fenster, 100'000, 1);
    fensteraktiv = 1;
    eingabepause = 0;
    allefangartenan(f);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(800, 500)));

    // The polygon of 10,000 points, marked with a handle per point and its
    // 5,000th dragged.
    {
        for (int i = 0; i < 10'000; ++i) {
            punktex[i] = (200 + (i % 100) * 12) * zoomfaktor + ursprungx;
            punktey[i] = (100 + (i / 100) * 8 + (i % 2) * 4) * zoomfaktor + ursprungy;
        }
        punktanzahl = 10'000;
        polygonanfuegen(0);
        undoneuesobjekt(objektanzahl);
        for (int i = 0; i < 10'000; ++i) {
            punktpuffer[5][i] = punktex[i] / zoomfaktor;
            punktpuffer[6][i] = punktey[i] / zoomfaktor;
        }
        griffanzahl = 10'000;
        griffeangezeigt = 1;
        gewaehltesobjekt1 = objektanzahl;
        aktgriff = 5'000;
        schritt2(606);
        messen("handle drag, 10,000-point polygon");
        griffeangezeigt = 0;
        griffanzahl = 0;
        aktgriff = 0;
    }

    auswaehlen(4'999);
    const bool rahmen = langsamevorschau2 == 1;
    schritt2(119);
    messen(rahmen ? "drag-move, 4,999 selected (the trial chose the frame)"
                  : "drag-move, 4,999 selected, ghost");
    if (rahmen) {
        langsamevorschau2 = 0;
        schritt2(119);
        messen("drag-move, 4,999 selected, ghost forced");
    }

    auswaehlen(objektanzahl);
    if (langsamevorschau2 != 1) std::printf("everything selected, yet no frame-only move\n");
    schritt2(119);
    messen("drag-move, everything selected, frame only");

    auswaehlen(4'999);
    langsamevorschau2 = 0;
    schritt2(119);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
