// Live view, pausing, recording, target queues, preview receivers and disconnection.
#include "devhubtestenv.h"

#include "irkexclusivedevicecontroler.h"
#include "irksimphotocontrol.h"
#include "rkappsettings.h"
#include "rkevent.h"
#include "rkmediainfo.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkproconqueue.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;

// Every test here starts with its devices created and the simulated camera in place. Frames are
// asked for by hand with stepFrames and then travel through the event loop, so a test waits for
// them to turn up in m_seen before it checks them. What the manager does with live view is
// followed through its signals and its state word.
class LiveTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use sim()
        // without checking it again.
        ASSERT_NE(sim(), nullptr);
    }

    // The word is a sum of bits, and the tests compare it as a whole: 1 is live view, 3 (1 + 2) is
    // live view with recording, 5 (1 + 4) is live view paused, 0 is off.
    int state() const { return m_manager->getCameraParam(Driver::CamState).toInt(); }
};

// Takes the preview events a controller receives.
class PreviewReceiver : public QObject, public iRkExclusiveDeviceControler
{
public:
    // The controller names itself as the receiver, so the object that requests exclusive control
    // is also the one that gets the events.
    PreviewReceiver() { thePreviewReceiver = this; }
    ~PreviewReceiver() override
    {
        // The records were allocated in customEvent and are held only by this list, so they are
        // given up here.
        for (TransferData* record : records)
            deleteTransferRecord(record);
    }

    // Qt hands events of user-defined types to this method. The cast does not look at the type, so
    // only preview events may be posted to this object; types keeps the number for the test to
    // compare.
    void customEvent(QEvent* event) override
    {
        ++events;
        types.append(int(event->type()));
        auto* preview = static_cast<PreviewReadyEvent*>(event);
        // The event owns the record; the image becomes the receiver's.
        if (preview->theTransferData) {
            // A new record around the same image lets the image outlive the event. An event
            // without a record still counts in events but leaves no entry in records or rates.
            records.append(new TransferData(preview->theTransferData->theImage));
            rates.append(preview->theFrameRate);
        }
    }

    int events = 0;
    QList<int> types;
    QList<float> rates;
    QList<TransferData*> records;
};

TEST_F(LiveTest, ActivationStartStopAndTheStateSignals)
{
    // A spy records only what is emitted after it is made, so all three must exist before the
    // camera is chosen.
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    QSignalSpy changed(m_manager, &MvDeviceSetManager::signalCameraStateChanged);
    QSignalSpy permanent(m_manager, &MvDeviceSetManager::signalCameraStatePermanentlyChanged);

    ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    EXPECT_EQ(m_manager->getActiveCamera(), simCamera());
    ASSERT_EQ(modified.size(), 1);
    // Compared for equality, not masked: both flags have to arrive together in one signal, with no
    // other bit set.
    EXPECT_EQ(modified.first().at(0).toInt(),
              MvDeviceSetManager::ActiveCameraChanged | MvDeviceSetManager::CameraParamsRebuilt);
    EXPECT_TRUE(changed.isEmpty());

    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    EXPECT_EQ(state(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toInt(), 1);
    ASSERT_EQ(permanent.size(), 1);
    EXPECT_EQ(permanent.first().at(0).toInt(), 1);

    // The return value tells how many frames the simulated camera sent; their arrival at the sink
    // comes later and has to be waited for.
    EXPECT_EQ(sim()->stepFrames(3), 3);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 3; }));
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(m_seen[i].width, 640);
        EXPECT_EQ(m_seen[i].height, 480);
        EXPECT_EQ(m_seen[i].channels, 3);
        EXPECT_EQ(m_seen[i].bits, 8);
        // Frame numbers start at 1, so the frame at index 0 carries number 1 and the third one
        // number 3.
        EXPECT_EQ(m_seen[i].number, i + 1);
    }
    // The simulated camera reports its rate with every frame.
    EXPECT_DOUBLE_EQ(m_manager->theLiveFps, 25.0);

    // Emptied so that the counts below cover the stop alone and not the start before it.
    changed.clear();
    permanent.clear();
    ASSERT_TRUE(m_manager->startLiveVideo(false).isOk());
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(permanent.size(), 1);
    EXPECT_EQ(permanent.first().at(0).toInt(), 0);
    // Stopping sets the rate back from 25 to 0 instead of leaving the last reported value.
    EXPECT_EQ(m_manager->theLiveFps, 0.0);
    // No frames while live view is off.
    EXPECT_EQ(sim()->stepFrames(1), 0);
}

