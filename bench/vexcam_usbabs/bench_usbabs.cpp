// The frame path of the older USB 2.0 cameras: a 2576 x 1932 16-bit shot through the class's
// getImage (the module's buffer wrapped as an image) and releaseImage over the simulated module,
// against a memcpy of one such frame into a reused buffer (counter "copies").
#include "cameraclassmanagerusbabs.h"
#include "cameraclassusbabsbase.h"
#include "dynapi.h"
#include "frameroad.h"
#include "optiluxapi.h"
#include "optiluxsimcontrol.h"
#include "usb_api_static.h"

#include "Vexcam.h"
#include "common/utils/internimage.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

constexpr int32_t kWidth = 2576;
constexpr int32_t kHeight = 1932;
constexpr int64_t kFrameBytes = int64_t(kWidth) * kHeight * 2; // 12 bits in two bytes

template <typename Function>
Function simControl(const char* name)
{
    return optiluxSimControl<Function>(OPTILUX_LIB_DIR, "libOptilux_API64.so", name);
}

// Stops as the SDK does: its image thread fetches until the stopped camera parks it, then the
// wait is cancelled.
void closeCamera(CameraClassUsbAbsBase* camera)
{
    std::thread imageThread([camera] {
        InternImage* image = nullptr;
        while (camera->getImage(&image, 0) == 0)
            camera->releaseImage(image);
    });
    camera->abortAcquisition(0);
    camera->cancelGetImage();
    imageThread.join();
    camera->closeDevice();
    camera->release();
    exitCameraList();
}

// Opens a simulated Brisklane5 and starts its 16-bit shot mode repeating without end; null on
// failure.
CameraClassUsbAbsBase* openShotCamera()
{
    if (bindOptiluxModules(OPTILUX_LIB_DIR) != 0)
        return nullptr;
    const auto addCamera = simControl<decltype(&SimOptilux_AddCamera)>("SimOptilux_AddCamera");
    const auto removeAll = simControl<decltype(&SimOptilux_RemoveAll)>("SimOptilux_RemoveAll");
    if (!addCamera || !removeAll)
        return nullptr;
    removeAll();
    exitCameraList();
    CameraGuidList all;
    if (initCameraList() != 0 || addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600) < 0 ||
        listAllCameras(all) != 0)
        return nullptr;
    auto* camera = dynamic_cast<CameraClassUsbAbsBase*>(
        CameraClassManagerUsbAbs::instance().createCamera("Lumidor::Brisklane5::1205-09-1A2B3", 1));
    if (!camera)
        return nullptr;
    int32_t shot = -1;
    if (camera->init() == 0)
        for (const SImageModeParameter& mode : camera->imageModes())
            if (mode.name == "2576 x 1932 - shot")
                shot = mode.id;
    const int32_t zero = 0;
    ParameterGroupSwitch* parameters = camera->parameters();
    if (shot < 0 || parameters->setIntParameter(ParameterIdFrameFeaturesImageMode, &shot, 0, 1) != 0 ||
        parameters->setIntParameter(ParameterIdFrameFeaturesRepetitions, &zero, 0, 1) != 0 ||
        parameters->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &zero, 0, 1) != 0 ||
        camera->startAcquisition() != 0) {
        closeCamera(camera);
        return nullptr;
    }
    return camera;
}

void BM_UsbAbsFramePath(benchmark::State& state)
{
    CameraClassUsbAbsBase* camera = openShotCamera();
    InternImage* image = nullptr;
    if (!camera) {
        state.SkipWithError("the simulated camera did not start");
        return;
    }
    const bool shot = camera->getImage(&image, 2000) == 0 && image->width() == kWidth &&
                      image->height() == kHeight && image->getBufferSize() == kFrameBytes;
    if (image)
        camera->releaseImage(image);
    if (!shot) {
        state.SkipWithError("the simulated camera delivered no 2576 x 1932 16-bit shot");
        closeCamera(camera);
        return;
    }
    for (int i = 0; i < 3; ++i) { // warm-up: the module's buffers allocated once
        if (camera->getImage(&image, 2000) == 0)
            camera->releaseImage(image);
    }
    benchsupport::FrameRoadMeter meter{size_t(kFrameBytes)};
    long long frames = 0;
    for (auto _ : state) {
        if (camera->getImage(&image, 2000) != 0) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(image->getPixelData());
        camera->releaseImage(image);
        ++frames;
    }
    meter.finish(state, frames);
    closeCamera(camera);
}
BENCHMARK(BM_UsbAbsFramePath)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
