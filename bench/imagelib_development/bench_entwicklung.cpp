// Development chains and their kernels next to OpenCV's Bayer-to-BGR conversions on one
// 1920 x 1200 mosaic with 14-bit content (in-place kernels next to a copy of the mosaic). Every row reports megapixels per second ("MPix/s");
// compare a chain with the OpenCV conversion of the same thread count in the same run.
// OpenCV runs once on one thread (threads:1) and once with its default (threads:default);
// the chains run on the process's threads, B009, C006 and C009 on the threads their rows name.

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/binomialfilter.h"
#include "development/bmbildentwicklungb001.h"
#include "development/bmbildentwicklungb004.h"
#include "development/bmbildentwicklungb009.h"
#include "development/bmbildentwicklunge002.h"
#include "development/bmbildentwicklunge003.h"
#include "development/bmbildentwicklunge010.h"
#include "development/bmbildentwicklunga004.h"
#include "development/bmbildentwicklungc006.h"
#include "development/bmbildentwicklungc009.h"
#include "development/bmbildentwicklungd001.h"
#include "development/bmbildentwicklungd007f.h"
#include "core/daempfungslut000.h"
#include "development/entschmierung.h"
#include "development/rgbdynamikanpassung.h"
#include "development/rgbextraktion.h"
#include "core/schachbrettfilter.h"
#include "development/wurzelluts000.h"

#include "busycores.h"
#include "peertimes.h"

#include <benchmark/benchmark.h>
#include <omp.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr int kMaximum = 0x3fff;

// A deterministic Bayer mosaic: smooth colour ramps per site plus noise, 14-bit.
const std::vector<std::uint16_t>& Mosaik()
{
    static const std::vector<std::uint16_t> pixel = [] {
        std::vector<std::uint16_t> p(static_cast<std::size_t>(kZeilen) * kSpalten);
        std::uint32_t zustand = 12345;
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c)
            {
                zustand = zustand * 214013u + 2531011u;
                const int rauschen = static_cast<int>((zustand >> 16) & 511);
                const int kanal = (r & 1) * 2 + (c & 1);
                p[static_cast<std::size_t>(r) * kSpalten + c] =
                    static_cast<std::uint16_t>((r * (3 + kanal) + c * 2 + rauschen) & kMaximum);
            }
        return p;
    }();
    return pixel;
}

