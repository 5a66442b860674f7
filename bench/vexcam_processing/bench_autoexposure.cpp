// The exposure controllers' work on one live frame: the histogram controller's measurement and
// regulation step, and the white-point controller's step, on 1920 x 1200 result images, each
// against a memcpy of the whole frame in the same iterations.

#include "processing/autoexposure/cp29control.h"
#include "processing/autoexposure/whitepointcontrol.h"
#include "processing/resultimage.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1200;

// A textured mid-grey result image of the format.
void fillImage(ResultImage& image, int32_t format)
{
    image.allocateMemory(kWidth, kHeight, format, 0, nullptr);
    image.info().exposureTimeUsec = 10000;
    image.info().gain = 1.0;
    auto* bytes = static_cast<uint8_t*>(image.data());
    for (std::size_t i = 0; i < image.bufferSize(); ++i)
        bytes[i] = static_cast<uint8_t>(80 + ((i * 2654435761u) >> 20) % 96);
}

double copyFrame(const ResultImage& image, std::vector<uint8_t>& target)
{
    const auto t0 = Clock::now();
    std::memcpy(target.data(), image.data(), image.bufferSize());
    benchmark::ClobberMemory();
    return seconds(t0, Clock::now());
}

// Argument: output format (1 raw Bayer 16-bit, 2 RGB 8-bit, 5 grey 16-bit).
void BM_HistogramControlStep(benchmark::State& state)
{
    ResultImage image(nullptr);
    fillImage(image, static_cast<int32_t>(state.range(0)));
    std::vector<uint8_t> copy(image.bufferSize());
    CP29Limits limits;
    limits.minExposureUs = 10;
    limits.maxExposureUs = 1000000;
    limits.maxGain = 16.0;
    CP29Control control(10000, 1.0, limits);
    const double whole[4] = {0, 0, 1, 1};
    double ours = 0, mem = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (control.measure(image, whole, 70, 20, 10, 1000000, 1.0, 16.0, 1.0) == 0)
            control.regulate();
        int32_t status = 0;
        control.getStatus(status);
        benchmark::DoNotOptimize(status);
        ours += seconds(t0, Clock::now());
        mem += copyFrame(image, copy);
    }
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_HistogramControlStep)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// The white-point step over its default centre region of an RGB 8-bit image.
void BM_WhitePointControlStep(benchmark::State& state)
{
    ResultImage image(nullptr);
    fillImage(image, 2);
    std::vector<uint8_t> copy(image.bufferSize());
    double ours = 0, mem = 0;
    for (auto _ : state) {
        WhitePointControl control;
        control.reset();
        int32_t exposureUs = 0;
        double gain = 0.0;
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(control.control(image.data(), kWidth, kHeight, 2, 255.0, 0.0, 10000, 1.0,
                                                 exposureUs, gain));
        ours += seconds(t0, Clock::now());
        mem += copyFrame(image, copy);
    }
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_WhitePointControlStep)->Unit(benchmark::kMicrosecond);

} // namespace
