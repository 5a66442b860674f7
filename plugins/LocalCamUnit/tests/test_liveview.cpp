// Live view of the synthetic camera: the loop, its display queue, its frame pool and its requests.
#include "liveframepool.h"
#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkproconqueue.h"
#include "scriptedacquisition.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstring>

using namespace localcamtest;

namespace {

// Counts preview events; takes and checks the records unless told to leave the queue alone.
class PreviewCounter : public QObject
{
public:
    // With pop set to false the records stay in the queue, which lets a test fill it up.
    explicit PreviewCounter(bool pop = true) : m_pop(pop) {}
    // Records that nobody took still own or borrow an image, so they are handed back before the
    // queue goes.
    ~PreviewCounter() override { clearQueue(); }

    // Qt delivers posted events in the receiver's thread, here the one running the test's event
    // loop, so the fields need no lock.
    void customEvent(QEvent* event) override
    {
        if (int(event->type()) != int(PreviewReadyEvent::kType))
            return;
        auto* preview = static_cast<PreviewReadyEvent*>(event);
        ++events;
        // Qt deletes the event after delivery; the shared pointer keeps the queue usable after
        // that.
        queue = preview->theQueue;
        if (m_pop)
            clearQueue();
    }

    // Empties the whole queue, so one event may find several records and a later one none. That is
    // why events and frames are counted apart.
    void clearQueue()
    {
        if (!queue)
            return;
        bool ok = true;
        while (void* entry = queue->pop(ok)) {
            auto* record = static_cast<TransferData*>(entry);
            ++frames;
            if (record->theImage) {
                size = record->theImage->getQSize();
                channels = record->theImage->getChannelNum();
                bits = int(record->theImage->getBitDepth());
                float r = 0, g = 0, b = 0;
                // Samples a single pixel, for example (640, 540) in a 1920 x 1080 frame. The
                // comparison is exact because grey means three identical channel values.
                record->theImage->getDataAt(size.width() / 3, size.height() / 2, r, g, b, 3);
                grey = r == g && g == b;
            }
            // Gives a lent image back to its pool. Without this the pool would have nothing left
            // to lend and the loop would drop its frames.
            deleteTransferRecord(record);
        }
    }

    int events = 0;
    int frames = 0;
    QSize size;
    int channels = 0;
    int bits = 0;
    bool grey = false;
    QSharedPointer<RkProConQueue> queue;

private:
    bool m_pop;
};

// Keeps the counter as a member so that it outlives the local scope of a test: the live loop may
// still post to it until the driver is destroyed in TearDown, which fixes the order there.
class LiveView : public AcquiringDriverTest
{
protected:
    void TearDown() override
    {
        // The live loop posts to the counter until the driver stopped it.
        m_driver.reset();
        m_counter.reset();
        // The flag is global, so a value left set would carry over into the next test.
        theFrameHandshake.store(false);
        AcquiringDriverTest::TearDown();
    }
    // Waits until the counter saw this many more frames.
    bool framesArrive(PreviewCounter& counter, int more, int timeoutMs = 30000)
    {
        // The goal counts from this call on, so frames seen earlier do not satisfy it. The counter
        // has to pop its queue, because its frame count only rises there.
        const int goal = counter.frames + more;
        return waitFor([&] { return counter.frames >= goal; }, timeoutMs);
    }

    // The fixture keeps ownership. The reference is valid until the next call or the teardown.
    PreviewCounter& makeCounter(bool pop = true)
    {
        m_counter = std::make_unique<PreviewCounter>(pop);
        return *m_counter;
    }

    std::unique_ptr<PreviewCounter> m_counter;
};

TEST_F(LiveView, StartDeliversDisplayFramesAndASecondStartChangesNothing)
{
    activate();
    PreviewCounter& counter = makeCounter();
    QSignalSpy states(&driver(), &Driver::signalPhotoDeviceStateChanged);
    StatusRecorder recorder;
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    EXPECT_EQ(state(), Driver::StateLive);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.first().at(0).toInt(), 1);
    LumidorLiveViewThread* thread = driver().getLiveThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(waitFor([&] { return thread->isLiveActive(); }));

