// The exchange formats under load: the DXF export of 100,000 mixed objects
// (lines, circles, arcs, polygons, texts; target under 1 s), the MBA read of
// that drawing (target under 0.5 s), and our DXF reader walking 1,000,000
// LINEs against a bare code/value split of the same bytes (target: at most
// twice the split). The LINE file is made by bench/dxfmillion.py (ezdxf,
// R2000); its path comes from QUARNEL_DXF_MILLION, and without it that part
// is skipped.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "exchange/dxf/dxfleser.h"
#include "exchange/konverter.h"
#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "files/zeichnungladen.h"
#include "model/anwaehlbar.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

using Uhr = std::chrono::steady_clock;
// The steady clock never runs backwards, so a change of the system time during a run can't distort
// a result.
double sekundenseit(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

// Resets the model before every fill and every MBA read. The sheet size has to be set before
// blattlageberechnen, since gemischt takes its grid origin from blattlinks and blattoben
// afterwards.
void zeichnungneu() {
    modell_init();
    weltbreite = welthoehe = 100000;
    blattbreite = 10000;
    blatthoehe = 10000;
    blattlageberechnen();
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    undoschrittbeginnen();
    stiftbreitenzeigen = 1;
    alleebenensichtbar = 1;
    linienzeigen = beschriftungenzeigen = flaechenzeigen = 1;
}

// Lays the objects out on a grid of 1000 columns and 100 rows, 10 units apart, so they stay within
// the 10000 x 10000 sheet. The kinds take turns, 20,000 of each. For i = 1234 the column is 234
// and the row 1, giving x0 + 2340, y0 + 10, and 1234 % 5 = 4 makes it a text.
void gemischt() {
    zeichnungneu();
    aktlinientyp = 1;
    aktstift = 1;
    const double x0 = blattlinks, y0 = blattoben;
    for (int i = 0; i < 100000; ++i) {
        const double x = x0 + (i % 1000) * 10, y = y0 + (i / 1000) * 10;
        switch (i % 5) {
            case 0: linieanfuegen(i, x, y, x + 5, y + 3); break;
            case 1: boganfuegen(i, x, y, 4, 4, 0, 360, 0); break;
            case 2: boganfuegen(i, x, y, 4, 4, 10, 200, 0); break;
            case 3:
                // The adder gets only i as an argument; the corners and their count reach it
                // through the globals punktex, punktey and punktanzahl, so these must be filled
                // first.
                for (int k = 0; k < 6; ++k) punktex[k] = x + k, punktey[k] = y + (k % 2);
                punktanzahl = 6;
                polygonanfuegen(i);
                break;
            default:
                fliestextzeilen[1] = QStringLiteral("Text %1").arg(i);
                // One format character per text character: "Text 4" has six, so its format is
                // "000000".
                fliestextformate[1] = QString(fliestextzeilen[1].size(), QLatin1Char('0'));
                fliestextanfuegen(QStringLiteral("Arial"), 1, x, y, 10, 2.5f, 0, 0, i, 0, 0, 0, 0, 0);
        }
        // objektanzahl is the slot of the object just appended, so this has to follow the adder.
        undostufesetzen(objektanzahl, aktundostufe);
    }
}

void BM_Dxfexport(benchmark::State& state) {
    gemischt();
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("export.dxf"));
    double summe = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        if (!dxfexportieren(ziel)) state.SkipWithError("no DXF");
        const double s = sekundenseit(start);
        // Manual time is given in seconds, although the report shows milliseconds.
        state.SetIterationTime(s);
        summe += s;
    }
    const double mittel = summe / static_cast<double>(state.iterations());
    state.counters["s"] = mittel;
    std::printf("DXF export of 100,000 objects: %.3f s (target < 1 s)\n", mittel);
}
// With a fixed iteration count the library makes no trial runs to find one, so the costly drawing
// isn't rebuilt for them.
BENCHMARK(BM_Dxfexport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Mbalesen(benchmark::State& state) {
    gemischt();
    // Encoded once in memory, so the timed read involves no file access.
    const QByteArray mba = mbaspeicherndaten();
    double summe = 0;
    for (auto _ : state) {
        // Empties the drawing before the clock starts; otherwise each pass would load over the
        // objects of the last one.
        zeichnungneu();
        const auto start = Uhr::now();
        mbaausdatenladen(mba, QString());
        const double s = sekundenseit(start);
        if (ladefehler != 0) state.SkipWithError("not read");
        state.SetIterationTime(s);
        summe += s;
    }
    const double mittel = summe / static_cast<double>(state.iterations());
    state.counters["s"] = mittel;
    std::printf("MBA read of 100,000 objects (%.1f MB): %.3f s (target < 0.5 s)\n", mba.size() / 1e6,
                mittel);
}
BENCHMARK(BM_Mbalesen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dxflesen(benchmark::State& state) {
    const QByteArray pfad = qgetenv("QUARNEL_DXF_MILLION");
    QFile f(QString::fromLocal8Bit(pfad));
    // An unset variable and a file that can't be opened both end here, before the timing loop.
    if (pfad.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("QUARNEL_DXF_MILLION not set (bench/dxfmillion.py makes the file)");
        return;
    }
    const QByteArray daten = f.readAll();
    double lesen = 0, teilen = 0;
    std::size_t linien = 0;
    for (auto _ : state) {
        auto start = Uhr::now();
        // The reader gets a view into daten, not a copy, so daten must outlive it.
        dxf::Paarleser r(std::string_view(daten.constData(), std::size_t(daten.size())));
        dxf::Paar p;
        std::size_t paare = 0;
        while (r.naechstes(p)) ++paare;
        // Keeps the compiler from dropping the counting loop as unused work.
        benchmark::DoNotOptimize(paare);
        teilen += sekundenseit(start);
        start = Uhr::now();
        dxf::Zeichnung z;
        dxf::lesen(daten, z);
        QString meldung;
        // Reset for each pass, so the printed count is that of one walk and not the sum of both.
        linien = 0;
        dxf::ablaufen(z, [&linien](const dxf::Element&) { ++linien; }, 10'000'000, meldung);
        // Taken while z still exists, so freeing the parsed drawing isn't counted.
        const double s = sekundenseit(start);
        lesen += s;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    // Both sums cover the same passes, so their quotient equals that of the means.
    state.counters["ratio"] = lesen / teilen;
    std::printf("DXF walk of %zu LINEs: %.3f s, bare split %.3f s, ratio %.2f (target <= 2)\n", linien,
                lesen / n, teilen / n, lesen / teilen);
}
BENCHMARK(BM_Dxflesen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Answers every message with Ok at once, so none waits for a user.
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::Ok; });
    ::benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows; anything left over ends the program
    // before a benchmark runs.
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
