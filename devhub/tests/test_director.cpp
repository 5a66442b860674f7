// Loading the device plug-ins and the devices they create.
#include "devhubtestenv.h"
#include "statusrecorder.h"

#include "irksimphotocontrol.h"
#include "rkaccessorydriver.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace devhubtest {
namespace {

const QString kCreateSource = QStringLiteral("RkDeviceDirector::createPhotoDevices");

class DirectorTest : public DevHubTest
{
protected:
    // A folder with SimCamUnit.so and a text file named junk.so.
    QString folderWithJunk()
    {
        EXPECT_TRUE(m_folder.isValid());
        EXPECT_TRUE(QFile::copy(pluginFolder() + QStringLiteral("/SimCamUnit.so"),
                                m_folder.filePath(QStringLiteral("SimCamUnit.so"))));
        QFile junk(m_folder.filePath(QStringLiteral("junk.so")));
        EXPECT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a plug-in\n");
        return m_folder.path();
    }

    QTemporaryDir m_folder;
};

TEST_F(DirectorTest, FindsTheSimulatedDeviceAndReportsTheJunkOnce)
{
    StatusRecorder recorder(RkAppStatus::Error);
    const QString folder = folderWithJunk();
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    director->setPluginFolder(folder);

    const RkAppStatus status = director->createPhotoDevices();
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(director->getPhotoDeviceNameList(), QStringList{QStringLiteral("SimCam_1")});
    const QList<RkAppStatus> errors = StatusRecorder::fromSource(kCreateSource);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().getMessage().contains(QStringLiteral("junk.so")));

    RkPhotoDevice* device = director->getPhotoDevice(QStringLiteral("SimCam_1"));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getDriver()->getDriverName(), QStringLiteral("Simulated"));
    EXPECT_EQ(device->getDeviceIndex(), 1);
    EXPECT_EQ(device->getName(), QStringLiteral("SimCam_1"));
    EXPECT_EQ(device->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt(), 0x101);
    EXPECT_EQ(director->getPhotoDevice(QStringLiteral("x")), nullptr);
    EXPECT_EQ(director->getPhotoDevices().keys(), QStringList{QStringLiteral("SimCam_1")});
    EXPECT_NE(qobject_cast<iRkSimPhotoControl*>(device->getDriver()), nullptr);

    // A second call changes nothing.
    EXPECT_TRUE(director->createPhotoDevices().isOk());
    EXPECT_EQ(director->getPhotoDevice(QStringLiteral("SimCam_1")), device);
    EXPECT_EQ(StatusRecorder::fromSource(kCreateSource).size(), 1);
}

// A device plug-in that someone else could have changed is refused with its reason, and none of
// its devices appears: one in a folder everyone may write to, one of another user that everyone
// may write.
TEST_F(DirectorTest, RefusesAPluginOthersCouldHaveWrittenAndLogsWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the plug-in to another user";
    struct Case
    {
        mode_t folderMode;
        mode_t fileMode;
        uid_t owner;
        QString reason;
    };
    const Case cases[] = {
        {0777, 0755, 0, QStringLiteral("the folder %1 can be written by others (mode 0777) and is not sticky")},
        {0755, 0666, 65534, QStringLiteral("it belongs to user 65534, neither root nor this user")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_folder.isValid());
        const QString folder = m_folder.filePath(QStringLiteral("DevicePlugins%1").arg(c.folderMode, 0, 8));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString plugin = folder + QStringLiteral("/SimCamUnit.so");
        ASSERT_TRUE(QFile::copy(pluginFolder() + QStringLiteral("/SimCamUnit.so"), plugin));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(plugin).constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(plugin).constData(), c.owner, c.owner), 0);

        StatusRecorder recorder(RkAppStatus::Error);
        RkDeviceDirector* director = RkDeviceDirector::getInstance();
        director->setPluginFolder(folder);
        EXPECT_TRUE(director->createPhotoDevices().isError());
        EXPECT_TRUE(director->getPhotoDeviceNameList().isEmpty());
        const QList<RkAppStatus> errors = StatusRecorder::fromSource(kCreateSource);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().getMessage(), QStringLiteral("Cannot load the device plug-in %1: %1 refused: %2")
                                                   .arg(plugin, c.reason.arg(folder)));
        RkDeviceDirector::release();
    }
}

TEST_F(DirectorTest, ReleaseOfManagerThenDirectorAllowsAFreshStart)
{
    createDevices();
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());

    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    RkDeviceDirector::release();
    MvDeviceSetManager::release();

    m_manager = MvDeviceSetManager::getInstance();
    createDevices();
    ASSERT_NE(simCamera(), nullptr);
    EXPECT_EQ(m_manager->getActiveCamera(), nullptr);
    EXPECT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    EXPECT_TRUE(m_manager->startLiveVideo(true).isOk());
    EXPECT_EQ(m_manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt(), 1);
}

