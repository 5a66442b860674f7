// The histogram of a 320 x 240 thumbnail and its resampling onto the drawing's 130 columns,
// beside cv::calcHist of the same three channels in the same run ("vs_opencv").
#include "focuschart.h"
#include "mvhistogramdata.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_HistogramAndResampling(benchmark::State& state)
{
    const auto thumbnail = focustest::makeChart(320, 240);
    RkPixelLocker lock(thumbnail.get());
    const cv::Mat mat = lock.getMat();
    MvHistogramData data;
    cv::Mat hist[3];
    const int size = 256;
    // OpenCV leaves the upper bound out of the range, so 256 is needed to count the value 255; the
    // 256 bins are then one value wide.
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        data.count(thumbnail.get());
        data.resample(130);
        benchmark::DoNotOptimize(data.columnValue(0, 0));
        const auto t1 = Clock::now();
        // One call per channel gives three separate histograms; naming all three channels in one
        // call would ask for a single joint one.
        for (int c = 0; c < 3; ++c)
            cv::calcHist(&mat, 1, &c, cv::Mat(), hist[c], 1, &size, ranges);
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        // Only the span t0 to t1 is reported as the benchmark's time, so the peer's work stays out
        // of it.
        state.SetIterationTime(seconds(t0, t1));
    }
    // Ratio of the summed times: 30 us against 60 us gives 0.5, below 1 when ours is faster.
    state.counters["vs_opencv"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_HistogramAndResampling)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
