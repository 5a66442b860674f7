// Stand-alone stages (binning, seam corrections, tile equalisation, diffusion, lens
// distortion) on one deterministic 1920 x 1200 mosaic with 14-bit content and its three
// planes. Every row reports megapixels per second ("MPix/s") of the input frame; compare a
// stage with its peer of the same run: cv::resize (INTER_AREA) for binning,
// cv::initUndistortRectifyMap and cv::remap for the lens correction, a memcpy of the frame
// for the in-place stages. OpenCV runs once on one thread (threads:1) and once with its
// default (threads:default); the stages are single-threaded.

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "development/adprocessing001.h"
#include "development/bmbinning.h"
#include "development/cdualoutputcorrection.h"
#include "development/ckameraverzeichnungskorrektur000.h"
#include "development/trggbbitmapdestitchhv.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
// One frame is 2,304,000 pixels; the width divides by 3 without remainder, so the binned outputs
// are exactly 640 columns wide.
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;

// Built on the first call and shared afterwards. Stages that write in place must work on a copy,
// or later rows would measure a changed frame.
const std::vector<std::uint16_t>& Frame()
{
    static const std::vector<std::uint16_t> pixel = [] {
        std::vector<std::uint16_t> p(kPixel);
        std::uint32_t zustand = 4711;
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c)
            {
                // Unsigned overflow wraps, so the fixed seed gives the same noise in every run.
                zustand = zustand * 214013u + 2531011u;
                const int kanal = (r & 1) * 2 + (c & 1);
                // The largest possible value is at row 1199, column 1919 (kanal 3): 2000 + 5995 +
                // 5757 + 255 = 14007. That is below 16383, so the mask never folds a ramp back to
                // zero.
                p[static_cast<std::size_t>(r) * kSpalten + c] =
                    static_cast<std::uint16_t>((2000 + r * (2 + kanal) + c * 3 + ((zustand >> 16) & 255)) & 0x3fff);
            }
        return p;
    }();
    return pixel;
}

// Owns the pixels, while bild only points at them. Assign daten only from a vector of the same
// size, as the rows do with Frame(): the storage is then reused, whereas a reallocation would
// leave bild pointing at freed memory.
struct Puffer
{
    explicit Puffer(int zeilen = kZeilen, int spalten = kSpalten)
        : daten(static_cast<std::size_t>(zeilen) * spalten), bild{zeilen, spalten, daten.data()}
    {
    }
    // Must stay declared before bild, whose initialiser takes daten.data(); members are
    // initialised in declaration order.
    std::vector<std::uint16_t> daten;
    I2Matrix bild;
};

