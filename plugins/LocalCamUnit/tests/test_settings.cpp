// The open camera's values in the profile: stored, restored, reset to defaults and following the
// application-wide camera keys and profile changes.
#include "lumidorglobals.h"
#include "mvdevicesetmanager.h"
#include "previewtaker.h"
#include "shadingfixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <string>

using namespace localcamtest;
using Driver = RkPhotoDeviceDriver;

namespace {

class CameraSettings : public TestCamJobTest
{
protected:
    static QVariant stored(const QString& group, const char* key) { return cameraSetting(group, key); }
    double param(int id) { return driver().getParamValueCopy(m_index, id).toDouble(); }
    bool set(int id, const QVariant& value) { return driver().setCameraParam(m_index, id, value).isOk(); }
};

TEST_F(CameraSettings, StoredInTheCameraGroupAndRestored)
{
    open(smallSetup("VORIN", "1234"), QString(), true, QStringLiteral("VORIN_1234"));
    ASSERT_TRUE(set(Driver::AutoExp, false));
    ASSERT_TRUE(set(Driver::Exp, 12.5));
    ASSERT_TRUE(set(Driver::Gamma, 0.8));
    QSignalSpy valueSet(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet);
    // The changed keys arrive in one later signal, not during the store call, so the test has to
    // wait for it; signalValueSet must stay silent for the whole store.
    QSignalSpy modified(RkAppSettings::getInstance(), &RkAppSettings::signalValuesModified);
    driver().storeCameraSettings();
    EXPECT_EQ(valueSet.count(), 0);
    // The store's batched report lists the keys in the order they were written.
    ASSERT_TRUE(modified.wait(5000));
    QStringList written = modified.last().at(0).toStringList();
    // Drops whatever the batch lists before the last "Exp", the first key of a store. The search
    // compares whole entries, so "AutoExp" does not match.
    written = written.mid(written.lastIndexOf(QStringLiteral("Exp")));
    const QStringList order{"Exp", "Gain", "RGain", "GGain", "BGain", "AutoExp", "Gamma", "Sat", "Contrast", "RCorr",
                            "GCorr", "BCorr", "BlackLevel", "Mode", "Sharpen", "HighDynamic", "NoiseReduction",
                            "TargetBr", "ColorMatrixMode", "Illumination", "FastCapture", "Rotation", "Mirror",
                            "ColorSkew", "BlackShadingTime", "BlackShadingOn", "WhiteShadingTime", "WhiteShadingOn",
                            "AutoSetupDone"};
    QStringList expected;
    // Keeps the reference order but only the keys really written, since a camera need not have all
    // 29. A key missing from the reference list or written out of turn still fails the comparison;
    // a key that was not written passes it, which is why a minimum count follows.
    std::copy_if(order.begin(), order.end(), std::back_inserter(expected),
                 [&written](const QString& key) { return written.contains(key); });
    EXPECT_EQ(written, expected);
    EXPECT_GE(written.size(), 20) << written.join(' ').toStdString();
    // The parameter is in milliseconds, the stored value in whole microseconds as an unsigned
    // number: 12.5 becomes 12500u.
    EXPECT_EQ(stored(QStringLiteral("VORIN1234"), "Exp"), QVariant(12500u));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("VORIN1234"), "Gamma").toDouble(), 0.8);
    EXPECT_EQ(stored(QStringLiteral("VORIN1234"), "AutoExp").toBool(), false);
    EXPECT_TRUE(stored(QStringLiteral("VORIN1234"), "AutoSetupDone").toBool());
    // Keys for every element and for the shading of this camera.
    for (const char* key : {"Gain", "RGain", "GGain", "BGain", "RCorr", "GCorr", "BCorr", "Sat", "Contrast", "Mode",
                            "BlackShadingOn", "BlackShadingTime", "WhiteShadingOn", "WhiteShadingTime"})
        EXPECT_TRUE(stored(QStringLiteral("VORIN1234"), key).isValid())
            << key;
    EXPECT_TRUE(profileBytes().contains("VORIN1234")) << "synced to the file";

    // Moves both values away from the stored ones, so that finding 12.5 and 0.8 again can only
    // come from the restore.
    ASSERT_TRUE(set(Driver::Exp, 3.0));
    ASSERT_TRUE(set(Driver::Gamma, 1.0));
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    driver().restoreCameraSettings();
    // One signal covers the whole restore, however many parameters it sets.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(param(Driver::Exp), 12.5);
    EXPECT_DOUBLE_EQ(param(Driver::Gamma), 0.8);
    EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 12500);
}

