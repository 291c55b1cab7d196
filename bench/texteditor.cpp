// The rich-text editor opened on a 255-line styled text and taken back on
// OK (target under 100 ms), and the re-wrap of 255 lines of 80 characters
// (target under 20 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include "model/global.h"
#include "tools/texteditor.h"
#include "tools/textumbruch.h"
#include "tools/textwerkzeug.h"

namespace {

// 80 characters of words with every style digit in runs.
QString zeile(int i) {
    QString z;
    while (z.size() < 80) z += QStringLiteral("Wort%1 ").arg(i % 97);
    return z.left(80);
}
QString stil(int i) {
    QString s;
    for (int k = 0; k < 80; ++k) s += QChar(u'0' + ((k / 6 + i) % 8));
    return s;
}

void BM_EditorOeffnenUndOk(benchmark::State& state) {
    TfTextEditor e;
    e.setTextName(QStringLiteral("Arial"));
    e.setTextHoehe(3.5f);
    fliestextformat = 4;
    for (auto _ : state) {
        e.clear();
        for (int i = 0; i < 255; ++i) {
            e.SetLine(i, zeile(i));
            e.SetStyle(i, stil(i));
        }
        e.FormShow();
        e.BitBtn1Click();
        e.FormClose();
        benchmark::DoNotOptimize(e.LineCount());
    }
}
BENCHMARK(BM_EditorOeffnenUndOk)->Unit(benchmark::kMillisecond);

void BM_Textumbrechen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= 255; ++i) {
            fliestextzeilen[i] = zeile(i);
            fliestextformate[i] = stil(i);
        }
        fliestextzeilenanzahl = 255;
        fliestextbreite = 3000;
        state.ResumeTiming();
        textumbrechen(48, QStringLiteral("Arial"));
        benchmark::DoNotOptimize(fliestextzeilenanzahl);
    }
}
BENCHMARK(BM_Textumbrechen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
