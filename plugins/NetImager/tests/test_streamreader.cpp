/*
 * Runs the real writer against the receiving code over loopback. The ServerStream tests first
 * record the bytes that the writer sends to a plain socket, then decode this recording as often as
 * needed, so that two decoder implementations, or one stream alone and in sequence, can be
 * compared on the same input. The last test connects a complete reader to a live writer instead.
 * Socket and timer work happens in this thread, so the tests have to keep processing events, which
 * spin() does up to a time limit.
 */
#include "mvtcpvideowriterff.h"
#include "netcamcodec.h"
#include "rkavframecreator.h"
#include "rkpixellocker.h"
#include "rkstreamframing.h"
#include "rktcpstreamreaderff.h"
#include "streamtestsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

constexpr uchar kPatch[3] = {40, 90, 200};

// Port 0 lets the system choose. The probe's destructor closes the listener on return, which frees
// the port for the writer to listen on.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Left half a flat patch (blue, green, red as the image keeps them), right half a moving gradient.
RkImage serverFrame(const QSize& size, int index)
{
    RkImage image(size.width(), size.height(), 3, RkImage::Depth8);
    {
        // The inner block ends the lock before the image gets its timestamp and is returned.
        RkPixelLocker pixels(&image);
        for (int y = 0; y < size.height(); ++y) {
            // Rows are addressed by getStep() rather than width * 3, since a row may be longer
            // than its pixels. The gradient stays within a byte: at 320 x 240, frame 11, the last
            // pixel's third channel is 20 + 591 * 200 / 880 + 20 = 174.
            uchar* row = pixels.getData() + y * image.getStep();
            for (int x = 0; x < size.width(); ++x)
                for (int c = 0; c < 3; ++c)
                    row[x * 3 + c] = x < size.width() / 2
                                         ? kPatch[c]
                                         : uchar(20 + (x + y + 3 * index) * 200 / (2 * size.width() + size.height()) + 10 * c);
        }
    }
    // Timestamps start at 5000, so a decoded picture can be told from one that lost its timestamp
    // and came out as 0.
    image.setTimestamp(5000 + index);
    return image;
}

// A server on its own free port. written counts the frames offered and also numbers them, so the
// n-th call of writeOne, counted from 0, carries timestamp 5000 + n.
struct Writer
{
    MvTcpVideoWriterFF writer;
    quint16 port = freePort();
    QSize size;
    int written = 0;

    bool start(FourCC codec, const QSize& frameSize)
    {
        size = frameSize;
        writer.setStreamPeer(QHostAddress::LocalHost);
        return writer.initialize(QStringLiteral("tcp://127.0.0.1:%1").arg(port), size, 10, 1, 4000000, codec, 0)
            .isOk();
    }
    void writeOne()
    {
        RkImage frame = serverFrame(size, written++);
        writer.writeFrame(&frame, 0, 0);
    }
};

// Processes events until done() holds or ms have passed, and returns a last evaluation of done(),
// so a condition met just at the limit still counts. A predicate that is never true turns it into
// a fixed waiting time.
template <typename Done>
bool spin(Done done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct CodecCase
{
    const char* name;
    FourCC codec;
};

void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServerStream : public ::testing::TestWithParam<CodecCase>
{
protected:
    // The implementation type is a static setting that decode() changes, so without this reset it
    // would carry over into later tests.
    void TearDown() override { RkImage::setImplementationType(RkImage::ImplCpu); }

    // The bytes the server's writer sends for `frames` frames.
    static QByteArray record(int frames, FourCC codec, const QSize& size = QSize(320, 240))
    {
        Writer w;
        EXPECT_TRUE(w.start(codec, size));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, w.port);
        EXPECT_TRUE(client.waitForConnected(10000));
        QByteArray bytes;
        // Each pass offers one frame, lets pending events run for the writer and then collects
        // what has reached the client. Without the last two steps the data would not move while
        // this loop occupies the thread.
        for (int i = 0; i < 400 && w.written < frames; ++i) {
            w.writeOne();
            QCoreApplication::processEvents();
            client.waitForReadyRead(20);
            bytes += client.readAll();
        }
        // The predicate always returns false on purpose: for 500 ms it picks up bytes still under
        // way after the last frame.
        spin([&] {
            client.waitForReadyRead(20);
            bytes += client.readAll();
            return false;
        }, 500);
        return bytes;
    }

    static QList<RkImage> decode(const QByteArray& bytes, int implementation, QVector<qint64>& timestamps)
    {
        // Set before the creator exists, so that whatever it opens is already of the chosen
        // implementation.
        RkImage::setImplementationType(implementation);
        RkAVFrameCreator creator;
        RkStreamFraming framing(&creator);
        Receiver receiver;
        framing.setReceiver(&receiver);
        framing.setSuspended(false);
        ByteFeed in;
        // As a socket hands them over, so the receiver empties the 10-picture queue in between.
        for (int at = 0; at < bytes.size(); at += 4096) {
            in.append(bytes.mid(at, 4096));
            framing.consume(&in);
            QCoreApplication::sendPostedEvents();
        }
        // Replaces the caller's list, so one vector can serve several calls and then holds only
        // the last call's timestamps.
        timestamps = receiver.timestamps;
        return receiver.pictures;
    }
};

