// The facade's strip run (strip body 1, 2 x 2 block means) and the box and Gauss filters (one
// thread), each on an idle machine and beside as many busy threads as there are cores ("busy:1"). A parallel
// row also runs the same strips with OpenMP held at one thread, its own serial form, in the same
// iterations: "vs_serial" (that form's time over the row's) must read at least 0.95 with every
// core busy.
// Frames: 1920 x 1200 and 4000 x 3000, 16-bit samples with 14-bit content.

#include "busycores.h"
#include "serialform.h"

#include "general/bildalgorithmeninterface1.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "core/streifenlauf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace
{

struct Bild
{
    int zeilen;
    int spalten;
    std::vector<std::uint16_t> pixel;

    I2Matrix Ansicht()
    {
        I2Matrix m;
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = pixel.data();
        return m;
    }
};

// Argument 0 selects the frame: 0 = 1920 x 1200, 1 = 4000 x 3000.
Bild& Eingabe(int groesse)
{
    static Bild bilder[2] = {{1200, 1920, {}}, {3000, 4000, {}}};
    Bild& bild = bilder[groesse != 0 ? 1 : 0];
    if (bild.pixel.empty())
    {
        bild.pixel.resize(static_cast<std::size_t>(bild.zeilen) * bild.spalten);
        std::uint32_t zustand = 12345;
        for (std::size_t i = 0; i < bild.pixel.size(); ++i)
        {
            zustand = zustand * 214013u + 2531011u;
            bild.pixel[i] = static_cast<std::uint16_t>((i * 3 + ((zustand >> 16) & 1023)) & 0x3FFF);
        }
    }
    return bild;
}

void Beschrifte(benchmark::State& state, const Bild& bild, const std::string& mehr)
{
    state.SetLabel(std::to_string(bild.spalten) + "x" + std::to_string(bild.zeilen) + " " + mehr
                   + (state.range(1) != 0 ? " busy:1" : " busy:0"));
    state.counters["MPix/s"] = benchmark::Counter(bild.zeilen * static_cast<double>(bild.spalten) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

class StreifenFassade : public BildAlgorithmenInterface1
{
public:
    using BildAlgorithmenInterface1::StreifenLaufBinningI2;
};

// Arguments: frame, busy, strips.
void BM_StreifenLaufBelastet(benchmark::State& state)
{
    Bild& bild = Eingabe(static_cast<int>(state.range(0)));
    const I2Matrix ein = bild.Ansicht();
    std::vector<std::uint16_t> ziel(bild.pixel.size() / 4);
    I2Matrix aus;
    aus.rows = bild.zeilen / 2;
    aus.columns = bild.spalten / 2;
    aus.pixels = ziel.data();
    StreifenFassade fassade;
    fassade.SetzeStreifenAnzahl(static_cast<int>(state.range(2)));
    const benchsupport::BusyCores last(state.range(1) != 0);
    timeOpenMpBesideSerialForm(state, omp_get_max_threads(), state.range(2) > 1,
                               [&] { fassade.StreifenLaufBinningI2(1, 2, &ein, &aus, 0); });
    Beschrifte(state, bild, "strips:" + std::to_string(state.range(2)));
}
BENCHMARK(BM_StreifenLaufBelastet)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Arguments: frame, busy, filter (0 box, 1 Gauss), radius 2.
void BM_FilterBelastet(benchmark::State& state)
{
    Bild& bild = Eingabe(static_cast<int>(state.range(0)));
    const I2Matrix ein = bild.Ansicht();
    std::vector<std::uint16_t> ziel(bild.pixel.size());
    I2Matrix aus = ein;
    aus.pixels = ziel.data();
    const benchsupport::BusyCores last(state.range(1) != 0);
    for (auto _ : state)
    {
        if (state.range(2) == 0)
        {
            KastenFilter000 filter;
            benchmark::DoNotOptimize(filter.Start(2, ein, aus));
        }
        else
        {
            GaussFilter000 filter;
            benchmark::DoNotOptimize(filter.Start(2, ein, aus));
        }
    }
    Beschrifte(state, bild, state.range(2) == 0 ? "box" : "gauss");
}
BENCHMARK(BM_FilterBelastet)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A LUT over 8 strips of a frame, the per-pixel work of the cheapest development stages.
// Arguments: frame (0: 64 x 48, 1: 320 x 240, 2: 1920 x 1200), busy, run (0 serial, 1 parallel
// whatever the cost, 2 parallel only when the cost pays for waking the workers).
void BM_StreifenLaufSchwelle(benchmark::State& state)
{
    static const int groessen[3][2] = {{48, 64}, {240, 320}, {1200, 1920}};
    const int zeilen = groessen[state.range(0)][0];
    const int spalten = groessen[state.range(0)][1];
    std::vector<std::uint16_t> bild(static_cast<std::size_t>(zeilen) * spalten);
    std::iota(bild.begin(), bild.end(), std::uint16_t{0});
    std::vector<std::uint16_t> lut(65536);
    for (std::size_t i = 0; i < lut.size(); ++i)
        lut[i] = static_cast<std::uint16_t>(65535 - i);
    constexpr int kStreifen = 8;
    auto koerper = [&](int s) {
        const std::size_t von = static_cast<std::size_t>(zeilen * s / kStreifen) * spalten;
        const std::size_t bis = static_cast<std::size_t>(zeilen * (s + 1) / kStreifen) * spalten;
        for (std::size_t i = von; i < bis; ++i)
            bild[i] = lut[bild[i]];
    };
    const StreifenAufwand aufwand =
        state.range(2) == 2 ? StreifenAufwand{std::int64_t(zeilen) * spalten, kNsEinfach} : StreifenAufwand{};
    const benchsupport::BusyCores last(state.range(1) != 0);
    timeOpenMpBesideSerialForm(state, omp_get_max_threads(), state.range(2) != 0,
                               [&] { StreifenLauf(kStreifen, state.range(2) == 0, koerper, false, 0, aufwand); });
    static const char* laeufe[3] = {"serial", "parallel", "threshold"};
    state.SetLabel(std::to_string(spalten) + "x" + std::to_string(zeilen) + " " + laeufe[state.range(2)]
                   + (state.range(1) != 0 ? " busy:1" : " busy:0"));
}
BENCHMARK(BM_StreifenLaufSchwelle)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

} // namespace