TEST_F(LiveTest, ChoosingTheActiveCameraAgainKeepsItRunning)
{
    startLive();
    // Counted after startLive, which has already activated the camera. An unchanged count then
    // proves that choosing the same camera did not open it a second time.
    const int activations = sim()->callCount(QStringLiteral("activateDevice"));
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);
    EXPECT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    EXPECT_EQ(sim()->callCount(QStringLiteral("activateDevice")), activations);
    EXPECT_EQ(state(), 1);
    EXPECT_TRUE(modified.isEmpty());
    // A null camera is answered with an error and a message.
    EXPECT_EQ(m_manager->setActiveCamera(nullptr).getMessage(), QStringLiteral("No device"));
}

TEST_F(LiveTest, PauseKeepsTheLiveBitAndHoldsFrames)
{
    startLive();
    QSignalSpy changed(m_manager, &MvDeviceSetManager::signalCameraStateChanged);
    ASSERT_TRUE(m_manager->pauseLiveVideo(true).isOk());
    EXPECT_EQ(state(), 5);
    // While paused the camera sends nothing, and the two frames asked for here are not made up
    // later: after resuming, the two new ones account for all that m_seen holds.
    EXPECT_EQ(sim()->stepFrames(2), 0);
    ASSERT_TRUE(m_manager->pauseLiveVideo(false).isOk());
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(sim()->stepFrames(2), 2);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 2; }));
}

TEST_F(LiveTest, FramesWithoutTheLiveBitGoNowhere)
{
    startLive();
    // The word says live view is off while frames still come.
    sim()->setState(0);
    // Both frames are sent although the word is 0, so it is the receiving side that has to drop
    // them.
    EXPECT_EQ(sim()->stepFrames(2), 2);
    // There is no arrival to wait for, so the event loop runs for a while to give a wrongly
    // forwarded frame the chance to show up.
    processEvents(20);
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(LiveTest, PushedAndLentFramesReachTheSink)
{
    startLive();
    ASSERT_TRUE(sim()->pushFrame(new RkImage(32, 16, 3, RkImage::Depth16)));
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 1; }));
    // The sink sees the size and depth of the pushed frame itself, 32 wide at 16 bits, not the 640
    // by 480 at 8 bits of the stepped frames.
    EXPECT_EQ(m_seen[0].width, 32);
    EXPECT_EQ(m_seen[0].bits, 16);
}

TEST_F(LiveTest, RecordingWritesOneLinePerFrameAndEndsWithLiveView)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.avi"));
    startLive();
    // The file has to be accepted before recording can start; after a refused path
    // startVideoRecording reports an error.
    ASSERT_TRUE(m_manager->setRenderFile(path, 25.0, FourCC(0)).isOk());
    QSignalSpy permanent(m_manager, &MvDeviceSetManager::signalCameraStatePermanentlyChanged);
    ASSERT_TRUE(m_manager->startVideoRecording().isOk());
    EXPECT_EQ(state(), 3);
    ASSERT_EQ(permanent.size(), 1);
    EXPECT_EQ(permanent.first().at(0).toInt(), 3);

    EXPECT_EQ(sim()->stepFrames(5), 5);
    // This one call ends recording and live view together, so the state goes from 3 to 0 and not
    // back to 1.
    ASSERT_TRUE(m_manager->breakSnapshot().isOk());
    EXPECT_EQ(state(), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The simulated camera writes text in place of video, which makes the number of line ends the
    // number of recorded frames.
    EXPECT_EQ(file.readAll().count('\n'), 5);
}

TEST_F(LiveTest, RenderPathInAMissingFolderIsRefused)
{
    startLive();
    const RkAppStatus status =
        m_manager->setRenderFile(tempPath() + QStringLiteral("/missing/r.avi"), 25.0, FourCC(0));
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getMessage(), QStringLiteral("setRenderFile failed"));
    // With no usable file the recording is refused as well, and live view carries on undisturbed
    // at state 1.
    EXPECT_TRUE(m_manager->startVideoRecording().isError());
    EXPECT_EQ(state(), 1);
}

