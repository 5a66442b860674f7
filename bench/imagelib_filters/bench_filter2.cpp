// The noise-filter variants, the damped sharpeners, the deconvolution, the edge smoothers and
// the box variants next to what a user would pick in OpenCV, on one deterministic 1920 x 1200
// frame with 14-bit content (ramps, edges at several angles, fine texture, seeded Gaussian
// noise) as three planes and as its Bayer mosaic. Every row reports megapixels per second
// ("MPix/s"); compare rows of one run as ratios. OpenCV runs once on one thread (threads:1)
// and once with its default (threads:default); the library's filters run on one thread.
// Inputs a filter overwrites are restored with the timer paused.

#include "denoise/entfaltung000.h"
#include "denoise/kantenglaettung001.h"
#include "denoise/kantenglaettung002.h"
#include "denoise/kantenglaettung003.h"
#include "denoise/kantenglaettung004.h"
#include "denoise/kantenglaettung005.h"
#include "denoise/rauschfilterlm001.h"
#include "denoise/rauschfilterlm002.h"
#include "denoise/rauschfilterlm003d.h"
#include "denoise/rauschfilterlm010.h"
#include "denoise/rauschfilterlm013.h"
#include "denoise/schaerfefilter005.h"
#include "filters/akastenfilter000.h"
#include "filters/kastenfilter001.h"
#include "filters/kastenfilter002.h"
#include "filters/kastenfilter003.h"
#include "core/ebenenkopien.h"

#include "filterbild.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef KESTRIX_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#ifdef KESTRIX_OPENCV_XIMGPROC
#include <opencv2/ximgproc.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace filterbild;

// ---- Noise line ----

const char* const kRauschNamen[] = {"LM001", "LM002", "LM010", "LM003", "LM013",
                                    "LM003A", "LM003B", "LM003C", "LM003D"};

// Builds the filter for an index. The order of the cases must match kRauschNamen, since
// BM_Rauschfilter uses the same index for its label; an index outside 0 to 7 ends in the default
// case. The caller owns the result.
std::unique_ptr<RauschfilterLM000> NeuerRauschfilter(int art, WurzelLuts000& luts)
{
    std::unique_ptr<RauschfilterLM000> f;
    switch (art)
    {
    case 0: f = std::make_unique<RauschfilterLM001>(); break;
    case 1: f = std::make_unique<RauschfilterLM002>(); break;
    case 2: f = std::make_unique<RauschfilterLM010>(); break;
    case 3: f = std::make_unique<RauschfilterLM003>(); break;
    case 4: f = std::make_unique<RauschfilterLM013>(); break;
    case 5: f = std::make_unique<RauschfilterLM003A>(); break;
    case 6: f = std::make_unique<RauschfilterLM003B>(); break;
    case 7: f = std::make_unique<RauschfilterLM003C>(); break;
    default: f = std::make_unique<RauschfilterLM003D>(); break;
    }
    // The cast gives null for a class that is not RauschfilterLM003B or derived from it, so such
    // filters skip this step and leave luts unused.
    if (auto* b = dynamic_cast<RauschfilterLM003B*>(f.get()))
        b->SetzeWurzelLuts(&luts);
    return f;
}

