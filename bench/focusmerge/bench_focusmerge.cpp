// The depth-of-field composition beside OpenCV's building blocks for the same work on the same
// frames in the same run. Counters are ratios of our time to the peer's ("vs_opencv") or to a
// memcpy of the frame ("vs_memcpy"). Argument "busy" keeps every core busy meanwhile.
//  - Fast: one frame composed onto a first one; peer: cv::Laplacian, cv::boxFilter and a
//    per-pixel select of the sharper sample.
//  - Precise: the same; peer: the window contrasts from cv::integral of the brightness and its
//    square.
//  - findTransform at 2048 wide; peer: cv::matchTemplate (TM_CCOEFF_NORMED) with the same
//    scaled templates.
//  - Window contrasts strip-parallel beside the same strips on one thread in the same iterations
//    ("vs_serial": the one-thread time over the parallel one, at least 0.95 with every core busy).
#include "focuschart.h"
#include "mvedfcreatorthread.h"
#include "mvwindowcontrast.h"

#include "busycores.h"
#include "serialform.h"

#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <benchmark/benchmark.h>
#include <omp.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

cv::Mat matOf(const RkImage* image)
{
    RkPixelLocker lock(const_cast<RkImage*>(image));
    return lock.getMat();
}

QSize sizeOf(int index)
{
    return index == 0 ? QSize(683, 512) : QSize(2048, 1536);
}

// Two frames of one focus series: sharp at the left and at the right.
struct Pair
{
    explicit Pair(const QSize& size)
    {
        const auto chart = focustest::makeChart(size.width(), size.height());
        first.reset(focustest::focusFrame(*chart, {0, 2}, 0));
        second.reset(focustest::focusFrame(*chart, {0, 2}, 2));
    }
    std::unique_ptr<RkImage> first, second;
};

void composeBench(benchmark::State& state, bool precise)
{
    const Pair frames(sizeOf(int(state.range(0))));
    const int d = qBound(5, frames.first->getWidth() / 200, 51);
    std::vector<unsigned char> copy(frames.second->getByteSize());
    cv::Mat grey, detail, smoothed, sharper, sum, squares, mean, meanSq;
    benchsupport::BusyCores busy(state.range(1) != 0);
    double ours = 0, peer = 0, mem = 0;
    for (auto _ : state) {
        MvEdfCreatorThread thread(nullptr, d, d, false, precise);
        thread.compose(new RkImage(*frames.first));
        auto* second = new RkImage(*frames.second);
        const auto t0 = Clock::now();
        thread.compose(second);
        const auto t1 = Clock::now();
        const cv::Mat a = matOf(frames.first.get()), b = matOf(frames.second.get());
        cv::cvtColor(b, grey, cv::COLOR_RGB2GRAY);
        if (precise) {
            cv::integral(grey, sum, squares, CV_64F, CV_64F);
            const cv::Rect inner(0, 0, grey.cols - d, grey.rows - d);
            const cv::Rect shifted(d, d, grey.cols - d, grey.rows - d);
            const cv::Rect right(d, 0, grey.cols - d, grey.rows - d), below(0, d, grey.cols - d, grey.rows - d);
            mean = (sum(shifted) - sum(right) - sum(below) + sum(inner)) / double(d * d);
            meanSq = (squares(shifted) - squares(right) - squares(below) + squares(inner)) / double(d * d);
            cv::sqrt(cv::max(meanSq - mean.mul(mean), 0), mean);
        } else {
            cv::Laplacian(grey, detail, CV_16S, 1);
            detail = cv::abs(detail);
            cv::boxFilter(detail, smoothed, CV_16S, cv::Size(d, d));
        }
        cv::compare(mean.empty() ? smoothed : mean, 0, sharper, cv::CMP_GT);
        cv::Mat result = a.clone();
        b.copyTo(result, sharper.rows == result.rows ? sharper : cv::Mat());
        const auto t2 = Clock::now();
        RkPixelLocker lock(frames.second.get());
        std::memcpy(copy.data(), lock.getData(), copy.size());
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        mem += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
        mean.release();
    }
    state.counters["vs_opencv"] = peerRatio(ours, peer);
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}

void BM_FastCompose(benchmark::State& state)
{
    composeBench(state, false);
}
BENCHMARK(BM_FastCompose)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"size", "busy"})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PreciseCompose(benchmark::State& state)
{
    composeBench(state, true);
}
BENCHMARK(BM_PreciseCompose)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"size", "busy"})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindTransform(benchmark::State& state)
{
    const Pair frames(QSize(2048, 1536));
    MvEdfCreatorThread thread(nullptr, 10, 10, false, true);
    // The peer's templates: the central half of the grey first frame at the same scales.
    cv::Mat greyFirst, greySecond, result;
    cv::cvtColor(matOf(frames.first.get()), greyFirst, cv::COLOR_RGB2GRAY);
    cv::cvtColor(matOf(frames.second.get()), greySecond, cv::COLOR_RGB2GRAY);
    const cv::Mat pattern = greyFirst(cv::Rect(512, 384, 1024, 768)).clone();
    std::vector<cv::Mat> scaled;
    const float e = 1024;
    for (int t = int(e * 0.99f); t <= int(e * 1.01f); ++t) {
        const float r = float(t) / e;
        cv::Mat s;
        cv::resize(pattern, s, cv::Size(int(e * r), int(768 * r)), 0, 0, cv::INTER_AREA);
        scaled.push_back(s);
    }
    benchsupport::BusyCores busy(state.range(0) != 0);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(thread.findTransform(frames.first.get(), frames.second.get()));
        const auto t1 = Clock::now();
        for (const cv::Mat& s : scaled)
            cv::matchTemplate(greySecond, s, result, cv::TM_CCOEFF_NORMED);
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["vs_opencv"] = peerRatio(ours, peer);
    state.counters["templates"] = double(scaled.size());
}
BENCHMARK(BM_FindTransform)->Arg(0)->Arg(1)->ArgNames({"busy"})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowContrastParallel(benchmark::State& state)
{
    const auto chart = focustest::makeChart(2048, 1536);
    MvWindowContrast contrast;
    // The integrals' buffers are made by the first run.
    contrast.compute(chart.get(), 10);
    benchsupport::BusyCores busy(state.range(0) != 0);
    timeOpenMpBesideSerialForm(state, omp_get_max_threads(), true, [&] { contrast.compute(chart.get(), 10); });
}
BENCHMARK(BM_WindowContrastParallel)->Arg(0)->Arg(1)->ArgNames({"busy"})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
