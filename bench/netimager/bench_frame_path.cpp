// The client's path per 1920 x 1080 picture of a recorded server stream (framing, reassembly,
// decoding, conversion to blue-green-red and the hand-over through the picture queue), beside
// a bare libavcodec decode of the same packets with swscale's YUV 4:2:0 -> BGR24 conversion,
// one thread each. Counter "ratio" = client path / bare decode.
#include "devhubevents.h"
#include "mvtcpvideowriterff.h"
#include "netcamcodec.h"
#include "netcamwire.h"
#include "gradientframe.h"
#include "peertimes.h"
#include "rkavframecreator.h"
#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkproconqueue.h"
#include "rkstreamframing.h"

#include "benchapplication.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <ctime>
#include <vector>

using namespace netcam;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 30;
constexpr int kArrivalBytes = 64 * 1024;

RkImage makeFrame(int index)
{
    return makeGradientFrame(kWidth, kHeight, index);
}

// The bytes the server's writer sends for kFrames frames.
QByteArray recordStream(FourCC codec)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    MvTcpVideoWriterFF writer;
    writer.setStreamPeer(QHostAddress::LocalHost);
    if (!writer.initialize(QStringLiteral("tcp://127.0.0.1:%1").arg(port), QSize(kWidth, kHeight), 10, 1, 4000000,
                           codec, 0)
             .isOk())
        return QByteArray();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.waitForConnected(5000);
    for (int i = 0; i < 100 && client.state() == QAbstractSocket::ConnectedState; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QByteArray bytes;
    for (int i = 0; i < kFrames; ++i) {
        RkImage frame = makeFrame(i);
        writer.writeFrame(&frame, 0, 0);
        QCoreApplication::processEvents();
        client.waitForReadyRead(50);
        bytes += client.readAll();
    }
    // Until the writer has nothing left to send.
    for (int quiet = 0; quiet < 10;) {
        QCoreApplication::processEvents();
        const bool more = client.waitForReadyRead(20);
        bytes += client.readAll();
        quiet = more ? 0 : quiet + 1;
    }
    return bytes;
}

struct Recording
{
    StreamHeader header;
    std::vector<QByteArray> packets;
};

// The packets of a recorded stream, reassembled.
Recording splitPackets(const QByteArray& bytes)
{
    Recording out;
    int pos = 0;
    while (pos + kTagSize <= bytes.size()) {
        const QByteArray rest = QByteArray::fromRawData(bytes.constData() + pos, bytes.size() - pos);
        if (StreamHeader::decode(rest, out.header)) {
            pos += kStreamHeaderSize;
            continue;
        }
        PacketHeader packet;
        if (!PacketHeader::decode(rest, packet))
            break;
        const int block = effectiveBlockSize(out.header.maxBlockSize);
        pos += kPacketHeaderSize;
        QByteArray payload = bytes.mid(pos, std::min(packet.size, block - kPacketHeaderSize));
        pos += payload.size();
        while (payload.size() < packet.size && pos < bytes.size()) {
            const int piece = std::min(block - kChunkHeaderSize, packet.size - payload.size());
            payload += bytes.mid(pos + kChunkHeaderSize, piece);
            pos += kChunkHeaderSize + piece;
        }
        if (payload.size() == packet.size)
            out.packets.push_back(payload);
    }
    return out;
}

// Takes the pictures as the device would.
class Sink : public QObject
{
public:
    int pictures = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != PreviewReadyEvent::kType)
            return QObject::event(event);
        bool ok = true;
        while (void* entry = static_cast<PreviewReadyEvent*>(event)->theQueue->pop(ok)) {
            deleteTransferRecord(static_cast<TransferData*>(entry));
            ++pictures;
        }
        return true;
    }
};

// A sequential device over the recorded bytes, handing them out as they arrive on a socket.
class Replay : public QIODevice
{
public:
    explicit Replay(const QByteArray& bytes) : myBytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return myArrived - myPos + QIODevice::bytesAvailable(); }
    // Makes up to `count` more bytes readable; false once everything has arrived.
    bool arrive(int count)
    {
        if (myArrived == myBytes.size())
            return false;
        myArrived = std::min(myBytes.size(), myArrived + count);
        return true;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, myArrived - myPos);
        if (n > 0)
            memcpy(data, myBytes.constData() + myPos, size_t(n));
        myPos += int(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray myBytes;
    int myArrived = 0;
    int myPos = 0;
};

// Processor time of the calling thread.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Bare decode of every packet with the BGR24 conversion. Like the client's reader it lives as
// long as the connection: packet, frame, conversion context and output picture are made once,
// and each run opens a new decoder as the client does at each stream header.
class BareDecoder
{
public:
    BareDecoder() : myPacket(av_packet_alloc()), myFrame(av_frame_alloc()), myBgr(size_t(kWidth) * kHeight * 3) {}
    ~BareDecoder()
    {
        sws_freeContext(mySws);
        av_frame_free(&myFrame);
        av_packet_free(&myPacket);
    }
    BareDecoder(const BareDecoder&) = delete;
    BareDecoder& operator=(const BareDecoder&) = delete;

