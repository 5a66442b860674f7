// Defect correction of the USB pre-processing: one 2448 x 2048 frame per iteration.
#include "core/blemishpurkorrektur000.h"
#include "core/cblemishpixel2.h"
#include "core/cblemishpixelpur.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr std::int32_t kBreite = 2448;
constexpr std::int32_t kHoehe = 2048;

// A camera-like defect list: many points, a few columns, rows, double columns and clusters.
void FuelleDefekte(CBlemishPixel2* liste, int punkte)
{
    // A fixed seed repeats the same draws in each run, so timings of different runs compare.
    std::mt19937 zufall(7);
    liste->Zeilenanzahl = kHoehe;
    liste->Spaltenanzahl = kBreite;
    for (int k = 0; k < punkte; ++k)
        liste->points.Add(static_cast<std::int32_t>(zufall() % kHoehe), static_cast<std::int32_t>(zufall() % kBreite));
    // The margin of 300 rows leaves room for the runs: the largest start, 1747, ends at 1997,
    // below 2048. The double columns draw from one column fewer because a pair also covers the
    // column to its right.
    for (int k = 0; k < 20; ++k) {
        const auto zeile = static_cast<std::int32_t>(zufall() % (kHoehe - 300));
        liste->columnDefects.Add(static_cast<std::int32_t>(zufall() % kBreite), zeile, zeile + 250);
        liste->rowDefects.Add(static_cast<std::int32_t>(zufall() % kHoehe), 100, 400);
        liste->doubleColumns.Add(static_cast<std::int32_t>(zufall() % (kBreite - 1)), zeile, zeile + 100);
    }
    for (int k = 0; k < 50; ++k)
        liste->clusters.AddRechteck(static_cast<std::int32_t>(zufall() % (kHoehe - 5)),
                                    static_cast<std::int32_t>(zufall() % (kBreite - 5)), 4, 4);
    // Taken once the lists are full; an entry added afterwards would be missing from these counts.
    liste->pointCount = liste->points.count;
    liste->columnCount = liste->columnDefects.count;
    liste->rowCount = liste->rowDefects.count;
    liste->doubleColumnCount = liste->doubleColumns.count;
    liste->clusterCount = liste->clusters.count;
}

void BM_BlemishPurKorrektur(benchmark::State& state)
{
    CBlemishPixel2 liste(10000);
    FuelleDefekte(&liste, static_cast<int>(state.range(0)));
    CBlemishPixelPur pur;
    liste.KopiereNachPur(&pur);
    std::vector<std::uint16_t> bild(static_cast<std::size_t>(kBreite) * kHoehe);
    std::mt19937 zufall(3);
    for (std::uint16_t& p : bild)
        p = static_cast<std::uint16_t>(zufall() & 0x3FFF);
    BlemishPurKorrektur000 korrektur;
    for (auto _ : state) {
        // The buffer is filled once before the loop, so later passes work on what the earlier ones
        // left in it.
        korrektur.Korrigiere(kBreite, kHoehe, bild.data(), 0, 0, &pur);
        benchmark::DoNotOptimize(bild.data());
        benchmark::ClobberMemory();
    }
    // One item per iteration makes the reported item rate frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlemishPurKorrektur)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Reading the camera's defect table and preparing the plain list (once per camera open).
void BM_DefektTabelleLesen(benchmark::State& state)
{
    CBlemishPixel2 quelle(10000);
    FuelleDefekte(&quelle, 5000);
    // A first call without a buffer returns the needed number of words negated; the minus sign
    // turns it into the size for the second call, which writes the table.
    std::vector<std::uint16_t> worte(static_cast<std::size_t>(-quelle.SchreibeBinaer(0, nullptr)));
    quelle.SchreibeBinaer(static_cast<std::int32_t>(worte.size()), worte.data());
    for (auto _ : state) {
        // Both objects are built anew in each pass, so their construction and destruction count
        // towards the time and no entries pile up.
        CBlemishPixel2 liste(10000);
        benchmark::DoNotOptimize(liste.LeseBinaer(static_cast<std::int32_t>(worte.size()), worte.data()));
        CBlemishPixelPur pur;
        liste.KopiereNachPur(&pur);
        benchmark::DoNotOptimize(pur.pointCount);
    }
}
BENCHMARK(BM_DefektTabelleLesen)->Unit(benchmark::kMicrosecond);

}  // namespace
