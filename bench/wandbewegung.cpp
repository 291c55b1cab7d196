// A step-2 mouse move of the wall tools over a drawing of 100,000 lines:
// snap, erase the rubber band, draw it again, status read-out. "Einzelne
// Wand", "Wandzug" after one segment and "Raum". Target: under 16 ms per
// move (one frame). Prints the median and the worst of 200 moves in wall
// time with how many moved the rubber band.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "fensterbench.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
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
    // Ten times the surface each way: it shows about a hundredth.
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

void zeitmessen(const char* name, int stufe, std::uint16_t code,
                std::initializer_list<QPoint> klicks) {
    werkzeugstarten(code, klicks);
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4,
                                  klickschritt5};
    if (flags[stufe - 1] != 1) std::printf("%s: not at step %d\n", name, stufe);
    Bandzaehler band;
    const Ereigniszeiten z = ereignissemessen([&band] {
        bewegen();
        band.pruefen();
    });
    zeitendrucken(name, objektanzahl, z, band.bewegt);
    fenster->funktionsabbruch();
}

void BM_Wandbewegung(benchmark::State& state) {
    werkzeugstarten(701, {{100, 100}});
    Bandzaehler band;
    for (auto _ : state) {
        bewegen();
        band.pruefen();
    }
    state.counters["bewegt"] = band.bewegt;
    if (band.bewegt == 0) state.SkipWithError("no move reached the rubber band");
    fenster->funktionsabbruch();
}
BENCHMARK(BM_Wandbewegung)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    allefangartenan(f);
    linienfuellen(100'000);
    wanddicke = 365.0;
    zeitmessen("single wall step 2 move", 2, 701, {{100, 100}});
    zeitmessen("wall chain step 2 move", 2, 702, {{100, 100}, {300, 100}});
    zeitmessen("room step 2 move", 2, 700, {{100, 100}});
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
