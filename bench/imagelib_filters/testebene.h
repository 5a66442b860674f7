#pragma once
// The deterministic 14-bit test frame of the filter benchmarks and their shared counters.

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace benchframe
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;
constexpr int kMax = 0x3fff;

using Pixel = std::vector<std::uint16_t>;

// Megapixels of the frame per second.
inline void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// OpenCV on one thread (argument 0) or with its default; the label says which.
inline void OpenCVFaeden(benchmark::State& state, int argument, const std::string& zusatz = "")
{
    cv::setNumThreads(state.range(argument) == 0 ? 1 : -1);
    state.SetLabel((state.range(argument) == 0 ? "threads:1" : "threads:default") + zusatz);
}

// Plane k of a zeilen x spalten frame: a ramp, three straight edges (0, 30 and 60 degrees), a
// fine texture and seeded Gaussian noise, each plane tinted a little differently; 0..maximum.
inline std::vector<std::uint16_t> Ebene(int k, int zeilen, int spalten, int maximum)
{
    std::vector<std::uint16_t> p(static_cast<std::size_t>(zeilen) * spalten);
    std::mt19937 zufall(4711 + k);
    std::normal_distribution<double> rauschen(0.0, 60.0);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
        {
            double v = 1500.0 + 2.5 * c + 1.5 * r + 400.0 * k;
            v += c > 960 ? 2500.0 : 0.0;
            v += (c - 300) * 0.577 > r - 200 ? 1800.0 : 0.0;
            v += (c - 1400) * 1.732 > r ? -1200.0 : 0.0;
            v += 300.0 * std::sin(c * 0.9) * std::sin(r * 0.7);
            v += rauschen(zufall);
            p[static_cast<std::size_t>(r) * spalten + c] =
                static_cast<std::uint16_t>(std::lround(std::min(std::max(v, 0.0), double(maximum))));
        }
    return p;
}

}  // namespace benchframe
