/*
 * Reassembles a stream of blocks into packets and turns each into a picture for the receiver.
 * processBlock() is the entry point: it sorts blocks into stream headers, packet headers and
 * payload pieces, and its result tells the caller what to read next. A complete packet passes
 * through packetComplete() to deliver(), which decodes it or wraps raw pixels, queues the picture
 * and posts an event. A stream header must come first, since it sets up the decoder and the size
 * limits. The lock guards the header state that hasStreamHeader() and streamSize() read.
 */
#include "rkavframecreator.h"

#include "devhubevents.h"
#include "netcamcodec.h"
#include "netcamlimits.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"
#include "rkproconqueue.h"

#include <QCoreApplication>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

using namespace netcam;

namespace {

constexpr int kMaxSide = 16384;
constexpr qint64 kMiB = 1 << 20;
constexpr qint64 kMaxPayload = 256 * kMiB;

// Rounds three bytes per pixel up to a multiple of four: width 5 needs 15 bytes and gets 16. This
// must agree with the alignment of 4 that deliver() passes for raw pictures.
int rowStride(int width)
{
    return (width * 3 + 3) & ~3;
}

bool isWireCodec(int id)
{
    return id == kWireCodecRaw || id == kWireCodecMpeg4 || id == kWireCodecH264;
}

} // namespace

RkAVFrameCreator::RkAVFrameCreator()
    : myFrame(av_frame_alloc())
    , myQueue(new RkProConQueue(kFrameQueueCapacity), [](RkProConQueue* queue) {
          // Whoever drops the last reference frees the pictures still waiting.
          for (void* entry : queue->clear())
              deleteTransferRecord(static_cast<TransferData*>(entry));
          delete queue;
      })
{
}

// closeDecoder() drains into myFrame, so the frame must be freed after it.
RkAVFrameCreator::~RkAVFrameCreator()
{
    closeDecoder();
    freePacket();
    av_frame_free(&myFrame);
    sws_freeContext(mySws);
}

bool RkAVFrameCreator::isUsableHeader(const QByteArray& block, StreamHeader& out)
{
    if (block.size() != kStreamHeaderSize || !StreamHeader::decode(block, out))
        return false;
    const bool encoded = out.codecId != kWireCodecRaw;
    const auto sideOk = [encoded](int side) {
        return side >= 1 && side <= kMaxSide && (!encoded || side % 2 == 0);
    };
    // packetComplete() divides by gopSize, so zero must not get through. The block size bound
    // leaves room for payload after the packet header, which keeps the first read in nextRead()
    // positive.
    return out.version == kProtocolVersion && isWireCodec(out.codecId) && sideOk(out.width) &&
           sideOk(out.height) && (out.maxBlockSize == 0 || out.maxBlockSize > kPacketHeaderSize + 8) &&
           out.gopSize >= 1;
}

// For raw pictures this is the exact size, for encoded ones a ceiling: 1920 x 1080 allows 6220800
// + 1048576 = 7269376 bytes, and no encoded packet may exceed 256 MiB.
qint64 RkAVFrameCreator::payloadBound(const StreamHeader& header)
{
    if (header.codecId == kWireCodecRaw)
        return qint64(rowStride(header.width)) * header.height;
    return std::min(3 * qint64(header.width) * header.height + kMiB, kMaxPayload);
}

int RkAVFrameCreator::processBlock(const QByteArray& block)
{
    // The first piece has no chunk header and is handled before any tag test, because its payload
    // could begin with the same bytes as a tag.
    if (myInFirstPiece) {
        myInFirstPiece = false;
        if (!myPacket || block.size() > myPacket->size) {
            freePacket();
            return kSkipToPacketHeader;
        }
        std::copy(block.constBegin(), block.constEnd(), myPacket->data);
        myBytesReceived = block.size();
        return myBytesReceived == myPacket->size ? packetComplete() : nextRead();
    }
    // Accepted at any point outside a first piece, so a new stream header can replace the running
    // stream.
    if (startsWithTag(block, kStreamHeaderId))
        return takeStreamHeader(block);
    if (!myHasHeader)
        return kSkipToStreamHeader;
    if (block.size() == kPacketHeaderSize && startsWithTag(block, kPacketHeaderId))
        return takePacketHeader(block);
    if (block.size() < kChunkHeaderSize)
        return kSkipToPacketHeader;
    return takeChunk(block.constData() + kChunkHeaderSize, block.size() - kChunkHeaderSize);
}

