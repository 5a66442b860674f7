// Defect searches and readout-seam kernels. The searches run on one seeded 1920 x 1200
// 12-bit Bayer mosaic with about 2000 hot and cold pixels, three defective columns, a double
// column and a few clusters, and report megapixels per second, the defects found
// ("defects") and "vs_opencv" (time of OpenCV's 3 x 3 median of the same frame / own time).
// The seam kernels blend a 576 x 1920 band (L = 576, window 40, factor 2.6) and report rows
// per second and "vs_memcpy" (time of copying the band / own time).

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"
#include "defects/blemishclustersuche1.h"
#include "defects/blemishclustersuche3.h"
#include "defects/blemishclustersuche4.h"
#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "defects/blemishsuche1.h"
#include "defects/nahtvermischung.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace
{

// The generator below uses fixed positions up to row 953 and column 1554, so a smaller frame would
// make it write outside its vector.
constexpr int kZeilen = 1200, kSpalten = 1920;

const std::vector<std::uint16_t>& Rahmen()
{
    // Built on the first call and then shared by all searches. The fixed seed repeats the same
    // draws, so results of different searches stay comparable.
    static const std::vector<std::uint16_t> bild = [] {
        std::vector<std::uint16_t> b(static_cast<std::size_t>(kZeilen) * kSpalten);
        std::mt19937 zufall(32);
        std::normal_distribution<double> rauschen(0.0, 12.0);
        auto px = [&](int r, int c) -> std::uint16_t& { return b[static_cast<std::size_t>(r) * kSpalten + c]; };
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c) {
                // Equal row and column parity gives 1400 on both diagonal sites; the others get
                // 900 in even rows and 1200 in odd rows. Pixel (3, 2), for example, starts at
                // 1200.
                const int basis = ((r & 1) == (c & 1)) ? 1400 : 900 + (r & 1) * 300;
                // The ramp adds at most 1919 / 8 = 239, so the undisturbed level peaks at 1639
                // before noise.
                px(r, c) = static_cast<std::uint16_t>(basis + c / 8 + static_cast<int>(rauschen(zufall)));
            }
        // Positions may repeat, so 2000 is an upper bound on distinct pixels. Odd k writes a hot
        // pixel, even k a cold one.
        for (int k = 0; k < 2000; ++k) {
            const int r = static_cast<int>(zufall() % kZeilen), c = static_cast<int>(zufall() % kSpalten);
            px(r, c) = k % 2 ? 4000 : 200;
        }
        // The offset is added to the existing values, so mosaic pattern, ramp and noise remain
        // visible inside these columns.
        for (const int c : {301, 902, 1501})
            for (int r = 0; r < kZeilen; ++r)
                px(r, c) = static_cast<std::uint16_t>(px(r, c) + 400);
        // This pair covers only rows 200 to 899 and is overwritten with one flat value.
        for (int r = 200; r < 900; ++r)
            px(r, 1200) = px(r, 1201) = 3500;
        // Blocks of 4 x 5 pixels step diagonally from (100, 150) to (950, 1550) and touch none of
        // the defective columns above.
        for (int k = 0; k < 6; ++k)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 5; ++c)
                    px(100 + 170 * k + r, 150 + 280 * k + c) = 3800;
        return b;
    }();
    return bild;
}

