// The bitmap commands on a 4000 x 3000 scanned plan (about 3 % ink: lines 1
// to 6 pixels wide, diagonals, blobs), picture read from and stored back into
// the store as the program does it. Target: "Farben invertieren" from the
// click to the stored picture under 2 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <random>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bildbereinigung.h"
#include "raster/farbfunktionen.h"

namespace {

QImage scan() {
    QImage b(4000, 3000, QImage::Format_BGR888);
    b.fill(Qt::white);
    QPainter p(&b);
    std::mt19937 zufall(17);
    std::uniform_int_distribution<int> x(0, 3999), y(0, 2999), breite(1, 6), lang(50, 900);
    for (int i = 0; i < 900; ++i) {
        p.setPen(QPen(Qt::black, breite(zufall)));
        const int x0 = x(zufall), y0 = y(zufall), l = lang(zufall);
        switch (i % 3) {
            case 0:
                p.drawLine(x0, y0, x0 + l, y0);
                break;
            case 1:
                p.drawLine(x0, y0, x0, y0 + l);
                break;
            default:
                p.drawLine(x0, y0, x0 + l / 2, y0 + l / 2);
                break;
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 60; ++i) p.drawEllipse(x(zufall), y(zufall), 20, 14);
    return b;
}

void zeichnungaufbauen() {
    modell_init();
    undoschrittbeginnen();
    bitmapanfuegen(0, scan(), 0, 0, 4000, 0, 0, 3000, 0);
    bitmapbildsetzen(objektanzahl, scan());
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
