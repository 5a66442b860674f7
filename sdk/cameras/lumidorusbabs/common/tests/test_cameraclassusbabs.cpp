// The camera class of the USB 2.0 line and its frame features, created by the class manager and
// opened over the simulated outside module.
#include "usbabscamerafixture.h"
#include "classerrorlog.h"
#include "usb_frmfeat.h"

#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "tkbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace {

TEST_F(UsbAbsCamera, OpensWithModesLimitsAndFiles)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    ASSERT_EQ(camera->imageModes().size(), 2u);
    const SImageModeParameter& live = camera->imageModes()[0];
    const SImageModeParameter& shot = camera->imageModes()[1];
    EXPECT_EQ(live.bitsPerPixel.value, 8);
    EXPECT_EQ(live.secondBits.value, 8);
    EXPECT_EQ(shot.bitsPerPixel.value, 12);
    EXPECT_EQ(shot.secondBits.value, 16);
    EXPECT_EQ(camera->shadingIndex(), 1);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_EQ(getRoiIncrements(camera, 1, &x, &y), 0);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(getRoiIncrements(camera, 5, &x, &y), E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE);
    EXPECT_EQ(getRoiIncrements(camera, 0, nullptr, &y), E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);

    FrameRecord minimum;
    FrameRecord maximum;
    FrameRecord defaults;
    ASSERT_EQ(camera->getFrameLimits(&minimum, &maximum, &defaults), 0);
    EXPECT_EQ(maximum.repetitions, 2147483646);
    EXPECT_EQ(minimum.roiWidth, 32);
    EXPECT_EQ(minimum.roiHeight, 32);
    EXPECT_EQ(maximum.roiX, 510);
    EXPECT_EQ(defaults.roiWidth, 512);
    EXPECT_EQ(defaults.exposureUs, 50000);
    EXPECT_EQ(maximum.imageMode, 1);

    int32_t files = 0;
    int32_t size = 4;
    ASSERT_EQ(camera->ioctl(0x200, nullptr, 0, &files, &size), 0);
    EXPECT_EQ(files, 4);
    Vexcam_SIoctlCameraFileInfo info;
    ASSERT_EQ(fileInfo(0, sizeof info, info), 0);
    EXPECT_STREQ(info.name, "TestEightByTwo.dll");
    EXPECT_EQ(info.kind, 1u);
    ASSERT_EQ(fileInfo(3, sizeof info, info), 0);
    EXPECT_STREQ(info.name, "USBCamVDv64.sys");
    EXPECT_STREQ(info.name + 256, "1.3.4");
    ASSERT_EQ(fileInfo(1, sizeof info, info), 0);
    EXPECT_STREQ(info.name, "Optilux_API64.dll");
    EXPECT_EQ(info.kind, 2u);
    char moduleVersion[256] = {};
    camera->api().moduleVersion(moduleVersion);
    EXPECT_NE(moduleVersion[0], 0);
    EXPECT_STREQ(info.name + 256, moduleVersion);
    // Callers probe the entries and the record size: refused without a log line.
    const std::string logged = classErrorLinesOf([&] {
        EXPECT_EQ(fileInfo(4, sizeof info, info), E_CAMERA_CLASS_USB_ABS_BASE_FILE_INFO_INDEX);
        EXPECT_EQ(fileInfo(0, 520, info), E_CAMERA_CLASS_USB_ABS_BASE_SIZEOF_STRUCT_FILEINFO);
    });
    EXPECT_EQ(logged, "");
    EXPECT_NE(classErrorLinesOf([&] { camera->ioctl(0x201, nullptr, 0, &info, nullptr); }), "");
    // The size query of the group the class has nothing for.
    size = 77;
    EXPECT_EQ(camera->ioctl(0x20001, nullptr, 0, nullptr, &size), 0);
    EXPECT_EQ(size, 0);
    size = 4;
    EXPECT_EQ(camera->ioctl(0x100, nullptr, 0, &files, &size), 0);
    EXPECT_EQ(files, 3);
    EXPECT_EQ(camera->ioctl(0x300, nullptr, 0, nullptr, nullptr), E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
}

