// The live panorama's per-frame work beside OpenCV doing the same work on the same data in the
// same run. Counters are ratios of our time to the peer's ("vs_opencv") or to a memcpy of the
// camera frame ("vs_memcpy"). Argument 1 keeps every core busy meanwhile.
//  - Tracking: reduce 2048 x 1536 by 4, grey, two strip searches of the template; peer:
//    cv::resize (INTER_AREA), cv::cvtColor, cv::matchTemplate (TM_CCOEFF_NORMED) over the strips.
//  - Fit search: a 512 x 384 frame over a 1536 x 1152 composition; peer: cv::matchTemplate
//    (TM_CCORR_NORMED) of the four edge strips in their bands.
//  - Full-resolution insert into a 6144 x 4608 canvas, with and without growth; peer: OpenCV's
//    FeatherBlender blending the same frame into a canvas of that size.
//  - Growth alone of that canvas to 7987 x 4608 (110 MB) into memory never touched before (the
//    buffer pool emptied first), against a memcpy of the grown canvas into a reused buffer;
//    counters "vs_memcpy" and "faults%" (minor page faults per 4 KiB page of the grown canvas).
#include "mvbkgrcompositionthread.h"
#include "mvfitsearch.h"
#include "mvframetracker.h"
#include "stitchtexture.h"

#include "busycores.h"
#include "peertimes.h"

#include <rkframebufferpool.h>
#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef KESTRIX_OPENCV_STITCHING
#include <opencv2/stitching/detail/blenders.hpp>
#endif

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

cv::Mat matOf(RkImage* image)
{
    RkPixelLocker lock(image);
    return lock.getMat();
}

const RkImage& scene()
{
    static std::unique_ptr<RkImage> texture = stitchtest::makeTexture(6000, 4500, 7);
    return *texture;
}

