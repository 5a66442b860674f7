// Smoothing and binning of the general image algorithms next to OpenCV on one 1920 x 1200
// 16-bit frame with 14-bit content. Every row reports megapixels per second ("MPix/s").
// OpenCV runs once on one thread (threads:1) and once with its default (threads:default).

#include "general/bildalgorithmeninterface1.h"
#include "general/binning.h"
#include "general/gaussfilter000.h"
#include "general/glaettung.h"
#include "general/kastenfilter000.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;

// The shared input frame: a deterministic 14-bit pattern (smooth ramps plus noise).
const std::vector<std::uint16_t>& Eingabe()
{
    static const std::vector<std::uint16_t> pixel = [] {
        std::vector<std::uint16_t> p(static_cast<std::size_t>(kZeilen) * kSpalten);
        std::uint32_t zustand = 12345;
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c)
            {
                zustand = zustand * 214013u + 2531011u;
                const int rauschen = static_cast<int>((zustand >> 16) & 1023);
                p[static_cast<std::size_t>(r) * kSpalten + c] =
                    static_cast<std::uint16_t>((r * 5 + c * 3 + rauschen) & 0x3FFF);
            }
        return p;
    }();
    return pixel;
}

I2Matrix Ansicht(const std::vector<std::uint16_t>& pixel, int zeilen, int spalten)
{
    I2Matrix bild;
    bild.rows = zeilen;
    bild.columns = spalten;
    bild.pixels = const_cast<std::uint16_t*>(pixel.data());
    return bild;
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] =
        benchmark::Counter(kZeilen * kSpalten / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// OpenCV's threads: argument 0 = one thread, 1 = its default.
void OpenCVFaeden(benchmark::State& state, int argument)
{
    cv::setNumThreads(state.range(argument) == 0 ? 1 : -1);
    state.SetLabel(state.range(argument) == 0 ? "threads:1" : "threads:default");
}

cv::Mat EingabeMat()
{
    return cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Eingabe().data()));
}

// Opens the facade's strip run.
class StreifenFassade : public BildAlgorithmenInterface1
{
public:
    using BildAlgorithmenInterface1::StreifenLaufBinningI2;
};

void BM_KastenFilter000(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size());
    I2Matrix aus = Ansicht(ziel, kZeilen, kSpalten);
    for (auto _ : state)
    {
        KastenFilter000 filter;
        benchmark::DoNotOptimize(filter.Start(static_cast<int>(state.range(0)), ein, aus));
    }
    Durchsatz(state);
}
BENCHMARK(BM_KastenFilter000)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_KastenMittelwertI2(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size());
    I2Matrix aus = Ansicht(ziel, kZeilen, kSpalten);
    for (auto _ : state)
        benchmark::DoNotOptimize(KastenMittelwertI2(static_cast<int>(state.range(0)), ein, aus));
    Durchsatz(state);
}
BENCHMARK(BM_KastenMittelwertI2)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_OpenCVBlur(benchmark::State& state)
{
    OpenCVFaeden(state, 1);
    const cv::Mat ein = EingabeMat();
    cv::Mat aus;
    const int seite = 2 * static_cast<int>(state.range(0)) + 1;
    for (auto _ : state)
        cv::blur(ein, aus, cv::Size(seite, seite), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVBlur)->ArgsProduct({{1, 2, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_GaussFilter000(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size());
    I2Matrix aus = Ansicht(ziel, kZeilen, kSpalten);
    for (auto _ : state)
    {
        GaussFilter000 filter;
        benchmark::DoNotOptimize(filter.Start(static_cast<int>(state.range(0)), ein, aus));
    }
    Durchsatz(state);
}
BENCHMARK(BM_GaussFilter000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BinomialFilterI2(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size());
    I2Matrix aus = Ansicht(ziel, kZeilen, kSpalten);
    for (auto _ : state)
        benchmark::DoNotOptimize(BinomialFilterI2(static_cast<int>(state.range(0)), ein, aus));
    Durchsatz(state);
}
BENCHMARK(BM_BinomialFilterI2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 3 x 3 and 5 x 5 with sigma 0 are the binomial kernels.
void BM_OpenCVGaussianBlur(benchmark::State& state)
{
    OpenCVFaeden(state, 1);
    const cv::Mat ein = EingabeMat();
    cv::Mat aus;
    const int seite = 2 * static_cast<int>(state.range(0)) + 1;
    for (auto _ : state)
        cv::GaussianBlur(ein, aus, cv::Size(seite, seite), 0, 0, cv::BORDER_REFLECT_101);
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVGaussianBlur)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_BinningMittelI2(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size() / (k * k));
    I2Matrix aus = Ansicht(ziel, kZeilen / k, kSpalten / k);
    for (auto _ : state)
        benchmark::DoNotOptimize(BinningMittelI2(k, k, 0, 0, ein, aus));
    Durchsatz(state);
}
BENCHMARK(BM_BinningMittelI2)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The facade's parallel strip run with strip body 1 (mean of f x f blocks).
void BM_StreifenLaufMittel(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    const I2Matrix ein = Ansicht(Eingabe(), kZeilen, kSpalten);
    std::vector<std::uint16_t> ziel(Eingabe().size() / (k * k));
    I2Matrix aus = Ansicht(ziel, kZeilen / k, kSpalten / k);
    StreifenFassade fassade;
    fassade.SetzeStreifenAnzahl(static_cast<int>(state.range(1)));
    for (auto _ : state)
        fassade.StreifenLaufBinningI2(1, k, &ein, &aus, 0);
    state.SetLabel("strips:" + std::to_string(state.range(1)));
    Durchsatz(state);
}
BENCHMARK(BM_StreifenLaufMittel)->ArgsProduct({{2, 4}, {1, 8}})->Unit(benchmark::kMillisecond);

void BM_OpenCVResizeArea(benchmark::State& state)
{
    OpenCVFaeden(state, 1);
    const int k = static_cast<int>(state.range(0));
    const cv::Mat ein = EingabeMat();
    cv::Mat aus;
    for (auto _ : state)
        cv::resize(ein, aus, cv::Size(kSpalten / k, kZeilen / k), 0, 0, cv::INTER_AREA);
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVResizeArea)->ArgsProduct({{2, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

const bool kHinweis = [] {
    benchmark::AddCustomContext("note", "OpenCV rounds where the library truncates; KastenMittelwertI2 leaves its "
                                        "corner blocks unfiltered (edges filtered in one direction only)");
    return true;
}();

} // namespace
