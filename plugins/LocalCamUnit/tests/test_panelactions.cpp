// The exposure panel's actions: pipettes and their picker, resets, the tool entry and the
// automatic setup, on the synthetic camera.
#include "mvdevicesetmanager.h"
#include "mvgsmanipwbalance.h"
#include "mvcustomspinbox.h"
#include "mvprogressindicator.h"
#include "mvtoolbase.h"
#include "myslider.h"
#include "panelfixture.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkphotodevice.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

using Device = MvLumidorDevice;

// The editor's ordinary manipulator, which the picker overrides.
class PlainManipulator : public RkGsManipulator
{
public:
    PlainManipulator() : RkGsManipulator(nullptr, nullptr) {}
    int getObjectType() override { return 0; }
};

class PanelActions : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        editor()->setManipulator(&m_plain);
    }
    void TearDown() override
    {
        PanelTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor()->restoreOverrideManipulator();
        editor()->deregisterManipulator(&m_plain);
    }
    static RkGsEditor* editor() { return RkGsEditor::getInstance(); }
    MvGuiLumidorExposureUi& ui() { return exposure().ui(); }
    QList<int> sentIds() const
    {
        QList<int> ids;
        for (const auto& entry : driver->sent)
            ids << entry.first;
        return ids;
    }

    PlainManipulator m_plain;
};

TEST_F(PanelActions, CheckingAPipetteReplacesTheActiveOneAndUncheckingEndsThePick)
{
    ui().theTBWhiteBalance->click();
    ASSERT_EQ(exposure().balanceMode(), 1);
    QPointer<MvGsManipWBalance> white = exposure().picker();
    ASSERT_TRUE(white);
    EXPECT_EQ(editor()->getOverrideManipulator(), white.data());

    ui().theTBBlackBalance->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(white);
    EXPECT_FALSE(ui().theTBWhiteBalance->isChecked());
    EXPECT_EQ(exposure().balanceMode(), 3);
    ASSERT_NE(exposure().picker(), nullptr);
    EXPECT_EQ(editor()->getOverrideManipulator(), exposure().picker());

    ui().theTBBlackBalance->click();
    EXPECT_EQ(exposure().balanceMode(), 0);
    EXPECT_EQ(exposure().picker(), nullptr);
    EXPECT_EQ(editor()->getOverrideManipulator(), nullptr);
}

TEST_F(PanelActions, PickedRectangleGoesToTheModesParameterAndEndsThePick)
{
    ui().theTBGrayBalanceExpert->click();
    ASSERT_NE(exposure().picker(), nullptr);
    driver->sent.clear();
    emit exposure().picker()->signalWBFinished(QRect(10, 20, 30, 40));
    ASSERT_EQ(driver->sent.size(), 1);
    EXPECT_EQ(driver->sent[0].first, int(Device::WBRoi));
    EXPECT_EQ(driver->sent[0].second.toRect(), QRect(10, 20, 30, 40));
    EXPECT_EQ(exposure().balanceMode(), 0);
    EXPECT_EQ(exposure().picker(), nullptr);
    for (QToolButton* button : {ui().theTBWhiteBalance, ui().theTBGrayBalanceAuto, ui().theTBGrayBalanceExpert,
                                ui().theTBBlackBalance})
        EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
}

TEST_F(PanelActions, ResetsAskForTheFlagsOfTheActiveMode)
{
    ui().theTBResetBalanceExpert->click();
    ui().theTBBlackBalance->click();
    ui().theTBResetBalanceExpert->click();
    EXPECT_FALSE(ui().theTBBlackBalance->isChecked());
    EXPECT_EQ(exposure().balanceMode(), 0);
    ui().theTBWhiteBalance->click();
    ui().theTBResetBalanceExpert->click();
    ui().theTBResetBalanceAuto->click();
    EXPECT_EQ(driver->resets, (QList<int>{28, 4, 24, 8}));

    driver->resets.clear();
    set(Device::HighDynamic, 1);
    exposure().slotToolResetClicked();
    EXPECT_TRUE(driver->resets.isEmpty());
    set(Device::HighDynamic, 0);
    ui().theSbColorSkew->setValue(40);
    exposure().slotToolResetClicked();
    EXPECT_EQ(driver->resets, QList<int>{30});
    EXPECT_EQ(value(Device::ColorSkew).toDouble(), 0.0);
    EXPECT_EQ(ui().theSlColorSkew->value(), 0);
    EXPECT_EQ(ui().theSlColorSkew2->value(), 0);
    EXPECT_EQ(ui().theSbColorSkew->value(), 0.0);
    EXPECT_EQ(ui().theSbColorSkew2->value(), 0.0);
}

// The tool entry holding the panel is found when the panel is shown; its reset button then
// resets the panel, once per click however often the panel is shown again.
TEST_F(PanelActions, ToolEntryResetReachesThePanelOnceItIsShown)
{
    auto* tool = new MvToolBase(nullptr, QIcon(), QStringLiteral("Exposure"), QStringLiteral("ExposureProbe"), false);
    tool->setGuiWidget(&exposure());
    emit tool->resetButtonClicked();
    EXPECT_TRUE(driver->resets.isEmpty()) << "not connected before it is shown";

    exposure().window()->show();
    ASSERT_TRUE(exposure().isVisible());
    ui().theSbColorSkew->setValue(40);
    emit tool->resetButtonClicked();
    EXPECT_EQ(driver->resets, QList<int>{30});
    EXPECT_EQ(ui().theSlColorSkew->value(), 0);

    exposure().window()->hide();
    exposure().window()->show();
    driver->resets.clear();
    emit tool->resetButtonClicked();
    EXPECT_EQ(driver->resets, QList<int>{30});
    delete tool;
}

