// The drawing file under a large drawing: 1,000,000 lines, 10,000 polygons
// of 20 points and 10,000 single-line texts, written to disk as a save
// writes them (preview included), and read back.
//
// The drawing is built once, untimed. Counters give seconds per write and
// the throughput in MB/s, averaged over the iterations; the target for the
// write and for the read is under 1.5 s each.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/modell.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/strukturpruefung.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

constexpr int linien = 1'000'000;
constexpr int polygone = 10'000;
constexpr int polygonpunkte = 20;
constexpr int texte = 10'000;

using Uhr = std::chrono::steady_clock;

double sekundenseit(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

std::int32_t lebend(TObjektart art) {
    const std::int32_t slot = objektanhaengen(art);
    undoneuesobjekt(slot);
    return slot;
}

// Lines over the sheet in a few colours and pens; every 100th on a second
// sublayer, so attribute records appear now and then as in real drawings.
void grossezeichnung() {
    modell_init();
    folieanlegen(1, 2);
    zeichnungsformat_init();
    blattbreite = 420;
    blatthoehe = 297;
    weltbreite = welthoehe = 10000;
    blattlageberechnen();
    zeichnungsmassstab = 100;
    linienzeigen = flaechenzeigen = beschriftungenzeigen = 1;
    for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;
    undoschrittbeginnen();
    for (int i = 0; i < linien; ++i) {
        TLiniendaten& d = *liniensatz(lebend(oaLinie));
        d.x1 = blattlinks + i % 420;
        d.y1 = blattoben + (i / 420) % 297;
        d.x2 = d.x1 + 3.5;
        d.y2 = d.y1 + 1.25;
        d.linientyp = 1;
        d.stift = static_cast<std::uint8_t>(1 + i % 3 / 2);
        d.farbe = 0;
        d.planteil = 1;
        d.folie = static_cast<std::uint8_t>(i % 100 == 0 ? 2 : 1);
    }
    for (int i = 0; i < polygone; ++i) {
        Tpolygondaten& d = *polygonsatz(lebend(oaPolygon));
        d.x.assign(polygonpunkte + 1, 0.0);
        d.y.assign(polygonpunkte + 1, 0.0);
        for (int k = 0; k < polygonpunkte; ++k) {
            d.x[k] = blattlinks + (i + k * 7) % 420;
            d.y[k] = blattoben + (i * 3 + k) % 297;
        }
        d.anzahl = polygonpunkte;
        d.linientyp = 1;
        d.stift = 1;
        d.planteil = d.folie = 1;
    }
    for (int i = 0; i < texte; ++i) {
        Ttextdaten& d = *textsatz(lebend(oaText));
        d.x = blattlinks + i % 420;
        d.y = blattoben + i % 297;
        d.text = QStringLiteral("Raum %1").arg(i);
        d.fontname = QStringLiteral("Arial");
        d.groesse = 3.5f;
        d.planteil = d.folie = 1;
    }
}

void BM_Zeichnungschreiben(benchmark::State& state) {
    grossezeichnung();
    QTemporaryDir ordner;
    zeichnungsdateiname = ordner.filePath(QStringLiteral("gross.qnz"));
    double summe = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        if (!zeichnungspeichern()) state.SkipWithError("the drawing was not written");
        const double s = sekundenseit(start);
        state.SetIterationTime(s);
        summe += s;
        bytes = QFileInfo(zeichnungsdateiname).size();
    }
    const double mittel = summe / static_cast<double>(state.iterations());
    state.counters["s"] = mittel;
    state.counters["MB/s"] = mittel > 0 ? bytes / 1e6 / mittel : 0.0;
    state.counters["MB"] = bytes / 1e6;
    std::printf("write: %.1f MB in %.3f s, %.1f MB/s (target < 1.5 s)\n", bytes / 1e6, mittel,
                mittel > 0 ? bytes / 1e6 / mittel : 0.0);
}
BENCHMARK(BM_Zeichnungschreiben)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Reading --------------------------------------------------------------------------------

// The file above, written once untimed, read back as the open command does:
// into an emptied store (emptied untimed).
void BM_Zeichnunglesen(benchmark::State& state) {
    grossezeichnung();
    QTemporaryDir ordner;
    zeichnungsdateiname = ordner.filePath(QStringLiteral("gross.qnz"));
    if (!zeichnungspeichern()) {
        state.SkipWithError("the drawing was not written");
        return;
    }
    const QString datei = zeichnungsdateiname;
    const qint64 bytes = QFileInfo(datei).size();
    double summe = 0;
    std::int32_t objekte = 0;
    for (auto _ : state) {
        alleobjekteloeschen();
        undo_init();
        const auto start = Uhr::now();
        zeichnungladen(datei);
        const double s = sekundenseit(start);
        if (ladefehler != 0) state.SkipWithError("the drawing was not read");
        state.SetIterationTime(s);
        summe += s;
        objekte = objektanzahl;
    }
    const double mittel = summe / static_cast<double>(state.iterations());
    state.counters["s"] = mittel;
    state.counters["MB/s"] = mittel > 0 ? bytes / 1e6 / mittel : 0.0;
    state.counters["MB"] = bytes / 1e6;
    std::printf("read: %.1f MB (%d objects) in %.3f s, %.1f MB/s (target < 1.5 s)\n", bytes / 1e6,
                objekte, mittel, mittel > 0 ? bytes / 1e6 / mittel : 0.0);
}
BENCHMARK(BM_Zeichnunglesen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
