/*
 * Serves live video to one TCP client at a time: images are converted, encoded or left raw, cut
 * into blocks and written to the socket. initialize() opens the port, setStreamPeer() names the
 * address let in, and slotNewConnection() prepares the codec and takes the client. writeFrame()
 * works under myLock and only posts blocks as events; customEvent() writes them in the thread this
 * object lives in. The bytes still waiting there decide whether later frames are skipped. A
 * picture time of 0 marks a new run, which begins with a stream header.
 */
#include "mvtcpvideowriterff.h"

#include "mfh264encoder.h"
#include "mvffmpegstatus.h"
#include "netcamaddress.h"
#include "netcamcodec.h"
#include "netcamlimits.h"
#include "rkevent.h"
#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <cstdint>

#include <sys/ioctl.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

// Shared by every writer; read and written only under a writer's lock.
bool theFrameSkip = false;

// Owns its block, so a block still queued when the writer goes away is freed with the event.
class StreamBlockEvent : public RkEvent
{
public:
    explicit StreamBlockEvent(QByteArray block)
        : RkEvent(QEvent::Type(MvTcpVideoWriterFF::kBlockEvent)), myBlock(std::move(block))
    {
    }
    // Points into the event itself, so it is valid only while the event lives. The const is cast
    // away for the base class's signature; customEvent() only reads the block.
    void* data() const override { return const_cast<QByteArray*>(&myBlock); }

private:
    QByteArray myBlock;
};

const char* const kSource = "MvTcpVideoWriterFF::initCodec";

RkAppStatus initError(int code, const char* step)
{
    // FFmpeg uses 0 for success, so a failure without a code of its own is passed on as -1.
    return ffmpegErrorStatus("ffmpeg initialization failed", kSource, code == 0 ? -1 : code, step);
}

} // namespace

MvTcpVideoWriterFF::MvTcpVideoWriterFF(QObject* parent) : QObject(parent) {}

MvTcpVideoWriterFF::~MvTcpVideoWriterFF()
{
    // Returns early when there is neither a codec nor a server, so what may be left is freed
    // below; after a full close those pointers are null and the calls do nothing.
    closeWriter(false);
    freeCodec();
    sws_freeContext(mySws);
    delete myClient;
}

QList<QPair<QString, FourCC>> MvTcpVideoWriterFF::getCodecList()
{
    return {{QStringLiteral("tcp"), FourCC(u"FMP4"_4cc)},
            {QStringLiteral("tcp"), FourCC(u"X264"_4cc)},
            {QStringLiteral("tcp"), FourCC(u"NONE"_4cc)}};
}

// Stores nothing until the codec is accepted, so a refused call leaves the old settings whole. A
// zero FourCC keeps the current codec, or takes MPEG-4 when none was set yet.
RkAppStatus MvTcpVideoWriterFF::setValuesForCodec(const QSize& size, int rateNum, int rateDen, int bitRate,
                                                  FourCC codec)
{
    int id;
    if (codec == FourCC(u"FMP4"_4cc))
        id = netcam::kWireCodecMpeg4;
    else if (codec == FourCC(u"X264"_4cc))
        id = netcam::kWireCodecH264;
    else if (codec == FourCC(u"NONE"_4cc))
        id = netcam::kWireCodecRaw;
    else if (codec == FourCC(0))
        id = myCodecId < 0 ? netcam::kWireCodecMpeg4 : myCodecId;
    else
        return RkAppStatus(RkAppStatus::Error, -1, "Video codec fourcc not supported",
                           "MvTcpVideoWriterFF::setValuesForCodec");
    mySize = size;
    myRateNum = rateNum;
    myRateDen = rateDen;
    myBitRate = bitRate;
    myCodecId = id;
    return RkAppStatus();
}

RkAppStatus MvTcpVideoWriterFF::initialize(const QString& url, const QSize& size, int frameRateNum,
                                           int frameRateDen, int bitRate, FourCC codec, int /*mode*/)
{
    RkAppStatus status = setValuesForCodec(size, frameRateNum, frameRateDen, bitRate, codec);
    if (!status.isOk())
        return status;
    const QUrl parsed(url);
    delete myServer;
    myServer = new QTcpServer(this);
    // The host must be a numeric address, as no name lookup is done. A URL without a port gives 0,
    // for which listen() would pick some free port and succeed, so that case is refused
    // separately.
    if (!myServer->listen(QHostAddress(parsed.host()), quint16(parsed.port(0))) || parsed.port(0) <= 0) {
        delete myServer;
        myServer = nullptr;
        return RkAppStatus(RkAppStatus::Error, -1, "Server initialization failed",
                           "MvTcpVideoWriterFF::initialize");
    }
    connect(myServer, &QTcpServer::newConnection, this, &MvTcpVideoWriterFF::slotNewConnection);
    myServer->setMaxPendingConnections(1);
    return RkAppStatus();
}

