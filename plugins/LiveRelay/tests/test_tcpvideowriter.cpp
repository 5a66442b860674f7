/*
 * Runs the video writer against real loopback sockets and checks the bytes a client receives. The
 * fixture feeds frames, lets events run, collects what arrives and parses it again from the start,
 * until the packets a test needs are there. The payloads then go to a file that ffprobe or ffmpeg
 * reads, so both tools must be installed. Writer and client share one thread: without
 * processEvents or a wait between frames nothing is accepted or sent. Image timestamps identify
 * the frames handed in, while a packet's pts counts within the stream.
 */
#include "mvtcpvideowriterff.h"
#include "netcamcodec.h"
#include "netcamwire.h"
#include "rkimage.h"
#include "rkpixellocker.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>


using namespace netcam;

namespace {

quint16 freeWriterPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString urlFor(quint16 port)
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(port);
}

// Here x counts bytes, not pixels. Byte 3 of row 2 in frame 1 is 3 + 4 + 5 = 12. The index shifts
// the whole pattern, so neighbouring frames differ and a payload can be matched to its frame.
QByteArray framePixels(int width, int height, int index)
{
    QByteArray pixels(width * height * 3, Qt::Uninitialized);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            pixels[y * width * 3 + x] = char((x + 2 * y + 5 * index) & 0xff);
    return pixels;
}

RkImage makeFrame(int width, int height, int index)
{
    const QByteArray pixels = framePixels(width, height, index);
    RkImage image(width, height, 3, RkImage::Depth8, pixels.constData(), 1);
    // The offset of 1000 lets a test get the index back from a packet's timestamp: 1007 is frame
    // 7.
    image.setTimestamp(1000 + index);
    return image;
}

// One encoded or raw picture, with its pieces joined and the chunk headers between them removed.
struct Packet
{
    PacketHeader header;
    QByteArray payload;
};

// Frames the received bytes as a client would: stream headers and reassembled packets.
struct ParsedStream
{
    QVector<StreamHeader> headers;
    QVector<Packet> packets;
    int runStart = 0; // first packet after the last stream header
    // False when the bytes end inside a packet or match no header; the packets before that point
    // are still usable.
    bool complete = true;
};

// Walks the bytes from the start and keeps no state between calls, so a packet cut off at the end
// is left out now and found whole when more bytes have come.
ParsedStream parse(const QByteArray& data)
{
    ParsedStream out;
    int pos = 0;
    while (pos < data.size()) {
        // A view, not a copy: streams of tens of megabytes are parsed.
        const QByteArray rest = QByteArray::fromRawData(data.constData() + pos, data.size() - pos);
        StreamHeader sh;
        // The stream header is tried at every packet boundary, because a restart puts a new one in
        // the middle of the data.
        if (StreamHeader::decode(rest, sh)) {
            out.headers << sh;
            out.runStart = out.packets.size();
            pos += kStreamHeaderSize;
            continue;
        }
        Packet p;
        if (!PacketHeader::decode(rest, p.header)) {
            out.complete = false;
            break;
        }
        // Block sizes differ between codecs, so the last stream header seen decides how the
        // packets after it are cut.
        const int b = effectiveBlockSize(out.headers.isEmpty() ? 0 : out.headers.last().maxBlockSize);
        // The packet header takes its room from the first block. A larger payload continues in
        // further blocks, each with a shorter chunk header of its own in front.
        int first = qMin(p.header.size, b - kPacketHeaderSize);
        if (rest.size() < kPacketHeaderSize + first) {
            out.complete = false;
            break;
        }
        p.payload = rest.mid(kPacketHeaderSize, first);
        pos += kPacketHeaderSize + first;
        for (int i = 1; i < p.header.chunkCount; ++i) {
            // Each further piece fills its block except the last, which holds what remains of the
            // announced size.
            const int piece = qMin(b - kChunkHeaderSize, p.header.size - p.payload.size());
            if (data.size() - pos < kChunkHeaderSize + piece) {
                out.complete = false;
                return out;
            }
            p.payload += data.mid(pos + kChunkHeaderSize, piece);
            pos += kChunkHeaderSize + piece;
        }
        out.packets << p;
    }
    return out;
}

// The packets' payloads back to back, as a raw elementary stream file.
QString writePayloads(const QTemporaryDir& dir, const ParsedStream& s, const char* name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        for (const Packet& p : s.packets)
            file.write(p.payload);
    return path;
}

