// White balance measured on a 1920 x 1200 12-bit Bayer frame: the pipette on a 200 x 200 region
// and the automatic search over the grid of squares, each against a memcpy of the same pixels
// (row by row, as they lie in the frame) in the same iterations.

#include "common/utils/internimage.h"
#include "processing/manualwhitebalance.h"
#include "processing/whitebalancesearch.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

// Mid-grey levels with some texture, far from black and full scale.
void fillFrame(InternImage& frame)
{
    frame.createImage(kWidth, kHeight, 12, 0, nullptr);
    auto* pixels = static_cast<uint16_t*>(frame.getPixelData());
    for (std::size_t i = 0; i < static_cast<std::size_t>(kWidth) * kHeight; ++i)
        pixels[i] = static_cast<uint16_t>(1200 + ((i * 2654435761u) >> 20) % 1600);
}

// The region's rows copied into a reused buffer.
double copyRegion(const InternImage& frame, const WhitebalanceRegion& r, std::vector<uint16_t>& target)
{
    const auto* pixels = static_cast<const uint16_t*>(frame.getPixelData());
    const auto t0 = Clock::now();
    for (uint32_t y = 0; y < r.height; ++y)
        std::memcpy(target.data() + static_cast<std::size_t>(y) * r.width,
                    pixels + static_cast<std::size_t>(r.y + y) * kWidth + r.x, r.width * sizeof(uint16_t));
    benchmark::ClobberMemory();
    return seconds(t0, Clock::now());
}

void BM_WhiteBalanceCalcRegion200(benchmark::State& state)
{
    InternImage frame;
    fillFrame(frame);
    const WhitebalanceRegion region{860, 500, 200, 200};
    std::vector<uint16_t> copy(static_cast<std::size_t>(region.width) * region.height);
    double ours = 0, mem = 0;
    for (auto _ : state) {
        double gains[3] = {1.0, 1.0, 1.0};
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ManualWhitebalance::calc(&frame, region, gains, false));
        ours += seconds(t0, Clock::now());
        mem += copyRegion(frame, region, copy);
    }
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_WhiteBalanceCalcRegion200)->Unit(benchmark::kMicrosecond);

void BM_WhiteBalanceSearch(benchmark::State& state)
{
    InternImage frame;
    fillFrame(frame);
    const WhiteBalanceSearchGrid grid(kWidth, kHeight, kWidth, kHeight);
    std::vector<uint16_t> copy(static_cast<std::size_t>(kWidth) * kHeight);
    double ours = 0, mem = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        double best = 1e100;
        int32_t bestIndex = 0;
        for (int32_t k = 0; k < grid.count(); ++k) {
            double value = 1.0;
            if (ManualWhitebalance::greyDeviation(&frame, grid.square(k), &value) >= 0 && value < best) {
                best = value;
                bestIndex = k;
            }
        }
        double gains[3] = {1.0, 1.0, 1.0};
        benchmark::DoNotOptimize(ManualWhitebalance::calc(&frame, grid.square(bestIndex), gains, false));
        ours += seconds(t0, Clock::now());
        for (int32_t k = 0; k < grid.count(); ++k)
            mem += copyRegion(frame, grid.square(k), copy);
        mem += copyRegion(frame, grid.square(bestIndex), copy);
    }
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
    state.counters["squares"] = grid.count();
}
BENCHMARK(BM_WhiteBalanceSearch)->Unit(benchmark::kMicrosecond);

} // namespace
