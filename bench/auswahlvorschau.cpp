// The ghost of a large selection on the screen: 4,999 mixed objects (lines,
// arcs, polygons, splines, texts, dimensions and pictures) selected, the
// rotate panel at 30 degrees, the ghost drawn and erased again on a screen
// image of 1600 x 1000 pixels, as every change of a panel field does.
// Target: under 16 ms for draw plus erase. Prints the median and the worst
// of 200 events and the number of drawing calls of one ghost, then runs the
// event as a benchmark. The erase finds the curves and arcs kept from the
// draw, and so does the next event's draw at the same angle; a second line
// gives the panel's real case, a new angle every event: the draw makes every
// figure anew, only the erase finds them.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "model/auswahl.h"
#include "model/auswahlvorschau.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"

namespace {

constexpr int objekte = 4'999;

void neu() {
    undoneuesobjekt(objektanzahl);
    markierungsetzen(objektanzahl, 1);
}

void zeichnungaufbauen() {
    modell_init();
    undoschrittbeginnen();
    zoomfaktor = 1;
    ursprungx = ursprungy = 0;
    zeichenflaechebreite = 1600;
    zeichenflaechehoehe = 1000;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(50, 1500), weg(-40, 40);
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::white);
    for (int i = 0; i < objekte; ++i) {
        const double x = ort(zufall), y = ort(zufall) * 0.6;
        switch (i % 7) {
            case 0:
            case 1:
                linieanfuegen(0, x, y, x + weg(zufall), y + weg(zufall));
                break;
            case 2:
                boganfuegen(0, x, y, 20, 10, 0, 270, 15);
                break;
            case 3:
            case 4:
                for (int k = 0; k < 6; ++k)
                    punktex[k] = x + weg(zufall), punktey[k] = y + weg(zufall);
                punktanzahl = 6;
                if (i % 7 == 3)
                    polygonanfuegen(0);
                else
                    splineanfuegen(0);
                break;
            case 5:
                textanfuegen("Quarnel", "Arial", x, y, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                break;
            default:
                if (i % 2 == 0)
                    vermassunganfuegen(0, 0, x, y, x + 60, y, x + 60, y + 20, x, y + 20, 0, 0);
                else
                    bitmapanfuegen(0, bild, x, y, x + 30, y, x, y + 20, 0);
                break;
        }
        neu();
    }
    auswahlauswerten();
    aktwerkzeug = 600;
    drehvorschauwinkel = -30.0f;
    drehpunktx = (auswahlxmin + auswahlxmax) / 2;
    drehpunkty = (auswahlymin + auswahlymax) / 2;
}

QImage& bildschirm() {
    static QImage b = [] {
        QImage i(1600, 1000, QImage::Format_BGR888);
        i.fill(Qt::white);
        return i;
    }();
    return b;
}

void ereignis() {
    platform::ImageCanvas c(bildschirm(), platform::TargetKind::Screen);
    auswahlvorschauzeichnen(c, 0, 0);
    auswahlvorschauzeichnen(c, 0, 0);
}

// The next angle of a panel whose field changes every event.
void neuerwinkel() {
    static int schritt = 0;
    drehvorschauwinkel = -30.0f - 0.25f * static_cast<float>(++schritt % 40);
}

void BM_Auswahlvorschau(benchmark::State& state) {
    for (auto _ : state) ereignis();
}
BENCHMARK(BM_Auswahlvorschau)->Unit(benchmark::kMillisecond);

void BM_AuswahlvorschauNeuerWinkel(benchmark::State& state) {
    for (auto _ : state) {
        neuerwinkel();
        ereignis();
    }
    drehvorschauwinkel = -30.0f;
}
BENCHMARK(BM_AuswahlvorschauNeuerWinkel)->Unit(benchmark::kMillisecond);

// Median and worst of 200 events in milliseconds.
std::pair<double, double> messen(bool winkelwechsel) {
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        if (winkelwechsel) neuerwinkel();
        QElapsedTimer uhr;
        uhr.start();
        ereignis();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    drehvorschauwinkel = -30.0f;
    std::sort(zeiten.begin(), zeiten.end());
    return {zeiten[zeiten.size() / 2], zeiten.back()};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zeichnungaufbauen();
    platform::RecordingCanvas r(platform::TargetKind::Screen, 1600, 1000);
    auswahlvorschauzeichnen(r, 0, 0);
    const QImage vorher = bildschirm().copy();
    const auto [median, schlechtest] = messen(false);
    std::printf(
        "ghost draw + erase, %d objects, %zu drawing calls per ghost: median %.3f ms, "
        "worst %.3f ms (target < 16 ms); screen as before: %s\n",
        objektanzahl, r.calls().size(), median, schlechtest, bildschirm() == vorher ? "yes" : "no");
    const auto [wechsel, wechselschlechtest] = messen(true);
    std::printf(
        "the same with a new angle every event: median %.3f ms, worst %.3f ms; screen as "
        "before: %s\n",
        wechsel, wechselschlechtest, bildschirm() == vorher ? "yes" : "no");
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
