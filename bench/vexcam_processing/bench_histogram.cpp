// The first histogram read of a 4000 x 3000 result image (the counting runs on the reader's
// thread), against OpenCV's histogram over the same sampled grid of the same frame.

#include "Vexcam.h"
#include "processing/histogram.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kWidth = 4000;
constexpr uint32_t kHeight = 3000;

const std::vector<uint16_t>& frame()
{
    // Large enough for three 16-bit samples a pixel; every format reads its own part.
    static const std::vector<uint16_t> pixels = [] {
        std::vector<uint16_t> data(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
        return data;
    }();
    return pixels;
}

// Arguments: output format (1 raw colour, 2 RGB24, 5 grey16).
void BM_HistogramFirstRead(benchmark::State& state)
{
    const int32_t format = static_cast<int32_t>(state.range(0));
    const int32_t mode = format == 1 ? Histogram::ModeRawColour : format == 2 ? Histogram::ModeRgb : Histogram::ModeGrey;
    const uint32_t id = format == 5 ? ParameterIdImageProcessingHistogramGrey : ParameterIdImageProcessingHistogramRed;
    const double full[4] = {0, 0, 1, 1};
    int32_t bins[256];
    const uint16_t* pixels = frame().data();
    for (auto _ : state) {
        Histogram histogram(pixels, kWidth, kHeight, format, 0);
        histogram.setHistogramRoi(full, 0, 4);
        benchmark::DoNotOptimize(histogram.getHistogram(id, bins, 0, 256, mode));
    }
}
BENCHMARK(BM_HistogramFirstRead)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// The peer: cv::calcHist of 16-bit samples over the same grid (every 39th column, 29th row).
void BM_OpenCvHistogramSameGrid(benchmark::State& state)
{
    const cv::Mat image(kHeight, kWidth, CV_16U, const_cast<uint16_t*>(frame().data()));
    cv::Mat grid;
    for (auto _ : state) {
        cv::resize(image, grid, cv::Size(kWidth / 39, kHeight / 29), 0, 0, cv::INTER_NEAREST);
        const int channels[] = {0};
        const int size[] = {256};
        const float range[] = {0, 65536};
        const float* ranges[] = {range};
        cv::Mat histogram;
        cv::calcHist(&grid, 1, channels, cv::Mat(), histogram, 1, size, ranges);
        benchmark::DoNotOptimize(histogram.data);
    }
}
BENCHMARK(BM_OpenCvHistogramSameGrid)->Unit(benchmark::kMicrosecond);

} // namespace
