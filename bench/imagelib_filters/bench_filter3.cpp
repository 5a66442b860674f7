// Curvature smoothing, the curvature, adaptive and SUSAN noise filters and the colour
// smoothing next to what a user would pick in OpenCV, on the shared 1920 x 1200 frame (three
// planes and its Bayer mosaic). Every row reports megapixels per second ("MPix/s"); compare
// rows of one run as ratios. OpenCV runs on one thread (threads:1), with its default
// (threads:default) and with its default while every core is busy (threads:default busy);
// the library's filters run on one thread. Inputs a filter overwrites are restored with the
// timer paused.

#include "denoise/cnoisefiltersusan.h"
#include "denoise/farbglaettung000.h"
#include "denoise/rauschfilteradaptiv.h"
#include "denoise/rauschfilterkrmglt000.h"
#include "filters/ckrmgltfilter000.h"
#include "general/ckrmgltfilter002.h"
#include "general/ckrmgltfilter006.h"

#include "busycores.h"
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
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace filterbild;

// range(argument): 0 one thread, 1 OpenCV's default, 2 the default with every core busy.
std::unique_ptr<benchsupport::BusyCores> Faeden(benchmark::State& state, int argument, const std::string& name)
{
    const auto art = state.range(argument);
    cv::setNumThreads(art == 0 ? 1 : -1);
    state.SetLabel(name + (art == 0 ? " threads:1" : art == 1 ? " threads:default" : " threads:default busy"));
    return std::make_unique<benchsupport::BusyCores>(art == 2);
}

std::vector<cv::Mat> Ebenen()
{
    std::vector<cv::Mat> ebenen;
    for (int k = 0; k < 3; ++k)
        ebenen.push_back(cv::Mat(kZeilen, kSpalten, CV_16U, const_cast<std::uint16_t*>(Farbe(k).data())));
    return ebenen;
}

// range(plane argument): 0 the three planes, 1 the four phase planes of the mosaic.
std::vector<cv::Mat> Eingaben(benchmark::State& state, int argument)
{
    return state.range(argument) ? Phasen() : Ebenen();
}

// ---- Curvature smoothing, one pass on green ----

std::unique_ptr<CKrmGltFilter000> Kruemmungsfilter(int art)
{
    switch (art)
    {
    case 0: return std::make_unique<CKrmGltFilter000>();
    case 1: return std::make_unique<CKrmGltFilter001>();
    case 2: return std::make_unique<CKrmGltFilter002>();
    case 3: return std::make_unique<CKrmGltFilter003>();
    case 4: return std::make_unique<CKrmGltFilter004>();
    case 5: return std::make_unique<CKrmGltFilter005>();
    case 6: return std::make_unique<CKrmGltFilter006>(1);
    case 7: return std::make_unique<CKrmGltFilter007>();
    default: return std::make_unique<CKrmGltFilter008>(1);
    }
}

void BM_Kruemmung(benchmark::State& state)
{
    Pixel ein = Farbe(1), aus(kPixel);
    I2Matrix e = Ansicht(ein), a = Ansicht(aus);
    state.SetLabel("CKrmGltFilter00" + std::to_string(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Kruemmungsfilter(static_cast<int>(state.range(0)))->Start(&e, &a));
    Durchsatz(state);
}
BENCHMARK(BM_Kruemmung)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// ---- Curvature-smoothing noise filters: class, passes, 0 colour differences / 1 Bayer ----

std::unique_ptr<RauschfilterKrmGlt000> KrmGltFilter(int art, int durchlaeufe)
{
    std::unique_ptr<RauschfilterKrmGlt000> f;
    if (art == 0)
        f = std::make_unique<RauschfilterKrmGlt000>();
    else if (art == 1)
        f = std::make_unique<RauschfilterKrmGlt001>();
    else
        f = std::make_unique<RauschfilterKrmGlt002>();
    RauschfilterPrm prm;
    prm.durchlaeufeGruen = prm.durchlaeufeRot = prm.durchlaeufeBlau = durchlaeufe;
    prm.bias = 8;
    f->SetzeParameter(&prm);
    return f;
}

void BM_KrmGltRauschfilter(benchmark::State& state)
{
    const int art = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    state.SetLabel("RauschfilterKrmGlt00" + std::to_string(art) + " passes:" + std::to_string(n) +
                   (state.range(2) ? " StartBM" : " StartFarbDifferenzen"));
    Rgb rgb;
    Bayer bayer;
    for (auto _ : state)
    {
        auto f = KrmGltFilter(art, n);
        if (state.range(2))
            benchmark::DoNotOptimize(f->StartBM(&bayer.e, &bayer.a));
        else
        {
            benchmark::DoNotOptimize(
                f->StartFarbDifferenzen(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2]));
            state.PauseTiming();
            rgb.Zurueck();
            state.ResumeTiming();
        }
    }
    Durchsatz(state);
}
BENCHMARK(BM_KrmGltRauschfilter)->ArgsProduct({{0, 1, 2}, {1, 4, 8}, {0, 1}})->Unit(benchmark::kMillisecond);