TEST_F(UsbAbsCamera, FrameFeaturesAlignAndCheckToTheModeIncrements)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    auto* frames = dynamic_cast<CUsbFrmFeat*>(camera->frameListManager());
    ASSERT_NE(frames, nullptr);
    const SImageModeParameter* mode = camera->findImageMode(0);
    Roi roi{13, 5, 100, 7};
    ASSERT_EQ(frames->alignRoi(&roi, mode), 0);
    EXPECT_EQ(roi.x, 8);
    EXPECT_EQ(roi.y, 4);
    EXPECT_EQ(roi.width, 104);
    EXPECT_EQ(roi.height, 8);
    const Roi unaligned{8, 4, 100, 8};
    EXPECT_EQ(frames->checkRoi(&unaligned, mode), E_FRAME_LIST_USER_ROI_VALUE);
    EXPECT_EQ(frames->checkRoi(&roi, mode), 0);
    EXPECT_EQ(frames->checkRoi(nullptr, mode), E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
    SImageModeParameter unknown = *mode;
    unknown.id = 9;
    EXPECT_EQ(frames->alignRoi(&roi, &unknown), E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE);
}

TEST_F(UsbAbsCamera, AModeMissingTheGranularityStopsTheModeListAfterTheEarlierModes)
{
    sim.RemoveAll();
    sim.AddCamera(kSerial, kTestCode, 0x1234, 0x010203, 1600);
    ASSERT_NE(open("TestBroken"), nullptr);
    ASSERT_EQ(camera->openDevice(), 0);
    ImageModeList modes;
    int32_t shading = 0;
    EXPECT_EQ(camera->readImageModes(modes, shading), E_CAMERA_CLASS_USB_ABS_BASE_INCREMENT_MISMATCH);
    EXPECT_EQ(modes.size(), 2u);
    EXPECT_EQ(camera->readImageModes(modes, shading), E_CAMERA_CLASS_USB_ABS_BASE_IMAGE_MODE_LIST_FILLED);
}

TEST_F(UsbAbsCamera, AFiniteListDeliversItsImagesInTheModuleBuffers)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 2000), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 512);
    EXPECT_EQ(image->height(), 256);
    EXPECT_EQ(image->bits(), 8);
    EXPECT_FALSE(image->hasInternalMemory());
    // The module's own buffer, not a copy; the pixels carry its frame counter.
    const auto gets = sim.calls("Optilux_GetImage");
    ASSERT_FALSE(gets.empty());
    EXPECT_EQ(image->getPixelData(), gets.back().image);
    EXPECT_EQ(gets.back().args[0], 512 * 256);
    EXPECT_EQ(static_cast<unsigned char*>(image->getPixelData())[100], 1);
    EXPECT_EQ(image->metaData().exposureTimeUs.value, 50000);
    EXPECT_EQ(image->metaData().roiWidth.value, 512);
    EXPECT_EQ(image->metaData().frameCounter.value, 1);
    EXPECT_EQ(sim.ImagesOut(), 1);
    void* const pixels = image->getPixelData();
    EXPECT_EQ(camera->releaseImage(image), 0);
    EXPECT_EQ(sim.ImagesOut(), 0);
    const auto releases = sim.calls("Optilux_ReleaseImage");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].image, pixels);
    EXPECT_EQ(releases[0].header, gets.back().header);
    // One frame, one repetition: the next fetch times out.
    EXPECT_EQ(camera->getImage(&image, 100), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_TIMEOUT);
    EXPECT_EQ(abortWithImageThread(), 0);
}

TEST_F(UsbAbsCamera, ACancelledFetchReturnsAtOnceUntilTheNextStart)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    // Nothing fetched yet: the abort does not wait.
    EXPECT_EQ(camera->abortAcquisition(0), 0);
    // Before any start a fetch without limit waits for the cancel.
    auto waiting = std::async(std::launch::async, [this] {
        InternImage* image = nullptr;
        return camera->getImage(&image, 0);
    });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    ASSERT_EQ(camera->cancelGetImage(), 0);
    EXPECT_EQ(waiting.get(), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_ABORT);
    InternImage* image = nullptr;
    EXPECT_EQ(camera->getImage(&image, 0), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_ABORT);
    EXPECT_EQ(camera->getImage(&image, 0), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_ABORT);
    ASSERT_EQ(camera->startAcquisition(), 0);
    ASSERT_EQ(camera->getImage(&image, 2000), 0);
    EXPECT_EQ(camera->releaseImage(image), 0);
}

