// The live loop's own work per frame at 1920 x 1080: an SDK image of output format 2 (three
// channels) or 4 (one channel) into a pooled three-channel display frame, beside a memcpy of the
// same frame into a reused buffer (counter "copies" = loop time / memcpy time; aim: at most 1.5
// for format 2, 3 for format 4).
//
// The live rate: frames per second of the synthetic camera at its shortest exposure through the
// live-view thread into a counting target, beside a plain fetch-and-release loop on the same
// camera (counter "vs_sdk" = plug-in rate / SDK rate; aim: 0.95 or above). Counter "faults" is
// the process's minor page faults per live frame (aim: below 1 % of the frame's pages, which
// "frame_pages" gives); "sdk_faults" the same for the plain loop, whose share they include.
//
// Full-frame copies per step of a live frame:
//   SDK image -> pooled RkImage           1 (format 4: the one pass also makes three channels)
//   pooled RkImage -> display queue/event 0 (the record lends the buffer, which comes back)
#include "benchapplication.h"
#include "liveframepool.h"
#include "lumidorliveviewthread.h"
#include "mvlumidordevice.h"
#include "peertimes.h"
#include "previewtaker.h"
#include "rkappsettings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The SDK's answer of a fetch that waited its time in vain.
constexpr int32_t kFetchTimedOut = -1501;

void liveConversion(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int channels = format == 2 ? 3 : 1;
    std::vector<unsigned char> sdk(std::size_t(kWidth) * kHeight * channels);
    for (std::size_t i = 0; i < sdk.size(); ++i)
        sdk[i] = static_cast<unsigned char>(i * 7);
    const std::size_t frameBytes = std::size_t(kWidth) * kHeight * 3;
    const std::vector<unsigned char> peerSource(frameBytes, 1);
    std::vector<unsigned char> peer(frameBytes);
    auto pool = std::make_shared<LiveFramePool>(LumidorLiveViewThread::kFramePoolSize);
    double ours = 0;
    double memcpyTime = 0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        RkImage* frame = LumidorLiveViewThread::convertSdkImage(*pool, sdk.data(), format, kWidth, kHeight);
        const Clock::time_point b = Clock::now();
        std::memcpy(peer.data(), peerSource.data(), frameBytes);
        const Clock::time_point c = Clock::now();
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(peer.data());
        pool->give(frame);
        ours += seconds(a, b);
        memcpyTime += seconds(b, c);
    }
    state.counters["copies"] = peerRatio(ours, memcpyTime);
    state.counters["allocations"] = pool->allocations();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frameBytes));
}


long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The driver on the SDK's synthetic camera alone, with a private settings folder made once. Each
// run has a driver of its own: the SDK ends with the run, not among the exit handlers.
std::unique_ptr<MvLumidorDevice> openSyntheticCamera()
{
    static QTemporaryDir folder;
    static const bool prepared = [] {
        benchApplication("localcamunit_live");
        QDir().mkpath(folder.path() + QStringLiteral("/cameras"));
        qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("VEXCAM_CAMERAS_DIR", (folder.path() + QStringLiteral("/cameras")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        RkAppSettings::setProfile(
            new QSettings(folder.path() + QStringLiteral("/profile.ini"), QSettings::IniFormat));
        return true;
    }();
    (void)prepared;
    auto driver = std::make_unique<MvLumidorDevice>();
    if (driver->enumeratePhotoDevices().value(QStringLiteral("SynthCam_00000000"), -1) != 0 ||
        !driver->activateDevice(0, true, QString()))
        return nullptr;
    driver->setCameraParam(0, RkPhotoDeviceDriver::Exp, driver->getParamMinMax(0, RkPhotoDeviceDriver::Exp).first);
    return driver;
}

// Frames per second of a plain fetch-and-release loop in the live acquisition mode; faults
// receives the process's minor page faults during it. A failed start or a fetch answer other than
// a time-out ends it: no image would come (-1508 answers at once, for ever); the failure is then
// the result, below 0.
double sdkRate(Vexcam_CameraHandle camera, int frames, long& faults, int32_t& failure)
{
    failure = Vexcam_StartAcquisition(camera, 0);
    if (failure < 0)
        return 0;
    int fetched = 0;
    const long faultsBefore = minorFaults();
    const Clock::time_point start = Clock::now();
    while (fetched < frames) {
        Vexcam_ImageHandle image = nullptr;
        void* data = nullptr;
        const int32_t result = Vexcam_GetImage(camera, &image, &data, 1000);
        if (result >= 0) {
            Vexcam_ReleaseImage(image);
            ++fetched;
        } else if (result != kFetchTimedOut) {
            failure = result;
            break;
        }
    }
    const double rate = fetched / seconds(start, Clock::now());
    faults += minorFaults() - faultsBefore;
    Vexcam_AbortAcquisition(camera);
    return rate;
}

// Runs the event loop until the target has that many frames; false when the live view stops
// delivering for a minute.
bool framesReach(const PreviewTaker& target, long frames)
{
    const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
    while (target.frames < frames) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void liveRate(benchmark::State& state)
{
    constexpr int kFrames = 60;
    const std::unique_ptr<MvLumidorDevice> driver = openSyntheticCamera();
    if (!driver) {
        state.SkipWithError("the synthetic camera cannot be opened");
        return;
    }
    driver->setCameraParam(0, RkPhotoDeviceDriver::Grayscale, state.range(0) == 4);
    double ours = 0;
    double sdk = 0;
    long faults = 0;
    long sdkFaults = 0;
    long frames = 0;
    for (auto _ : state) {
        int32_t failure = 0;
        sdk += sdkRate(driver->getCameraHandle(), kFrames, sdkFaults, failure);
        if (failure < 0) {
            state.SkipWithError(("the SDK's fetch loop ended with " + std::to_string(failure)).c_str());
            return;
        }
        PreviewTaker target;
        driver->setLiveVideo(0, true, &target, nullptr);
        // The first frames fill the pool; the rate and the faults count from then on.
        if (!framesReach(target, 2 * LumidorLiveViewThread::kFramePoolSize)) {
            driver->setLiveVideo(0, false, &target, nullptr);
            state.SkipWithError("the live view delivers no frames");
            return;
        }
        const long firstFrame = target.frames;
        const long faultsBefore = minorFaults();
        const Clock::time_point start = Clock::now();
        if (!framesReach(target, firstFrame + kFrames)) {
            driver->setLiveVideo(0, false, &target, nullptr);
            state.SkipWithError("the live view stopped delivering frames");
            return;
        }
        ours += (target.frames - firstFrame) / seconds(start, Clock::now());
        faults += minorFaults() - faultsBefore;
        frames += target.frames - firstFrame;
        driver->setLiveVideo(0, false, &target, nullptr);
        QCoreApplication::processEvents();
    }
    state.counters["vs_sdk"] = peerRatio(ours, sdk);
    state.counters["fps"] = ours / double(state.iterations());
    state.counters["sdk_fps"] = sdk / double(state.iterations());
    state.counters["faults"] = frames > 0 ? double(faults) / double(frames) : 0.0;
    state.counters["sdk_faults"] = double(sdkFaults) / double(kFrames * state.iterations());
    state.counters["frame_pages"] = double(kWidth) * kHeight * 3 / 4096.0;
}

} // namespace

BENCHMARK(liveRate)->ArgName("format")->Arg(2)->Arg(4)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(liveConversion)->ArgName("format")->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