#ifdef KESTRIX_OPENCV_XIMGPROC
// Peer of the curvature filters: anisotropic diffusion (8-bit three-channel only) on the
// 8-bit reduction of the frame, iterations = passes.
void BM_OpenCVDiffusion(benchmark::State& state)
{
    std::vector<cv::Mat> achtBit(3);
    const std::vector<cv::Mat> ebenen = Ebenen();
    for (int k = 0; k < 3; ++k)
        ebenen[k].convertTo(achtBit[k], CV_8U, 1.0 / 64);
    cv::Mat bild, aus;
    cv::merge(achtBit, bild);
    const auto last = Faeden(state, 1, "anisotropicDiffusion iterations:" + std::to_string(state.range(0)));
    for (auto _ : state)
        cv::ximgproc::anisotropicDiffusion(bild, aus, 0.15f, 10.0f, static_cast<int>(state.range(0)));
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVDiffusion)->ArgsProduct({{1, 4, 8}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
#endif

// ---- Adaptive filter: window, 0 three planes / 1 Bayer ----

void BM_Adaptiv(benchmark::State& state)
{
    const int fenster = static_cast<int>(state.range(0));
    state.SetLabel("RauschfilterAdaptiv window:" + std::to_string(fenster) + (state.range(1) ? " Bayer" : " planes"));
    RauschfilterAdaptiv filter;
    Rgb rgb;
    Bayer bayer;
    CBereich ganz;
    ganz.Set(0, 0, kSpalten - 1, kZeilen - 1);
    for (auto _ : state)
    {
        filter.Init(kMax, 0.01, fenster, false, 0.05);
        if (state.range(1))
            filter.FilterBereichBayer(ganz, bayer.e, bayer.a);
        else
            for (int k = 0; k < 3; ++k)
                filter.FilterBereich(ganz, rgb.e[k], rgb.a[k]);
    }
    Durchsatz(state);
}
BENCHMARK(BM_Adaptiv)->ArgsProduct({{3, 5, 7}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- SUSAN: mask type, 0 Filter on three planes / 1 FilterBayer ----

void BM_Susan(benchmark::State& state)
{
    const int typ = static_cast<int>(state.range(0));
    state.SetLabel("CNoisefilterSUSAN type:" + std::to_string(typ) + (state.range(1) ? " FilterBayer" : " Filter"));
    CNoisefilterSUSAN filter;
    filter.Init(kMax, 1, 350.0, typ);
    Rgb rgb;
    Bayer bayer;
    CBereich ganz;
    ganz.Set(0, 0, kSpalten - 1, kZeilen - 1);
    for (auto _ : state)
    {
        if (state.range(1))
            benchmark::DoNotOptimize(filter.FilterBayer(ganz, bayer.e, bayer.a));
        else
            for (int k = 0; k < 3; ++k)
                benchmark::DoNotOptimize(filter.Filter(ganz, rgb.e[k], rgb.a[k]));
    }
    Durchsatz(state);
}
BENCHMARK(BM_Susan)->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// Peer of SUSAN: the bilateral filter with the same weights except the centre (d = 2k + 1,
// sigmaSpace = r / sqrt 2, sigmaColor = t / sqrt 2), CV_32F per plane; range(0) the mask
// type, range(1) planes or phases, range(2) threads.
void BM_OpenCVBilateral(benchmark::State& state)
{
    const int typ = static_cast<int>(state.range(0));
    CNoisefilterSUSAN masse;
    masse.Init(kMax, 1, 350.0, typ);
    // Phase planes are half-size: the same mask in sensor pixels is half the radius.
    const double radius = masse.HoleRadius() / (state.range(1) ? 2.0 : 1.0);
    std::vector<cv::Mat> gleitend;
    for (const cv::Mat& e : Eingaben(state, 1))
    {
        gleitend.emplace_back();
        e.convertTo(gleitend.back(), CV_32F);
    }
    const auto last = Faeden(state, 2, "bilateralFilter d:" + std::to_string(2 * typ + 1) +
                                           (state.range(1) ? " phases" : " planes"));
    cv::Mat aus;
    for (auto _ : state)
        for (const cv::Mat& e : gleitend)
            cv::bilateralFilter(e, aus, 2 * typ + 1, 350.0 / std::sqrt(2.0), radius / std::sqrt(2.0));
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVBilateral)->ArgsProduct({{1, 2, 3, 4}, {0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Peers of the adaptive filter: 0 median 3, 1 median 5, 2 non-local means (CV_16U, L1),
// 3 self-guided filter (radius 2); range(1) planes or phases, range(2) threads.
std::vector<std::int64_t> Rauschpeers()
{
    std::vector<std::int64_t> arten = {0, 1};
#ifdef KESTRIX_OPENCV_PHOTO
    arten.push_back(2);
#endif
#ifdef KESTRIX_OPENCV_XIMGPROC
    arten.push_back(3);
#endif
    return arten;
}

void BM_OpenCVRauschpeers(benchmark::State& state)
{
    const int art = static_cast<int>(state.range(0));
    static const char* const kNamen[] = {"medianBlur 3", "medianBlur 5", "fastNlMeansDenoising", "guidedFilter"};
    const std::vector<cv::Mat> ebenen = Eingaben(state, 1);
    // The guided filter takes 8-bit or float planes only.
    std::vector<cv::Mat> gleitend(ebenen.size());
    for (std::size_t i = 0; i < ebenen.size(); ++i)
        ebenen[i].convertTo(gleitend[i], CV_32F);
    const auto last = Faeden(state, 2, std::string(kNamen[art]) + (state.range(1) ? " phases" : " planes"));
    cv::Mat aus;
    for (auto _ : state)
        for (std::size_t i = 0; i < ebenen.size(); ++i)
        {
            const cv::Mat& e = ebenen[i];
            switch (art)
            {
            case 0: cv::medianBlur(e, aus, 3); break;
            case 1: cv::medianBlur(e, aus, 5); break;
#ifdef KESTRIX_OPENCV_PHOTO
            case 2: cv::fastNlMeansDenoising(e, aus, std::vector<float>{120.0f}, 3, 11, cv::NORM_L1); break;
#endif
#ifdef KESTRIX_OPENCV_XIMGPROC
            case 3: cv::ximgproc::guidedFilter(gleitend[i], gleitend[i], aus, 2, 120.0 * 120.0); break;
#endif
            default: break;
            }
        }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVRauschpeers)->ArgsProduct({Rauschpeers(), {0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// ---- Colour smoothing: 1 FarbGlaettung001, 2 FarbGlaettung002; iterations ----

void BM_FarbGlaettung(benchmark::State& state)
{
    std::unique_ptr<FarbGlaettung000> f;
    if (state.range(0) == 1)
        f = std::make_unique<FarbGlaettung001>();
    else
        f = std::make_unique<FarbGlaettung002>();
    int p[10] = {};
    p[4] = static_cast<int>(state.range(1));
    p[6] = 100;
    f->SetzeParameter(p);
    state.SetLabel("FarbGlaettung00" + std::to_string(state.range(0)) + " iterations:" + std::to_string(p[4]));
    Rgb rgb;
    for (auto _ : state)
        benchmark::DoNotOptimize(f->Start(&rgb.e[0], &rgb.e[1], &rgb.e[2], &rgb.a[0], &rgb.a[1], &rgb.a[2]));
    Durchsatz(state);
}
BENCHMARK(BM_FarbGlaettung)->ArgsProduct({{1, 2}, {0, 2, 10}})->Unit(benchmark::kMillisecond);

#ifdef KESTRIX_OPENCV_XIMGPROC
// Peers of the colour smoothing: red and blue guided by green, 0 guided filter (radius 2),
// 1 joint bilateral filter (CV_32F, d = 5); range(1) threads.
void BM_OpenCVFarbGlaettung(benchmark::State& state)
{
    const std::vector<cv::Mat> ebenen = Ebenen();
    std::vector<cv::Mat> gleitend(3);
    for (int k = 0; k < 3; ++k)
        ebenen[k].convertTo(gleitend[k], CV_32F);
    const auto last = Faeden(state, 1, state.range(0) ? "jointBilateralFilter" : "guidedFilter");
    cv::Mat aus;
    for (auto _ : state)
        for (const int k : {0, 2})
        {
            if (state.range(0))
                cv::ximgproc::jointBilateralFilter(gleitend[1], gleitend[k], aus, 5, 250.0, 2.0);
            else
                cv::ximgproc::guidedFilter(gleitend[1], gleitend[k], aus, 2, 120.0 * 120.0);
        }
    Durchsatz(state);
}
BENCHMARK(BM_OpenCVFarbGlaettung)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
#endif

}  // namespace
