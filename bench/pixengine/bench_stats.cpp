// Statistics and matching at the sizes the panorama, focus stacking and histogram tools use.

#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include <QPoint>
#include <QSize>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Images of seeded pseudo-random bytes, the same on every run, feed most of the benchmarks here;
// the seam mask uses flat colours instead. The generator fills the whole buffer byte by byte, so a
// 16-bit sample gets two random bytes. Inputs and results are set up before each loop, and the
// loop repeats a single engine call on them, passing its return value to DoNotOptimize.
RkImage noiseImage(int w, int h, int channels, RkImage::BitDepth depth, unsigned seed)
{
    RkImage img(w, h, channels, depth);
    RkPixelLocker locker(&img);
    std::minstd_rand rng(seed);
    uchar* data = locker.getData();
    for (std::size_t i = 0; i < img.getByteSize(); ++i)
        data[i] = uchar(rng() >> 8);
    return img;
}

void BM_FindPattern(benchmark::State& state)
{
    const int channels = int(state.range(0));
    const RkImage frame = noiseImage(640, 480, channels, RkImage::Depth8, 1);
    RkImage pattern(64, 64, channels, RkImage::Depth8);
    // The region is set on a copy because frame has to stay whole for the search. The pattern is
    // thus an exact cut-out of the frame at (300, 200), so a true match exists.
    RkImage copy = frame;
    copy.setRoi(300, 200, 64, 64);
    RkPixEngine::getInstance()->convertImage(&copy, &pattern);
    int pos[2];
    float score;
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->findPattern(&frame, &pattern, 2, pos, &score));
}
BENCHMARK(BM_FindPattern)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RegisterStrip(benchmark::State& state)
{
    // A 640 x 480 live part, bottom edge, default strip of 15 % of the height.
    const RkImage live = noiseImage(640, 480, 3, RkImage::Depth8, 2);
    // The band is 144 rows, twice the 72 of the strip (15 % of 480). Its seed differs from that of
    // live, so the two hold unrelated noise.
    const RkImage band = noiseImage(640, 144, 3, RkImage::Depth8, 3);
    const QSize strip(64, 72);
    QPoint offset;
    double score;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RkPixEngine::getInstance()->registerStrip(&live, &band, 1, &strip, &offset, &score));
}
BENCHMARK(BM_RegisterStrip)->Unit(benchmark::kMillisecond);

void BM_Smooth(benchmark::State& state)
{
    RkImage img = noiseImage(2448, 2048, 1, RkImage::Depth8, 4);
    RkImage dst(2448, 2048, 1, RkImage::Depth8);
    const int size = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->smooth(&img, size, &dst));
}
BENCHMARK(BM_Smooth)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_Histogram(benchmark::State& state)
{
    const auto depth = RkImage::BitDepth(state.range(0));
    const RkImage img = noiseImage(2448, 2048, 1, depth, 5);
    // The array length has to match the bin count of 256 passed below.
    quint32 counts[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->histogram(counts, nullptr, &img, 0, 5000, 256));
}
BENCHMARK(BM_Histogram)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_CreateSeamMask(benchmark::State& state)
{
    // A frame half over unpainted canvas, feather of a twentieth of its height.
    RkImage comp(2448, 2048, 3, RkImage::Depth8);
    comp.fillColor(40, 80, 120);
    // The region starts at half the width, 2448 / 2 = 1224, so this second fill leaves the left
    // half in the first colour.
    comp.setRoi(1224, 0, 1224, 2048);
    comp.fillColor(254, 255, 255, true);
    // Without the reset, comp would still be limited to its right half when the mask is made.
    comp.resetRoi();
    RkImage mask(2448, 2048, 1, RkImage::Depth8);
    // The feather is an integer division: 2048 / 20 gives 102.
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->createSeamMask(&mask, &comp, 2048 / 20));
}
BENCHMARK(BM_CreateSeamMask)->Unit(benchmark::kMillisecond);

void BM_ChannelStatistics(benchmark::State& state)
{
    // The contrast window of the focus-stacking pixel loop.
    RkImage img = noiseImage(2448, 2048, 1, RkImage::Depth8, 6);
    // Only 81 pixels are read per call, so the fixed cost of a call weighs far more here than in
    // the full-frame benchmarks.
    img.setRoi(1000, 1000, 9, 9);
    double mean, contrast;
    for (auto _ : state)
        benchmark::DoNotOptimize(RkPixEngine::getInstance()->channelStatistics(&img, 0, &mean, &contrast));
}
BENCHMARK(BM_ChannelStatistics);

} // namespace
