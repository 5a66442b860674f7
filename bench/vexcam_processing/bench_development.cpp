// Whole development of a 1920 x 1200 12-bit Bayer frame (the full frame of the FX3 models whose
// derived modes start with 1920 x 1200) by the processing thread, from the queued raw frame to
// the result image in the camera's FIFO, with the synthetic default set, on the thread rule's
// threads. Peers in the same iterations: OpenCV's Bayer demosaicing of the same frame (bilinear
// and edge-aware, 16-bit, at the thread rule's count and at one) and a memcpy into a reused
// buffer. The fake camera fills its frames on its own thread, alongside the development.

#include "benchfakecamera.h"
#include "core/main/tests/modules/fakecam.h"
#include "processing/imageprocessinginterface.h"
#include "processing/resultimage.h"
#include "usb30fx3modeltable.h"

#include "peertimes.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;
const char* const kGuid = "Bench::M1::1";

const FakeSensor kSensor{4, 12, kWidth, kHeight};

// The camera's frame period: 1 / the largest frame rate of the models with that full frame.
double framePeriodSeconds()
{
    double rate = 0;
    for (const Usb30Fx3ModelRecord& model : kUsb30Fx3ModelTable) {
        if (model.derivedModeCount > 0 && model.derivedModes[0].width == kWidth
            && model.derivedModes[0].height == kHeight)
            rate = std::max(rate, model.maxFrameRate);
    }
    return rate > 0 ? 1.0 / rate : 0.0;
}

// Arguments: output format, orientation.
void BM_WholeDevelopment(benchmark::State& state)
{
    BenchFakeCamera bench(kGuid, &kSensor);
    Camera* camera = bench.camera;
    if (!camera) {
        state.SkipWithError("the fake camera does not open");
        return;
    }
    const int32_t format = static_cast<int32_t>(state.range(0));
    const int32_t orientation = static_cast<int32_t>(state.range(1));
    camera->setIntParameter(ParameterIdImageProcessingOutputFormat, &format, 0, 1);
    camera->setIntParameter(ParameterIdImageProcessingOrientation, &orientation, 0, 1);
    const int32_t threads = camera->adapter()->coresImageProcessing();
    FakeCamera::setPace(0, false);

    std::vector<uint16_t> bayer(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < bayer.size(); ++i)
        bayer[i] = fakecamSample(static_cast<int64_t>(i), 1, 12);
    const cv::Mat raw(kHeight, kWidth, CV_16UC1, bayer.data());
    cv::Mat bgr;
    std::vector<uint16_t> copy(bayer.size());

    camera->startAcquisition(0);
    ResultImage* image = nullptr;
    // The first frame sets the buffers up.
    if (camera->imageFifo().getNextImage(&image, 10000) >= 0)
        camera->imageFifo().releaseUserImage(image);
    double ours = 0, bilinear = 0, edgeAware = 0, bilinearOne = 0, edgeAwareOne = 0, mem = 0;
    auto demosaic = [&](int code, int count) {
        cv::setNumThreads(count);
        const auto t0 = Clock::now();
        cv::cvtColor(raw, bgr, code);
        return seconds(t0, Clock::now());
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (camera->imageFifo().getNextImage(&image, 10000) < 0) {
            state.SkipWithError("no developed image");
            break;
        }
        const auto t1 = Clock::now();
        camera->imageFifo().releaseUserImage(image);
        bilinear += demosaic(cv::COLOR_BayerBG2BGR, threads);
        edgeAware += demosaic(cv::COLOR_BayerBG2BGR_EA, threads);
        bilinearOne += demosaic(cv::COLOR_BayerBG2BGR, 1);
        edgeAwareOne += demosaic(cv::COLOR_BayerBG2BGR_EA, 1);
        const auto t2 = Clock::now();
        std::memcpy(copy.data(), bayer.data(), bayer.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
        mem += seconds(t2, Clock::now());
        ours += seconds(t0, t1);
        state.SetIterationTime(seconds(t0, t1));
    }
    camera->abortAcquisition(0);
    const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["vs_frame_period"] = peerRatio(ours / iterations, framePeriodSeconds());
    state.counters["vs_cv_bilinear"] = peerRatio(ours, bilinear);
    state.counters["vs_cv_edge_aware"] = peerRatio(ours, edgeAware);
    state.counters["vs_cv_bilinear_1"] = peerRatio(ours, bilinearOne);
    state.counters["vs_cv_edge_aware_1"] = peerRatio(ours, edgeAwareOne);
    state.counters["vs_memcpy"] = peerRatio(ours, mem);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_WholeDevelopment)
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({2, 2})
    ->ArgNames({"format", "orientation"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
