// The DXF open as a user waits for it: konvertiertladen of a file into the
// drawing, from the file on disk to the objects in the store. Two files made
// here in a temporary folder of our own: 1,000,000 LINEs of an R2000 file in
// the form common writers give (handles, owners, subclass markers; targets:
// at most 1.5 s, at most 3 times a bare code/value split of the same bytes
// timed in the same run, peak memory at most 300 MiB) and 100,000 mixed
// objects (lines, arcs, circles, polylines, texts of many heights and
// angles; target at most 0.3 s). Each prints median and worst, the split,
// the ratio, the objects made and the peak memory of the open.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/dxf/dxfleser.h"
#include "exchange/konverter.h"
#include "files/zeichnungladen.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"

namespace {

using Uhr = std::chrono::steady_clock;
double sekundenseit(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

// Puts the model into the same starting state before each open, so no run inherits objects, scale
// or sheet size from the one before. It runs outside the timed part.
void zeichnungneu() {
    modell_init();
    weltbreite = welthoehe = 100000;
    blattbreite = 10000;
    blatthoehe = 10000;
    blattlageberechnen();
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    undoschrittbeginnen();
}

// /proc/self/status fields in KiB.
long statusfeld(const char* name) {
    std::ifstream f("/proc/self/status");
    std::string zeile;
    // The name is passed with its colon. For "VmRSS:" n is 6, so the number is parsed from behind
    // the colon and the tab, and stol stops at the unit.
    const std::size_t n = std::char_traits<char>::length(name);
    while (std::getline(f, zeile))
        if (zeile.compare(0, n, name) == 0) return std::stol(zeile.substr(n + 1));
    // A missing field or an unreadable status file counts as 0.
    return 0;
}
// Resets the peak to the current resident size.
void spitzezuruecksetzen() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

// ---- Files -------------------------------------------------------------------

class Dxfschreiber {
public:
    explicit Dxfschreiber(std::size_t platz) { t_.reserve(platz); }
    // One group is two lines, the code right-aligned to three columns and then the value: paar(0,
    // "LINE") appends "  0", a newline, "LINE" and a newline.
    void paar(int code, std::string_view wert) {
        char b[8];
        std::snprintf(b, sizeof b, "%3d\n", code);
        t_ += b;
        t_ += wert;
        t_ += '\n';
    }
    void zahl(int code, double v) {
        char b[40];
        // The limit keeps two bytes free for the ".0" that whole numbers get, since %.15g prints
        // 25 without a point.
        int n = std::snprintf(b, sizeof b - 2, "%.15g", v);
        if (std::string_view(b, std::size_t(n)).find_first_of(".e") == std::string_view::npos)
            b[n++] = '.', b[n++] = '0';
        // The appended ".0" overwrites the terminating zero, so the length has to travel with the
        // view.
        paar(code, std::string_view(b, std::size_t(n)));
    }
    void ganz(int code, long v) { paar(code, std::to_string(v)); }
    // Leaves the ENTITIES section open; ende() must close it. Only layers L0 to L(layer-1) exist
    // in the table, so callers take their layer numbers modulo the same count.
    void kopf(int layer) {
        paar(0, "SECTION"), paar(2, "HEADER"), paar(9, "$ACADVER"), paar(1, "AC1015");
        paar(9, "$HANDSEED"), paar(5, "FFFFFFF"), paar(0, "ENDSEC");
        paar(0, "SECTION"), paar(2, "TABLES"), paar(0, "TABLE"), paar(2, "LAYER");
        for (int l = 0; l < layer; ++l) {
            paar(0, "LAYER"), entitaet(), paar(100, "AcDbSymbolTableRecord");
            paar(100, "AcDbLayerTableRecord"), paar(2, "L" + std::to_string(l)), ganz(70, 0);
            ganz(62, 1 + l % 7), paar(6, "Continuous");
        }
        paar(0, "ENDTAB"), paar(0, "ENDSEC");
        paar(0, "SECTION"), paar(2, "ENTITIES");
    }
    // Layers and entities draw on one counter, so no handle occurs twice in a file. The first is
    // 101 hex, and even the million lines stay far below the $HANDSEED of the header.
    void entitaet() {
        char b[16];
        std::snprintf(b, sizeof b, "%lX", ++handle_);
        paar(5, b);
        paar(330, "1F");
    }
    void ebene(int l) { paar(100, "AcDbEntity"), paar(8, "L" + std::to_string(l)); }
    void ende() { paar(0, "ENDSEC"), paar(0, "EOF"); }
    // True only if the file opened and took the whole text; a short write counts as failure.
    bool schreiben(const QString& pfad) const {
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly) &&
               f.write(t_.data(), qint64(t_.size())) == qint64(t_.size());
    }

private:
    std::string t_;
    unsigned long handle_ = 0x100;
};

bool millionlinien(const QString& pfad) {
    // A LINE takes just under 120 bytes here, so the reserve holds the whole text without
    // regrowing.
    Dxfschreiber w(std::size_t{170} << 20);
    w.kopf(8);
    for (int i = 0; i < 1000000; ++i) {
        // A grid of 1000 by 1000 starting points. The integer division picks the row: i = 2345
        // gives x = 345, y = 2.
        const double x = i % 1000, y = i / 1000;
        w.paar(0, "LINE"), w.entitaet(), w.ebene(i % 8), w.paar(100, "AcDbLine");
        w.zahl(10, x), w.zahl(20, y), w.zahl(30, 0);
        w.zahl(11, x + 0.5), w.zahl(21, y + 0.25), w.zahl(31, 0);
    }
    w.ende();
    return w.schreiben(pfad);
}

bool gemischt(const QString& pfad) {
    Dxfschreiber w(std::size_t{40} << 20);
    w.kopf(16);
    // The fixed seed gives the same file on each run.
    unsigned z = 12345;
    auto zufall = [&z] {
        z = z * 1103515245u + 12345u;
        // Bits 8 to 23 of the state, scaled to 0 up to 65535/65536, so 1 is never reached. The
        // draws below are joined by comma operators, which fixes their order.
        return double((z >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < 100000; ++i) {
        // 400 columns and 250 rows, 25 units apart: the last object, i = 99999, lies at x = 9975,
        // y = 6225.
        const double x = (i % 400) * 25.0, y = (i / 400) * 25.0;
        switch (i % 5) {
            case 0:
                w.paar(0, "LINE"), w.entitaet(), w.ebene(i % 16), w.paar(100, "AcDbLine");
                w.zahl(10, x), w.zahl(20, y), w.zahl(30, 0);
                w.zahl(11, x + 20 * zufall()), w.zahl(21, y + 20 * zufall()), w.zahl(31, 0);
                break;
            case 1:
                w.paar(0, "ARC"), w.entitaet(), w.ebene(i % 16), w.paar(100, "AcDbCircle");
                w.zahl(10, x), w.zahl(20, y), w.zahl(30, 0), w.zahl(40, 2 + 8 * zufall());
                // The angles are drawn independently, so the end may be smaller than the start;
                // such an arc runs through 0 degrees.
                w.paar(100, "AcDbArc"), w.zahl(50, 360 * zufall()), w.zahl(51, 360 * zufall());
                break;
            case 2:
                w.paar(0, "CIRCLE"), w.entitaet(), w.ebene(i % 16), w.paar(100, "AcDbCircle");
                w.zahl(10, x), w.zahl(20, y), w.zahl(30, 0), w.zahl(40, 1 + 10 * zufall());
                break;
            case 3:
                w.paar(0, "LWPOLYLINE"), w.entitaet(), w.ebene(i % 16);
                // The true colour differs for each polyline and stays within 24 bits. Group 90
                // announces the vertex count and must match the six passes of the loop below.
                w.ganz(420, 0x204080 + i), w.paar(100, "AcDbPolyline"), w.ganz(90, 6);
                // Bit 1 of group 70 closes the polyline, so those with odd i are closed: 3 is, 8
                // is not.
                w.ganz(70, i % 2);
                for (int k = 0; k < 6; ++k) w.zahl(10, x + 3 * k), w.zahl(20, y + 4 * zufall());
                break;
            default:
                w.paar(0, "TEXT"), w.entitaet(), w.ebene(i % 16), w.paar(100, "AcDbText");
                w.zahl(10, x), w.zahl(20, y), w.zahl(30, 0), w.zahl(40, 0.5 + 5 * zufall());
                w.paar(1, "Text " + std::to_string(i)), w.zahl(50, 360 * zufall());
                w.paar(100, "AcDbText");
        }
    }
    w.ende();
    return w.schreiben(pfad);
}

// ---- The road ------------------------------------------------------------------

double teilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Read before the clock starts, so the split is timed without the disk.
    const QByteArray daten = f.readAll();
    const auto start = Uhr::now();
    dxf::Paarleser r(std::string_view(daten.constData(), std::size_t(daten.size())));
    dxf::Paar p;
    // Adds up codes and value lengths instead of counting pairs, so the result depends on both
    // parts of each pair and the loop can't be optimised away.
    std::size_t paare = 0;
    while (r.naechstes(p)) paare += std::size_t(p.code) + p.wert.size();
    benchmark::DoNotOptimize(paare);
    return sekundenseit(start);
}

// The target ziel is only printed; missing it doesn't fail the benchmark.
void oeffnen(benchmark::State& state, const QString& pfad, const char* name, double ziel) {
    std::vector<double> zeiten, split;
    long spitze = 0;
    std::int32_t objekte = 0;
    for (auto _ : state) {
        // Split and open alternate, so both see the same load.
        split.push_back(teilen(pfad));
        zeichnungneu();
        const long vorher = statusfeld("VmRSS:");
        // Without the reset, VmHWM would still hold the peak of building the file or of an earlier
        // open.
        spitzezuruecksetzen();
        const auto start = Uhr::now();
        const bool ok = konvertiertladen(pfad, false);
        const double s = sekundenseit(start);
        // Growth over the resident size just before the open, in KiB; the largest of all runs is
        // kept.
        spitze = std::max(spitze, statusfeld("VmHWM:") - vorher);
        if (!ok || ladefehler != 0) state.SkipWithError("not opened");
        // Must be read before modell_init below empties the store.
        objekte = objektanzahl;
        // Only this time reaches the benchmark's result; the split and the preparation of the
        // drawing stay out.
        state.SetIterationTime(s);
        zeiten.push_back(s);
        modell_init();  // the next open starts from an empty store
    }
    // Without a single run, the median and back() below would read from empty vectors.
    if (zeiten.empty()) return;
    std::sort(zeiten.begin(), zeiten.end());
    std::sort(split.begin(), split.end());
    // With the odd run counts registered below this is the true middle: index 1 of 3, index 2 of
    // 5.
    const double median = zeiten[zeiten.size() / 2], worst = zeiten.back();
    const double teil = split[split.size() / 2];
    state.counters["objects"] = objekte;
    state.counters["ratio"] = median / teil;
    std::printf(
        "DXF open of %s: median %.3f s, worst %.3f s (target <= %.2f s); bare split %.3f s, "
        "ratio %.2f; %d objects; peak +%.0f MiB\n",
        name, median, worst, ziel, teil, median / teil, objekte, double(spitze) / 1024.0);
}

// Created at first use and shared by both benchmarks; the folder is removed with its files when
// the program ends.
QTemporaryDir& ordner() {
    static QTemporaryDir o;
    return o;
}

void BM_Dxfoeffnen1M(benchmark::State& state) {
    const QString pfad = ordner().filePath(QStringLiteral("million.dxf"));
    // The file is written only if it isn't there yet, so a repeated call reuses it.
    if (!QFile::exists(pfad) && !millionlinien(pfad)) return state.SkipWithError("no file");
    oeffnen(state, pfad, "1,000,000 LINEs", 1.5);
}
BENCHMARK(BM_Dxfoeffnen1M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dxfoeffnen100k(benchmark::State& state) {
    const QString pfad = ordner().filePath(QStringLiteral("gemischt.dxf"));
    if (!QFile::exists(pfad) && !gemischt(pfad)) return state.SkipWithError("no file");
    oeffnen(state, pfad, "100,000 mixed objects", 0.3);
}
BENCHMARK(BM_Dxfoeffnen100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object, which picks its platform plugin while being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Message boxes are answered at once with Ok, so none can hold up a timed open.
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::Ok; });
    ::benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows; anything left over ends the program with 1.
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
