// Cost of one whole-view redraw into the 1920 x 1080 back buffer of the
// filled kinds that go through scratch pictures: 1,000 gradients of every
// type (a tenth of them transparent), 200 pictures of 256 x 256 pixels (half
// of them turned) and 50 metafiles (half of them turned), on an A3 sheet.
// Drawn with the whole sheet in view and zoomed to a tenth of it, where the
// turned pictures are cropped to what shows.
// Targets: under 250 ms per frame for the whole sheet and zoomed alike
// (gradients cost a bounded number of bands; turned pictures never raster
// more than the target shows, so zooming in does not make a frame dearer).
#include <benchmark/benchmark.h>

#include "blattbench.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "../tests/platform/emfbau.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/zeichentest.h"

namespace {

using namespace blattbench;

std::mt19937& zufall() {
    static std::mt19937 z(20240612);
    return z;
}
double gleich(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(zufall());
}
int ganz(int a, int b) {
    return std::uniform_int_distribution<int>(a, b)(zufall());
}

std::int32_t neu(TObjektart art) {
    const std::int32_t slot = objektanhaengen(art);
    undoneuesobjekt(slot);
    return slot;
}

void verlaufanlegen(double mx, double my, double r) {
    Tpolygondaten& d = *polygonsatz(neu(oaVerlauf));
    const int art = ganz(1, 7);
    auto punkt = [&](double x, double y) {
        d.x.push_back(x);
        d.y.push_back(y);
    };
    auto ring = [&](double cx, double cy, double rr, int n) {
        for (int i = 0; i < n; ++i) {
            const double w = 2 * std::numbers::pi * i / n;
            punkt(cx + rr * std::cos(w), cy + rr * std::sin(w));
        }
    };
    switch (art) {
        case 1:
            punkt(mx - r, my), punkt(mx + r, my), punkt(mx + r, my + r);
            break;
        case 2:
            for (double f : {1.0, 0.3})
                punkt(mx - r * f, my - r * f), punkt(mx + r * f, my - r * f),
                    punkt(mx + r * f, my + r * f), punkt(mx - r * f, my + r * f);
            break;
        case 6:
            ring(mx, my, r, 36), ring(mx, my, r / 5, 36);
            break;
        case 7:
            punkt(mx - r, my - r), punkt(mx + r, my - r), punkt(mx + r, my + r),
                punkt(mx - r, my + r);
            punkt(mx, my - r / 3), punkt(mx + r / 3, my + r / 3), punkt(mx - r / 3, my + r / 3);
            punkt(0, 0);
            d.zweitanzahl = 4;
            break;
        default:
            ring(mx, my, r, 36), punkt(mx, my);
            break;
    }
    d.anzahl = static_cast<std::uint16_t>(d.x.size());
    d.x.push_back(d.x.back());
    d.y.push_back(d.y.back());
    d.farbe = ganz(0, 0xFFFFFF);
    d.zweitfarbe = ganz(0, 0xFFFFFF);
    d.verlaufart = static_cast<std::uint8_t>(art + (ganz(0, 1) ? 50 : 0));
    d.transparenz = ganz(0, 9) == 0 ? 128 : 0;
    d.planteil = d.folie = 1;
}

void zeichnungaufbauen() {
    static bool gebaut = false;
    if (gebaut) return;
    modell_init();
    zeichentest_init();
    bitmapszeigen = verlaeufezeigen = flaechenzeigen = 1;
    transparenzzeigen = 1;
    undoschrittbeginnen();
    auto x = [] { return gleich(blattlinks_, blattlinks_ + blattbreite_); };
    auto y = [] { return gleich(blattoben_, blattoben_ + blatthoehe_); };
    for (int i = 0; i < 1000; ++i) verlaufanlegen(x(), y(), gleich(2, 12));
    QImage bild(256, 256, QImage::Format_BGR888);
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) bild.setPixelColor(i, j, QColor(i, j, (i + j) / 2));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    for (int i = 0; i < 200; ++i) {
        TBitmapdaten& d = *bitmapsatz(neu(oaBitmap));
        d.bild = png;
        const double s = gleich(10, 40), w = i % 2 ? gleich(0.1, 1.5) : 0;
        d.x1 = x(), d.y1 = y();
        d.x2 = d.x1 + s * std::cos(w), d.y2 = d.y1 + s * std::sin(w);
        d.x3 = d.x1 - s * std::sin(w), d.y3 = d.y1 + s * std::cos(w);
        d.planteil = d.folie = 1;
    }
    Emfbau e(80, 60);
    e.stift(0xC00000, 2);
    e.linie({{4, 4}, {76, 4}, {76, 56}});
    e.pinsel(0x00A000);
    e.polygon({{8, 12}, {40, 12}, {24, 40}});
    e.text(44, 14, QStringLiteral("Ab"), 18, 0x800080);
    const QByteArray emf = e.bytes();
    for (int i = 0; i < 50; ++i) {
        TMetafiledaten& d = *metafilesatz(neu(oaMetafile));
        d.metafile = emf;
        const double s = gleich(10, 30), w = i % 2 ? gleich(0.1, 1.5) : 0;
        d.x1 = x(), d.y1 = y();
        d.x2 = d.x1 + s * std::cos(w), d.y2 = d.y1 + s * std::sin(w);
        d.x3 = d.x1 - 0.75 * s * std::sin(w), d.y3 = d.y1 + 0.75 * s * std::cos(w);
        d.planteil = d.folie = 1;
    }
    gebaut = true;
}

// Argument: 0 = whole sheet, 1 = a tenth of it.
void BM_Bilder(benchmark::State& state) {
    zeichnungaufbauen();
    neuzeichnenmessen(state, state.range(0) != 0);
    state.SetLabel(state.range(0) == 0 ? "whole sheet" : "a tenth of the sheet");
}

BENCHMARK(BM_Bilder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
