// Through the exports of libVexcam with the fake camera module: the get-image and release round
// trip on a full result FIFO against a memcpy of the same frame, and an integer read of a
// processing parameter through the camera's parameter switch. The synthetic camera, paced faster
// than it can be developed, shows the share of its frames a live caller receives.

#include "Vexcam.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;

// One opened fake camera for the whole benchmark program.
class FakeCameraSession
{
public:
    FakeCameraSession()
    {
        m_folder = std::filesystem::temp_directory_path() / ("vexcam-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        const std::filesystem::path module = m_folder / "fakecam.so";
        std::filesystem::copy_file(FAKECAM_MODULE_PATH, module, std::filesystem::copy_options::overwrite_existing);
        ::chmod(module.c_str(), 0755);
        ::setenv("VEXCAM_CAMERAS_DIR", m_folder.c_str(), 1);
        m_module = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char* guid = "FakeCam::M1::1";
        reinterpret_cast<void (*)(int32_t, const char* const*, int32_t)>(dlsym(m_module, "fakecamSetCameras"))(
            0, &guid, 1);
        reinterpret_cast<void (*)(int32_t, int32_t, int32_t, int32_t)>(dlsym(m_module, "fakecamSetSensor"))(
            1, 12, kWidth, kHeight);
        reinterpret_cast<void (*)(int32_t, int32_t)>(dlsym(m_module, "fakecamSetPace"))(0, 0);
        Vexcam_Init(nullptr, nullptr);
        Vexcam_OpenCamera(guid, &m_camera);
        Vexcam_OpenCamera("SynthCam::SynthCam::00000000", &m_synthCamera);
    }
    ~FakeCameraSession()
    {
        Vexcam_Exit();
        if (m_module)
            dlclose(m_module);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Vexcam_CameraHandle camera() const { return m_camera; }
    Vexcam_CameraHandle synthCamera() const { return m_synthCamera; }

private:
    std::filesystem::path m_folder;
    void* m_module = nullptr;
    Vexcam_CameraHandle m_camera = nullptr;
    Vexcam_CameraHandle m_synthCamera = nullptr;
};

FakeCameraSession& session()
{
    static FakeCameraSession instance;
    return instance;
}

// False, with the benchmark marked failed, for a fetch answer after which no image comes (any
// error but a time-out, such as -1508 once the acquisition ended): the loop would go on timing
// failures.
bool fetchGoesOn(benchmark::State& state, int32_t result)
{
    constexpr int32_t kFetchTimedOut = -1501;
    if (result >= 0 || result == kFetchTimedOut)
        return true;
    state.SkipWithError(("Vexcam_GetImage answered " + std::to_string(result)).c_str());
    return false;
}

void BM_GetImageReleaseRoundTrip(benchmark::State& state)
{
    Vexcam_CameraHandle camera = session().camera();
    Vexcam_StartAcquisition(camera, 0);
    // Let the FIFO fill up before measuring.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto _ : state) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        const int32_t result = Vexcam_GetImage(camera, &image, &pixels, 1000);
        if (!fetchGoesOn(state, result))
            break;
        if (result >= 0)
            Vexcam_ReleaseImage(image);
        benchmark::DoNotOptimize(pixels);
    }
    Vexcam_AbortAcquisition(camera);
}
BENCHMARK(BM_GetImageReleaseRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The peer: copying the frame once, as the interim development does per image.
void BM_FrameMemcpy(benchmark::State& state)
{
    std::vector<uint16_t> source(static_cast<std::size_t>(kWidth) * kHeight, 7);
    std::vector<uint16_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

// Live on the synthetic camera, one frame about every millisecond (its pace is the exposure in
// whole milliseconds plus one) and a result FIFO of one image: each iteration takes the newest
// image. Its frame counter steps once per produced frame (modulo 4096), so the gaps between the
// delivered images count the frames produced meanwhile.
void BM_SynthCamLiveDeliveredPerProduced(benchmark::State& state)
{
    constexpr int32_t kCounterPeriod = 4096;
    Vexcam_CameraHandle camera = session().synthCamera();
    Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 100);
    Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFifoSize, 1);
    Vexcam_StartAcquisition(camera, 0);
    int64_t delivered = 0, produced = 0;
    int32_t last = -1;
    for (auto _ : state) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        const int32_t result = Vexcam_GetImage(camera, &image, &pixels, 1000);
        if (!fetchGoesOn(state, result))
            break;
        if (result < 0)
            continue;
        int32_t counter = 0;
        Vexcam_GetIntParameter(image, ParameterIdSensorImageCounter, &counter, 1, 0);
        Vexcam_ReleaseImage(image);
        if (last >= 0) {
            produced += (counter - last + kCounterPeriod) % kCounterPeriod;
            ++delivered;
        }
        last = counter;
    }
    Vexcam_AbortAcquisition(camera);
    state.counters["delivered_per_produced"] = produced > 0 ? static_cast<double>(delivered) / produced : 0.0;
}
BENCHMARK(BM_SynthCamLiveDeliveredPerProduced)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ProcessingParameterIntegerGet(benchmark::State& state)
{
    Vexcam_CameraHandle camera = session().camera();
    int32_t format = 0;
    for (auto _ : state) {
        Vexcam_GetIntParameter(camera, ParameterIdImageProcessingOutputFormat, &format, 1, 0);
        benchmark::DoNotOptimize(format);
    }
}
BENCHMARK(BM_ProcessingParameterIntegerGet);

} // namespace
