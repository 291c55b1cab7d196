// The A3 sheet that the redraw benchmarks draw on, in the middle of the
// world, and the timed redraw of every object onto a 1920 x 1080 back buffer,
// the whole sheet in view or a tenth of it.
#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"
#include "render/renderzustand.h"

namespace blattbench {

constexpr int bildbreite = 1920, bildhoehe = 1080;
constexpr double welt = 10000, blattbreite_ = 420, blatthoehe_ = 297;
constexpr double blattlinks_ = (welt - blattbreite_) / 2, blattoben_ = (welt - blatthoehe_) / 2;

// inhalt tells the drawings of one benchmark apart.
inline void neuzeichnenmessen(benchmark::State& state, bool zehntel, int inhalt = 0) {
    const double ganz_ = std::max(blattbreite_ / bildbreite, blatthoehe_ / bildhoehe);
    const double zoom = zehntel ? ganz_ / 10 : ganz_;
    const auto scrollx = static_cast<std::int32_t>(welt / 2 - bildbreite * zoom / 2);
    const auto scrolly = static_cast<std::int32_t>(welt / 2 - bildhoehe * zoom / 2);
    QImage puffer(bildbreite, bildhoehe, QImage::Format_BGR888);
    // Two frames untimed: the first after a change of the drawing builds the
    // spatial index and meets every text once, the second keeps the pixels
    // of the texts met again; the redraws of an unchanged view after them
    // are timed. The two show as counters, as the benchmark's first run of
    // its drawing measured them (later runs find the caches warm).
    static std::map<std::array<int, 3>, std::array<double, 2>> ersteframes;
    std::array<double, 2> frames{};
    for (double& ms : frames) {
        QElapsedTimer uhr;
        uhr.start();
        puffer.fill(Qt::white);
        platform::ImageCanvas c(puffer, platform::TargetKind::BackBuffer);
        objektbereichzeichnen(c, 0, objektanzahl, scrollx, scrolly, bildbreite, bildhoehe, 0, 0,
                              bildbreite, bildhoehe, zoom, 1);
        ms = uhr.nsecsElapsed() / 1e6;
    }
    const auto& erste =
        ersteframes.emplace(std::array<int, 3>{inhalt, zehntel, stiftbreitenzeigen}, frames)
            .first->second;
    state.counters["frame1_ms"] = erste[0];
    state.counters["frame2_ms"] = erste[1];
    for (auto _ : state) {
        puffer.fill(Qt::white);
        platform::ImageCanvas c(puffer, platform::TargetKind::BackBuffer);
        objektbereichzeichnen(c, 0, objektanzahl, scrollx, scrolly, bildbreite, bildhoehe, 0, 0,
                              bildbreite, bildhoehe, zoom, 1);
        benchmark::DoNotOptimize(puffer.constBits());
    }
    // What the last frame drew: a loop that drew nothing shows 0.
    std::int64_t gemalt = 0;
    for (int y = 0; y < bildhoehe; ++y) {
        const uchar* z = puffer.constScanLine(y);
        for (int x = 0; x < 3 * bildbreite; x += 3) gemalt += (z[x] & z[x + 1] & z[x + 2]) != 255;
    }
    state.counters["Bildpunkte"] = static_cast<double>(gemalt);
    if (gemalt == 0) state.SkipWithError("the frame drew nothing");
}

}  // namespace blattbench