TEST_F(CameraSettings, HighDynamicRangeStoresTheValuesBeforeIt)
{
    open(smallSetup());
    ASSERT_TRUE(set(Driver::AutoExp, false));
    ASSERT_TRUE(set(Driver::Gamma, 0.7));
    ASSERT_TRUE(set(Driver::Contrast, 0.2));
    ASSERT_TRUE(set(Driver::RGBCorr, QVariantList{0.1, 0.2, 0.3}));
    // From here the driver reports a changed gamma, so a store that simply read the current
    // parameters would lose the user's 0.7. The stored keys must hold the values from before the
    // switch, next to HighDynamic itself as 1.
    ASSERT_TRUE(set(Driver::HighDynamic, 1));
    ASSERT_NE(param(Driver::Gamma), 0.7) << "high dynamic range neutralises gamma";
    driver().storeCameraSettings();
    const QString group = QStringLiteral("TestCam12345");
    EXPECT_DOUBLE_EQ(stored(group, "Gamma").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(stored(group, "Contrast").toDouble(), 0.2);
    EXPECT_FALSE(stored(group, "AutoExp").toBool());
    EXPECT_DOUBLE_EQ(stored(group, "RCorr").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(stored(group, "BCorr").toDouble(), 0.3);
    EXPECT_EQ(stored(group, "HighDynamic").toInt(), 1);
}

// A value of the CameraCooling key and the ventilation the driver must derive from it.
struct CoolingCase
{
    int level;
    int ventilation;
};

class CoolingFollows : public CameraSettings, public ::testing::WithParamInterface<CoolingCase>
{
};

TEST_P(CoolingFollows, TheCameraCoolingKey)
{
    const CoolingCase& c = GetParam();
    script().present = {ParameterIdCameraFeaturesCooling, ParameterIdCameraFeaturesVentilation};
    // Both keys are written before the camera opens, so the first checks cover what opening takes
    // from the settings; the slot calls further down cover changes while it is open.
    setSetting(QStringLiteral("CameraCooling"), c.level);
    setSetting(QStringLiteral("CameraMinimizeGain"), true);
    open(smallSetup());
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::Cooling).toInt(), c.level);
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::Ventilation).toInt(), c.ventilation);
    EXPECT_TRUE(driver().isMinimizeGain());

    // Picks a level that flips the ventilation: case {0, 0} goes to level 2 with ventilation 1,
    // case {3, 1} to level 0 with ventilation 0.
    driver().slotSettingsValueSet(QStringLiteral("CameraCooling"), 2 - c.ventilation * 2);
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::Cooling).toInt(), 2 - c.ventilation * 2);
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::Ventilation).toInt(), 1 - c.ventilation);
    driver().slotSettingsValueSet(QStringLiteral("CameraMinimizeGain"), false);
    EXPECT_FALSE(driver().isMinimizeGain());
}

INSTANTIATE_TEST_SUITE_P(Levels, CoolingFollows, ::testing::Values(CoolingCase{0, 0}, CoolingCase{3, 1}),
                         [](const ::testing::TestParamInfo<CoolingCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(CameraSettings, ColorSpaceKeySetsTheParameter)
{
    open(smallSetup());
    if (!driver().hasParam(m_index, Driver::ColorSpace))
        GTEST_SKIP() << "the test camera offers no colour spaces";
    const QList<QPair<QString, QVariant>> choices = driver().getParamRange(m_index, Driver::ColorSpace);
    ASSERT_FALSE(choices.isEmpty());
    // The value is taken from the range the driver offers, so the test does not depend on which
    // colour spaces the camera has.
    const QVariant last = choices.last().second;
    driver().slotSettingsValueSet(QStringLiteral("ColorSpace"), last);
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::ColorSpace), last);
}