// Both FFmpeg calls set their pointer to null, so calling this twice does no harm. The scaling
// context is kept, since it does not depend on the encoder. No frame is written again until
// initCodec() has succeeded.
void MvTcpVideoWriterFF::freeCodec()
{
    avcodec_free_context(&myContext);
    av_frame_free(&myFrame);
    myInitialised = false;
}

// Builds the encoder and the one picture that is refilled for each frame. A raw codec and an
// encoder that is not found both leave myContext null, which the rest of the class takes as "send
// raw": the picture becomes BGR24 and the stream header names the raw codec, whatever myCodecId
// holds.
RkAppStatus MvTcpVideoWriterFF::initCodec(int codecId)
{
    const AVCodec* encoder = nullptr;
    if (codecId == netcam::kWireCodecH264)
        encoder = findSoftwareH264Encoder();
    else if (codecId != netcam::kWireCodecRaw)
        encoder = avcodec_find_encoder(netcam::avCodecIdFromWire(codecId));

    if (encoder) {
        avcodec_free_context(&myContext);
        myContext = avcodec_alloc_context3(encoder);
        if (!myContext)
            return initError(AVERROR(ENOMEM), "avcodec_alloc_context3");
        myContext->bit_rate = myBitRate;
        myContext->width = mySize.width();
        myContext->height = mySize.height();
        // The inverse of the frame rate, so one step of the picture time is one frame period: 25/1
        // gives ticks of 1/25 s.
        myContext->time_base = AVRational{myRateDen, myRateNum};
        myContext->framerate = AVRational{myRateNum, myRateDen};
        myContext->gop_size = netcam::kGopSize;
        // Without B-frames no picture waits for a later one, and packets come out in the order the
        // pictures went in.
        myContext->max_b_frames = 0;
        // fillFrame() chooses its conversion by this format.
        myContext->pix_fmt = codecId == netcam::kWireCodecH264 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P;
        AVDictionary* options = nullptr;
        int code = 0;
        if (codecId == netcam::kWireCodecMpeg4) {
            myContext->codec_tag = MKTAG('x', 'v', 'i', 'd');
            code = av_dict_set_int(&options, "b", myBitRate, 0);
            if (code >= 0)
                code = av_dict_set(&options, "vtag", "xvid", 0);
        } else {
            code = av_dict_set(&options, "preset", "ultrafast", 0);
            if (code >= 0)
                code = av_dict_set(&options, "tune", "zerolatency", 0);
        }
        if (code < 0) {
            av_dict_free(&options);
            return initError(code, "av_opt_set");
        }
        code = avcodec_open2(myContext, encoder, &options);
        // avcodec_open2() leaves the options it did not use in the dictionary, so it is freed on
        // success as well as on failure.
        av_dict_free(&options);
        if (code < 0) {
            avcodec_free_context(&myContext);
            return initError(code, "avcodec_open2");
        }
    } else {
        // No encoder: the stream goes out uncompressed.
        avcodec_free_context(&myContext);
    }

    myFrame = av_frame_alloc();
    if (!myFrame)
        return initError(AVERROR(ENOMEM), "av_frame_alloc");
    // Starting from 0 makes the next frame sent begin a new run with its own stream header, which
    // tells the client of a changed size or codec.
    myFrame->pts = 0;
    myFrame->format = myContext ? myContext->pix_fmt : AV_PIX_FMT_BGR24;
    myFrame->width = mySize.width();
    myFrame->height = mySize.height();
    // A reference-counted picture: the encoder takes a reference to it, where a plain buffer
    // would be copied whole into a fresh one on every frame sent.
    const int code = av_frame_get_buffer(myFrame, 32);
    if (code < 0) {
        av_frame_free(&myFrame);
        return initError(code, "av_frame_get_buffer");
    }
    myInitialised = true;
    return RkAppStatus();
}

