// The processing filters' work: the pass over the eight filters before every frame while nothing
// changed (against a memcpy of a 1920 x 1200 16-bit frame, the least a frame costs), and the
// black level measured in half of a 1920 x 1080 RGB result image (against OpenCV's minMaxLoc on
// the same region) in the same iterations.

#include "benchfakecamera.h"
#include "processing/filter/filterblackbalance.h"
#include "processing/filter/processingfilter.h"
#include "processing/imageprocessinginterface.h"
#include "processing/resultimage.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstring>
#include <vector>

namespace {

const char* const kGuid = "Bench::Filters::1";
const FakeSensor kSensor{4, 12, 1920, 1200};

void BM_FiltersBeforeAFrameUnchanged(benchmark::State& state)
{
    BenchFakeCamera bench(kGuid, &kSensor);
    if (!bench.camera) {
        state.SkipWithError("the fake camera does not open");
        return;
    }
    ImageProcessingInterface& adapter = *bench.camera->adapter();
    ProcessingParameterValues values;
    values.state.saturation = 0.3;
    values.state.contrast = 0.2;
    values.state.sharpness = 0.1;
    std::vector<uint16_t> frame(static_cast<std::size_t>(kSensor.width) * kSensor.height, 1000);
    std::vector<uint16_t> copy(frame.size());
    auto applyAll = [&] {
        ProcessingLockGuard lock(adapter);
        for (const auto& filter : adapter.filters())
            benchmark::DoNotOptimize(filter->apply(values, 0, nullptr));
    };
    // The first pass programs the facade; the measured ones find nothing changed.
    applyAll();
    double ours = 0, mem = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        applyAll();
        ours += seconds(t0, Clock::now());
        t0 = Clock::now();
        std::memcpy(copy.data(), frame.data(), frame.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
        mem += seconds(t0, Clock::now());
    }
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_FiltersBeforeAFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_BlackLevelRgb8(benchmark::State& state)
{
    constexpr uint32_t kWidth = 1920;
    constexpr uint32_t kHeight = 1080;
    ResultImage image(nullptr);
    if (image.allocateMemory(kWidth, kHeight, 2, 0, nullptr) < 0) {
        state.SkipWithError("no memory");
        return;
    }
    auto* pixels = static_cast<uint8_t*>(image.data());
    for (std::size_t i = 0; i < static_cast<std::size_t>(kWidth) * kHeight * 3; ++i)
        pixels[i] = static_cast<uint8_t>(((i * 2654435761u) >> 20) % 200);
    // Columns 480 to 1439 and rows 270 to 809, as the measurement rounds the region.
    const double region[4] = {0.25, 0.25, 0.5, 0.5};
    const cv::Mat all(kHeight, kWidth * 3, CV_8UC1, pixels);
    const cv::Mat part = all(cv::Rect(480 * 3, 270, 960 * 3, 540));
    double ours = 0, opencv = 0;
    for (auto _ : state) {
        double level = 0;
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(FilterBlackBalance::calcBlackBalance(image, region, level));
        benchmark::DoNotOptimize(level);
        ours += seconds(t0, Clock::now());
        double low = 0, high = 0;
        t0 = Clock::now();
        cv::minMaxLoc(part, &low, &high);
        benchmark::DoNotOptimize(high);
        opencv += seconds(t0, Clock::now());
    }
    state.counters["vs_opencv"] = peerRatio(ours, opencv);
}
BENCHMARK(BM_BlackLevelRgb8)->Unit(benchmark::kMicrosecond);

} // namespace
