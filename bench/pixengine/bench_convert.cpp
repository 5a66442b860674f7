// Per-frame conversions at full HD: video encode/decode paths and depth/channel changes.
#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Each benchmark allocates its source and destination before the loop and then calls one
// conversion of the shared engine over and over on the same buffers. makeFrame supplies the
// patterned RGB sources, and I420Frame supplies the planar side, as a target when encoding and as
// a source when decoding. ClobberMemory after each call makes the compiler treat the written
// pixels as used. setPixels turns the iteration count into pixel and byte rates.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A frame with varied content (the loops have no data-dependent branches, but keep it honest).
RkImage makeFrame(int channels, RkImage::BitDepth depth)
{
    RkImage img(kWidth, kHeight, channels, depth);
    RkPixelLocker lock(&img);
    for (int y = 0; y < kHeight; ++y) {
        // The step is in bytes and may exceed the width's worth of samples, so each row is found
        // through it.
        std::uint8_t* row = lock.getData() + std::size_t(y) * img.getStep();
        const int samples = kWidth * channels;
        for (int i = 0; i < samples; ++i) {
            // Sample 10 of row 5 gives 70 + 15 = 85. At 16 bits it is stored as 85 * 257 = 21845,
            // and 255 becomes 65535, so both depths span their full range.
            const int v = (i * 7 + y * 3) & 255;
            if (depth == RkImage::Depth16)
                reinterpret_cast<std::uint16_t*>(row)[i] = std::uint16_t(v * 257);
            else
                row[i] = std::uint8_t(v);
        }
    }
    return img;
}

// Members are initialised in order of declaration, so planes must stay below the vectors it points
// into. A copy of the struct would still point into the original's vectors.
struct I420Frame
{
    // Luma 16 with chroma 128 is black in limited-range YUV.
    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(std::size_t(kWidth * kHeight), 16);
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(std::size_t(kWidth * kHeight / 4), 128);
    std::vector<std::uint8_t> v = std::vector<std::uint8_t>(std::size_t(kWidth * kHeight / 4), 128);
    std::uint8_t* planes[3] = {y.data(), u.data(), v.data()};
    int lineSizes[3] = {kWidth, kWidth / 2, kWidth / 2};
};

// The iteration count is 64 bits wide and stands first, so the products are not computed in int.
void setPixels(benchmark::State& state, int bytesPerPixel)
{
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * bytesPerPixel);
}

void BM_RgbToI420(benchmark::State& state)
{
    const RkImage img = makeFrame(3, RkImage::Depth8);
    I420Frame frame;
    for (auto _ : state) {
        RkPixEngine::getInstance()->convertToYuv420p(&img, frame.planes, frame.lineSizes);
        benchmark::ClobberMemory();
    }
    setPixels(state, 3);
}
BENCHMARK(BM_RgbToI420)->Unit(benchmark::kMillisecond);

void BM_RgbToNv12(benchmark::State& state)
{
    const RkImage img = makeFrame(3, RkImage::Depth8);
    I420Frame frame;
    // NV12 interleaves U and V in one plane of half the height: 1920 x 540 bytes, with a
    // full-width step. Only the y plane of frame is used here.
    std::vector<std::uint8_t> uv(std::size_t(kWidth * kHeight / 2));
    for (auto _ : state) {
        RkPixEngine::getInstance()->convertToNv12(&img, frame.y.data(), kWidth, uv.data(), kWidth, false);
        benchmark::ClobberMemory();
    }
    setPixels(state, 3);
}
BENCHMARK(BM_RgbToNv12)->Unit(benchmark::kMillisecond);

void BM_I420ToRgb(benchmark::State& state)
{
    RkImage img(kWidth, kHeight, 3, RkImage::Depth8);
    I420Frame frame;
    const std::uint8_t* const* planes = frame.planes;
    for (auto _ : state) {
        RkPixEngine::getInstance()->convertFromYuv420(planes, frame.lineSizes, &img);
        benchmark::ClobberMemory();
    }
    // Counts the RGB side, 3 bytes per pixel, as BM_RgbToI420 does, so the two byte rates can be
    // compared.
    setPixels(state, 3);
}
BENCHMARK(BM_I420ToRgb)->Unit(benchmark::kMillisecond);

// 16 -> 8 bits through convertImage, so no allocation is timed.
void BM_Rgb16ToRgb8(benchmark::State& state)
{
    const RkImage src = makeFrame(3, RkImage::Depth16);
    RkImage dst(kWidth, kHeight, 3, RkImage::Depth8);
    for (auto _ : state) {
        RkPixEngine::getInstance()->convertImage(&src, &dst);
        benchmark::ClobberMemory();
    }
    // Three samples of two bytes each, the size of a source pixel.
    setPixels(state, 6);
}
BENCHMARK(BM_Rgb16ToRgb8)->Unit(benchmark::kMillisecond);

void BM_RgbToGray(benchmark::State& state)
{
    const RkImage src = makeFrame(3, RkImage::Depth8);
    RkImage dst(kWidth, kHeight, 1, RkImage::Depth8);
    for (auto _ : state) {
        RkPixEngine::getInstance()->toGray(&src, &dst);
        benchmark::ClobberMemory();
    }
    setPixels(state, 3);
}
BENCHMARK(BM_RgbToGray)->Unit(benchmark::kMillisecond);

} // namespace
