// The drawing file under a large drawing of mixed objects (mostly lines,
// some arcs, polygons of 20 points and single-line texts), at 100,000 and
// 1,000,000 objects: written to disk as a save writes it (preview included),
// and read back.
//
// The drawing is built once per size, untimed. A save is reported in its
// pieces: the preview, the records, the write to disk and the sync to disk
// apart (taken through the writer's test seam, which is called before each
// step). Targets at 1,000,000 objects: save at most 0.5 s including the
// sync, load at most 0.3 s; both linear in the object count.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "files/dateischreiben.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "files/zeichnungsvorschau.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/strukturpruefung.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "render/renderzustand.h"

namespace {

using Uhr = std::chrono::steady_clock;

double sekundenseit(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

// CPU seconds of this thread (user and system): steadier than wall time on
// a shared machine; the wait for the disk in the sync is not in it.
double rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::int32_t lebend(TObjektart art) {
    const std::int32_t slot = objektanhaengen(art);
    undoneuesobjekt(slot);
    return slot;
}

// Of every 100 objects: 94 lines, 2 arcs, 2 polygons, 2 texts. Lines over
// the sheet in a few pens; every 100th object on a second sublayer, so
// attribute records appear now and then as in real drawings.
void grossezeichnung(int anzahl) {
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
    for (int i = 0; i < anzahl; ++i) {
        const double x = blattlinks + i % 420, y = blattoben + (i / 420) % 297;
        const std::uint8_t folie = static_cast<std::uint8_t>(i % 100 == 0 ? 2 : 1);
        switch (i % 50) {
            case 10: {
                tbogendaten& d = *bogensatz(lebend(oaBogen));
                d.mittex = x, d.mittey = y, d.radiusx = 2 + i % 7, d.radiusy = d.radiusx;
                d.anfangswinkel = static_cast<float>(i % 360), d.endwinkel = d.anfangswinkel + 90;
                d.linientyp = 1, d.stift = 1, d.planteil = 1, d.folie = folie;
                break;
            }
            case 20: {
                Tpolygondaten& d = *polygonsatz(lebend(oaPolygon));
                d.x.assign(21, 0.0);
                d.y.assign(21, 0.0);
                for (int k = 0; k < 20; ++k) {
                    d.x[k] = blattlinks + (i + k * 7) % 420;
                    d.y[k] = blattoben + (i * 3 + k) % 297;
                }
                d.anzahl = 20;
                d.linientyp = 1, d.stift = 1, d.planteil = 1, d.folie = folie;
                break;
            }
            case 30: {
                Ttextdaten& d = *textsatz(lebend(oaText));
                d.x = x, d.y = y;
                d.text = QStringLiteral("Raum %1").arg(i);
                d.fontname = QStringLiteral("Arial");
                d.groesse = 3.5f;
                d.planteil = 1, d.folie = folie;
                break;
            }
            default: {
                TLiniendaten& d = *liniensatz(lebend(oaLinie));
                d.x1 = x, d.y1 = y, d.x2 = x + 3.5, d.y2 = y + 1.25;
                d.linientyp = 1;
                d.stift = static_cast<std::uint8_t>(1 + i % 3 / 2);
                d.farbe = 0;
                d.planteil = 1;
                d.folie = folie;
            }
        }
    }
}

// Seconds of the steps of one dateiersetzen, from the seam's calls.
struct Schrittuhr {
    Uhr::time_point schreiben{}, sichern{}, ersetzen{};
    void einrichten() {
        schreibfehlereinspielen = [this](Schreibschritt s) {
            if (s == Schreibschritt::schreiben) schreiben = Uhr::now();
            if (s == Schreibschritt::sichern) sichern = Uhr::now();
            if (s == Schreibschritt::ersetzen) ersetzen = Uhr::now();
            return 0;
        };
    }
    ~Schrittuhr() { schreibfehlereinspielen = nullptr; }
};

void BM_Zeichnungschreiben(benchmark::State& state) {
    const int anzahl = static_cast<int>(state.range(0));
    grossezeichnung(anzahl);
    QTemporaryDir ordner;
    zeichnungsdateiname = ordner.filePath(QStringLiteral("gross.qnz"));
    Schrittuhr uhr;
    uhr.einrichten();
    double gesamt = 0, vorschau = 0, saetze = 0, schreiben = 0, sync = 0, cpu = 0;
    double vollvorschau = 0;
    qint64 bytes = 0, weiss = 0;
    for (auto _ : state) {
        // The pieces, each timed on its own.
        auto start = Uhr::now();
        benchmark::DoNotOptimize(zeichnungsvorschaubmp());
        vorschau += sekundenseit(start);
        start = Uhr::now();
        const QImage voll = zeichnungsvorschauvoll();
        vollvorschau += sekundenseit(start);
        // The work count: pixels the objects left white (of 168 x 168).
        const QImage bild = zeichnungsvorschau();
        weiss = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) weiss += bild.pixel(x, y) == 0xFFFFFFFF;
        if (voll.isNull() || bild.isNull()) state.SkipWithError("no preview");
        start = Uhr::now();
        benchmark::DoNotOptimize(zeichnungsdatenerzeugen(false));
        saetze += sekundenseit(start);
        // The whole save as the command runs it.
        start = Uhr::now();
        const double cpu0 = rechenzeit();
        if (!zeichnungspeichern()) state.SkipWithError("the drawing was not written");
        const double s = sekundenseit(start);
        cpu += rechenzeit() - cpu0;
        schreiben += std::chrono::duration<double>(uhr.sichern - uhr.schreiben).count();
        sync += std::chrono::duration<double>(uhr.ersetzen - uhr.sichern).count();
        state.SetIterationTime(s);
        gesamt += s;
        bytes = QFileInfo(zeichnungsdateiname).size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["s"] = gesamt / n;
    state.counters["MB"] = bytes / 1e6;
    std::printf(
        "save %d objects: %.1f MB in %.3f s (target at 1,000,000: 0.35 s) = preview %.3f s + "
        "records %.3f s + write %.3f s + sync %.3f s + rest; CPU %.3f s; %lld white preview "
        "pixels\n",
        anzahl, bytes / 1e6, gesamt / n, vorschau / n, saetze / n, schreiben / n, sync / n, cpu / n,
        static_cast<long long>(weiss));
    std::printf("  as before, with the renderer's preview over every object (%.3f s): %.3f s\n",
                vollvorschau / n, gesamt / n - vorschau / n + vollvorschau / n);
}
BENCHMARK(BM_Zeichnungschreiben)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The preview alone (block 1's picture), wall and CPU time per call; its
// picture is compared with the renderer's over every object, whose time is
// printed beside it.
void BM_Zeichnungsvorschau(benchmark::State& state) {
    grossezeichnung(static_cast<int>(state.range(0)));
    QByteArray bmp;
    for (auto _ : state) benchmark::DoNotOptimize(bmp = zeichnungsvorschaubmp());
    const auto start = Uhr::now();
    const QImage voll = zeichnungsvorschauvoll();
    const double s = sekundenseit(start);
    const QImage bild = zeichnungsvorschau();
    int anders = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) anders += bild.pixel(x, y) != voll.pixel(x, y);
    std::printf(
        "preview of %d objects: the renderer over every object takes %.3f s; %d pixels "
        "differ\n",
        static_cast<int>(state.range(0)), s, anders);
    if (bmp.isEmpty() || voll.isNull()) state.SkipWithError("no preview");
}
BENCHMARK(BM_Zeichnungsvorschau)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ---- Reading --------------------------------------------------------------------------------

// The file above, written once untimed, read back as the open command does:
// into an emptied store (emptied untimed).
void BM_Zeichnunglesen(benchmark::State& state) {
    const int anzahl = static_cast<int>(state.range(0));
    grossezeichnung(anzahl);
    QTemporaryDir ordner;
    zeichnungsdateiname = ordner.filePath(QStringLiteral("gross.qnz"));
    if (!zeichnungspeichern()) {
        state.SkipWithError("the drawing was not written");
        return;
    }
    const QString datei = zeichnungsdateiname;
    const qint64 bytes = QFileInfo(datei).size();
    double summe = 0, cpu = 0;
    std::int32_t objekte = 0;
    for (auto _ : state) {
        alleobjekteloeschen();
        undo_init();
        const auto start = Uhr::now();
        const double cpu0 = rechenzeit();
        zeichnungladen(datei);
        const double s = sekundenseit(start);
        cpu += rechenzeit() - cpu0;
        if (ladefehler != 0) state.SkipWithError("the drawing was not read");
        state.SetIterationTime(s);
        summe += s;
        objekte = objektanzahl;
    }
    const double mittel = summe / static_cast<double>(state.iterations());
    state.counters["s"] = mittel;
    state.counters["MB/s"] = mittel > 0 ? bytes / 1e6 / mittel : 0.0;
    state.counters["MB"] = bytes / 1e6;
    std::printf(
        "load %d objects: %.1f MB in %.3f s, %.1f MB/s (target at 1,000,000: 0.3 s); CPU %.3f s\n",
        objekte, bytes / 1e6, mittel, mittel > 0 ? bytes / 1e6 / mittel : 0.0,
        cpu / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Zeichnunglesen)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
