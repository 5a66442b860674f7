// The recursive temporal low-pass, the two-thirds reduction and the doubling with
// post-sharpening next to their nearest OpenCV peers, on one deterministic 1920 x 1200 frame
// with 14-bit content (ramps, edges, texture, seeded noise). Every row reports megapixels per
// second of the input frame ("MPix/s"); compare rows of one run as ratios. OpenCV runs once on
// one thread (threads:1) and once with its default (threads:default).
// - low-pass step, variants 0, 2, 4 in the input form (the frame restored with the timer
//   paused) next to cv::accumulateWeighted into a CV_32F accumulator, for scale;
// - the 16-bit two-thirds run for requested threads 1, 2 and 0 (processors + 2), each on an
//   idle machine and beside one busy thread per core (busy:1), next to cv::resize to 1280 x 800
//   with INTER_AREA; the rows of more than one strip beside the same strips on one thread
//   ("vs_serial": that form's time over the row's, at least 0.95 with every core busy);
// - BildVerdopplung001 next to cv::resize x2 with INTER_LINEAR.

#include "filters/bildverdopplung001.h"
#include "filters/rekursivertiefpass.h"
#include "filters/zweidrittelskalierung.h"

#include "busycores.h"
#include "filterbild.h"
#include "serialform.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace filterbild;

// Frame k (filterbild.h); frame 1 is a second noisy take of the scene, brighter by 400.
Pixel Frame(int k) { return Ebene(k); }

const Pixel& Bild(int k)
{
    static const Pixel frames[2] = {Frame(0), Frame(1)};
    return frames[k];
}

I2Matrix Ansicht(Pixel& p, int zeilen = kZeilen, int spalten = kSpalten) { return I2Matrix{zeilen, spalten, p.data()}; }

// Arguments: variant (0, 2, 4). N 14 for the 14-bit frame; B 8 keeps block 1100's base
// threshold e = 64; C 1, D 6, S 6 as there.
void BM_TiefpassSchritt(benchmark::State& state)
{
    const int variante = static_cast<int>(state.range(0));
    Pixel referenz = Bild(0), eingang = Bild(1), gewicht(kPixel);
    I2Matrix ref = Ansicht(referenz), ein = Ansicht(eingang), gew = Ansicht(gewicht);
    RekursiverTiefpass tp;
    tp.Init(14, 8, 1, 6, 6);
    tp.InitGewichtsbild(gew);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(eingang.data(), Bild(1).data(), kPixel * sizeof(std::uint16_t));
        state.ResumeTiming();
        if (variante == 0)
            TiefpassSchrittReferenzwert(&tp, 32, &ref, &ein);
        else if (variante == 2)
            TiefpassSchrittMittelwert(&tp, 32, &ref, &ein);
        else
            TiefpassSchrittAdaptiv(&tp, &gew, &ref, &ein);
        benchmark::DoNotOptimize(eingang.data());
    }
    Durchsatz(state);
    state.SetLabel("variant:" + std::to_string(variante));
}
BENCHMARK(BM_TiefpassSchritt)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Arguments: OpenCV threads.
void BM_CvAccumulateWeighted(benchmark::State& state)
{
    Pixel eingang = Bild(1);
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, eingang.data());
    cv::Mat akku;
    cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Bild(0).data())).convertTo(akku, CV_32F);
    OpenCVFaeden(state, 0);
    for (auto _ : state) {
        cv::accumulateWeighted(ein, akku, 0.5);
        benchmark::DoNotOptimize(akku.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvAccumulateWeighted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: requested threads (1, 2, 0), busy. A row of more than one strip also runs the same
// strips with OpenMP held at one thread, its own serial form, in the same iterations
// (vs_serial).
void BM_ZweiDrittel16(benchmark::State& state)
{
    const Pixel& ein = Bild(0);
    Pixel aus(static_cast<std::size_t>(ZweiDrittelGroesse(kZeilen)) * ZweiDrittelGroesse(kSpalten));
    const int angefordert = static_cast<int>(state.range(0));
    const benchsupport::BusyCores last(state.range(1) != 0);
    const auto lauf = [&](int team) {
        return secondsOnOpenMpThreads(team, [&] {
            BildKonvertierungZeilenParallel(ein.data(), kSpalten, kZeilen, aus.data(), ZweiDrittelGroesse(kSpalten),
                                            ZweiDrittelGroesse(kZeilen), angefordert);
            benchmark::DoNotOptimize(aus.data());
        });
    };
    timeBesideSerialForm(state, omp_get_max_threads(), angefordert != 1, lauf);
    Durchsatz(state);
    state.SetLabel("requested:" + std::to_string(angefordert) + (state.range(1) != 0 ? " busy:1" : " busy:0"));
}
BENCHMARK(BM_ZweiDrittel16)->ArgsProduct({{1, 2, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime();

// Arguments: OpenCV threads, busy.
void BM_CvResizeArea(benchmark::State& state)
{
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Bild(0).data()));
    cv::Mat aus;
    OpenCVFaeden(state, 0, state.range(1) != 0 ? " busy:1" : " busy:0");
    const benchsupport::BusyCores last(state.range(1) != 0);
    for (auto _ : state) {
        cv::resize(ein, aus, cv::Size(1280, 800), 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvResizeArea)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BildVerdopplung001(benchmark::State& state)
{
    Pixel eingang = Bild(0), ausgang(4 * kPixel);
    const I2Matrix ein = Ansicht(eingang);
    I2Matrix aus = Ansicht(ausgang, 2 * kZeilen, 2 * kSpalten);
    BildVerdopplung001 v;
    for (auto _ : state) {
        v.Start(kMax, &ein, &aus);
        benchmark::DoNotOptimize(ausgang.data());
    }
    Durchsatz(state);
}
BENCHMARK(BM_BildVerdopplung001)->Unit(benchmark::kMillisecond);

// Arguments: OpenCV threads.
void BM_CvResizeDoppelt(benchmark::State& state)
{
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Bild(0).data()));
    cv::Mat aus;
    OpenCVFaeden(state, 0);
    for (auto _ : state) {
        cv::resize(ein, aus, cv::Size(2 * kSpalten, 2 * kZeilen), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvResizeDoppelt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
