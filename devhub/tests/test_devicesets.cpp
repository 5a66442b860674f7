// Device sets, objectives, calibrations and override parameters in the settings store.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QSettings>
#include <QSignalSpy>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;
using Flags = MvDeviceSetManager::ModifiedFlag;

// Each test starts with the simulated camera created but with no device set and no active camera;
// tests that need a set call createAndActivateBench or create one themselves.
class DeviceSetTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        ASSERT_NE(simCamera(), nullptr);
    }

    // The flags of every emission since the spy began.
    static QList<int> flagsOf(const QSignalSpy& spy)
    {
        // One entry per emission, in order. Flags sent together are one combined number, so
        // comparing with a list checks how many signals came, in which order, and what each one
        // joined.
        QList<int> flags;
        for (const QList<QVariant>& call : spy)
            flags.append(call.at(0).toInt());
        return flags;
    }

    // A client's own key inside a set.
    static void writeClientKey(const QString& set, const QString& value)
    {
        // The key lands at the device sets group, then the set, then Timelapse_parameters. Each
        // beginGroup needs its endGroup, or later keys would be looked up inside the group left
        // open.
        RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
        RkAppSettings::beginGroup(set);
        RkAppSettings::beginGroup(QStringLiteral("Timelapse_parameters"));
        RkAppSettings::setValue(QStringLiteral("Interval"), value);
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
    }

    // A key that does not exist reads as an empty string, so a rename that lost it would fail the
    // comparison.
    static QString readClientKey(const QString& set)
    {
        RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
        RkAppSettings::beginGroup(set);
        RkAppSettings::beginGroup(QStringLiteral("Timelapse_parameters"));
        const QString value = RkAppSettings::value(QStringLiteral("Interval")).toString();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        return value;
    }

    void createAndActivateBench()
    {
        ASSERT_TRUE(m_manager->createDeviceSet(QStringLiteral("Bench"), simCamera()).isOk());
        ASSERT_TRUE(m_manager->activateDeviceSet(QStringLiteral("Bench")).isOk());
    }
};

TEST_F(DeviceSetTest, CreateActivateAndCalibrate)
{
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    ASSERT_TRUE(m_manager->createDeviceSet(QStringLiteral("Bench"), simCamera()).isOk());
    // Creation is announced once with both flags joined, not as two signals.
    EXPECT_EQ(flagsOf(modified), QList<int>{Flags::SetCreated | Flags::SetContentChanged});
    const RkAppStatus again = m_manager->createDeviceSet(QStringLiteral("Bench"), simCamera());
    EXPECT_EQ(again.getMessage(), QStringLiteral("Device set already exists: Bench"));
    EXPECT_EQ(again.getSource(), QStringLiteral("MvDeviceSetManager::createDeviceSet"));

    modified.clear();
    ASSERT_TRUE(m_manager->activateDeviceSet(QStringLiteral("Bench")).isOk());
    ASSERT_EQ(modified.size(), 1);
    // Tests a single bit, because activation may report further changes in the same signal.
    EXPECT_TRUE(modified.first().at(0).toInt() & Flags::SetActivated);
    EXPECT_EQ(m_manager->getActiveDeviceSetName(), QStringLiteral("Bench"));
    EXPECT_EQ(m_manager->getActiveCamera(), simCamera());
    // The name is also kept at the top level of the settings, where a restarted program can find
    // it before a set is active.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Active_device_set")).toString(), QStringLiteral("Bench"));
    EXPECT_EQ(m_manager->getValidDeviceSets(), QStringList{QStringLiteral("Bench")});

    modified.clear();
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("1,25x"), 0.5).isOk());
    ASSERT_TRUE(m_manager->setCurrentObjective(QStringLiteral("1,25x")).isOk());
    // Two calls, two signals, in call order: calibrating an objective does not yet make it the
    // current one.
    EXPECT_EQ(flagsOf(modified), (QList<int>{Flags::CalibrationChanged, Flags::ObjectiveChanged}));
    // The value is per pixel of the live image (mode 2, scale 4) it was measured on: the half-size
    // mode's pixel covers half of one, the full frame's a quarter.
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), 2), 0.5);
    // Traced through the scales: 0.5 / 4 = 0.125 um for one sensor pixel, times 2 for mode 1 gives
    // 0.25, and times 1 for mode 0 leaves 0.125.
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), 1), 0.25);
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), 0), 0.125);
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), -1), 0.5);
    // -1 means that the objective has no entry. An entry marked uncalibrated reads 0 instead, so
    // callers can tell the two apart.
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("40x"), -1), -1.0);
    // Uses the current objective and the live mode: 10 pixels x 0.5 um. Without the
    // setCurrentObjective call above there would be no calibration to apply.
    EXPECT_DOUBLE_EQ(m_manager->getUmForPixels(10), 5.0);
    EXPECT_EQ(m_manager->getCurrentObjective(), QStringLiteral("1,25x"));
}

