// Demosaicing and development through the interpolation facade on one deterministic 4096 x 3072
// 14-bit mosaic, every row in megapixels per second ("MPix/s"): versions 2133 and 2018 through
// the entry operation with border mode 1 next to the same object's core run alone (the frame's
// overhead), 2032 with the sieve filter 4007, chain 21404 through the facade next to
// BMBildEntwicklungE002 run directly, and OpenCV's bilinear and edge-aware Bayer conversions of
// the same mosaic as comparators (speed only; the results differ).

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "development/bmbildentwicklunge002.h"
#include "development/entwicklungsbilder.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr int kZeilen = 3072;
constexpr int kSpalten = 4096;
// Largest 14-bit value, 16383. It serves as the facade's limit, as a chain parameter and as the
// last index of the chain's table.
constexpr int kMaximum = 0x3fff;

// Built on the first call and then shared by every benchmark here, so the fill cost stays out of
// the timed loops as long as callers fetch it before looping. The reference is writable because
// the matrix views need a plain pointer; a run that wrote into it would change the input of all
// later rows.
std::vector<std::uint16_t>& Mosaik()
{
    static std::vector<std::uint16_t> pixel = [] {
        std::vector<std::uint16_t> p(static_cast<std::size_t>(kZeilen) * kSpalten);
        std::uint32_t zustand = 12345;
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c) {
                // Unsigned arithmetic wraps at 32 bits, which keeps the sequence identical on
                // every run. The noise is taken from bits 16 to 25 because the low bits of such a
                // generator repeat after short periods.
                zustand = zustand * 1103515245u + 12345u;
                // The parity term adds 0, 1500 or 3000, so neighbouring mosaic sites differ in
                // level: r = 1, c = 1 gives 3 + 2 + 3000 = 5005. With the added 1 and noise up to
                // 1023, samples run from 1 to at most 13023 and never reach the 14-bit limit.
                const int rampe = (r * 3 + c * 2 + ((r & 1) + (c & 1)) * 1500) % 12000;
                p[static_cast<std::size_t>(r) * kSpalten + c] =
                    static_cast<std::uint16_t>(1 + rampe + ((zustand >> 16) & 0x3ff));
            }
        return p;
    }();
    return pixel;
}

// The view borrows the vector's storage, so the vector must outlive it and must not be resized
// meanwhile.
I2Matrix Ansicht(std::vector<std::uint16_t>& p, int zeilen, int spalten)
{
    I2Matrix m;
    m.rows = zeilen;
    m.columns = spalten;
    m.pixels = p.data();
    return m;
}

// Member order matters: the vectors are declared before the views, and r before g and b, because g
// and b take their size from r and the views take the vectors' data pointers.
struct Ebenen {
    std::vector<std::uint16_t> r, g, b;
    I2Matrix mr, mg, mb;
    Ebenen()
        : r(std::size_t(kZeilen) * kSpalten), g(r.size()), b(r.size()), mr(Ansicht(r, kZeilen, kSpalten)),
          mg(Ansicht(g, kZeilen, kSpalten)), mb(Ansicht(b, kZeilen, kSpalten))
    {
    }
};

