// Per-frame facade runs of look-up tables, the recursive low-pass, the threshold median and
// region measures, next to OpenCV on one 1920 x 1200 frame with 14-bit content, and the
// building of tone curves per table. The argument "OpenCV threading" is 0 for one thread, 1
// for OpenCV's default.

#include "general/bildalgorithmeninterface1.h"

#include "core/cbereich.h"
#include "filters/bildinfo.h"

#include "bench_vergleich.h"
#include "busycores.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr int kMax = 16383;

// A rising curve over 0..16383.
std::vector<std::uint16_t> Kurve()
{
    std::vector<std::uint16_t> lut(kMax + 1);
    for (int i = 0; i <= kMax; ++i)
        lut[i] = static_cast<std::uint16_t>(std::sqrt(static_cast<double>(i) / kMax) * kMax);
    return lut;
}

void BM_LutDreiEbenen_Slot302(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Ebenen16 ebenen;
    const std::vector<std::uint16_t> lut = Kurve();
    // The OpenCV peer works on the 8-bit reduction with a 256-entry table.
    cv::Mat acht;
    ebenen.verschachtelt.convertTo(acht, CV_8UC3, 1 / 64.0);
    cv::Mat tabelle(1, 256, CV_8U), peer;
    for (int i = 0; i < 256; ++i)
        tabelle.at<std::uint8_t>(i) = static_cast<std::uint8_t>(lut[i * 64] >> 6);
    MitOpenCV(
        state, kFrame, state.range(0) != 0,
        [&] { return fassade.LookUpTransformation2(kMax, lut.data(), &ebenen.matrizen); },
        [&] { cv::LUT(acht, tabelle, peer); });
}
BENCHMARK(BM_LutDreiEbenen_Slot302)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plain loop over each plane that slot 302 is measured against.
void BM_LutDreiEbenen_SchlichteSchleife(benchmark::State& state)
{
    Ebenen16 ebenen;
    const std::vector<std::uint16_t> lut = Kurve();
    const std::size_t n = static_cast<std::size_t>(kFrame.zeilen) * kFrame.spalten;
    for (auto _ : state)
    {
        for (auto& ebene : ebenen.e)
            for (std::size_t i = 0; i < n; ++i)
                ebene.pixel[i] = lut[ebene.pixel[i] < kMax ? ebene.pixel[i] : kMax];
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] = benchmark::Counter(static_cast<double>(n) * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LutDreiEbenen_SchlichteSchleife)->Unit(benchmark::kMillisecond);

// Arguments: variant (0 or 4), OpenCV threading. The frame form: filtered into the frame,
// which then becomes the reference.
void BM_RekursiverTiefpass_Slot278(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    const int prm[8] = {0, 14, 6, 32, 6, 1, 6, 0};
    fassade.SetzePrm(1100, prm, nullptr);
    Bild16 erstes(kFrame.zeilen, kFrame.spalten), bild(kFrame.zeilen, kFrame.spalten);
    fassade.InitRekursivenTiefpassReferenz(&erstes.bild, 0);
    const int variante = static_cast<int>(state.range(0));
    cv::Mat summe(kFrame.zeilen, kFrame.spalten, CV_32F, cv::Scalar(0));
    MitOpenCV(
        state, kFrame, state.range(1) != 0, [&] { return fassade.RekursiverTiefpassStep(&bild.bild, variante); },
        [&] { cv::accumulateWeighted(bild.Mat(), summe, 0.5); });
    state.counters["variant"] = variante;
}
BENCHMARK(BM_RekursiverTiefpass_Slot278)->ArgsProduct({{0, 4}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: geometry (0 grey, 1 Bayer), strips, busy cores, OpenCV threading. The median
// works in place; the frame is restored outside the timing. The rows of four strips also run them
// on one OpenMP thread, their own serial form, in the same iterations ("vs_serial").
void BM_SchwellwertMedian_Slot263_264(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    fassade.SetzeStreifenAnzahl(static_cast<int>(state.range(1)));
    const benchsupport::BusyCores last(state.range(2) != 0);
    Bild16 bild(kFrame.zeilen, kFrame.spalten);
    const bool bayer = state.range(0) != 0;
    cv::Mat peer;
    MitOpenCV(
        state, kFrame, state.range(3) != 0,
        [&] { return bayer ? fassade.IMXMedianBayer(&bild.bild) : fassade.IMXMedian(&bild.bild); },
        [&] { cv::medianBlur(bild.Mat(), peer, 3); }, state.range(1) > 1);
    state.counters["strips"] = static_cast<double>(state.range(1));
    state.counters["busy"] = static_cast<double>(state.range(2));
}
BENCHMARK(BM_SchwellwertMedian_Slot263_264)
    ->ArgsProduct({{0, 1}, {1, 4}, {0, 1}, {0}})
    ->Args({0, 4, 0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BereichStatistik_Slot353(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 bild(kFrame.zeilen, kFrame.spalten);
    CBereich bereich;
    bereich.Set(0, 0, kFrame.spalten - 1, kFrame.zeilen - 1);
    cv::Scalar mittel, abweichung;
    MitOpenCV(
        state, kFrame, state.range(0) != 0,
        [&] {
            CBildInfo info;
            fassade.BereichStatistik(&bereich, &bild.bild, &info);
            return info.mittelwert;
        },
        [&] { cv::meanStdDev(bild.Mat(), mittel, abweichung); });
}
BENCHMARK(BM_BereichStatistik_Slot353)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Histogramm_Slot367(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    Bild16 bild(kFrame.zeilen, kFrame.spalten);
    std::vector<int> anzahlen(kMax + 1);
    cv::Mat hist;
    const int klassen[] = {kMax + 1};
    const float bereich[] = {0, static_cast<float>(kMax + 1)};
    const float* bereiche[] = {bereich};
    const int kanaele[] = {0};
    MitOpenCV(
        state, kFrame, state.range(0) != 0,
        [&] { return fassade.HistogrammBild(kMax, &bild.bild, kMax + 1, anzahlen.data()); },
        [&] {
            cv::Mat quelle = bild.Mat();
            cv::calcHist(&quelle, 1, kanaele, cv::Mat(), hist, 1, klassen, bereiche);
        });
}
BENCHMARK(BM_Histogramm_Slot367)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument: curve kind of block 1400 (5, 9, 12); time per table of 16384 entries.
void BM_ErzeugeLutAusPrm_Slot306(benchmark::State& state)
{
    BildAlgorithmenInterface1 fassade;
    const int art = static_cast<int>(state.range(0));
    const int ints[2] = {art, 3};
    std::vector<double> d = {1, 1, 1, 0.4, 1.1, 2.0, 0.6, 1.5, 0.6, 1.0, 0.8, 0.75, 0.98, 0.9, 0.9, 1.0, 1.1};
    d.resize(40, 0.0);
    fassade.SetzePrm(1400, ints, d.data());
    std::vector<std::uint16_t> lut(kMax + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(fassade.ErzeugeLutAusPrm(kMax, lut.data(), 0));
    state.counters["kind"] = art;
}
BENCHMARK(BM_ErzeugeLutAusPrm_Slot306)->Arg(5)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
