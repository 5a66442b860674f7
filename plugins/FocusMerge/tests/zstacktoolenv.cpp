/*
 * Provides the fixture and helpers shared by the stacking tool's tests. Before main runs, it
 * writes a script describing three simulated cameras and names that script in an environment
 * variable. Set-up then makes the fixture's camera active, builds the tool, starts live video and
 * records save requests. The helpers press the real camera button and push frames, then wait with
 * events running until the tool's counters or state show the outcome.
 */
#include "zstacktoolenv.h"

#include "guitestenv.h"
#include "mvedfcreatorthread.h"
#include "testmainwindow.h"

#include <irkkernelimage.h>
#include <irksimphotocontrol.h>
#include <mvdevicesetmanager.h>
#include <mvprogressindicator.h>
#include <mvtoolbase.h>
#include <rkdevicedirector.h>
#include <rkimage.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkphotodevice.h>
#include <rksignalcenter.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QToolButton>

namespace zstacktest {
namespace {

// The script must be in place before the first test creates the devices.
const bool theScript = [] {
    const QString path = guitest::tempPath() + QStringLiteral("/simcam.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QStringList cameras;
        for (const QString& name : {QStringLiteral("SimCam_1"), QStringLiteral("SimCam_2"), QStringLiteral("SimCam_3")}) {
            // This runs during static initialisation. cameraSize can be called here because it
            // depends on literals and not on other static objects.
            const QSize s = cameraSize(name);
            // QString::arg replaces every occurrence of a marker, so %2 and %3 fill both the
            // camera's size and that of its single mode.
            cameras << QStringLiteral(R"({"name": "%1", "caps": 257, "size": [%2, %3],
                                        "modes": [{"id": 0, "size": [%2, %3], "scale": 1}], "liveMode": 0})")
                           .arg(name)
                           .arg(s.width())
                           .arg(s.height());
        }
        file.write(QStringLiteral(R"({"manual": true, "cameras": [%1]})").arg(cameras.join(QStringLiteral(", "))).toUtf8());
    }
    qputenv("KESTRIX_SIMCAM_SCRIPT", path.toLocal8Bit());
    return true;
}();

} // namespace

QSize cameraSize(const QString& camera)
{
    if (camera == QLatin1String("SimCam_2"))
        return QSize(1280, 960);
    if (camera == QLatin1String("SimCam_3"))
        return QSize(640, 480);
    // SimCam_1 has no branch of its own, so it and any other name get this size.
    return QSize(2048, 1536);
}

void ZStackToolTest::SetUp()
{
    WorkspaceTest::SetUp();
    RkPhotoDevice* device = RkDeviceDirector::getInstance()->getPhotoDevice(camera());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->setActiveCamera(device).isOk());
    tool.reset(new MvGsManipZVideoRect(&workspacetest::mainWindow(), &undoStack));
    // Without this call the tool refuses to be activated, even when its action is enabled.
    tool->slotAppStarting();
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    // Starting live video does not enable the tool at once, so set-up waits until activation is
    // possible.
    ASSERT_TRUE(guitest::waitFor([this] { return tool->tool()->isEnabled(); }));
    saveConnection = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
        [this](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality quality, bool startLive) {
            saveRequests << name;
            EXPECT_EQ(quality, RkMediaInfo::QualityDefault);
            saveStartsLive << startLive;
        });
}

void ZStackToolTest::TearDown()
{
    // The connected lambda captures this fixture, so it has to go before the fixture does.
    QObject::disconnect(saveConnection);
    // A test may have dropped the tool itself, as the plugin tests do.
    if (tool) {
        // Deactivating first lets the tool undo its changes, such as the camera parameter it
        // turned off, before it is destroyed.
        tool->tool()->slotActivate(false);
        tool.reset();
    }
    MvProgressIndicator::getInstance()->breakProgress(false);
    QCoreApplication::sendPostedEvents();
    WorkspaceTest::TearDown();
}

void ZStackToolTest::activate()
{
    tool->tool()->slotActivate(true);
    ASSERT_TRUE(tool->isActive());
    ASSERT_EQ(mediumName(), QStringLiteral("Z-Stacking"));
}

bool ZStackToolTest::pushFrame(RkImage* frame, bool expectHandled)
{
    // Read before the push, so that a frame handled very quickly still shows as an increase.
    const int before = tool->handledFrames();
    if (!sim()->pushFrame(frame))
        return false;
    if (!expectHandled) {
        // The condition is never true, so the full 150 ms pass with events running. Success then
        // means that the count has not moved.
        guitest::waitFor([] { return false; }, 150);
        return tool->handledFrames() == before;
    }
    return guitest::waitFor([&] { return tool->handledFrames() > before; }, 5000);
}

void ZStackToolTest::clickCameraButton()
{
    workspacetest::mainWindow().getCameraCtrlButton()->click();
}

void ZStackToolTest::waitPastClickGuard()
{
    // Just over the one second in which a second click is ignored. QTest::qWait keeps handling
    // events meanwhile, so frames and results still get through.
    QTest::qWait(1050);
}

void ZStackToolTest::stopAndWaitForRestart()
{
    clickCameraButton();
    // The restart is complete only when recording has ended and the finalising timer is gone. The
    // long limit leaves room for composing a backlog at full resolution.
    ASSERT_TRUE(guitest::waitFor([this] { return !tool->finalizeTimer() && !tool->isRecording(); }, 60000));
}

std::unique_ptr<RkImage> ZStackToolTest::kernelMedium()
{
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image)
        return nullptr;
    // The empty rectangle at scale 1 asks for the whole picture. The caller owns the returned
    // image through the unique_ptr, which is why the const is cast away.
    const RkImage* whole = image->getImageFragment(QRect(), 1.0, false).image;
    return std::unique_ptr<RkImage>(const_cast<RkImage*>(whole));
}

QString mediumNameOf(const RkMediaInfo& info)
{
    return info.getParameter(RkMediaInfo::ParamName).toString();
}

QString ZStackToolTest::mediumName()
{
    return mediumNameOf(RkKernelData::getInstance()->getMediaInfo());
}

} // namespace zstacktest
