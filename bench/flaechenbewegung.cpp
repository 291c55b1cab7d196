// A mouse move of the ring tool at step 3 over a drawing of 100,000 lines
// (snap, erase both circles, draw them again, status read-out), and a
// repaint of the hatch list holding ten patterns. Target: under 16 ms each
// (one frame), each move with the paints it asks for. Prints the median and worst of 200 moves and
// 50 repaints with how many moves moved the rubber band, then runs both as benchmarks. The patterns
// go into the benchmark's own temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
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

void bewegen() {
    const int x = 500 + (schritt * 37) % 300, y = 300 + (schritt * 53) % 300;
    ++schritt;
    fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, x, y);
    // The frame the user sees: the paints the move asked for.
    QCoreApplication::processEvents();
}

int gezeichnet = 0;

void listezeichnen() {
    QPixmap p = fenster->schraffurlistbox->viewport()->grab();
    benchmark::DoNotOptimize(p);
    gezeichnet += !p.isNull();
}

void klick(int x, int y) {
    TFenster& f = *fenster;
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(x, y)));
    f.ZeichenflaecheMouseMove(f.zeichenflaeche(), {}, x, y);
    f.ZeichenflaecheMouseDown(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
    f.ZeichenflaecheMouseUp(f.zeichenflaeche(), Qt::LeftButton, {}, x, y);
}

// The ring tool with its centre and first radius given, waiting at step 3.
void ringstarten() {
    TFenster& f = *fenster;
    f.cursorclip(0);
    fensteraktiv = 1;
    eingabepause = 0;
    aktwerkzeug = 23;
    f.startparameter();
    klick(600, 400);
    klick(700, 400);
    f.cursorclip(1);
    f.cursorbildschirmsetzen(f.zeichenflaeche()->mapToGlobal(QPoint(650, 450)));
}

void BM_Ringbewegung(benchmark::State& state) {
    ringstarten();
    Bandzaehler band;
    for (auto _ : state) {
        bewegen();
        band.pruefen();
    }
    state.counters["bewegt"] = band.bewegt;
    if (band.bewegt == 0) state.SkipWithError("no move reached the rubber band");
}
BENCHMARK(BM_Ringbewegung)->Unit(benchmark::kMicrosecond);

void BM_Schraffurliste(benchmark::State& state) {
    gezeichnet = 0;
    for (auto _ : state) listezeichnen();
    state.counters["gezeichnet"] = gezeichnet;
    if (fenster->schraffurlistbox->count() == 0) state.SkipWithError("the hatch list is empty");
}
BENCHMARK(BM_Schraffurliste)->Unit(benchmark::kMicrosecond);

void musterschreiben(const QString& ordner) {
    schraffurordner = ordner + QStringLiteral("/Schraffuren/Standard/");
    zeichnungsschraffurordner = ordner + QStringLiteral("/Schraffuren/Zeichnung/");
    QDir().mkpath(schraffurordner);
    QDir().mkpath(zeichnungsschraffurordner);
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
    linienfuellen(*fenster, 100'000, 10);
    fensteraktiv = 1;
    eingabepause = 0;
    allefangartenan(f);
    ringstarten();
    Bandzaehler band;
    const Ereigniszeiten ring = ereignissemessen([&band] {
        bewegen();
        band.pruefen();
    });
    if (klickschritt3 != 1 || vorschaux < 0.0) std::printf("the moves reached no rubber band\n");
    zeitendrucken("ring tool move", objektanzahl, ring, band.bewegt);

    musterschreiben(bank.ordner.path());
    f.schraffuren_init();
    f.ComboBox1->setCurrentIndex(1);
    f.resize(1600, 1000);
    QCoreApplication::processEvents();
    const Ereigniszeiten liste = ereignissemessen(listezeichnen, 50);
    std::printf(
        "hatch list repaint, %d patterns: median %.3f ms, worst %.3f ms over %d repaints "
        "(target < 16 ms)\n",
        int(schraffurnamenliste.size()), liste.median, liste.schlechteste, gezeichnet);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
