#include "localcamtestenv.h"
#include "mvlumidordevice.h"
#include "rkaccessorydriver.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace localcamtest;

namespace {

// The plug-in as DevHub loads it from a device-plug-in folder, with the accessories enabled.
TEST(LocalCamThroughDevHub, AccessoriesFollowTheActivatedCamera)
{
    clearSettings();
    setSetting(QStringLiteral("Enable_Vexcam_accessories"), true);
    const QString folder = tempPath() + QStringLiteral("/DevicePlugins");
    QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/LocalCamUnit.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOCALCAMUNIT_MODULE), folder + QStringLiteral("/LocalCamUnit.so")));

    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    director->setPluginFolder(folder);
    EXPECT_TRUE(director->createPhotoDevices().isOk());
    emit RkSignalCenter::getInstance()->signalPluginsLoaded();
    RkPhotoDevice* camera = director->getPhotoDevice(QStringLiteral("SynthCam_00000000"));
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

} // namespace