void BM_TrackingStep(benchmark::State& state)
{
    // Two camera frames a few pixels apart, alternated so that the template keeps moving.
    std::unique_ptr<RkImage> frames[2] = {std::unique_ptr<RkImage>(stitchtest::cutWindow(scene(), QRect(2000, 1500, 2048, 1536))),
                                          std::unique_ptr<RkImage>(stitchtest::cutWindow(scene(), QRect(2012, 1500, 2048, 1536)))};
    RkPixEngine* engine = RkPixEngine::getInstance();
    RkImage reduced(512, 384, 3, RkImage::Depth8), grey(512, 384, 1, RkImage::Depth8);
    MvFrameTracker tracker;
    std::vector<unsigned char> copy(frames[0]->getByteSize());
    cv::Mat peerReduced, peerGrey, result;
    // One untimed step: the first template choice and the first allocations.
    engine->resize(frames[0].get(), &reduced, 0);
    engine->toGray(&reduced, &grey);
    tracker.processFrame(&grey, false);
    benchsupport::BusyCores busy(state.range(0) != 0);
    double ours = 0, peer = 0, mem = 0;
    int i = 0;
    for (auto _ : state) {
        RkImage* frame = frames[i++ & 1].get();
        const auto t0 = Clock::now();
        engine->resize(frame, &reduced, 0);
        engine->toGray(&reduced, &grey);
        tracker.processFrame(&grey, false);
        const auto t1 = Clock::now();
        cv::resize(matOf(frame), peerReduced, cv::Size(512, 384), 0, 0, cv::INTER_AREA);
        cv::cvtColor(peerReduced, peerGrey, cv::COLOR_RGB2GRAY);
        const cv::Rect ref = tracker.reference().toRect().isEmpty() ? cv::Rect(200, 150, 102, 102)
                                                                    : cv::Rect(int(tracker.reference().x()), int(tracker.reference().y()), 102, 102);
        const cv::Mat templ = peerGrey(ref & cv::Rect(0, 0, 512, 384)).clone();
        const cv::Rect full(0, 0, 512, 384);
        cv::matchTemplate(peerGrey(cv::Rect(ref.x - templ.cols, 0, 2 * templ.cols, 384) & full), templ, result, cv::TM_CCOEFF_NORMED);
        cv::matchTemplate(peerGrey(cv::Rect(0, ref.y - templ.rows, 512, 2 * templ.rows) & full), templ, result, cv::TM_CCOEFF_NORMED);
        const auto t2 = Clock::now();
        RkPixelLocker lock(frame);
        std::memcpy(copy.data(), lock.getData(), copy.size());
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        mem += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["vs_opencv"] = peerRatio(ours, peer);
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
}
BENCHMARK(BM_TrackingStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindFit(benchmark::State& state)
{
    const QRect area(2000, 1500, 1536, 1152);
    std::unique_ptr<RkImage> composition(stitchtest::cutWindow(scene(), area));
    std::unique_ptr<RkImage> live(stitchtest::cutWindow(scene(), QRect(area.topLeft() + QPoint(500, 400), QSize(512, 384))));
    const fitsearch::Fetch fetch = [&](const QRect& r) { return stitchtest::cutWindow(*composition, r); };
    const cv::Mat comp = matOf(composition.get()), frame = matOf(live.get());
    cv::Mat compGrey, frameGrey, result;
    benchsupport::BusyCores busy(state.range(0) != 0);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fitsearch::Result r;
        r.edge = 4;
        benchmark::DoNotOptimize(fitsearch::findFit(live.get(), QPointF(506, 397), QRect(QPoint(), area.size()), fetch, r, QSize()));
        const auto t1 = Clock::now();
        // The same four strips, each in its band.
        const int sw = 51, sh = 57;
        const cv::Rect bands[4] = {{449, 397, 2 * sw, 384}, {506, 724, 512, 2 * sh}, {506, 340, 512, 2 * sh}, {967, 397, 2 * sw, 384}};
        const cv::Rect strips[4] = {{0, 48, sw, 288}, {64, 384 - sh, 384, sh}, {64, 0, 384, sh}, {512 - sw, 48, sw, 288}};
        for (int e = 0; e < 4; ++e) {
            cv::cvtColor(comp(bands[e]), compGrey, cv::COLOR_RGB2GRAY);
            cv::cvtColor(frame(strips[e]), frameGrey, cv::COLOR_RGB2GRAY);
            cv::matchTemplate(compGrey, frameGrey, result, cv::TM_CCORR_NORMED);
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["vs_opencv"] = peerRatio(ours, peer);
}
BENCHMARK(BM_FindFit)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0): busy cores; range(1): growth to the left with the insert.
void BM_FullResolutionInsert(benchmark::State& state)
{
    const QSize canvasSize(6144, 4608);
    std::unique_ptr<RkImage> painted(stitchtest::cutWindow(scene(), QRect(QPoint(0, 0), canvasSize)));
    // The left half painted, the rest unpainted.
    painted->setRoi(3072, 0, 3072, 4608);
    painted->fillColor(254, 255, 255, true);
    painted->resetRoi();
    std::unique_ptr<RkImage> frameSource(stitchtest::cutWindow(scene(), QRect(2900, 1500, 2048, 1536)));
    const bool growth = state.range(1) != 0;
    stitchgeometry::Growth g;
    if (growth)
        g = stitchgeometry::grow(QSize(-1, 0), stitchgeometry::stepFor(QSizeF(512, 384)));
    RkImage* mask = nullptr;
#ifdef KESTRIX_OPENCV_STITCHING
    const cv::Mat peerFrame = matOf(frameSource.get()).clone();
    cv::Mat peerFrame16, peerMask(1536, 2048, CV_8U, cv::Scalar(255)), peerOut, peerOutMask;
    peerFrame.convertTo(peerFrame16, CV_16SC3);
#endif
    benchsupport::BusyCores busy(state.range(0) != 0);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* canvas = new RkImage(*painted);
        auto* frame = new RkImage(*frameSource);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        QPoint p(2900 + 9, 1500 - 4);
        if (growth) {
            MvBkgrCompositionThread::growCanvas(canvas, g, 4);
            p += g.shift * 4;
        }
        MvBkgrCompositionThread::refinePosition(frame, canvas, p, 8);
        MvBkgrCompositionThread::blendInto(frame, canvas, p, mask);
        const auto t1 = Clock::now();
#ifdef KESTRIX_OPENCV_STITCHING
        cv::detail::FeatherBlender blender(0.02f);
        blender.prepare(cv::Rect(0, 0, canvasSize.width() + (growth ? 1843 : 0), canvasSize.height()));
        blender.feed(peerFrame16, peerMask, cv::Point(2900, 1500));
        blender.blend(peerOut, peerOutMask);
#endif
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
        delete canvas;
        delete frame;
    }
    delete mask;
    state.counters["vs_opencv"] = peerRatio(ours, peer);
}
BENCHMARK(BM_FullResolutionInsert)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// range(0): busy cores.
void BM_CanvasGrowth(benchmark::State& state)
{
    const RkImage painted(6144, 4608, 3, RkImage::Depth8);
    const stitchgeometry::Growth g = stitchgeometry::grow(QSize(-1, 0), stitchgeometry::stepFor(QSizeF(512, 384)));
    benchsupport::BusyCores busy(state.range(0) != 0);
    std::vector<unsigned char> copy;
    double ours = 0, peer = 0;
    long faults = 0;
    std::size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* canvas = new RkImage(painted);
        RkFrameBufferPool::instance().trim();
        state.ResumeTiming();
        const long before = minorFaults();
        const auto t0 = Clock::now();
        MvBkgrCompositionThread::growCanvas(canvas, g, 4);
        const auto t1 = Clock::now();
        faults += minorFaults() - before;
        const std::size_t bytes = canvas->getByteSize();
        pages += bytes / 4096;
        copy.resize(bytes);
        const auto t2 = Clock::now();
        std::memcpy(copy.data(), matOf(canvas).data, bytes);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        ours += seconds(t0, t1);
        peer += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
        delete canvas;
    }
    state.counters["vs_memcpy"] = peerRatio(ours, peer);
    state.counters["faults%"] = pages > 0 ? 100.0 * double(faults) / double(pages) : 0.0;
}
BENCHMARK(BM_CanvasGrowth)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