TEST_F(UsbAbsCamera, AnImageLargerThanRequestedIsRefusedAndItsBufferGivenBack)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    sim.SetImageHeader(0, 0, 0, 0, 512, 512);
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    EXPECT_EQ(camera->getImage(&image, 2000), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_FAILED);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(sim.ImagesOut(), 0);
    // A wrong colour type is refused too; the frame stays and the next image is delivered.
    sim.SetImageHeader(0, 0x01000002, 0, 0, 0, 0);
    EXPECT_EQ(camera->getImage(&image, 2000), E_USB_API_BASE_UNEXPECTED_IMG_ID);
    EXPECT_EQ(sim.ImagesOut(), 0);
    sim.SetImageHeader(0, 0, 0, 0, 0, 0);
    ASSERT_EQ(camera->getImage(&image, 2000), 0);
    EXPECT_EQ(static_cast<unsigned char*>(image->getPixelData())[0], 3);
    EXPECT_EQ(camera->releaseImage(image), 0);
}

TEST_F(UsbAbsCamera, CoolingAndOutputPinThroughTheCameraProperties)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    EXPECT_TRUE(camera->cameraPropertyRecord().hasCooling);
    EXPECT_FALSE(camera->cameraPropertyRecord().hasTriggerOutputPin);
    ASSERT_EQ(camera->setIntParameterInCamera(ParameterIdCameraFeaturesCooling, 7), 0);
    int32_t value = -1;
    ASSERT_EQ(camera->getIntParameterFromCamera(ParameterIdCameraFeaturesCooling, 0, &value, 0), 0);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(camera->getIntParameterFromCamera(0x20000299, 0, &value, 0),
              E_CAMERA_CLASS_USB_ABS_BASE_UNKNOWN_GET_PARAM);
    EXPECT_EQ(camera->setIntParameterInCamera(0x20000299, 1), E_CAMERA_CLASS_USB_ABS_BASE_UNKNOWN_SET_PARAM);
}

TEST_F(UsbAbsCamera, ClosingAPulledCameraDoesNotCloseItInTheModule)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    sim.RemoveCamera(0);
    sim.ClearCalls();
    EXPECT_EQ(camera->closeDevice(), 0);
    EXPECT_TRUE(sim.calls("Optilux_FreeCamera").empty());
    InternImage* image = nullptr;
    EXPECT_EQ(camera->getImage(&image, 0), E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_ABORT);
}

struct ShippedModel
{
    const char* name;
    size_t modes;
    int32_t shadingIndex;
};

class UsbAbsShippedCameras : public UsbAbsCamera
{
protected:
    // A camera of the shipped model named name, listed by the module under its device type name.
    static const UsbAbsModelRecord& model(const char* name)
    {
        for (const UsbAbsModelRecord& record : kUsbAbsModels) {
            if (std::strcmp(record.modelName, name) == 0)
                return record;
        }
        ADD_FAILURE() << name;
        return kUsbAbsModels[0];
    }

    void plug(const UsbAbsModelRecord& record, uint32_t serial)
    {
        const int32_t index = sim.AddCamera(serial, record.modelCode, static_cast<uint16_t>(record.deviceNumber),
                                            0x010203, static_cast<uint32_t>(record.sensorClock));
        const uint16_t sensor[] = {0, static_cast<uint16_t>(record.sensorWidth),
                                   static_cast<uint16_t>(record.sensorHeight), 0, 0, 1,
                                   static_cast<uint16_t>(record.colourChannels), 12};
        sim.SetCaps(index, 0, sensor, sizeof sensor);
        CameraGuidList all;
        ASSERT_EQ(listAllCameras(all), 0);
    }
};

class UsbAbsShippedModel : public UsbAbsShippedCameras, public testing::WithParamInterface<ShippedModel>
{
};

