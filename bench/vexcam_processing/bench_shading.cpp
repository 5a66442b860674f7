// The black prediction of an extended black reference record, the level histogram of the
// white-reference job, the brightness checks and white levels of a reference and the averaging
// of reference buffers on a 4000 x 3000 frame, each beside a memcpy of the same 16-bit frame
// into a reused buffer: read the rows as multiples of the copy (the vs_memcpy counters).

#include "processing/blackreference/blackrefdatacreate.h"
#include "processing/blackreference/exposurectrlparam.h"
#include "processing/blackreference/shadingaccumulator.h"
#include "processing/blackshadingdataext.h"
#include "processing/loadstoreshadingdata.h"
#include "processing/shadingdata.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr int32_t kBlackLines = 2;

std::vector<uint16_t> darkFrame(uint16_t base, int32_t rows)
{
    std::vector<uint16_t> data(static_cast<std::size_t>(kWidth) * rows);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint16_t>(base + (i * 2654435761u >> 27));
    return data;
}

// Kind 2 (four settings) or kind 10 (with black lines and the warm-up entry).
std::vector<uint8_t> record(bool warmUp)
{
    const int32_t lines = warmUp ? kBlackLines : 0;
    const int32_t rows = kHeight + lines;
    BlackRefDataCreate builder;
    builder.create(kWidth, kHeight, lines, warmUp ? 5 : 4, warmUp ? 3 : 2);
    builder.setIdentification("Bench::M::1");
    const auto low = darkFrame(200, rows);
    const auto high = darkFrame(900, rows);
    builder.setEntry(0, 1000, 1.0, 200, 200, 200, 200, nullptr);
    builder.setEntry(1, 4000000, 1.0, 300, 300, 300, 300, low.data());
    builder.setEntry(2, 1000, 5.0, 400, 400, 400, 400, nullptr);
    builder.setEntry(3, 4000000, 5.0, 900, 900, 900, 900, high.data());
    if (warmUp) {
        const auto increase = darkFrame(10, rows);
        builder.setEntry(4, 500000, 2.0, 0, 0, 0, 100, increase.data());
        builder.setEntryExtra(4, 0, 0, 140);
    }
    return std::vector<uint8_t>(builder.data(), builder.data() + builder.size());
}

// Argument: 0 kind 2, 1 kind 10. Every iteration asks for another exposure, so every call
// predicts anew.
void BM_BlackPrediction(benchmark::State& state)
{
    const auto data = record(state.range(0) != 0);
    CBlackRefData black;
    if (black.setData(data.data(), static_cast<uint32_t>(data.size())) != 0) {
        state.SkipWithError("record refused");
        return;
    }
    I2Matrix* image = nullptr;
    int32_t maximum = 0, level = 0, computed = 0;
    double median = 0.0;
    int32_t exposure = 100000;
    const auto frame = darkFrame(200, kHeight);
    // The first call makes the images (page faults that can take longer than every later
    // prediction together); the rows time the predictions of the frames after it.
    black.calcBlackReference(exposure, 2.0, 120.0, &image, &maximum, &level, &median, &computed);
    timeBesideMemcpy(state, frame.data(), frame.size() * sizeof(uint16_t), [&] {
        exposure = exposure == 100000 ? 100001 : 100000;
        black.calcBlackReference(exposure, 2.0, 120.0, &image, &maximum, &level, &median, &computed);
        benchmark::DoNotOptimize(image->pixels);
    });
}
BENCHMARK(BM_BlackPrediction)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One Bayer plane's histogram and the seven percentiles the white-reference job reads.
void BM_BayerPlanePercentiles(benchmark::State& state)
{
    const auto frame = darkFrame(30000, kHeight);
    LevelHistogram histogram;
    for (auto _ : state) {
        histogram.buildBayerPlane(frame.data(), kWidth, kHeight, 3);
        for (const double p : {0.1, 1.0, 50.0, 99.0, 99.9, 99.95, 99.999})
            benchmark::DoNotOptimize(histogram.percentile(p));
    }
}
BENCHMARK(BM_BayerPlanePercentiles)->Unit(benchmark::kMillisecond);

// The work of a row beside a memcpy of the 16-bit frame.
template <typename Work>
void beside(benchmark::State& state, const std::vector<uint16_t>& frame, Work&& work)
{
    timeBesideMemcpy(state, frame.data(), frame.size() * sizeof(uint16_t), std::forward<Work>(work));
}

