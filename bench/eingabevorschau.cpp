// A keystroke in the coordinate panel while a tool waits for its second
// point over a drawing of 100,000 lines: the typed value is read, converted
// and the tool's rubber band moved (snap, erase, draw, status read-out and
// the panel's own edits). The line tool and the circle tool's step 2 (the
// typed radius); the circle tool goes through whatever move routine its
// family has in this build. Target: under 16 ms per keystroke. Prints the
// median and the worst of 200 keystrokes per tool in wall time, at 100,000
// and at 1,000,000 lines, with how many moved the rubber band, then runs the
// keystroke of the line tool as a benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "fensterbench.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int taste = 0;

// One keystroke: the x edit of step 2 gets a new value.
void tippen() {
    ++taste;
    fenster->x2eingabe->setText(QString::number(10 + taste % 90));
    // The frame the user sees: the paints the keystroke asked for.
    QCoreApplication::processEvents();
}

void werkzeugstarten(std::uint16_t code) {
    aktwerkzeug = code;
    fenster->startparameter();
    punkt1x = punkt1y = 300;
    fenster->ZeichenflaecheMouseDown(fenster->zeichenflaeche(), Qt::LeftButton, {}, 300, 300);
    // A family that is not built here leaves step 1 pending.
    klickschritt1 = 0;
    klickschritt2 = 1;
    koordinateneingabeanpassen();
    fenster->x2eingabe->setFocus();
}

void messen(const char* name, std::uint16_t code) {
    werkzeugstarten(code);
    // One tick of the command state, untimed, as after opening the drawing:
    // the first one after a change walks the objects it has not seen.
    fenster->Timer6Timer();
    Bandzaehler band;
    const Ereigniszeiten z = ereignissemessen([&band] {
        tippen();
        band.pruefen();
    });
    if (!fenster->x2eingabe->hasFocus()) std::printf("the edit had no focus: nothing measured\n");
    zeitendrucken(name, objektanzahl, z, band.bewegt);
}

void BM_Eingabevorschau(benchmark::State& state) {
    werkzeugstarten(1);
    Bandzaehler band;
    for (auto _ : state) {
        tippen();
        band.pruefen();
    }
    state.counters["bewegt"] = band.bewegt;
    if (band.bewegt == 0) state.SkipWithError("no keystroke reached the rubber band");
}
BENCHMARK(BM_Eingabevorschau)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    fangenendpunkte = fangenmittelpunkte = fangenkanten = 1;
    f.ToolButton83Click();
    for (const int anzahl : {100'000, 1'000'000}) {
        linienfuellen(*fenster, anzahl - objektanzahl, 10, 12345 + std::uint32_t(objektanzahl));
        fensteraktiv = 1;
        eingabepause = 0;
        messen("circle tool (typed radius) keystroke", 2);
        messen("line tool keystroke", 1);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