TEST_F(DeviceSetTest, LiveFramesShownOverACapturedMediumMeasureWithTheLiveCalibration)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    kernel->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    // A manager of its own, with the sink it starts with: frames go to the kernel image.
    MvDeviceSetManager::release();
    // The pointer from SetUp is dead after the release, and the recording sink went with the old
    // manager, so m_seen stays empty in this test.
    m_manager = MvDeviceSetManager::getInstance();
    createAndActivateBench();
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("10x"), 0.325).isOk());
    ASSERT_TRUE(m_manager->setCurrentObjective(QStringLiteral("10x")).isOk());
    RkMediaInfo captured = RkMediaInfo::createImageInfo(QSize(64, 48), 1.0, QStringLiteral("/tmp/captured.tif"));
    // Eight times the live value of 0.325, so measuring with the wrong calibration cannot pass
    // unnoticed.
    captured.setUmPerPixel(2.6, 2.6);
    kernel->setMediaInfo(captured);
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    // The spy starts after the captured medium is set and must stay empty: live frames may change
    // the picture but must not announce a new medium.
    QSignalSpy loaded(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded);

    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    // The camera is in manual mode, so starting live view brings no picture by itself; stepFrames
    // returns how many frames it made.
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return RkShownCalibration::showsLiveFrames(); }));
    // 665 x 0.325 = 216.125 um; with the captured medium's calibration it would be 1729 um.
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(665, 0).width(), 665 * 0.325);
    EXPECT_TRUE(flagsOf(modified).contains(Flags::CalibrationChanged));
    // The captured image stays the medium, with its own calibration.
    EXPECT_EQ(kernel->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString(),
              QStringLiteral("/tmp/captured.tif"));
    EXPECT_EQ(kernel->getMediaInfo().getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(2.6, 2.6));
    EXPECT_TRUE(loaded.isEmpty());

    // A new calibration reaches the frames shown.
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("10x"), 0.25).isOk());
    // 4 x 0.25 = 1.0 um, without another frame: the frame already shown takes the new value at
    // once.
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(4, 0).width(), 1.0);

    // A new picture (a snapshot's review) measures with the medium's until live frames show again.
    kernel->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    // Setting a kernel image from outside the live path ends the state of showing live frames, so
    // one pixel measures 2.6 um again.
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(1, 0).width(), 2.6);
    modified.clear();
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return RkShownCalibration::showsLiveFrames(); }));
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(1, 0).width(), 0.25);
    // Exactly one signal, for the switch from the medium's calibration back to the live one. The
    // list was cleared just before the frame, so earlier signals do not count.
    EXPECT_EQ(flagsOf(modified), QList<int>{Flags::CalibrationChanged});

    // The kernel data is shared by the whole test program. Live view stops first so that frames do
    // not replace the empty image, then picture and medium are reset for later tests.
    m_manager->startLiveVideo(false);
    kernel->setImage(new RKKernelImage);
    kernel->setMediaInfo(RkMediaInfo());
}

