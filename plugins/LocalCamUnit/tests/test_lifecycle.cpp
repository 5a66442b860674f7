/*
 * Follows a driver from enumeration through activation, exposure changes and events to
 * deactivation and destruction, checking what the SDK holds on the way. The fixture owns the
 * driver in m_driver; resetting it closes the camera and gives the SDK session back, which the
 * tests with a second or a new driver build on. Exposure announcements and camera events are
 * posted, so their spies have a count only after waitFor or processEvents has run the event loop.
 * Settings that the driver reads when it starts have to be written before the first use of
 * driver().
 */
#include "common/base/filelogger.h"
#include "lumidorevents.h"
#include "rkappsettings.h"
#include "rkserviceapilog.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

using namespace localcamtest;

namespace {

using Lifecycle = SynthCamDriverTest;

TEST_F(Lifecycle, EnumerationListsTheSyntheticCamera)
{
    const QMap<QString, int> devices = driver().enumeratePhotoDevices();
    EXPECT_EQ(devices, (QMap<QString, int>{{QStringLiteral("SynthCam_00000000"), 0}}));
    EXPECT_EQ(driver().getParamValueCopy(0, 0).toString(), QStringLiteral("SynthCam"));
    EXPECT_EQ(driver().getParamValueCopy(0, 1).toString(), QStringLiteral("00000000"));
    EXPECT_EQ(driver().getParamValueCopy(0, 2).toString(), QStringLiteral("SynthCam"));
}

TEST_F(Lifecycle, ActivationInitialisesTheCamera)
{
    script(); // records the writes the camera cannot read back
    driver().enumeratePhotoDevices();
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    ASSERT_TRUE(driver().activateDevice(0, true, QString()));
    // One from the initialisation, one from the restore of the camera's settings.
    EXPECT_EQ(changed.count(), 2);
    // These checks read the SDK and not the driver's parameters, so a value that was stored but
    // never sent would fail.
    EXPECT_EQ(sdkInt(ParameterIdImageProcessingOutputFifoSize), 1);
    EXPECT_EQ(sdkInt(ParameterIdExposureControlExposureLimits), 150000);
    EXPECT_EQ(sdkDoubles(ParameterIdExposureControlRoi, 4), (std::vector<double>{0.0, 0.0, 1.0, 1.0}));
    // This parameter cannot be read back, so the recorded writes are searched for it. The |= keeps
    // a match once it is found, whatever is written afterwards.
    bool ctrlModeWritten = false;
    for (const auto& write : script().writes())
        ctrlModeWritten |= write.id == ParameterIdImageProcessingContNoiseFilterCtrlMode && write.values == std::vector<double>{1};
    EXPECT_TRUE(ctrlModeWritten);
    const std::vector<double> matrix = sdkDoubles(ParameterIdImageProcessingColorMatrix, 9);
    // Each row of three adds up to 1, for example 1.796 - 0.7 - 0.096, so a neutral grey stays
    // grey after the colour correction.
    const double expected[9] = {1.796, -0.7, -0.096, -0.784, 1.784, 0.0, 0.0, -0.2, 1.2};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(matrix[size_t(i)], expected[i], 1e-9) << i;

    QList<int> live;
    for (const auto& type : driver().getResolutionTypes(0, RkPhotoDevice::ModeLive))
        live.append(type.second);
    EXPECT_EQ(live, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // Snapshots offer one type more than live view, number 7.
    QList<int> snapshot;
    for (const auto& type : driver().getResolutionTypes(0, RkPhotoDevice::ModeSnapshot))
        snapshot.append(type.second);
    EXPECT_EQ(snapshot, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(driver().getParamName(0, 19), QStringLiteral("Mode"));
    EXPECT_EQ(driver().getParamName(0, 20), QStringLiteral("Mode"));
    // Parameters 19 and 20 share one name and one range, whose eight entries match the number of
    // snapshot types.
    EXPECT_EQ(driver().getParamRange(0, 19), driver().getParamRange(0, 20));
    EXPECT_EQ(driver().getParamRange(0, 19).size(), 8);
    EXPECT_EQ(driver().getCameraParam(0, 23).toSize(), QSize(1920, 1080));
}

// The parameter is in milliseconds and the SDK value in microseconds, so 12.5 becomes 12500. The
// SDK has the value when the call returns, but the signal must not come before one exposure of
// 12.5 ms, 12500000 ns, has passed. The timer starts before the call, so the time spent in the
// call counts too.
TEST_F(Lifecycle, ExposureChangeIsAnnouncedAfterItTookEffect)
{
    activate();
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    QSignalSpy exposure(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceExposureChanged);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(driver().setCameraParam(0, 8, 12.5).isOk());
    EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 12500);
    EXPECT_EQ(exposure.count(), 0) << "posted, not sent";
    ASSERT_TRUE(waitFor([&] { return exposure.count() == 1; }));
    EXPECT_GE(timer.nsecsElapsed(), qint64(12500000));
    EXPECT_EQ(exposure.at(0).at(0).toDouble(), 12.5);
    EXPECT_EQ(changed.count(), 2) << "one for the store, one for the event";
}

// The camera panel's sliders call this in the GUI thread: it must not wait out the exposure.
TEST_F(Lifecycle, ExposureChangeDoesNotHoldUpTheCaller)
{
    activate();
    QSignalSpy exposure(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceExposureChanged);
    QElapsedTimer timer;
    timer.start();
    // With an exposure of 1000 ms, a call that waited it out could not return in under 1000 ms.
    EXPECT_TRUE(driver().setCameraParam(0, 8, 1000.0).isOk());
    const qint64 returnedAfter = timer.elapsed();
    EXPECT_LT(returnedAfter, 1000) << "the call slept for the exposure";
    // A second change before the first is announced: only the newest value is announced.
    EXPECT_TRUE(driver().setCameraParam(0, 8, 20.0).isOk());
    ASSERT_TRUE(waitFor([&] { return exposure.count() == 1; }));
    EXPECT_EQ(exposure.at(0).at(0).toDouble(), 20.0);
    // 1500 ms is longer than the replaced exposure, so an announcement still pending for it would
    // arrive within this wait.
    EXPECT_FALSE(waitFor([&] { return exposure.count() > 1; }, 1500))
        << "the superseded 1000 ms announcement came after all";
}

TEST_F(Lifecycle, ActivationOfUnknownOrOtherIndices)
{
    activate();
    // A failed activation must leave the open camera as it was.
    EXPECT_FALSE(driver().activateDevice(5, true, QString()));
    EXPECT_EQ(driver().getActiveDevice(), 0);
    driver().enumeratePhotoDevices();
    EXPECT_TRUE(driver().activateDevice(0, false, QStringLiteral("Set")));
    // -1 stands for no active device, since 0 is a valid index.
    EXPECT_EQ(driver().getActiveDevice(), -1);
    ASSERT_TRUE(driver().activateDevice(0, true, QStringLiteral("Set")));
    EXPECT_EQ(driver().getDeviceSetName(), QStringLiteral("Set"));
    EXPECT_FALSE(driver().activateDevice(3, false, QStringLiteral("Other"))) << "never enumerated";
    driver().deactivateCurrentDevice();
    EXPECT_EQ(handle(), nullptr);
    EXPECT_TRUE(driver().getDevicesWithParams().isEmpty());
}

// Index 3 was enumerated but is not the open camera. Turning it off therefore succeeds, unlike the
// unknown index in the test above, and must leave the handle of camera 0 untouched.
TEST_F(Lifecycle, DeactivatingAnotherIndexOnlyForgetsTheSetName)
{
    script().replaceGuids = true;
    script().guids = {QByteArray("SynthCam::SynthCam::00000000"), QByteArray("TestCam::M::3")};
    driver().enumeratePhotoDevices();
    ASSERT_TRUE(driver().activateDevice(0, true, QStringLiteral("Set")));
    const Vexcam_CameraHandle open = handle();
    EXPECT_TRUE(driver().activateDevice(3, false, QStringLiteral("Set")));
    EXPECT_EQ(handle(), open);
    EXPECT_EQ(driver().getActiveDevice(), 0);
    EXPECT_TRUE(driver().getDeviceSetName().isEmpty());
    EXPECT_EQ(script().closeCalls, 0);
    // The close count goes from 0 to 1 here, which shows that the deactivation above closed
    // nothing.
    m_driver.reset();
    EXPECT_EQ(script().closeCalls, 1) << "destruction closes the open camera";
}

TEST_F(Lifecycle, ServiceModeLogsTheSdkCallsIntoTheDataFolder)
{
    setSetting(QStringLiteral("ServiceMode"), true);
    const QString log = RkAppSettings::getAppDataPath() + QStringLiteral("/Vexcam.log");
    // The service-mode text names this file, its older file and the SDK's limit.
    EXPECT_EQ(RkServiceApiLog::filePath(), log);
    EXPECT_EQ(RkServiceApiLog::olderFilePath().toStdString(), FileLogger::olderFileName(log.toStdString()));
    EXPECT_EQ(static_cast<uint64_t>(RkServiceApiLog::kSizeLimit), FileLogger::kDefaultSizeLimit);
    // Without this, a log from an earlier run would satisfy the check for its existence.
    QFile::remove(log);
    driver().enumeratePhotoDevices();
    m_driver.reset();
    EXPECT_TRUE(QFile::exists(log));
    // The logger file name is set without a camera handle and so holds for the whole SDK; it is
    // reset so that later tests do not go on writing to the log.
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, nullptr);
}

TEST_F(Lifecycle, SecondDriverReportsTheSdkAlreadyInitialised)
{
    activate();
    StatusRecorder recorder;
    auto second = std::make_unique<MvLumidorDevice>();
    const QList<RkAppStatus> errors = StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::MvLumidorDevice"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().getMessage(), QStringLiteral("MvLumidoor device error"));
    EXPECT_EQ(errors.first().getCode(), -1);
    // The SDK's own code sits two causes deep, below the device error and the call error.
    EXPECT_EQ(errors.first().getFirstCause().getFirstCause().getCode(), -501);
    EXPECT_EQ(second->getDriverName(), QStringLiteral("Vex"));
    // The second driver did not get the SDK session, so its destruction must not end it for the
    // first one.
    second.reset();
    // The SDK session is the first driver's: its camera still answers.
    EXPECT_TRUE(driver().setCameraParam(0, 8, 1.5).isOk());
    EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 1500);
}