TEST_P(UsbAbsShippedModel, BuildsTheModeListOfItsRecord)
{
    const UsbAbsModelRecord& record = model(GetParam().name);
    sim.RemoveAll();
    plug(record, kSerial);
    ASSERT_NE(open(record.modelName), nullptr);
    ASSERT_EQ(camera->init(), 0);
    ASSERT_EQ(camera->imageModes().size(), GetParam().modes);
    EXPECT_EQ(camera->shadingIndex(), GetParam().shadingIndex);
    for (size_t i = 0; i < GetParam().modes; ++i) {
        const SImageModeParameter& mode = camera->imageModes()[i];
        EXPECT_EQ(mode.name, record.modes[i].name);
        // Live modes deliver 8-bit bytes, shots the sensor's 12 bits in 16-bit words.
        const bool live = record.modes[i].acquisitionMode == 1;
        EXPECT_EQ(mode.bitsPerPixel.value, live ? 8 : 12) << mode.name;
        EXPECT_EQ(mode.secondBits.value, live ? 8 : 16) << mode.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, UsbAbsShippedModel,
                         testing::Values(ShippedModel{"Brisklane5", 10, 9}, ShippedModel{"Brisklane3", 8, 1},
                                         ShippedModel{"J4W USB", 6, 1}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

TEST_F(UsbAbsShippedCameras, EveryCameraReportsItsOwnModelFile)
{
    sim.RemoveAll();
    plug(model("Brisklane5"), kSerial + 1);
    plug(model("Brisklane3"), kSerial);
    auto* const first = dynamic_cast<CameraClassUsbAbsBase*>(
        CameraClassManagerUsbAbs::instance().createCamera("Lumidor::Brisklane5::0102-03-00043", 8));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->init(), 0);
    Vexcam_SIoctlCameraFileInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = sizeof info;
    int32_t size = sizeof info;
    ASSERT_EQ(first->ioctl(0x201, nullptr, 0, &info, &size), 0);
    EXPECT_STREQ(info.name, "Brisklane5.dll");

    ASSERT_NE(open("Brisklane3"), nullptr);
    ASSERT_EQ(camera->init(), 0);
    std::memset(&info, 0, sizeof info);
    info.size = sizeof info;
    ASSERT_EQ(camera->ioctl(0x201, nullptr, 0, &info, &size), 0);
    EXPECT_STREQ(info.name, "Brisklane3.dll");
    first->closeDevice();
    first->release();
}

TEST(UsbAbsClassManager, OffersTheShippedModelsInRegistrationOrder)
{
    CameraClassManagerUsbAbs& manager = CameraClassManagerUsbAbs::instance();
    ASSERT_GE(manager.getNumCameraClasses(), 3);
    EXPECT_STREQ(manager.getCameraClassName(0), "Brisklane5");
    EXPECT_STREQ(manager.getCameraClassName(1), "Brisklane3");
    EXPECT_STREQ(manager.getCameraClassName(2), "J4W USB");
    EXPECT_EQ(manager.getCameraClassName(8), nullptr);
    EXPECT_EQ(manager.setEventCallback(8, nullptr, nullptr), E_USB_ABS_CLASS_MANAGER_INVALID_INDEX);
    EXPECT_EQ(manager.setEventCallback(7, nullptr, nullptr), E_USB_ABS_CLASS_MANAGER_NO_CLASS_REGISTERED);
    // Model names compare exactly.
    EXPECT_EQ(manager.findModelIndex("Lumidor::brisklane5::1205-09-1A2B3"),
              E_USB_ABS_CLASS_MANAGER_CAMERA_NAME_NOT_FOUND);
    EXPECT_EQ(manager.createCamera("Lumidor::brisklane5::1205-09-1A2B3", 1), nullptr);
    EXPECT_EQ(manager.findModelIndex("Lumidor::J4W USB::0000-00-00001"), 2);
}

TEST(UsbAbsClassManager, ANinthRegistrationIsIgnored)
{
    CameraClassManagerUsbAbs manager;
    int32_t index = -1;
    for (int32_t i = 0; i < 8; ++i) {
        ASSERT_EQ(manager.registerModel(&kUsbAbsModels[i % 3], &index), 0);
        EXPECT_EQ(index, i);
    }
    index = -77;
    EXPECT_EQ(manager.registerModel(&kUsbAbsModels[0], &index), 0);
    EXPECT_EQ(index, -77);
    EXPECT_EQ(manager.getNumCameraClasses(), 8);
    EXPECT_EQ(manager.setEventCallback(5, nullptr, nullptr), 0);
}

TEST(UsbAbsClassManager, WithoutModelsNothingIsFoundOrListed)
{
    CameraClassManagerUsbAbs manager;
    EXPECT_EQ(manager.getNumCameraClasses(), 0);
    EXPECT_EQ(manager.findModelIndex("Lumidor::Brisklane5::1205-09-1A2B3"),
              E_USB_ABS_CLASS_MANAGER_CAMERA_NAME_NOT_FOUND);
    CameraGuidList list;
    EXPECT_EQ(manager.listAllCameras(list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(manager.setEventCallback(5, nullptr, nullptr), E_USB_ABS_CLASS_MANAGER_NO_CLASS_REGISTERED);
}

struct HandOver
{
    std::promise<std::thread::id> thread;
    std::promise<void> pollerReleased;
    std::atomic<int32_t> calls{0};
    std::atomic<bool> pollerWentOn{false};
    int32_t event = -1;
    std::string guid;
};

void recordEvent(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* context)
{
    auto* handOver = static_cast<HandOver*>(context);
    handOver->event = event;
    handOver->guid = camera->guid;
    ++handOver->calls;
    handOver->thread.set_value(std::this_thread::get_id());
    // The reporting thread goes on while the callback still runs.
    handOver->pollerWentOn = handOver->pollerReleased.get_future().wait_for(std::chrono::seconds(5)) ==
                             std::future_status::ready;
}

ConnectedCameraEntry entryOf(const char* guid)
{
    ConnectedCameraEntry entry{};
    std::strncpy(entry.guid, guid, sizeof entry.guid - 1);
    return entry;
}

TEST(UsbAbsClassManager, EventsReachTheCallbackOnTheManagerThreadAfterThePollerWentOn)
{
    CameraClassManagerUsbAbs manager;
    manager.registerModel(&kUsbAbsModels[1], nullptr);
    HandOver handOver;
    ASSERT_EQ(manager.setEventCallback(0, recordEvent, &handOver), 0);
    const ConnectedCameraEntry entry = entryOf("Lumidor::Brisklane3::0102-03-00042");

    // The manager thread not running: dropped without waiting.
    CameraClassManagerUsbAbs::onDeviceChange(&entry, 0, 1, &manager);
    EXPECT_EQ(handOver.calls, 0);

    ASSERT_EQ(manager.start(), TK_OK);
    CameraClassManagerUsbAbs::onDeviceChange(&entry, 0, 0, &manager);
    handOver.pollerReleased.set_value();
    EXPECT_NE(handOver.thread.get_future().get(), std::this_thread::get_id());
    // The destructor stops the manager thread once the callback has returned.
    EXPECT_EQ(handOver.calls, 1);
    EXPECT_EQ(handOver.event, 0);
    EXPECT_EQ(handOver.guid, "Lumidor::Brisklane3::0102-03-00042");
    for (int i = 0; i < 500 && !handOver.pollerWentOn; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(handOver.pollerWentOn);
}

// Raises requests the poll thread never combines.
class RequestingManager : public CameraClassManagerUsbAbs
{
public:
    // The manager thread runs this object's run(): it stops before this part of it goes.
    ~RequestingManager() override { exitCameraClassLibrary(); }

    void requestArrivedAndRemoved()
    {
        m_requestFlags.set(ArrivedBit | RemovedBit);
        uint32_t seen = 0;
        m_ackFlags.wait(ArrivedBit | RemovedBit, TKFlag::ClearOnMatch, &seen);
    }
};

TEST(UsbAbsClassManager, BothRequestsAtOnceAreRefusedWithoutACallback)
{
    RequestingManager manager;
    manager.registerModel(&kUsbAbsModels[0], nullptr);
    HandOver handOver;
    ASSERT_EQ(manager.setEventCallback(0, recordEvent, &handOver), 0);
    ASSERT_EQ(manager.start(), TK_OK);
    const std::string logged = classErrorLinesOf([&] { manager.requestArrivedAndRemoved(); });
    EXPECT_NE(logged.find("-143005"), std::string::npos) << logged;
    EXPECT_EQ(handOver.calls, 0);
}

} // namespace
