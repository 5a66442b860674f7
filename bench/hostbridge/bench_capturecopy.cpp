// The capture thread's copy and colour swap of a full HD frame, as a ratio to OpenCV's
// cvtColor RGB to BGR of the same frame into a preallocated image (counter "cvtColor").
#include "capturecopy.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Times the peer first, as the best of 20 rounds, then the copy as the mean over the benchmark
// loop, both on the same source bytes. The counter is the second over the first, so a value below
// 1 means the copy is faster.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The target already has the right size and type, so cvtColor allocates no image inside the timed
// part.
double cvtColorSeconds(const cv::Mat& rgb, cv::Mat& bgr)
{
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void BM_CaptureCopySwap(benchmark::State& state)
{
    // Keeps OpenCV to one thread, and must precede the peer's measurement.
    cv::setNumThreads(1);
    std::vector<uint8_t> source(size_t(kWidth) * kHeight * 3);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 13);
    std::vector<uint8_t> target(source.size());
    // Wraps the source bytes without copying, so the vector must outlive this header.
    cv::Mat rgb(kHeight, kWidth, CV_8UC3, source.data());
    cv::Mat bgr(kHeight, kWidth, CV_8UC3);
    const double peer = cvtColorSeconds(rgb, bgr);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CopyFrameToDib(target.data(), source.data(), source.size(), 24);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The lower bound of 1 prevents a division by zero.
    const double perFrame = took.count() / double(std::max<int64_t>(1, state.iterations()));
    state.counters["cvtColor"] = perFrame / peer;
}
BENCHMARK(BM_CaptureCopySwap)->Unit(benchmark::kMillisecond);

} // namespace
