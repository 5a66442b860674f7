// The dark-pixel correction, the rank filters and the kernel filter next to their nearest
// OpenCV peers, on one deterministic 1920 x 1200 frame with 14-bit content (filterbild.h).
// Every row reports megapixels per second of the frame ("MPix/s"); compare rows of one run as
// ratios. OpenCV runs once on one thread (threads:1) and once with its default.
// - DunkelPixelKorrekturParallel (grey frame) and ...BayerParallel (the mosaic), single pass
//   and two passes, for requested threads 1, 2 and 0 (processors + 2), each on an idle
//   machine and beside one busy thread per core (busy:1), the strip rows beside their own
//   serial form (counter "vs_serial"); the frame is restored outside the timed run. Peer: cv::medianBlur 3 x 3 on CV_16U, a full median, for scale;
// - MedianFilter000 n = 1, 2 next to cv::medianBlur 3 and 5;
// - MaximumFilter000::StartMaximum n = 1, 3 next to cv::dilate with a 3 x 3 and 7 x 7 square;
// - MaximumSuche000::StartBild n = 1, 3 next to cv::dilate plus cv::compare (pixels equal to
//   their window maximum), apart and in the same iterations (counter "vs_dilate_compare", our
//   time over the peer's), the latter also on the frame cut to 64 and to 4 levels, and
//   StartListe beside the same peer;
// - FaltungMitKernI2 3 x 3 and 5 x 5 (binomial weights) next to cv::filter2D with the same
//   normalised kernel.

#include "filters/dunkelpixelkorrektur.h"
#include "filters/kernfilter.h"
#include "filters/maximumfilter000.h"
#include "filters/maximumsuche000.h"
#include "filters/medianfilter000.h"

#include "busycores.h"
#include "peertimes.h"
#include "filterbild.h"

#include <benchmark/benchmark.h>
#include <omp.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace filterbild;

// The frame with one sample in 97 pulled dark, so that the correction has work to do.
const Pixel& Fleckig(bool bayer)
{
    static const Pixel bilder[2] = {[] {
                                        Pixel p = Farbe(1);
                                        for (std::size_t i = 0; i < p.size(); i += 97)
                                            p[i] /= 8;
                                        return p;
                                    }(),
                                    [] {
                                        Pixel p = Mosaik();
                                        for (std::size_t i = 0; i < p.size(); i += 97)
                                            p[i] /= 8;
                                        return p;
                                    }()};
    return bilder[bayer ? 1 : 0];
}

std::string Last(benchmark::State& state, int argument)
{
    return state.range(argument) != 0 ? " busy:1" : " busy:0";
}