TEST_F(CameraSettings, NewCameraGetsItsTypeDefaultsAndAWaitedSetup)
{
    // The default has to be in the settings before the camera opens, because opening is what
    // applies it.
    setSetting(QStringLiteral("LumidorCamera/defaults/Sharpen"), 0.3);
    setLight(1.0, 0.6);
    MvDeviceSetManager::getInstance()->theAutoSetupDone = 0;
    open(smallSetup(), QString(), false);
    // The restore waited for the setup; its end reaches the GUI thread next.
    EXPECT_FALSE(theShadingRunning.load());
    ASSERT_TRUE(waitForFinalReport());
    EXPECT_TRUE(m_reports.back().status.isOk()) << qPrintable(m_reports.back().status.getMessage());
    EXPECT_EQ(m_completions, std::vector<int>{3});
    EXPECT_TRUE(driver().getParamValueCopy(m_index, Driver::AutoExp).toBool());
    EXPECT_DOUBLE_EQ(param(Driver::Sharpen), 0.3) << "the type's default";
    EXPECT_TRUE(driver().isAutoSetupDone());
    EXPECT_EQ(int(MvDeviceSetManager::getInstance()->theAutoSetupDone), 1);

    // Done once: the next activation runs none.
    m_reports.clear();
    // The reports were cleared just before, and the events are processed for a while afterwards,
    // so a setup started by this activation would show up in the list.
    ASSERT_TRUE(driver().activateDevice(m_index, true, QString()));
    processEvents(100);
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(CameraSettings, WhiteShadingStateComesBackAsStored)
{
    open(smallSetup());
    const QDateTime time = QDateTime::currentDateTime().addDays(-2);
    // Settings are written with the full key, including "LumidorCamera/", while stored() takes the
    // camera's group alone.
    const QString group = QStringLiteral("LumidorCamera/TestCam12345/");
    setSetting(group + QStringLiteral("WhiteShadingOn"), false);
    setSetting(group + QStringLiteral("WhiteShadingTime"), time);
    driver().restoreCameraSettings();
    EXPECT_FALSE(driver().getParamValueCopy(m_index, Driver::WhiteShadingOn).toBool());
    // Compared in whole seconds, so milliseconds lost on the way through the settings do not
    // matter.
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime().toSecsSinceEpoch(),
              time.toSecsSinceEpoch());
}

TEST_F(CameraSettings, ResetPutsGroupsBackInFlagOrder)
{
    open(smallSetup());
    ASSERT_TRUE(set(Driver::AutoExp, false));
    ASSERT_TRUE(set(Driver::Exp, 7.0));
    ASSERT_TRUE(set(Driver::Gain, 2.0));
    ASSERT_TRUE(set(Driver::BlackLevel, 0.1));
    ASSERT_TRUE(set(Driver::TargetBr, 0.3));
    ASSERT_TRUE(set(Driver::RGBGain, QVariantList{1.2, 1.0, 0.8}));
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    // Forgets the writes of the set() calls above; the order check below must see the reset's
    // writes only.
    script().clearWrites();
    QElapsedTimer timer;
    timer.start();
    // 30 is 2 + 4 + 8 + 16, so all four groups named below are reset in one call.
    driver().resetDeviceSettings(-1, 30);
    EXPECT_GE(timer.elapsed(), 100) << "the pause of the exposure group";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(param(Driver::Exp), driver().getParamDefault(m_index, Driver::Exp).toDouble());
    EXPECT_DOUBLE_EQ(param(Driver::Gain), driver().getParamDefault(m_index, Driver::Gain).toDouble());
    EXPECT_DOUBLE_EQ(param(Driver::BlackLevel), driver().getParamDefault(m_index, Driver::BlackLevel).toDouble());

    // First writes seen at the camera: exposure, target and gain (2), colour gains (8), black
    // level (4); the target and exposure of 16 are at their defaults by then.
    const std::vector<uint32_t> watched = {ParameterIdImageCaptureExposureTimeUsec,
                                           ParameterIdExposureControlBrightnessPercentage, ParameterIdImageCaptureGain,
                                           ParameterIdImageProcessingWhiteBalance, ParameterIdImageProcessingBlackBalance};
    // Keeps the first write of each watched parameter and skips repeats: exposure, gain, exposure
    // counts as exposure, gain. The watched list is also the expected order, so a parameter that
    // is never written fails as well. Colour gains come before black level, although their flag is
    // the higher one.
    std::vector<uint32_t> order;
    for (const ScriptedVexcam::Write& write : script().writes()) {
        if (std::count(watched.begin(), watched.end(), write.id) &&
            std::count(order.begin(), order.end(), write.id) == 0)
            order.push_back(write.id);
    }
    const std::vector<uint32_t> expected = watched;
    EXPECT_EQ(order, expected);
}

