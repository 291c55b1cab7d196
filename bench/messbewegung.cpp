// A mouse move of the dimension tools over a drawing of 100,000 lines: snap,
// erase the rubber band, draw it again, status read-out. "Strecken messen"
// at step 3 (the dimension line) and step 5 (the text box placed by hand),
// "Bogenlänge messen" at step 2 (the dimension arc) and "Maßkette" at step 4
// (the next segment). Target: under 16 ms per move (one frame), each move
// with the paints it asks for. Prints the median and the worst of 200 moves
// in wall time with how many moved the rubber band.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "fensterbench.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int schritt = 0;

void bewegen() {
    const int b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    const int x = 1 + (schritt * 37) % (b - 2), y = 1 + (schritt * 53) % (h - 2);
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
    QCoreApplication::processEvents();
}

void klicken(int x, int y) {
    TFenster& f = *fenster;
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(x, y)));
    f.ZeichenflaecheMouseMove(f.zeichenflaeche(), {}, x, y);
    f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
    f.ZeichenflaecheMouseUp(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
}

// The tool started and clicked up to the step to be timed.
void werkzeugstarten(std::uint16_t code, std::initializer_list<QPoint> klicks) {
    TFenster& f = *fenster;
    f.cursorclip(0);
    fensteraktiv = 1;
    eingabepause = 0;
    aktwerkzeug = code;
    f.startparameter();
    for (const QPoint p : klicks) klicken(p.x(), p.y());
    f.cursorclip(1);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(300, 300)));
}

void messen(const char* name, int stufe, std::uint16_t code, std::initializer_list<QPoint> klicks) {
    werkzeugstarten(code, klicks);
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4,
                                  klickschritt5};
    if (flags[stufe - 1] != 1) std::printf("%s: not at step %d\n", name, stufe);
    Bandzaehler band;
    const Ereigniszeiten z = ereignissemessen([&band] {
        bewegen();
        // Step 5 keeps its point in pixels, the others in stored units; both
        // change with every move that reached the tool.
        band.pruefen();
    });
    zeitendrucken(name, objektanzahl, z, band.bewegt);
    fenster->funktionsabbruch();
}

void BM_Massliniebewegung(benchmark::State& state) {
    werkzeugstarten(301, {{100, 100}, {300, 100}});
    Bandzaehler band;
    for (auto _ : state) {
        bewegen();
        band.pruefen();
    }
    state.counters["bewegt"] = band.bewegt;
    if (band.bewegt == 0) state.SkipWithError("no move reached the rubber band");
    fenster->funktionsabbruch();
}
BENCHMARK(BM_Massliniebewegung)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    allefangartenan(f);
    linienfuellen(*fenster, 100'000, 10);
    // The arc of the arc length, quarter of radius 150 about (400, 400).
    boganfuegen(0, 400, 400, 150, 150, 0, 90, 0);
    undoneuesobjekt(objektanzahl);
    vermassungsoptionen.textautomatisch = 0;
    messen("distance step 3 move", 3, 301, {{100, 100}, {300, 100}});
    messen("arc length step 2 move", 2, 306, {{506, 294}});
    messen("chain step 4 move", 4, 311, {{100, 100}, {300, 100}, {200, 140}});
    vermassungsoptionen.textautomatisch = 1;
    messen("distance step 5 move (text by hand)", 5, 301, {{100, 100}, {300, 100}, {200, 140}});
    vermassungsoptionen.textautomatisch = 0;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
