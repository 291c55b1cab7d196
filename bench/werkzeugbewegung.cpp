// A mouse move of the line tool and of the circle tool at step 2 over a
// drawing of 100,000 and of 1,000,000 lines: snap, erase the rubber band,
// draw it again, status read-out. Target: under 16 ms per move (one frame).
// Each move includes the paints it asks for (the events up to the next
// frame). Prints the median and the worst of 200 moves in wall time with
// how many moved the rubber band, then runs the line tool's move as a benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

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

void bewegen() {
    const int b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    const int x = 1 + (schritt * 37) % (b - 2), y = 1 + (schritt * 53) % (h - 2);
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
    // The frame the user sees: the paints the move asked for.
    QCoreApplication::processEvents();
}

// The tool with its first point given at (100, 100), waiting at step 2.
void werkzeugstarten(std::uint16_t code) {
    TFenster& f = *fenster;
    f.cursorclip(0);
    fensteraktiv = 1;
    eingabepause = 0;
    aktwerkzeug = code;
    f.startparameter();
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(100, 100)));
    f.ZeichenflaecheMouseMove(f.zeichenflaeche(), {}, 100, 100);
    f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, 100, 100);
    f.ZeichenflaecheMouseUp(f.zeichenflaeche(), Qt::LeftButton, {}, 100, 100);
    f.cursorclip(1);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(300, 300)));
}

void messen(const char* name, std::uint16_t code) {
    werkzeugstarten(code);
    // One tick of the command state, untimed, as after opening the drawing:
    // the first one after a change walks the objects it has not seen.
    fenster->Timer6Timer();
    Bandzaehler band;
    const Ereigniszeiten z = ereignissemessen([&band] {
        bewegen();
        band.pruefen();
    });
    if (klickschritt2 != 1 || vorschaux < 0.0) std::printf("the moves reached no rubber band\n");
    zeitendrucken(name, objektanzahl, z, band.bewegt);
}

void BM_Linienwerkzeugbewegung(benchmark::State& state) {
    werkzeugstarten(1);
    Bandzaehler band;
    for (auto _ : state) {
        bewegen();
        band.pruefen();
    }
    state.counters["bewegt"] = band.bewegt;
    if (band.bewegt == 0) state.SkipWithError("no move reached the rubber band");
}
BENCHMARK(BM_Linienwerkzeugbewegung)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    allefangartenan(f);
    for (const int anzahl : {100'000, 1'000'000}) {
        linienfuellen(*fenster, anzahl - objektanzahl, 10, 12345 + std::uint32_t(objektanzahl));
        messen("line tool move", 1);
        messen("circle tool move", 2);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
