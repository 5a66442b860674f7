// Checkerboard filters, 16 -> 8-bit conversions, the noise and sharpening filters and the row
// filters next to OpenCV on one 1920 x 1200 frame with 14-bit content. Every row reports
// megapixels per second ("MPix/s"); compare rows of one run as ratios. OpenCV runs once on one
// thread (threads:1) and once with its default (threads:default); the library's filters run
// on one thread but checkerboard filter 004, which runs in strips beside its serial form.

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "denoise/rauschfilterlm000.h"
#include "denoise/schaerfefilter000.h"
#include "denoise/schaerfefilter006.h"
#include "core/gausszeilenfilter000.h"
#include "filters/schachbrettfilter000.h"
#include "filters/schachbrettfilter002.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"
#include "filters/tonkurven.h"
#include "filters/zeilenfilter000.h"
#include "busycores.h"
#include "serialform.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;

// A deterministic 14-bit frame (ramps plus noise); `saat` varies it per plane.
std::vector<std::uint16_t> Bild(std::uint32_t saat)
{
    std::vector<std::uint16_t> p(kPixel);
    std::uint32_t zustand = 12345 + saat;
    for (int r = 0; r < kZeilen; ++r)
        for (int c = 0; c < kSpalten; ++c)
        {
            zustand = zustand * 214013u + 2531011u;
            const int rauschen = static_cast<int>((zustand >> 16) & 1023);
            p[static_cast<std::size_t>(r) * kSpalten + c] =
                static_cast<std::uint16_t>((r * 5 + c * 3 + rauschen + 2000 * static_cast<int>(saat)) & 0x3FFF);
        }
    return p;
}

const std::vector<std::uint16_t>& Eingabe(int ebene = 0)
{
    static const std::vector<std::uint16_t> ebenen[3] = {Bild(0), Bild(1), Bild(2)};
    return ebenen[ebene];
}

I2Matrix Ansicht(const std::vector<std::uint16_t>& pixel)
{
    I2Matrix bild;
    bild.rows = kZeilen;
    bild.columns = kSpalten;
    bild.pixels = const_cast<std::uint16_t*>(pixel.data());
    return bild;
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void OpenCVFaeden(benchmark::State& state, int argument)
{
    cv::setNumThreads(state.range(argument) == 0 ? 1 : -1);
    state.SetLabel(state.range(argument) == 0 ? "threads:1" : "threads:default");
}

cv::Mat EingabeMat(int ebene = 0)
{
    return cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Eingabe(ebene).data()));
}