TEST_F(Lifecycle, DestroyingAnOpenDriverReleasesTheSdk)
{
    activate();
    m_driver.reset();
    // The SDK is free again: a new driver initialises it without an error.
    StatusRecorder recorder;
    // The fixture makes a new driver here, after the recorder has started, so an error in its
    // constructor would be caught.
    activate();
    EXPECT_TRUE(StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::MvLumidorDevice")).isEmpty());
}

TEST_F(Lifecycle, EventsOfTheTableReachTheirSignals)
{
    activate();
    QSignalSpy shading(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceShadingStatus);
    QSignalSpy complete(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceShadingComplete);
    QSignalSpy removed(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected);
    // The three events are posted the way other threads would do it. Qt delivers them in this
    // order, so the finished job is handled while the camera is still open, before the removal
    // closes it.
    QCoreApplication::postEvent(&driver(), new ShadingStatusEvent(40, 12, RkAppStatus()));
    QCoreApplication::postEvent(&driver(), new LumidorValueEvent<JobResult>(EventJobFinished, JobResult{3, true}));
    QCoreApplication::postEvent(&driver(), new LumidorValueEvent<int>(EventCameraRemoved, 0));
    processEvents();
    ASSERT_EQ(shading.count(), 1);
    EXPECT_EQ(shading.at(0).at(0).toInt(), 40);
    ASSERT_EQ(complete.count(), 1);
    // The camera's settings group joins model and serial without the underscore of the listed
    // name. The group has to be left again, or later reads would look inside it.
    RkAppSettings::beginGroup(QStringLiteral("LumidorCamera/SynthCam00000000"));
    EXPECT_TRUE(RkAppSettings::value(QStringLiteral("AutoSetupDone"), false).toBool());
    RkAppSettings::endGroup();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(driver().getCameraHandle(), nullptr);
    EXPECT_EQ(driver().getActiveDevice(), -1);
}

} // namespace
