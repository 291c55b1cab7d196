// A keystroke in the coordinate panel while a tool waits for its second
// point over a drawing of 100,000 lines: the typed value is read, converted
// and the tool's rubber band moved (snap, erase, draw, status read-out and
// the panel's own edits). The line tool and the circle tool's step 2 (the
// typed radius); the circle tool goes through whatever move routine its
// family has in this build. Target: under 16 ms per keystroke. Prints the
// median and the worst of 200 keystrokes per tool, then runs the keystroke
// of the line tool as a benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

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

// One keystroke: the x edit of step 2 gets a new value.
void tippen() {
    ++taste;
    fenster->x2eingabe->setText(QString::number(10 + taste % 90));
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
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        tippen();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    if (!fenster->x2eingabe->hasFocus()) std::printf("the edit had no focus: nothing measured\n");
    std::printf("%s keystroke, %d objects: median %.3f ms, worst %.3f ms (target < 16 ms)\n", name,
                objektanzahl, zeiten[zeiten.size() / 2], zeiten.back());
}

void BM_Eingabevorschau(benchmark::State& state) {
    for (auto _ : state) tippen();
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
    linienfuellen(100'000);
    fensteraktiv = 1;
    eingabepause = 0;
    fangenendpunkte = fangenmittelpunkte = fangenkanten = 1;
    f.ToolButton83Click();
    messen("circle tool (typed radius)", 2);
    messen("line tool", 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