// The colour panel's entry resets gamma, contrast, saturation and colour balance to the camera's
// defaults, and the panel shows them.
TEST_F(PanelActions, ColourToolEntryResetPutsTheColourBackToTheDefaults)
{
    MvGuiLumidorColorUi& form = color().ui();
    auto* tool = new MvToolBase(nullptr, QIcon(), QStringLiteral("Color"), QStringLiteral("ColorProbe"), false);
    tool->setGuiWidget(&color());
    color().window()->show();
    ASSERT_TRUE(color().isVisible());
    form.theSLContrast->setValue(90);
    form.theSLSaturation->setValue(10);
    form.theSBGamma->setValue(1.5);
    form.theSL_CR->setValue(-60);
    form.theSL_YB->setValue(40);
    const int ids[] = {Device::Gamma, Device::Contrast, Device::Sat, Device::RGBCorr};
    for (int id : ids)
        ASSERT_NE(value(id), driver->getParamDefault(0, id)) << id;

    emit tool->resetButtonClicked();
    EXPECT_EQ(driver->resets, QList<int>{1});
    for (int id : ids)
        EXPECT_EQ(value(id), driver->getParamDefault(0, id)) << id;
    EXPECT_EQ(form.theSLContrast->value(), 50);
    EXPECT_EQ(form.theSLSaturation->value(), color().saturationPosition(value(Device::Sat).toDouble()));
    EXPECT_EQ(form.theSLGamma->value(), MvGuiLumidorColor::gammaPosition(value(Device::Gamma).toDouble()));
    EXPECT_EQ(form.theSL_CR->value(), 0);
    EXPECT_EQ(form.theSL_YB->value(), 0);
    delete tool;
}

TEST_F(PanelActions, HidingThePanelEndsThePick)
{
    exposure().show();
    ui().theTBGrayBalanceAuto->click();
    ASSERT_EQ(exposure().balanceMode(), 2);
    exposure().hide();
    EXPECT_EQ(exposure().balanceMode(), 0);
    EXPECT_EQ(exposure().picker(), nullptr);
    EXPECT_FALSE(ui().theTBGrayBalanceAuto->isChecked());
}

// The automatic setup through the device-set manager's live switch.
class AutoSetup : public PanelActions
{
protected:
    void SetUp() override
    {
        PanelActions::SetUp();
        m_camera = std::make_unique<RkPhotoDevice>(driver.get(), 0, QStringLiteral("SynthCam_00000000"));
        ASSERT_FALSE(MvDeviceSetManager::getInstance()->setActiveCamera(m_camera.get()).isError());
        driver->liveCalls.clear();
    }
    void TearDown() override
    {
        PanelActions::TearDown();
        m_camera.reset();
        MvProgressIndicator::getInstance()->breakProgress(false);
    }
    QString buttonText() { return ui().thePBAutoSetup->text(); }

    std::unique_ptr<RkPhotoDevice> m_camera;
};

TEST_F(AutoSetup, CancelAsksTheDriverAndTheAbortedReportEndsTheRun)
{
    ui().thePBAutoSetup->click();
    EXPECT_EQ(driver->calibrations, QList<int>{3});
    EXPECT_EQ(driver->liveCalls, QList<bool>{false});
    EXPECT_TRUE(exposure().isAutoSetupRunning());
    EXPECT_EQ(buttonText(), QStringLiteral("Cancel"));
    EXPECT_TRUE(MvProgressIndicator::getInstance()->isRunning());

    ui().thePBAutoSetup->click();
    EXPECT_EQ(driver->breaks, 1);
    EXPECT_EQ(driver->calibrations.size(), 1);
    EXPECT_EQ(buttonText(), QStringLiteral("Cancel"));

    emit driver->signalPhotoDeviceShadingStatus(
        -1, 0, RkAppStatus(RkAppStatus::Warning, 0, "Auto setup aborted!", "MvLumidorDevice::doAutoSetup"));
    EXPECT_EQ(buttonText(), QStringLiteral("Auto setup"));
    EXPECT_FALSE(exposure().isAutoSetupRunning());
    EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
    EXPECT_EQ(driver->liveCalls, (QList<bool>{false, true}));
    // Disconnected: a later completion changes nothing.
    emit driver->signalPhotoDeviceShadingComplete(3);
    EXPECT_EQ(driver->liveCalls.size(), 2);
}

TEST_F(AutoSetup, ProgressCompletionErrorsAndARefusedStart)
{
    ui().thePBAutoSetup->click();
    emit driver->signalPhotoDeviceShadingStatus(40, 3, RkAppStatus());
    EXPECT_EQ(MvProgressIndicator::getInstance()->getProgressValue(), 40.0);
    emit driver->signalPhotoDeviceShadingComplete(1);
    EXPECT_TRUE(exposure().isAutoSetupRunning());
    emit driver->signalPhotoDeviceShadingComplete(3);
    EXPECT_FALSE(exposure().isAutoSetupRunning());
    EXPECT_EQ(buttonText(), QStringLiteral("Auto setup"));

    ui().thePBAutoSetup->click();
    emit driver->signalPhotoDeviceShadingStatus(10, 0, RkAppStatus(RkAppStatus::Error, -5, "failed", "test"));
    EXPECT_FALSE(exposure().isAutoSetupRunning());

    driver->setupStarts = false;
    driver->liveCalls.clear();
    ui().thePBAutoSetup->click();
    EXPECT_FALSE(exposure().isAutoSetupRunning());
    EXPECT_EQ(buttonText(), QStringLiteral("Auto setup"));
    EXPECT_EQ(driver->liveCalls, (QList<bool>{false, true}));
}

} // namespace
