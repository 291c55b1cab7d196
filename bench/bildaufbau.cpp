// Cost of one whole-view redraw into the 1920 x 1080 back buffer: 100,000
// solid lines, the same with dash line types, 10,000 hatched polygons and
// 10,000 arcs, all on an A3 sheet in the middle of the 10,000 x 10,000 mm
// world. Each is drawn with the whole sheet in view and zoomed in to a tenth of it, where
// culling leaves only the objects in view for the drawers. Then what an
// imported drawing holds: 100,000 mixed objects (lines, arcs at random
// angles, circles, polylines, texts of many heights and angles; target
// 40 ms) and 1,000,000 solid lines (target 100 ms), whole sheet. Each prints
// the pixels its last frame drew.
#include <benchmark/benchmark.h>

#include "blattbench.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/renderzustand.h"
#include "render/schraffurneu.h"
#include "render/zeichentest.h"

namespace {

using namespace blattbench;

enum class Inhalt { Linien, Strichlinien, Schraffuren, Boegen, Gemischt, Millionlinien };

void modellaufsetzen() {
    modell_init();
    zeichentest_init();
    linienzeigen = flaechenzeigen = schraffurenzeigen = hilfslinienzeigen = 1;
    const std::int64_t breiten[] = {0, 1300, 2500, 3500, 5000, 7000};
    for (int p = 1; p <= 5; ++p) {
        stiftbreiten[p] = breiten[p];
        stiftfarben[p] = static_cast<std::int32_t>(0x203040u * p);
    }
    // Dash rows 2..9 in pen widths, alternately dash and gap.
    for (int r = 2; r <= 9; ++r) {
        strichmusterlaengen[r - 1][1] = r % 2 == 0 ? 2 : 4;
        strichmusterstriche[r - 1] = {8.0 * r, 4, 2, 4};
    }
    undoschrittbeginnen();
}

std::mt19937& zufall() {
    static std::mt19937 z(20240611);
    return z;
}

double gleich(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(zufall());
}
int ganz(int a, int b) {
    return std::uniform_int_distribution<int>(a, b)(zufall());
}

void linienanlegen(int anzahl, bool gestrichelt) {
    for (int i = 0; i < anzahl; ++i) {
        const std::int32_t slot = objektanhaengen(oaLinie);
        undoneuesobjekt(slot);
        TLiniendaten& d = *liniensatz(slot);
        const double l = gleich(1, 30), w = gleich(0, 2 * std::numbers::pi);
        d.x1 = gleich(blattlinks_, blattlinks_ + blattbreite_);
        d.y1 = gleich(blattoben_, blattoben_ + blatthoehe_);
        d.x2 = d.x1 + l * std::cos(w);
        d.y2 = d.y1 + l * std::sin(w);
        d.linientyp = static_cast<TLinientyp>(gestrichelt ? ganz(2, 9) : 1);
        d.stift = static_cast<std::uint8_t>(ganz(0, 5));
        d.planteil = d.folie = 1;
    }
}

// A pattern of two directions, 2 mm apart, in a private hatch folder.
QTemporaryDir& schraffurordnerholen() {
    static QTemporaryDir ordner;
    return ordner;
}

void musteranlegen() {
    schraffurordner = schraffurordnerholen().path() + '/';
    zeichnungsschraffurordner = schraffurordner;
    schraffurkennzahl = QStringLiteral("12345678");
    TMBSchraffur m;
    m.zuruecksetzen(QStringLiteral("Bench"));
    for (int r : {1, 3}) {
        m.richtung[r].linie[1].aktiv = 1;
        m.richtung[r].linie[1].abstand = 2;
    }
    m.speichern();
    schraffurneuladen = 1;
}

void schraffurenanlegen(int anzahl) {
    musteranlegen();
    for (int i = 0; i < anzahl; ++i) {
        const std::int32_t slot = objektanhaengen(oaPolygon);
        undoneuesobjekt(slot);
        Tpolygondaten& d = *polygonsatz(slot);
        const double mx = gleich(blattlinks_, blattlinks_ + blattbreite_);
        const double my = gleich(blattoben_, blattoben_ + blatthoehe_);
        const double r = gleich(2, 15), w = gleich(0, std::numbers::pi / 2);
        d.x.clear();
        d.y.clear();
        for (int k = 0; k <= 4; ++k) {
            const double a = w + k * std::numbers::pi / 2;
            d.x.push_back(mx + r * std::cos(a));
            d.y.push_back(my + r * std::sin(a));
        }
        d.anzahl = 5;
        d.linientyp = -1;
        d.stift = static_cast<std::uint8_t>(ganz(0, 3));
        d.schraffurname = QStringLiteral("Bench");
        d.planteil = d.folie = 1;
    }
}

// Arcs of 2 to 15 mm radius over 10 to 360 degrees, solid and dashed.
void boegenanlegen(int anzahl) {
    for (int i = 0; i < anzahl; ++i) {
        const std::int32_t slot = objektanhaengen(oaBogen);
        undoneuesobjekt(slot);
        tbogendaten& b = *bogensatz(slot);
        b.mittex = gleich(blattlinks_, blattlinks_ + blattbreite_);
        b.mittey = gleich(blattoben_, blattoben_ + blatthoehe_);
        b.radiusx = b.radiusy = gleich(2, 15);
        b.anfangswinkel = static_cast<float>(gleich(0, 360));
        b.endwinkel = b.anfangswinkel + static_cast<float>(gleich(10, 360));
        b.linientyp = static_cast<TLinientyp>(i % 4 == 0 ? ganz(2, 9) : 1);
        b.stift = static_cast<std::uint8_t>(ganz(0, 5));
        b.planteil = b.folie = 1;
    }
}

// The mix of an imported drawing: 40 % lines, 20 % arcs, 10 % circles, 10 %
// polylines of 3 to 8 points, 20 % one-line texts of 1 to 10 mm at any angle.
void gemischtanlegen(int anzahl) {
    beschriftungenzeigen = 1;
    static const char* woerter[] = {"Raum 1.12", "Flur",  "Treppenhaus", "Küche",
                                    "WC",        "Bad 3", "Technik",     "Lager 14"};
    auto x = [] { return gleich(blattlinks_, blattlinks_ + blattbreite_); };
    auto y = [] { return gleich(blattoben_, blattoben_ + blatthoehe_); };
    for (int i = 0; i < anzahl; ++i) {
        const int art = i % 10;
        if (art < 4) {
            linienanlegen(1, false);
        } else if (art < 7) {
            const std::int32_t slot = objektanhaengen(oaBogen);
            undoneuesobjekt(slot);
            tbogendaten& b = *bogensatz(slot);
            b.mittex = x();
            b.mittey = y();
            b.radiusx = b.radiusy = gleich(0.5, 15);
            b.anfangswinkel = art == 6 ? 0.0f : static_cast<float>(gleich(0, 360));
            b.endwinkel = art == 6 ? 360.0f : b.anfangswinkel + static_cast<float>(gleich(5, 355));
            b.linientyp = 1;
            b.stift = static_cast<std::uint8_t>(ganz(0, 5));
            b.planteil = b.folie = 1;
        } else if (art == 7) {
            const std::int32_t slot = objektanhaengen(oaPolygon);
            undoneuesobjekt(slot);
            Tpolygondaten& d = *polygonsatz(slot);
            const int n = ganz(3, 8);
            double px = x(), py = y();
            d.x.clear();
            d.y.clear();
            for (int k = 0; k < n; ++k) {
                d.x.push_back(px);
                d.y.push_back(py);
                px += gleich(-10, 10);
                py += gleich(-10, 10);
            }
            d.anzahl = static_cast<std::uint16_t>(n);
            d.x.push_back(d.x.back());
            d.y.push_back(d.y.back());
            d.linientyp = 1;
            d.stift = static_cast<std::uint8_t>(ganz(0, 5));
            d.planteil = d.folie = 1;
        } else {
            const QString t = QString::fromUtf8(woerter[ganz(0, 7)]);
            fliestextzeilen[1] = t;
            fliestextformate[1] = QString(t.size(), u'0');
            fliestextanfuegen(QStringLiteral("Arial"), 1, x(), y(), 40,
                              static_cast<float>(gleich(1, 10)), static_cast<float>(gleich(0, 360)),
                              0, 0, 0, 0, 0, 0, 100);
            undoneuesobjekt(objektanzahl);
        }
    }
}

// Builds the drawing when the benchmark asks for another one.
void zeichnungaufbauen(Inhalt inhalt) {
    static int gebaut = -1;
    if (gebaut == static_cast<int>(inhalt)) return;
    modellaufsetzen();
    if (inhalt == Inhalt::Schraffuren)
        schraffurenanlegen(10000);
    else if (inhalt == Inhalt::Boegen)
        boegenanlegen(10000);
    else if (inhalt == Inhalt::Gemischt)
        gemischtanlegen(100000);
    else if (inhalt == Inhalt::Millionlinien)
        linienanlegen(1000000, false);
    else
        linienanlegen(100000, inhalt == Inhalt::Strichlinien);
    gebaut = static_cast<int>(inhalt);
}

// Arguments: content, 0 = whole sheet / 1 = a tenth of it, pen widths shown.
void BM_Bildaufbau(benchmark::State& state) {
    const auto inhalt = static_cast<Inhalt>(state.range(0));
    zeichnungaufbauen(inhalt);
    stiftbreitenzeigen = static_cast<std::uint8_t>(state.range(2));
    neuzeichnenmessen(state, state.range(1) != 0, static_cast<int>(state.range(0)));
    static const char* namen[] = {"100k solid lines", "100k dashed lines",  "10k hatched polygons",
                                  "10k arcs",         "100k mixed objects", "1M solid lines"};
    state.SetLabel(std::string(namen[state.range(0)]) +
                   (state.range(1) == 0 ? ", whole sheet" : ", a tenth of the sheet") +
                   (state.range(2) ? ", pen widths" : ""));
}

BENCHMARK(BM_Bildaufbau)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_Bildaufbau)
    ->ArgsProduct({{4}, {0, 1}, {0}})
    ->Args({5, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
