// The capture filter's stretch of a 160 x 120 bridge frame into a 1920 x 1080 RGB24 surface
// (StretchDIBits, COLORONCOLOR), as a ratio to cv::resize with nearest neighbour on the same sizes
// (counter "resize", measured in the same run). One thread.
#include "gdi.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Builds one small frame, times OpenCV's resize of it, then stretches the same bytes into a DIB
// section selected into a memory DC. The counter divides the mean time per stretch by the best
// resize round. Width grows 12 times and height 9 times.
constexpr int kSourceWidth = 160;
constexpr int kSourceHeight = 120;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A row is 160 * 3 = 480 bytes, a multiple of 4, so the DIB row alignment needs no padding and
// OpenCV can read the same buffer as packed rows.
std::vector<uint8_t> frame()
{
    std::vector<uint8_t> bgr(size_t(kSourceWidth) * kSourceHeight * 3);
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<uint8_t>((i * 7) & 255);
    return bgr;
}

double resizeSeconds(const std::vector<uint8_t>& bgr)
{
    const cv::Mat source(kSourceHeight, kSourceWidth, CV_8UC3, const_cast<uint8_t*>(bgr.data()));
    cv::Mat target(kHeight, kWidth, CV_8UC3);
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        cv::resize(source, target, target.size(), 0, 0, cv::INTER_NEAREST);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void BM_FilterStretch(benchmark::State& state)
{
    cv::setNumThreads(1);
    const std::vector<uint8_t> bgr = frame();
    const double peer = resizeSeconds(bgr);

    BITMAPINFO target{};
    // A positive height makes the surface bottom-up.
    target.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPINFO source{};
    // The negative height marks the source as top-down, so its first row in memory is the top one.
    source.bmiHeader = {sizeof(BITMAPINFOHEADER), kSourceWidth, -kSourceHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, dib);
    // This mode drops or repeats pixels without blending, which makes nearest neighbour the
    // comparable peer.
    SetStretchBltMode(dc, COLORONCOLOR);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kSourceWidth, kSourceHeight, bgr.data(), &source, DIB_RGB_COLORS,
            SRCCOPY);
        benchmark::DoNotOptimize(bits);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double perFrame = took.count() / double(std::max<int64_t>(1, state.iterations()));
    state.counters["resize"] = perFrame / peer;
    // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(dib);
}
BENCHMARK(BM_FilterStretch)->Unit(benchmark::kMillisecond);

} // namespace
