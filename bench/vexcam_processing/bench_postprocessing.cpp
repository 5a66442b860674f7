// The pixel work after the development on a 1920 x 1200 frame: the orientation transform
// (RGB24 and RGB48, codes 1, 2, 4) and the 12-bit raw widening of the format conversion, each as
// a ratio to a memcpy of the same bytes in the same iterations. The transform also runs with its
// OpenMP region held to one thread, its own serial form, in the same iterations, idle and with
// every core busy: vs_serial (that form's time over the row's) must read at least 0.95.

#include "common/utils/internimage.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "processing/imageprocessingjob.h"
#include "processing/postprocessing/orientationtransform.h"
#include "processing/postprocessing/postprocessingformatconversion.h"
#include "processing/processingbuffer.h"
#include "processing/resultimage.h"

#include "busycores.h"
#include "serialform.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1200;

std::vector<uint8_t> frameBytes(std::size_t bytes)
{
    std::vector<uint8_t> data(bytes);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 2654435761u >> 11);
    return data;
}

// Arguments: orientation code, bytes per pixel (3 or 6), busy cores.
void BM_OrientationTransform(benchmark::State& state)
{
    const auto code = static_cast<int32_t>(state.range(0));
    const auto bytesPerPixel = static_cast<uint32_t>(state.range(1));
    const std::size_t bytes = std::size_t{kWidth} * kHeight * bytesPerPixel;
    const std::vector<uint8_t> source = frameBytes(bytes);
    std::vector<uint8_t> destination(bytes), copy(bytes);
    // As the processing thread runs it: dynamic adjustment on, its own thread count.
    omp_set_dynamic(1);
    const int threads = omp_get_max_threads();
    benchsupport::BusyCores busy(state.range(2) != 0);
    // The row's run also times a memcpy of the same bytes after it, outside the row's time.
    double ours = 0, mem = 0;
    const auto lauf = [&](int team) {
        const double t = secondsOnOpenMpThreads(team, [&] {
            transformOrientation(code, source.data(), kWidth, kHeight, bytesPerPixel, destination.data(), 8);
        });
        if (team == threads) {
            ours += t;
            mem += secondsOf([&] { std::memcpy(copy.data(), source.data(), bytes); });
        }
        return t;
    };
    timeBesideSerialForm(state, threads, true, lauf);
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_OrientationTransform)
    ->ArgsProduct({{1, 2, 4}, {3, 6}, {0, 1}})
    ->ArgNames({"code", "bytes", "busy"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The step's facade reads are not on the raw path; a bare facade serves.
class BareAdapter : public PostProcessingAdapter
{
public:
    BildEntwicklungInterface& developmentFacade() override { return facade; }
    bool hasProcessingFunction(int32_t) override { return false; }
    int32_t checkLibraryResult(int32_t result) override { return result; }

    BildEntwicklungInterface1 facade;
};

// 12-bit raw samples to 16 bits, (v << 4) | (v >> 8), from the raw frame into the result.
void BM_RawWidening12(benchmark::State& state)
{
    InternImage raw;
    raw.createImage(kWidth, kHeight, 12, 0, nullptr);
    const std::size_t bytes = std::size_t{kWidth} * kHeight * 2;
    auto* samples = static_cast<uint16_t*>(raw.getPixelData());
    for (std::size_t i = 0; i < bytes / 2; ++i)
        samples[i] = static_cast<uint16_t>(i * 2654435761u >> 13) & 0x0FFF;
    ResultImage result(nullptr);
    ImageProcessingJob job;
    job.entries.resize(1);
    job.entries[0].rawImage = &raw;
    job.entries[0].resultImage = &result;
    job.entries[0].requestedFormat = 1;
    BareAdapter adapter;
    PostProcessingFormatConversion step(&adapter);
    step.configure(job);
    step.setInput(1, kWidth, kHeight);
    std::vector<uint8_t> output(bytes);
    ProcessingBuffer in, out;
    in.setExternal(raw.getPixelData(), bytes);
    out.setExternal(output.data(), bytes);
    step.bind(&in, &out);
    timeBesideMemcpy(state, raw.getPixelData(), bytes, [&] { benchmark::DoNotOptimize(step.execute()); });
}
BENCHMARK(BM_RawWidening12)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