ShadingDataHeader referenceHeader(uint32_t kind, uint32_t blackLevel)
{
    ShadingDataHeader header{};
    header.kind = kind;
    header.width = kWidth;
    header.height = kHeight;
    header.blackLevel = blackLevel;
    header.maximum = 65535;
    header.exposureUs = 10000;
    return header;
}

// A white reference at about half scale, or a dark one near its black level; each passes its checks.
std::vector<uint16_t> referenceFrame(bool white)
{
    std::vector<uint16_t> data(static_cast<std::size_t>(kWidth) * kHeight);
    const uint16_t base = white ? 30000 : 100;
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint16_t>(base + ((i * 2654435761u >> 13) & 31));
    return data;
}

// Argument: the reference kind, 1 white (two checks) or 2 black (one).
void BM_CheckBrightness(benchmark::State& state)
{
    const auto kind = static_cast<uint32_t>(state.range(0));
    const auto frame = referenceFrame(kind == 1);
    const ShadingDataHeader header = referenceHeader(kind, 100);
    int32_t result = 0;
    beside(state, frame, [&] {
        result = ShadingData::checkBrightness(int32_t(kind), frame.data(), header, ShadingData::kAllBrightnessChecks);
        benchmark::DoNotOptimize(result);
    });
    if (result != 0)
        state.SkipWithError("reference refused");
}
BENCHMARK(BM_CheckBrightness)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ComputeWhiteLevels(benchmark::State& state)
{
    const auto frame = referenceFrame(true);
    const ShadingDataHeader header = referenceHeader(1, 100);
    double levels[4] = {};
    beside(state, frame, [&] {
        ShadingData::computeWhiteLevels(frame.data(), header, levels);
        benchmark::DoNotOptimize(levels);
    });
}
BENCHMARK(BM_ComputeWhiteLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

// A complete shading buffer of the frame: header, samples, end magic.
std::vector<uint8_t> shadingBuffer(const std::vector<uint16_t>& frame)
{
    namespace LS = LoadStoreShadingData;
    std::vector<uint8_t> buffer(LS::bufferSize(kWidth, kHeight));
    LS::writeField(buffer.data(), LS::kHeaderMagic);
    LS::writeField(buffer.data() + 4, LS::kVersion);
    LS::writeField(buffer.data() + 8, LS::kHeaderSize);
    LS::writeField(buffer.data() + LS::kKindOffset, 1);
    LS::writeField(buffer.data() + 144, kWidth);
    LS::writeField(buffer.data() + 148, kHeight);
    LS::writeField(buffer.data() + 152, 100);
    LS::writeField(buffer.data() + 156, 65535);
    LS::writeField(buffer.data() + LS::kExposureOffset, 10000);
    LS::writeField(buffer.data() + 172, LS::kDataMagic);
    std::memcpy(buffer.data() + LS::kHeaderSize, frame.data(), frame.size() * sizeof(uint16_t));
    LS::writeField(buffer.data() + buffer.size() - 4, LS::kEndMagic);
    return buffer;
}

// One more reference buffer into the sums of a running average.
void BM_ShadingAccumulatorAdd(benchmark::State& state)
{
    const auto frame = referenceFrame(true);
    const auto buffer = shadingBuffer(frame);
    ShadingAccumulator accumulator;
    if (accumulator.add(buffer.data(), buffer.size(), nullptr, 0) != 0 || accumulator.count() != 1) {
        state.SkipWithError("buffer refused");
        return;
    }
    beside(state, frame, [&] {
        // The sums stay far below their limit within any run's iterations.
        if (accumulator.count() == ShadingAccumulator::kMaxCount)
            accumulator.clear();
        benchmark::DoNotOptimize(accumulator.add(buffer.data(), buffer.size(), nullptr, 0));
    });
    if (accumulator.count() < 2)
        state.SkipWithError("buffers not averaged");
}
BENCHMARK(BM_ShadingAccumulatorAdd)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer: the same 16-bit frame copied into a reused buffer.
void BM_FrameCopy(benchmark::State& state)
{
    const auto frame = darkFrame(200, kHeight);
    std::vector<uint16_t> target(frame.size());
    for (auto _ : state) {
        std::memcpy(target.data(), frame.data(), frame.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

} // namespace