// "codec,width,height" of the file's video stream as ffprobe reads it.
QByteArray probeStream(const QString& format, const QString& path)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-f", format, "-show_entries", "stream=codec_name,width,height",
                            "-of", "csv=p=0", path});
    // If ffprobe is missing or takes longer than 30 s, the output is empty or partial and the
    // caller's comparison fails.
    probe.waitForFinished(30000);
    return probe.readAllStandardOutput().trimmed();
}

// Holds the writer under test, the port it listens on and the running frame number. A test calls
// start, then connectClient, then one of the stream helpers.
class TcpVideoWriter : public ::testing::Test
{
protected:
    void start(FourCC codec, const QSize& size)
    {
        port = freeWriterPort();
        // The peer must be set before a client connects, or the writer closes the connection.
        writer.setStreamPeer(QHostAddress::LocalHost);
        const RkAppStatus status = writer.initialize(urlFor(port), size, 10, 1, 4000000, codec, 0);
        ASSERT_TRUE(status.isOk()) << status.getMessage().toStdString();
        frameSize = size;
    }

    // Feeds frames until the client holds `packets` packets (or the time limit passes).
    ParsedStream streamUntil(QTcpSocket& client, QByteArray& received, int packets, int maxFrames = 400)
    {
        return streamWhile(client, received, [packets](const ParsedStream& p) { return p.packets.size() < packets; },
                           maxFrames);
    }

    // Feeds one frame per round while the predicate asks for more, at most maxFrames. Each round
    // waits up to 20 ms for data, so 400 rounds without any take about 8 s. The caller keeps the
    // received bytes and passes them in again, so a later call continues the same stream.
    template <typename More>
    ParsedStream streamWhile(QTcpSocket& client, QByteArray& received, More more, int maxFrames = 400)
    {
        ParsedStream parsed;
        for (int i = 0; i < maxFrames; ++i) {
            // The counter isn't reset between calls, so timestamps keep rising through a whole
            // test.
            RkImage frame = frameMaker ? frameMaker(counter++) : makeFrame(frameSize.width(), frameSize.height(), counter++);
            writer.writeFrame(&frame, 0, 0);
            QCoreApplication::processEvents();
            client.waitForReadyRead(20);
            received += client.readAll();
            parsed = parse(received);
            if (!more(parsed))
                break;
        }
        return parsed;
    }

    void connectClient(QTcpSocket& client)
    {
        client.connectToHost(QHostAddress::LocalHost, port);
        // This succeeds as soon as the system completes the connection; the writer takes it up
        // later, when events run.
        ASSERT_TRUE(client.waitForConnected(10000));
    }

    MvTcpVideoWriterFF writer;
    // Frames handed in; the gradient of the stream's size when unset.
    std::function<RkImage(int index)> frameMaker;
    quint16 port = 0;
    // Size of the generated frames. It keeps the value given to start even when the stream is
    // restarted at another size.
    QSize frameSize;
    int counter = 0;
};

} // namespace

TEST_F(TcpVideoWriter, RefusesAnUnknownCodecAndABusyPort)
{
    RkAppStatus status = writer.initialize(urlFor(freeWriterPort()), QSize(64, 64), 10, 1, 1000000,
                                           FourCC(u"QQQQ"_4cc), 0);
    EXPECT_EQ(status.getMessage(), "Video codec fourcc not supported");
    EXPECT_EQ(status.getSource(), "MvTcpVideoWriterFF::setValuesForCodec");

    // This server holds its port until the test ends, so the writer can't listen there.
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    status = writer.initialize(urlFor(busy.serverPort()), QSize(64, 64), 10, 1, 1000000,
                               FourCC(u"FMP4"_4cc), 0);
    EXPECT_EQ(status.getMessage(), "Server initialization failed");
    EXPECT_EQ(status.getSource(), "MvTcpVideoWriterFF::initialize");
}

TEST_F(TcpVideoWriter, StreamsMpeg4ThatFfprobeReads)
{
    start(FourCC(u"FMP4"_4cc), QSize(1920, 1080));
    QTcpSocket client;
    connectClient(client);
    QByteArray received;
    // With a group of 15, packets 0 and 15 are the first two group starts, so 16 packets are the
    // fewest that show both.
    const ParsedStream s = streamUntil(client, received, 16);
    ASSERT_GE(s.packets.size(), 16);
    ASSERT_FALSE(s.headers.isEmpty());
    EXPECT_EQ(received.left(kTagSize), QByteArray(reinterpret_cast<const char*>(kStreamHeaderId), kTagSize));
    EXPECT_EQ(s.headers[0].codecId, kWireCodecMpeg4);
    EXPECT_EQ(s.headers[0].gopSize, 15);
    EXPECT_EQ(s.headers[0].width, 1920);
    EXPECT_EQ(s.headers[0].maxBlockSize, 5000);
    EXPECT_EQ(s.packets[0].header.pts, 0);
    EXPECT_TRUE(s.packets[0].header.flags & 1);
    EXPECT_TRUE(s.packets[15].header.flags & 1) << "every GOP start is a key frame";
    // Not an exact match: frames written before the client was taken up are never sent, yet its
    // pts still begins at 0.
    EXPECT_GE(s.packets[0].header.imageTimestamp, 1000);

    QTemporaryDir dir;
    EXPECT_EQ(probeStream("m4v", writePayloads(dir, s, "stream.m4v")), "mpeg4,1920,1080");
}