// range(0): class; range(1): 0 StartFarbDifferenzen, 1 StartBM.
void BM_Rauschfilter(benchmark::State& state)
{
    // Declared before the filter, which may be handed its address: locals are destroyed in reverse
    // order, so the tables outlive the filter.
    WurzelLuts000 luts;
    auto filter = NeuerRauschfilter(static_cast<int>(state.range(0)), luts);
    state.SetLabel(std::string(kRauschNamen[state.range(0)]) + (state.range(1) ? " StartBM" : " Farbe"));
    Rgb rgb;
    Bayer bayer;
    for (auto _ : state)
    {
        if (state.range(1))
            benchmark::DoNotOptimize(filter->StartBM(&bayer.e, &bayer.a));
        else
        {
            benchmark::DoNotOptimize(
                filter->StartFarbDifferenzen(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2]));
            // The colour-difference path uses its input planes as work space, so they are restored
            // after each call; without this the next iteration would filter an already altered
            // frame. The pause keeps the copying out of the measured time.
            state.PauseTiming();
            rgb.Zurueck();
            state.ResumeTiming();
        }
    }
    Durchsatz(state);
}
// Nine classes times two entry points give 18 rows. The dense range must end at the last index of
// kRauschNamen, because the label lookup has no bounds check.
BENCHMARK(BM_Rauschfilter)->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The noise peers per plane: 0 bilateral (CV_32F, d = 5), 1 non-local means (CV_16U, L1),
// 2 median 3, 3 median 5, 4 self-guided filter (radius 2). range(1): 0 three planes,
// 1 the four phase planes; range(2): threads.
void BM_OpenCVRauschen(benchmark::State& state)
{
    const int art = static_cast<int>(state.range(0));
#ifndef KESTRIX_OPENCV_PHOTO
    // Without the photo module, case 1 is compiled out of the switch below, so the row is reported
    // as skipped. The return comes before the benchmark loop and before the thread setting is
    // touched.
    if (art == 1)
    {
        state.SkipWithError("opencv photo not found");
        return;
    }
#endif
#ifndef KESTRIX_OPENCV_XIMGPROC
    // Same guard for kind 4, whose default case exists only when ximgproc is available.
    if (art == 4)
    {
        state.SkipWithError("opencv ximgproc not found");
        return;
    }
#endif
    OpenCVFaeden(state, 2);
    std::vector<cv::Mat> ebenen;
    // The cv::Mat headers for the three planes wrap the pixels of Farbe without copying them, so
    // that storage must stay alive for the whole run. The const_cast only satisfies the
    // constructor; the filters below write to aus alone.
    if (state.range(1))
        ebenen = Phasen();
    else
        for (int k = 0; k < 3; ++k)
            ebenen.push_back(cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(k).data())));
    // bilateralFilter and guidedFilter take 8-bit or float images, not 16-bit ones. The conversion
    // happens before the loop and is therefore not part of their time; the medians and non-local
    // means read the 16-bit planes directly.
    std::vector<cv::Mat> gleitend(ebenen.size());
    for (std::size_t i = 0; i < ebenen.size(); ++i)
        ebenen[i].convertTo(gleitend[i], CV_32F);
    cv::Mat aus;
    for (auto _ : state)
        for (std::size_t i = 0; i < ebenen.size(); ++i)
            switch (art)
            {
            case 0: cv::bilateralFilter(gleitend[i], aus, 5, 120.0, 5.0); break;
#ifdef KESTRIX_OPENCV_PHOTO
            case 1:
                // For 16-bit input OpenCV accepts this filter only with NORM_L1, which needs the
                // overload that takes the strength as a vector. The template window is 3 and the
                // search window 11 pixels wide.
                cv::fastNlMeansDenoising(ebenen[i], aus, std::vector<float>{120.0f}, 3, 11, cv::NORM_L1);
                break;
#endif
            case 2: cv::medianBlur(ebenen[i], aus, 3); break;
            case 3: cv::medianBlur(ebenen[i], aus, 5); break;
#ifdef KESTRIX_OPENCV_XIMGPROC
            // Each plane is its own guide. The last argument is weighed against local variances,
            // so a step of 120 sample values enters squared, as 14400.
            default: cv::ximgproc::guidedFilter(gleitend[i], gleitend[i], aus, 2, 120.0 * 120.0); break;
#endif
            }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVRauschen)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- Sharpening ----

SchaerfeParameter Schaerfeparameter(int filterTyp)
{
    SchaerfeParameter prm;
    prm.FilterTyp = filterTyp;
    // 3 over 2^1 is 1.5, the same amount that the weights 2.5 and -1.5 give the unsharp mask in
    // BM_OpenCVSchaerfung.
    prm.Verstaerkung_Zaehler = 3;
    prm.Verstaerkung_Shift = 1;
    return prm;
}

