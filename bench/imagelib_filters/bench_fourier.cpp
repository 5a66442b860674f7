// The radix-2 FFT next to OpenCV's cv::dft on the same data, double precision on both sides,
// one transform per iteration: time per transform and "transforms/s"; compare rows of one run
// as ratios. OpenCV runs once on one thread (threads:1) and once with its default
// (threads:default); ours runs on one thread.
// - complex rows of 256..16384 values: FFT01::Transformiere next to cv::dft of a 1 x N
//   CV_64FC2 row. "maxdev" is the largest deviation from cv::dft with DFT_INVERSE and no
//   scaling (the same positive exponent), relative to the largest bin: a wrong twiddle shows.
// - real rows of 1000..16384 values: FFT01::TransformiereReellGespiegelt next to cv::dft of a
//   1 x N CV_64F row with DFT_COMPLEX_OUTPUT. Ours transforms the next power of two of the
//   mirrored row for other lengths ("pow2:..."), OpenCV exactly N points.
// - images of 512 x 512, 1024 x 1024 and 1920 x 1200: the forward 2-D transform of the image
//   operations (rows, transpose, columns, transpose back) next to cv::dft of the CV_64F image
//   with DFT_COMPLEX_OUTPUT.

#include "filters/bildfft01.h"
#include "filters/fft01.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{

std::vector<double> Zufall(std::size_t n, unsigned saat)
{
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> v(-1000.0, 1000.0);
    std::vector<double> w(n);
    for (double& x : w)
        x = v(z);
    return w;
}

int Stufe(int n)
{
    int s = 0;
    while ((1 << s) < n)
        ++s;
    return s;
}

void Rate(benchmark::State& state)
{
    state.counters["transforms/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void OpenCVFaeden(benchmark::State& state, int argument)
{
    cv::setNumThreads(state.range(argument) == 0 ? 1 : -1);
    state.SetLabel(state.range(argument) == 0 ? "threads:1" : "threads:default");
}

// Arguments: N.
void BM_FFT01Komplex(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto re = Zufall(n, 1), im = Zufall(n, 2);
    std::vector<double> orr(n), oi(n);
    FFT01 fft;
    // The deviation from cv::dft's unscaled inverse, once.
    cv::Mat ein(1, n, CV_64FC2), aus;
    for (int i = 0; i < n; ++i)
        ein.at<cv::Vec2d>(0, i) = {re[i], im[i]};
    cv::dft(ein, aus, cv::DFT_INVERSE);
    fft.Transformiere(Stufe(n), re.data(), im.data(), orr.data(), oi.data());
    double abw = 0.0, groesste = 0.0;
    for (int i = 0; i < n; ++i) {
        const cv::Vec2d v = aus.at<cv::Vec2d>(0, i);
        abw = std::max({abw, std::abs(v[0] - orr[i]), std::abs(v[1] - oi[i])});
        groesste = std::max(groesste, std::hypot(v[0], v[1]));
    }
    for (auto _ : state) {
        fft.Transformiere(Stufe(n), re.data(), im.data(), orr.data(), oi.data());
        benchmark::DoNotOptimize(orr.data());
    }
    Rate(state);
    state.counters["maxdev"] = abw / groesste;
}
BENCHMARK(BM_FFT01Komplex)->Arg(256)->Arg(1024)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);

// Arguments: N, OpenCV threads.
void BM_CvDftKomplex(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto re = Zufall(n, 1), im = Zufall(n, 2);
    cv::Mat ein(1, n, CV_64FC2), aus;
    for (int i = 0; i < n; ++i)
        ein.at<cv::Vec2d>(0, i) = {re[i], im[i]};
    OpenCVFaeden(state, 1);
    for (auto _ : state) {
        cv::dft(ein, aus, cv::DFT_INVERSE);
        benchmark::DoNotOptimize(aus.data);
    }
    Rate(state);
}
BENCHMARK(BM_CvDftKomplex)->ArgsProduct({{256, 1024, 4096, 16384}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Arguments: N.
void BM_FFT01ReellGespiegelt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto x = Zufall(n, 3);
    std::vector<double> re(n), im(n);
    FFT01 fft;
    for (auto _ : state) {
        fft.TransformiereReellGespiegelt(n, x.data(), re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
    Rate(state);
    state.SetLabel("pow2:" + std::to_string(1 << Stufe(n)));
}
BENCHMARK(BM_FFT01ReellGespiegelt)->Arg(1000)->Arg(1920)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);

// Arguments: N, OpenCV threads.
void BM_CvDftReell(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto x = Zufall(n, 3);
    cv::Mat ein(1, n, CV_64F, const_cast<double*>(x.data())), aus;
    OpenCVFaeden(state, 1);
    for (auto _ : state) {
        cv::dft(ein, aus, cv::DFT_COMPLEX_OUTPUT);
        benchmark::DoNotOptimize(aus.data);
    }
    Rate(state);
}
BENCHMARK(BM_CvDftReell)->ArgsProduct({{1000, 1920, 4096, 16384}, {0, 1}})->Unit(benchmark::kMicrosecond);

constexpr int kBildZeilen[3] = {512, 1024, 1200};
constexpr int kBildSpalten[3] = {512, 1024, 1920};

std::vector<std::uint16_t> Bild(int zeilen, int spalten)
{
    std::mt19937 z(7);
    std::vector<std::uint16_t> b(static_cast<std::size_t>(zeilen) * spalten);
    for (auto& v : b)
        v = static_cast<std::uint16_t>(z() & 0x3fff);
    return b;
}

void Groesse(benchmark::State& state, int zeilen, int spalten, const std::string& zusatz)
{
    state.SetLabel(std::to_string(spalten) + "x" + std::to_string(zeilen) + zusatz);
}

// Arguments: size index.
void BM_BildFFT01Vorwaerts2D(benchmark::State& state)
{
    const int zeilen = kBildZeilen[state.range(0)], spalten = kBildSpalten[state.range(0)];
    const auto bild = Bild(zeilen, spalten);
    const std::size_t n = bild.size();
    std::vector<double> re(n), im(n), tre(n), tim(n), zeile(std::max(zeilen, spalten));
    BildFFT01 fft;
    for (auto _ : state) {
        fft.Vorwaerts2D(bild.data(), zeilen, spalten, 0.0, re.data(), im.data(), tre.data(), tim.data(), zeile.data());
        benchmark::DoNotOptimize(re.data());
    }
    Rate(state);
    Groesse(state, zeilen, spalten, "");
}
BENCHMARK(BM_BildFFT01Vorwaerts2D)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Arguments: size index, OpenCV threads.
void BM_CvDft2D(benchmark::State& state)
{
    const int zeilen = kBildZeilen[state.range(0)], spalten = kBildSpalten[state.range(0)];
    const auto bild = Bild(zeilen, spalten);
    cv::Mat ein, aus;
    cv::Mat(zeilen, spalten, CV_16U, const_cast<std::uint16_t*>(bild.data())).convertTo(ein, CV_64F);
    OpenCVFaeden(state, 1);
    for (auto _ : state) {
        cv::dft(ein, aus, cv::DFT_COMPLEX_OUTPUT);
        benchmark::DoNotOptimize(aus.data);
    }
    Rate(state);
    Groesse(state, zeilen, spalten, state.range(1) == 0 ? " threads:1" : " threads:default");
}
BENCHMARK(BM_CvDft2D)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
