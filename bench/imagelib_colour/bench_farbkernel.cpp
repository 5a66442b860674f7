// Colour-transformation kernels next to OpenCV's cv::transform on one 1920 x 1200 frame with
// 14-bit content and one 3 x 3 colour matrix. Every kernel row times cv::transform on one
// thread in the same iterations and reports "MPix/s" and "vs_opencv_transform" (OpenCV's time
// / the kernel's; 1 or more: at least as fast); the two table kernels (two matrices with offset
// and table, RGB888) time cv::transform followed by cv::LUT instead and report
// "vs_opencv_transform_lut". The input is restored outside the timing before each pass, because
// the kernels work in place. KESTRIX_BEFEHLSSATZ (0 scalar, 1 SSE2, 2 AVX2, 3 AVX-512) forces one
// instruction set. OpenCV's cv::transform runs in the widest lanes of the processor (its matrix
// file is built for AVX2 and AVX-512 SKX as well) with fused multiply-adds, which the kernels'
// exact float sums cannot use; the kernels take their AVX-512 form where the processor runs it.

#include "colour/farbkernel.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "core/befehlssatz.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr int kMax = 0x3fff;
constexpr std::size_t kPixel = static_cast<std::size_t>(kZeilen) * kSpalten;

// A typical camera-to-sRGB matrix (rows sum to 1).
constexpr double kMatrix[9] = {1.62, -0.48, -0.14, -0.21, 1.45, -0.24, 0.03, -0.52, 1.49};
constexpr std::int32_t kWeiss[3] = {15800, 16383, 14900};
constexpr int kOffset = 256;

using Ebenen = std::array<std::vector<std::uint16_t>, 3>;

// The shared frame: three deterministic 14-bit planes (ramps plus noise).
const Ebenen& Eingabe()
{
    static const Ebenen ebenen = [] {
        Ebenen e;
        std::uint32_t zustand = 12345;
        for (int k = 0; k < 3; ++k)
        {
            e[k].resize(kPixel);
            for (int r = 0; r < kZeilen; ++r)
                for (int c = 0; c < kSpalten; ++c)
                {
                    zustand = zustand * 214013u + 2531011u;
                    const int rauschen = static_cast<int>((zustand >> 16) & 1023);
                    e[k][static_cast<std::size_t>(r) * kSpalten + c] =
                        static_cast<std::uint16_t>((r * (5 + k) + c * 3 + rauschen) & kMax);
                }
        }
        return e;
    }();
    return ebenen;
}

const std::vector<std::uint16_t>& Ausgabetabelle()
{
    static const std::vector<std::uint16_t> lut = [] {
        std::vector<std::uint16_t> t(kMax + 1);
        for (int i = 0; i <= kMax; ++i)
            t[i] = static_cast<std::uint16_t>(i * 255 / kMax);
        return t;
    }();
    return lut;
}

// The peers' kinds: the matrix pass alone, or followed by a look-up of every sample.
enum class PeerArt { Transform, TransformLut };

// The peer: the same pixels interleaved as CV_16UC3, the same matrix, into a second image. With
// the table, since cv::LUT takes 8-bit input only, the transform runs on the frame scaled to
// 8 bits (made once, untimed) and cv::LUT looks every sample of its result up in the output
// table's 256 steps: less work per sample than the kernels do, never more.
struct Peer
{
    explicit Peer(PeerArt a)
        : art(a), ein(kZeilen, kSpalten, CV_16UC3), matrix(3, 3, CV_64F, const_cast<double*>(kMatrix)),
          tabelle(1, 256, CV_8U)
    {
        for (std::size_t i = 0; i < kPixel; ++i)
            for (int k = 0; k < 3; ++k)
                ein.ptr<std::uint16_t>()[3 * i + k] = Eingabe()[k][i];
        ein.convertTo(einAcht, CV_8U, 255.0 / kMax);
        for (int i = 0; i < 256; ++i)
            tabelle.at<std::uint8_t>(i) = Ausgabetabelle()[static_cast<std::size_t>(i) * kMax / 255] & 0xff;
    }
    void operator()()
    {
        if (art == PeerArt::Transform) {
            cv::transform(ein, aus, matrix);
            return;
        }
        cv::transform(einAcht, acht, matrix);
        cv::LUT(acht, tabelle, aus);
    }
    PeerArt art;
    cv::Mat ein;
    cv::Mat matrix;
    cv::Mat einAcht;
    cv::Mat tabelle;
    cv::Mat acht;
    cv::Mat aus;
};

