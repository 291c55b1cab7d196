// The bitmap commands on a 4000 x 3000 scanned plan (about 3 % ink: lines 1
// to 6 pixels wide, diagonals, blobs), picture read from and stored back into
// the store as the program does it. Target: "Farben invertieren" from the
// click to the redrawn view under 2 s (the window run, BM_Invertierenklick).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "fensterbench.h"

#include "model/auswahl.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bildbereinigung.h"
#include "raster/farbfunktionen.h"
#include "raster/vektorscanner.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/zeichenflaeche.h"
#include "scanplan.h"

namespace {

void zeichnungaufbauen() {
    modell_init();
    undoschrittbeginnen();
    bitmapanfuegen(0, scanplan(), 0, 0, 4000, 0, 0, 3000, 0);
    bitmapbildsetzen(objektanzahl, scanplan());
    undoneuesobjekt(objektanzahl);
    markierungsetzen(objektanzahl, 1);
    auswahlvorhanden = 1;
    bildobjekt = objektanzahl;
    bitmapfunktionenaktiv = 1;
}

void BM_Farbeninvertieren(benchmark::State& state) {
    zeichnungaufbauen();
    for (auto _ : state) farbeninvertieren();
}
BENCHMARK(BM_Farbeninvertieren)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Einzelpixelentfernen(benchmark::State& state) {
    zeichnungaufbauen();
    for (auto _ : state) einzelpixelentfernen();
}
BENCHMARK(BM_Einzelpixelentfernen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The eight merge phases on 200,000 runs in scan order: slanted strokes as
// stairs of horizontal and vertical runs, 1 to 6 pixels wide, as a scan's
// vectors come.
void BM_Vektorenzusammenfassen(benchmark::State& state) {
    std::mt19937 zufall(5);
    std::uniform_int_distribution<int> x(0, 3900), y(0, 2900), breite(1, 6), stufen(5, 60);
    std::vector<TRastervektor> liste(1);
    while (liste.size() < 200001) {
        const int x0 = x(zufall), y0 = y(zufall), w = breite(zufall), n = stufen(zufall);
        const bool waagerecht = liste.size() % 2 == 0;
        for (int k = 0; k < n; ++k) {
            const int a = x0 + 4 * k, b = y0 + k;
            if (waagerecht)
                liste.push_back({a, b, a + 3, b, 1, static_cast<std::int16_t>(w), 0, 0});
            else
                liste.push_back({b, a, b, a + 3, 2, static_cast<std::int16_t>(w), 0, 0});
        }
    }
    // Scan order: row by row.
    std::sort(liste.begin() + 1, liste.end(), [](const auto& p, const auto& q) {
        return std::tie(p.y1, p.x1) < std::tie(q.y1, q.x1);
    });
    for (auto _ : state) {
        vektorliste = liste;
        vektoranzahl = static_cast<std::int32_t>(liste.size()) - 1;
        zusammengefasst = 0;
        for (int p = 1; p <= 8; ++p) vektorenzusammenfassen(p);
    }
    state.counters["uebrig"] = vektoranzahl - zusammengefasst;
}
BENCHMARK(BM_Vektorenzusammenfassen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The menu item on the main window, through the progress window, until the
// view has drawn the changed picture.
void BM_Invertierenklick(benchmark::State& state) {
    TFenster f;
    f.show();
    f.zeichenflaeche()->setFixedSize(1600, 1000);
    f.resize(1900, 1300);
    QCoreApplication::processEvents();
    zeichnungaufbauen();
    blattbreite = 4000;
    blatthoehe = 3000;
    blattlageberechnen();
    bitmapkoordinatensetzen(bildobjekt, blattlinks, blattoben, blattlinks + 4000, blattoben,
                            blattlinks, blattoben + 3000);
    auswahlauswerten();  // the selection enables the pixel items
    f.blattzeigen();
    f.Figurzeichnen();
    QCoreApplication::processEvents();
    QAction* invertieren = f.aktion(QStringLiteral("Invertieren1"));
    if (!invertieren->isEnabled()) state.SkipWithError("Farben invertieren is disabled");
    for (auto _ : state) {
        invertieren->trigger();
        f.zeichenflaeche()->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Invertierenklick)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    fensterbenchvorbereiten(ordner);
    modellstarten();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