// Call it after the timing loop, when the iteration count is final. One iteration counts as 4096 x
// 3072 = 12.58 megapixels.
void Megapixel(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(double(kZeilen) * kSpalten * 1e-6 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// Arg 0: entry operation with border frame; 1: the object's core run alone.
void BM_Facade_Demosaik(benchmark::State& state, int version, bool sieb)
{
    std::unique_ptr<QuirmInterpolationsInterface1> f(ErzeugeQuirmInterpolationsInterface1(kMaximum));
    int ints[10] = {};
    double dbl = 0;
    // The current block is read first so that the entries not changed below keep the facade's own
    // values.
    f->HoleParameter(2000, ints, &dbl);
    ints[0] = sieb ? 1 : 0;
    ints[8] = 1;
    f->SetzeParameter(2000, ints, &dbl);
    I2Matrix ein = Ansicht(Mosaik(), kZeilen, kSpalten);
    Ebenen aus;
    CBereich_Offset b;
    // The corners are inclusive and given column first, so the whole frame ends at 4095, 3071.
    b.SetMitOffset(0, 0, kSpalten - 1, kZeilen - 1, 0);
    const bool kern = state.range(0) == 1;
    for (auto _ : state) {
        const int r = kern ? f->FuehreBayerInterpolationAus(version, &b, &ein, &aus.mr, &aus.mg, &aus.mb)
                           : f->FuehreBayerInterpolationMitSiebmoireAus(version, &b, &ein, &aus.mr, &aus.mg,
                                                                        &aus.mb);
        benchmark::DoNotOptimize(r);
    }
    Megapixel(state);
}
BENCHMARK_CAPTURE(BM_Facade_Demosaik, v2133, 2133, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Facade_Demosaik, v2018, 2018, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Facade_Demosaik, v2032_sieb4007, 2032, true)->Arg(0)->Unit(benchmark::kMillisecond);

struct Kettenbilder {
    // One entry for each value from 0 to 16383, hence the + 1.
    std::vector<std::uint16_t> lut = std::vector<std::uint16_t>(kMaximum + 1);
    I2Matrix gruen;
    C3I2Matrizen arbeit;
    C3I1Matrix aus;
    Kettenbilder()
    {
        for (int i = 0; i <= kMaximum; ++i)
            lut[i] = static_cast<std::uint16_t>(i);
        gruen.Create(kZeilen, kSpalten);
        arbeit.Create(kZeilen, kSpalten);
        aus.Create(kZeilen, kSpalten, 0);
    }
    ~Kettenbilder()
    {
        // This buffer came from Create and is released by hand; a matrix made by Ansicht must not
        // be freed this way, since its vector owns the pixels.
        std::free(gruen.pixels);
        aus.Freigabe();
        arbeit.Clear();
    }
};

constexpr int kKettenInts[6] = {0, kMaximum, 0, 1, 0, 0};
constexpr double kKettenDoubles[12] = {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// Arg 0: chain 21404 through the facade; 1: E002 run directly.
void BM_Facade_Kette21404(benchmark::State& state)
{
    // Declared before the facade and the direct object, so it is destroyed after them and the
    // pointers they receive stay valid throughout.
    Kettenbilder k;
    I2Matrix ein = Ansicht(Mosaik(), kZeilen, kSpalten);
    std::unique_ptr<QuirmInterpolationsInterface1> f(ErzeugeQuirmInterpolationsInterface1(kMaximum));
    int ints[6];
    double doubles[12];
    // The facade gets local copies while the direct object takes the constants themselves, so both
    // start from the same numbers.
    std::copy(kKettenInts, kKettenInts + 6, ints);
    std::copy(kKettenDoubles, kKettenDoubles + 12, doubles);
    f->SetzeParameter(21001, ints, doubles);
    ZeigerParameter z;
    // The slots are positional: green plane, work planes, table, the same three buffers that the
    // direct object receives by name.
    z.feld[0] = &k.gruen;
    z.feld[1] = &k.arbeit;
    z.feld[2] = k.lut.data();
    f->SetzeZeigerParameter(21001, &z);
    BMBildEntwicklungE002 direkt;
    EntwicklungsBilder bilder;
    bilder.gruen = &k.gruen;
    bilder.arbeit = &k.arbeit;
    bilder.lut = k.lut.data();
    direkt.SetzeParameter(kKettenInts, kKettenDoubles);
    direkt.SetzeBilder(bilder);
    const bool roh = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(roh ? direkt.Start(ein, k.aus) : f->FuehreBildEntwicklungAus(21404, &ein, &k.aus));
    Megapixel(state);
}
BENCHMARK(BM_Facade_Kette21404)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: bilinear; 1: edge-aware.
void BM_OpenCV_Bayer(benchmark::State& state)
{
    cv::Mat ein(kZeilen, kSpalten, CV_16UC1, Mosaik().data());
    cv::Mat aus;
    const int code = state.range(0) == 0 ? cv::COLOR_BayerBG2BGR : cv::COLOR_BayerBG2BGR_EA;
    // This untimed conversion allocates the output; later calls find a matching size and type and
    // reuse it.
    cv::cvtColor(ein, aus, code);
    for (auto _ : state) {
        cv::cvtColor(ein, aus, code);
        benchmark::DoNotOptimize(aus.data);
    }
    Megapixel(state);
}
// Wall time is used because OpenCV may spread the conversion over its own threads, whose work the
// calling thread's CPU time would not show.
BENCHMARK(BM_OpenCV_Bayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