// Admits one address from now on and drops a connected client that has another. A null address
// drops any client and lets nobody in. Both sides of the comparison go through plainAddress(), so
// that they have the same form.
void MvTcpVideoWriterFF::setStreamPeer(const QHostAddress& peer)
{
    bool drop = false;
    {
        RkExclusiveLocker locker(&myLock);
        myStreamPeer = netcam::plainAddress(peer);
        drop = clientConnected()
               && (myStreamPeer.isNull() || netcam::plainAddress(myClient->peerAddress()) != myStreamPeer);
    }
    // Aborting reports the disconnection at once, and its slot takes the lock itself.
    if (drop)
        myClient->abort();
}

bool MvTcpVideoWriterFF::clientConnected() const
{
    return myClient && myClient->state() == QAbstractSocket::ConnectedState;
}

void MvTcpVideoWriterFF::slotNewConnection()
{
    RkExclusiveLocker locker(&myLock);
    if (!myServer)
        return;
    if (myClient && myClient->state() != QAbstractSocket::UnconnectedState)
        return; // the current client keeps the stream; the new one waits
    // The old socket is still here because slotClientDisconnected() runs inside that socket's own
    // signal and leaves it undeleted.
    delete myClient;
    myClient = nullptr;

    // Each client gets a fresh encoder: the last one may have been drained, and the new client
    // needs the stream header and a key frame first.
    freeCodec();
    const RkAppStatus status = initCodec(myCodecId);
    if (!status.isOk()) {
        status.logStatus();
        return;
    }
    QTcpSocket* socket = myServer->nextPendingConnection();
    if (!socket)
        return;
    const QHostAddress peer = netcam::plainAddress(socket->peerAddress());
    if (myStreamPeer.isNull() || peer != myStreamPeer) {
        RkAppStatus::logMessage(QStringLiteral("Stream connection from '%1' refused\n").arg(peer.toString()));
        socket->abort();
        socket->deleteLater();
        return;
    }
    myClient = socket;
    // The server is the parent of sockets it hands out and would delete them with itself. Without
    // a parent the client belongs to this writer, which must delete it.
    myClient->setParent(nullptr);
    connect(myClient, &QTcpSocket::disconnected, this, &MvTcpVideoWriterFF::slotClientDisconnected);
    connect(myClient, &QTcpSocket::bytesWritten, this, &MvTcpVideoWriterFF::slotTcpBytesWritten);
    // Later connections wait until slotClientDisconnected() resumes accepting.
    myServer->pauseAccepting();
    myClientBehind = false;
    // The byte totals are counted per client; totals left from the last one would make noteDrain()
    // misjudge what this one has taken.
    myQueuedBytes = 0;
    myTakenBytes = 0;
    myDrainClock.start();
}

void MvTcpVideoWriterFF::slotClientDisconnected()
{
    RkExclusiveLocker locker(&myLock);
    if (!myClient)
        return;
    // Cut before abort(), so that this slot cannot be entered again while it holds the lock.
    disconnect(myClient, &QTcpSocket::disconnected, this, &MvTcpVideoWriterFF::slotClientDisconnected);
    myClient->abort();
    if (myInitialised)
        drain();
    // slotNewConnection() takes the lock held here, so it is queued and not called directly.
    if (myServer) {
        myServer->resumeAccepting();
        // A connection that waited while the old client was served is taken now.
        if (myServer->hasPendingConnections())
            QMetaObject::invokeMethod(this, &MvTcpVideoWriterFF::slotNewConnection, Qt::QueuedConnection);
    }
}

void MvTcpVideoWriterFF::slotTcpBytesWritten(qint64)
{
    updateBacklog();
    noteDrain();
}

// Two marks keep the state from flickering: above the high one the client counts as behind, and
// only below the low one as caught up. Between them the last state stays. Only Qt's own buffer is
// counted here.
void MvTcpVideoWriterFF::updateBacklog()
{
    if (!myClient)
        return;
    const qint64 pending = myClient->bytesToWrite();
    if (pending > netcam::kBacklogHighBytes)
        myClientBehind = true;
    else if (myClientBehind && pending < netcam::kBacklogLowBytes)
        myClientBehind = false;
}