// A row of 640 pixels has 1920 bytes, a multiple of 4; one of 642 has 1926, which isn't.
struct RawCase
{
    const char* name;
    int width;
    bool sends;
};

class UncompressedStream : public TcpVideoWriter, public ::testing::WithParamInterface<RawCase>
{
};

TEST_P(UncompressedStream, SendsWholePicturesOnlyWhenTheStrideMatches)
{
    const RawCase& c = GetParam();
    start(FourCC(u"NONE"_4cc), QSize(c.width, 480));
    QTcpSocket client;
    connectClient(client);
    QByteArray received;
    // Where no packet is expected, 40 rounds are enough and spare the full wait.
    ParsedStream s = streamUntil(client, received, 2, c.sends ? 400 : 40);
    ASSERT_FALSE(s.headers.isEmpty());
    EXPECT_EQ(s.headers[0].codecId, kWireCodecRaw);
    EXPECT_EQ(s.headers[0].gopSize, 1);
    EXPECT_EQ(s.headers[0].maxBlockSize, 16384);
    if (!c.sends) {
        EXPECT_TRUE(s.packets.isEmpty());
        // The stream header is still sent, and nothing after it.
        EXPECT_EQ(received.size(), kStreamHeaderSize);
        return;
    }
    ASSERT_GE(s.packets.size(), 2);
    // A picture has 640 * 480 * 3 = 921600 bytes. Divided by 16384 that is 56.25, so 57 blocks are
    // needed, and the last has room for the headers.
    EXPECT_EQ(s.packets[0].header.chunkCount, 57);
    const Packet& first = s.packets[0];
    // Compared inside EXPECT_TRUE so that a failure doesn't print two whole pictures.
    EXPECT_TRUE(first.payload == framePixels(c.width, 480, int(first.header.imageTimestamp - 1000)));
    EXPECT_EQ(s.packets[1].header.pts, s.packets[0].header.pts + 1);
}

INSTANTIATE_TEST_SUITE_P(, UncompressedStream,
                         ::testing::Values(RawCase{"Width640", 640, true}, RawCase{"Width642", 642, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpVideoWriter, RestartKeepsRateAndBitRateAndStartsANewRun)
{
    start(FourCC(u"FMP4"_4cc), QSize(1920, 1080));
    QTcpSocket client;
    connectClient(client);
    QByteArray received;
    ASSERT_GE(streamUntil(client, received, 3).packets.size(), 3);
    // Zero for the rate, the bit rate and the codec keeps the values from before; only the size
    // changes.
    const RkAppStatus status = writer.restartStream(QSize(960, 540), 0, 0, 0, FourCC(0), 0);
    ASSERT_TRUE(status.isOk()) << status.getMessage().toStdString();
    const int before = parse(received).packets.size();
    // Goes on until the second stream header and at least one packet behind it have arrived.
    const ParsedStream s = streamWhile(client, received, [](const ParsedStream& p) {
        return p.headers.size() < 2 || p.packets.size() <= p.runStart;
    });
    ASSERT_EQ(s.headers.size(), 2);
    const int firstOfRun = s.runStart;
    EXPECT_EQ(s.headers[1].width, 960);
    EXPECT_EQ(s.headers[1].height, 540);
    EXPECT_EQ(s.headers[1].codecId, kWireCodecMpeg4);
    // Packets of the old run may still have been on their way at the restart, so the new run can
    // begin later than the count taken then.
    EXPECT_GE(firstOfRun, before);
    ASSERT_GT(s.packets.size(), firstOfRun);
    EXPECT_EQ(s.packets[firstOfRun].header.pts, 0);
    EXPECT_TRUE(s.packets[firstOfRun].header.flags & 1);

    client.abort();
    // The writer learns of the lost client only while events run, so the restart is repeated until
    // it is refused.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return writer.restartStream(QSize(640, 480), 0, 0, 0, FourCC(0), 0).getMessage()
               == "Client not connected";
    }, 10000));
}