TEST_F(DirectorTest, DeviceListChangesAreAnnounced)
{
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    createDevices();
    ASSERT_FALSE(modified.isEmpty());
    EXPECT_TRUE(modified.last().at(0).toInt() & MvDeviceSetManager::CameraListChanged);

    modified.clear();
    ASSERT_TRUE(sim()->addCamera(QStringLiteral("SimCam_2")));
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    EXPECT_EQ(director->getPhotoDeviceNameList(),
              (QStringList{QStringLiteral("SimCam_1"), QStringLiteral("SimCam_2")}));
    EXPECT_EQ(director->getPhotoDevice(QStringLiteral("SimCam_2"))->getDeviceIndex(), 2);
    ASSERT_EQ(modified.size(), 1);
    EXPECT_EQ(modified.first().at(0).toInt(), int(MvDeviceSetManager::CameraListChanged));

    EXPECT_FALSE(sim()->addCamera(QStringLiteral("SimCam_2")));
    ASSERT_TRUE(sim()->removeCamera(QStringLiteral("SimCam_2")));
    EXPECT_EQ(director->getPhotoDeviceNameList(), QStringList{QStringLiteral("SimCam_1")});
}

TEST_F(DirectorTest, ActivationThroughTheDeviceMakesItTheActiveCamera)
{
    createDevices();
    QSignalSpy activated(RkDeviceDirector::getInstance(), &RkDeviceDirector::signalPhotoDeviceActivated);
    ASSERT_TRUE(simCamera()->activateDevice(true, QString()));
    EXPECT_EQ(m_manager->getActiveCamera(), simCamera());
    ASSERT_EQ(activated.size(), 1);
    EXPECT_TRUE(activated.first().at(0).toBool());

    ASSERT_TRUE(simCamera()->activateDevice(false, QString()));
    EXPECT_EQ(m_manager->getActiveCamera(), nullptr);
    EXPECT_EQ(activated.size(), 2);
}

TEST_F(DirectorTest, DeviceRelaysItsDriverWhileActive)
{
    createDevices();
    QSignalSpy exposure(simCamera(), &RkPhotoDevice::signalPhotoDeviceExposureChanged);
    QSignalSpy settings(simCamera(), &RkPhotoDevice::signalSettingsChanged);
    sim()->emitExposure(12.0);
    EXPECT_TRUE(exposure.isEmpty());

    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    sim()->emitExposure(14.0);
    ASSERT_EQ(exposure.size(), 1);
    EXPECT_EQ(exposure.first().at(0).toDouble(), 14.0);
    EXPECT_EQ(settings.size(), 1);
}

TEST_F(DirectorTest, EmptyFolderGivesNoDevice)
{
    QTemporaryDir empty;
    createDevices(empty.path());
    EXPECT_TRUE(RkDeviceDirector::getInstance()->getPhotoDeviceNameList().isEmpty());
    EXPECT_EQ(m_manager->getActiveCamera(), nullptr);
    EXPECT_FALSE(m_manager->getCameraParam(RkPhotoDeviceDriver::CamState).isValid());

    const RkAppStatus live = m_manager->startLiveVideo(true);
    EXPECT_TRUE(live.isError());
    EXPECT_EQ(live.getMessage(), QStringLiteral("No active camera"));
    EXPECT_EQ(live.getSource(), QStringLiteral("MvDeviceSetManager::startLiveVideo"));
    EXPECT_TRUE(m_manager->getValidDeviceSets().isEmpty());
    const RkAppStatus set = m_manager->activateDeviceSet(QStringLiteral("X"));
    EXPECT_TRUE(set.isError());
    EXPECT_EQ(set.getMessage(), QStringLiteral("Unknown device set: X"));
}

TEST_F(DirectorTest, MissingFolderIsAWarning)
{
    StatusRecorder recorder(RkAppStatus::Warning);
    createDevices(tempPath() + QStringLiteral("/no-such-folder"));
    EXPECT_TRUE(RkDeviceDirector::getInstance()->getPhotoDeviceNameList().isEmpty());
    EXPECT_EQ(StatusRecorder::fromSource(kCreateSource).size(), 1);
}

