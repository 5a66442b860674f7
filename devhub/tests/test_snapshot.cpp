// Snapshots: delivery, the quiet window of the permanent state signal, outcomes and breaks.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QSignalSpy>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;

// Takes snapshots from a live simulated camera and checks what reaches m_snapshots, which
// receiveSnapshots() arranges to fill. CamState reads 2 while a snapshot runs and 0 once it has
// ended, whatever the outcome. A state change is signalled at once, but the permanent signal waits
// until the state has settled for theNotifDelay milliseconds. That delay is a static member of
// MvDeviceSetManager, so SetUp() sets it to 50 for each test, and a test that needs another value
// changes it afterwards.
class SnapshotTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        startLive();
        receiveSnapshots();
        MvDeviceSetManager::theNotifDelay = 50;
    }
};

// Collects the first argument of each recorded emission in order, so that a whole sequence of
// states can be compared at once.
QList<int> statesOf(const QSignalSpy& spy)
{
    QList<int> states;
    for (const QList<QVariant>& call : spy)
        states.append(call.at(0).toInt());
    return states;
}

TEST_F(SnapshotTest, DeliversTheFullFrameWithItsParameters)
{
    QSignalSpy changed(m_manager, &MvDeviceSetManager::signalCameraStateChanged);
    QSignalSpy permanent(m_manager, &MvDeviceSetManager::signalCameraStatePermanentlyChanged);
    ASSERT_TRUE(m_manager->snapshotPicture().isOk());
    // No events have been processed yet, so state 2 must be announced within snapshotPicture()
    // itself.
    EXPECT_TRUE(statesOf(changed).contains(2));

    ASSERT_TRUE(waitFor([&] { return !m_snapshots.empty(); }));
    const qint64 transferAt = m_clock.elapsed();
    EXPECT_EQ(m_manager->getCameraParam(Driver::CamState).toInt(), 0);
    ASSERT_TRUE(waitFor([&] { return !permanent.isEmpty(); }));
    const qint64 permanentAt = m_clock.elapsed();
    // Waits longer than the 50 ms delay, so that a second snapshot or a second permanent signal
    // would be seen below.
    processEvents(80);

    ASSERT_EQ(m_snapshots.size(), 1u);
    const Snapshot& snapshot = m_snapshots.front();
    ASSERT_NE(snapshot.image, nullptr);
    EXPECT_EQ(snapshot.image->getQSize(), QSize(2560, 1920));
    EXPECT_EQ(snapshot.image->getChannelNum(), 3);
    // The list is indexed by parameter id, and an id without a value, such as 5, holds an invalid
    // QVariant.
    ASSERT_EQ(snapshot.params.size(), 45);
    EXPECT_EQ(snapshot.params.at(Driver::Exp), m_manager->getCameraParam(Driver::Exp));
    EXPECT_FALSE(snapshot.params.at(5).isValid());
    EXPECT_TRUE(snapshot.formatKnown);
    EXPECT_EQ(snapshot.cancelled, 0);

    // The capture never shows as a permanent state, and the idle state comes once, late.
    EXPECT_EQ(statesOf(permanent), QList<int>{0});
    // Allows the timer to be 5 ms early: a gap of 45 ms passes, 44 ms does not.
    EXPECT_GE(permanentAt - snapshot.atMs, 50 - 5);
    EXPECT_GE(permanentAt, transferAt);
}

TEST_F(SnapshotTest, LiveRestartInsideTheWindowAnnouncesNothing)
{
    QSignalSpy permanent(m_manager, &MvDeviceSetManager::signalCameraStatePermanentlyChanged);
    // Long enough for the restart to fall inside the window; the 300 ms processed below then
    // outlast it.
    MvDeviceSetManager::theNotifDelay = 200;
    ASSERT_TRUE(m_manager->snapshotPicture().isOk());
    ASSERT_TRUE(waitFor([&] { return !m_snapshots.empty(); }));
    ASSERT_TRUE(m_manager->startLiveVideo(true).isOk());
    processEvents(300);
    EXPECT_TRUE(permanent.isEmpty());
}

// What a simulated outcome must deliver. Data that cannot be turned into an image clears
// formatKnown, whereas an outcome without data leaves it set; cancelled is 1 for an abort, 2 for a
// failure and 0 otherwise.
struct OutcomeCase
{
    const char* outcome;
    bool image;
    bool formatKnown;
    int cancelled;
};