// Checkerboard filters: 0 = 000 set 0, 1 = 003 set 0, 2 = 002 set B, 3 = 004 set B; busy. 004
// runs its row pairs in strips on OpenMP's team: beside the same filter on one thread in the same
// iterations ("vs_serial", that form's time over the row's, at least 0.95 with every core busy).
void BM_Schachbrett(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe());
    std::vector<std::uint16_t> ziel(kPixel);
    I2Matrix aus = Ansicht(ziel);
    SchachbrettFilter000 f0;
    SchachbrettFilter003 f3;
    SchachbrettFilter002 f2;
    SchachbrettFilter004 f4;
    f0.SetzeGewichte(0);
    f3.SetzeGewichte(0);
    f2.SetzeKernsatz(1);
    const char* namen[] = {"000 set 0", "003 set 0", "002 set B", "004 set B"};
    state.SetLabel(std::string(namen[state.range(0)]) + (state.range(1) != 0 ? " busy:1" : " busy:0"));
    const benchsupport::BusyCores last(state.range(1) != 0);
    timeOpenMpBesideSerialForm(state, omp_get_max_threads(), state.range(0) == 3, [&] {
        switch (state.range(0))
        {
        case 0: benchmark::DoNotOptimize(f0.Start(1, &ein, &aus)); break;
        case 1: benchmark::DoNotOptimize(f3.Start(1, &ein, &aus)); break;
        case 2: benchmark::DoNotOptimize(f2.Start(0, &ein, &aus)); break;
        default: benchmark::DoNotOptimize(f4.Start(0, &ein, &aus)); break;
        }
    });
    Durchsatz(state);
}
BENCHMARK(BM_Schachbrett)->ArgsProduct({{0, 1, 2, 3}, {0}})->Args({3, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

// Peer of the checkerboard kernels: one 5 x 5 kernel per pixel.
void BM_OpenCVFilter2D5x5(benchmark::State& state)
{
    OpenCVFaeden(state, 0);
    const cv::Mat ein = EingabeMat();
    cv::Mat aus;
    const cv::Mat kern = cv::Mat::ones(5, 5, CV_32F) / 25.0f;
    for (auto _ : state)
        cv::filter2D(ein, aus, CV_16U, kern, cv::Point(-1, -1), 0, cv::BORDER_REFLECT_101);
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVFilter2D5x5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 16 -> 8 bits: 0 = shift 6, 1 = lookup table with its limit, 2 = table over every 16-bit sample
// (as the development's last stage reads it). OpenCV's convertTo of the same three planes,
// already interleaved, runs in the same iterations on one thread: "vs_opencv_convertTo" is its
// time over ours (above 1: faster than OpenCV, which need not interleave).
void BM_KonvertiereNachC3I1(benchmark::State& state)
{
    C3I2Matrizen ebenen;
    ebenen.SetzeDaten(kZeilen, kSpalten, const_cast<std::uint16_t*>(Eingabe(0).data()),
                      const_cast<std::uint16_t*>(Eingabe(1).data()), const_cast<std::uint16_t*>(Eingabe(2).data()));
    std::vector<std::uint8_t> bytes(3 * kPixel);
    C3I1Matrix ziel;
    ziel.SetzeDaten(kZeilen, kSpalten, bytes.data(), 0);
    // The full table repeats the sRGB curve of the samples' range above it.
    std::vector<std::uint16_t> tabelle(state.range(0) == 2 ? 65536 : 16384);
    ErzeugeSrgbLut(16383, tabelle.data());
    for (std::size_t i = 16384; i < tabelle.size(); ++i)
        tabelle[i] = tabelle[16383];
    const int cvFaeden = cv::getNumThreads();
    cv::setNumThreads(1);
    cv::Mat verschachtelt, cvAus;
    cv::merge(std::vector<cv::Mat>{EingabeMat(0), EingabeMat(1), EingabeMat(2)}, verschachtelt);
    state.SetLabel(state.range(0) == 0 ? "shift 6" : (state.range(0) == 1 ? "sRGB table" : "full sRGB table"));
    double unsere = 0, opencv = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(ebenen.KonvertiereNachC3I1(ziel, 6));
        else
            benchmark::DoNotOptimize(
                ebenen.KonvertiereNachC3I1MitLut(ziel, tabelle.data(), static_cast<int>(tabelle.size()) - 1));
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        verschachtelt.convertTo(cvAus, CV_8U, 1 / 64.0);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        unsere += seconds(t0, t1);
        opencv += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    cv::setNumThreads(cvFaeden);
    state.counters["vs_opencv_convertTo"] = peerRatio(opencv, unsere);
    Durchsatz(state);
}
BENCHMARK(BM_KonvertiereNachC3I1)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenCVConvertTo8U(benchmark::State& state)
{
    OpenCVFaeden(state, 0);
    cv::Mat verschachtelt;
    cv::merge(std::vector<cv::Mat>{EingabeMat(0), EingabeMat(1), EingabeMat(2)}, verschachtelt);
    cv::Mat aus;
    for (auto _ : state)
        verschachtelt.convertTo(aus, CV_8U, 1 / 64.0);
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVConvertTo8U)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Three input planes that the filters may change (restored by Zuruecksetzen) and three
// output planes.
struct Farbebenen
{
    Farbebenen()
    {
        for (int k = 0; k < 3; ++k)
        {
            arbeit[k] = Eingabe(k);
            ziel[k].resize(kPixel);
            ein[k] = Ansicht(arbeit[k]);
            aus[k] = Ansicht(ziel[k]);
        }
    }
    // Restores the inputs outside the timing.
    void Zuruecksetzen(benchmark::State& state)
    {
        state.PauseTiming();
        for (int k = 0; k < 3; ++k)
            arbeit[k] = Eingabe(k);
        state.ResumeTiming();
    }
    int Start(SchaerfeFilter000& filter)
    {
        return filter.Start(&ein[0], &ein[1], &ein[2], &aus[0], &aus[1], &aus[2]);
    }

    std::vector<std::uint16_t> arbeit[3];
    std::vector<std::uint16_t> ziel[3];
    I2Matrix ein[3];
    I2Matrix aus[3];
};

// Noise filter with its defaults: 0 = StartBM on the frame as a mosaic, 1 = StartFarbDifferenzen.
void BM_RauschfilterLM000(benchmark::State& state)
{
    Farbebenen e;
    state.SetLabel(state.range(0) == 0 ? "StartBM" : "StartFarbDifferenzen");
    for (auto _ : state)
    {
        RauschfilterLM000 filter;
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(filter.StartBM(&e.ein[0], &e.aus[0]));
        else
        {
            // The inputs serve as work images.
            e.Zuruecksetzen(state);
            benchmark::DoNotOptimize(
                filter.StartFarbDifferenzen(&e.ein[0], &e.ein[1], &e.ein[2], &e.aus[0], &e.aus[1], &e.aus[2]));
        }
    }
    Durchsatz(state);
}
BENCHMARK(BM_RauschfilterLM000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sharpening with FilterLen 1: 0 = SchaerfeFilter000, 1 = SchaerfeFilter006.
void BM_Schaerfung(benchmark::State& state)
{
    Farbebenen e;
    SchaerfeParameter prm;
    state.SetLabel(state.range(0) == 0 ? "000" : "006");
    for (auto _ : state)
    {
        e.Zuruecksetzen(state);
        SchaerfeFilter000 f0;
        SchaerfeFilter006 f6;
        f6.NurKasten = true;
        SchaerfeFilter000& filter = state.range(0) == 0 ? f0 : f6;
        filter.SetzeParameter(&prm);
        benchmark::DoNotOptimize(e.Start(filter));
    }
    Durchsatz(state);
}
BENCHMARK(BM_Schaerfung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Peer of the sharpening: 3 x 3 box and the weighted sum on each of the three planes.
void BM_OpenCVUnscharfMaske(benchmark::State& state)
{
    OpenCVFaeden(state, 0);
    const cv::Mat ebenen[3] = {EingabeMat(0), EingabeMat(1), EingabeMat(2)};
    cv::Mat tief, aus;
    for (auto _ : state)
        for (const cv::Mat& ebene : ebenen)
        {
            cv::blur(ebene, tief, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
            cv::addWeighted(ebene, 1.5, tief, -0.5, 0, aus);
        }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVUnscharfMaske)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Row filters: argument n; 0 = ZeilenFilter000, 1 = GaussZeilenFilter000.
void BM_ZeilenFilter(benchmark::State& state)
{
    const I2Matrix ein = Ansicht(Eingabe());
    std::vector<std::uint16_t> ziel(kPixel);
    I2Matrix aus = Ansicht(ziel);
    const int n = static_cast<int>(state.range(0));
    state.SetLabel(state.range(1) == 0 ? "ZeilenFilter000" : "GaussZeilenFilter000");
    for (auto _ : state)
    {
        if (state.range(1) == 0)
        {
            ZeilenFilter000 filter;
            benchmark::DoNotOptimize(filter.StartZeilen(n, &ein, &aus));
        }
        else
        {
            GaussZeilenFilter000 filter;
            benchmark::DoNotOptimize(filter.StartZeilen(n, &ein, &aus));
        }
    }
    Durchsatz(state);
}
BENCHMARK(BM_ZeilenFilter)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// Peers of the row filters: a (2n + 1) x 1 box and binomial kernel.
void BM_OpenCVZeilenFilter(benchmark::State& state)
{
    OpenCVFaeden(state, 2);
    const cv::Mat ein = EingabeMat();
    cv::Mat aus;
    const cv::Size groesse(2 * static_cast<int>(state.range(0)) + 1, 1);
    for (auto _ : state)
    {
        if (state.range(1) == 0)
            cv::blur(ein, aus, groesse, cv::Point(-1, -1), cv::BORDER_REFLECT_101);
        else
            cv::GaussianBlur(ein, aus, groesse, 0, 0, cv::BORDER_REFLECT_101);
    }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVZeilenFilter)->ArgsProduct({{1, 2}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

const bool kHinweis = [] {
    benchmark::AddCustomContext("note", "OpenCV rounds where the library truncates; its 5 x 5 filter2D stands in "
                                        "for the checkerboard kernels (12 or up to 40 taps)");
    return true;
}();

}  // namespace
