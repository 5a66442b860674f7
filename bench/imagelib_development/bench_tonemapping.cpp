// Tone mapping of one 1920 x 1200 frame with 14-bit content: global and local (radius 2 and 15)
// mappings of Bayer 16-bit (format 3), planes 16-bit (5) and RGB 8-bit (6) with thread counts
// 0, 1, 4 and 8, on an idle machine and beside one busy thread per core ("busy:1"). Every row
// reports megapixels per second ("MPix/s"); the peers are OpenCV's plain gamma and photographic
// global tone mappers on the same pixels as CV_32FC3, once on one thread and once with OpenCV's
// default. A row on more than one thread also maps with the same strips on one OpenMP thread, its
// own serial form, in the same iterations: "vs_serial" (that form's time over the row's) must
// read at least 0.95 with every core busy.

#include "busycores.h"
#include "development/ctonemapping.h"
#include "serialform.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#ifdef KESTRIX_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;
constexpr int kMaximum = 0x3fff;
constexpr std::size_t kFlaeche = static_cast<std::size_t>(kZeilen) * kSpalten;

// Three deterministic 14-bit planes (ramps plus noise); the Bayer frame takes one sample per site.
const std::vector<std::uint16_t>& Ebenen()
{
    static const std::vector<std::uint16_t> e = [] {
        std::vector<std::uint16_t> v(3 * kFlaeche);
        std::uint32_t z = 4711;
        for (int k = 0; k < 3; ++k)
            for (int r = 0; r < kZeilen; ++r)
                for (int c = 0; c < kSpalten; ++c) {
                    z = z * 214013u + 2531011u;
                    v[k * kFlaeche + static_cast<std::size_t>(r) * kSpalten + c] =
                        static_cast<std::uint16_t>((r * (4 + k) + c * 3 + ((z >> 16) & 1023)) & kMaximum);
                }
        return v;
    }();
    return e;
}

std::vector<std::uint8_t> Eingabe(int format)
{
    const auto& e = Ebenen();
    if (format == 5)
        return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(e.data()),
                                         reinterpret_cast<const std::uint8_t*>(e.data() + 3 * kFlaeche));
    if (format == 6) {
        std::vector<std::uint8_t> v(3 * kFlaeche);
        for (std::size_t i = 0; i < kFlaeche; ++i)
            for (int k = 0; k < 3; ++k)
                v[3 * i + k] = static_cast<std::uint8_t>(e[k * kFlaeche + i] >> 6);
        return v;
    }
    std::vector<std::uint16_t> bayer(kFlaeche);
    for (int r = 0; r < kZeilen; ++r)
        for (int c = 0; c < kSpalten; ++c) {
            const int kanal = (r & 1) + (c & 1);  // R G / G B
            const std::size_t i = static_cast<std::size_t>(r) * kSpalten + c;
            bayer[i] = e[kanal * kFlaeche + i];
        }
    return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bayer.data()),
                                     reinterpret_cast<const std::uint8_t*>(bayer.data() + kFlaeche));
}

void Durchsatz(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(kFlaeche / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: format, radius (0 global), thread count, busy.
void BM_ToneMapping(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const int radius = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    state.SetLabel("format:" + std::to_string(format) + (radius ? " local:" + std::to_string(radius) : " global") +
                   " threads:" + std::to_string(threads) + (state.range(3) ? " busy:1" : " busy:0"));
    const std::vector<std::uint8_t> ein = Eingabe(format);
    std::vector<std::uint8_t> aus(ein.size());
    CToneMapping t;
    t.setParameters(0.5, 0.6, radius);
    t.init(kSpalten, kZeilen, format == 6 ? 255 : kMaximum, format, 0);
    t.setThreadCount(threads);
    const benchsupport::BusyCores last(state.range(3) != 0);
    const auto lauf = [&](int team) {
        return secondsOnOpenMpThreads(team, [&] {
            benchmark::DoNotOptimize(radius ? t.mapLocal(ein.data(), aus.data()) : t.map(ein.data(), aus.data()));
        });
    };
    timeBesideSerialForm(state, omp_get_max_threads(), threads > 1, lauf);
    Durchsatz(state);
}

// Arguments: 0 gamma, 1 photographic; 0 one thread, 1 OpenCV's default.
void BM_OpenCV_Tonemap(benchmark::State& state)
{
#ifdef KESTRIX_OPENCV_PHOTO
    cv::setNumThreads(state.range(1) == 0 ? 1 : -1);
    state.SetLabel(std::string(state.range(0) == 0 ? "gamma" : "photographic") +
                   (state.range(1) == 0 ? " threads:1" : " threads:default"));
    const auto& e = Ebenen();
    cv::Mat ein(kZeilen, kSpalten, CV_32FC3);
    for (int r = 0; r < kZeilen; ++r)
        for (int c = 0; c < kSpalten; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * kSpalten + c;
            ein.at<cv::Vec3f>(r, c) = cv::Vec3f(e[2 * kFlaeche + i], e[kFlaeche + i], e[i]) / float(kMaximum);
        }
    cv::Ptr<cv::Tonemap> t = state.range(0) == 0 ? cv::createTonemap(1.0f / 0.6f)
                                                 : cv::Ptr<cv::Tonemap>(cv::createTonemapReinhard(1.0f, 0.0f, 0.0f, 0.0f));
    cv::Mat aus;
    t->process(ein, aus);  // warm-up: allocation and thread pool
    for (auto _ : state) {
        t->process(ein, aus);
        benchmark::DoNotOptimize(aus.data);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
    Durchsatz(state);
#else
    state.SkipWithError("OpenCV's photo module is not installed");
#endif
}

}  // namespace

BENCHMARK(BM_ToneMapping)
    ->ArgsProduct({{3, 5, 6}, {0, 2, 15}, {0, 1, 4, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_OpenCV_Tonemap)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
