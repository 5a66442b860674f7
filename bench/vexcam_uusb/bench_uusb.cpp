// The USB camera's per-frame work: square-root decoding and 8-to-12 widening in place against a
// plain table loop into a second buffer, and the whole frame path of the protocol object over the
// simulated bus against a memcpy of the frame.

#include "fakelibusb.h"
#include "frameroad.h"
#include "simfx3camera.h"
#include "uusbcamera.h"
#include "uusbdeviceids.h"
#include "uusbsqrtdecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Seconds of the peer: dst[i] = f(src[i]) over count pixels (best of several).
template <typename Map>
double peerSeconds(size_t count, Map map)
{
    std::vector<uint8_t> source(count);
    for (size_t i = 0; i < count; ++i)
        source[i] = uint8_t(i * 7);
    std::vector<uint16_t> target(count);
    double best = 1e9;
    for (int round = 0; round < 8; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < count; ++i)
            target[i] = map(source[i]);
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(target.data());
    return best;
}

template <typename Convert, typename Map>
void runInPlace(benchmark::State& state, Convert convert, Map map)
{
    const size_t count = size_t(state.range(0)) * size_t(state.range(1));
    const double peer = peerSeconds(count, map);
    std::vector<uint8_t> codes(count);
    for (size_t i = 0; i < count; ++i)
        codes[i] = uint8_t(i * 7);
    std::vector<uint8_t> buffer(2 * count);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(codes.begin(), codes.end(), buffer.begin());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        convert(buffer.data(), count);
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["vs_table_loop"] = state.iterations() ? total / double(state.iterations()) / peer : 0.0;
}

void BM_SqrtDecodeInPlace(benchmark::State& state)
{
    const uint16_t* table = UUsbSqrtDecoder::table(12);
    runInPlace(
        state, [](uint8_t* b, size_t n) { UUsbSqrtDecoder::decode(b, n, 2 * n, 12); },
        [table](uint8_t v) { return table[v]; });
}
BENCHMARK(BM_SqrtDecodeInPlace)->Args({1920, 1200})->Args({5472, 3648})->Unit(benchmark::kMillisecond);

void BM_Widen8To12InPlace(benchmark::State& state)
{
    runInPlace(
        state, [](uint8_t* b, size_t n) { UUsbSqrtDecoder::widen8To12(b, n); },
        [](uint8_t v) { return uint16_t(v << 4 | v >> 4); });
}
BENCHMARK(BM_Widen8To12InPlace)->Args({1920, 1200})->Args({5472, 3648})->Unit(benchmark::kMillisecond);

// Live 1920 x 1200 16-bit frames through getImage and releaseImage.
void BM_LiveFramePath(benchmark::State& state)
{
    FakeLibUsb::install();
    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    auto sim = std::make_shared<SimFx3Camera>();
    sim->sensorModes = {{0, 0, 1920, 1200, 0, 12, 16, {0, 0}, 0}};
    sim->livePeriodMs = 0;
    FakeLibUsb::DeviceConfig config;
    config.vendorId = uint16_t(kUUsbSupportedDeviceIds[0].vendorId);
    config.productId = uint16_t(kUUsbSupportedDeviceIds[0].productId);
    config.serialNumber = "BENCH";
    bus.addDevice(config, sim);
    UUsbCamera* camera = UUsbCamera::create(1, 0, 0);
    if (camera->open(nullptr) != 0 || camera->startLive(true) != 0) {
        state.SkipWithError("camera did not start");
        camera->release();
        return;
    }
    uint8_t* buffer = nullptr;
    for (int i = 0; i < 3; ++i) { // warm-up: buffers allocated once
        camera->getImage(&buffer, nullptr);
        camera->releaseImage(buffer);
    }
    benchsupport::FrameRoadMeter meter(size_t(1920) * 1200 * 2);
    long long frames = 0;
    for (auto _ : state) {
        if (camera->getImage(&buffer, nullptr) == 0)
            ++frames;
        camera->releaseImage(buffer);
    }
    meter.finish(state, frames);
    camera->release();
    bus.reset();
    FakeLibUsb::uninstall();
}
BENCHMARK(BM_LiveFramePath)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
