// The synthetic camera's frame production (each pattern in one pass) against a memcpy of a frame
// of the same size.

#include "synthcampatterns.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void pattern(benchmark::State& state)
{
    const auto kind = SynthPattern(state.range(0));
    const int32_t width = int32_t(state.range(1));
    const int32_t height = int32_t(state.range(2));
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint16_t> frame(pixels, 1);
    std::vector<uint16_t> copy(pixels);
    double own = 0;
    double peer = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        writeSynthPattern(frame.data(), width, height, 10, 20, kind, 1234);
        benchmark::ClobberMemory();
        own += seconds(start);
        start = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), frame.data(), pixels * 2);
        benchmark::ClobberMemory();
        peer += seconds(start);
    }
    state.counters["vs_memcpy"] = peer > 0 ? own / peer : 0.0;
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int kind = 0; kind <= 2; ++kind) {
        b->Args({kind, 1920, 1080});
        b->Args({kind, 4000, 3000});
    }
    b->ArgNames({"pattern", "width", "height"});
}

} // namespace

BENCHMARK(pattern)->Apply(sizes)->Unit(benchmark::kMillisecond);