// Everything old is dropped before the new header is checked, so a bad one leaves no stream and
// processBlock() skips ahead to the next stream header.
int RkAVFrameCreator::takeStreamHeader(const QByteArray& block)
{
    reset();
    StreamHeader header;
    if (!isUsableHeader(block, header))
        return kSkipToStreamHeader;
    if (header.codecId != kWireCodecRaw) {
        const AVCodec* codec = avcodec_find_decoder(avCodecIdFromWire(header.codecId));
        if (!codec)
            return kSkipToStreamHeader;
        myContext = avcodec_alloc_context3(codec);
        if (!myContext)
            return kSkipToStreamHeader;
        myContext->gop_size = header.gopSize;
        myContext->width = header.width;
        myContext->height = header.height;
        if (avcodec_open2(myContext, codec, nullptr) < 0) {
            avcodec_free_context(&myContext);
            return kSkipToStreamHeader;
        }
    }
    // Taken after reset(), which locks in a scope of its own. The header is published once the
    // decoder is open, so readers do not see a stream that failed to start.
    RkExclusiveLocker lock(&myLock);
    myHeader = header;
    myHasHeader = true;
    return kPacketHeaderSize;
}

// Discards an unfinished packet first. The announced size is checked before memory is reserved for
// it, and a raw packet must match its picture size exactly.
int RkAVFrameCreator::takePacketHeader(const QByteArray& block)
{
    freePacket();
    PacketHeader header;
    if (!PacketHeader::decode(block, header) || header.size < 0 || header.size > payloadBound(myHeader) ||
        (myHeader.codecId == kWireCodecRaw && header.size != payloadBound(myHeader)))
        return kSkipToPacketHeader;
    myPacket = av_packet_alloc();
    if (!myPacket || av_new_packet(myPacket, header.size) < 0) {
        freePacket();
        return kSkipToPacketHeader;
    }
    myPacket->dts = header.dts;
    myPacket->duration = header.duration;
    myPacket->flags = header.flags;
    myPacket->pos = header.pos;
    myPacket->pts = header.pts;
    myPacket->stream_index = header.streamIndex;
    myImageTimestamp = header.imageTimestamp;
    myBytesReceived = 0;
    // An empty packet has no pieces to wait for.
    if (header.size == 0)
        return packetComplete();
    // Must be set before nextRead(), which uses it to choose between the two block layouts.
    myInFirstPiece = true;
    return nextRead();
}

// With no packet open, missing is 0 and the chunk is refused. A chunk longer than the gap drops
// the whole packet instead of writing past its end: with 100 bytes missing, 101 are refused.
int RkAVFrameCreator::takeChunk(const char* data, int size)
{
    const int missing = myPacket ? myPacket->size - myBytesReceived : 0;
    if (missing < 1 || size > missing) {
        freePacket();
        return kSkipToPacketHeader;
    }
    std::copy(data, data + size, myPacket->data + myBytesReceived);
    myBytesReceived += size;
    return myBytesReceived == myPacket->size ? packetComplete() : nextRead();
}

// The first piece shares its block with the packet header already read, so that size is
// subtracted. Later blocks carry their own chunk header: 100 missing bytes ask for 100 +
// kChunkHeaderSize, or one full block if that is smaller.
int RkAVFrameCreator::nextRead() const
{
    const int blockSize = effectiveBlockSize(myHeader.maxBlockSize);
    const int missing = myPacket->size - myBytesReceived;
    if (myInFirstPiece)
        return std::min(myPacket->size, blockSize - kPacketHeaderSize);
    return std::min(blockSize, missing + kChunkHeaderSize);
}

int RkAVFrameCreator::packetComplete()
{
    // With a gopSize of 12, pts 24 starts a group and pts 25 does not. After a reset or a resume,
    // packets are dropped until such a start, since the ones between refer to pictures the decoder
    // has not seen.
    const bool gopStart = myPacket->pts % myHeader.gopSize == 0;
    if (!mySuspended && (!myWaitForGopStart || gopStart)) {
        deliver();
        myWaitForGopStart = false;
    }
    freePacket();
    return kPacketHeaderSize;
}

