// The server's whole frame path per 1920 x 1080 frame (one-pass blue-green-red to YUV conversion,
// MPEG-4 encode, segmentation and the block events written to a connected client), beside the
// peer that FFmpeg's own tool would run on the same frames: swscale BGR24 -> YUV 4:2:0 and
// libavcodec's MPEG-4 encoder at the writer's settings. Counter "ratio" = frame path / peer.
#include "mvtcpvideowriterff.h"
#include "peerencoder.h"
#include "gradientframe.h"
#include "peertimes.h"
#include "rkimage.h"
#include "rkpixellocker.h"

#include "benchapplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBitRate = 4000000;

RkImage makeFrame(int index)
{
    return makeGradientFrame(kWidth, kHeight, index);
}

// What FFmpeg's own tool runs: BGR24 to YUV 4:2:0 and the MPEG-4 encoder at the writer's settings.
PeerEncoderSettings peerSettings()
{
    PeerEncoderSettings settings;
    settings.codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framesPerSecond = 10;
    settings.bitRate = kBitRate;
    settings.input = AV_PIX_FMT_BGR24;
    settings.gopSize = 15;
    settings.threadCount = 1;
    return settings;
}

void framePath(benchmark::State& state)
{
    benchApplication("liverelay_frame_path");
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    MvTcpVideoWriterFF writer;
    writer.setStreamPeer(QHostAddress::LocalHost);
    if (!writer.initialize(QStringLiteral("tcp://127.0.0.1:%1").arg(port), QSize(kWidth, kHeight), 10, 1, kBitRate,
                           FourCC(u"FMP4"_4cc), 0)
             .isOk()) {
        state.SkipWithError("writer did not start");
        return;
    }
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.waitForConnected(5000);
    for (int i = 0; i < 100 && client.state() == QAbstractSocket::ConnectedState; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    PeerEncoder peer(peerSettings());
    RkImage frames[2] = {makeFrame(0), makeFrame(5)};
    double ours = 0;
    double theirs = 0;
    qint64 n = 0;
    for (auto _ : state) {
        RkImage* frame = &frames[n & 1];
        const auto t0 = Clock::now();
        writer.writeFrame(frame, n * 100000, 100000);
        // The blocks are written in the writer's thread, from its events.
        QCoreApplication::sendPostedEvents(&writer, MvTcpVideoWriterFF::kBlockEvent);
        const auto t1 = Clock::now();
        {
            RkPixelLocker locker(frame);
            peer.encode(locker.getData(), frame->getStep());
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        theirs += seconds(t1, t2);
        client.readAll();
        QCoreApplication::processEvents();
        client.readAll();
        ++n;
    }
    writer.closeWriter(true);
    state.counters["ratio"] = peerRatio(ours, theirs);
    state.counters["fps"] = ours > 0 ? n / ours : 0;
}

} // namespace

BENCHMARK(framePath)->Unit(benchmark::kMillisecond)->Iterations(60);