TEST_F(DeviceSetTest, SetsAndCalibrationsSurviveProfileReloadAndRestart)
{
    createAndActivateBench();
    // The comma separates list items in an INI value, so this name also tests that a name comes
    // back from the file in one piece.
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("1,25x"), 0.5).isOk());
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("6.3x"), 0.0).isOk());
    ASSERT_TRUE(m_manager->setCurrentObjective(QStringLiteral("1,25x")).isOk());

    // First half: the profile is opened again from the same file while the manager lives on, so it
    // has to read its sets and the current objective anew.
    RkAppSettings::setProfile(new QSettings(profilePath(), QSettings::IniFormat));
    EXPECT_EQ(m_manager->getDeviceSets(), QStringList{QStringLiteral("Bench")});
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), -1), 0.5);
    EXPECT_EQ(m_manager->getCurrentObjective(), QStringLiteral("1,25x"));

    // Second half: a restart. Manager and director are both released, so what is found afterwards
    // can only come from the settings.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    m_manager = MvDeviceSetManager::getInstance();
    createDevices();
    // The new manager is given the set by name: the test reads the saved name and activates it,
    // which restores the current objective too.
    const QString saved = RkAppSettings::value(QStringLiteral("Active_device_set")).toString();
    ASSERT_EQ(saved, QStringLiteral("Bench"));
    ASSERT_TRUE(m_manager->activateDeviceSet(saved).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("1,25x"), -1), 0.5);
    EXPECT_EQ(m_manager->getCurrentObjective(), QStringLiteral("1,25x"));
    // Names stored uncalibrated are listed too, unchanged.
    QStringList names = m_manager->getCalibratedObjectiveNames();
    // Sorted because the order of the names is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("1,25x"), QStringLiteral("6.3x")}));
    // 0 and not -1: the name survived as an entry marked uncalibrated, and 0 stays 0 at any mode's
    // scale.
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("6.3x"), 1), 0.0);
}

TEST_F(DeviceSetTest, RenameKeepsClientKeysAndDeleteClearsTheActiveSet)
{
    createAndActivateBench();
    // The manager knows nothing of this key, so it survives the rename only if the set's whole
    // group is carried over, not just the entries the manager writes itself.
    writeClientKey(QStringLiteral("Bench"), QStringLiteral("5s"));
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("10x"), 0.25).isOk());

    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    ASSERT_TRUE(m_manager->renameDeviceSet(QStringLiteral("Bench"), QStringLiteral("Lab")).isOk());
    // A rename is one signal of its own kind, not a removal followed by a creation, so listeners
    // can keep treating it as the same set.
    EXPECT_EQ(flagsOf(modified), QList<int>{Flags::SetRenamed});
    EXPECT_EQ(m_manager->getDeviceSets(), QStringList{QStringLiteral("Lab")});
    EXPECT_EQ(readClientKey(QStringLiteral("Lab")), QStringLiteral("5s"));
    EXPECT_EQ(m_manager->getActiveDeviceSetName(), QStringLiteral("Lab"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Active_device_set")).toString(), QStringLiteral("Lab"));
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("10x"), -1), 0.25);

    modified.clear();
    ASSERT_TRUE(m_manager->deleteDeviceSet(QStringLiteral("Lab")).isOk());
    EXPECT_EQ(flagsOf(modified), QList<int>{Flags::SetRemoved});
    EXPECT_TRUE(m_manager->getActiveDeviceSetName().isEmpty());
    // The saved name is cleared along with the set; otherwise the next start would ask for a set
    // that no longer exists.
    EXPECT_TRUE(RkAppSettings::value(QStringLiteral("Active_device_set")).toString().isEmpty());
    EXPECT_TRUE(m_manager->getDeviceSets().isEmpty());
}

// With an override on, a value set through the manager is recorded in the set and written to the
// camera again on activation.
TEST_F(DeviceSetTest, OverrideIsWrittenBackWhenTheSetIsActivated)
{
    createAndActivateBench();
    ASSERT_TRUE(m_manager->setOverrideParameter(Driver::Exp, true).isOk());
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Exp, 12.5).isOk());
    // Goes to the device directly, past the manager, so the camera moves to 3.0 while the set
    // still holds 12.5.
    ASSERT_TRUE(m_manager->getActiveCamera()->setCameraParam(Driver::Exp, 3.0).isOk());
    // Makes sure the camera really left 12.5; otherwise the check after activation would prove
    // nothing.
    ASSERT_EQ(m_manager->getCameraParam(Driver::Exp).toDouble(), 3.0);
    // Activating the set that is already active is not skipped: it applies the recorded values
    // again.
    ASSERT_TRUE(m_manager->activateDeviceSet(QStringLiteral("Bench")).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getCameraParam(Driver::Exp).toDouble(), 12.5);

    // Without the override the value is not kept.
    ASSERT_TRUE(m_manager->setOverrideParameter(Driver::Exp, false).isOk());
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Exp, 7.0).isOk());
    // Switching the override on again does not record the camera's present 7.0. The set still
    // holds 12.5 from the first round, which shows that switching it off keeps the recorded value.
    ASSERT_TRUE(m_manager->setOverrideParameter(Driver::Exp, true).isOk());
    ASSERT_TRUE(m_manager->activateDeviceSet(QStringLiteral("Bench")).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getCameraParam(Driver::Exp).toDouble(), 12.5);
}

