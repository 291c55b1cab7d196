// The hatch dialog's preview, offscreen: a pattern of six directions with
// five drawn sub-lines each (solid, dashed and cell line types, wide pens)
// drawn combined into the 161 x 161 box and the box repainted, as after
// every edit in the dialog. Target: under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/schraffurdialog.h"
#include "fensterbench.h"
#include "render/schraffurneu.h"

namespace {

// Measures how long one edit's redraw in the hatch dialog takes, with zeichnen() as the single
// timed unit. Its pointer dialog is null until main() has built the bench window, saved a test
// pattern and taken over the global schraffur_dlg, so nothing may draw earlier. One untimed draw
// supplies the ink count that shows whether a pattern really appeared, then main() times 300 draws
// itself and hands the same function to the benchmark library.
Tschraffur_dlg* dialog = nullptr;

void zeichnen() {
    dialog->kombinationzeichnen();
    dialog->vorschau_paintbox->repaint();
}

void BM_Schraffurvorschau(benchmark::State& state) {
    for (auto _ : state) zeichnen();
}
BENCHMARK(BM_Schraffurvorschau)->Unit(benchmark::kMillisecond);

// Dark pixels are those with a grey value below 128. The outermost rim is left out, so a 161 x 161
// picture is tested on 159 x 159 pixels and a frame line there adds nothing.
int tinte(const QImage& bild) {
    int n = 0;
    for (int y = 1; y < bild.height() - 1; ++y)
        for (int x = 1; x < bild.width() - 1; ++x) n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1000, 800));
    QDir ordner(schraffurordner);
    ordner.mkpath(QStringLiteral("."));
    for (const QString& d : ordner.entryList(QDir::Files)) ordner.remove(d);
    TMBSchraffur m;
    m.zuruecksetzen(QStringLiteral("Vorschau()") + schraffurkennzahl);
    constexpr std::uint8_t arten[] = {0, 1, 4, 70, 11, 95};  // types 1, 2, 5, 71, 12, 96
    for (int d = 1; d <= 6; ++d) {
        // The six angles come out as 15, 45, 75, 105, 135 and 165 degrees.
        m.richtung[d].winkel = 15 + 30 * (d - 1);
        // Each direction takes five of the six line types and leaves out arten[d % 6]: d = 1 uses
        // the indices 2, 3, 4, 5, 0 and skips 1. The second value grows from 0.8 to 1.6, the last
        // runs 1, 2, 3, 0, 1.
        for (int k = 1; k <= 5; ++k)
            m.richtung[d].linie[k] = {1, 0.6 + 0.2 * k, arten[(d + k) % 6],
                                      static_cast<std::uint8_t>(k % 4)};
    }
    if (!m.speichern()) return 1;
    dialog = schraffur_dlg;
    dialog->show();
    QCoreApplication::processEvents();
    zeichnen();
    const int pixel = tinte(dialog->vorschau_paintbox->bild);
    std::vector<double> zeiten;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        zeichnen();
        zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf(
        "hatch preview, 6 directions x 5 sub-lines of \"%s\", %d ink pixels, 300 runs: "
        "median %.2f ms, worst %.2f ms (target < 16 ms)\n",
        qPrintable(dialog->bezeichnung_combo->currentText()), pixel, zeiten[zeiten.size() / 2],
        zeiten.back());
    dialog->hide();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
