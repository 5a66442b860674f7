#pragma once
// The deterministic 1920 x 1200 frame of the filter benchmarks: 14-bit content (a ramp, three
// straight edges at 0, 30 and 60 degrees, a fine texture, seeded Gaussian noise) as three
// planes and as its RGGB mosaic, with the rate counter and OpenCV thread switch they share.

#include "core/i2matrix.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace filterbild
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;
constexpr int kMax = 0x3fff;

using Pixel = std::vector<std::uint16_t>;

// A fresh plane k: the content tinted by 400 per k, with its own seeded noise.
Pixel Ebene(int k);
// Plane k (0 red, 1 green, 2 blue), made once.
const Pixel& Farbe(int k);
// The frame's RGGB mosaic.
const Pixel& Mosaik();
// The four half-size phase planes of the mosaic.
std::vector<cv::Mat> Phasen();

inline I2Matrix Ansicht(Pixel& p, int zeilen = kZeilen, int spalten = kSpalten)
{
    return I2Matrix{zeilen, spalten, p.data()};
}

// Megapixels of the frame per second.
inline void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// range(argument) 0: OpenCV on one thread, otherwise its default; the label says which.
inline void OpenCVFaeden(benchmark::State& state, int argument, const std::string& zusatz = "")
{
    cv::setNumThreads(state.range(argument) == 0 ? 1 : -1);
    state.SetLabel((state.range(argument) == 0 ? "threads:1" : "threads:default") + zusatz);
}

// Three planes in (restored by Zurueck) and three out.
struct Rgb
{
    Pixel ein[3] = {Farbe(0), Farbe(1), Farbe(2)};
    Pixel aus[3] = {Pixel(kPixel), Pixel(kPixel), Pixel(kPixel)};
    I2Matrix e[3], a[3];
    Rgb() { Zurueck(); }
    void Zurueck()
    {
        for (int k = 0; k < 3; ++k)
        {
            ein[k] = Farbe(k);
            e[k] = Ansicht(ein[k]);
            a[k] = Ansicht(aus[k]);
        }
    }
};

struct Bayer
{
    Pixel ein = Mosaik(), aus = Pixel(kPixel);
    I2Matrix e = Ansicht(ein), a = Ansicht(aus);
};

}  // namespace filterbild
