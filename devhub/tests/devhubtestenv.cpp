/*
 * Gives the device tests a temporary settings store for the whole program and a fresh device
 * manager for each test. The global environment opens store and profile before the first test;
 * DevHubTest::SetUp then attaches a sink that notes each live frame in m_seen. A test calls
 * createDevices, starts live view if it needs frames, and runs the event loop through waitFor or
 * processEvents. TearDown releases manager and devices and removes the profile keys, so sets do
 * not carry over to the next test.
 */
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

namespace devhubtest {

namespace {

// Set only between SetUp and TearDown of the environment; tempPath and profilePath may be called
// only in that time.
QTemporaryDir* theTempDir = nullptr;

class DevHubEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        theTempDir = new QTemporaryDir;
        ASSERT_TRUE(theTempDir->isValid());
        // Read by the first initialize, so it must be set before.
        qputenv("XDG_DATA_HOME", (tempPath() + QStringLiteral("/data")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        RkAppSettings::setProfile(new QSettings(profilePath(), QSettings::IniFormat));
    }

    void TearDown() override
    {
        // The profile's file lies in the temporary folder, so the profile is let go before the
        // folder is removed.
        RkAppSettings::setProfile(nullptr);
        delete theTempDir;
        theTempDir = nullptr;
    }
};

// The variable exists for its initializer, which registers the environment before main runs.
// GoogleTest owns and deletes the object.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new DevHubEnvironment);

} // namespace

QString tempPath()
{
    return theTempDir->path();
}

QString profilePath()
{
    return tempPath() + QStringLiteral("/profile.ini");
}

QString pluginFolder()
{
    return QStringLiteral(DEVHUB_PLUGIN_DIR);
}

// The condition is tested first, so one that already holds returns without processing events. The
// short sleep leaves time to other threads.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void processEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The loop body runs before the time is tested, so the default of 0 ms still makes one pass.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < ms);
}

unsigned frameNumberOf(const RkImage& image)
{
    float low = 0;
    float high = 0;
    float unused = 0;
    image.getDataAt(0, 0, low, high, unused);
    const float scale = image.getBitDepth() == RkImage::Depth16 ? 65535.0f : 255.0f;
    // The samples are scaled back from 0..1 and rounded; the first channel holds the low byte, the
    // second the high one. In 8 bits, 44/255 and 1/255 give 44 | (1 << 8) = 300.
    return unsigned(low * scale + 0.5f) | (unsigned(high * scale + 0.5f) << 8);
}

void DevHubTest::SetUp()
{
    m_clock.start();
    m_manager = MvDeviceSetManager::getInstance();
    // Takes the place of the sink that hands frames to the kernel image. It captures the fixture,
    // so the manager must be released before the fixture ends.
    m_manager->setLiveFrameSink([this](RkImage* frame) {
        SeenFrame seen;
        seen.width = frame->getWidth();
        seen.height = frame->getHeight();
        seen.channels = frame->getChannelNum();
        seen.bits = int(frame->getBitDepth());
        seen.number = frameNumberOf(*frame);
        m_seen.push_back(seen);
    });
}

void DevHubTest::TearDown()
{
    // The manager goes before the director, whose devices it uses.
    MvDeviceSetManager::release();
    RkDeviceDirector::release();
    // Deferred deletions are sent explicitly, because processEvents leaves them pending when no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processEvents();
    for (Snapshot& snapshot : m_snapshots)
        snapshot.image.reset();
    // Each test starts from an empty profile.
    RkAppSettings::resetToMainGroup();
    for (const QString& key : {QStringLiteral("DeviceSets"), QStringLiteral("Active_device_set"),
                               QStringLiteral("DevHubObjectives")})
        RkAppSettings::remove(key);
    qunsetenv("KESTRIX_SIMCAM_SCRIPT");
    // A static value outlives the manager, so a test that changed it would affect the next one.
    MvDeviceSetManager::theNotifDelay = 3000;
}

void DevHubTest::createDevices(const QString& folder)
{
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    director->setPluginFolder(folder);
    director->createPhotoDevices();
    for (RkPhotoDevice* device : director->getPhotoDevices()) {
        // Drivers without the simulator interface give null here and keep their own way of making
        // frames.
        if (auto* control = qobject_cast<iRkSimPhotoControl*>(device->getDriver()))
            control->setManualFrames(true);
    }
}

RkPhotoDevice* DevHubTest::simCamera() const
{
    return RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_1"));
}

iRkSimPhotoControl* DevHubTest::sim() const
{
    RkPhotoDevice* device = simCamera();
    return device ? qobject_cast<iRkSimPhotoControl*>(device->getDriver()) : nullptr;
}

// A failed ASSERT ends this method only; the calling test goes on unless it checks for the
// failure.
void DevHubTest::startLive()
{
    ASSERT_NE(simCamera(), nullptr);
    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
}

void DevHubTest::receiveSnapshots()
{
    // With the manager as context the connection ends with it. Call this once per manager: a
    // second connection would give the same image two owners.
    QObject::connect(m_manager, &MvDeviceSetManager::signalSnapshotTransferCompleted, m_manager,
                     [this](RkImage* image, const QVector<QVariant>& params, bool formatKnown, int cancelled) {
                         Snapshot snapshot;
                         snapshot.image.reset(image);
                         snapshot.params = params;
                         snapshot.formatKnown = formatKnown;
                         snapshot.cancelled = cancelled;
                         snapshot.atMs = m_clock.elapsed();
                         m_snapshots.push_back(std::move(snapshot));
                     });
}

} // namespace devhubtest