TEST_F(LiveTest, FailNextRefusesOnceAndRenderArgumentsAreKept)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.mp4"));
    startLive();
    sim()->failNext(QStringLiteral("setLiveVideo"));
    const RkAppStatus missing =
        m_manager->setRenderFile(tempPath() + QStringLiteral("/missing/m.avi"), 8.5, FourCC(0x31637661));
    EXPECT_TRUE(missing.isError());
    // The simulated camera keeps the arguments of a refused call too, so a test can see what was
    // passed down even when the result is an error.
    EXPECT_EQ(sim()->lastRenderPath(), tempPath() + QStringLiteral("/missing/m.avi"));
    EXPECT_DOUBLE_EQ(sim()->lastRenderRate(), 8.5);
    EXPECT_EQ(sim()->lastRenderCodec(), 0x31637661u);

    ASSERT_TRUE(m_manager->setRenderFile(path, 25.0, FourCC(0)).isOk());
    EXPECT_EQ(sim()->lastRenderPath(), path);
    EXPECT_EQ(sim()->lastRenderCodec(), 0u);
    // The armed failure is used up by one call: the first start is refused and leaves the state at
    // 1, the second goes through.
    sim()->failNext(QStringLiteral("startVideoRecording"));
    EXPECT_TRUE(m_manager->startVideoRecording().isError());
    EXPECT_EQ(state(), 1);
    ASSERT_TRUE(m_manager->startVideoRecording().isOk());
    ASSERT_TRUE(m_manager->breakSnapshot().isOk());

    // breakSnapshot has switched live view off, so it is started again before the snapshot is
    // tried.
    startLive();
    sim()->failNext(QStringLiteral("snapshotPicture"));
    EXPECT_TRUE(m_manager->snapshotPicture().isError());
    EXPECT_EQ(state(), 1);
    EXPECT_TRUE(m_manager->snapshotPicture().isOk());
    m_manager->breakSnapshot();
}

TEST_F(LiveTest, TargetQueueTakesFramesAndDropsWhenFull)
{
    startLive();
    RkProConQueue queue(2);
    simCamera()->setTargetQueue(&queue);
    // All five frames count as sent although the queue has room for two. The other three are
    // dropped, and none of them falls back to the sink.
    EXPECT_EQ(sim()->stepFrames(5), 5);
    processEvents(20);
    EXPECT_TRUE(m_seen.empty());
    ASSERT_EQ(queue.getSize(), 2);
    // clear hands the entries over as untyped pointers, and from then on the caller has to release
    // each record.
    for (void* entry : queue.clear()) {
        auto* record = static_cast<TransferData*>(entry);
        EXPECT_EQ(record->theStatus, 0);
        ASSERT_NE(record->theImage, nullptr);
        EXPECT_EQ(record->theImage->getQSize(), QSize(640, 480));
        deleteTransferRecord(record);
    }

    // The queue is a local object, so the camera must let go of it before the test ends. Without a
    // target queue the frames reach the sink again.
    simCamera()->setTargetQueue(nullptr);
    EXPECT_EQ(sim()->stepFrames(2), 2);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 2; }));
}

TEST_F(LiveTest, HolderWithPreviewReceiverGetsTheFrames)
{
    startLive();
    PreviewReceiver receiver;
    ASSERT_TRUE(m_manager->requestExclusiveControl(&receiver, false));
    EXPECT_EQ(sim()->stepFrames(3), 3);
    ASSERT_TRUE(waitFor([&] { return receiver.events == 3; }));
    EXPECT_EQ(receiver.types, (QList<int>{1105, 1105, 1105}));
    EXPECT_EQ(receiver.records.size(), 3);
    EXPECT_FLOAT_EQ(receiver.rates.first(), 25.0f);
    // While the receiver holds control it takes the place of the sink; the frames are not
    // delivered to both.
    EXPECT_TRUE(m_seen.empty());

    m_manager->releaseExclusiveControl(&receiver);
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 1; }));
    // Still 3: the frame stepped after the release went to the sink only.
    EXPECT_EQ(receiver.events, 3);
}