// Arguments: Bayer, two passes, requested threads (1, 2, 0), busy. The strip count is part of
// the result (each strip reads its neighbours' rows as they were before the pass), so a row that
// runs in strips also runs the same strips with OpenMP held at one thread, its own serial form,
// in the same iterations and under the same load, the two in turns going first: the counter
// "vs_serial" (that form's time over the row's) must read at least 0.95 with every core busy.
void BM_DunkelPixelKorrektur(benchmark::State& state)
{
    const bool bayer = state.range(0) != 0;
    const int zweiPass = static_cast<int>(state.range(1));
    const int angefordert = static_cast<int>(state.range(2));
    // Threshold 600 per mille of the 14-bit maximum, as the facade passes it.
    const int schwelle = kMax * 600 / 1000;
    const auto korrektur = bayer ? DunkelPixelKorrekturBayerParallel : DunkelPixelKorrekturParallel;
    const bool gepaart = angefordert != 1;
    const int faeden = omp_get_max_threads();
    Pixel bild = Fleckig(bayer);
    // One run on a freshly restored frame with `team` OpenMP threads, in seconds.
    const auto lauf = [&](int team) {
        std::memcpy(bild.data(), Fleckig(bayer).data(), kPixel * sizeof(std::uint16_t));
        omp_set_num_threads(team);
        const auto t0 = std::chrono::steady_clock::now();
        korrektur(bild.data(), kSpalten, kZeilen, schwelle, zweiPass, angefordert);
        benchmark::DoNotOptimize(bild.data());
        const auto t1 = std::chrono::steady_clock::now();
        omp_set_num_threads(faeden);
        return std::chrono::duration<double>(t1 - t0).count();
    };
    const benchsupport::BusyCores last(state.range(3) != 0);
    timeBesideSerialForm(state, faeden, gepaart, lauf);
    Durchsatz(state);
    state.SetLabel(std::string(bayer ? "bayer" : "grey") + (zweiPass ? " two-pass" : " single-pass") +
                   " requested:" + std::to_string(angefordert) + Last(state, 3));
}
BENCHMARK(BM_DunkelPixelKorrektur)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 2, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Arguments: OpenCV threads, busy.
void BM_CvMedianBlur3(benchmark::State& state)
{
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Fleckig(false).data()));
    cv::Mat aus;
    OpenCVFaeden(state, 0, Last(state, 1));
    const benchsupport::BusyCores last(state.range(1) != 0);
    for (auto _ : state) {
        cv::medianBlur(ein, aus, 3);
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvMedianBlur3)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// A rank filter object's run with n (argument 0), a fresh object per frame as the facade has.
template <class Filter>
void BM_Rangfilter(benchmark::State& state, int (Filter::*start)(int, const I2Matrix&, I2Matrix&))
{
    const int n = static_cast<int>(state.range(0));
    Pixel eingang = Farbe(1), ausgang(kPixel);
    const I2Matrix ein = Ansicht(eingang);
    I2Matrix aus = Ansicht(ausgang);
    for (auto _ : state) {
        Filter filter;
        (filter.*start)(n, ein, aus);
        benchmark::DoNotOptimize(ausgang.data());
    }
    Durchsatz(state);
    state.SetLabel("n:" + std::to_string(n));
}
BENCHMARK_CAPTURE(BM_Rangfilter, MedianFilter000, &MedianFilter000::Start)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rangfilter, MaximumFilter000, &MaximumFilter000::StartMaximum)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rangfilter, MaximumSuche000, &MaximumSuche000::StartBild)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// Arguments: aperture (3, 5), OpenCV threads. 16-bit input takes apertures 3 and 5 only.
void BM_CvMedianBlur(benchmark::State& state)
{
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    cv::Mat aus;
    OpenCVFaeden(state, 1, " ksize:" + std::to_string(state.range(0)));
    for (auto _ : state) {
        cv::medianBlur(ein, aus, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvMedianBlur)->ArgsProduct({{3, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

// Arguments: n (square of 2n + 1), OpenCV threads.
void BM_CvDilate(benchmark::State& state)
{
    const int seite = 2 * static_cast<int>(state.range(0)) + 1;
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    const cv::Mat kern = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(seite, seite));
    cv::Mat aus;
    OpenCVFaeden(state, 1, " square:" + std::to_string(seite));
    for (auto _ : state) {
        cv::dilate(ein, aus, kern);
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvDilate)->ArgsProduct({{1, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// Arguments: n, OpenCV threads. The local-maximum mask: dilate, then compare with the input.
void BM_CvLokaleMaxima(benchmark::State& state)
{
    const int seite = 2 * static_cast<int>(state.range(0)) + 1;
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    const cv::Mat kern = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(seite, seite));
    cv::Mat dilatiert, maske;
    OpenCVFaeden(state, 1, " square:" + std::to_string(seite));
    for (auto _ : state) {
        cv::dilate(ein, dilatiert, kern);
        cv::compare(ein, dilatiert, maske, cv::CMP_EQ);
        benchmark::DoNotOptimize(maske.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvLokaleMaxima)->ArgsProduct({{1, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// The frame for the local-maximum search: 0 as it is (its noise ties some maxima), 1 cut to
// 64 levels (ties in nearly every window), 2 cut to 4 levels (plateaus wider than the window).
const Pixel& Stufen(int art)
{
    const auto gestuft = [](int bits) {
        Pixel p = Farbe(1);
        for (auto& v : p)
            v = static_cast<std::uint16_t>(v >> bits);
        return p;
    };
    static const Pixel bilder[3] = {Farbe(1), gestuft(8), gestuft(12)};
    return bilder[art];
}

// Arguments: n, frame (Stufen), form (0 the image, 1 the list). MaximumSuche000::StartBild or
// StartListe and its peer, dilate plus compare on one OpenCV thread, in the same iterations;
// counter "vs_dilate_compare" (our time over the peer's). The list's peer stays the mask: turning
// it into points (cv::findNonZero) costs by the number of points, millions on plateaus.
void BM_LokaleMaximaNebenDilate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int art = static_cast<int>(state.range(1));
    const bool alsListe = state.range(2) != 0;
    Pixel eingang = Stufen(art), ausgang(kPixel);
    const I2Matrix ein = Ansicht(eingang);
    I2Matrix aus = Ansicht(ausgang);
    std::vector<MaximumEintrag> eintraege(kPixel);
    const cv::Mat bild(kZeilen, kSpalten, CV_16U, eingang.data());
    const cv::Mat kern = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * n + 1, 2 * n + 1));
    cv::Mat dilatiert, maske;
    const int faeden = cv::getNumThreads();
    cv::setNumThreads(1);
    double unsere = 0, peer = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        MaximumSuche000 suche;
        if (alsListe)
        {
            MaximaListe liste{static_cast<std::int32_t>(kPixel), 0, eintraege.data()};
            suche.StartListe(n, ein, liste);
            benchmark::DoNotOptimize(liste.anzahl);
        }
        else
            suche.StartBild(n, ein, aus);
        benchmark::DoNotOptimize(ausgang.data());
        benchmark::DoNotOptimize(eintraege.data());
        const auto t1 = std::chrono::steady_clock::now();
        cv::dilate(bild, dilatiert, kern);
        cv::compare(bild, dilatiert, maske, cv::CMP_EQ);
        benchmark::DoNotOptimize(maske.data);
        const auto t2 = std::chrono::steady_clock::now();
        unsere += std::chrono::duration<double>(t1 - t0).count();
        peer += std::chrono::duration<double>(t2 - t1).count();
    }
    cv::setNumThreads(faeden);
    state.counters["vs_dilate_compare"] = peer > 0 ? unsere / peer : 0;
    const char* const namen[] = {" ties:sparse", " ties:everywhere", " plateaus"};
    state.SetLabel("n:" + std::to_string(n) + namen[art] + (alsListe ? " list" : ""));
}
BENCHMARK(BM_LokaleMaximaNebenDilate)->ArgsProduct({{1, 3}, {0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// Binomial weights of the given size (3: 1 2 1, 5: 1 4 6 4 1, outer product).
Pixel Binomial(int seite)
{
    const int zeile3[] = {1, 2, 1}, zeile5[] = {1, 4, 6, 4, 1};
    const int* z = seite == 3 ? zeile3 : zeile5;
    Pixel k(static_cast<std::size_t>(seite) * seite);
    for (int i = 0; i < seite; ++i)
        for (int j = 0; j < seite; ++j)
            k[static_cast<std::size_t>(i) * seite + j] = static_cast<std::uint16_t>(z[i] * z[j]);
    return k;
}

// Arguments: kernel side.
void BM_FaltungMitKernI2(benchmark::State& state)
{
    const int seite = static_cast<int>(state.range(0));
    Pixel gewichte = Binomial(seite), eingang = Farbe(1), ausgang(kPixel);
    const I2Matrix kern{seite, seite, gewichte.data()}, ein = Ansicht(eingang);
    I2Matrix aus = Ansicht(ausgang);
    for (auto _ : state) {
        FaltungMitKernI2(kMax, kern, ein, aus);
        benchmark::DoNotOptimize(ausgang.data());
    }
    Durchsatz(state);
    state.SetLabel("kernel:" + std::to_string(seite));
}
BENCHMARK(BM_FaltungMitKernI2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// Arguments: kernel side, OpenCV threads.
void BM_CvFilter2D(benchmark::State& state)
{
    const int seite = static_cast<int>(state.range(0));
    const Pixel gewichte = Binomial(seite);
    cv::Mat kern(seite, seite, CV_32F);
    float summe = 0;
    for (int i = 0; i < seite * seite; ++i)
        summe += gewichte[static_cast<std::size_t>(i)];
    for (int i = 0; i < seite * seite; ++i)
        kern.at<float>(i / seite, i % seite) = gewichte[static_cast<std::size_t>(i)] / summe;
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    cv::Mat aus;
    OpenCVFaeden(state, 1, " kernel:" + std::to_string(seite));
    for (auto _ : state) {
        cv::filter2D(ein, aus, -1, kern);
        benchmark::DoNotOptimize(aus.data);
    }
    Durchsatz(state);
}
BENCHMARK(BM_CvFilter2D)->ArgsProduct({{3, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