// Times the kernel (after `erneuere`, untimed) and the peer on one thread alternately.
template <class Erneuere, class Kernel>
void MitTransform(benchmark::State& state, Erneuere erneuere, Kernel kernel, PeerArt art = PeerArt::Transform)
{
    cv::setNumThreads(1);
    Peer peer(art);
    double unsere = 0;
    double opencv = 0;
    for (auto _ : state)
    {
        erneuere();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(kernel());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        peer();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        unsere += seconds(t0, t1);
        opencv += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["MPix/s"] = unsere > 0 ? kPixel / 1e6 * static_cast<double>(state.iterations()) / unsere : 0;
    state.counters[art == PeerArt::Transform ? "vs_opencv_transform" : "vs_opencv_transform_lut"] =
        unsere > 0 ? opencv / unsere : 0;
    state.SetLabel("set:" + std::to_string(static_cast<int>(AktiverBefehlssatz())));
}

void Erneuere(Ebenen& e)
{
    for (int k = 0; k < 3; ++k)
        std::memcpy(e[k].data(), Eingabe()[k].data(), kPixel * sizeof(std::uint16_t));
}

// Runs a plane kernel on a fresh copy of the frame each pass.
template <class Kernel>
void Ebenenlauf(benchmark::State& state, Kernel kernel, PeerArt art = PeerArt::Transform)
{
    Ebenen e = Eingabe();
    MitTransform(state, [&] { Erneuere(e); }, [&] { return kernel(e); }, art);
}

void BM_WendeFarbtransformationAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformationAn(kMax, kMatrix, kSpalten, kZeilen, e[0].data(), e[1].data(), e[2].data());
    });
}
BENCHMARK(BM_WendeFarbtransformationAn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformation2MitOffsetUndLutAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformation2MitOffsetUndLutAn(kOffset, kWeiss, kMatrix, kSpalten, kZeilen, e[0].data(),
                                                         e[1].data(), e[2].data(), Ausgabetabelle().data());
    }, PeerArt::TransformLut);
}
BENCHMARK(BM_WendeFarbtransformation2MitOffsetUndLutAn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationFloatAn(benchmark::State& state)
{
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformationFloatAn(kMax, kMatrix, kSpalten, kZeilen, e[0].data(), e[1].data(),
                                              e[2].data());
    });
}
BENCHMARK(BM_WendeFarbtransformationFloatAn)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two matrices chosen per pixel (blue below green: the first).
void BM_WendeFarbtransformationBGAn(benchmark::State& state)
{
    static constexpr double kZweite[9] = {1.48, -0.36, -0.12, -0.18, 1.40, -0.22, 0.02, -0.45, 1.43};
    Ebenenlauf(state, [](Ebenen& e) {
        return WendeFarbtransformationBGAn(kMax, kMatrix, kZweite, kSpalten, kZeilen, e[0].data(), e[1].data(),
                                           e[2].data());
    });
}
BENCHMARK(BM_WendeFarbtransformationBGAn)->UseManualTime()->Unit(benchmark::kMillisecond);

// The Bayer kernels on the first plane as a mosaic (one sample per pixel).
template <class Kernel>
void Mosaiklauf(benchmark::State& state, Kernel kernel)
{
    std::vector<std::uint16_t> mosaik = Eingabe()[0];
    I2Matrix bild{kZeilen, kSpalten, mosaik.data()};
    MitTransform(
        state, [&] { std::memcpy(mosaik.data(), Eingabe()[0].data(), kPixel * sizeof(std::uint16_t)); },
        [&] { return kernel(&bild); });
}

void BM_WendeFarbtransformationBMAn(benchmark::State& state)
{
    Mosaiklauf(state, [](I2Matrix* m) { return WendeFarbtransformationBMAn(0, kOffset, kWeiss, kMatrix, m); });
}
BENCHMARK(BM_WendeFarbtransformationBMAn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationBMMitLutAn(benchmark::State& state)
{
    Mosaiklauf(state, [](I2Matrix* m) {
        return WendeFarbtransformationBMMitLutAn(0, kOffset, kWeiss, kMatrix, m, Ausgabetabelle().data());
    });
}
BENCHMARK(BM_WendeFarbtransformationBMMitLutAn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationBM4x4An(benchmark::State& state)
{
    Mosaiklauf(state, [](I2Matrix* m) { return WendeFarbtransformationBM4x4An(0, kOffset, kWeiss, kMatrix, m); });
}
BENCHMARK(BM_WendeFarbtransformationBM4x4An)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WendeFarbtransformationAufRGB888An(benchmark::State& state)
{
    Ebenen e = Eingabe();
    C3I2Matrizen quelle;
    quelle.SetzeDaten(kZeilen, kSpalten, e[0].data(), e[1].data(), e[2].data());
    std::vector<std::uint8_t> bytes(kPixel * 3);
    C3I1Matrix ziel;
    ziel.SetzeDaten(kZeilen, kSpalten, bytes.data(), 0);
    MitTransform(
        state, [] {},
        [&] { return WendeFarbtransformationAufRGB888An(kOffset, kWeiss, kMatrix, 0, 0, &quelle, &ziel,
                                                         Ausgabetabelle().data()); },
        PeerArt::TransformLut);
}
BENCHMARK(BM_WendeFarbtransformationAufRGB888An)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kHinweis = [] {
    if (const char* satz = std::getenv("KESTRIX_BEFEHLSSATZ"))
        SetzeBefehlssatz(static_cast<Befehlssatz>(std::atoi(satz)));
    benchmark::AddCustomContext("note", "OpenCV works interleaved and rounds into a second image; the library works "
                                        "planar in place in fixed point and truncates; its kernels run on one thread "
                                        "(the callers split frames into strips); the table kernels look up every "
                                        "output besides, the Bayer kernels work on one plane");
    return true;
}();

} // namespace
