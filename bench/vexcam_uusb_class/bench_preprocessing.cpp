// The FX3 camera's pre-processing of one raw frame in place (decoding, monochrome summing, Bayer
// binning, defect correction with 1000 point defects), against a memcpy of the same frame.

#include "cameras/common/simagemodeparameter.h"
#include "common/utils/internimagemetadata.h"
#include "defecttable.h"
#include "usb30fx3preprocessing.h"
#include "uusbcameraif.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

enum Work
{
    Decode,
    Summing2x2,
    Summing4x4,
    Bayer2x2,
    Defects,
};

std::vector<uint8_t> defectTable(int32_t width, int32_t height)
{
    CBlemishPixel2 list(1000);
    list.Zeilenanzahl = height;
    list.Spaltenanzahl = width;
    for (int32_t i = 0; i < 1000; ++i)
        list.points.Add((i * 37) % height, (i * 101) % width);
    list.pointCount = 1000;
    list.SortiereUndBereinige();
    return defectTableBytes(list);
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void preprocess(benchmark::State& state)
{
    const auto work = Work(state.range(0));
    const int32_t width = int32_t(state.range(1));
    const int32_t height = int32_t(state.range(2));
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint8_t> source(pixels * 2);
    for (size_t i = 0; i < pixels; ++i) {
        const uint16_t v = uint16_t(200 + (i * 13) % 3000);
        std::memcpy(source.data() + 2 * i, &v, 2);
    }
    std::vector<uint8_t> buffer(source.size());
    std::vector<uint8_t> copy(source.size());

    Usb30Fx3PreProcessing processing;
    SImageModeParameter mode;
    mode.expandKind.value = work == Decode ? 1 : 0;
    mode.modeKind.value = work == Decode ? 4 : (work == Defects ? 3 : 2);
    const int32_t factor = work == Summing4x4 ? 4 : (work == Defects || work == Decode ? 1 : 2);
    mode.summingX.value = factor;
    mode.summingY.value = factor;
    if (work == Defects) {
        const std::vector<uint8_t> table = defectTable(width, height);
        processing.setDefectData(table.data(), uint32_t(table.size()));
    }
    UUsbImageRecord record{};
    record.significantBits = 12;
    record.bufferSize = int32_t(buffer.size());

    double own = 0;
    double peer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(source.begin(), source.end(), buffer.begin());
        InternImageMetaData metadata{};
        metadata.roiWidth = {width, 1};
        metadata.roiHeight = {height, 1};
        metadata.blackOffset = {50, 1};
        UUsbPreProcessingFrame frame{buffer.data(), work == Bayer2x2 ? 4 : 1, &record, &metadata, &mode};
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        processing.process(frame);
        benchmark::ClobberMemory();
        own += seconds(start);
        start = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::ClobberMemory();
        peer += seconds(start);
    }
    state.counters["vs_memcpy"] = peer > 0 ? own / peer : 0.0;
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int work = Decode; work <= Defects; ++work) {
        b->Args({work, 1920, 1200});
        b->Args({work, 5472, 3648});
    }
    b->ArgNames({"work", "width", "height"});
}

} // namespace

BENCHMARK(preprocess)->Apply(sizes)->Unit(benchmark::kMillisecond);