TEST_F(TcpVideoWriter, ServesASecondClientOnlyAfterTheFirstLeaves)
{
    start(FourCC(u"FMP4"_4cc), QSize(640, 480));
    QTcpSocket first;
    connectClient(first);
    QByteArray firstBytes;
    ASSERT_GE(streamUntil(first, firstBytes, 2).packets.size(), 2);

    QTcpSocket second;
    connectClient(second);
    QByteArray secondBytes;
    // The first client gets three more packets, which gives the writer time to send the second
    // something by mistake.
    streamUntil(first, firstBytes, parse(firstBytes).packets.size() + 3);
    secondBytes += second.readAll();
    EXPECT_TRUE(secondBytes.isEmpty());

    // Once the first has left, the waiting connection gets a stream of its own, with a header and
    // pts from 0.
    first.disconnectFromHost();
    const ParsedStream s = streamUntil(second, secondBytes, 1);
    ASSERT_FALSE(s.headers.isEmpty());
    ASSERT_FALSE(s.packets.isEmpty());
    EXPECT_EQ(s.packets[0].header.pts, 0);
}

TEST_F(TcpVideoWriter, StreamsH264ThatFfmpegDecodesSilently)
{
    start(FourCC(u"X264"_4cc), QSize(640, 480));
    QTcpSocket client;
    connectClient(client);
    QByteArray received;
    const ParsedStream s = streamUntil(client, received, 20);
    ASSERT_GE(s.packets.size(), 20);
    EXPECT_EQ(s.headers[0].codecId, kWireCodecH264);

    QTemporaryDir dir;
    const QString path = writePayloads(dir, s, "stream.h264");
    EXPECT_EQ(probeStream("h264", path), "h264,640,480");
    QProcess decode;
    // The output is decoded and thrown away. At this log level ffmpeg prints errors only, so an
    // empty error output means that every picture decoded without complaint.
    decode.start("ffmpeg", {"-v", "error", "-f", "h264", "-i", path, "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForFinished(30000));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_TRUE(decode.readAllStandardError().isEmpty());
}

// Encoded streams show the camera's colours: the frames hold blue, green, red, and the encoders
// get red, green, blue. The frame handed in stays as it was.
struct ColourCase
{
    const char* name;
    FourCC codec;
    const char* format;
    // Size of the frames handed in. The stream is 320 by 240 in each case, so a larger frame must
    // be scaled on its way to the encoder.
    QSize frameSize;
};

// GoogleTest finds this by its name and signature and prints the case name instead of the raw
// bytes.
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class EncodedColours : public TcpVideoWriter, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(EncodedColours, DecodeToTheCameraColoursAndLeaveTheFrameUntouched)
{
    const ColourCase& c = GetParam();
    const QSize streamSize(320, 240);
    const QByteArray bgr = QByteArray("\x28\x5a\xc8", 3).repeated(c.frameSize.width() * c.frameSize.height());
    // The lambda refers to locals of this test, so it may be called only while the test body runs.
    frameMaker = [&](int) { return RkImage(c.frameSize.width(), c.frameSize.height(), 3, RkImage::Depth8, bgr.constData(), 1); };
    start(c.codec, streamSize);
    QTcpSocket client;
    connectClient(client);
    QByteArray received;
    const ParsedStream s = streamUntil(client, received, 6);
    ASSERT_GE(s.packets.size(), 6);

    // One more frame is written after the stream was collected, just to compare its pixels before
    // and after.
    RkImage handed = frameMaker(0);
    ASSERT_TRUE(writer.writeFrame(&handed, 0, 0).isOk());
    {
        RkPixelLocker pixels(&handed);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pixels.getData()), bgr.size()), bgr);
    }

    QTemporaryDir dir;
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-f", c.format, "-i", writePayloads(dir, s, "stream"), "-frames:v", "1",
                            "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_TRUE(decode.waitForFinished(30000));
    const QByteArray rgb = decode.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), streamSize.width() * streamSize.height() * 3);
    // Row 120, column 160: (120 * 320 + 160) * 3 = 115680 is the offset of the red byte.
    const int centre = (streamSize.height() / 2 * streamSize.width() + streamSize.width() / 2) * 3;
    // The tolerance of 8 covers the loss from encoding and colour conversion. Red and blue swapped
    // would be off by 160.
    EXPECT_NEAR(uchar(rgb[centre]), 200, 8) << "red";
    EXPECT_NEAR(uchar(rgb[centre + 1]), 90, 8) << "green";
    EXPECT_NEAR(uchar(rgb[centre + 2]), 40, 8) << "blue";
}

