#pragma once

// A camera of a test model of the USB 2.0 line, created by the class manager over the simulated
// outside module.
#include "cameraclassmanagerusbabs.h"
#include "cameraclassusbabsbase.h"
#include "optiluxsim.h"
#include "usb_api_static.h"
#include "usbabsmodeltable.h"

#include "cameras/common/camerafileinfo.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr uint32_t kSerial = 0x00042;
constexpr const char* kTestCode = "T8X2USB";

// A test model beside the shipped ones: a 512 x 256 monochrome sensor, one readout mode with
// granularity 8 x 2, a live and a shot mode, and a mode whose size misses the granularity.
constexpr UsbAbsReadoutMode kReadout[] = {{0, {0x0101, 0}, 0, 0, {1, 1}, {1, 1}, {1, 1}, {8, 2}}};
// clang-format off
constexpr UsbAbsModeEntry kModes[] = {
    {0, 0, 1, 512, 256, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {1, 3, 1, 3}, 0, "512 x 256 - live"},
    {1, 0, 2, 512, 256, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "512 x 256 - shot"},
    {0, 0, 1, 500, 256, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "500 x 256 - live"},
};
// clang-format on

UsbAbsModelRecord makeModel(int32_t modeCount)
{
    UsbAbsModelRecord model = kUsbAbsModels[0];
    std::strcpy(model.modelName, "TestEightByTwo");
    std::strcpy(model.modelCode, kTestCode);
    model.colourChannels = 1;
    model.sensorWidth = 512;
    model.sensorHeight = 256;
    model.readoutModes = kReadout;
    model.resolutionCount = 1;
    model.modes = kModes;
    model.modeCount = modeCount;
    model.moduleFileName = "TestEightByTwo.dll";
    return model;
}

const UsbAbsModelRecord kTestModel = makeModel(2);
const UsbAbsModelRecord kBrokenModel = [] {
    UsbAbsModelRecord model = makeModel(3);
    std::strcpy(model.modelName, "TestBroken");
    return model;
}();

class UsbAbsCamera : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerUsbAbsModel(&kTestModel, nullptr);
        registerUsbAbsModel(&kBrokenModel, nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(sim.resolve());
        sim.RemoveAll();
        exitCameraList();
        ASSERT_EQ(initCameraList(), 0);
        sim.AddCamera(kSerial, kTestCode, 0x1234, 0x010203, 1600);
        const uint16_t sensor[] = {0, 512, 256, 0, 0, 1, 1, 12};
        sim.SetCaps(0, 0, sensor, sizeof sensor);
        CameraGuidList all;
        ASSERT_EQ(listAllCameras(all), 0);
    }

    void TearDown() override
    {
        if (camera) {
            camera->closeDevice();
            camera->release();
        }
        exitCameraList();
        sim.RemoveAll();
    }

    CameraClassUsbAbsBase* open(const char* model = "TestEightByTwo")
    {
        const std::string guid = std::string("Lumidor::") + model + "::0102-03-00042";
        auto* created = CameraClassManagerUsbAbs::instance().createCamera(guid.c_str(), 7);
        camera = dynamic_cast<CameraClassUsbAbsBase*>(created);
        return camera;
    }

    // As the SDK does: its image thread waits in the next fetch while the camera is stopped, then
    // the wait is cancelled.
    int32_t abortWithImageThread()
    {
        std::thread fetcher([this] {
            InternImage* image = nullptr;
            camera->getImage(&image, 0);
        });
        const int32_t result = camera->abortAcquisition(0);
        camera->cancelGetImage();
        fetcher.join();
        return result;
    }

    int32_t fileInfo(uint32_t index, uint32_t size, Vexcam_SIoctlCameraFileInfo& info)
    {
        std::memset(&info, 0, sizeof info);
        info.size = size;
        info.index = index;
        int32_t outSize = sizeof info;
        return camera->ioctl(0x201, nullptr, 0, &info, &outSize);
    }

    OptiluxSim sim;
    CameraClassUsbAbsBase* camera = nullptr;
};

} // namespace
