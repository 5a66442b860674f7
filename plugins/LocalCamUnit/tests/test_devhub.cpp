/*
 * Drives the camera plug-in through the application's singletons instead of a driver object. The
 * built module is copied into a temporary plug-in folder, the device director creates its devices
 * from there, and the tests look up the synthetic camera by name. One test follows the accessory
 * drivers while the camera opens and closes; the other runs a live device set into a frame sink.
 * Director, manager and settings are process-wide, so a test starts with cleared settings and
 * releases the singletons it used at its end.
 */
#include "localcamtestenv.h"
#include "mvlumidordevice.h"
#include "rkaccessorydriver.h"
#include "rkdevicedirector.h"
#include "mvdevicesetmanager.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace localcamtest;

namespace {

// The plug-in as DevHub loads it from a device-plug-in folder; the synthetic camera.
RkPhotoDevice* loadSynthCamThroughDirector()
{
    const QString folder = tempPath() + QStringLiteral("/DevicePlugins");
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so the module copied by an earlier test has to go first or
    // the copy fails.
    QFile::remove(folder + QStringLiteral("/LocalCamUnit.so"));
    if (!QFile::copy(QStringLiteral(LOCALCAMUNIT_MODULE), folder + QStringLiteral("/LocalCamUnit.so")))
        return nullptr;
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    director->setPluginFolder(folder);
    EXPECT_TRUE(director->createPhotoDevices().isOk());
    emit RkSignalCenter::getInstance()->signalPluginsLoaded();
    return director->getPhotoDevice(QStringLiteral("SynthCam_00000000"));
}

// With the accessories enabled.
TEST(LocalCamThroughDevHub, AccessoriesFollowTheActivatedCamera)
{
    clearSettings();
    setSetting(QStringLiteral("Enable_Vexcam_accessories"), true);
    RkPhotoDevice* camera = loadSynthCamThroughDirector();
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    ASSERT_NE(camera, nullptr);
    RkAccessoryDriver* light = director->getLocalAccessoryDrivers().value(RkAccessoryDriver::KindLight);
    RkAccessoryDriver* z = director->getLocalAccessoryDrivers().value(RkAccessoryDriver::KindZ);
    ASSERT_NE(light, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(light->activate(true)) << "no camera open yet";

    ASSERT_TRUE(camera->activateDevice(true, QStringLiteral("Set")));
    ASSERT_TRUE(light->activate(true));
    EXPECT_EQ(light->getParamValue(214).toInt(), 50);
    EXPECT_TRUE(light->setParamValue(214, 80).isOk());
    // The handle comes from the driver itself, so the check below asks the SDK for the intensity
    // and not the accessory for the value it was just given.
    const Vexcam_CameraHandle handle = static_cast<MvLumidorDevice*>(camera->getDriver())->getCameraHandle();
    EXPECT_TRUE(waitFor([&] {
        int32_t intensity = 0;
        Vexcam_GetIntParameter(handle, ParameterIdCameraFeaturesIlluminationIntensity, &intensity, 1, 0);
        return intensity == 80;
    }));
    ASSERT_TRUE(z->activate(true));
    EXPECT_EQ(z->getParamValue(209).toInt(), 100);

    ASSERT_TRUE(camera->activateDevice(false, QString()));
    EXPECT_FALSE(light->activate(true)) << "the handle went with the camera";
    RkDeviceDirector::release();
    clearSettings();
}

TEST(LocalCamThroughDevHub, LiveFramesReachTheSinkAndTheRateIsMeasured)
{
    clearSettings();
    RkPhotoDevice* camera = loadSynthCamThroughDirector();
    ASSERT_NE(camera, nullptr);
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    std::atomic<int> frames{0};
    QSize size;
    manager->setLiveFrameSink([&](RkImage* frame) {
        ++frames;
        size = frame->getQSize();
    });
    StatusRecorder recorder;
    ASSERT_TRUE(manager->createDeviceSet(QStringLiteral("SynthCam"), camera).isOk());
    ASSERT_TRUE(manager->activateDeviceSet(QStringLiteral("SynthCam")).isOk());
    ASSERT_TRUE(manager->startLiveVideo(true).isOk());
    // Two seconds on an ordinary build; sanitizer builds develop frames far more slowly.
    EXPECT_TRUE(waitFor([&] { return frames.load() >= 2 && manager->theLiveFps > 0.0; }, 30000));
    EXPECT_GE(frames.load(), 2);
    EXPECT_EQ(size, QSize(1920, 1080));
    EXPECT_GT(manager->theLiveFps, 0.0);
    EXPECT_TRUE(manager->startLiveVideo(false).isOk());
    for (const RkAppStatus& status : recorder.statuses())
        EXPECT_NE(status.getMessage(), QStringLiteral("Getting image failed")) << status.fullStatusMsg().toStdString();
    // The device set was created with the director's camera, so the manager goes before the
    // director.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    for (const QString& key : {QStringLiteral("DeviceSets"), QStringLiteral("Active_device_set")})
        RkAppSettings::remove(key);
    clearSettings();
}

} // namespace