// range(0): 0 SchaerfeFilter004, 1 SchaerfeFilter005, 2 SchaerfeFilter005 green only,
// 3..5 Entfaltung000 with FilterTyp 0..2, 6..8 the same green only.
void BM_Schaerfung2(benchmark::State& state)
{
    const int art = static_cast<int>(state.range(0));
    const char* namen[] = {"004", "005", "005 Gruen", "Entfaltung Typ 0", "Entfaltung Typ 1", "Entfaltung Typ 2",
                           "Entfaltung Gruen Typ 0", "Entfaltung Gruen Typ 1", "Entfaltung Gruen Typ 2"};
    state.SetLabel(namen[art]);
    // The tables and prm are passed to the filters by address, so they live in this scope for the
    // whole loop. All three filters are set up in every row, outside the timing, though only one
    // of them runs.
    DaempfungsLut000 daempfung;
    WurzelLuts000 wurzel;
    SchaerfeFilter004 f4;
    SchaerfeFilter005 f5;
    Entfaltung000 entfaltung;
    // Maps the row to a FilterTyp: 3 to 5 and 6 to 8 both become 0 to 2, for example 7 gives (7 -
    // 3) % 3 = 1. Rows 0 to 2 use type 1.
    SchaerfeParameter prm = Schaerfeparameter(art >= 3 ? (art - 3) % 3 : 1);
    f4.SetzeParameter(&prm);
    f4.SetzeDaempfungsLut(&daempfung);
    f5.SetzeParameter(&prm);
    f5.SetzeDaempfungsLut(&daempfung);
    f5.SetzeWurzelLuts(&wurzel);
    entfaltung.SetzeParameter(&prm);
    entfaltung.SetzeDaempfungsLut(&daempfung);
    entfaltung.SetzeWurzelLuts(&wurzel);
    Rgb rgb;
    for (auto _ : state)
    {
        switch (art)
        {
        case 0: benchmark::DoNotOptimize(f4.Start(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2])); break;
        case 1: benchmark::DoNotOptimize(f5.Start(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2])); break;
        case 2: benchmark::DoNotOptimize(f5.StartGruen(&rgb.e[1], &rgb.a[1])); break;
        // The three types share one call because they differ only in prm.FilterTyp, set before the
        // loop; the green-only rows 6 to 8 share the default case in the same way.
        case 3:
        case 4:
        case 5:
            benchmark::DoNotOptimize(
                entfaltung.Start(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2]));
            break;
        default: benchmark::DoNotOptimize(entfaltung.StartGruen(&rgb.e[1], &rgb.a[1])); break;
        }
        state.PauseTiming();
        rgb.Zurueck();
        state.ResumeTiming();
    }
    Durchsatz(state);
}
BENCHMARK(BM_Schaerfung2)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Sharpening peers on green: 0 unsharp mask (GaussianBlur + addWeighted), 1 the undamped
// deconvolution as one 7 x 7 kernel 3 delta - 6F + 4F^2 - F^3 of the 3 x 3 box.
void BM_OpenCVSchaerfung(benchmark::State& state)
{
    OpenCVFaeden(state, 1);
    const cv::Mat gruen(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    cv::Mat box = cv::Mat::zeros(7, 7, CV_32F), f1 = cv::Mat::zeros(7, 7, CV_32F);
    // Places the 3 x 3 box on rows and columns 2 to 4, centred on (3, 3). The copy writes through
    // into f1 because the region already has the right size and type.
    cv::Mat(cv::Mat::ones(3, 3, CV_32F) / 9.0f).copyTo(f1(cv::Rect(2, 2, 3, 3)));
    cv::Mat f2, f3;
    // Each further pass widens the support by one pixel per side: f2 fills 1 to 5 and f3 fills 0
    // to 6, so 7 x 7 is just large enough and the zero border cuts nothing off. filter2D
    // correlates rather than convolves, which makes no difference for a symmetric box.
    cv::filter2D(f1, f2, CV_32F, cv::Mat::ones(3, 3, CV_32F) / 9.0f, cv::Point(-1, -1), 0, cv::BORDER_CONSTANT);
    cv::filter2D(f2, f3, CV_32F, cv::Mat::ones(3, 3, CV_32F) / 9.0f, cv::Point(-1, -1), 0, cv::BORDER_CONSTANT);
    cv::Mat kern = -6.0f * f1 + 4.0f * f2 - f3;
    // The delta term is a single weight at the kernel's centre.
    kern.at<float>(3, 3) += 3.0f;
    cv::Mat weich, aus;
    for (auto _ : state)
    {
        if (state.range(0) == 0)
        {
            cv::GaussianBlur(gruen, weich, cv::Size(3, 3), 0.0);
            // The weights add up to 1, so flat areas keep their value: a pixel of 1000 with a
            // blurred value of 900 becomes 2500 - 1350 = 1150. Results outside 16 bits saturate.
            cv::addWeighted(gruen, 2.5, weich, -1.5, 0.0, aus);
        }
        else
            cv::filter2D(gruen, aus, CV_16U, kern, cv::Point(-1, -1), 0, cv::BORDER_REFLECT_101);
    }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVSchaerfung)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- Edge smoothing ----

void BM_KantenGlaettung(benchmark::State& state)
{
    std::unique_ptr<KantenGlaettung000> filter;
    switch (state.range(0))
    {
    case 0: filter = std::make_unique<KantenGlaettung000>(); break;
    case 1: filter = std::make_unique<KantenGlaettung001>(); break;
    case 2: filter = std::make_unique<KantenGlaettung002>(); break;
    case 3: filter = std::make_unique<KantenGlaettung003>(); break;
    case 4: filter = std::make_unique<KantenGlaettung004>(); break;
    default: filter = std::make_unique<KantenGlaettung005>(); break;
    }
    state.SetLabel("00" + std::to_string(state.range(0)));
    Rgb rgb;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(filter->Start(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2]));
        state.PauseTiming();
        rgb.Zurueck();
        state.ResumeTiming();
    }
    Durchsatz(state);
}
BENCHMARK(BM_KantenGlaettung)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Edge-smoothing peers: the two colour-difference planes guided by green; 0 guided filter,
// 1 joint bilateral filter.
void BM_OpenCVKanten(benchmark::State& state)
{
#ifdef KESTRIX_OPENCV_XIMGPROC
    OpenCVFaeden(state, 1);
    cv::Mat ebene[3];
    for (int k = 0; k < 3; ++k)
        cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(k).data())).convertTo(ebene[k], CV_32F);
    // The differences can be negative, hence the float planes: red 1000 minus green 1500 is -500,
    // which unsigned 16-bit arithmetic in OpenCV would clamp to 0. They are formed once here, so
    // the loop times the smoothing alone.
    const cv::Mat differenz[2] = {ebene[0] - ebene[1], ebene[2] - ebene[1]};
    cv::Mat aus;
    for (auto _ : state)
        for (const cv::Mat& d : differenz)
        {
            if (state.range(0) == 0)
                cv::ximgproc::guidedFilter(ebene[1], d, aus, 2, 120.0 * 120.0);
            else
                cv::ximgproc::jointBilateralFilter(ebene[1], d, aus, 5, 120.0, 5.0);
        }
    Durchsatz(state);