TEST_F(CameraSettings, WrongStoredValuesAreRefusedOneByOne)
{
    open(smallSetup());
    const QString group = QStringLiteral("LumidorCamera/TestCam12345/");
    // Two kinds of bad value: text where a number belongs, which is logged as a wrong type, and a
    // mode of the right type that the camera refuses. Contrast is valid and shows that the restore
    // carries on past the others.
    setSetting(group + QStringLiteral("Exp"), QStringLiteral("abc"));
    setSetting(group + QStringLiteral("Mode"), 99);
    setSetting(group + QStringLiteral("Gamma"), QStringLiteral("x"));
    setSetting(group + QStringLiteral("Contrast"), 0.25);
    // Read before the restore, as a refused key must leave the current value alone.
    const double exposure = param(Driver::Exp);
    const int mode = driver().getParamValueCopy(m_index, Driver::Mode).toInt();
    const double gamma = param(Driver::Gamma);
    driver().restoreCameraSettings();
    EXPECT_DOUBLE_EQ(param(Driver::Exp), exposure);
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::Mode).toInt(), mode);
    EXPECT_DOUBLE_EQ(param(Driver::Gamma), gamma);
    EXPECT_DOUBLE_EQ(param(Driver::Contrast), 0.25) << "the other keys restored";
    EXPECT_GE(loggedWith(QStringLiteral("wrong type")).size(), 2);
    EXPECT_EQ(loggedWith(QStringLiteral("with value 99")).size(), 1) << "the mode refused by the camera";
}

TEST_F(CameraSettings, ProfileChangeStoresRestoresAndRestartsLiveView)
{
    open(smallSetup());
    PreviewTaker taker;
    ASSERT_TRUE(driver().setLiveVideo(m_index, true, &taker, nullptr));
    ASSERT_TRUE(set(Driver::Exp, 4.0));
    // Both spies start after live view is running, so its start is not counted.
    QSignalSpy state(&driver(), &Driver::signalPhotoDeviceStateChanged);
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    driver().slotSettingsProfileAboutToChange();
    EXPECT_EQ(stored(QStringLiteral("TestCam12345"), "Exp"), QVariant(4000u));
    // Stands for the new profile's content: 4.0 was just stored as 4000, and 6000 must come back
    // as 6.0.
    setSetting(QStringLiteral("LumidorCamera/TestCam12345/Exp"), 6000u);
    driver().slotSettingsProfileChanged();
    EXPECT_DOUBLE_EQ(param(Driver::Exp), 6.0);
    EXPECT_EQ(state.count(), 0) << "stopped and started with the signals blocked";
    EXPECT_EQ(changed.count(), 1) << "only the restore's own report";
    EXPECT_TRUE(driver().getParamValueCopy(m_index, Driver::CamState).toInt() & Driver::StateLive);
    // Counted after the restart, so only frames that arrive from now on satisfy the wait.
    const long frames = taker.frames;
    EXPECT_TRUE(waitFor([&] { return taker.frames > frames; })) << "the same receiver gets frames again";
    // The driver was given a pointer to the local receiver, so live view is stopped before the
    // receiver goes out of scope.
    driver().setLiveVideo(m_index, false, nullptr, nullptr);
}

} // namespace
