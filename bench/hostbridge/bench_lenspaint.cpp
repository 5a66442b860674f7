// One paint of the preview with 1920 x 1080 frames, in fit mode and in lens mode (zoom 50, with
// the magnifier and the navigator), as a ratio to cv::resize with nearest neighbour of the shown
// frame region to the same picture size (counter "resize", one thread, same run). Beside it the
// frame update with a plot style (histograms), as a ratio to a memcpy of the frame ("memcpy").
#include "lensdlg.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

double bestOf(int rounds, const std::function<void()>& run)
{
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// The frame buffer and an open preview fed from it.
struct Bench
{
    Bench()
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        source = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        SelectObject(source, bitmap);
        for (size_t i = 0; i < size_t(kW) * kH; ++i)
            bits[i] = uint32_t(i * 2654435761u) | 0x00010101u;
        lens.Create(CLensDlg::IDD, nullptr);
        lens.SetFrameGeometry(kW, kH, 0, 0, kW, kH, kW / 2, kH / 2, 1.0);
        lens.UpdateFromSource(source);
        lens.SendMessage(WM_TIMER, CLensDlg::kLayoutTimer);
    }
    ~Bench()
    {
        lens.DestroyWindow();
        DeleteDC(source);
        DeleteObject(bitmap);
    }
    // cv::resize of the frame region shown in the picture to the picture's size.
    double peer(const RECT& region, const RECT& picture)
    {
        cv::setNumThreads(1);
        const cv::Mat frame(kH, kW, CV_8UC4, bits);
        const cv::Mat shown = frame(cv::Rect(region.left, region.top, region.right - region.left,
                                             region.bottom - region.top));
        cv::Mat target(picture.bottom - picture.top, picture.right - picture.left, CV_8UC4);
        return bestOf(20, [&] { cv::resize(shown, target, target.size(), 0, 0, cv::INTER_NEAREST); });
    }
    void report(benchmark::State& state, double peerSeconds, const char* counter,
                const std::function<void()>& run)
    {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            run();
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.counters[counter] = took.count() / double(std::max<int64_t>(1, state.iterations())) / peerSeconds;
    }

    HDC source = nullptr;
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    CLensDlg lens;
};

void BM_PreviewPaintFit(benchmark::State& state)
{
    Bench b;
    const double peer = b.peer(RECT{0, 0, kW, kH}, b.lens.FitRectangle());
    b.report(state, peer, "resize", [&] { b.lens.SendMessage(WM_PAINT); });
}
BENCHMARK(BM_PreviewPaintFit)->Unit(benchmark::kMillisecond);

void BM_PreviewPaintLens(benchmark::State& state)
{
    Bench b;
    b.lens.OnFitToggle();
    b.lens.Slider().UserSlide(50);
    b.lens.m_bMagnifier = 1;
    b.lens.TrackPoint(POINT{300, 300}, 0);
    b.lens.SendMessage(WM_PAINT);
    // The picture shows the zoom rectangle at twice its size: the frame region under it is half.
    const RECT picture = b.lens.PictureRect();
    const RECT zoom = b.lens.ZoomRect();
    const int scale = kW / (zoom.right - zoom.left);
    const RECT region{zoom.left, zoom.top, zoom.left + (picture.right - picture.left) / scale,
                      zoom.top + (picture.bottom - picture.top) / scale};
    const double peer = b.peer(region, picture);
    b.report(state, peer, "resize", [&] { b.lens.SendMessage(WM_PAINT); });
}
BENCHMARK(BM_PreviewPaintLens)->Unit(benchmark::kMillisecond);

void BM_PreviewUpdateWithPlot(benchmark::State& state)
{
    Bench b;
    b.lens.StyleList().UserChoose(2); // full plot: histograms at zoom 100
    std::vector<uint32_t> copy(size_t(kW) * kH);
    const double peer = bestOf(20, [&] { memcpy(copy.data(), b.bits, copy.size() * 4); });
    b.report(state, peer, "memcpy", [&] { b.lens.UpdateFromSource(b.source); });
}
BENCHMARK(BM_PreviewUpdateWithPlot)->Unit(benchmark::kMillisecond);

} // namespace
