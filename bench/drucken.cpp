// A 1:1 raster print of an A3 drawing of 100,000 lines onto a 600-dpi A4
// printer that drops its pages, in 8 MByte bands: the seconds of the job and
// the largest scratch picture. Target: under 3 s.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "model/anwaehlbar.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "render/drucken.h"
#include "render/zeichentest.h"

// Builds a model of random lines on a sheet centred in the world, installs a fake printer and
// times a single call of the print routine. Everything passes through global state: sheet, pens,
// layer and print settings must be in place before the lines are added and the job starts. The
// results come from the printer's call counter and the print module's scratch maximum.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The sheet question is answered Yes.
    platform::setMessageBackend(
        [](const platform::MessageRequest&) { return platform::MsgResult::Yes; });
    modell_init();
    zeichentest_init();
    linienzeigen = 1;
    for (int p = 1; p <= 5; ++p) stiftbreiten[p] = 1300 * p;
    aktplanteil = aktfolie = 1;
    aktivefolie[1] = 1;
    weltbreite = welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlinks = (weltbreite - blattbreite) / 2;
    blattoben = (welthoehe - blatthoehe) / 2;
    zeichnungsmassstab = 100;
    undoschrittbeginnen();
    std::mt19937 z(20240611);
    // Both ranges are read from the sheet globals here, so the sheet must be placed first: x runs
    // from 4790 to 5210, y from 4851.5 to 5148.5.
    std::uniform_real_distribution<double> x(blattlinks, blattlinks + blattbreite);
    std::uniform_real_distribution<double> y(blattoben, blattoben + blatthoehe);
    for (int i = 0; i < 100000; ++i) {
        const double x1 = x(z), y1 = y(z);
        // A second draw of 5000 gives an offset of (5000 - 4790) / 10 = 21. Offsets are not
        // negative, so lines near the right or lower edge may end beyond the sheet.
        linieanfuegen(0, x1, y1, x1 + (x(z) - blattlinks) / 10, y1 + (y(z) - blattoben) / 10);
        undoneuesobjekt(objektanzahl);
        liniensatz(objektanzahl)->stift = static_cast<std::uint8_t>(1 + i % 5);
        liniensatz(objektanzahl)->planteil = 1;
        liniensatz(objektanzahl)->folie = 1;
    }
    auto drucker = std::make_unique<platform::FakePrinter>(210, 297, 600, 5, 5);
    drucker->keepPages = false;
    // Taken before the move empties the pointer; the counter must be read through it before the
    // printer is replaced at the end.
    platform::FakePrinter& p = *drucker;
    platform::setCurrentPrinter(std::move(drucker));
    druckmethode = 2;
    drucksegmente = 2;
    schnittmarken = 1;
    const auto start = std::chrono::steady_clock::now();
    zeichnungdrucken();
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sheets: %d, seconds: %.3f, largest scratch: %lld bytes (%.2f MByte)\n",
                p.calls / 2, sekunden, static_cast<long long>(druckpuffermaximum()),
                druckpuffermaximum() / 1e6);
    platform::setCurrentPrinter(nullptr);
    return 0;
}