I2Matrix Eingabe()
{
    I2Matrix bild;
    bild.rows = kZeilen;
    bild.columns = kSpalten;
    bild.pixels = const_cast<std::uint16_t*>(Mosaik().data());
    return bild;
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] =
        benchmark::Counter(kZeilen * kSpalten / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// What a chain needs from the facade: planes, LUT and parameters.
struct Umgebung
{
    Umgebung()
        : lut(kMaximum + 1), gruen(static_cast<std::size_t>(kZeilen) * kSpalten),
          arbeit(3 * static_cast<std::size_t>(kZeilen) * kSpalten), rgb(static_cast<std::size_t>(kZeilen) * kSpalten * 3),
          planes(3 * static_cast<std::size_t>(kZeilen) * kSpalten)
    {
        for (int i = 0; i <= kMaximum; ++i)
            lut[i] = static_cast<std::uint16_t>(i);
        gm.rows = kZeilen;
        gm.columns = kSpalten;
        gm.pixels = gruen.data();
        const std::size_t n = static_cast<std::size_t>(kZeilen) * kSpalten;
        work.SetzeDaten(kZeilen, kSpalten, arbeit.data(), arbeit.data() + n, arbeit.data() + 2 * n);
        aus16.SetzeDaten(kZeilen, kSpalten, planes.data(), planes.data() + n, planes.data() + 2 * n);
        aus8.SetzeDaten(kZeilen, kSpalten, rgb.data(), 0);
        bilder.gruen = &gm;
        bilder.arbeit = &work;
        bilder.lut = lut.data();
        lut8.resize(kMaximum + 1);
        for (int i = 0; i <= kMaximum; ++i)
            lut8[i] = static_cast<std::uint16_t>(i >> 6);
        bilder.lut8 = lut8.data();
        daempfung.Erzeuge(256);
    }
    template <class Chain>
    void Bereite(Chain& chain)
    {
        const std::int32_t ints[6] = {64, kMaximum, 1, 1, 0, 0};
        const double doubles[12] = {1.0, 0.8, 1.2, 1.5, -0.3, -0.2, -0.2, 1.4, -0.2, 0.0, -0.4, 1.4};
        chain.SetzeParameter(ints, doubles);
        chain.SetzeBilder(bilder);
    }
    // C009's record and the facade's tables.
    void Bereite(BMBildEntwicklungC009& chain)
    {
        Bereite<BMBildEntwicklungC009>(chain);
        const std::int32_t satz[14] = {2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 256, 256, 6, 6};
        chain.SetzeSchaerfungsParameter(satz);
        chain.SetzeDaempfungsLut(&daempfung);
        chain.SetzeWurzelLuts(&wurzel);
    }
    std::vector<std::uint16_t> lut, lut8, gruen, arbeit;
    DaempfungsLut000 daempfung;
    WurzelLuts000 wurzel;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint16_t> planes;
    I2Matrix gm;
    C3I2Matrizen work, aus16;
    C3I1Matrix aus8;
    EntwicklungsBilder bilder;
};

template <class Chain>
void BM_Chain8(benchmark::State& state)
{
    Umgebung u;
    Chain chain;
    u.Bereite(chain);
    const I2Matrix ein = Eingabe();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(chain.Start(ein, u.aus8));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

// Arguments: the output format (0 packed RGB, 11 UYVY, into the same buffer; the B line writes
// RGB whatever it says), the OpenMP threads the chain's strips run on, busy (one spinning thread
// per core beside it). `frame_periods`: the time of a frame over the 60 fps frame period. A row
// on more than one thread also runs the chain on one thread, its serial form, in the same
// iterations and under the same load, the two in turns going first: `vs_serial` (that form's time
// over the row's) must read at least 0.95 with every core busy. `streaming_periods`: the median of
// eleven runs back to back after the row, over the frame period.
template <class Chain>
void BM_ChainFormat(benchmark::State& state)
{
    Umgebung u;
    Chain chain;
    u.Bereite(chain);
    const int format = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const bool busy = state.range(2) != 0;
    state.SetLabel(std::string(format == 11 ? "UYVY" : "RGB") + " threads:" + std::to_string(threads) +
                   (busy ? " busy:1" : " busy:0"));
    const I2Matrix ein = Eingabe();
    const auto lauf = [&](int team) {
        u.aus8.format = format;
        omp_set_num_threads(team);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(chain.Start(ein, u.aus8));
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(t1 - t0).count();
    };
    const benchsupport::BusyCores last(busy);
    // Untimed: the first run allocates and faults in the work planes.
    lauf(threads);
    timeBesideSerialForm(state, threads, threads > 1, lauf);
    // Frame after frame, as a live view develops them: paired with the serial form, half the
    // row's runs start after its workers slept through a one-thread run.
    std::vector<double> folge(11);
    for (double& t : folge)
        t = lauf(threads);
    std::nth_element(folge.begin(), folge.begin() + 5, folge.end());
    state.counters["streaming_periods"] = folge[5] * 60.0;
    omp_set_num_threads(omp_get_num_procs());
    Durchsatz(state);
    state.counters["frame_periods"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Argument: 0 Start (16-bit planes), 1 StartRGB888.
template <class Chain>
void BM_ChainA(benchmark::State& state)
{
    Umgebung u;
    Chain chain;
    u.Bereite(chain);
    state.SetLabel(state.range(0) == 0 ? "Start" : "StartRGB888");
    const I2Matrix ein = Eingabe();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(state.range(0) == 0 ? chain.Start(ein, u.aus16) : chain.StartRGB888(ein, u.aus8));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_ExtractRGBAusBayermatrixMitGruenbild(benchmark::State& state)
{
    Umgebung u;
    const I2Matrix ein = Eingabe();
    SchachbrettFilter00(&ein, &u.gm, 0);
    C3I2Matrizen halb;
    halb.SetzeDaten(kZeilen / 2, kSpalten / 2, u.planes.data(), u.planes.data() + kZeilen * kSpalten,
                    u.planes.data() + 2 * kZeilen * kSpalten);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ExtractRGBAusBayermatrixMitGruenbild(1, ein, u.gm, halb));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_RGBAbtastung2(benchmark::State& state)
{
    Umgebung u;
    const I2Matrix ein = Eingabe();
    C3I2Matrizen viertel;
    viertel.SetzeDaten(kZeilen / 4, kSpalten / 4, u.planes.data(), u.planes.data() + kZeilen * kSpalten,
                       u.planes.data() + 2 * kZeilen * kSpalten);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(RGBAbtastung2(1, ein, viertel));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

// In place: each iteration corrects a fresh copy (the copy is timed too, see the memcpy row).
void BM_Entschmierung004(benchmark::State& state)
{
    std::vector<std::uint16_t> kopie(Mosaik());
    I2Matrix bild{kZeilen, kSpalten, kopie.data()};
    for (auto _ : state)
    {
        std::copy(Mosaik().begin(), Mosaik().end(), kopie.begin());
        benchmark::DoNotOptimize(Entschmierung004(bild, 20.0, 1.5, kMaximum));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_MosaikKopie(benchmark::State& state)
{
    std::vector<std::uint16_t> kopie(Mosaik());
    for (auto _ : state)
    {
        std::copy(Mosaik().begin(), Mosaik().end(), kopie.begin());
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

// Argument: version 0 or 1, on fresh copies of three planes made from the mosaic.
void BM_RGBDynamikanpassung(benchmark::State& state)
{
    std::vector<std::uint16_t> ebenen[3] = {Mosaik(), Mosaik(), Mosaik()};
    I2Matrix e[3];
    for (int k = 0; k < 3; ++k)
        e[k] = I2Matrix{kZeilen, kSpalten, ebenen[k].data()};
    RGBDynamikanpassung000 v0;
    RGBDynamikanpassung001 v1;
    RGBDynamikanpassungIfc& a = state.range(0) == 0 ? static_cast<RGBDynamikanpassungIfc&>(v0) : v1;
    state.SetLabel(state.range(0) == 0 ? "000" : "001");
    for (auto _ : state)
    {
        for (auto& p : ebenen)
            std::copy(Mosaik().begin(), Mosaik().end(), p.begin());
        benchmark::DoNotOptimize(a.Start(4000, e[0], e[1], e[2]));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_E003_Start16(benchmark::State& state)
{
    Umgebung u;
    BMBildEntwicklungE003 chain;
    u.Bereite(chain);
    chain.SetzeGruenfilterung({1, 1, 1});
    const I2Matrix ein = Eingabe();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(chain.Start16(ein, u.aus16));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_SchachbrettFilter00(benchmark::State& state)
{
    Umgebung u;
    const I2Matrix ein = Eingabe();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SchachbrettFilter00(&ein, &u.gm, 0));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

void BM_GaussFilter5x5(benchmark::State& state)
{
    Umgebung u;
    const I2Matrix ein = Eingabe();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(GaussFilter5x5(&ein, &u.gm));
        benchmark::ClobberMemory();
    }
    Durchsatz(state);
}

// OpenCV's conversions of the same mosaic (phase 1: G R / B G is OpenCV's "GR" pattern).
// Argument 0: 0 one thread, 1 OpenCV's default; argument 1: 0 bilinear, 1 edge-aware (both
// 16-bit), 2 VNG on the 8-bit reduction.
void BM_OpenCV_Bayer(benchmark::State& state)
{
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    const int art = static_cast<int>(state.range(1));
    static const char* const namen[] = {"bilinear", "edge-aware", "VNG 8-bit"};
    state.SetLabel(std::string(state.range(0) == 0 ? "threads:1 " : "threads:default ") + namen[art]);
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Mosaik().data()));
    cv::Mat acht;
    ein.convertTo(acht, CV_8U, 1.0 / 64);
    cv::Mat aus;
    const int code = art == 0 ? cv::COLOR_BayerGR2BGR : (art == 1 ? cv::COLOR_BayerGR2BGR_EA : cv::COLOR_BayerGR2BGR_VNG);
    cv::cvtColor(art == 2 ? acht : ein, aus, code);  // warm-up: allocation and thread pool
    for (auto _ : state)
    {
        cv::cvtColor(art == 2 ? acht : ein, aus, code);
        benchmark::DoNotOptimize(aus.data);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
    Durchsatz(state);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungB001)->Name("B001_Start")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungB004)->Name("B004_Start")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChainFormat, BMBildEntwicklungB009)->Name("B009_Start")->ArgsProduct({{0}, {1, 4, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungE002)->Name("E002_Start")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_E003_Start16)->Name("E003_Start16")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungE010)->Name("E010_Start")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChainA, BMBildEntwicklungA001)->Name("A001")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChainA, BMBildEntwicklungA004)->Name("A004")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChainFormat, BMBildEntwicklungC006)->Name("C006_Start")->ArgsProduct({{0, 11}, {1, 4, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChainFormat, BMBildEntwicklungC009)->Name("C009_Start")->ArgsProduct({{0, 11}, {1, 4, 8}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungD001)->Name("D001_Start")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Chain8, BMBildEntwicklungD007f)->Name("D007f_Start")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractRGBAusBayermatrixMitGruenbild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBAbtastung2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entschmierung004)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MosaikKopie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBDynamikanpassung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchachbrettFilter00)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GaussFilter5x5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_Bayer)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
