// Shading calibration through the manager, reported by the active device.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;

// Runs shading calibrations through m_manager on the simulated camera and judges them by two
// signals of its RkPhotoDevice. Each status report carries a progress value that turns to -1 in
// the final report, then the remaining time, then an RkAppStatus. The completion signal is
// expected after a successful run, but not after a break or an error. Tests on ShadingTest start
// with the camera already active, while those on DevHubTest put a script in place first and create
// the devices themselves.
class ShadingTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    }
};

// Pairs a calibration kind with the camera parameter that must hold a valid time afterwards; a
// negative stampId skips that check.
struct ShadingCase
{
    const char* label;
    int kind;
    int stampId; // -1: none
};

TEST_F(ShadingTest, StepsEndWithTheFinalReportAndAStamp)
{
    const ShadingCase cases[] = {
        {"black", RkPhotoDevice::BlackShading, Driver::BlackShadingTime},
        {"white", RkPhotoDevice::WhiteShading, Driver::WhiteShadingTime},
        {"automatic setup", RkPhotoDevice::AutoSetup, -1},
    };
    for (const ShadingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh spies in each round let every kind count its reports from zero.
        QSignalSpy status(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingStatus);
        QSignalSpy complete(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingComplete);
        ASSERT_TRUE(m_manager->calibrateShading(c.kind).isOk());
        ASSERT_TRUE(waitFor([&] { return complete.size() == 1; }));
        // Three progress reports and the final one make four. The final report must already be
        // there when the completion arrives, since nothing waits for it here.
        ASSERT_EQ(status.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(status.at(i).at(0).toInt(), 0);
        EXPECT_EQ(status.last().at(0).toInt(), -1);
        EXPECT_TRUE(status.last().at(2).value<RkAppStatus>().isOk());
        EXPECT_EQ(complete.first().at(0).toInt(), c.kind);
        if (c.stampId >= 0) {
            EXPECT_TRUE(m_manager->getCameraParam(c.stampId).toDateTime().isValid());
        }
    }
    EXPECT_EQ(int(m_manager->theAutoSetupDone), 1);
}

TEST_F(ShadingTest, RefusedWhileLiveAndBrokenEarly)
{
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    EXPECT_EQ(m_manager->calibrateShading(RkPhotoDevice::BlackShading).getMessage(),
              QStringLiteral("calibrateShading failed"));
    ASSERT_TRUE(m_manager->startLiveVideo(false).isOk());
    // Live video is off again, so it cannot be the cause of this refusal.
    EXPECT_TRUE(m_manager->calibrateShading(7).isError());

    QSignalSpy status(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingStatus);
    QSignalSpy complete(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingComplete);
    ASSERT_TRUE(m_manager->calibrateShading(RkPhotoDevice::BlackShading).isOk());
    ASSERT_TRUE(m_manager->breakCalibrateShading().isOk());
    // No events are processed between start and break, so the one report has to be the final one,
    // already sent when the break returns.
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.first().at(0).toInt(), -1);
    // Gives a late completion time to show up before its absence is checked.
    processEvents(50);
    EXPECT_TRUE(complete.isEmpty());
    EXPECT_FALSE(m_manager->getCameraParam(Driver::BlackShadingTime).toDateTime().isValid());
}

TEST_F(DevHubTest, ScriptedShadingFailureEndsWithItsStatus)
{
    const QString script = tempPath() + QStringLiteral("/shading.json");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"shading": {"steps": 1, "status": "error", "message": "Too warm"}})");
    file.close();
    // The script file is closed and the variable set before createDevices(), so that both are in
    // place when the simulated camera is built.
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    createDevices();
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());

    QSignalSpy status(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingStatus);
    QSignalSpy complete(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingComplete);
    ASSERT_TRUE(m_manager->calibrateShading(RkPhotoDevice::WhiteShading).isOk());
    // One scripted step plus the final report gives two.
    ASSERT_TRUE(waitFor([&] { return status.size() == 2; }));
    const RkAppStatus last = status.last().at(2).value<RkAppStatus>();
    EXPECT_EQ(status.last().at(0).toInt(), -1);
    EXPECT_TRUE(last.isError());
    EXPECT_EQ(last.getMessage(), QStringLiteral("Too warm"));
    processEvents(50);
    EXPECT_TRUE(complete.isEmpty());
}

TEST_F(DevHubTest, ScriptedRemainingSecondsAndCoolingParameter)
{
    const QString script = tempPath() + QStringLiteral("/remaining.json");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"cameras": [{"name": "SimCam_1", "cooling": true}], "shading": {"remaining": [75, 5, 6000]}})");
    file.close();
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    createDevices();
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    EXPECT_TRUE(simCamera()->hasParam(Driver::Cooling));
    EXPECT_EQ(simCamera()->getCameraParam(Driver::Cooling).toInt(), 0);

    QSignalSpy status(simCamera(), &RkPhotoDevice::signalPhotoDeviceShadingStatus);
    ASSERT_TRUE(m_manager->calibrateShading(RkPhotoDevice::BlackShading).isOk());
    // The three entries of "remaining" give three steps, and the final report makes four.
    ASSERT_TRUE(waitFor([&] { return status.size() == 4; }));
    QList<int> remaining;
    for (const QList<QVariant>& report : status)
        remaining << report.at(1).toInt();
    // The scripted values must arrive unsorted and unclamped, and the final report adds the 0.
    EXPECT_EQ(remaining, (QList<int>{75, 5, 6000, 0}));
    EXPECT_EQ(status.last().at(0).toInt(), -1);
}

TEST_F(ShadingTest, RemovingTheCalibratedCameraEndsWithOneErrorReportFirst)
{
    EXPECT_FALSE(simCamera()->hasParam(Driver::Cooling));
    RkPhotoDevice* camera = simCamera();
    QSignalSpy status(camera, &RkPhotoDevice::signalPhotoDeviceShadingStatus);
    // Stays at -1 if the disconnect signal never comes; 1 proves that the error report was sent
    // before it.
    int reportsAtDisconnect = -1;
    QObject::connect(camera->getDriver(), &Driver::signalPhotoDeviceDisconnected, camera,
                     [&](int) { reportsAtDisconnect = status.size(); });
    ASSERT_TRUE(m_manager->calibrateShading(RkPhotoDevice::BlackShading).isOk());
    ASSERT_TRUE(sim()->removeCamera(QStringLiteral("SimCam_1")));
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(reportsAtDisconnect, 1);
    EXPECT_EQ(status.first().at(0).toInt(), -1);
    EXPECT_TRUE(status.first().at(2).value<RkAppStatus>().isError());
    processEvents(50);
    // Still one after the event loop has run, so the removed camera's calibration sends no late
    // step or second ending.
    EXPECT_EQ(status.size(), 1);
}

} // namespace
} // namespace devhubtest
