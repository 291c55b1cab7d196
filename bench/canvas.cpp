// Canvas drawing speed: a redraw of a large drawing puts about 100,000 lines
// onto a 1920 x 1080 24-bit screen image. One iteration is one such frame;
// the target is below 60 ms per frame for solid one-pixel lines.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/canvas.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kLines = 100000;

// Random end points; short lines stay within maxLength pixels of their start
// (0: anywhere on the image).
std::vector<QPoint> endPoints(int maxLength) {
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
    std::uniform_int_distribution<int> d(-maxLength, maxLength);
    std::vector<QPoint> pts;
    pts.reserve(2 * kLines);
    for (int i = 0; i < kLines; ++i) {
        const QPoint a(x(gen), y(gen));
        pts.push_back(a);
        pts.push_back(maxLength ? a + QPoint(d(gen), d(gen)) : QPoint(x(gen), y(gen)));
    }
    return pts;
}

void drawLines(benchmark::State& state, int maxLength, platform::PenMode mode) {
    const std::vector<QPoint> pts = endPoints(maxLength);
    QImage img(kWidth, kHeight, QImage::Format_BGR888);
    img.fill(Qt::white);
    platform::ImageCanvas canvas(img, platform::TargetKind::BackBuffer);
    canvas.setPen({platform::rgb(20, 40, 200), 1, platform::PenStyle::Solid, mode});
    for (auto _ : state) {
        for (std::size_t i = 0; i < pts.size(); i += 2) {
            canvas.moveTo(pts[i].x(), pts[i].y());
            canvas.lineTo(pts[i + 1].x(), pts[i + 1].y());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LinesAcrossTheImage(benchmark::State& s) {
    drawLines(s, 0, platform::PenMode::Copy);
}
void BM_ShortLines(benchmark::State& s) {
    drawLines(s, 40, platform::PenMode::Copy);
}
void BM_ShortLinesXor(benchmark::State& s) {
    drawLines(s, 40, platform::PenMode::Xor);
}

// One polyline of 100,000 short steps, as the hatch and curve drawers hand
// over long runs.
void BM_Polyline(benchmark::State& state) {
    std::mt19937 gen(1);
    std::uniform_int_distribution<int> step(-20, 20);
    std::vector<QPoint> pts{QPoint(kWidth / 2, kHeight / 2)};
    for (int i = 0; i < kLines; ++i) {
        const QPoint p = pts.back() + QPoint(step(gen), step(gen));
        pts.push_back(QPoint(std::clamp(p.x(), 0, kWidth - 1), std::clamp(p.y(), 0, kHeight - 1)));
    }
    QImage img(kWidth, kHeight, QImage::Format_BGR888);
    img.fill(Qt::white);
    platform::ImageCanvas canvas(img, platform::TargetKind::BackBuffer);
    for (auto _ : state) {
        canvas.polyline(pts);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// 10,000 small outlined triangles, as the area and gradient drawers produce.
void BM_FilledTriangles(benchmark::State& state) {
    const std::vector<QPoint> pts = endPoints(20);
    QImage img(kWidth, kHeight, QImage::Format_BGR888);
    img.fill(Qt::white);
    platform::ImageCanvas canvas(img, platform::TargetKind::BackBuffer);
    canvas.setBrushColor(platform::rgb(200, 100, 0));
    for (auto _ : state) {
        for (std::size_t i = 0; i < 20000; i += 2) {
            const QPoint tri[3] = {pts[i], pts[i + 1], pts[i] + QPoint(15, 5)};
            canvas.polygon(tri);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

BENCHMARK(BM_LinesAcrossTheImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortLinesXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledTriangles)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
