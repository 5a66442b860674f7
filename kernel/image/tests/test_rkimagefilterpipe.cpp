// The filter pipe: order of delivery, dropped frames, the input bound, pacing, threads.
#include "kernelfixtures.h"
#include "pipefilters.h"
#include "statusrecorder.h"

#include <memory>
#include <thread>

namespace {

using namespace kerneltest;
using namespace pipetest;

// Every test starts with a fresh pipe whose only filter is a gate, which can hold chosen frame
// numbers inside a worker. A pushed frame gets a ticket in input order, a worker runs it through
// the chain, and delivery follows the tickets, not the order of finishing. The tests steer this by
// closing and opening gates, then read the delivered numbers.
class FilterPipe : public KernelTest
{
protected:
    void SetUp() override
    {
        // The kernel fixture comes up before the pipe, and TearDown goes the other way round, so
        // the pipe and its threads are gone before the kernel state is taken down.
        KernelTest::SetUp();
        m_pipe.reset(new TestPipe);
        m_gate = new GateFilter;
        m_pipe->appendFilter(m_gate);
    }
    void TearDown() override
    {
        m_pipe.reset();
        KernelTest::TearDown();
    }

    // Every worker held in the gate by one frame of its own (numbers 100, 101, ...).
    void plugWorkers()
    {
        for (int i = 0; i < TestPipe::workerCount(); ++i) {
            // The gate has to be closed before the push, or a quick worker could run straight
            // through it.
            m_gate->close(100 + i);
            ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(100 + i)));
        }
        // Only when all workers are inside the gate is it certain that later frames stay in the
        // input queue. A failed ASSERT in a helper leaves the helper only, and the calling test
        // goes on.
        ASSERT_TRUE(m_gate->waitEntered(TestPipe::workerCount()));
    }
    void unplugWorkers()
    {
        for (int i = 0; i < TestPipe::workerCount(); ++i)
            m_gate->open(100 + i);
        // With four workers, for example, this waits for frames 100 to 103 and then removes those
        // four entries, so that the tests compare only their own frame numbers.
        ASSERT_TRUE(m_pipe->waitDelivered(std::size_t(TestPipe::workerCount())));
        // The plugs had the oldest tickets: they left first.
        m_pipe->delivered.erase(m_pipe->delivered.begin(), m_pipe->delivered.begin() + TestPipe::workerCount());
    }

    // Frames that wait in the input queue, taken by the test as a worker would.
    std::vector<FrameData> takeWaiting(const std::vector<qint64>& numbers)
    {
        // Needs plugged workers, otherwise they would compete for the frames. The frames come back
        // in push order and still hold their tickets, so the test has to give each one to
        // pushImageToOutput or drop it with removeNullFrameFromList.
        std::vector<FrameData> frames;
        for (qint64 number : numbers)
            EXPECT_TRUE(m_pipe->pushImageToInput(frameOf(number)));
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            FrameData frame;
            EXPECT_TRUE(m_pipe->popImageFromInput(frame));
            frames.push_back(frame);
        }
        return frames;
    }

    std::unique_ptr<TestPipe> m_pipe;
    // Belongs to the pipe while it is in the chain. A test that removes it has to delete it and
    // sets the pointer to null.
    GateFilter* m_gate = nullptr;
};

TEST_F(FilterPipe, FramesLeaveInInputOrder)
{
    plugWorkers();
    std::vector<FrameData> frames = takeWaiting({1, 2, 3});
    EXPECT_EQ(frames[0].frame, 1);
    EXPECT_EQ(frames[2].frame, 3);
    // The plugs hold older tickets than frames 1 to 3, so nothing could be delivered until they
    // have left.
    unplugWorkers();

    ASSERT_TRUE(m_pipe->pushImageToOutput(frames[2]));
    // Waiting for a count cannot prove that nothing arrives, so the test allows some time before
    // it checks that frame 3 is held back.
    TestPipe::settle();
    EXPECT_TRUE(m_pipe->delivered.empty());
    ASSERT_TRUE(m_pipe->pushImageToOutput(frames[0]));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    TestPipe::settle();
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1}));
    // Frame 2 fills the gap and releases frame 3 with it, which takes the count from one to three.
    ASSERT_TRUE(m_pipe->pushImageToOutput(frames[1]));
    ASSERT_TRUE(m_pipe->waitDelivered(3));
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1, 2, 3}));
}

