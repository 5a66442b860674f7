#pragma once
// What every benchmark of a frame path reports beside its time: the time per frame as a ratio to
// one memcpy of the same frame into a reused buffer (counter "copies") and the minor page faults
// per frame (counter "faults"), both measured in the same run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace benchsupport {

inline long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Seconds of one copy of `bytes` into a buffer that is reused (best of several, buffers warm).
inline double frameCopySeconds(std::size_t bytes)
{
    std::vector<unsigned char> source(bytes, 0x5A);
    std::vector<unsigned char> target(bytes, 0);
    double best = 1e9;
    for (int i = 0; i < 12; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    benchmark::DoNotOptimize(target.data());
    return best;
}

// Started right before the measured loop; finish() after it sets the counters.
class FrameRoadMeter
{
public:
    explicit FrameRoadMeter(std::size_t frameBytes)
        : m_frameBytes(frameBytes), m_copySeconds(frameCopySeconds(frameBytes)), m_faults(minorFaults()),
          m_start(std::chrono::steady_clock::now())
    {
    }

    void finish(benchmark::State& state, long long frames) const
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_start;
        const long faults = minorFaults() - m_faults;
        const double perFrame = frames > 0 ? took.count() / double(frames) : 0.0;
        state.counters["copies"] = m_copySeconds > 0 ? perFrame / m_copySeconds : 0.0;
        state.counters["faults"] = frames > 0 ? double(faults) / double(frames) : 0.0;
        // Faults against the frame's own pages, so "below 1 %" reads at a glance.
        state.counters["faults%"] = frames > 0 ? 100.0 * double(faults) / double(frames) / pages() : 0.0;
        state.counters["copy_ms"] = m_copySeconds * 1e3;
    }

private:
    double pages() const { return std::max(1.0, double(m_frameBytes) / 4096.0); }

    std::size_t m_frameBytes;
    double m_copySeconds;
    long m_faults;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace benchsupport
