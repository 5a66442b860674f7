// Multi-shot members on inputs whose written block covers a 1920 x 1200 output frame,
// 14-bit content. Every row reports output megapixels per second ("MPix/s"); the peer row
// "Memcpy" copies one 16-bit output frame, so a member's figure reads as a ratio to it.

#include "core/c3i1matrix.h"
#include "core/cbereich_offset.h"
#include "multishot/hfcreate.h"
#include "multishot/hffarbinterpolation001.h"
#include "multishot/hffarbinterpolationa001.h"
#include "multishot/hffarbinterpolationb001.h"
#include "multishot/hffarbinterpolationc000.h"
#include "multishot/hffarbinterpolationd001.h"
#include "multishot/hffarbinterpolatione000.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr int kBreite = 1920;
constexpr int kHoehe = 1200;
constexpr double kPixel = static_cast<double>(kBreite) * kHoehe;

struct Bild
{
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Bild(int zeilen, int spalten) : daten(static_cast<std::size_t>(zeilen) * spalten)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
        std::uint32_t z = 12345;
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c) {
                z = z * 214013u + 2531011u;
                daten[static_cast<std::size_t>(r) * spalten + c] =
                    static_cast<std::uint16_t>((r * 3 + c * 2 + ((z >> 16) & 511)) & 0x3fff);
            }
    }
};

CBereich_Offset Ganz(const I2Matrix& m)
{
    CBereich_Offset b;
    b.SetMitOffset(0, 0, m.columns - 1, m.rows - 1, 0);
    return b;
}

void Rate(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void Memcpy(benchmark::State& state)
{
    std::vector<std::uint16_t> a(static_cast<std::size_t>(kBreite) * kHoehe, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(b.data());
    }
    Rate(state);
}

// 1x: one input row an output row, N/2 samples an output column, plus the kept margins.
template <class T>
void Einfach(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Bild ein(kHoehe + 4, kBreite * n / 2 + 2 * n);
    Bild e1(kHoehe + 4, kBreite + 4), e2(kHoehe + 4, kBreite + 4), e3(kHoehe + 4, kBreite + 4);
    T m;
    if constexpr (!std::is_same_v<T, HFFarbinterpolation001>)
        m.SetzeN(n);
    const CBereich_Offset b = Ganz(ein.m);
    for (auto _ : state)
        m.Start(b, ein.m, e1.m, e2.m, e3.m);
    Rate(state);
}

// 2x: one input row two output rows, N/4 samples an output column.
template <class T>
void Doppelt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Bild ein(kHoehe / 2 + 4, kBreite * n / 4 + 2 * n);
    Bild e1(kHoehe + 8, kBreite + 8), e2(kHoehe + 8, kBreite + 8), e3(kHoehe + 8, kBreite + 8);
    T m;
    if constexpr (!std::is_same_v<T, HFFarbinterpolation007>)
        m.SetzeN(n);
    const CBereich_Offset b = Ganz(ein.m);
    for (auto _ : state)
        m.Start(b, ein.m, e1.m, e2.m, e3.m);
    Rate(state);
}

// Line C: Start1 (1x, 4 output columns per group of 10 samples) on 1200 rows, Start2 (2x, 8 per
// group, one group more read) on 600 rows; edge completion on, as the facade sets it.
void LinieC(benchmark::State& state)
{
    const bool zwei = state.range(0) == 2;
    Bild ein(zwei ? kHoehe / 2 : kHoehe, zwei ? kBreite / 8 * 10 + 10 : kBreite / 4 * 10);
    Bild e1(kHoehe, kBreite), e2(kHoehe, kBreite), e3(kHoehe, kBreite);
    const CBereich_Offset b = Ganz(ein.m);
    for (auto _ : state) {
        HFFarbinterpolationC000 c;
        c.obereGrenze = 0x3fff;
        if (zwei)
            c.Start2(b, ein.m, e1.m, e2.m, e3.m);
        else
            c.Start1(b, ein.m, e1.m, e2.m, e3.m);
    }
    Rate(state);
    state.SetLabel(zwei ? "Start2" : "Start1");
}

// E001 and F002 into packed 8-bit RGB through a 14-bit table.
template <class T, bool Zweifach>
void Acht(benchmark::State& state)
{
    const int n = 4;
    Bild ein(Zweifach ? kHoehe / 2 + 4 : kHoehe + 4, kBreite * n / (Zweifach ? 4 : 2) + 2 * n);
    std::vector<std::uint16_t> tabelle(0x4000);
    for (std::size_t i = 0; i < tabelle.size(); ++i)
        tabelle[i] = static_cast<std::uint16_t>(i >> 6);
    std::vector<std::uint8_t> puffer(static_cast<std::size_t>(kHoehe + 8) * (kBreite + 8) * 3);
    C3I1Matrix aus;
    aus.SetzeDaten(kHoehe + 8, kBreite + 8, puffer.data(), 0);
    T m;
    m.SetzeN(n);
    const CBereich_Offset b = Ganz(ein.m);
    for (auto _ : state)
        m.Start(b, ein.m, aus, tabelle.data());
    aus.pixels = nullptr;
    Rate(state);
}

// Reduction: N/2 input rows an output row.
template <class T>
void Reduktion(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Bild ein(kHoehe * n / 2 + n, kBreite);
    Bild aus(kHoehe, kBreite);
    T m;
    for (auto _ : state) {
        CBereich_Offset b = Ganz(ein.m);
        m.Start(b, ein.m, aus.m, 0);
    }
    Rate(state);
}

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Einfach, HFFarbinterpolationA001)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Einfach, HFFarbinterpolationA003)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Einfach, HFFarbinterpolation001)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Doppelt, HFFarbinterpolationB001)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Doppelt, HFFarbinterpolationB008)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Doppelt, HFFarbinterpolationB012)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Doppelt, HFFarbinterpolation007)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Doppelt, HFFarbinterpolationD002)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(LinieC)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Acht, HFFarbinterpolationE001, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Acht, HFFarbinterpolationF002, true)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reduktion, HFCreate000)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reduktion, HFCreate002)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