    int run(const Recording& recording)
    {
        const AVCodec* codec = avcodec_find_decoder(avCodecIdFromWire(recording.header.codecId));
        AVCodecContext* context = avcodec_alloc_context3(codec);
        context->thread_count = 1;
        avcodec_open2(context, codec, nullptr);
        int pictures = 0;
        for (const QByteArray& payload : recording.packets) {
            av_new_packet(myPacket, payload.size());
            memcpy(myPacket->data, payload.constData(), size_t(payload.size()));
            if (avcodec_send_packet(context, myPacket) == 0 && avcodec_receive_frame(context, myFrame) == 0) {
                mySws = sws_getCachedContext(mySws, myFrame->width, myFrame->height, AVPixelFormat(myFrame->format),
                                             kWidth, kHeight, AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
                uint8_t* dst[4] = {myBgr.data(), nullptr, nullptr, nullptr};
                const int lines[4] = {kWidth * 3, 0, 0, 0};
                sws_scale(mySws, myFrame->data, myFrame->linesize, 0, myFrame->height, dst, lines);
                av_frame_unref(myFrame);
                ++pictures;
            }
            av_packet_unref(myPacket);
        }
        avcodec_free_context(&context);
        return pictures;
    }

private:
    AVPacket* myPacket;
    AVFrame* myFrame;
    SwsContext* mySws = nullptr;
    std::vector<uint8_t> myBgr;
};

// Implementation type 1 converts with PixEngine, 2 with swscale.
void framePath(benchmark::State& state, FourCC codec, int implementation)
{
    benchApplication("netimager_frame_path");
    RkImage::setImplementationType(implementation);
    const QByteArray bytes = recordStream(codec);
    const Recording recording = splitPackets(bytes);
    if (recording.packets.size() < 10) {
        state.SkipWithError("no stream recorded");
        return;
    }
    double ours = 0;
    double theirs = 0;
    qint64 pictures = 0;
    qint64 peerPictures = 0;
    // One reader serves the connection: its set-up and teardown (the picture queue takes 100 ms
    // to go) are no part of a picture's path. Each run is a new encoder run on it.
    Sink sink;
    RkAVFrameCreator creator;
    RkStreamFraming framing(&creator);
    framing.setReceiver(&sink);
    framing.setSuspended(false);
    // Socket-sized arrivals, each followed by the device taking what was announced.
    const auto clientPath = [&] {
        Replay replay(bytes);
        while (replay.arrive(kArrivalBytes)) {
            framing.consume(&replay);
            QCoreApplication::sendPostedEvents(&sink, PreviewReadyEvent::kType);
        }
    };
    // One untimed run of each, so neither pays the first touch of its buffers.
    BareDecoder peer;
    clientPath();
    peer.run(recording);
    // The two take turns going first, so neither always runs on the other's cache and scheduling;
    // the thread's processor time beside the wall time shows what the load took away.
    double oursCpu = 0;
    double theirsCpu = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        sink.pictures = 0;
        const auto timed = [](auto&& work, double& wall, double& cpu) {
            const double c0 = threadSeconds();
            const auto t0 = Clock::now();
            work();
            wall += seconds(t0, Clock::now());
            cpu += threadSeconds() - c0;
        };
        const auto runOurs = [&] { timed(clientPath, ours, oursCpu); };
        const auto runPeer = [&] { timed([&] { peerPictures += peer.run(recording); }, theirs, theirsCpu); };
        if (oursFirst) {
            runOurs();
            runPeer();
        } else {
            runPeer();
            runOurs();
        }
        oursFirst = !oursFirst;
        pictures += sink.pictures;
    }
    state.counters["ratio"] = peerRatio(ours, theirs);
    state.counters["cpu_ratio"] = peerRatio(oursCpu, theirsCpu);
    state.counters["pictures"] = double(pictures) / double(state.iterations());
    state.counters["peer_pictures"] = double(peerPictures) / double(state.iterations());
    state.counters["packets"] = double(recording.packets.size());
    RkImage::setImplementationType(RkImage::ImplCpu);
}

} // namespace

BENCHMARK_CAPTURE(framePath, mpeg4_pixengine, FourCC(u"FMP4"_4cc), RkImage::ImplCpu)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(framePath, mpeg4_swscale, FourCC(u"FMP4"_4cc), RkImage::ImplFfmpeg)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(framePath, h264_pixengine, FourCC(u"X264"_4cc), RkImage::ImplCpu)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(framePath, h264_swscale, FourCC(u"X264"_4cc), RkImage::ImplFfmpeg)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
