// Anti-moire filters on one 1920 x 1200 three-plane frame with 14-bit content (a zone plate
// demosaiced by a plain bilinear step, so that marks and corrections occur). Every row
// reports megapixels per second ("MPix/s"); the peer row "Memcpy3" copies the three planes
// once, so a filter's figure reads as a ratio to it.

#include "multishot/bpmoirefilter.h"
#include "multishot/rgbmoirefilter002.h"
#include "multishot/sigmamoirefilter000.h"
#include "multishot/tests/moiretest.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{

constexpr int kBreite = 1920;
constexpr int kHoehe = 1200;
constexpr double kPixel = static_cast<double>(kBreite) * kHoehe;

moiretest::Ebenen& Eingabe()
{
    static moiretest::Ebenen* ein = [] {
        auto* e = new moiretest::Ebenen(kHoehe, kBreite);
        moiretest::Zonenplatte(*e, 0x3fff);
        return e;
    }();
    return *ein;
}

void Rate(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kPixel / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void Memcpy3(benchmark::State& state)
{
    moiretest::Ebenen& ein = Eingabe();
    moiretest::Ebenen aus(kHoehe, kBreite);
    for (auto _ : state)
    {
        for (int i = 0; i < 3; ++i)
            std::memcpy(aus[i].daten.data(), ein[i].daten.data(), ein[i].daten.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(aus.r.daten.data());
    }
    Rate(state);
}

// The facade's sieve run: whole-frame region, progress state handed over before each run.
template <class T>
void Sieb(benchmark::State& state)
{
    moiretest::Ebenen& ein = Eingabe();
    moiretest::Ebenen aus(kHoehe, kBreite);
    T filter;
    CBereich_Offset b = hftest::Bereich(0, 0, kHoehe - 1, kBreite - 1, 0);
    const int einheiten = filter.Fortschrittseinheiten(&b, &ein.r.m);
    for (auto _ : state)
    {
        filter.SetzeFortschrittsStand(0, 0, 0, einheiten);
        if (filter.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m) != 0)
            state.SkipWithError("sieve run failed");
        benchmark::DoNotOptimize(aus.g.daten.data());
    }
    Rate(state);
}

template <class T>
void Sigma(benchmark::State& state)
{
    moiretest::Ebenen& ein = Eingabe();
    moiretest::Ebenen aus(kHoehe, kBreite);
    T filter;
    for (auto _ : state)
    {
        if (filter.Start(&ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m) != 0)
            state.SkipWithError("sigma run failed");
        benchmark::DoNotOptimize(aus.r.daten.data());
    }
    Rate(state);
}

// A fresh object per run, as the facade builds it.
template <class T>
void Bandpass(benchmark::State& state)
{
    moiretest::Ebenen& ein = Eingabe();
    moiretest::Ebenen aus(kHoehe, kBreite);
    CBereich b;
    b.Set(0, 0, kBreite - 1, kHoehe - 1);
    CTimeTable log;
    for (auto _ : state)
    {
        T filter;
        filter.SetzeTimeTable(&log);
        if (filter.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m) != 0)
            state.SkipWithError("band-pass run failed");
        benchmark::DoNotOptimize(aus.r.daten.data());
    }
    Rate(state);
}

BENCHMARK(Memcpy3)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sieb, RGBMoireFilter006)->Name("RGBMoireFilter006")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sieb, RGBMoireFilter007)->Name("RGBMoireFilter007")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sieb, RGBMoireFilter003)->Name("RGBMoireFilter003")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sigma, SigmaMoireFilter004)->Name("SigmaMoireFilter004")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sigma, SigmaMoireFilter003)->Name("SigmaMoireFilter003")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Bandpass, BPMoireFilter013)->Name("BPMoireFilter013")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Bandpass, BPMoireFilter011)->Name("BPMoireFilter011")->Unit(benchmark::kMillisecond);

} // namespace