// Walks over the bytes of a, so b must be at least as large and have the same row layout.
int largestDifference(const RkImage& a, const RkImage& b)
{
    RkImage ca(a), cb(b);
    RkPixelLocker pa(&ca), pb(&cb);
    int worst = 0;
    for (std::size_t i = 0; i < ca.getByteSize(); ++i)
        worst = std::max(worst, std::abs(int(pa.getData()[i]) - int(pb.getData()[i])));
    return worst;
}

TEST_P(ServerStream, PicturesComeBackWithSizeTimestampAndChannelOrder)
{
    const QByteArray bytes = record(12, GetParam().codec);
    QVector<qint64> cpuTimes, ffmpegTimes;
    const QList<RkImage> cpu = decode(bytes, RkImage::ImplCpu, cpuTimes);
    const QList<RkImage> ffmpeg = decode(bytes, RkImage::ImplFfmpeg, ffmpegTimes);
    // 12 frames were offered, but not all need to come back, as a decoder may still hold some at
    // the end of the recording. The count only has to suffice for a comparison and be the same for
    // both implementations.
    ASSERT_GE(cpu.size(), 5);
    ASSERT_EQ(cpu.size(), ffmpeg.size());
    EXPECT_EQ(cpuTimes, ffmpegTimes);
    for (int i = 0; i < cpu.size(); ++i) {
        EXPECT_EQ(cpu[i].getQSize(), QSize(320, 240));
        EXPECT_GE(cpuTimes[i], 5000);
        // Both decoders read identical bytes, so a difference of 2 leaves room for rounding only.
        // The check against the patch below allows 8 because the coding itself is lossy.
        EXPECT_LE(largestDifference(cpu[i], ffmpeg[i]), 2) << "picture " << i;
        float r, g, b;
        // (80, 120) is the middle of the flat left half, which is 160 x 240, well away from the
        // edge where the gradient would mix in.
        cpu[i].getDataAt(80, 120, r, g, b, 5);
        // Channels in image order, scaled to fractions.
        EXPECT_NEAR(r * 255, kPatch[0], 8);
        EXPECT_NEAR(b * 255, kPatch[2], 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ServerStream,
                         ::testing::Values(CodecCase{"Mpeg4", FourCC(u"FMP4"_4cc)},
                                           CodecCase{"H264", FourCC(u"X264"_4cc)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The old decoder is drained and closed: what it still held never arrives, and the new
// stream's pictures come exactly as they would alone.
TEST_F(ServerStream, AStreamHeaderWhileADecoderIsOpenClosesItFirst)
{
    // A different size from the first stream tells which stream a picture in the joined result
    // came from.
    const QSize second(160, 96);
    const QByteArray mpeg4 = record(8, FourCC(u"FMP4"_4cc));
    const QByteArray h264 = record(8, FourCC(u"X264"_4cc), second);
    QVector<qint64> times;
    // Each stream is decoded alone first to learn its count. The joined run must give exactly the
    // sum: more would mean that held pictures came out on closing, fewer that the new stream lost
    // some.
    const int firstAlone = decode(mpeg4, RkImage::ImplCpu, times).size();
    const int secondAlone = decode(h264, RkImage::ImplCpu, times).size();
    ASSERT_GE(secondAlone, 3);
    const QList<RkImage> both = decode(mpeg4 + h264, RkImage::ImplCpu, times);
    ASSERT_EQ(both.size(), firstAlone + secondAlone);
    for (int i = 0; i < both.size(); ++i)
        EXPECT_EQ(both[i].getQSize(), i < firstAlone ? QSize(320, 240) : second) << "picture " << i;
}

TEST(StreamReader, ConnectsWaitsForTheHeaderAndDeliversUntilTheServerCloses)
{
    Writer w;
    ASSERT_TRUE(w.start(FourCC(u"FMP4"_4cc), QSize(320, 240)));
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] { w.writeOne(); });
    // The feeder has to run before the reader is built. Connection and stream header are checked
    // right after the constructor without a spin, so frames must already be coming while it waits.
    feeder.start(30);

    RkTcpStreamReaderFF reader(QUrl(QStringLiteral("tcp://127.0.0.1:%1").arg(w.port)));
    ASSERT_TRUE(reader.isConnected());
    ASSERT_TRUE(reader.hasStreamHeader());
    EXPECT_EQ(reader.streamSize(), QSize(320, 240));

    Receiver receiver;
    reader.setReceiver(&receiver);
    reader.setSuspended(false);
    ASSERT_TRUE(spin([&] { return receiver.pictures.size() >= 3; }));

    // The spy is attached before the writer closes so that the signal cannot be missed, and the
    // feeder stops first so that no frame is written to a closed writer.
    QSignalSpy gone(&reader, &RkTcpStreamReaderFF::signalWriterDisconnected);
    feeder.stop();
    w.writer.closeWriter(true);
    EXPECT_TRUE(spin([&] { return gone.count() == 1; }));
    EXPECT_FALSE(reader.isConnected());
}

} // namespace
