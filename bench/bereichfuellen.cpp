// The pixel-based region fill on a 1920 x 1080 view of a plan of some
// thousand lines: a room crowded with 1,500 short lines, and the open
// background around it, which fills the whole rest of the view.
// Target: a fill from the click to the redrawn view under 400 ms.
//
// Prints the median and the worst of 200 fills of each kind (each undone,
// untimed, before the next), then the medians of the stages on their own:
// render (the view into the work picture), fill (the region search), cut-out
// (the picture on its key colour), add (undo step and the store's adder,
// which compresses the picture) and redraw (the view with the new fill,
// whose picture is decoded there), and the same at double precision (no
// target). Then runs the whole fill as a benchmark.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "edit/bereichfuellen.h"
#include "fensterbench.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int fuellungen = 0;

// A room of 1400 x 800 pixels, its walls doubled, crowded with short lines
// (furniture, hatching), and 500 more lines outside it.
void planzeichnen(int b, int h) {
    undoschrittbeginnen();
    const auto linie = [](double x1, double y1, double x2, double y2) {
        linieanfuegen(0, x1, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
    };
    const double l = (b - 1400) / 2.0, t = (h - 800) / 2.0;
    for (const double d : {0.0, 8.0}) {
        linie(l - d, t - d, l + 1400 + d, t - d);
        linie(l + 1400 + d, t - d, l + 1400 + d, t + 800 + d);
        linie(l + 1400 + d, t + 800 + d, l - d, t + 800 + d);
        linie(l - d, t + 800 + d, l - d, t - d);
    }
    std::uint32_t z = 4711;
    const auto zufall = [&z] {
        z = z * 1664525u + 1013904223u;
        return (z >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 1500; ++i) {
        const double x = l + 20 + zufall() * 1360, y = t + 20 + zufall() * 760;
        linie(x, y, x + zufall() * 40 - 20, y + zufall() * 40 - 20);
    }
    for (int i = 0; i < 500; ++i) {
        double x = zufall() * b, y = zufall() * h;
        if (x > l - 30 && x < l + 1430 && y > t - 30 && y < t + 830) y = zufall() * (t - 40);
        linie(x, y, x + zufall() * 40 - 20, y + zufall() * 40 - 20);
    }
}

// A background pixel near (x, y), found on the rendering.
QPoint freierpunkt(int x, int y) {
    const QImage bild = fuellbildzeichnen(fenster->zeichenflaeche()->width(),
                                          fenster->zeichenflaeche()->height(), 1);
    for (int r = 0; r < 50; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (bild.pixelColor(x + dx, y + dy) == Qt::white) return {x + dx, y + dy};
    return {x, y};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Stufen {
    std::vector<double> rendern, suchen, ausschneiden, anfuegen, neuzeichnen;
    std::int64_t pixel = 0;
};

// The stages one by one, as bereichfuellen runs them.
Stufen stufenmessen(QPoint p, int faktor, int laeufe) {
    Stufen s;
    const int b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        QImage arbeit = fuellbildzeichnen(b, h, faktor);
        s.rendern.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.restart();
        const Fuellbereich bereich = bereichsuchen(arbeit, p.x() * faktor, p.y() * faktor);
        s.suchen.push_back(uhr.nsecsElapsed() / 1e6);
        arbeit = QImage();
        uhr.restart();
        QRect a;
        const QImage teil = fuellbildausschneiden(bereich, 0x50A000, 0xFFFFFF, a);
        s.ausschneiden.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.restart();
        undoschrittbeginnen();
        naechstesbitmapfuellung = 1;
        // Corners as the fill gives them: over the region in the view.
        const double c = faktor, ox = ursprungx / zoomfaktor, oy = ursprungy / zoomfaktor;
        const double l = a.left() / c + ox, t = a.top() / c + oy;
        const double r = (a.left() + a.width()) / c + ox, u = (a.top() + a.height()) / c + oy;
        bitmapanfuegen(0, teil, l, t, r, t, l, u, 1);
        undoneuesobjekt(objektanzahl);
        s.anfuegen.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.restart();
        teilneuzeichnen = 0;
        fenster->Figurzeichnen();
        s.neuzeichnen.push_back(uhr.nsecsElapsed() / 1e6);
        undoausfuehren();
        s.pixel = bereich.anzahl;
    }
    return s;
}

// Whole fills through the window, each undone before the next.
std::vector<double> fuellenmessen(QPoint p, int laeufe) {
    std::vector<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        bereichfuellen(p.x(), p.y());
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
        if (objektanzahl >= 1 && objekttyplesen(objektanzahl) == oaFuellung &&
            undostufelesen(objektanzahl) == aktundostufe)
            ++fuellungen;
        undoausfuehren();
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten;
}

void berichten(const char* name, QPoint p, int faktor, int laeufe) {
    auto* genau = fenster->findChild<QAbstractButton*>(QStringLiteral("CheckBox16"));
    genau->setChecked(faktor == 2);
    fuellungen = 0;
    const std::vector<double> zeiten = fuellenmessen(p, laeufe);
    const Stufen s = stufenmessen(p, faktor, laeufe);
    std::printf(
        "fill %s%s, %d fills made, %lld pixels: median %.1f ms, worst %.1f ms%s\n"
        "  stages (median): render %.1f, fill %.1f, cut-out %.1f, add %.1f, redraw %.1f ms\n",
        name, faktor == 2 ? " (double precision)" : "", fuellungen, static_cast<long long>(s.pixel),
        zeiten[zeiten.size() / 2], zeiten.back(), faktor == 2 ? "" : " (target < 400 ms)",
        median(s.rendern), median(s.suchen), median(s.ausschneiden), median(s.anfuegen),
        median(s.neuzeichnen));
    genau->setChecked(false);
}

QPoint raum, draussen;

void BM_Bereichfuellen(benchmark::State& state) {
    for (auto _ : state) {
        bereichfuellen(raum.x(), raum.y());
        state.PauseTiming();
        undoausfuehren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Bereichfuellen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank;
    TFenster& f = bank.fenster;
    fenster = &f;
    f.zeichenflaeche()->setFixedSize(1920, 1080);
    f.resize(2400, 1500);
    QCoreApplication::processEvents();
    const int b = f.zeichenflaeche()->width(), h = f.zeichenflaeche()->height();
    planzeichnen(b, h);
    aktwerkzeug = 141;
    aktflaechenfarbe = 0x50A000;
    f.Figurzeichnen();
    QCoreApplication::processEvents();
    std::printf("view %d x %d, %d lines\n", b, h, objektanzahl);
    raum = freierpunkt(b / 2, h / 2);
    draussen = freierpunkt(20, 20);
    berichten("inside the room", raum, 1, 200);
    berichten("on the open background", draussen, 1, 200);
    berichten("inside the room", raum, 2, 20);
    berichten("on the open background", draussen, 2, 20);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