TEST_F(SnapshotTest, OutcomesMapToImageFormatAndCancel)
{
    const OutcomeCase cases[] = {
        {"abort", false, true, 1}, {"fail", false, true, 2},    {"png", true, true, 0},
        {"garbage", false, false, 0}, {"none", false, true, 0}, {"oversized", false, false, 0},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The wait below ends as soon as the list is not empty, so an entry left from the previous
        // round would be taken for the new result.
        m_snapshots.clear();
        sim()->setSnapshotOutcome(QLatin1String(c.outcome), 5);
        ASSERT_TRUE(m_manager->snapshotPicture().isOk());
        ASSERT_TRUE(waitFor([&] { return !m_snapshots.empty(); }));
        const Snapshot& snapshot = m_snapshots.front();
        EXPECT_EQ(snapshot.image != nullptr, c.image);
        EXPECT_EQ(snapshot.formatKnown, c.formatKnown);
        EXPECT_EQ(snapshot.cancelled, c.cancelled);
        if (snapshot.image) {
            EXPECT_EQ(snapshot.image->getQSize(), QSize(64, 48));
            EXPECT_EQ(snapshot.image->getChannelNum(), 3);
            EXPECT_EQ(snapshot.image->getBitDepth(), RkImage::Depth8);
        }
        // The state must be idle after failures too, or the next round's snapshot would be
        // refused.
        EXPECT_EQ(m_manager->getCameraParam(Driver::CamState).toInt(), 0);
    }
}

TEST_F(SnapshotTest, BreakDuringTheDelayCancels)
{
    sim()->setSnapshotOutcome(QStringLiteral("image"), 5000);
    ASSERT_TRUE(m_manager->snapshotPicture().isOk());
    EXPECT_EQ(m_manager->getCameraParam(Driver::CamState).toInt(), 2);
    ASSERT_TRUE(m_manager->breakSnapshot().isOk());
    // Nothing waits here: the cancelled snapshot must be delivered before breakSnapshot() returns.
    ASSERT_EQ(m_snapshots.size(), 1u);
    EXPECT_EQ(m_snapshots.front().image, nullptr);
    EXPECT_TRUE(m_snapshots.front().formatKnown);
    EXPECT_EQ(m_snapshots.front().cancelled, 1);
    EXPECT_EQ(m_manager->getCameraParam(Driver::CamState).toInt(), 0);
}

TEST_F(SnapshotTest, SecondSnapshotWhileOneRunsIsRefused)
{
    // The delay keeps the first snapshot running while the second is requested.
    sim()->setSnapshotOutcome(QStringLiteral("image"), 200);
    ASSERT_TRUE(m_manager->snapshotPicture().isOk());
    const RkAppStatus second = m_manager->snapshotPicture();
    EXPECT_TRUE(second.isError());
    EXPECT_EQ(second.getMessage(), QStringLiteral("snapshotPicture failed"));
    ASSERT_TRUE(waitFor([&] { return !m_snapshots.empty(); }));
    EXPECT_EQ(m_snapshots.size(), 1u);
}

// No snapshotPicture() call comes before the signal, so the transfer finds no request to answer.
TEST_F(SnapshotTest, TransferWithoutPendingSnapshotIsDropped)
{
    // A record the device sends on its own: freed, nothing delivered.
    emit simCamera()->getDriver()->signalPhotoDeviceTransferComplete(
        new TransferData(new RkImage(4, 4, 3, RkImage::Depth8)), QVector<QVariant>(), 0);
    processEvents(10);
    EXPECT_TRUE(m_snapshots.empty());
}

TEST_F(SnapshotTest, LentImageIsCopiedAndSnapshotAtTheLiveTargetIsDelivered)
{
    RkImage lent(16, 8, 3, RkImage::Depth8);
    // The long delay holds back the simulator's own image, so the 16 by 8 one posted below arrives
    // first.
    sim()->setSnapshotOutcome(QStringLiteral("image"), 5000);
    ASSERT_TRUE(m_manager->snapshotPicture().isOk());
    auto* event = new TransferCompleteEvent(new TransferData(&lent, 1), true);
    // postEvent() takes ownership of the event, which therefore has to be on the heap.
    QCoreApplication::postEvent(simCamera(), event);
    ASSERT_TRUE(waitFor([&] { return !m_snapshots.empty(); }));
    ASSERT_NE(m_snapshots.front().image, nullptr);
    // The lent image lives on this test's stack, so the receiver must hold a copy and never free
    // the original.
    EXPECT_NE(m_snapshots.front().image.get(), &lent);
    EXPECT_EQ(m_snapshots.front().image->getQSize(), QSize(16, 8));
}

} // namespace
} // namespace devhubtest