// Restarts the clock whenever the client has taken more bytes than before, or nothing is waiting.
// With 1000 bytes queued, 300 in Qt's buffer and 200 in the kernel, 500 are taken; the clock
// restarts if the earlier mark was lower.
void MvTcpVideoWriterFF::noteDrain()
{
    if (!myClient)
        return;
    // Bytes the kernel still holds count as pending; where it cannot tell, Qt's buffer alone does.
    int unsent = 0;
    if (::ioctl(int(myClient->socketDescriptor()), TIOCOUTQ, &unsent) != 0)
        unsent = 0;
    const qint64 pending = myClient->bytesToWrite() + unsent;
    const qint64 taken = myQueuedBytes - pending;
    if (pending == 0 || taken > myTakenBytes)
        myDrainClock.start();
    // The mark never goes down, so only real progress beyond it restarts the clock.
    myTakenBytes = qMax(myTakenBytes, taken);
}

// Gives how long the client has taken nothing while data waits, or -1 without a client. The state
// is refreshed first, because a stalled client causes no signal that would do it.
qint64 MvTcpVideoWriterFF::msSinceDrained()
{
    if (!clientConnected())
        return -1;
    noteDrain();
    return myDrainClock.elapsed();
}

RkAppStatus MvTcpVideoWriterFF::startRecording()
{
    // Nothing to start here: frames flow as soon as a client has been accepted.
    return RkAppStatus();
}

// Sending a null picture puts the encoder into its draining state, after which it takes no more
// pictures; a new context is needed before the next frame. A raw stream has no encoder and nothing
// to drain.
void MvTcpVideoWriterFF::drain()
{
    // Drained packets are never sent: the client is gone or about to be.
    if (!myContext || theFrameSkip)
        return;
    if (avcodec_send_frame(myContext, nullptr) < 0)
        return;
    AVPacket* packet = av_packet_alloc();
    while (packet && avcodec_receive_packet(myContext, packet) >= 0)
        av_packet_unref(packet);
    av_packet_free(&packet);
}

// Ends the stream and stops listening; initialize() must be called before another client can
// connect. The codec is freed last because draining needs it. Blocks still queued as events find
// no client in customEvent() and are dropped.
RkAppStatus MvTcpVideoWriterFF::closeWriter(bool skipDrain)
{
    if (!myInitialised && !myServer)
        return RkAppStatus();
    RkExclusiveLocker locker(&myLock);
    if (myInitialised && !skipDrain)
        drain();
    if (myClient) {
        // abort() reports the disconnection at once, and its slot would ask for the lock held
        // here.
        disconnect(myClient, nullptr, this, nullptr);
        myClient->abort();
        myClient->deleteLater();
        myClient = nullptr;
    }
    if (myServer) {
        myServer->close();
        delete myServer;
        myServer = nullptr;
    }
    freeCodec();
    return RkAppStatus();
}

// Changes size, rate or codec for the connected client without closing the connection. A frame
// rate of 0/0, a bit rate of 0 and a codec of 0 each keep the present value. The fresh picture
// starts at time 0, so the client receives a new stream header before the next frame.
RkAppStatus MvTcpVideoWriterFF::restartStream(const QSize& size, int frameRateNum, int frameRateDen,
                                              int bitRate, FourCC codec, int /*mode*/)
{
    const char* source = "MvTcpVideoWriterFF::restartStream";
    if (!myInitialised)
        return RkAppStatus(RkAppStatus::Error, 0, "Writer not initialized", source);
    if (!myClient)
        return RkAppStatus(RkAppStatus::Error, 0, "No socket", source);
    if (!clientConnected())
        return RkAppStatus(RkAppStatus::Error, 0, "Client not connected", source);
    RkExclusiveLocker locker(&myLock);
    freeCodec();
    if (frameRateNum == 0 && frameRateDen == 0) {
        frameRateNum = myRateNum;
        frameRateDen = myRateDen;
    }
    if (bitRate == 0)
        bitRate = myBitRate;
    RkAppStatus status = setValuesForCodec(size, frameRateNum, frameRateDen, bitRate, codec);
    if (status.isOk())
        status = initCodec(myCodecId);
    if (!status.isOk())
        return RkAppStatus(RkAppStatus::Error, 0, "Cannot restart stream", source, status);
    return RkAppStatus();
}

