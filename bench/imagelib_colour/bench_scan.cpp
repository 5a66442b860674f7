// Sensor-shift scan work of the piezo-scan facade, each row beside a peer of the same run:
// assembly of a generated 4 x 4 scan of 1600 x 1200 shots (placement, completion, balance, the
// outputs 15005 and 15006 of ErzeugeScanRGB and 15003 of ErzeugeScanRGBVersioniert) next to a
// memcpy of the same planes; the displacement of two 1024 x 1024 grey shots by the versions
// 11002, 11003, 11004 next to cv::phaseCorrelate and (when OpenCV's video module is there)
// cv::findTransformECC on the same green planes, the measured shift in the label. OpenCV runs
// once single-threaded (threads:1) and once with its default (threads:default). Counters are
// megapixels per second ("MPix/s"); compare rows of one run only.

#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "piezoscan/scanzusammensetzung.h"
#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef KESTRIX_MIT_ECC
#include <opencv2/video/tracking.hpp>
#endif

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kN = 4;                 // scan grid nx = ny
constexpr int kSchussZeilen = 1200;
constexpr int kSchussSpalten = 1600;
constexpr int kZeilen = (kN / 2) * (kSchussZeilen + 1);   // fine grid that takes every block
constexpr int kSpalten = (kN / 2) * (kSchussSpalten + 1);
constexpr std::size_t kZellen = static_cast<std::size_t>(kZeilen) * kSpalten;

struct Ebene
{
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Ebene(int zeilen, int spalten) : daten(static_cast<std::size_t>(zeilen) * spalten)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
    }
};

double Szene(double x, double y)
{
    const double w = 2 * 3.14159265358979323846 / 18.0, d = 0.70710678118654752;
    return 7000 + 1500 * std::sin(w * x + 0.3) + 1500 * std::sin(w * y + 1.1) + 1200 * std::sin(w * d * (x + y) + 0.7) +
           1200 * std::sin(w * d * (x - y) + 2.0);
}

Ebene Aufnahme(int zeilen, int spalten, double ox, double oy)
{
    Ebene e(zeilen, spalten);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            e.daten[static_cast<std::size_t>(r) * spalten + c] = static_cast<std::uint16_t>(std::lround(Szene(c - ox, r - oy)));
    return e;
}

QuirmPiezoScanKalibrierungsInterface1& Fassade()
{
    static std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> f(ErzeugeQuirmPiezoScanKalibrierungsInterface1(nullptr));
    return *f;
}

// The 16 shots: the scene seen at quarter-pixel steps.
const std::vector<Ebene>& Schuesse()
{
    static const std::vector<Ebene> s = [] {
        std::vector<Ebene> v;
        for (int k = 0; k < kN * kN; ++k)
            v.push_back(Aufnahme(kSchussZeilen, kSchussSpalten, 0.25 * (k % kN), 0.25 * (k / kN)));
        return v;
    }();
    return s;
}

// The assembled and completed scan, the input of balance and output rows.
struct Scan
{
    std::array<Ebene, 4> e{Ebene(kZeilen, kSpalten), Ebene(kZeilen, kSpalten), Ebene(kZeilen, kSpalten),
                           Ebene(kZeilen, kSpalten)};
    void Setze()
    {
        for (auto& p : e)
            std::fill(p.daten.begin(), p.daten.end(), std::uint16_t{0});
        for (int k = 0; k < kN * kN; ++k)
        {
            const int pos[4] = {k % kN, k / kN, kN, kN};
            Fassade().SetzeScanBildEin(0, 0, pos, &Schuesse()[static_cast<std::size_t>(k)].m, &e[0].m, &e[1].m, &e[2].m,
                                       &e[3].m);
        }
        const int raster[4] = {0, 0, kN, kN};
        Fassade().VervollstaendigeScan(15003, 0, raster, &e[0].m, &e[1].m, &e[2].m, &e[3].m);
    }
};

const Scan& Fertig()
{
    static const Scan s = [] {
        Scan x;
        x.Setze();
        return x;
    }();
    return s;
}

void Zaehler(benchmark::State& state, double megapixel)
{
    state.counters["MPix/s"] = benchmark::Counter(megapixel, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScanPlatzierung(benchmark::State& state)
{
    Scan s;
    Schuesse();  // generated before the timing
    for (auto _ : state)
        for (int k = 0; k < kN * kN; ++k)
        {
            const int pos[4] = {k % kN, k / kN, kN, kN};
            Fassade().SetzeScanBildEin(0, 0, pos, &Schuesse()[static_cast<std::size_t>(k)].m, &s.e[0].m, &s.e[1].m,
                                       &s.e[2].m, &s.e[3].m);
        }
    Zaehler(state, kN * kN * double(kSchussZeilen) * kSchussSpalten / 1e6);
}
BENCHMARK(BM_ScanPlatzierung)->Unit(benchmark::kMillisecond);

// Peer: copying the four planes of the fine grid.
void BM_MemcpyVierEbenen(benchmark::State& state)
{
    const Scan& q = Fertig();
    Scan z;
    for (auto _ : state)
        for (int p = 0; p < 4; ++p)
            std::memcpy(z.e[p].daten.data(), q.e[p].daten.data(), kZellen * sizeof(std::uint16_t));
    Zaehler(state, kZellen / 1e6);
}
BENCHMARK(BM_MemcpyVierEbenen)->Unit(benchmark::kMillisecond);

// Runs one in-place operation on a fresh copy of the assembled scan (copy outside the timing).
template <class Op>
void AufKopie(benchmark::State& state, Op op)
{
    Scan s;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int p = 0; p < 4; ++p)
            s.e[p].daten = Fertig().e[p].daten;
        state.ResumeTiming();
        op(s);
    }
    Zaehler(state, kZellen / 1e6);
}