INSTANTIATE_TEST_SUITE_P(, EncodedColours,
                         ::testing::Values(ColourCase{"Mpeg4", FourCC(u"FMP4"_4cc), "m4v", QSize(320, 240)},
                                           ColourCase{"Mpeg4Resampled", FourCC(u"FMP4"_4cc), "m4v", QSize(640, 480)},
                                           ColourCase{"H264", FourCC(u"X264"_4cc), "h264", QSize(320, 240)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpVideoWriter, WithoutAStreamPeerEveryConnectionIsClosed)
{
    start(FourCC(u"FMP4"_4cc), QSize(640, 480));
    // A null address takes back the peer that start has set.
    writer.setStreamPeer(QHostAddress());
    QTcpSocket client;
    // The connection itself still succeeds; the writer closes it afterwards, without sending even
    // a stream header.
    connectClient(client);
    QByteArray received;
    for (int i = 0; i < 20 && client.state() == QAbstractSocket::ConnectedState; ++i) {
        RkImage frame = makeFrame(640, 480, i);
        writer.writeFrame(&frame, 0, 0);
        QCoreApplication::processEvents();
        client.waitForReadyRead(20);
        received += client.readAll();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 10000));
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(TcpVideoWriter, SlowClientResumesAtAKeyFrameOfAGroupStart)
{
    // The set-up is done by hand because start uses a fixed bit rate, too low for this test.
    port = freeWriterPort();
    writer.setStreamPeer(QHostAddress::LocalHost);
    const QSize size(640, 480);
    // Noise at a high rate makes large packets, so the backlog builds in few frames.
    ASSERT_TRUE(writer.initialize(urlFor(port), size, 10, 1, 400000000, FourCC(u"FMP4"_4cc), 0).isOk());
    // The fixed seed gives the same noise in each run.
    QRandomGenerator random(69);
    std::vector<RkImage> noise;
    for (int i = 0; i < 6; ++i) {
        QByteArray pixels(size.width() * size.height() * 3, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(pixels.data()), pixels.size() / 4);
        noise.emplace_back(size.width(), size.height(), 3, RkImage::Depth8, pixels.constData(), 1);
    }
    QTcpSocket client;
    // A small read buffer: once it is full the client reads nothing more.
    client.setReadBufferSize(64 * 1024);
    connectClient(client);
    // Unlike the fixture's helpers, this neither reads nor waits, so the frames come faster than
    // the client takes them. Timestamps rise by exactly one per frame, which makes skipped frames
    // visible later.
    const auto feed = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RkImage& frame = noise[size_t(counter % 6)];
            frame.setTimestamp(counter++);
            writer.writeFrame(&frame, 0, 0);
            QCoreApplication::processEvents();
        }
    };
    feed(300);
    // The client catches up and the stream goes on; the writer's socket writes as events run.
    client.setReadBufferSize(0);
    QByteArray received;
    // Reads until 20 tries in a row bring nothing, each waiting up to 10 ms; data in between
    // starts the count again.
    const auto drain = [&] {
        for (int idle = 0; idle < 20;) {
            QCoreApplication::processEvents();
            const QByteArray data = client.readAll();
            idle = data.isEmpty() ? idle + 1 : 0;
            if (data.isEmpty())
                client.waitForReadyRead(10);
            received += data;
        }
    };
    drain();
    // Sending resumes only at a group start. Any 40 frames in a row hold at least two of these, as
    // a group has 15.
    feed(40);
    drain();

    const ParsedStream s = parse(received);
    ASSERT_GT(s.packets.size(), 40);
    int resume = -1;
    for (int i = 1; i < s.packets.size() && resume < 0; ++i) {
        // A step of more than one between neighbouring packets marks the first packet after the
        // gap.
        if (s.packets[i].header.imageTimestamp > s.packets[i - 1].header.imageTimestamp + 1)
            resume = i;
    }
    ASSERT_GT(resume, 0) << "no frames were skipped";
    const PacketHeader& first = s.packets[resume].header;
    // A key frame at a group start needs none of the skipped pictures, so the client can decode
    // from here on.
    EXPECT_EQ(first.pts % 15, 0);
    EXPECT_TRUE(first.flags & 1);

    QTemporaryDir dir;
    ParsedStream after;
    // Only what follows the gap is decoded, which proves that it stands without the packets before
    // it.
    after.packets = s.packets.mid(resume);
    const QString path = writePayloads(dir, after, "resumed.m4v");
    QProcess decode;
    decode.start("ffmpeg", {"-nostdin", "-v", "error", "-f", "m4v", "-i", path, "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForFinished(60000));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_TRUE(decode.readAllStandardError().isEmpty());
}