TEST_F(FilterPipe, WorkersFinishingOutOfOrderStillDeliverInOrder)
{
    // All six gates are closed before the first push, so no frame can finish before the test lets
    // it.
    for (qint64 frame = 1; frame <= 6; ++frame)
        m_gate->close(frame);
    for (qint64 frame = 1; frame <= 6; ++frame)
        ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(frame)));
    // Open from the newest: each worker that is free takes the next frame.
    for (qint64 frame = 6; frame >= 1; --frame)
        m_gate->open(frame);
    // With four workers, say, frames 1 to 4 are held while 5 and 6 wait in the queue with their
    // gates already open. Frame 4 finishes first, yet it has to wait for 1 to 3.
    ASSERT_TRUE(m_pipe->waitDelivered(6));
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1, 2, 3, 4, 5, 6}));
}

TEST_F(FilterPipe, DroppedFrameReleasesTheFramesBehindIt)
{
    plugWorkers();
    std::vector<FrameData> frames = takeWaiting({1, 2, 3});
    unplugWorkers();
    ASSERT_TRUE(m_pipe->pushImageToOutput(frames[0]));
    ASSERT_TRUE(m_pipe->pushImageToOutput(frames[2]));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    TestPipe::settle();
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1}));
    // Frame 2 is dropped (its image gone with the filter that dropped it).
    delete frames[1].image;
    // The ticket is found by frame number. While it stays in the list, frame 3 is finished but
    // cannot leave.
    m_pipe->removeNullFrameFromList(2);
    // The count is a total: frame 1 from before and frame 3 now.
    ASSERT_TRUE(m_pipe->waitDelivered(2));
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1, 3}));
}

TEST_F(FilterPipe, FilterThatDropsAFrame)
{
    // The pipe owns the appended filter. It runs after the gate, which is open for every frame
    // here.
    m_pipe->appendFilter(new DropFilter({2, 5}));
    for (qint64 frame = 1; frame <= 5; ++frame)
        ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(frame)));
    ASSERT_TRUE(m_pipe->waitDelivered(3));
    // Time for a frame that should have been dropped to turn up after the third delivery.
    TestPipe::settle();
    // The last frame pushed was dropped; nothing waits behind it.
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1, 3, 4}));
}

TEST_F(FilterPipe, InputHoldsTenFrames)
{
    // With free workers the queue would drain during the loop and the bound would not be reached.
    plugWorkers();
    for (int i = 0; i < RkImageFilterPipe::kMaxWaitingFrames; ++i) {
        EXPECT_TRUE(m_pipe->canProcess());
        ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(i)));
    }
    EXPECT_FALSE(m_pipe->canProcess());
    const FrameData eleventh = frameOf(10);
    // A refused push leaves the frame with the caller, which is why the test deletes its image. An
    // accepted frame belongs to the pipe. Numbers start at 0, so number 10 is the eleventh frame.
    EXPECT_FALSE(m_pipe->pushImageToInput(eleventh));
    delete eleventh.image;
    unplugWorkers();
    ASSERT_TRUE(m_pipe->waitDelivered(10));

    // The queue is empty again at this point, so the refusal comes from the block alone.
    m_pipe->blockInput(true);
    EXPECT_FALSE(m_pipe->canProcess());
    const FrameData blocked = frameOf(11);
    EXPECT_FALSE(m_pipe->pushImageToInput(blocked));
    delete blocked.image;
    m_pipe->blockInput(false);
    EXPECT_TRUE(m_pipe->canProcess());
}