    // A liveness check, not a rate: sanitizer builds develop frames far more slowly.
    EXPECT_TRUE(waitFor([&] { return counter.events >= 10; })) << counter.events;
    EXPECT_EQ(counter.size, QSize(1920, 1080));
    EXPECT_EQ(counter.channels, 3);
    EXPECT_EQ(counter.bits, 8);

    // Starting while live succeeds but keeps the same thread and state and sends no second state
    // signal.
    EXPECT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    EXPECT_EQ(driver().getLiveThread(), thread);
    EXPECT_EQ(state(), Driver::StateLive);
    EXPECT_EQ(states.count(), 1);
    for (const RkAppStatus& status : recorder.statuses())
        EXPECT_NE(status.getMessage(), QStringLiteral("Getting image failed"));
}

TEST_F(LiveView, PauseHoldsFramesAndResumeEmptiesTheQueueAndRestartsTheRate)
{
    activate();
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(framesArrive(counter, 5));
    ASSERT_TRUE(waitFor([&] { return driver().getLiveThread()->getFps() > 0.0f; }));

    ASSERT_TRUE(driver().pauseLiveVideo(0, true));
    EXPECT_EQ(state(), Driver::StateLive | Driver::StatePaused);
    EXPECT_FALSE(driver().getLiveThread()->isLiveActive());
    // The first wait lets events that were posted before the pause arrive; only then is the count
    // taken that must not move during the next 300 ms.
    processEvents(50);
    const int held = counter.events;
    processEvents(300);
    EXPECT_EQ(counter.events, held);

    // A frame left in the queue while paused is gone after the resume; the resumed loop may
    // already have queued a new one.
    counter.queue->push(new TransferData(new RkImage(4, 4, 3, RkImage::Depth8)));
    ASSERT_TRUE(driver().pauseLiveVideo(0, false));
    EXPECT_EQ(state(), Driver::StateLive);
    // The 4 x 4 size marks the frame pushed above, since the camera's own frames are larger.
    // Frames of another size may be here and are just given back.
    bool ok = true;
    while (void* entry = counter.queue->pop(ok)) {
        auto* record = static_cast<TransferData*>(entry);
        EXPECT_NE(record->theImage->getQSize(), QSize(4, 4)) << "the held frame is still queued";
        deleteTransferRecord(record);
    }
    // Resuming drops the old rate, so the time measured below covers a new window and not the rest
    // of the one before the pause.
    EXPECT_EQ(driver().getLiveThread()->getFps(), 0.0f);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return driver().getLiveThread()->getFps() > 0.0f; }));
    EXPECT_GT(clock.elapsed(), 900) << "the rate waits for a full window";
}

TEST_F(LiveView, StopReleasesAFetchWaitingForALongExposure)
{
    activate();
    // With 900 ms of exposure and a stop after about 200 ms, the stop meets a fetch that is still
    // waiting for its image.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 900.0).isOk());
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    processEvents(200);
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));
    EXPECT_EQ(state(), 0);
    EXPECT_FALSE(driver().getLiveThread()->isLiveActive());
    // Checked without waiting: by the time the stop returns, the loop is already parked. The
    // thread stays in place for the next start.
    EXPECT_TRUE(driver().getLiveThread()->isWaiting());
}

TEST_F(LiveView, AnAcquisitionEndedElsewhereStopsTheFetchesUntilLiveStartsAgain)
{
    // Called for its side effect, so that the scripted acquisition is there before the driver
    // starts one and counts the calls.
    acquisition();
    activate();
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(framesArrive(counter, 3));
    LumidorLiveViewThread* thread = driver().getLiveThread();
    // From this abort on every fetch answers -1508 at once, until the next start.
    ASSERT_EQ(vexcam().abortAcquisition(driver().getCameraHandle()), 0);
    ASSERT_TRUE(waitFor([&] { return thread->isWaiting(); }));
    // A parked loop makes no calls, so the count has to stand still. A loop that kept asking would
    // run up many failing fetches in 100 ms.
    const int calls = acquisition().calls;
    processEvents(100);
    EXPECT_EQ(acquisition().calls, calls);

    // The stop is needed because a start while the state is still live changes nothing.
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    EXPECT_TRUE(framesArrive(counter, 3));
}

// A new image mode restarts the running acquisition: every fetch the restart ends before the
// restarted acquisition's first image is no failure, however many a busy machine sees, and the
// frames come again.
TEST_F(LiveView, EveryFetchAModeRestartEndsBeforeTheNextImageIsNoFailure)
{
    acquisition();
    activate();
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(framesArrive(counter, 3));
    // From the mode write on, fetches end as aborted until the test clears the aborting flag.
    acquisition().abortOnModeWrite = true;
    StatusRecorder recorder;
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, 6).isOk());
    // The restart is over; two more fetches end before an image comes.
    const int aborted = acquisition().aborts;
    ASSERT_TRUE(waitFor([&] { return acquisition().aborts >= aborted + 2; }));
    acquisition().aborting = false;
    EXPECT_TRUE(framesArrive(counter, 3));
    // 320 x 240 belongs to mode 6, so the frames counted here are from the restarted acquisition.
    EXPECT_EQ(counter.size, QSize(320, 240));
    for (const RkAppStatus& status : recorder.statuses())
        EXPECT_NE(status.getMessage(), QStringLiteral("Getting image failed")) << status.fullStatusMsg().toStdString();
}

TEST_F(LiveView, GrayscaleGivesEqualChannels)
{
    activate();
    driver().setParamValueDirect(0, Driver::Grayscale, true);
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(framesArrive(counter, 3));
    // A grey picture still arrives as three channels of 8 bits, so the receivers need no separate
    // path for it.
    EXPECT_EQ(counter.channels, 3);
    EXPECT_EQ(counter.bits, 8);
    EXPECT_TRUE(counter.grey);
}

TEST_F(LiveView, TargetQueueTakesFramesAndAFullDisplayQueueDropsThem)
{
    activate();
    RkProConQueue target(3);
    driver().setTargetQueue(&target);
    PreviewCounter& counter = makeCounter(false);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    EXPECT_TRUE(waitFor([&] { return target.getSize() == 3; }));
    processEvents(100);
    EXPECT_EQ(counter.events, 0) << "no event with a target queue";
    // Pausing first keeps the loop from refilling the target while it is drained, and lets the
    // queues be switched between frames.
    ASSERT_TRUE(driver().pauseLiveVideo(0, true));
    bool ok = true;
    while (void* entry = target.pop(ok))
        deleteTransferRecord(static_cast<TransferData*>(entry));

    // Nobody pops the display queue: it holds five, the rest is dropped and given back.
    driver().setTargetQueue(nullptr);
    ASSERT_TRUE(driver().pauseLiveVideo(0, false));
    ASSERT_TRUE(waitFor([&] { return counter.events >= LumidorLiveViewThread::kDisplayQueueSize; }));
    // Taken once the display queue is full. From here on frames are fetched only to be dropped, so
    // the number of buffers made may grow by one at most; a dropped frame that was not given back
    // would push it higher.
    const int fetched = driver().getLiveThread()->framePool()->allocations();
    processEvents(300);
    EXPECT_EQ(counter.events, LumidorLiveViewThread::kDisplayQueueSize) << "a dropped frame posts nothing";
    EXPECT_EQ(counter.queue->getSize(), LumidorLiveViewThread::kDisplayQueueSize);
    EXPECT_LE(driver().getLiveThread()->framePool()->allocations(), fetched + 1);
}

// A tool's frame thread takes each frame as a valid record (status 0) whose image it keeps or
// frees, and more frames than the pool holds keep coming.
TEST_F(LiveView, TargetQueueRecordsHandTheirFramesOver)
{
    activate();
    // The small mode makes frames come faster.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, 6).isOk());
    RkProConQueue target(5);
    driver().setTargetQueue(&target);
    PreviewCounter& counter = makeCounter(false);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    std::vector<std::unique_ptr<RkImage>> kept;
    int taken = 0;
    // Twice the pool size can only be reached if taken images stop counting against the pool and
    // the others return to it.
    const int wanted = 2 * LumidorLiveViewThread::kFramePoolSize;
    // The condition does the work: each time it is tried it drains the target, so the queue has
    // room again.
    const bool arrived = waitFor([&] {
        bool ok = true;
        while (void* entry = target.pop(ok)) {
            auto* record = static_cast<TransferData*>(entry);
            EXPECT_EQ(record->theStatus, 0);
            EXPECT_NE(record->theImage, nullptr);
            // Every other frame is kept past the end of the live run, as a taken layer is.
            if (++taken % 2 == 0 && record->theImage) {
                kept.emplace_back(record->theImage);
                // Clearing the pointer moves ownership to the kept list; otherwise deleting the
                // record would dispose of the image as well.
                record->theImage = nullptr;
            }
            deleteTransferRecord(record);
        }
        return taken >= wanted;
    }, 15000);
    // The queue is a local variable, so the driver has to let go of it before the next check can
    // leave the test.
    driver().setTargetQueue(nullptr);
    ASSERT_TRUE(arrived) << taken << " frames";
    m_driver.reset();
    // The driver and its live thread are gone by now, and the kept images must still be usable.
    for (const auto& image : kept)
        EXPECT_EQ(image->getQSize(), QSize(320, 240));
}

TEST_F(LiveView, StableFormatReusesBuffersAndAModeChangeTakesEffectAtOnce)
{
    activate();
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 1.0).isOk());
    // The 320 x 240 mode: two hundred frames come quickly in sanitizer builds too.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, 6).isOk());
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(framesArrive(counter, 10));
    EXPECT_EQ(counter.size, QSize(320, 240));
    // The pool belongs to the live thread, so the reference holds only as long as the driver keeps
    // that thread.
    const LiveFramePool& pool = *driver().getLiveThread()->framePool();
    ASSERT_TRUE(framesArrive(counter, 200, 60000));
    // Buffers are made as the queue first fills, never per frame.
    EXPECT_LE(pool.allocations(), LumidorLiveViewThread::kFramePoolSize);

    ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, 0).isOk());
    const QSize larger = driver().getLiveImageSize(0);
    ASSERT_EQ(larger, QSize(1920, 1080));
    // A frame of the old size may still be on its way when the mode changes, so the test waits for
    // the new size instead of expecting it in the next frame.
    EXPECT_TRUE(waitFor([&] { return counter.size == larger; }));
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Grayscale, true).isOk());
    EXPECT_TRUE(waitFor([&] { return counter.grey; }));
    EXPECT_EQ(counter.channels, 3);
    EXPECT_EQ(counter.bits, 8);
}

// One SDK image per output format, with a width that is no multiple of 4: the rows the SDK
// gives (16-bit ones padded to 4 bytes, 8-bit ones packed) become three channels of equal depth.
TEST(LiveFrameConversion, EveryOutputFormatBecomesThreeChannels)
{
    // Holds the SDK format number, the channels the SDK delivers for it and the bytes of one
    // sample.
    struct Case
    {
        int format;
        int sdkChannels;
        int bytes;
    };
    // Two blocks of sixteen pixels and a tail of five: the shuffled and the plain path.
    const int width = 37;
    const int height = 3;
    for (const Case& c : {Case{1, 1, 2}, Case{2, 3, 1}, Case{3, 3, 2}, Case{4, 1, 1}, Case{5, 1, 2}}) {
        SCOPED_TRACE(c.format);
        const int rowBytes = width * c.sdkChannels * c.bytes;
        // For format 1 a row has 37 x 2 = 74 bytes and is padded to 76; for format 3 it has 222
        // and is padded to 224. Format 2 has 111 bytes and stays packed. A conversion that took
        // the row size for the step would shift the second row onward.
        const int step = c.bytes == 2 ? (rowBytes + 3) / 4 * 4 : rowBytes;
        std::vector<uchar> sdk(size_t(step * height), 0);
        // Row, column and channel go into the value with different weights, so swapped or shifted
        // samples show up. The largest is 2000 + 360 + 2 = 2362, which fits 16 bits; for 8 bits it
        // is taken modulo 251.
        auto sample = [&](int x, int y, int ch) { return 1000 * y + 10 * x + ch; };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int ch = 0; ch < c.sdkChannels; ++ch) {
                    uchar* at = sdk.data() + y * step + (x * c.sdkChannels + ch) * c.bytes;
                    if (c.bytes == 2) {
                        const quint16 v = quint16(sample(x, y, ch));
                        std::memcpy(at, &v, 2);
                    } else {
                        *at = uchar(sample(x, y, ch) % 251);
                    }
                }
            }
        }
        auto pool = std::make_shared<LiveFramePool>(2);
        RkImage* image = LumidorLiveViewThread::convertSdkImage(*pool, sdk.data(), c.format, width, height);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getChannelNum(), 3);
        EXPECT_EQ(int(image->getBitDepth()), c.bytes * 8);
        RkPixelLocker pixels(image);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    // One SDK channel has to appear in all three output channels; three channels
                    // must keep their order.
                    const int source = sample(x, y, c.sdkChannels == 3 ? ch : 0);
                    // The output rows are stepped by the image's own step, which need not equal
                    // the SDK's.
                    const uchar* at = pixels.getData() + y * image->getStep() + (x * 3 + ch) * c.bytes;
                    int value = *at;
                    if (c.bytes == 2) {
                        quint16 v = 0;
                        std::memcpy(&v, at, 2);
                        value = v;
                    }
                    ASSERT_EQ(value, c.bytes == 2 ? source : source % 251) << x << "," << y << "," << ch;
                }
            }
        }
        pool->give(image);
    }
    auto pool = std::make_shared<LiveFramePool>(2);
    // 64 bytes cover a 4 x 4 image of three 8-bit channels, 48 bytes. The two calls below must
    // refuse for another reason: a format that is not known and a width of zero.
    const uchar bytes[64] = {};
    EXPECT_EQ(LumidorLiveViewThread::convertSdkImage(*pool, bytes, 6, 4, 4), nullptr);
    EXPECT_EQ(LumidorLiveViewThread::convertSdkImage(*pool, bytes, 2, 0, 4), nullptr);
}

TEST(LiveFramePoolTest, LendsUpToItsCapacityAndFreesOldFormatsOnReturn)
{
    auto pool = std::make_shared<LiveFramePool>(2);
    RkImage* a = pool->take(8, 4, 3, RkImage::Depth8);
    RkImage* b = pool->take(8, 4, 3, RkImage::Depth8);
    EXPECT_EQ(pool->take(8, 4, 3, RkImage::Depth8), nullptr) << "all lent: the frame is dropped";
    // Deleting a pool record returns its image, so the next request gets the same buffer and the
    // count of buffers made stays at 2.
    deleteTransferRecord(pool->makeRecord(a));
    EXPECT_EQ(pool->take(8, 4, 3, RkImage::Depth8), a) << "the record gave it back";
    EXPECT_EQ(pool->allocations(), 2);

    // Both buffers of the old format are still lent, yet this succeeds: after a format change they
    // no longer count against the capacity.
    RkImage* wide = pool->take(8, 4, 3, RkImage::Depth16);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getBitDepth(), RkImage::Depth16);
    // Old-format buffers are freed as they come back (LeakSanitizer checks).
    pool->give(a);
    deleteTransferRecord(pool->makeRecord(b));
    pool->give(wide);
    // Getting the same pointer shows that a buffer of the current format is kept for reuse and not
    // freed on return.
    EXPECT_EQ(pool->take(8, 4, 3, RkImage::Depth16), wide);
    pool->give(wide);
}

// The holder of a pooled frame may take its pixels, leaving a buffer of the same format: the pool
// lends that buffer again and allocates nothing.
TEST(LiveFramePoolTest, RecordsLetTheHolderExchangeThePixels)
{
    // With room for one buffer, the second request below can only be met by the one that came
    // back.
    auto pool = std::make_shared<LiveFramePool>(1);
    RkImage* frame = pool->take(8, 4, 3, RkImage::Depth8);
    TransferData* record = pool->makeRecord(frame);
    // Tells the holder that the image is lent but its pixels may be swapped. The records of a
    // target queue carry 0 instead and may be kept.
    EXPECT_EQ(record->theStatus, kTransferLentExchangeable);
    RkImage holder(8, 4, 3, RkImage::Depth8);
    holder.fillColor(7, 7, 7);
    // Only the pixels change places. The record still points to the same image object, so the pool
    // gets back the one it lent, now with the holder's 7s in it.
    holder.swapData(record->theImage);
    deleteTransferRecord(record);
    RkImage* again = pool->take(8, 4, 3, RkImage::Depth8);
    ASSERT_EQ(again, frame);
    float r = 0;
    float g = 0;
    float b = 0;
    again->getDataAt(0, 0, r, g, b);
    // Channel values read as fractions of full scale, so 7 of 255 comes out at about 0.027.
    EXPECT_NEAR(r, 7 / 255.0f, 1e-4) << "the holder's former buffer";
    EXPECT_EQ(pool->allocations(), 1);
    pool->give(again);
}

// The exposure counts in whole tenths of a millisecond, cut off and not rounded. 10040
// microseconds is 10.04 ms or 100 tenths, 10.06 ms is still 100 and sends nothing, and 10.10 ms is
// 101 and is reported.
TEST_F(LiveView, ExposureIsReportedWhenItChangedByATenth)
{
    acquisition();
    activate();
    driver().setParamValueDirect(0, Driver::AutoExp, true);
    setRead(ParameterIdImageCaptureExposureTimeUsec, {10040});
    QSignalSpy exposures(&driver(), &Driver::signalPhotoDeviceExposureChanged);
    PreviewCounter& counter = makeCounter();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    ASSERT_TRUE(waitFor([&] { return exposures.count() == 1; }));
    EXPECT_DOUBLE_EQ(exposures.first().at(0).toDouble(), 10.04);
    setRead(ParameterIdImageCaptureExposureTimeUsec, {10060});
    // Twelve frames give the loop ample chance to report the small change wrongly before the count
    // is checked.
    ASSERT_TRUE(framesArrive(counter, 12));
    EXPECT_EQ(exposures.count(), 1) << "10.04 and 10.06 are both 100 tenths";
    setRead(ParameterIdImageCaptureExposureTimeUsec, {10100});
    ASSERT_TRUE(waitFor([&] { return exposures.count() == 2; }));
    // The value read from the camera is also stored as the exposure parameter, not only announced.
    EXPECT_DOUBLE_EQ(driver().getParamValueCopy(0, Driver::Exp).toDouble(), 10.1);
}

TEST_F(LiveView, BalanceRegionTooBrightLatchesOnceAndTimeOutsStayQuiet)
{
    // Result 1 makes a fetch succeed with a warning, and the secondary error gives its cause.
    acquisition().result = 1;
    setRead(ParameterIdImageProcessingSecondaryError, {-1873});
    activate();
    StatusRecorder recorder;
    PreviewCounter& counter = makeCounter();
    theFrameHandshake.store(true);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    // The test sets the flag and the loop clears it when it takes the frame, so a cleared flag
    // shows that the handshake took place.
    ASSERT_TRUE(waitFor([] { return !theFrameHandshake.load(); }));
    // Set a second time to show that the same condition does not take it again; it has to survive
    // five more frames.
    theFrameHandshake.store(true);
    ASSERT_TRUE(framesArrive(counter, 5)) << "a warning frame is still shown";
    EXPECT_TRUE(theFrameHandshake.load()) << "the latch was taken already";

    acquisition().timeOut = true;
    // Rising calls show that the loop goes on fetching through the time-outs, so the still event
    // count below is not just a stopped loop.
    const int calls = acquisition().calls;
    ASSERT_TRUE(waitFor([&] { return acquisition().calls > calls + 3; }));
    const int shown = counter.events;
    processEvents(100);
    EXPECT_EQ(counter.events, shown);
    EXPECT_TRUE(recorder.statuses().isEmpty());
}

TEST_F(LiveView, OneShotExposureControlHoldsFramesUntilItSettled)
{
    acquisition();
    // With these three values the loop treats the exposure control as still working and holds its
    // frames back.
    setRead(ParameterIdExposureControlMode, {1});
    setRead(ParameterIdExposureControlAlgorithm, {5});
    setRead(ParameterIdExposureControlStatus, {1});
    activate();
    PreviewCounter& counter = makeCounter();
    theFrameHandshake.store(true);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    // More than five further fetches prove that frames are held on purpose and that the loop has
    // not stalled.
    const int calls = acquisition().calls;
    ASSERT_TRUE(waitFor([&] { return acquisition().calls > calls + 5; }));
    processEvents(50);
    EXPECT_EQ(counter.events, 0);
    // A held frame must leave the flag alone; it is taken with the frames that are shown once the
    // status reads 2.
    EXPECT_TRUE(theFrameHandshake.load());
    setRead(ParameterIdExposureControlStatus, {2});
    EXPECT_TRUE(framesArrive(counter, 2));
    EXPECT_FALSE(theFrameHandshake.load());
}

TEST_F(LiveView, UnknownOutputFormatOrUnreadableSizeIsNotShown)
{
    acquisition();
    activate();
    PreviewCounter& counter = makeCounter();
    setRead(ParameterIdImageProcessingOutputFormat, {6});
    ASSERT_TRUE(driver().setLiveVideo(0, true, &counter, nullptr));
    int calls = acquisition().calls;
    ASSERT_TRUE(waitFor([&] { return acquisition().calls > calls + 5; }));
    processEvents(50);
    EXPECT_EQ(counter.events, 0) << "format 6";
    // An empty list takes the scripted answer away, and frames are shown again without a restart
    // of live view.
    setRead(ParameterIdImageProcessingOutputFormat, {});
    EXPECT_TRUE(framesArrive(counter, 2));

    // Paused while the failure is set up, so that the loop meets it from its first frame after the
    // resume.
    ASSERT_TRUE(driver().pauseLiveVideo(0, true));
    {
        // The live thread reads through the same script, so its set of failing reads is changed
        // only under the lock.
        std::lock_guard<std::mutex> locker(script().lock);
        script().failingReads.insert(ParameterIdImageModeSize);
    }
    ASSERT_TRUE(driver().pauseLiveVideo(0, false));
    processEvents(50);
    // Taken after events posted earlier had 50 ms to arrive, so that they are not mistaken for new
    // frames.
    const int shown = counter.events;
    calls = acquisition().calls;
    ASSERT_TRUE(waitFor([&] { return acquisition().calls > calls + 5; }));
    processEvents(50);
    EXPECT_EQ(counter.events, shown) << "unreadable size";
    {
        std::lock_guard<std::mutex> locker(script().lock);
        script().failingReads.erase(ParameterIdImageModeSize);
    }
    // Once the size can be read again the running loop recovers by itself.
    EXPECT_TRUE(framesArrive(counter, 2));
}

} // namespace