RkAppStatus MvTcpVideoWriterFF::writeFrame(RkImage* image, qint64, qint64)
{
    const char* source = "MvTcpVideoWriterFF::writeFrame";
    RkExclusiveLocker locker(&myLock);
    // Having no client is a normal state and not an error, so callers may keep delivering frames.
    if (!myInitialised || !clientConnected() || !image)
        return RkAppStatus();
    // The conversion reads the blue-green-red pixels as they are, so a frame of the stream's size
    // goes out without a copy; another size is resampled into the writer's own image, whose
    // buffer stays from frame to frame.
    RkImage* frame = image;
    if (image->getQSize() != mySize) {
        // The work image is made anew only when the size, channels or depth differ from the last
        // one.
        if (myWork.getQSize() != mySize || myWork.getChannelNum() != image->getChannelNum()
            || myWork.getBitDepth() != image->getBitDepth())
            myWork = RkImage(mySize.width(), mySize.height(), image->getChannelNum(), image->getBitDepth());
        if (myWork.isNull())
            return ffmpegErrorStatus("Cannot allocate frame", source);
        RkPixEngine::getInstance()->resizeImage(image, &myWork, 2);
        // The packet header takes its timestamp from the frame passed on, so the resampled one
        // must carry the source's.
        myWork.setTimestamp(image->getTimestamp());
        frame = &myWork;
    }
    const int code = writeFrameToFfmpegStream(frame);
    // EAGAIN only means that the encoder wants more pictures before it gives a packet.
    if (code < 0 && code != AVERROR(EAGAIN))
        return ffmpegErrorStatus("Cannot write frame", source, code, "writeFrameToFfmpegStream");
    return RkAppStatus();
}

// Decides whether to skip the frame, sends the stream header at the start of a run, then sends the
// picture encoded or raw. Returns 0 or a negative FFmpeg code; EAGAIN means the picture was taken
// but no packet is ready yet, or that the encoder cannot take it now.
int MvTcpVideoWriterFF::writeFrameToFfmpegStream(RkImage* image)
{
    if (!myContext && !image)
        return AVERROR_EOF;
    if (!myFrame)
        return AVERROR(EINVAL);
    // Raw frames do not depend on each other, so each one counts as a group of its own.
    const int64_t gop = myContext ? myContext->gop_size : 1;
    const bool atGop = gop > 0 && myFrame->pts % gop == 0;
    // A slow client is dropped from and back in at a group-of-pictures boundary only.
    if (myClientBehind) {
        if (!theFrameSkip)
            theFrameSkip = myContext ? atGop : true;
        myFrame->pts += 1;
    } else if (theFrameSkip) {
        // With groups of 10, a client that has caught up at 37 still gets nothing until 40, where
        // the stream resumes with a key frame.
        theFrameSkip = myContext ? !atGop : false;
    }

    int result = 0;
    if (image && !theFrameSkip) {
        const bool newRun = myFrame->pts == 0;
        if (newRun) {
            myHeader = netcam::StreamHeader();
            if (myContext) {
                // Read from the open encoder and not from the requested settings, so the header
                // matches what is really sent.
                myHeader.codecId = netcam::wireIdFromAvCodec(myContext->codec_id);
                myHeader.gopSize = myContext->gop_size;
                myHeader.width = myContext->width;
                myHeader.height = myContext->height;
                myHeader.maxBlockSize = netcam::kEncodedBlockSize;
            } else {
                myHeader.codecId = netcam::kWireCodecRaw;
                myHeader.gopSize = 1;
                myHeader.width = myFrame->width;
                myHeader.height = myFrame->height;
                myHeader.maxBlockSize = netcam::kRawBlockSize;
            }
            myHeader.version = netcam::kProtocolVersion;
            postBlock(myHeader.encode());
        }
        if (myContext) {
            // Only copies when the encoder still holds the last picture.
            result = av_frame_make_writable(myFrame);
            if (result < 0)
                return result;
            result = fillFrame(image);
            if (result < 0)
                return result;
            // Every GOP start is a key frame, so a client can begin there even after skipped GOPs.
            myFrame->pict_type = myFrame->pts % myContext->gop_size == 0 ? AV_PICTURE_TYPE_I
                                                                          : AV_PICTURE_TYPE_NONE;
            result = avcodec_send_frame(myContext, myFrame);
            if (result < 0)
                return result;
            AVPacket* packet = av_packet_alloc();
            result = avcodec_receive_packet(myContext, packet);
            if (result >= 0) {
                sendPacket(packet, image->getTimestamp());
                result = 0;
            }
            av_packet_free(&packet);
        } else if (image->getStep() == myFrame->linesize[0]) {
            RkPixelLocker pixels(image);
            netcam::PacketHeader header;
            header.imageTimestamp = image->getTimestamp();
            // Raw frames are shown in the order they are sent, so both times are equal, and each
            // is a key frame because it needs no other.
            header.pts = header.dts = myFrame->pts;
            header.flags = AV_PKT_FLAG_KEY;
            sendBlocks(header, reinterpret_cast<const char*>(pixels.getData()), int(image->getByteSize()));
        }
    } else if (image && theFrameSkip) {
        result = 0;
    }
    // Skipped frames advance the time too; otherwise the next group boundary would never be
    // reached and skipping could not end.
    myFrame->pts += 1;
    return result;
}

