// Cost of one whole-view redraw into the 1920 x 1080 back buffer of an A3
// sheet holding 10,000 one-line flowing texts and 10,000 linear dimensions,
// with the whole sheet in view and zoomed in to a tenth of it.
// Targets: under 60 ms per frame with the sheet in view, a fifth of that
// zoomed in.
#include <benchmark/benchmark.h>

#include "blattbench.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <random>

#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/zeichentest.h"

namespace {

using namespace blattbench;

// One generator with a fixed seed feeds texts and dimensions alike. A further draw in the text
// loop would therefore shift every dimension after it and make timings hard to compare with
// earlier ones.
std::mt19937& zufall() {
    static std::mt19937 z(20240611);
    return z;
}
double gleich(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(zufall());
}

// The benchmark library may enter a benchmark function several times, for each argument and while
// it looks for an iteration count. The static flag keeps the 20,000 objects to one build, shared
// by both views.
void zeichnungaufbauen() {
    static bool gebaut = false;
    if (gebaut) return;
    gebaut = true;
    modell_init();
    zeichentest_init();
    linienzeigen = beschriftungenzeigen = vermassungzeigen = 1;
    zoomfaktor = 1;
    ursprungx = ursprungy = 0;
    zeichnungsmassstab = 100;
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    stiftbreiten[1] = 2500;
    undoschrittbeginnen();
    static const char* woerter[] = {"Raum 1.12", "Flur",  "Treppenhaus", "Küche",
                                    "WC",        "Bad 3", "Technik",     "Lager 14"};
    for (int i = 0; i < 10000; ++i) {
        // Decoded from UTF-8 so that size() counts characters: "Küche" has 6 bytes but gives 5,
        // and the format string below needs one digit per character.
        const QString t = QString::fromUtf8(woerter[i % 8]);
        fliestextzeilen[1] = t;
        // Every fifth text is styled '1' throughout, the others '0'. As 5 and 8 share no factor,
        // each of the eight words occurs in both styles.
        fliestextformate[1] = QString(t.size(), i % 5 == 0 ? u'1' : u'0');
        fliestextanfuegen(QStringLiteral("Arial"), 1, gleich(blattlinks_, blattlinks_ + 400),
                          gleich(blattoben_, blattoben_ + 290), 40, 2.5f, 0, 0, 0, 0, 0, 0, 0, 100);
        undoneuesobjekt(objektanzahl);
    }
    // A reference, so the assignments change the shared defaults themselves; they stand before the
    // loop that creates the dimensions.
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.fontname = QStringLiteral("Arial");
    v.texthoehe = 2.5;
    v.toleranztexthoehe = 2;
    v.nachkommastellen = 2;
    v.begrenzungsgroesse = 2;
    v.begrenzunggefuellt = 1;
    v.masslinienueberstand = 1;
    v.masshilfslinienueberstand = 1;
    v.masshilfslinienlaenge = 4;
    v.masslinienstift = v.masshilfslinienstift = v.begrenzungsstift = 1;
    for (int i = 0; i < 10000; ++i) {
        // The start stays 40 short of the A3 width of 420, so the longest horizontal dimension
        // still ends on the sheet: 380 + 40 = 420.
        const double x = gleich(blattlinks_, blattlinks_ + 380);
        const double y = gleich(blattoben_ + 10, blattoben_ + 290);
        const double l = gleich(5, 40);
        // A third of the dimensions are vertical. The second pair of points is the first moved by
        // 5 across the measured direction: x = 100, y = 50, l = 20 gives (100,50), (100,70) and
        // (105,50), (105,70) when vertical, but (100,50), (120,50) and (100,55), (120,55) when
        // horizontal.
        const bool senkrecht = i % 3 == 0;
        const double dx = senkrecht ? 0 : l, dy = senkrecht ? l : 0;
        const double qx = senkrecht ? 5 : 0, qy = senkrecht ? 0 : 5;
        const std::int32_t s = vermassunganfuegen(2, 0, x, y, x + dx, y + dy, x + qx, y + qy,
                                                  x + dx + qx, y + dy + qy, 0, 0);
        undoneuesobjekt(s);
    }
}

// Argument: 0 = whole sheet, 1 = a tenth of it.
void BM_TexteUndMasse(benchmark::State& state) {
    // Comes before the measuring call, so the building of the drawing stays out of the frame time.
    zeichnungaufbauen();
    neuzeichnenmessen(state, state.range(0) != 0);
    state.SetLabel(state.range(0) == 0
                       ? "10k texts + 10k dimensions, whole sheet (target < 60 ms)"
                       : "10k texts + 10k dimensions, a tenth of the sheet (target < 12 ms)");
}

BENCHMARK(BM_TexteUndMasse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An unknown option ends the run here, before the costly drawing is built, since that happens
    // only inside the benchmark.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