TEST_F(FilterPipe, NothingToDoWithoutFiltersAndMask)
{
    m_pipe->removeFilter(m_gate);
    delete m_gate;
    m_gate = nullptr;
    // The chain is empty, but mask processing is still on and is reason enough for the pipe to
    // accept frames.
    EXPECT_TRUE(m_pipe->canProcess());
    m_pipe->EnableMaskProcessing(false);
    EXPECT_FALSE(m_pipe->canProcess());
    // The mask filter is present only while mask processing is enabled; enabling it again brings
    // one back.
    EXPECT_EQ(m_pipe->getMaskFilter(), nullptr);
    m_pipe->EnableMaskProcessing(true);
    ASSERT_NE(m_pipe->getMaskFilter(), nullptr);
    EXPECT_EQ(m_pipe->getMaskFilter()->getFilterType(), 2008);
    EXPECT_EQ(m_pipe->getMaskFilter()->getFilterIndex(), -1);
}

TEST_F(FilterPipe, ChainOperations)
{
    auto* a = new TagFilter(1);
    auto* b = new TagFilter(2);
    auto* outside = new TagFilter(3);
    m_pipe->appendFilter(a);
    m_pipe->prependFilter(b);
    // b, gate, a
    EXPECT_EQ(m_pipe->getFilterCount(), 3);
    EXPECT_EQ(m_pipe->getFilterPosition(a), 2);
    EXPECT_EQ(m_pipe->getFilter(0), b);
    EXPECT_EQ(m_pipe->getFilter(3), nullptr);
    EXPECT_EQ(m_pipe->getFilter(-1), nullptr);
    // The overload that takes a pointer returns the successor of the given filter. Null gives the
    // head, the last filter gives null, and a filter outside the chain gives the head again. The
    // cast is needed to choose between this overload and the one that takes a position.
    EXPECT_EQ(m_pipe->getFilter(static_cast<const RkImageFilter*>(nullptr)), b);
    EXPECT_EQ(m_pipe->getFilter(static_cast<const RkImageFilter*>(b)), m_gate);
    EXPECT_EQ(m_pipe->getFilter(static_cast<const RkImageFilter*>(a)), nullptr);
    EXPECT_EQ(m_pipe->getFilter(static_cast<const RkImageFilter*>(outside)), b);
    // The second argument is the filter to insert behind, and it has to be in the chain already.
    // Behind b the new filter gets position 1: b, outside, gate, a.
    EXPECT_FALSE(m_pipe->insertFilter(outside, outside));
    EXPECT_TRUE(m_pipe->insertFilter(outside, b));
    EXPECT_EQ(m_pipe->getFilterPosition(outside), 1);
    EXPECT_TRUE(m_pipe->removeFilter(outside));
    EXPECT_FALSE(m_pipe->removeFilter(outside));
    EXPECT_EQ(m_pipe->getFilterPosition(outside), -1);
    // Out of the chain, the filter is the test's to delete; a and b stay with the pipe.
    delete outside;
}

TEST_F(FilterPipe, RemovingAFilterWaitsForTheFrameThatRunsIt)
{
    m_gate->close(1);
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(m_gate->waitEntered(1));
    // The caller deletes a filter once it is out, so the removal must not return while a worker
    // is still inside it.
    std::atomic<bool> removed{false};
    // The removal blocks, and only the test opens the gate. Called on the test's own thread it
    // would wait for ever.
    std::thread remover([&] {
        EXPECT_TRUE(m_pipe->removeFilter(m_gate));
        removed = true;
    });
    TestPipe::settle(50);
    // Read while the other thread may be writing it, hence the atomic.
    EXPECT_FALSE(removed);
    m_gate->open(1);
    remover.join();
    EXPECT_TRUE(removed);
    delete m_gate;
    m_gate = nullptr;
    // The frame inside the removed filter is not lost: it still reaches delivery.
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    EXPECT_EQ(m_pipe->getFilterCount(), 0);
}

TEST_F(FilterPipe, StopFilterEndsTheChainEarly)
{
    m_pipe->appendFilter(new DropFilter({1}));
    // The gate has position 0 and the drop filter position 1. With the stop at 1 the drop filter
    // does not run, so frame 1 survives.
    m_pipe->setStopFilter(1);
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    // With -1 the whole chain runs again: the second frame 1 is dropped and frame 2 gets through.
    // The 1 in the final list is the one from the first pass.
    m_pipe->setStopFilter(-1);
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(2)));
    ASSERT_TRUE(m_pipe->waitDelivered(2));
    EXPECT_EQ(m_pipe->delivered, std::vector<qint64>({1, 2}));
}