// One pass from the camera's blue-green-red pixels into the encoder's planes: the red-blue swap
// the encoders need happens in the conversion, never as a pass of its own over the frame.
int MvTcpVideoWriterFF::fillFrame(RkImage* image)
{
    RkPixEngine* engine = RkPixEngine::getInstance();
    // NV12 has two planes, brightness and interleaved colour; the YUV 4:2:0 paths below fill
    // three.
    if (myFrame->format == AV_PIX_FMT_NV12)
        return engine->convertToNv12(image, myFrame->data[0], myFrame->linesize[0], myFrame->data[1],
                                     myFrame->linesize[1], true);
    if (RkImage::getImplementationType() != 2)
        return engine->convertToYuv420p(image, myFrame->data, myFrame->linesize, true);
    // The context is reused while sizes and formats stay the same. Naming the source BGR24 is what
    // gives the red-blue swap on this path.
    mySws = sws_getCachedContext(mySws, image->getWidth(), image->getHeight(), AV_PIX_FMT_BGR24,
                                 myFrame->width, myFrame->height, AV_PIX_FMT_YUV420P, 0, nullptr,
                                 nullptr, nullptr);
    if (!mySws)
        return AVERROR(EINVAL);
    RkPixelLocker pixels(image);
    const uint8_t* src[1] = {pixels.getData()};
    const int srcStride[1] = {image->getStep()};
    // sws_scale() returns the number of rows written, so any result that is not negative becomes
    // 0, the success code callers expect.
    return sws_scale(mySws, src, srcStride, 0, image->getHeight(), myFrame->data, myFrame->linesize) < 0
               ? AVERROR(EINVAL)
               : 0;
}

void MvTcpVideoWriterFF::sendPacket(const AVPacket* packet, qint64 imageTimestamp)
{
    netcam::PacketHeader header;
    // The image's own timestamp is passed in beside the packet, whose times only count in frame
    // periods.
    header.imageTimestamp = imageTimestamp;
    header.pts = packet->pts;
    header.dts = packet->dts;
    header.streamIndex = packet->stream_index;
    header.flags = packet->flags;
    header.sideDataCount = packet->side_data_elems;
    header.duration = packet->duration;
    header.pos = packet->pos;
    sendBlocks(header, reinterpret_cast<const char*>(packet->data), packet->size);
}

void MvTcpVideoWriterFF::sendBlocks(const netcam::PacketHeader& header, const char* payload, int size)
{
    // Cuts by the block size announced in the run's stream header, so that header must have been
    // filled before the first packet.
    const QVector<QByteArray> blocks = netcam::segmentPacket(header, payload, size, myHeader.maxBlockSize);
    for (const QByteArray& block : blocks)
        postBlock(block);
}

// Qt owns the event from here on and deletes it after delivery. Events of equal priority arrive in
// the order posted, which keeps the stream header ahead of its packets and the blocks in sequence.
void MvTcpVideoWriterFF::postBlock(QByteArray block)
{
    QCoreApplication::postEvent(this, new StreamBlockEvent(std::move(block)));
}

void MvTcpVideoWriterFF::customEvent(QEvent* event)
{
    if (int(event->type()) != kBlockEvent)
        return;
    const auto* block = static_cast<const QByteArray*>(static_cast<RkEvent*>(event)->data());
    if (clientConnected()) {
        // write() returns the bytes it accepted, or a negative number on an error, so only
        // accepted bytes are counted. The total must grow before noteDrain() runs: the new block
        // is already among the waiting bytes, and the amount taken would come out too small.
        const qint64 written = myClient->write(*block);
        if (written > 0)
            myQueuedBytes += written;
        // A client that stopped reading sends no written-bytes reports: the backlog is checked here too.
        updateBacklog();
        noteDrain();
    }
}
