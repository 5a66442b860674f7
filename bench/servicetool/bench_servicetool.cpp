// The service plug-in's 1-D filters on 100,000 values, each beside a plain reference over the
// same windows in the same iterations (counter "ratio": filter time / reference time), and the
// dark search on five 1920 x 1080 frames beside a memcpy of those frames (counter "copies":
// search time / copy time).

#include "processlibif.h"
#include "vektorfilter000.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

// Q_INIT_RESOURCE declares an external function, so it has to be expanded outside any namespace;
// this wrapper therefore stands before the anonymous one.
static void initResources()
{
    Q_INIT_RESOURCE(spotfinder);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCount = 100000;

// Built on the first call, which each filter benchmark makes before its timed loop, and then
// shared read-only. The fixed seed gives the same values, 0 to 4095, in every run.
const std::vector<int>& Values()
{
    static const std::vector<int> values = [] {
        std::mt19937 gen(17);
        std::vector<int> v(kCount);
        for (int& x : v)
            x = int(gen() % 4096);
        return v;
    }();
    return values;
}

// Times f and reference alternately and reports their ratio.
template <typename F, typename R>
void Paired(benchmark::State& state, F f, R reference)
{
    double own = 0;
    double peer = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        f();
        const auto b = Clock::now();
        reference();
        const auto c = Clock::now();
        own += std::chrono::duration<double>(b - a).count();
        peer += std::chrono::duration<double>(c - b).count();
    }
    state.counters["ratio"] = peer > 0 ? own / peer : 0;
}

void BM_RunningMedian11(benchmark::State& state)
{
    const std::vector<int>& in = Values();
    std::vector<int> out(in.size());
    std::vector<int> ref(in.size());
    Paired(
        state, [&] { VektorMeanFilter000().Run(11, kCount, in.data(), out.data()); },
        [&] {
            // Sort each window from scratch.
            std::vector<int> window(11);
            for (int k = 0; k < kCount; ++k) {
                // The window reaches 6 back and 4 ahead and is cut off at the ends, not mirrored.
                // In the middle it holds 11 values and index 5 is taken. At k = 0 it is 0..4, so n
                // = 5 and index 2; at k = 3 it is 0..7, so n = 8 and index 4, the upper of the two
                // middle values.
                const int von = std::max(0, k - 6);
                const int bis = std::min(kCount - 1, k + 4);
                const int n = bis - von + 1;
                std::copy(in.begin() + von, in.begin() + bis + 1, window.begin());
                std::sort(window.begin(), window.begin() + n);
                ref[size_t(k)] = window[size_t(n / 2)];
            }
            benchmark::DoNotOptimize(ref.data());
        });
}
BENCHMARK(BM_RunningMedian11)->Unit(benchmark::kMillisecond);

// A direct sum over the 2n + 1 mirrored inputs of each output, weighted or not.
void DirectSum(const std::vector<int>& in, std::vector<int>& out, const std::vector<int>& weights, int divisor)
{
    // Expects an odd number of weights with the middle one on the output position: 5 weights give
    // n = 2, 11 give n = 5.
    const int n = int(weights.size()) / 2;
    const int last = kCount - 1;
    for (int k = 0; k < kCount; ++k) {
        long long sum = 0;
        for (int i = -n; i <= n; ++i) {
            // Mirrors about the end value without repeating it. With n = 2, k = 0 and i = -2 reads
            // index 2; k = 99999 and i = 2 gives 100001, which reads 199998 - 100001 = 99997. One
            // reflection is enough only while n does not exceed last.
            const int j = k + i < 0 ? -(k + i) : k + i > last ? 2 * last - (k + i) : k + i;
            sum += static_cast<long long>(weights[size_t(i + n)]) * in[size_t(j)];
        }
        out[size_t(k)] = int(sum / divisor);
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_GaussOrder2(benchmark::State& state)
{
    const std::vector<int>& in = Values();
    std::vector<int> out(in.size());
    std::vector<int> ref(in.size());
    Paired(
        state, [&] { VektorGaussFilter000().Run(2, kCount, in.data(), out.data()); },
        [&] { DirectSum(in, ref, {1, 4, 6, 4, 1}, 16); });
}
BENCHMARK(BM_GaussOrder2)->Unit(benchmark::kMillisecond);

void BM_BoxHalfWidth5(benchmark::State& state)
{
    const std::vector<int>& in = Values();
    std::vector<int> out(in.size());
    std::vector<int> ref(in.size());
    Paired(
        state, [&] { VektorKastenFilter000().Run(5, kCount, in.data(), out.data()); },
        [&] { DirectSum(in, ref, std::vector<int>(11, 1), 11); });
}
BENCHMARK(BM_BoxHalfWidth5)->Unit(benchmark::kMillisecond);

void BM_DarkSearchFiveFrames(benchmark::State& state)
{
    // Registers the compiled-in resources first, since the ":/" path below is looked up among
    // them.
    initResources();
    QFile file(QStringLiteral(":/SpotFinder/VKIBPrm.txt"));
    file.open(QIODevice::ReadOnly);
    ProcessLibIf lib(file.readAll().toStdString());
    std::vector<ProcessLibIf::Frame> frames(5);
    std::mt19937 gen(5);
    for (ProcessLibIf::Frame& f : frames) {
        f.width = 1920;
        f.height = 1080;
        f.pixels.resize(size_t(1920) * 1080);
        for (uint16_t& p : f.pixels)
            p = uint16_t(60 + gen() % 8);
        for (int k = 0; k < 200; ++k)
            f.pixels[gen() % f.pixels.size()] = 3000;
    }
    // One frame-sized target serves all five copies, which works because the frames have equal
    // size.
    std::vector<uint16_t> copy(frames[0].pixels.size());
    double search = 0;
    double copies = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        benchmark::DoNotOptimize(lib.searchSpotFinder(frames));
        const auto b = Clock::now();
        for (const ProcessLibIf::Frame& f : frames)
            std::memcpy(copy.data(), f.pixels.data(), f.pixels.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(copy.data());
        const auto c = Clock::now();
        search += std::chrono::duration<double>(b - a).count();
        copies += std::chrono::duration<double>(c - b).count();
    }
    state.counters["copies"] = copies > 0 ? search / copies : 0;
}
BENCHMARK(BM_DarkSearchFiveFrames)->Unit(benchmark::kMillisecond);

} // namespace