TEST_F(LiveTest, DisconnectingTheActiveCameraDropsCameraAndSet)
{
    ASSERT_TRUE(m_manager->createDeviceSet(QStringLiteral("Bench"), simCamera()).isOk());
    ASSERT_TRUE(m_manager->activateDeviceSet(QStringLiteral("Bench")).isOk());
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    QSignalSpy changed(m_manager, &MvDeviceSetManager::signalCameraStateChanged);
    QSignalSpy modified(m_manager, &MvDeviceSetManager::signalDeviceSetModified);

    ASSERT_TRUE(sim()->removeCamera(QStringLiteral("SimCam_1")));
    EXPECT_EQ(m_manager->getActiveCamera(), nullptr);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toInt(), 0);
    ASSERT_FALSE(modified.isEmpty());
    // Removing the camera may emit more than one signal, so the last one is checked, and only for
    // the bits of 0x10C; other bits may be set beside them.
    const int flags = modified.last().at(0).toInt();
    EXPECT_EQ(flags & 0x10C, 0x10C);
    EXPECT_TRUE(m_manager->getActiveDeviceSetName().isEmpty());
    // The active name is cleared but the saved setting keeps "Bench". The set also stays in the
    // full list and is missing only from the valid ones, as its camera is gone.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Active_device_set")).toString(), QStringLiteral("Bench"));
    EXPECT_TRUE(m_manager->getDeviceSets().contains(QStringLiteral("Bench")));
    EXPECT_FALSE(m_manager->getValidDeviceSets().contains(QStringLiteral("Bench")));
    EXPECT_EQ(RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_1")), nullptr);
    EXPECT_EQ(m_manager->startLiveVideo(true).getMessage(), QStringLiteral("No active camera"));
}

TEST_F(LiveTest, DefaultSinkShowsTheFramesInTheKernelImage)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    // Starting from 40 by 30 makes the change visible: a size of 640 by 480 can only come from the
    // stepped frame.
    kernel->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    // A manager of its own, with the sink it starts with.
    MvDeviceSetManager::release();
    // The old pointer is dead after release, so the member has to be set again before startLive
    // uses it.
    m_manager = MvDeviceSetManager::getInstance();
    startLive();
    EXPECT_EQ(sim()->stepFrames(1), 1);
    EXPECT_TRUE(waitFor([&] { return kernel->getCurrentImageSize() == QSize(640, 480); }));
    // The kernel data is a single shared instance, so an empty image is put back to keep the frame
    // out of later tests.
    kernel->setImage(new RKKernelImage);
}

TEST_F(LiveTest, LiveTargetTakesOverAnnouncedMediaDescriptions)
{
    startLive();
    // Freed by the live target (a sanitizer build would report the leak otherwise).
    QCoreApplication::postEvent(simCamera(), new RkEvent(RkEvent::FrameTransfer, new RkMediaInfo));
    processEvents(10);
    // An ordinary frame afterwards shows that the announced description did not disturb delivery.
    EXPECT_EQ(sim()->stepFrames(1), 1);
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 1; }));
}

TEST_F(LiveTest, FramesOfADeviceThatIsNotActiveAreFreed)
{
    startLive();
    ASSERT_TRUE(sim()->addCamera(QStringLiteral("SimCam_2")));
    RkPhotoDevice* other = RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_2"));
    ASSERT_NE(other, nullptr);
    // SimCam_1 stays the active camera. The record is posted straight to the second device,
    // without the simulated camera's own frame path.
    auto* record = new TransferData(new RkImage(8, 8, 3, RkImage::Depth8));
    QCoreApplication::postEvent(other, new PreviewReadyEvent(record, true));
    processEvents(10);
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(LiveTest, MeasuredRateWhenEventsCarryNone)
{
    startLive();
    // Events built like a stream reader's: no rate, a record each.
    for (int i = 0; i < 4; ++i) {
        auto* event = new PreviewReadyEvent(new TransferData(new RkImage(8, 8, 3, RkImage::Depth8)), true);
        QCoreApplication::postEvent(simCamera(), event);
        // Running the loop between the posts spaces the events out, which gives the manager
        // intervals to measure.
        processEvents(20);
    }
    ASSERT_TRUE(waitFor([&] { return m_seen.size() == 4; }));
    // The bounds are wide because the measured spacing depends on how busy the machine is.
    EXPECT_GT(m_manager->theLiveFps, 1.0);
    EXPECT_LT(m_manager->theLiveFps, 200.0);
}

} // namespace
} // namespace devhubtest