struct NameCase
{
    // Names the case in a failure message, which the tested name could not do when it is empty.
    const char* label;
    QString name;
    const char* message;
};

TEST_F(DeviceSetTest, BadNamesAndUnknownSetsAreRefused)
{
    // Set names become settings groups, where a slash separates levels, so such a name would end
    // up as a group inside another.
    const NameCase creations[] = {
        {"empty", QString(), "Invalid device set name"},
        {"slash", QStringLiteral("a/b"), "Invalid device set name"},
        {"backslash", QStringLiteral("a\\b"), "Invalid device set name"},
    };
    for (const NameCase& c : creations) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(m_manager->createDeviceSet(c.name, simCamera()).getMessage(), QLatin1String(c.message));
    }
    EXPECT_EQ(m_manager->createDeviceSet(QStringLiteral("Bench"), nullptr).getMessage(), QStringLiteral("No device"));
    EXPECT_EQ(m_manager->deleteDeviceSet(QStringLiteral("Nope")).getMessage(),
              QStringLiteral("Unknown device set: Nope"));
    EXPECT_EQ(m_manager->renameDeviceSet(QStringLiteral("Nope"), QStringLiteral("X")).getMessage(),
              QStringLiteral("Unknown device set: Nope"));
    // Objective names are settings keys as well and fall under the same rule.
    EXPECT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("a/b"), 1.0).isError());
    // Deleting an unknown calibration is an error, whereas reading one just gives -1.
    EXPECT_TRUE(m_manager->deleteMeasurementCalibration(QStringLiteral("4x")).isError());

    ASSERT_TRUE(m_manager->createDeviceSet(QStringLiteral("Bench"), simCamera()).isOk());
    ASSERT_TRUE(m_manager->createDeviceSet(QStringLiteral("Lab"), simCamera()).isOk());
    // A rename onto an existing name is refused, so the two sets are neither merged nor
    // overwritten.
    EXPECT_EQ(m_manager->renameDeviceSet(QStringLiteral("Bench"), QStringLiteral("Lab")).getMessage(),
              QStringLiteral("Device set already exists: Lab"));
    // A set whose camera is gone cannot be activated.
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    // Written straight into the settings, since the manager takes a device and not a name: the set
    // now refers to a camera that does not exist.
    RkAppSettings::beginGroup(QStringLiteral("Lab"));
    RkAppSettings::setValue(QStringLiteral("Camera"), QStringLiteral("Gone"));
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    EXPECT_EQ(m_manager->activateDeviceSet(QStringLiteral("Lab")).getMessage(),
              QStringLiteral("Device set is not valid: Lab"));
    // Lab is left out although its entry is still in the settings: valid means that the set's
    // camera is present.
    EXPECT_EQ(m_manager->getValidDeviceSets(), QStringList{QStringLiteral("Bench")});
}

TEST_F(DeviceSetTest, CalibrationsWithoutActiveSetStandApart)
{
    // No set is active yet, so the value goes to a place outside the sets and must not show up in
    // a set activated later.
    ASSERT_TRUE(m_manager->setMeasurementCalibration(QStringLiteral("4x"), 2.0).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("4x"), -1), 2.0);
    createAndActivateBench();
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("4x"), -1), -1.0);
    // The new set has no calibrated current objective, and lengths then read 0 rather than a
    // negative number.
    EXPECT_EQ(m_manager->getUmForPixels(10), 0.0);
    ASSERT_TRUE(m_manager->deleteDeviceSet(QStringLiteral("Bench")).isOk());
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("4x"), 2), 2.0);
    // The value also kept its mode: 2.0 um per live pixel at scale 4 gives 2.0 / 4 = 0.5 um for a
    // full-frame pixel.
    EXPECT_DOUBLE_EQ(m_manager->getMeasurementCalibration(QStringLiteral("4x"), 0), 0.5);
    ASSERT_TRUE(m_manager->deleteMeasurementCalibration(QStringLiteral("4x")).isOk());
    EXPECT_TRUE(m_manager->getCalibratedObjectiveNames().isEmpty());
}

