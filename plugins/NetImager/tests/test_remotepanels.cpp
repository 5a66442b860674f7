#include "mvcustomspinbox.h"
#include "mvguilumidorcolor.h"
#include "mvguilumidoreffect.h"
#include "mvguilumidorexposure.h"
#include "myslider.h"
#include "remotetestsupport.h"
#include "rkremotecamdevice.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace remotetest;

namespace {

constexpr int kPanelsSerial = 7;

// The remote camera's panels on an activated camera of the scripted server.
class RemotePanels : public ::testing::Test, public RemoteFixture
{
protected:
    void SetUp() override
    {
        RkPhotoDeviceDriver* driver = nullptr;
        plugin.createPhotoDeviceDriver("", &driver);
        device.reset(static_cast<RkRemoteCamDevice*>(driver));
        ASSERT_TRUE(activate(device.get(), kPanelsSerial, "Cam:host"));
    }

    MvGuiLumidorExposure* exposure() { return static_cast<MvGuiLumidorExposure*>(device->createExposureGui()); }

    std::unique_ptr<RkRemoteCamDevice> device;
};

TEST_F(RemotePanels, ExposurePanelHasTheRemoteForm)
{
    std::unique_ptr<QObject> panel(device->createExposureGui());
    ASSERT_NE(qobject_cast<MvGuiLumidorExposure*>(panel.get()), nullptr);
    const struct
    {
        const char* name;
        bool present;
    } controls[] = {
        {"theColorSkewSlider", true}, {"theColorSkewSlider2", true}, {"theColorSkewSpinBox", true},
        {"theColorSkewSpinBox2", true}, {"thePBAutoSetup", false}, {"theSlBlackPt", false},
        {"theSbBlackPt", false}, {"theSlColorSkew", false}, {"theSbColorSkew", false},
    };
    for (const auto& control : controls)
        EXPECT_EQ(panel->findChild<QWidget*>(QLatin1String(control.name)) != nullptr, control.present) << control.name;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        EXPECT_NE(button->text(), "Auto setup");
}

TEST_F(RemotePanels, DriverKeepsEachPanelUntilItIsDeleted)
{
    using Create = QObject* (RkRemoteCamDevice::*)();
    for (Create create : {&RkRemoteCamDevice::createExposureGui, &RkRemoteCamDevice::createColorGui,
                          &RkRemoteCamDevice::createEffectGui}) {
        QObject* first = (device.get()->*create)();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parent(), nullptr);
        EXPECT_EQ((device.get()->*create)(), first);
        QSignalSpy destroyed(first, &QObject::destroyed);
        delete first;
        EXPECT_EQ(destroyed.size(), 1);
        std::unique_ptr<QObject> again((device.get()->*create)());
        EXPECT_NE(again, nullptr);
    }
}

TEST_F(RemotePanels, ToolResetResetsTheCurrentCameraUnlessHighDynamic)
{
    std::unique_ptr<MvGuiLumidorExposure> panel(exposure());
    const auto setChanged = [this] {
        for (int id : {8, 11, 24, 25})
            device->setParamValueDirect(kPanelsSerial, id, 2.0);
    };
    // What a reset of the current camera with the tool's flags sends.
    setChanged();
    device->resetDeviceSettings(kPanelsSerial, 0x1E);
    const QList<int> expected = sentIds(requests());
    ASSERT_FALSE(expected.isEmpty());

    setChanged();
    device->setParamValueDirect(kPanelsSerial, RkPhotoDeviceDriver::HighDynamic, 1);
    panel->ui().theSbColorSkew->setValue(40);
    requests();
    panel->slotToolResetClicked();
    EXPECT_EQ(sentIds(requests()), QList<int>{});
    EXPECT_EQ(panel->ui().theSlColorSkew->value(), 40);

    device->setParamValueDirect(kPanelsSerial, RkPhotoDeviceDriver::HighDynamic, 0);
    panel->slotToolResetClicked();
    EXPECT_EQ(sentIds(requests()), expected);
    for (MySlider* slider : {panel->ui().theSlColorSkew, panel->ui().theSlColorSkew2})
        EXPECT_EQ(slider->value(), 0);
    for (MvCustomDoubleSpinBox* box : {panel->ui().theSbColorSkew, panel->ui().theSbColorSkew2})
        EXPECT_EQ(box->value(), 0.0);
}

TEST_F(RemotePanels, PanelsShowAndSendTheCurrentCamerasValues)
{
    std::unique_ptr<MvGuiLumidorExposure> exposurePanel(exposure());
    std::unique_ptr<MvGuiLumidorColor> color(static_cast<MvGuiLumidorColor*>(device->createColorGui()));
    std::unique_ptr<MvGuiLumidorEffect> effect(static_cast<MvGuiLumidorEffect*>(device->createEffectGui()));
    EXPECT_DOUBLE_EQ(color->ui().theSBGamma->value(), 1.0);
    EXPECT_EQ(exposurePanel->ui().theSBGain->value(), 1);

    // The driver's report of changed settings refreshes every panel.
    device->setParamValueDirect(kPanelsSerial, RkPhotoDeviceDriver::Gamma, 2.0);
    device->setParamValueDirect(kPanelsSerial, RkPhotoDeviceDriver::Gain, 5.0);
    device->setParamValueDirect(kPanelsSerial, RkPhotoDeviceDriver::NoiseReduction, 2);
    emit device->signalSettingsChanged();
    EXPECT_DOUBLE_EQ(color->ui().theSBGamma->value(), 2.0);
    EXPECT_EQ(exposurePanel->ui().theSBGain->value(), 5);
    EXPECT_EQ(effect->ui().theSLNoiseRed->value(), 2);

    requests();
    exposurePanel->ui().theSBGain->setValue(7);
    effect->ui().theSLNoiseRed->setValue(1);
    color->ui().theSBGamma->setValue(1.5);
    EXPECT_EQ(sentIds(requests()), (QList<int>{24, 27, 18}));
    EXPECT_EQ(device->getCameraParam(kPanelsSerial, RkPhotoDeviceDriver::Gain).toDouble(), 7.0);
}

} // namespace
