// The A3 sheet that the redraw benchmarks draw on, in the middle of the
// world, and the timed redraw of every object onto a 1920 x 1080 back buffer,
// the whole sheet in view or a tenth of it.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstdint>

#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "render/bildaufbau.h"

namespace blattbench {

constexpr int bildbreite = 1920, bildhoehe = 1080;
constexpr double welt = 10000, blattbreite_ = 420, blatthoehe_ = 297;
constexpr double blattlinks_ = (welt - blattbreite_) / 2, blattoben_ = (welt - blatthoehe_) / 2;

inline void neuzeichnenmessen(benchmark::State& state, bool zehntel) {
    const double ganz_ = std::max(blattbreite_ / bildbreite, blatthoehe_ / bildhoehe);
    const double zoom = zehntel ? ganz_ / 10 : ganz_;
    const auto scrollx = static_cast<std::int32_t>(welt / 2 - bildbreite * zoom / 2);
    const auto scrolly = static_cast<std::int32_t>(welt / 2 - bildhoehe * zoom / 2);
    QImage puffer(bildbreite, bildhoehe, QImage::Format_BGR888);
    for (auto _ : state) {
        puffer.fill(Qt::white);
        platform::ImageCanvas c(puffer, platform::TargetKind::BackBuffer);
        objektbereichzeichnen(c, 0, objektanzahl, scrollx, scrolly, bildbreite, bildhoehe, 0, 0,
                              bildbreite, bildhoehe, zoom, 1);
        benchmark::DoNotOptimize(puffer.constBits());
    }
}

}  // namespace blattbench