TEST_F(FilterPipe, WorkersRunAtTheLowestPriority)
{
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    // 19 is the weakest nice value on Linux. The gate notes it while it runs in the worker, so the
    // test reads it only after a delivery.
    EXPECT_EQ(m_gate->niceness, 19);
}

TEST_F(FilterPipe, GreyFramesAreDeliveredAsRgb)
{
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1, 1, 1)));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    EXPECT_EQ(m_pipe->channels, std::vector<int>({3}));
}

TEST_F(FilterPipe, ThreadStatesReachTheGuiThread)
{
    std::vector<int> states;
    // The connection names no receiver, so Qt runs the lambda in whichever thread emits. The
    // unguarded vector relies on that being the test's own thread.
    QObject::connect(m_pipe.get(), &RkImageFilterPipe::signalThreadProcessingStarted,
                     [&states](int state) { states.push_back(state); });
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
    // The change back to 0 may come after the delivery, so it gets some time. Only the presence of
    // both states is checked, not their order or number.
    TestPipe::settle(50);
    EXPECT_NE(std::find(states.begin(), states.end(), 1), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), 0), states.end());
}

// The interval is in milliseconds per frame: 1000 / 25 = 40. A still image needs no pacing and
// gives 0, and a video without a rate falls back to the 20 that a new pipe starts with.
TEST_F(FilterPipe, PacingFollowsTheMedium)
{
    const struct
    {
        const char* name;
        RkMediaInfo info;
        unsigned interval;
    } cases[] = {
        {"video at 25 fps", RkMediaInfo::createVideoInfo(QSize(64, 48), 10, 25.0, 1.0, QString(),
                                                         RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFrames),
         40},
        {"still image", RkMediaInfo::createImageInfo(QSize(64, 48), 2.2, QStringLiteral("a.png")), 0},
        {"video without rate", RkMediaInfo::createVideoInfo(QSize(64, 48), 10, 0.0, 1.0, QString(),
                                                            RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFrames),
         20},
    };
    EXPECT_EQ(m_pipe->getDeliverInterval(), 20u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kernel()->setMediaInfo(c.info);
        // The signal carries no medium, so the description has to be in the kernel before it is
        // emitted.
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
        EXPECT_EQ(m_pipe->getDeliverInterval(), c.interval);
    }
}

TEST_F(FilterPipe, PacingIsQuietWithoutDebugMessages)
{
    kernel()->setMediaInfo(RkMediaInfo::createVideoInfo(QSize(64, 48), 10, 25.0, 1.0, QString(),
                                                        RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFrames));
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    // Created after the medium is loaded, so that only messages from the frames below are
    // examined.
    StatusRecorder recorder(RkAppStatus::Message);
    for (qint64 frame = 1; frame <= 4; ++frame)
        ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(frame, 0)));
    ASSERT_TRUE(m_pipe->waitDelivered(4));
    for (const RkAppStatus& status : StatusRecorder::statuses())
        EXPECT_FALSE(status.getMessage().startsWith(QLatin1String("elapsed:"))) << status.getMessage().toStdString();
}

TEST_F(FilterPipe, ConstructionLogsTheThreadCount)
{
    // The fixture's own pipe was built before the recorder, so the message has to come from the
    // second pipe.
    StatusRecorder recorder(RkAppStatus::Message);
    { TestPipe another; }
    const QString expected = QStringLiteral("Number of image processing threads: %1").arg(TestPipe::workerCount());
    bool found = false;
    for (const RkAppStatus& status : StatusRecorder::statuses())
        found = found || status.getMessage() == expected;
    EXPECT_TRUE(found);
}

TEST_F(FilterPipe, DestructionEndsIdleThreadsAndFreesWaitingFrames)
{
    StatusRecorder recorder(RkAppStatus::Error);
    {
        // Destroyed at the end of the block, right after the check, with threads that have had no
        // frame to work on.
        TestPipe idle;
        EXPECT_TRUE(idle.isRunning());
    }
    {
        // Frames in every state: waiting, in a worker, finished and not yet delivered.
        TestPipe busy;
        auto* gate = new GateFilter;
        busy.appendFilter(gate);
        // Eight frames stay below the input bound, so each push is accepted whatever the workers
        // do. The gate is open, and where each frame stands when the block ends depends on timing.
        for (qint64 frame = 1; frame <= 8; ++frame)
            ASSERT_TRUE(busy.pushImageToInput(frameOf(frame)));
    }
    EXPECT_TRUE(StatusRecorder::fromSource(QStringLiteral("RkImageFilterPipe::~RkImageFilterPipe")).isEmpty());
}

