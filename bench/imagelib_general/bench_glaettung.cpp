// Smoothing and binning of the general image algorithms next to OpenCV on 16-bit frames of
// 1920 x 1200 and 4000 x 3000 with 14-bit content. Every project row times OpenCV's peer on
// the same frame in the same iterations and reports both rates ("MPix/s", "OpenCV MPix/s")
// and their ratio "vs_opencv" (OpenCV's time / the project's; 1 or more: at least as fast).
// Rows with threads:1 run OpenCV on one thread; threads:default runs the facade's strip run
// (one strip a core) against OpenCV's own threading.

#include "general/bildalgorithmeninterface1.h"
#include "core/befehlssatz.h"
#include "general/binning.h"
#include "core/gaussfilter000.h"
#include "general/glaettung.h"
#include "core/kastenfilter000.h"

#include "bench_vergleich.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr Format kFormate[] = {{1200, 1920}, {3000, 4000}};

// The shared input frames: a deterministic 14-bit pattern (smooth ramps plus noise).
const std::vector<std::uint16_t>& Eingabe(int format)
{
    static const auto erzeuge = [](Format f) { return Testbild14(f.zeilen, f.spalten); };
    static const std::vector<std::uint16_t> klein = erzeuge(kFormate[0]);
    static const std::vector<std::uint16_t> gross = erzeuge(kFormate[1]);
    return format == 0 ? klein : gross;
}

I2Matrix Ansicht(const std::vector<std::uint16_t>& pixel, int zeilen, int spalten)
{
    I2Matrix bild;
    bild.rows = zeilen;
    bild.columns = spalten;
    bild.pixels = const_cast<std::uint16_t*>(pixel.data());
    return bild;
}

cv::Mat EingabeMat(int format)
{
    const Format f = kFormate[format];
    return cv::Mat(f.zeilen, f.spalten, CV_16U, const_cast<std::uint16_t*>(Eingabe(format).data()));
}

// Input frame, an output of the input's size divided by `teiler` and their OpenCV views.
struct Rahmen
{
    Rahmen(int format, int teiler)
        : f(kFormate[format]), ziel(static_cast<std::size_t>(f.zeilen / teiler) * (f.spalten / teiler)),
          ein(Ansicht(Eingabe(format), f.zeilen, f.spalten)), aus(Ansicht(ziel, f.zeilen / teiler, f.spalten / teiler)),
          einMat(EingabeMat(format))
    {
    }

    Format f;
    std::vector<std::uint16_t> ziel;
    I2Matrix ein;
    I2Matrix aus;
    cv::Mat einMat;
    cv::Mat ausMat;
};