#else
    // The rows are registered even without ximgproc and then report this message instead of a
    // time.
    state.SkipWithError("opencv ximgproc not found");
#endif
}
BENCHMARK(BM_OpenCVKanten)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- Box variants ----

// range(0): 0 KastenFilter001, 1 KastenFilter002, 2 KastenFilter003 (divisor 9), 3 the even
// box; range(1): n.
void BM_KastenVarianten(benchmark::State& state)
{
    const int art = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const char* namen[] = {"001", "002", "003", "AKasten"};
    state.SetLabel(std::string(namen[art]) + " n=" + std::to_string(n));
    // The divisor plane holds the window area at every pixel: 9 for n = 1, 25 for n = 2 and 121
    // for n = 5. Only KastenFilter003 reads it.
    Pixel ein = Farbe(1), aus(kPixel), teiler(kPixel, static_cast<std::uint16_t>((2 * n + 1) * (2 * n + 1)));
    const I2Matrix e = Ansicht(ein), t = Ansicht(teiler);
    I2Matrix a = Ansicht(aus);
    KastenFilter001 f1;
    KastenFilter002 f2;
    KastenFilter003 f3;
    AKastenFilter000 fa;
    // Nothing is restored between iterations here. The const on the input view protects its
    // pointer, not the pixels behind it, so a variant that works in place would need a restore
    // like the one in BM_KantenGlaettung.
    for (auto _ : state)
        switch (art)
        {
        case 0: benchmark::DoNotOptimize(f1.Start(n, e, a)); break;
        case 1: benchmark::DoNotOptimize(f2.Start(n, e, a)); break;
        case 2: benchmark::DoNotOptimize(f3.StartMitTeiler(n, e, a, t)); break;
        default: benchmark::DoNotOptimize(fa.Start(n, e, a)); break;
        }
    Durchsatz(state);
}
BENCHMARK(BM_KastenVarianten)->ArgsProduct({{0, 1, 2, 3}, {1, 2, 5}})->Unit(benchmark::kMillisecond);

// Box peers: 0 boxFilter (unnormalised, CV_32F), 1 sqrBoxFilter + sqrt, 2 blur with the even
// 2n window; range(1): n; range(2): threads.
void BM_OpenCVKasten(benchmark::State& state)
{
    OpenCVFaeden(state, 2);
    const int n = static_cast<int>(state.range(1));
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(1).data()));
    cv::Mat aus, summe;
    for (auto _ : state)
        switch (state.range(0))
        {
        case 0:
            // The false asks for the plain sum, which does not fit 16 bits: with 14-bit samples
            // nine pixels already reach 147447. For n = 5 the limit is 121 * 16383 = 1982343,
            // still below 2^24 and so exact in a float.
            cv::boxFilter(ein, aus, CV_32F, cv::Size(2 * n + 1, 2 * n + 1), cv::Point(-1, -1), false,
                          cv::BORDER_REFLECT_101);
            break;
        case 1:
            // Also unnormalised: the result is the root of the sum of squares, not of their mean.
            // Both calls count towards the time.
            cv::sqrBoxFilter(ein, summe, CV_32F, cv::Size(2 * n + 1, 2 * n + 1), cv::Point(-1, -1), false,
                             cv::BORDER_REFLECT_101);
            cv::sqrt(summe, aus);
            break;
        // An even window has no centre, so the anchor is explicit: with n - 1 it spans x - (n - 1)
        // to x + n, for n = 2 the columns x - 1 to x + 2. OpenCV's default anchor would shift it
        // by one pixel to the left and up.
        default: cv::blur(ein, aus, cv::Size(2 * n, 2 * n), cv::Point(n - 1, n - 1), cv::BORDER_REPLICATE); break;
        }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVKasten)->ArgsProduct({{0, 1, 2}, {1, 2, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
