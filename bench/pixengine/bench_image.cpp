// Per-frame image work at a camera's full size: copies, resizes, composition and flips.
#include "busycores.h"
#include "peertimes.h"
#include "rkimage.h"
#include "rkpixengine.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPolygon>
#include <QTransform>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 2448;
constexpr int kHeight = 2048;

RkImage::BitDepth depthArg(const benchmark::State& state)
{
    return state.range(0) == 16 ? RkImage::Depth16 : RkImage::Depth8;
}

RkImage frame(int channels, RkImage::BitDepth depth, int width = kWidth, int height = kHeight)
{
    RkImage img(width, height, channels, depth);
    img.fillColor(120, 60, 200);
    if (channels == 4)
        img.fillAlpha(0.5f);
    return img;
}

void BM_ConstructFromPaddedRows(benchmark::State& state)
{
    const std::vector<unsigned char> rows(std::size_t(kWidth) * 3 * kHeight, 77);
    for (auto _ : state) {
        RkImage img(kWidth, kHeight, 3, RkImage::Depth8, rows.data(), 1);
        benchmark::DoNotOptimize(img.isNull());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(rows.size()));
}
BENCHMARK(BM_ConstructFromPaddedRows)->Unit(benchmark::kMillisecond);

void BM_GetQImage(benchmark::State& state)
{
    const RkImage img = frame(3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(img.getQImage().constBits());
}
BENCHMARK(BM_GetQImage)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The view's picture of a 1920 x 1080 frame at its fitted size, reduced straight into the
// RGB32 picture that is drawn, beside the reduction into the frame's format, its 8-bit QImage and
// Qt's conversion to RGB32 in the same iterations: vs_reduce_and_convert is that time over ours.
// Arguments: bits, output width and height.
void BM_ViewReductionToScreen(benchmark::State& state)
{
    RkImage src(1920, 1080, 3, depthArg(state));
    src.fillColor(120, 60, 200);
    const int width = int(state.range(1));
    const int height = int(state.range(2));
    QImage view(width, height, QImage::Format_RGB32);
    RkImage reduced(width, height, 3, depthArg(state));
    RkPixEngine* engine = RkPixEngine::getInstance();
    const PeerTimes t = timeBesidePeer(
        state, [&] { benchmark::DoNotOptimize(engine->reduceToView(&src, view)); },
        [&] {
            engine->resizeImage(&src, &reduced, 0);
            benchmark::DoNotOptimize(reduced.getQImage().convertToFormat(QImage::Format_RGB32).constBits());
        });
    state.counters["vs_reduce_and_convert"] = peerRatio(t.peer, t.ours);
}
BENCHMARK(BM_ViewReductionToScreen)->Args({8, 1670, 940})->Args({16, 1670, 940})->UseManualTime()->Unit(benchmark::kMillisecond);

// Shrinking to a preview (area) and enlarging a region (bilinear).
void BM_ResizeShrink(benchmark::State& state)
{
    const RkImage src = frame(3, depthArg(state));
    RkImage dst(kWidth / 4, kHeight / 4, 3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->resizeImage(&src, &dst, 0));
}
BENCHMARK(BM_ResizeShrink)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The live view's reductions of a 1920 x 1080 frame into its own format through the processor:
// the raw thumbnail (320 x 180, read by the histogram, the navigator and in proxy mode the pipe)
// and one at about a fitted view's scale (1397 x 786; the view itself takes the screen's format,
// BM_ViewReductionToScreen), beside OpenCV's area reduction of the same size of a frame like it
// (its default threads) in the same iterations. vs_opencv_area is OpenCV's time over ours.
// Arguments: bits, output width and height.
void BM_LiveReduction(benchmark::State& state)
{
    RkImage src(1920, 1080, 3, depthArg(state));
    src.fillColor(120, 60, 200);
    const cv::Size size(int(state.range(1)), int(state.range(2)));
    RkImage dst(size.width, size.height, 3, depthArg(state));
    const cv::Mat source(1080, 1920, state.range(0) == 16 ? CV_16UC3 : CV_8UC3, cv::Scalar(120, 60, 200));
    cv::Mat peer;
    const PeerTimes t = timeBesidePeer(
        state, [&] { benchmark::DoNotOptimize(RkPixEngine::getInstance()->resizeImage(&src, &dst, 0)); },
        [&] { cv::resize(source, peer, size, 0, 0, cv::INTER_AREA); });
    state.counters["vs_opencv_area"] = peerRatio(t.peer, t.ours);
}
BENCHMARK(BM_LiveReduction)
    ->Args({8, 320, 180})
    ->Args({16, 320, 180})
    ->Args({8, 1397, 786})
    ->Args({16, 1397, 786})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The view's reduction beside one busy thread per core, with OpenCV's threads as they are and
// limited to one in the same iterations: the reduction runs on the calling thread alone, so
// vs_serial, the one-thread time over the other, reads about 1.
void BM_LiveReductionBusy(benchmark::State& state)
{
    RkImage src(1920, 1080, 3, RkImage::Depth8);
    src.fillColor(120, 60, 200);
    RkImage dst(1397, 786, 3, RkImage::Depth8);
    const benchsupport::BusyCores busy(true);
    const int threads = cv::getNumThreads();
    timeBesideSerialForm(state, threads, true, [&](int team) {
        cv::setNumThreads(team);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->resizeImage(&src, &dst, 0));
        const auto t1 = Clock::now();
        cv::setNumThreads(threads);
        return seconds(t0, t1);
    });
}
BENCHMARK(BM_LiveReductionBusy)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResizeEnlargeRegion(benchmark::State& state)
{
    RkImage src = frame(3, depthArg(state));
    src.setRoi(1000, 800, 400, 300);
    RkImage dst(1600, 1200, 3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->resizeImage(&src, &dst, state.range(1)));
}
BENCHMARK(BM_ResizeEnlargeRegion)->Args({8, 0})->Args({8, 2})->Args({16, 0})->Unit(benchmark::kMillisecond);

void BM_PasteCopy(benchmark::State& state)
{
    const RkImage src = frame(3, depthArg(state), 1200, 1000);
    RkImage dst = frame(3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->pasteImage(&src, &dst, 600, 500));
}
BENCHMARK(BM_PasteCopy)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// A full-frame overlay blended by its alpha, as the mask filter does on every frame.
void BM_BlendOverlay(benchmark::State& state)
{
    const RkImage overlay = frame(4, depthArg(state));
    RkImage dst = frame(state.range(1), depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->blendImage(&dst, &overlay, 0, 0));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_BlendOverlay)->Args({8, 3})->Args({16, 3})->Args({8, 1})->Unit(benchmark::kMillisecond);

void BM_FlipRowsInPlace(benchmark::State& state)
{
    RkImage img = frame(3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->flipImage(1, &img));
}
BENCHMARK(BM_FlipRowsInPlace)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_FlipColumnsInPlace(benchmark::State& state)
{
    RkImage img = frame(3, depthArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->flipImage(0, &img));
}
BENCHMARK(BM_FlipColumnsInPlace)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_FillPolygonMask(benchmark::State& state)
{
    RkImage mask(kWidth, kHeight, 1, depthArg(state));
    const QPolygon outline({QPoint(100, 100), QPoint(2300, 300), QPoint(2000, 1900), QPoint(300, 1700)});
    const float one[4] = {1, 1, 1, 0};
    for (auto _ : state) {
        mask.fillColor(0, 0, 0);
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->fillPolygon(&mask, outline, QTransform(), one));
    }
}
BENCHMARK(BM_FillPolygonMask)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