double Sekunden(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each list kind contributes its plain count, without weighting by the pixels covered.
int Anzahl(const CBlemishPixel2& l)
{
    return l.pointCount + l.columnCount + l.rowCount + l.clusterCount + l.doubleColumnCount;
}

// Times one search on the frame next to OpenCV's median of the same frame.
void Suche(benchmark::State& state, const std::function<void(const I2Matrix&, CBlemishPixel2&)>& lauf)
{
    // A private copy supplies the mutable pointer that I2Matrix takes and keeps the shared frame
    // untouched. It must outlive both views, since cv::Mat only borrows this memory too.
    std::vector<std::uint16_t> rahmen = Rahmen();
    I2Matrix bild;
    bild.rows = kZeilen;
    bild.columns = kSpalten;
    bild.pixels = rahmen.data();
    const cv::Mat ein(kZeilen, kSpalten, CV_16U, rahmen.data());
    cv::Mat median;
    CBlemishPixel2 liste(10000);
    double eigene = 0, peer = 0;
    for (auto _ : state) {
        const double t = Sekunden([&] { lauf(bild, liste); });
        // The median runs in the same iterations but outside the reported time, so both sums cover
        // equally many runs.
        peer += Sekunden([&] { cv::medianBlur(ein, median, 3); });
        eigene += t;
        state.SetIterationTime(t);
    }
    // One frame is 2.304 megapixels; 100 iterations taking 2 s in total give 230.4 / 2 = 115.2
    // MPix/s.
    const double mpix = static_cast<double>(kZeilen) * kSpalten * 1e-6 * static_cast<double>(state.iterations());
    state.counters["MPix/s"] = mpix / eigene;
    state.counters["vs_opencv"] = peer / eigene;
    // Read after the loop, so this is the list as the last iteration left it.
    state.counters["defects"] = Anzahl(liste);
}

template <class T>
void BM_ClusterSuche(benchmark::State& state)
{
    // Constructed once outside the timing, so the same object serves every iteration.
    T suche(nullptr);
    Suche(state, [&](const I2Matrix& b, CBlemishPixel2& l) { suche.Start(&b, &l); });
}

void BM_ClusterSuche1(benchmark::State& state)
{
    BlemishClusterSuche1 suche;
    Suche(state, [&](const I2Matrix& b, CBlemishPixel2& l) {
        // The list is reused across iterations, so it is emptied before each run; this falls
        // inside the timed call.
        l.Clear();
        suche.Start(&b, &l);
    });
}

template <class T>
void BM_Klassifikation(benchmark::State& state)
{
    T suche;
    Suche(state, [&](const I2Matrix& b, CBlemishPixel2& l) {
        l.Clear();
        suche.Start(&b, &l);
    });
}

void BM_SpaltenSuche(benchmark::State& state)
{
    BlemishSpaltenSuche2 suche(nullptr);
    Suche(state, [&](const I2Matrix& b, CBlemishPixel2& l) { suche.Start(&b, &l); });
}

void BM_Naht(benchmark::State& state, void (*kern)(int, int, std::uint16_t*, int, float))
{
    constexpr int L = 576, zeilen = 1920;
    std::vector<std::uint16_t> quelle(static_cast<std::size_t>(L) * zeilen), band(quelle.size()), kopie(quelle.size());
    std::mt19937 zufall(114);
    std::normal_distribution<double> rauschen(0.0, 20.0);
    // The right half of each row, from column 288, lies 30 higher. Index 864 gives 864 % 576 = 288
    // and so a base of 1030.
    for (std::size_t i = 0; i < quelle.size(); ++i)
        quelle[i] = static_cast<std::uint16_t>(1000 + (i % L >= L / 2 ? 30 : 0) + static_cast<int>(rauschen(zufall)));
    double eigene = 0, peer = 0;
    for (auto _ : state) {
        // The kernel works on the band in place, so the untouched source is restored before each
        // run, outside the timing.
        band = quelle;
        const double t = Sekunden([&] { kern(L, zeilen, band.data(), 40, 2.6f); });
        peer += Sekunden([&] { std::memcpy(kopie.data(), band.data(), band.size() * sizeof(std::uint16_t)); });
        // Keeps the compiler from dropping the copy, whose result is otherwise unused.
        benchmark::DoNotOptimize(kopie.data());
        eigene += t;
        state.SetIterationTime(t);
    }
    state.counters["rows/s"] = zeilen * static_cast<double>(state.iterations()) / eigene;
    // Below 1 means the kernel takes longer than copying the band.
    state.counters["vs_memcpy"] = peer / eigene;
}

}  // namespace

// Manual time makes the benchmark use the value from SetIterationTime; otherwise the median would
// count as well.
BENCHMARK_TEMPLATE(BM_ClusterSuche, BlemishClusterSuche5)->Name("Suche11_Cluster5")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ClusterSuche, BlemishClusterSuche4)->Name("Suche10_Cluster4")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ClusterSuche, BlemishClusterSuche3)->Name("Suche9_Cluster3")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterSuche1)->Name("Suche7_Cluster1")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Klassifikation, BlemishSuche4)->Name("Suche5_Klassifikation4")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Klassifikation, BlemishSuche2)->Name("Suche3_Klassifikation2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaltenSuche)->Name("Suche273_Spalten2")->UseManualTime()->Unit(benchmark::kMillisecond);
// The captured function arrives as kern, so both seam variants share one driver and identical
// input.
BENCHMARK_CAPTURE(BM_Naht, Vermischung, NahtVermischung)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Naht, Gestaffelt, NahtVermischungGestaffelt)->UseManualTime()->Unit(benchmark::kMillisecond);