// Arguments: n, frame.
void BM_KastenFilter000(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Rahmen r(static_cast<int>(state.range(1)), 1);
    const int seite = 2 * n + 1;
    MitOpenCV(
        state, r.f, false,
        [&] {
            KastenFilter000 filter;
            return filter.Start(n, r.ein, r.aus);
        },
        [&] { cv::blur(r.einMat, r.ausMat, cv::Size(seite, seite), cv::Point(-1, -1), cv::BORDER_REFLECT_101); });
}
BENCHMARK(BM_KastenFilter000)->ArgsProduct({{1, 2, 5}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KastenMittelwertI2(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Rahmen r(static_cast<int>(state.range(1)), 1);
    const int seite = 2 * n + 1;
    MitOpenCV(
        state, r.f, false, [&] { return KastenMittelwertI2(n, r.ein, r.aus); },
        [&] { cv::blur(r.einMat, r.ausMat, cv::Size(seite, seite), cv::Point(-1, -1), cv::BORDER_REFLECT_101); });
}
BENCHMARK(BM_KastenMittelwertI2)->ArgsProduct({{1, 2, 5}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// 3 x 3 and 5 x 5 with sigma 0 are the binomial kernels.
void GaussPeer(Rahmen& r, int n)
{
    const int seite = 2 * n + 1;
    cv::GaussianBlur(r.einMat, r.ausMat, cv::Size(seite, seite), 0, 0, cv::BORDER_REFLECT_101);
}

void BM_GaussFilter000(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Rahmen r(static_cast<int>(state.range(1)), 1);
    MitOpenCV(
        state, r.f, false,
        [&] {
            GaussFilter000 filter;
            return filter.Start(n, r.ein, r.aus);
        },
        [&] { GaussPeer(r, n); });
}
BENCHMARK(BM_GaussFilter000)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BinomialFilterI2(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Rahmen r(static_cast<int>(state.range(1)), 1);
    MitOpenCV(
        state, r.f, false, [&] { return BinomialFilterI2(n, r.ein, r.aus); }, [&] { GaussPeer(r, n); });
}
BENCHMARK(BM_BinomialFilterI2)->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// Opens the facade's strip run.
class StreifenFassade : public BildAlgorithmenInterface1
{
public:
    using BildAlgorithmenInterface1::StreifenLaufBinningI2;
};

// Arguments: factor k (k x k blocks), frame, 0 = one thread / 1 = the strip run with one
// strip a core against OpenCV's default threading.
void BM_BinningMittelI2(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    Rahmen r(static_cast<int>(state.range(1)), k);
    const bool parallel = state.range(2) != 0;
    StreifenFassade fassade;
    fassade.SetzeStreifenAnzahl(parallel ? static_cast<int>(std::thread::hardware_concurrency()) : 1);
    MitOpenCV(
        state, r.f, parallel,
        [&] {
            if (!parallel)
                return BinningMittelI2(k, k, 0, 0, r.ein, r.aus);
            fassade.StreifenLaufBinningI2(1, k, &r.ein, &r.aus, 0);
            return 0;
        },
        [&] { cv::resize(r.einMat, r.ausMat, cv::Size(r.aus.columns, r.aus.rows), 0, 0, cv::INTER_AREA); },
        parallel);
}
BENCHMARK(BM_BinningMittelI2)->ArgsProduct({{2, 4}, {0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// The facade's strip run with strip body 1 (mean of f x f blocks); the row of eight strips beside
// the same strips on one OpenMP thread, its own serial form, in the same iterations (vs_serial).
void BM_StreifenLaufMittel(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    Rahmen r(0, k);
    StreifenFassade fassade;
    fassade.SetzeStreifenAnzahl(static_cast<int>(state.range(1)));
    timeOpenMpBesideSerialForm(state, omp_get_max_threads(), state.range(1) > 1,
                               [&] { fassade.StreifenLaufBinningI2(1, k, &r.ein, &r.aus, 0); });
    state.SetLabel("strips:" + std::to_string(state.range(1)));
    state.counters["MPix/s"] =
        benchmark::Counter(r.f.zeilen * r.f.spalten / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StreifenLaufMittel)->ArgsProduct({{2, 4}, {1, 8}})->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kHinweis = [] {
    // Measuring one path alone: 0 scalar, 1 SSE2, 2 AVX2, 3 AVX-512 (its AVX2 kernels here).
    if (const char* satz = std::getenv("KESTRIX_BEFEHLSSATZ"))
        SetzeBefehlssatz(static_cast<Befehlssatz>(std::atoi(satz)));
    benchmark::AddCustomContext("note", "OpenCV rounds where the library truncates; KastenMittelwertI2 leaves its "
                                        "corner blocks unfiltered (edges filtered in one direction only); the box "
                                        "and Gauss kernels have no strip run, so they are compared on one thread");
    benchmark::AddCustomContext("instruction set", std::to_string(static_cast<int>(AktiverBefehlssatz())) +
                                                       " (0 scalar, 1 SSE2, 2 AVX2, 3 AVX-512; KESTRIX_BEFEHLSSATZ forces one)");
    return true;
}();

} // namespace