// Holds the lock through decoding, so streamSize() and hasStreamHeader() wait until the picture is
// done.
void RkAVFrameCreator::deliver()
{
    RkExclusiveLocker lock(&myLock);
    RkImage* picture = nullptr;
    if (myContext) {
        picture = decodePicture();
    } else {
        picture = new RkImage(myHeader.width, myHeader.height, 3, RkImage::Depth8, myPacket->data, 4);
    }
    if (!picture)
        return;
    picture->setTimestamp(myImageTimestamp);
    // Tested after decoding on purpose of order: the decoder still sees the packet, so later
    // pictures that refer to it can be decoded.
    if (myNoDelivery || !myReceiver) {
        delete picture;
        return;
    }
    auto* record = new TransferData(picture);
    // A picture the queue does not take is freed here, and no event is posted for it.
    if (!myQueue->push(record)) {
        deleteTransferRecord(record);
        return;
    }
    auto* event = new PreviewReadyEvent(nullptr, false);
    // The event shares ownership of the queue, so pictures still waiting can be fetched after this
    // object is gone.
    event->theQueue = myQueue;
    QCoreApplication::postEvent(myReceiver, event);
}

RkImage* RkAVFrameCreator::decodePicture()
{
    if (avcodec_send_packet(myContext, myPacket) < 0)
        return nullptr;
    // The result needs no test of its own: without a picture the frame's sides are 0, and a usable
    // header has sides of at least 1. The comparison also drops pictures whose size differs from
    // the header.
    avcodec_receive_frame(myContext, myFrame);
    RkImage* picture = nullptr;
    if (myFrame->width == myHeader.width && myFrame->height == myHeader.height)
        picture = convertFrame(myFrame);
    av_frame_unref(myFrame);
    return picture;
}

RkImage* RkAVFrameCreator::convertFrame(const AVFrame* frame)
{
    auto* image = new RkImage(frame->width, frame->height, 3, RkImage::Depth8);
    RkPixelLocker pixels(image);
    const auto format = AVPixelFormat(frame->format);
    const bool planar420 = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
    // Both convert straight into blue-green-red: the same picture as converting to red-green-blue
    // and swapping, without a second pass over it.
    if (planar420 && RkImage::getImplementationType() != RkImage::ImplFfmpeg) {
        const int lines[3] = {frame->linesize[0], frame->linesize[1], frame->linesize[2]};
        if (RkPixEngine::getInstance()->convertFromYuv420(frame->data, lines, image, true) == 0)
            return image;
        delete image;
        return nullptr;
    }
    // Reuses the context while size and format stay the same and replaces it when they change, so
    // the result must be stored back in mySws.
    mySws = sws_getCachedContext(mySws, frame->width, frame->height, format, frame->width, frame->height,
                                 AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
    uint8_t* dst[4] = {pixels.getData(), nullptr, nullptr, nullptr};
    const int dstLines[4] = {image->getStep(), 0, 0, 0};
    if (!mySws || sws_scale(mySws, frame->data, frame->linesize, 0, frame->height, dst, dstLines) !=
                      frame->height) {
        delete image;
        return nullptr;
    }
    return image;
}

// While suspended, packets are still parsed but not decoded. The decoder then lacks reference
// pictures, which is why resuming waits for a group start.
void RkAVFrameCreator::setSuspended(bool suspended)
{
    if (suspended == mySuspended)
        return;
    mySuspended = suspended;
    drainDecoder();
    if (!suspended)
        myWaitForGopStart = true;
    // A packet half received under the old flag is abandoned: its remaining pieces are skipped.
    myInFirstPiece = false;
    freePacket();
}

void RkAVFrameCreator::reset()
{
    closeDecoder();
    {
        RkExclusiveLocker lock(&myLock);
        myHasHeader = false;
        myHeader = StreamHeader();
    }
    myInFirstPiece = false;
    myWaitForGopStart = true;
    freePacket();
}

bool RkAVFrameCreator::hasStreamHeader() const
{
    RkSharedLocker lock(&myLock);
    return myHasHeader;
}

QSize RkAVFrameCreator::streamSize() const
{
    RkSharedLocker lock(&myLock);
    return myHasHeader ? QSize(myHeader.width, myHeader.height) : QSize();
}

// Sending a null packet makes the decoder give up the pictures it still holds; they are discarded.
void RkAVFrameCreator::drainDecoder()
{
    if (!myContext)
        return;
    avcodec_send_packet(myContext, nullptr);
    while (avcodec_receive_frame(myContext, myFrame) >= 0)
        av_frame_unref(myFrame);
    // A drained decoder refuses new packets until it is flushed, and setSuspended() goes on using
    // the same one.
    avcodec_flush_buffers(myContext);
}

void RkAVFrameCreator::closeDecoder()
{
    drainDecoder();
    avcodec_free_context(&myContext);
}

// av_packet_free() also sets the pointer to null, which takeChunk() and processBlock() read as no
// packet open.
void RkAVFrameCreator::freePacket()
{
    av_packet_free(&myPacket);
    myBytesReceived = 0;
}
