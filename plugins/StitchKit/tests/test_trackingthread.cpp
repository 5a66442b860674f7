/*
 * Runs the real tracking thread between an input queue of five and an output queue of ten. A
 * pushed frame is reduced and tracked on that thread, which queues a record and posts an event;
 * the receiver then takes both on the test's own thread. Nothing arrives unless that thread
 * handles events, so the tests wait through waitFor() and not by sleeping.
 */
#include "mvlivecompprocthread.h"
#include "mvtrackingreport.h"
#include "stitchtexture.h"

#include <devhubevents.h>
#include <rkimage.h>
#include <rkproconqueue.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes each report and the record it announces, as the tool's GUI thread does.
class Receiver : public QObject
{
public:
    int reports = 0;
    QSize lastFrame;
    // Off: events are dropped unhandled and the records stay queued.
    bool take = true;

protected:
    void customEvent(QEvent* event) override
    {
        auto* e = dynamic_cast<MvTrackingEvent*>(event);
        // An event left here keeps its report, and its record stays in the output queue.
        if (!e || !take)
            return;
        std::unique_ptr<MvTrackingReport> report(e->takeReport());
        bool ok = false;
        // One record for each event keeps the queue and the reports in step.
        void* record = e->theQueue ? e->theQueue->pop(ok) : nullptr;
        if (ok && record)
            deleteTransferRecord(static_cast<TransferData*>(record));
        lastFrame = report && report->frame ? report->frame->getQSize() : QSize();
        ++reports;
    }
};

// Delivers posted events while it waits. The condition is tested once more at the end, so one that
// comes true at the deadline still counts.
bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

class TrackingThreadTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_scene = stitchtest::makeTexture(1600, 1200, 9).release(); }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
    }

    void SetUp() override
    {
        thread.reset(new MvLiveCompProcThread(&input, output, &receiver, &busy));
        thread->setReductionFactor(2);
        thread->start();
    }
    void TearDown() override
    {
        // The thread goes first, as it holds pointers to the queue, the receiver and the busy
        // flag. Events still pending are delivered last, while the receiver exists.
        thread.reset();
        for (void* record : output->clear())
            deleteTransferRecord(static_cast<TransferData*>(record));
        QCoreApplication::sendPostedEvents();
    }

    bool push(RkImage* image) { return input.push(new TransferData(image)); }
    RkImage* frame(int x = 100) { return stitchtest::cutWindow(*s_scene, QRect(x, 100, 1280, 960)); }

    static RkImage* s_scene;
    RkProConQueue input{5};
    QSharedPointer<RkProConQueue> output{new RkProConQueue(10)};
    Receiver receiver;
    std::atomic<bool> busy{false};
    // Declared last and so destroyed first, before the members it points to.
    std::unique_ptr<MvLiveCompProcThread> thread;
};

RkImage* TrackingThreadTest::s_scene = nullptr;

TEST_F(TrackingThreadTest, ReportsEveryFrameWithTheReducedFrame)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(push(frame()));
        ASSERT_TRUE(waitFor([&] { return receiver.reports == i + 1; }));
    }
    EXPECT_EQ(receiver.lastFrame, QSize(640, 480));
}

TEST_F(TrackingThreadTest, FramesWithNothingToTrackGiveNoReport)
{
    // The new thread is built before reset() deletes the old one. The input queue is still empty
    // then, so no frame goes to the wrong factor.
    thread.reset(new MvLiveCompProcThread(&input, output, &receiver, &busy));
    thread->setReductionFactor(4);
    thread->start();
    // Three pixels divided by four leave none. The size check below proves that the single report
    // came from the third push.
    ASSERT_TRUE(push(stitchtest::cutWindow(*s_scene, QRect(0, 0, 3, 3))));
    ASSERT_TRUE(input.push(new TransferData(nullptr)));
    ASSERT_TRUE(push(frame()));
    ASSERT_TRUE(waitFor([&] { return receiver.reports == 1; }));
    EXPECT_EQ(receiver.lastFrame, QSize(320, 240));
}

TEST_F(TrackingThreadTest, BusyReceiverHoldsReportsBackAndAFullQueueDropsFrames)
{
    busy = true;
    ASSERT_TRUE(push(frame()));
    // A condition that never holds makes this a pause of 200 ms with events running.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(receiver.reports, 0);
    busy = false;
    ASSERT_TRUE(waitFor([&] { return receiver.reports == 1; }));

    // Nobody takes the records: ten wait in the output queue, the rest are dropped.
    receiver.take = false;
    RkImage::setUseMemPool(true, 400ull * 1024 * 1024);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    // Fourteen frames against room for ten: four records must be dropped. Waiting for a free input
    // place keeps push() from meeting a full queue.
    for (int i = 0; i < 14; ++i) {
        ASSERT_TRUE(waitFor([&] { return input.getSize() < 5; }));
        ASSERT_TRUE(push(frame()));
    }
    ASSERT_TRUE(waitFor([&] { return input.getSize() == 0; }));
    // An empty input only says that the last frame was taken, so the thread is stopped before the
    // records are counted.
    thread->stopAndWait();
    EXPECT_EQ(output->getSize(), 10);
    for (void* record : output->clear())
        deleteTransferRecord(static_cast<TransferData*>(record));
    // Nothing pending may count in the memory comparison that follows.
    QCoreApplication::sendPostedEvents();
    EXPECT_LE(RkImage::getAllocatedMemoryPercent(), before);
    RkImage::setUseMemPool(false, 0);
}

} // namespace