void Rate(benchmark::State& state)
{
    // The library multiplies the value by the iteration count and divides by the elapsed time: 100
    // iterations in 0.5 s give 2.304 * 100 / 0.5 = 460.8.
    state.counters["MPix/s"] =
        benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Ascending columns 97, 278, 459 up to 1726, all inside the frame. Modulo 3 they run 1, 2, 0 and
// so on, so defects fall on each position within a group of three.
std::vector<std::int32_t> ZehnSpalten()
{
    std::vector<std::int32_t> s;
    for (int i = 0; i < 10; ++i)
        s.push_back(97 + i * 181);
    return s;
}

using Ebenenbinning = int (BMBinning::*)(const I2Matrix&, I2Matrix&, I2Matrix&, I2Matrix&, int);

// Binning n = 3 into three planes: arg 0 plain, 1 with ten defect columns.
template <Ebenenbinning Plain, Ebenenbinning MitSpalten>
void BM_BinningEbenen(benchmark::State& state)
{
    BMBinning b;
    b.SetzeBinning(3);
    // The columns are set for both arguments; only the choice of method in the loop differs.
    b.SetzeSpalten(ZehnSpalten());
    Puffer ein, e0(kZeilen, kSpalten / 3), e1(kZeilen, kSpalten / 3), e2(kZeilen, kSpalten / 3);
    ein.daten = Frame();
    for (auto _ : state)
        (b.*(state.range(0) ? MitSpalten : Plain))(ein.bild, e0.bild, e1.bild, e2.bild, 0);
    Rate(state);
}

// arg 0 plain, 1 with the ten defect columns; a single output of 640 x 1200 takes the place of the
// three planes.
void BM_BinningBayer(benchmark::State& state)
{
    BMBinning b;
    b.SetzeBinning(3);
    b.SetzeSpalten(ZehnSpalten());
    Puffer ein, aus(kZeilen, kSpalten / 3);
    ein.daten = Frame();
    for (auto _ : state)
        state.range(0) ? b.BinningBayerMitSpalten(ein.bild, aus.bild, 0) : b.BinningBayer(ein.bild, aus.bild, 0);
    Rate(state);
}

void BM_EntmischungRGB(benchmark::State& state)
{
    BMBinning b;
    b.SetzeBinning(3);
    // Unlike in the binning rows, the output planes have the full input size.
    Puffer ein, e0, e1, e2;
    ein.daten = Frame();
    for (auto _ : state)
        b.EntmischungRGB(ein.bild, e0.bild, e1.bild, e2.bild, 0);
    Rate(state);
}

// Averages three neighbouring columns whatever their Bayer colour, so it is a peer in cost, not in
// picture.
void BM_OpenCV_ResizeArea(benchmark::State& state)
{
    // The thread count is global to the process, hence the reset to the default after the loop.
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    state.SetLabel(state.range(0) == 0 ? "threads:1" : "threads:default");
    // The Mat only wraps the shared frame without copying it; the cast is needed because the
    // constructor takes a non-const pointer, and resize only reads its source.
    const cv::Mat ein(kZeilen, kSpalten, CV_16UC1, const_cast<std::uint16_t*>(Frame().data()));
    cv::Mat aus;
    for (auto _ : state)
        cv::resize(ein, aus, cv::Size(kSpalten / 3, kZeilen), 0, 0, cv::INTER_AREA);
    Rate(state);
    cv::setNumThreads(-1);
}

void BM_Memcpy(benchmark::State& state)
{
    Puffer aus;
    for (auto _ : state)
    {
        std::memcpy(aus.daten.data(), Frame().data(), kPixel * sizeof(std::uint16_t));
        benchmark::ClobberMemory();
    }
    Rate(state);
}

// arg 0: RR00 with flags 3, arg 1: RR01.
void BM_DualOutput(benchmark::State& state)
{
    CDualOutputCorrectionRR00 rr00;
    CDualOutputCorrectionRR01 rr01;
    // Binds to one of the two objects through the base class, without a copy.
    CDualOutputCorrectionRR00& k = state.range(0) ? rr01 : rr00;
    Puffer bild;
    // Filled once, outside the timing: from the second iteration on, Start gets the frame it has
    // already worked on.
    bild.daten = Frame();
    for (auto _ : state)
        k.Start(bild.bild);
    Rate(state);
}

void BM_Destitch(benchmark::State& state)
{
    Puffer bild;
    bild.daten = Frame();
    // Construction is timed along with Execute. The width comes first here, the reverse of
    // Puffer's order.
    for (auto _ : state)
        benchmark::DoNotOptimize(TRGGBBitmapDestitchHV(kSpalten, kZeilen, bild.daten.data(), 3).Execute());
    Rate(state);
}

// arg 0: 0 three planes, 1 mosaic; arg 1: 0 double, 1 integer, 2 tables.
void BM_Diffusion(benchmark::State& state)
{
    ADProcessing001 ad;
    // arg 1 gives praezision/tabellen as 1/0 for double, 0/0 for integer and 0/1 for tables.
    ad.praezision = state.range(1) == 0 ? 1 : 0;
    ad.tabellen = state.range(1) == 2 ? 1 : 0;
    static const char* namen[] = {"double", "integer", "tables"};
    state.SetLabel(std::string(state.range(0) ? "mosaic " : "planes ") + namen[state.range(1)]);
    Puffer p0, p1, p2;
    for (auto _ : state)
    {
        // The filter works in place, so each iteration starts from fresh planes, restored with the
        // clock stopped.
        state.PauseTiming();
        p0.daten = Frame();
        p1.daten = Frame();
        p2.daten = Frame();
        state.ResumeTiming();
        if (state.range(0))
            ad.FiltereBild(p0.bild, nullptr);
        else
            ad.FiltereDreiEbenen(p0.bild, p1.bild, p2.bild, nullptr);
    }
    Rate(state);
}

// Row-major 3 x 3 matrix: focal length 1500 and the centre of the pixel grid, (1920 - 1) / 2 =
// 959.5 and (1200 - 1) / 2 = 599.5.
const double kKamera[9] = {1500, 0, 959.5, 0, 1500, 599.5, 0, 0, 1};
// At a corner r^2 is about 0.569, which makes the radial factor about 0.946: the source point lies
// some 61 pixels nearer the centre.
const double kKoeffizienten[5] = {-0.12, 0.05, -0.01, 0.001, -0.0005};  // k1, k2, k3, p1, p2

struct Ebenen
{
    // The matrices get addresses inside p, so its vectors must not be resized or replaced
    // afterwards.
    Ebenen() : p(3, std::vector<std::uint16_t>(Frame())) { m.SetzeDaten(kZeilen, kSpalten, p[0].data(), p[1].data(), p[2].data()); }
    std::vector<std::vector<std::uint16_t>> p;
    C3I2Matrizen m;
};

void BM_Verzeichnung(benchmark::State& state)
{
    CKameraVerzeichnungskorrektur000 v;
    v.SetzeParameter(kKamera, 1, kKoeffizienten, kSpalten, kZeilen);
    // Needed before the loop so that args 1 and 2 time the correction alone, with the coordinates
    // ready.
    v.ErzeugeKoordinaten();
    Ebenen q, z;
    static const char* namen[] = {"ErzeugeKoordinaten", "KorrigiereNaechster", "KorrigiereInterpoliert"};
    state.SetLabel(namen[state.range(0)]);
    for (auto _ : state)
    {
        if (state.range(0) == 0)
            v.ErzeugeKoordinaten();
        else if (state.range(0) == 1)
            v.KorrigiereNaechster(q.m, z.m);
        else
            v.KorrigiereInterpoliert(q.m, z.m);
    }
    Rate(state);
}

// arg 0: OpenCV threads (0 one, 1 default); arg 1: 0 map, 1 nearest remap, 2 linear remap.
void BM_OpenCV_Verzeichnung(benchmark::State& state)
{
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    static const char* namen[] = {"initUndistortRectifyMap", "remap INTER_NEAREST x3", "remap INTER_LINEAR x3"};
    state.SetLabel(std::string(state.range(0) == 0 ? "threads:1 " : "threads:default ") + namen[state.range(1)]);
    const cv::Mat kamera(3, 3, CV_64F, const_cast<double*>(kKamera));
    // OpenCV orders the coefficients k1, k2, p1, p2, k3.
    const cv::Mat verzeichnung = (cv::Mat_<double>(1, 5) << kKoeffizienten[0], kKoeffizienten[1], kKoeffizienten[3],
                                  kKoeffizienten[4], kKoeffizienten[2]);
    // With CV_16SC2 the first map holds whole x/y pairs and the second the indices of the
    // interpolation fractions, not separate x and y maps.
    cv::Mat karteX, karteY;
    // Prepares the maps for the remap rows. The empty Mat means no rectifying rotation, and
    // passing kamera again keeps scale and centre.
    cv::initUndistortRectifyMap(kamera, verzeichnung, cv::Mat(), kamera, cv::Size(kSpalten, kZeilen), CV_16SC2,
                                karteX, karteY);
    Ebenen q, z;
    for (auto _ : state)
    {
        if (state.range(1) == 0)
            cv::initUndistortRectifyMap(kamera, verzeichnung, cv::Mat(), kamera, cv::Size(kSpalten, kZeilen),
                                        CV_16SC2, karteX, karteY);
        else
            for (int k = 0; k < 3; ++k)
            {
                const cv::Mat ein(kZeilen, kSpalten, CV_16UC1, q.p[k].data());
                // Size and type already match, so remap writes into this buffer instead of
                // allocating a new one.
                cv::Mat aus(kZeilen, kSpalten, CV_16UC1, z.p[k].data());
                cv::remap(ein, aus, karteX, karteY, state.range(1) == 1 ? cv::INTER_NEAREST : cv::INTER_LINEAR,
                          cv::BORDER_REPLICATE);
            }
    }
    Rate(state);
    cv::setNumThreads(-1);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_BinningEbenen, &BMBinning::BinningRGB, &BMBinning::BinningRGBMitSpalten)
    ->Name("BinningRGB")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BinningEbenen, &BMBinning::BinningRGBBlock, &BMBinning::BinningRGBBlockMitSpalten)
    ->Name("BinningRGBBlock")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinningBayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntmischungRGB)->Unit(benchmark::kMillisecond);
// Wall time is used because the CPU time of the calling thread would leave out OpenCV's workers.
BENCHMARK(BM_OpenCV_ResizeArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DualOutput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diffusion)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
// The range includes both ends, giving 0, 1 and 2, which also index the three labels.
BENCHMARK(BM_Verzeichnung)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_Verzeichnung)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
