// The live loop's own work per frame at 1920 x 1080: an SDK image of output format 2 (three
// channels) or 4 (one channel) into a pooled three-channel display frame, beside a memcpy of the
// same frame into a reused buffer (counter "copies" = loop time / memcpy time).
//
// Full-frame copies per step of a live frame:
//   SDK image -> pooled RkImage           1 (format 4: the one pass also makes three channels)
//   pooled RkImage -> display queue/event 0 (the record lends the buffer, which comes back)
#include "liveframepool.h"
#include "lumidorliveviewthread.h"
#include "peertimes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void liveConversion(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int channels = format == 2 ? 3 : 1;
    std::vector<unsigned char> sdk(std::size_t(kWidth) * kHeight * channels);
    for (std::size_t i = 0; i < sdk.size(); ++i)
        sdk[i] = static_cast<unsigned char>(i * 7);
    const std::size_t frameBytes = std::size_t(kWidth) * kHeight * 3;
    const std::vector<unsigned char> peerSource(frameBytes, 1);
    std::vector<unsigned char> peer(frameBytes);
    auto pool = std::make_shared<LiveFramePool>(LumidorLiveViewThread::kFramePoolSize);
    double ours = 0;
    double memcpyTime = 0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        RkImage* frame = LumidorLiveViewThread::convertSdkImage(*pool, sdk.data(), format, kWidth, kHeight);
        const Clock::time_point b = Clock::now();
        std::memcpy(peer.data(), peerSource.data(), frameBytes);
        const Clock::time_point c = Clock::now();
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(peer.data());
        pool->give(frame);
        ours += seconds(a, b);
        memcpyTime += seconds(b, c);
    }
    state.counters["copies"] = peerRatio(ours, memcpyTime);
    state.counters["allocations"] = pool->allocations();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frameBytes));
}

} // namespace

BENCHMARK(liveConversion)->ArgName("format")->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