TEST_F(FilterPipe, DestructionWaitsForAWorkerHeldInAFilter)
{
    // The gate opens only once the destruction has ended the delivery thread, so the worker is
    // still in the filter when the destruction starts waiting for it, however long that takes.
    StatusRecorder recorder(RkAppStatus::Error);
    auto* held = new TestPipe;
    auto* gate = new GateFilter;
    held->appendFilter(gate);
    gate->close(1);
    ASSERT_TRUE(held->pushImageToInput(frameOf(1)));
    ASSERT_TRUE(gate->waitEntered(1));
    // The delivery thread is looked up by class name among the pipe's children, because the opener
    // has to wait for exactly that one.
    QThread* deliver = nullptr;
    for (QThread* thread : held->findChildren<QThread*>())
        if (thread->inherits("RkDeliverThread"))
            deliver = thread;
    ASSERT_TRUE(deliver);
    // This fixes an order in the destructor: it has to end the delivery thread before it waits for
    // the workers. The other way round, the destructor would wait for the worker, the worker for
    // the gate, and the gate for the delivery thread.
    std::thread opener([&] {
        deliver->wait();
        gate->open(1);
    });
    delete held;
    opener.join();
    EXPECT_TRUE(StatusRecorder::fromSource(QStringLiteral("RkImageFilterPipe::~RkImageFilterPipe")).isEmpty());
}

TEST_F(FilterPipe, QueuesCanBeCleared)
{
    plugWorkers();
    for (qint64 frame = 1; frame <= 5; ++frame)
        ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(frame)));
    // Clears the five waiting frames and every ticket, including those of the frames now held in
    // the gate.
    m_pipe->clearImageQueues();
    StatusRecorder recorder(RkAppStatus::Error);
    // The plugged frames lost their tickets: they are freed with an error each.
    for (int i = 0; i < TestPipe::workerCount(); ++i)
        m_gate->open(100 + i);
    const auto freed = [] {
        return StatusRecorder::fromSource(QStringLiteral("RkImageFilterPipe::pushImageToOutput")).size();
    };
    EXPECT_TRUE(TestPipe::waitUntil([&] { return freed() >= TestPipe::workerCount(); }));
    TestPipe::settle();
    EXPECT_TRUE(m_pipe->delivered.empty());
    // The exact number shows that each plugged frame was reported once and that frames 1 to 5
    // caused no such error.
    EXPECT_EQ(freed(), TestPipe::workerCount());
    // The pipe goes on.
    ASSERT_TRUE(m_pipe->pushImageToInput(frameOf(20)));
    ASSERT_TRUE(m_pipe->waitDelivered(1));
}

TEST_F(FilterPipe, PlacingWithoutTicket)
{
    StatusRecorder recorder(RkAppStatus::Error);
    // Unlike a refused push to the input, the frame is not the caller's to delete afterwards: the
    // pipe frees it. With no tickets at all the first of the two messages is expected.
    EXPECT_FALSE(m_pipe->pushImageToOutput(frameOf(55)));
    // The plugs put tickets on the list, so the lookup for frame 56 now searches it and finds no
    // match, which gives the other message.
    plugWorkers();
    EXPECT_FALSE(m_pipe->pushImageToOutput(frameOf(56)));
    const QList<RkAppStatus> errors = StatusRecorder::fromSource(QStringLiteral("RkImageFilterPipe::pushImageToOutput"));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].getMessage(), "No tickets on output list!!! Cannot put frame: 55");
    EXPECT_EQ(errors[1].getMessage(), "Ticket not found for frame: 56");
    EXPECT_EQ(errors[1].getCode(), -1);
    unplugWorkers();
}

} // namespace