TEST_F(DirectorTest, ScriptedCamerasAndZDrive)
{
    const QString script = tempPath() + QStringLiteral("/script.json");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"cameras": [{"name": "Mono", "caps": 385, "size": [800, 600], "channels": 1, "bits": 16},
                                {"name": "Color"}],
                   "zDrive": {"position": 40, "min": -100, "max": 500}})");
    file.close();
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    createDevices();

    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    EXPECT_EQ(director->getPhotoDeviceNameList(), (QStringList{QStringLiteral("Color"), QStringLiteral("Mono")}));
    EXPECT_EQ(director->getPhotoDevice(QStringLiteral("Mono"))->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt(),
              385);

    const QMap<int, RkAccessoryDriver*> accessories = director->getLocalAccessoryDrivers();
    ASSERT_EQ(accessories.keys(), QList<int>{RkAccessoryDriver::KindZ});
    auto* z = qobject_cast<RkZDriver*>(accessories.value(RkAccessoryDriver::KindZ));
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isPresent());
    EXPECT_EQ(z->getParamValue(209).toInt(), 40);
    EXPECT_EQ(z->getParamMinMax(209).first.toInt(), -100);

    // The monochrome 16-bit camera delivers its quarter-size live mode.
    auto* mono = director->getPhotoDevice(QStringLiteral("Mono"));
    ASSERT_TRUE(m_manager->setActiveCamera(mono).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    ASSERT_EQ(qobject_cast<iRkSimPhotoControl*>(mono->getDriver())->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 1; }));
    EXPECT_EQ(m_seen[0].width, 200);
    EXPECT_EQ(m_seen[0].height, 150);
    EXPECT_EQ(m_seen[0].channels, 1);
    EXPECT_EQ(m_seen[0].bits, 16);

    QSignalSpy finished(z, &RkZDriver::signalZMoveFinished);
    EXPECT_TRUE(z->setParamValue(209, 120).isOk());
    EXPECT_TRUE(z->setParamValue(209, 501).isError());
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished.first().at(0).toInt(), 120);
    EXPECT_EQ(z->getParamValue(209).toInt(), 120);
}

TEST_F(DirectorTest, ScriptedStageAndLightBesideTheZDrive)
{
    const QString script = tempPath() + QStringLiteral("/accessories.json");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"xyStage": {"x": 5, "y": 6, "min": -50, "max": 50},
                   "zDrive": {"present": false},
                   "light": {"intensity": 30}})");
    file.close();
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    createDevices();

    const QMap<int, RkAccessoryDriver*> accessories = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers();
    ASSERT_EQ(accessories.keys(), (QList<int>{1, 2, 6}));
    for (RkAccessoryDriver* driver : accessories) {
        for (int id : {201, 202, 203})
            EXPECT_TRUE(driver->hasParam(id)) << id;
        EXPECT_EQ(driver->getParamValue(201).toInt(), accessories.key(driver));
    }
    auto* xy = qobject_cast<RkXYDriver*>(accessories.value(1));
    auto* z = qobject_cast<RkZDriver*>(accessories.value(2));
    ASSERT_NE(xy, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(xy->isPresent());
    EXPECT_FALSE(z->isPresent());
    EXPECT_TRUE(z->hasParam(210));
    EXPECT_TRUE(accessories.value(6)->isPresent());
    EXPECT_EQ(accessories.value(6)->getParamValue(214).toInt(), 30);
    for (int id : {204, 205, 206, 207})
        EXPECT_TRUE(xy->hasParam(id)) << id;
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{5, 6}));

    QSignalSpy positions(xy, &RkXYDriver::signalXYPosition);
    QSignalSpy finished(xy, &RkXYDriver::signalXYMoveFinished);
    EXPECT_TRUE(xy->setParamValue(204, QVariantList{10, -20}).isOk());
    EXPECT_TRUE(xy->setParamValue(204, QVariantList{10, 51}).isError());
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_EQ(positions.size(), 1);
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{10, -20}));

    xy->stop();
    xy->setOptMod(1, 2, 3, 4);
    EXPECT_EQ(xy->property("stopCount").toInt(), 1);
    EXPECT_EQ(xy->property("optMods").toList(), (QVariantList{QVariant(QVariantList{1.0, 2.0, 3.0, 4.0})}));

    sim()->emitAccessoryPosition(1, 7, 8, false);
    sim()->emitAccessoryPosition(1, 7, 9, true);
    ASSERT_TRUE(waitFor([&] { return finished.size() == 2; }));
    EXPECT_EQ(positions.last().at(1).toInt(), 8);
    EXPECT_EQ(finished.last().at(1).toInt(), 9);
}

TEST_F(DirectorTest, ScriptedLiveFailureIsAnError)
{
    const QString script = tempPath() + QStringLiteral("/failing.json");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"liveFailure": true})");
    file.close();
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    createDevices();
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    const RkAppStatus status = m_manager->startLiveVideo(true);
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getMessage(), QStringLiteral("startLiveVideo failed"));
    EXPECT_EQ(m_manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt(), 0);
}

TEST_F(DirectorTest, UnreadableScriptFallsBackToTheDefaultCamera)
{
    StatusRecorder recorder(RkAppStatus::Warning);
    qputenv("KESTRIX_SIMCAM_SCRIPT", (tempPath() + QStringLiteral("/missing.json")).toLocal8Bit());
    createDevices();
    EXPECT_EQ(RkDeviceDirector::getInstance()->getPhotoDeviceNameList(), QStringList{QStringLiteral("SimCam_1")});
    EXPECT_FALSE(StatusRecorder::statuses().isEmpty());
}

} // namespace
} // namespace devhubtest
