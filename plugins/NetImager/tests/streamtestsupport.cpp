/*
 * Makes the bytes a stream reader consumes and collects what the reader posts in return.
 * StreamBuilder appends to one buffer in call order, and its header also sets the block size for
 * the packets after it. Receiver copies pictures out of the events' records and then frees the
 * records, so a test reads plain lists.
 */
#include "streamtestsupport.h"

#include "devhubevents.h"
#include "rkevent.h"
#include "rkmediainfo.h"
#include "rkproconqueue.h"

#include <QDomDocument>
#include <QtEndian>

#include <cstring>

using namespace netcam;

namespace streamtest {

qint64 ByteFeed::readData(char* data, qint64 maxSize)
{
    // An empty buffer gives 0, which means no data for now on a sequential device; -1 would report
    // an error or the end.
    const qint64 n = std::min<qint64>(maxSize, myBytes.size());
    if (n > 0)
        std::memcpy(data, myBytes.constData(), size_t(n));
    myBytes.remove(0, int(n));
    return n;
}

Receiver::~Receiver() = default;

bool Receiver::event(QEvent* event)
{
    if (event->type() == PreviewReadyEvent::kType) {
        ++previewEvents;
        auto* ready = static_cast<PreviewReadyEvent*>(event);
        bool ok = true;
        // The event brings the queue, not a picture, so it is emptied until pop clears ok. With
        // take off, only the event is counted.
        while (take && ok) {
            auto* record = static_cast<TransferData*>(ready->theQueue->pop(ok));
            if (!ok)
                break;
            timestamps << record->theImage->getTimestamp();
            pictures << *record->theImage;
            deleteTransferRecord(record);
        }
        return true;
    }
    if (event->type() == RkEvent::FrameTransfer) {
        // The list owns the description from here on.
        descriptions << std::shared_ptr<RkMediaInfo>(static_cast<RkMediaInfo*>(static_cast<RkEvent*>(event)->data()));
        return true;
    }
    if (event->type() == TransferCompleteEvent::kType) {
        auto* done = static_cast<TransferCompleteEvent*>(event);
        snapshots << *done->theTransferData->theImage;
        deleteTransferRecord(done->theTransferData);
        return true;
    }
    return QObject::event(event);
}

StreamBuilder& StreamBuilder::header(int codec, int width, int height, int gop, int maxBlock, int version)
{
    StreamHeader h;
    h.codecId = codec;
    h.gopSize = gop;
    h.width = width;
    h.height = height;
    h.maxBlockSize = uint16_t(maxBlock);
    h.version = uint16_t(version);
    bytes += h.encode();
    // Stays 0 in a builder that writes packets without a header.
    blockSize = maxBlock;
    return *this;
}

StreamBuilder& StreamBuilder::packet(qint64 pts, const QByteArray& payload, qint64 timestamp)
{
    PacketHeader h;
    h.pts = h.dts = pts;
    h.imageTimestamp = timestamp;
    for (const QByteArray& block : segmentPacket(h, payload.constData(), payload.size(), blockSize))
        bytes += block;
    return *this;
}

// Frames a body as tag, four length bytes with the lowest first, and body: 300 bytes give the
// length 2C 01 00 00.
static QByteArray tagged(const unsigned char* tag, const QByteArray& body)
{
    QByteArray out(reinterpret_cast<const char*>(tag), kTagSize);
    char length[4];
    qToLittleEndian<quint32>(quint32(body.size()), length);
    return out + QByteArray(length, 4) + body;
}

StreamBuilder& StreamBuilder::metadata(const QByteArray& xmp)
{
    bytes += tagged(metadataHeaderId(), xmp);
    return *this;
}

StreamBuilder& StreamBuilder::snapshot(const QByteArray& pixels)
{
    bytes += tagged(kSnapshotDataId, pixels);
    return *this;
}

StreamBuilder& StreamBuilder::raw(const QByteArray& data)
{
    bytes += data;
    return *this;
}

QByteArray rawPicture(int width, int height, int seed)
{
    // Rows are padded to a multiple of four bytes: width 4 needs 12, width 5 needs 15 and takes
    // 16.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray out(stride * height, '\0');
    // The seed shifts the pattern, so successive pictures differ: seed 0 starts 0, 7, 14 and seed
    // 1 starts 13, 20, 27.
    for (int i = 0; i < out.size(); ++i)
        out[i] = char((i * 7 + seed * 13) & 0xff);
    return out;
}

QByteArray describeImage(int width, int height, int bitsPerSample, const char* pixelFormat, int mediaType)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMediaType, mediaType);
    info.setParameter(RkMediaInfo::ParamSize, QSize(width, height));
    info.setParameter(RkMediaInfo::ParamBitsPerSample, bitsPerSample);
    // Reads four characters as one number, the first in the lowest byte, so the text must have at
    // least four.
    info.setParameter(RkMediaInfo::ParamPixelFormat, int(qFromLittleEndian<quint32>(pixelFormat)));
    return info.exportToXMP().toString(1).toUtf8();
}

} // namespace streamtest
