// Colour-transformation kernels next to OpenCV's cv::transform on one 1920 x 1200 frame with
// 14-bit content and one 3 x 3 colour matrix. Every row reports megapixels per second
// ("MPix/s"); compare rows of one run. OpenCV runs once on one thread (threads:1) and once
// with its default (threads:default). The input is restored outside the timing before each
// pass, because the kernels work in place.

#include "colour/farbkernel.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr int kMax = 0x3fff;
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;

// A typical camera-to-sRGB matrix (rows sum to 1).
constexpr double kMatrix[9] = {1.62, -0.48, -0.14, -0.21, 1.45, -0.24, 0.03, -0.52, 1.49};
constexpr std::int32_t kWeiss[3] = {15800, 16383, 14900};
constexpr int kOffset = 256;

using Ebenen = std::array<std::vector<std::uint16_t>, 3>;

// The shared frame: three deterministic 14-bit planes (ramps plus noise).
const Ebenen& Eingabe()
{
    static const Ebenen ebenen = [] {
        Ebenen e;
        std::uint32_t zustand = 12345;
        for (int k = 0; k < 3; ++k)
        {
            e[k].resize(kPixel);
            for (int r = 0; r < kZeilen; ++r)
                for (int c = 0; c < kSpalten; ++c)
                {
                    zustand = zustand * 214013u + 2531011u;
                    const int rauschen = static_cast<int>((zustand >> 16) & 1023);
                    e[k][static_cast<std::size_t>(r) * kSpalten + c] =
                        static_cast<std::uint16_t>((r * (5 + k) + c * 3 + rauschen) & kMax);
                }
        }
        return e;
    }();
    return ebenen;
}

const std::vector<std::uint16_t>& Ausgabetabelle()
{
    static const std::vector<std::uint16_t> lut = [] {
        std::vector<std::uint16_t> t(kMax + 1);
        for (int i = 0; i <= kMax; ++i)
            t[i] = static_cast<std::uint16_t>(i * 255 / kMax);
        return t;
    }();
    return lut;
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void Erneuere(Ebenen& e)
{
    for (int k = 0; k < 3; ++k)
        std::memcpy(e[k].data(), Eingabe()[k].data(), kPixel * sizeof(std::uint16_t));
}

// Runs a plane kernel on a fresh copy of the frame each pass.
template <class Kernel>
void Ebenenlauf(benchmark::State& state, Kernel kernel)
{
    Ebenen e = Eingabe();
    for (auto _ : state)
    {
        state.PauseTiming();
        Erneuere(e);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kernel(e));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_WendeFarbtransformationAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformationAn(kMax, kMatrix, kSpalten, kZeilen, e[0].data(), e[1].data(), e[2].data());
    });
}
BENCHMARK(BM_WendeFarbtransformationAn)->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformation2MitOffsetUndLutAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformation2MitOffsetUndLutAn(kOffset, kWeiss, kMatrix, kSpalten, kZeilen, e[0].data(),
                                                         e[1].data(), e[2].data(), Ausgabetabelle().data());
    });
}
BENCHMARK(BM_WendeFarbtransformation2MitOffsetUndLutAn)->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationFloatAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformationFloatAn(kMax, kMatrix, kSpalten, kZeilen, e[0].data(), e[1].data(),
                                              e[2].data());
    });
}
BENCHMARK(BM_WendeFarbtransformationFloatAn)->Unit(benchmark::kMillisecond);

// The Bayer kernels on the first plane as a mosaic (one sample per pixel).
template <class Kernel>
void Mosaiklauf(benchmark::State& state, Kernel kernel)
{
    std::vector<std::uint16_t> mosaik = Eingabe()[0];
    I2Matrix bild{kZeilen, kSpalten, mosaik.data()};
    for (auto _ : state)
    {
        state.PauseTiming();
        std::memcpy(mosaik.data(), Eingabe()[0].data(), kPixel * sizeof(std::uint16_t));
        state.ResumeTiming();
        benchmark::DoNotOptimize(kernel(&bild));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_WendeFarbtransformationBMAn(benchmark::State& state)
{
    Mosaiklauf(state, [](I2Matrix* m) { return WendeFarbtransformationBMAn(0, kOffset, kWeiss, kMatrix, m); });
}
BENCHMARK(BM_WendeFarbtransformationBMAn)->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationBM4x4An(benchmark::State& state)
{
    Mosaiklauf(state, [](I2Matrix* m) { return WendeFarbtransformationBM4x4An(0, kOffset, kWeiss, kMatrix, m); });
}
BENCHMARK(BM_WendeFarbtransformationBM4x4An)->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationAufRGB888An(benchmark::State& state)
{
    Ebenen e = Eingabe();
    C3I2Matrizen quelle;
    quelle.SetzeDaten(kZeilen, kSpalten, e[0].data(), e[1].data(), e[2].data());
    std::vector<std::uint8_t> bytes(kPixel * 3);
    C3I1Matrix ziel;
    ziel.SetzeDaten(kZeilen, kSpalten, bytes.data(), 0);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            WendeFarbtransformationAufRGB888An(kOffset, kWeiss, kMatrix, 0, 0, &quelle, &ziel, Ausgabetabelle().data()));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}
BENCHMARK(BM_WendeFarbtransformationAufRGB888An)->Unit(benchmark::kMillisecond);

// The peer: the same pixels interleaved as CV_16UC3, the same matrix, into a second image.
void BM_OpenCVTransform(benchmark::State& state)
{
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    state.SetLabel(state.range(0) == 0 ? "threads:1" : "threads:default");
    cv::Mat ein(kZeilen, kSpalten, CV_16UC3);
    for (std::size_t i = 0; i < kPixel; ++i)
        for (int k = 0; k < 3; ++k)
            ein.ptr<std::uint16_t>()[3 * i + k] = Eingabe()[k][i];
    const cv::Mat matrix(3, 3, CV_64F, const_cast<double*>(kMatrix));
    cv::Mat aus;
    for (auto _ : state)
    {
        cv::transform(ein, aus, matrix);
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVTransform)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const bool kHinweis = [] {
    benchmark::AddCustomContext("note", "OpenCV works interleaved and rounds into a second image; the library works "
                                        "planar in place in fixed point and truncates; its kernels run on one thread "
                                        "(the callers split frames into strips)");
    return true;
}();

} // namespace