TEST_F(DeviceSetTest, ModesRatiosAndColourChoices)
{
    // An active camera is enough for these lists; no device set is needed.
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    using Ratio = MvDeviceSetManager::eAspectRatio;
    // Modes 0 (snapshot, other), 1 (snapshot, live, video) and 2 (live, video, other), all 4:3.
    EXPECT_EQ(m_manager->getRatioToModeList(RkPhotoDevice::ModeSnapshot),
              (QList<QPair<int, int>>{{Ratio::Ratio4to3, 0}, {Ratio::Ratio4to3, 1}, {Ratio::RatioAll, 0},
                                       {Ratio::RatioAll, 1}}));
    EXPECT_EQ(m_manager->getResolutionTypes(RkPhotoDevice::ModeLive),
              (QList<QPair<QString, int>>{{QStringLiteral("1280 x 960"), 1}, {QStringLiteral("640 x 480"), 2}}));
    EXPECT_EQ(m_manager->getResolutionSizes(RkPhotoDevice::ModeOther).size(), 2);

    const QMap<QString, int> matrix = m_manager->getColorMatrixModes();
    // The maps lead from the text shown to the parameter's value. -1 as fallback keeps a missing
    // name apart from the valid value 0.
    EXPECT_EQ(matrix.value(QStringLiteral("From white balance"), -1), 0);
    EXPECT_EQ(matrix.value(QStringLiteral("From illumination"), -1), 1);
    EXPECT_EQ(m_manager->getColorTemperatureModes().value(QStringLiteral("5000K"), -1), 2);
    EXPECT_EQ(m_manager->getColorSpaceModes().size(), 2);

    // Size follows the mode: the live mode 2 reads 640 x 480, and switching to mode 1 changes it
    // without writing Size itself.
    EXPECT_EQ(m_manager->getCameraParam(Driver::Size).toSize(), QSize(640, 480));
    ASSERT_TRUE(m_manager->setCameraParam(Driver::Mode, 1).isOk());
    EXPECT_EQ(m_manager->getCameraParam(Driver::Size).toSize(), QSize(1280, 960));
    // Missing parameters read invalid and are refused.
    EXPECT_FALSE(m_manager->getCameraParam(Driver::Cooling).isValid());
    EXPECT_TRUE(m_manager->setCameraParam(Driver::Cooling, 1).isError());
}

// Uses no fixture, so it gets the manager itself and has to release it at the end.
TEST(RatioList, ModesOfOtherShapesListUnderAllOnly)
{
    // Checked through a plain driver: 16:9 within 2 %, 16:10, and a 5:4 shape that fits none.
    class ShapedDriver : public RkPhotoDeviceDriver
    {
    public:
        QList<QPair<QSize, int>> getResolutionSizes(int, int) override
        {
            // 1920 / 1080 = 1.778 is 16:9, and 1910 / 1080 = 1.769 lies about 0.5 % below it. 1280
            // / 800 = 1.6 is 16:10. 1280 / 1024 = 1.25 is some 6 % short of 4:3 and so matches no
            // ratio.
            return {{QSize(1920, 1080), 0}, {QSize(1910, 1080), 1}, {QSize(1280, 800), 2}, {QSize(1280, 1024), 3}};
        }
        bool activateDevice(int, bool, const QString&) override { return true; }
    };
    // Declared before the device that points to it, so it is destroyed after it.
    ShapedDriver driver;
    RkPhotoDevice device(&driver, 0, QStringLiteral("Shaped"));
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    ASSERT_TRUE(manager->setActiveCamera(&device).isOk());
    using Ratio = MvDeviceSetManager::eAspectRatio;
    EXPECT_EQ(manager->getRatioToModeList(RkPhotoDevice::ModeAll),
              (QList<QPair<int, int>>{{Ratio::Ratio16to9, 0}, {Ratio::Ratio16to9, 1}, {Ratio::Ratio16to10, 2},
                                       {Ratio::RatioAll, 0}, {Ratio::RatioAll, 1}, {Ratio::RatioAll, 2},
                                       {Ratio::RatioAll, 3}}));
    // The manager still has the local device as its active camera, so it is released before device
    // and driver go out of scope.
    MvDeviceSetManager::release();
}

} // namespace
} // namespace devhubtest