void BM_ScanVervollstaendigung(benchmark::State& state)
{
    AufKopie(state, [](Scan& s) {
        const int raster[4] = {0, 0, kN, kN};
        Fassade().VervollstaendigeScan(15003, 0, raster, &s.e[0].m, &s.e[1].m, &s.e[2].m, &s.e[3].m);
    });
}
BENCHMARK(BM_ScanVervollstaendigung)->Unit(benchmark::kMillisecond);

void BM_ScanAusgleich(benchmark::State& state)
{
    AufKopie(state, [](Scan& s) {
        const int raster[4] = {0, 0, kN, kN};
        Fassade().GleicheScanAus(0, raster, 256, 16383, &s.e[0].m, &s.e[1].m, &s.e[2].m, &s.e[3].m);
    });
}
BENCHMARK(BM_ScanAusgleich)->Unit(benchmark::kMillisecond);

void BM_ErzeugeScanRGB(benchmark::State& state)
{
    const int version = static_cast<int>(state.range(0));
    state.SetLabel(std::to_string(version));
    AufKopie(state, [version](Scan& s) {
        CBereich b;
        b.Set(0, 0, kSpalten - 1, kZeilen - 1);
        Fassade().ErzeugeScanRGB(version, &b, 16383, &s.e[0].m, &s.e[1].m, &s.e[2].m, &s.e[3].m);
    });
}
BENCHMARK(BM_ErzeugeScanRGB)->Arg(15005)->Arg(15006)->Unit(benchmark::kMillisecond);

void BM_ErzeugeScanRGBVersioniert15003(benchmark::State& state)
{
    Scan aus;
    AufKopie(state, [&aus](Scan& s) {
        CBereich b;
        b.Set(0, 0, kSpalten - 1, kZeilen - 1);
        Fassade().ErzeugeScanRGBVersioniert(15003, &b, 16383, &s.e[0].m, &s.e[1].m, &s.e[2].m, &s.e[3].m, &aus.e[0].m,
                                            &aus.e[1].m, &aus.e[2].m);
    });
}
BENCHMARK(BM_ErzeugeScanRGBVersioniert15003)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Displacement of two grey shots

constexpr int kGross = 1024;
constexpr double kDx = 0.37, kDy = -0.21;

CBereich Region()
{
    CBereich b;
    b.Set(8, 8, kGross - 9, kGross - 9);
    return b;
}

const std::array<Ebene, 2>& Paar()
{
    static const std::array<Ebene, 2> p{Aufnahme(kGross, kGross, 0, 0), Aufnahme(kGross, kGross, kDx, kDy)};
    return p;
}

// The green planes the calibration measures, as 32-bit floats for OpenCV.
const std::array<cv::Mat, 2>& GruenPaar()
{
    static const std::array<cv::Mat, 2> g = [] {
        std::array<cv::Mat, 2> m;
        const CBereich b = Region();
        for (int k = 0; k < 2; ++k)
        {
            Ebene gruen(kGross - 16, kGross - 16), maske(kGross - 16, kGross - 16);
            Fassade().MarkiereMesspixel(11004, &b, &Paar()[static_cast<std::size_t>(k)].m, &gruen.m, &maske.m);
            cv::Mat(gruen.m.rows, gruen.m.columns, CV_16U, gruen.daten.data()).convertTo(m[static_cast<std::size_t>(k)], CV_32F);
        }
        return m;
    }();
    return g;
}

std::string Verschiebung(double x, double y)
{
    char text[64];
    std::snprintf(text, sizeof text, "shift %.3f %.3f", x, y);
    return text;
}

void BM_MesseScanVerschiebung(benchmark::State& state)
{
    const int version = static_cast<int>(state.range(0));
    const CBereich b = Region();
    double x = 0, y = 0;
    Paar();  // generated before the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(Fassade().MesseScanVerschiebung(version, &b, &Paar()[0].m, &Paar()[1].m, &x, &y));
    state.SetLabel(std::to_string(version) + " " + Verschiebung(x, y));
    Zaehler(state, double(kGross - 16) * (kGross - 16) / 1e6);
}
BENCHMARK(BM_MesseScanVerschiebung)->Arg(11002)->Arg(11003)->Arg(11004)->Unit(benchmark::kMillisecond);

void BM_OpenCVPhaseCorrelate(benchmark::State& state)
{
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    const auto& g = GruenPaar();
    cv::Point2d s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s = cv::phaseCorrelate(g[0], g[1]));
    state.SetLabel(std::string(state.range(0) == 0 ? "threads:1 " : "threads:default ") + Verschiebung(s.x, s.y));
    Zaehler(state, double(g[0].total()) / 1e6);
}
BENCHMARK(BM_OpenCVPhaseCorrelate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef KESTRIX_MIT_ECC
void BM_OpenCVFindTransformECC(benchmark::State& state)
{
    cv::setNumThreads(state.range(0) == 0 ? 1 : -1);
    const auto& g = GruenPaar();
    cv::Mat warp;
    for (auto _ : state)
    {
        warp = cv::Mat::eye(2, 3, CV_32F);
        cv::findTransformECC(g[0], g[1], warp, cv::MOTION_TRANSLATION,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 50, 1e-4), cv::noArray(), 1);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "threads:1 " : "threads:default ") +
                   Verschiebung(warp.at<float>(0, 2), warp.at<float>(1, 2)));
    Zaehler(state, double(g[0].total()) / 1e6);
}
BENCHMARK(BM_OpenCVFindTransformECC)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace
