/*
 * Feeds fixed arrival times to the frame pacer and fixed intervals to the rate meter, then runs a
 * streamer over a loopback socket. In the streamer test, images made here go into its queue, come
 * out as bytes on a client socket, and come back as preview events to a sink that frees them. The
 * image timestamp is the frame's index, which lets the sink's record show the order. Waiting is
 * done with qWaitFor, because sockets and posted events need the event loop to run between tries.
 */
#include "devhubevents.h"
#include "mvcamerastreamer.h"
#include "mvframepacer.h"
#include "mvframeratemeter.h"
#include "netcamwire.h"
#include "rkimage.h"
#include "rkproconqueue.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The accepted frames fit a schedule counted from frame 0, where the n-th accepted frame is due at
// n intervals. At 10 per second, after a gap up to 350 ms, the frames at 350, 351, 400 and 450 ms
// are due at 100, 200, 300 and 400, so all four pass.
TEST(FramePacer, KeepsToTheRateCountedFromTheFirstFrame)
{
    const struct
    {
        const char* name;
        double fps;
        qint64 interval;
        std::vector<qint64> arrivalsMs;
        std::vector<bool> accepted;
    } rows[] = {
        {"every 50 ms at 10 per second", 10, 100000, {0, 50, 100, 150, 200, 250}, {1, 0, 1, 0, 1, 0}},
        {"7 per second", 7, 142857, {0, 100, 143, 285, 286}, {1, 0, 1, 0, 1}},
        {"late frames go at once", 10, 100000, {0, 350, 351, 400, 450}, {1, 1, 1, 1, 1}},
    };
    for (const auto& r : rows) {
        MvFramePacer pacer(r.fps);
        EXPECT_EQ(pacer.intervalUs(), r.interval) << r.name;
        for (size_t i = 0; i < r.arrivalsMs.size(); ++i)
            EXPECT_EQ(pacer.accept(r.arrivalsMs[i] * 1000), r.accepted[i]) << r.name << " frame " << i;
    }
}

// The shown rate is 1000 divided by the mean interval. Two frames of 100 and 50 ms have a mean of
// 75 and show 13. Nine of 100 and one of 10 have a mean of 91 and show 10, not 11, so the fraction
// is cut off.
TEST(FrameRateMeter, OneIntervalFirstThenTheMeanOfTheLastTen)
{
    const struct
    {
        const char* name;
        std::vector<qint64> intervalsMs;
        int shown;
    } rows[] = {
        {"first frame: its one interval", {40}, 25},
        {"two frames: their mean", {100, 50}, 13},
        {"ten frames: all ten", {100, 100, 100, 100, 100, 100, 100, 100, 100, 10}, 10},
        {"eleven frames: the oldest leaves", {1000, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 20},
        {"no time passed counts as 1 ms", {0}, 1000},
    };
    for (const auto& r : rows) {
        MvFrameRateMeter meter;
        int shown = -1;
        for (qint64 ms : r.intervalsMs)
            shown = meter.addInterval(ms);
        EXPECT_EQ(shown, r.shown) << r.name;
    }
    // Twelve intervals overfill the window of ten. Were they kept, the next mean would be (9 *
    // 1000 + 40) / 10 = 904 ms and the rate 1, not 25.
    MvFrameRateMeter meter;
    for (int i = 0; i < 12; ++i)
        meter.addInterval(1000);
    meter.reset();
    EXPECT_EQ(meter.addInterval(40), 25) << "a new stream forgets the old intervals";
}

namespace {

// Collects the previews the streamer passes on, freeing each image as the handler would.
class PreviewSink : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != PreviewReadyEvent::kType)
            return QObject::event(e);
        auto* preview = static_cast<PreviewReadyEvent*>(e);
        // The rate is noted even for an event without an image, so the two lists may differ in
        // length.
        rates << preview->theFrameRate;
        if (preview->theTransferData) {
            timestamps << preview->theTransferData->theImage->getTimestamp();
            delete preview->theTransferData->theImage;
            preview->theTransferData->theImage = nullptr;
        }
        return true;
    }
    QVector<float> rates;
    QVector<qint64> timestamps;
};

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The caller owns both the item and its image, and frees them separately unless a queue takes the
// item.
TransferData* frameItem(int index)
{
    auto* image = new RkImage(640, 480, 3, RkImage::Depth8);
    image->fillColor(float(index * 10 % 255), 40, 200);
    image->setTimestamp(index);
    return new TransferData(image, 0);
}

} // namespace

TEST(CameraStreamer, CapsTheRateStreamsQueuedFramesAndPassesThemOn)
{
    PreviewSink sink;
    const quint16 port = freePort();
    MvCameraStreamer streamer(QHostAddress::LocalHost, port, &sink);
    streamer.setStreamPeer(QHostAddress::LocalHost);
    // The unique_ptr frees the item alone; its image is deleted by hand below.
    std::unique_ptr<TransferData> refused(frameItem(0));
    EXPECT_FALSE(streamer.getQueue()->push(refused.get())) << "pushing is blocked while stopped";
    delete refused->theImage;
    streamer.setStreamProperties({4000000, QSize(640, 480)});
    ASSERT_TRUE(streamer.startStreaming(25));
    EXPECT_EQ(streamer.getFrameRate(), 10.0);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(client.waitForConnected(10000));
    QByteArray received;
    int next = 1;
    const bool gotHeader = QTest::qWaitFor(
        [&] {
            // At most two frames wait in the queue. A failed push leaves the item with the test,
            // which must then free it.
            if (streamer.getQueue()->getSize() < 2) {
                TransferData* item = frameItem(next++);
                if (!streamer.getQueue()->push(item)) {
                    delete item->theImage;
                    delete item;
                }
            }
            received += client.readAll();
            // More than both headers together means that payload has arrived too.
            return received.size() > netcam::kStreamHeaderSize + netcam::kPacketHeaderSize;
        },
        20000);
    ASSERT_TRUE(gotHeader);
    netcam::StreamHeader header;
    ASSERT_TRUE(netcam::StreamHeader::decode(received, header));
    EXPECT_EQ(header.width, 640);
    EXPECT_EQ(header.height, 480);

    streamer.stopStreaming();
    EXPECT_FALSE(streamer.isStreaming());
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 10000));
    // Previews still posted to the sink are delivered now, before its lists are checked.
    QCoreApplication::sendPostedEvents(&sink);
    ASSERT_FALSE(sink.rates.isEmpty());
    for (float r : sink.rates)
        EXPECT_EQ(r, -1.0f);
    for (int i = 1; i < sink.timestamps.size(); ++i)
        EXPECT_LT(sink.timestamps[i - 1], sink.timestamps[i]);
}
