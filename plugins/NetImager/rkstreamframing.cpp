/*
 * Splits the bytes a device has buffered into blocks and keeps its place between calls, so
 * consume() can return when bytes run short and resume later. Each turn of its loop works off
 * bytes to discard, then a search for a tag, then a tagged body or the next block for the frame
 * creator, whose answer sets the size of the block after it. Metadata describing an image is held
 * until its snapshot block comes; other metadata is posted to the receiver. The members that are
 * not atomic belong to the thread calling consume().
 */
#include "rkstreamframing.h"

#include "devhubevents.h"
#include "netcamwire.h"
#include "rkappstatus.h"
#include "rkavframecreator.h"
#include "rkevent.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "rkmetadata.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace netcam;

namespace {

// Bounds each side separately; the byte limit still applies on top. 16384 x 16384 with one 8-bit
// channel is 268435456 bytes, exactly kMaxSnapshotBytes, so the same size in colour is refused.
constexpr int kMaxSide = 16384;
// How much of the buffer one search looks at.
constexpr qint64 kSearchWindow = 1 << 20;

// The first character lands in the lowest byte: "Y800" gives 0x30303859. The casts to uchar keep a
// character above 127 from spreading its sign into the higher bytes.
quint32 fourCC(const char* code)
{
    return quint32(uchar(code[0])) | quint32(uchar(code[1])) << 8 | quint32(uchar(code[2])) << 16 |
           quint32(uchar(code[3])) << 24;
}

// Any format not named here counts as three channels; snapshotLayout() then rejects it if the bit
// count does not fit.
int channelsOf(quint32 pixelFormat)
{
    if (pixelFormat == fourCC("Y16 ") || pixelFormat == fourCC("Y800"))
        return 1;
    return pixelFormat == fourCC("RGBA") ? 4 : 3;
}

struct SnapshotLayout
{
    QSize size;
    int channels = 0;
    int bitsPerChannel = 0;
};

// Only a description whose pixels the reader can lay out is kept for a snapshot block.
bool snapshotLayout(const RkMediaInfo& info, SnapshotLayout& out)
{
    out.size = info.getParameter(RkMediaInfo::ParamSize).toSize();
    out.channels = channelsOf(info.getParameter(RkMediaInfo::ParamPixelFormat).toUInt());
    const int bits = info.getParameter(RkMediaInfo::ParamBitsPerSample).toInt();
    // ParamBitsPerSample covers the whole pixel: 48 bits over 3 channels give 16, while 32 bits
    // over 3 do not divide and give 0, which the check below refuses.
    out.bitsPerChannel = bits % out.channels == 0 ? bits / out.channels : 0;
    const auto sideOk = [](int side) { return side >= 1 && side <= kMaxSide; };
    return sideOk(out.size.width()) && sideOk(out.size.height()) &&
           (out.bitsPerChannel == 8 || out.bitsPerChannel == 16);
}

qint64 byteCount(const SnapshotLayout& layout)
{
    // Widening the first factor makes the whole product 64-bit: 16384 x 16384 x 4 channels x 2
    // bytes is 2147483648, one more than an int holds.
    return qint64(layout.size.width()) * layout.size.height() * layout.channels * (layout.bitsPerChannel / 8);
}

// postEvent() takes ownership of the event and may be called from the stream's thread; the
// receiver handles it in its own thread.
void post(QObject* receiver, QEvent* event)
{
    QCoreApplication::postEvent(receiver, event);
}

} // namespace

// The creator is borrowed: it must outlive this object and is not deleted here.
RkStreamFraming::RkStreamFraming(RkAVFrameCreator* creator) : myCreator(creator)
{
}

RkStreamFraming::~RkStreamFraming()
{
    // Still set when a description arrived but its snapshot block never did.
    delete myPendingDescription;
}

bool RkStreamFraming::consume(QIODevice* in)
{
    for (;;) {
        if (myDiscard > 0) {
            // skip() returns -1 on an error; the clamp keeps that from increasing the count.
            myDiscard -= std::max<qint64>(0, in->skip(std::min(myDiscard, in->bytesAvailable())));
            if (myDiscard > 0)
                return true;
        }
        if (mySkip != Skip::None && !skipToTag(in))
            return true;
        // While a body is pending the next bytes are payload, so they must not be tested for tags.
        const bool bodyPending = myMetadataPending || mySnapshotPending;
        if (!bodyPending) {
            if (in->bytesAvailable() < kMinPeekBytes && !blockCompleteWithoutTag(in))
                return true;
            const QByteArray tag = in->peek(kTagSize);
            if (startsWithTag(tag, metadataHeaderId()) || startsWithTag(tag, kSnapshotDataId)) {
                if (!takeTaggedLength(in, startsWithTag(tag, kSnapshotDataId)))
                    return false;
                continue;
            }
            if (startsWithTag(tag, kStreamHeaderId)) {
                myCreator->reset();
                myBytesWanted = kStreamHeaderSize;
            }
        }
        if (in->bytesAvailable() < myBytesWanted)
            return true;
        const QByteArray block = in->read(myBytesWanted);
        if (bodyPending) {
            const bool metadata = myMetadataPending;
            myMetadataPending = mySnapshotPending = false;
            myBytesWanted = kPacketHeaderSize;
            if (metadata)
                handleMetadata(block);
            else
                handleSnapshot(block);
            // The next block is looked at with the next arrival of bytes.
            return true;
        }
        myCreator->setSuspended(mySuspended.load());
        myCreator->setNoDelivery(myNoDelivery.load());
        myCreator->setReceiver(myReceiver.load());
        // A positive answer is the size of the next block. After a skip answer the size set below
        // does not matter, because skipToTag() sets it again once it finds a tag.
        const int answer = myCreator->processBlock(block);
        if (answer == RkAVFrameCreator::kSkipToStreamHeader)
            mySkip = Skip::ToStreamHeader;
        else if (answer == RkAVFrameCreator::kSkipToPacketHeader)
            mySkip = Skip::ToPacketHeader;
        myBytesWanted = answer > 0 ? answer : kPacketHeaderSize;
    }
}

// The last piece of a packet may be shorter than the look-ahead: waiting for the next packet's
// bytes would hold its picture back by a frame interval, or for good when the stream stops.
// It is taken at once when it is all here and cannot be the start of a tag.
bool RkStreamFraming::blockCompleteWithoutTag(QIODevice* in) const
{
    if (in->bytesAvailable() < myBytesWanted)
        return false;
    // With fewer bytes than a tag, only those present are compared: three bytes equal to the first
    // three of a tag count as a possible tag, and the caller waits.
    const QByteArray head = in->peek(std::min<qint64>(in->bytesAvailable(), kTagSize));
    const auto tagPrefix = [&head](const unsigned char* tag) {
        return std::memcmp(head.constData(), tag, size_t(head.size())) == 0;
    };
    return !tagPrefix(kStreamHeaderId) && !tagPrefix(metadataHeaderId()) && !tagPrefix(kSnapshotDataId);
}

bool RkStreamFraming::skipToTag(QIODevice* in)
{
    const QByteArray window = in->peek(std::min(in->bytesAvailable(), kSearchWindow));
    const auto find = [&window](const unsigned char* tag) {
        return window.indexOf(QByteArray::fromRawData(reinterpret_cast<const char*>(tag), kTagSize));
    };
    // The stream header is accepted in both modes; a packet header wins only if it comes first.
    // With a stream header at 500 and a packet header at 200, ToPacketHeader stops at 200 and
    // ToStreamHeader at 500.
    int at = find(kStreamHeaderId);
    if (mySkip == Skip::ToPacketHeader) {
        const int packet = find(kPacketHeaderId);
        if (packet >= 0 && (at < 0 || packet < at))
            at = packet;
    }
    if (at < 0) {
        // A tag may straddle what has arrived and what is still to come.
        in->skip(std::max(0, window.size() - (kTagSize - 1)));
        return false;
    }
    // The tag itself stays in the device, so consume() sees it on the same turn and can reset the
    // creator for a stream header.
    in->skip(at);
    mySkip = Skip::None;
    myBytesWanted = kPacketHeaderSize;
    return true;
}

// Consumes the tag and the four length bytes after it, then sets what consume() does next: read a
// body, or discard one. False means the length breaks a limit and the stream has to be closed.
bool RkStreamFraming::takeTaggedLength(QIODevice* in, bool snapshot)
{
    const QByteArray head = in->read(kTagSize + 4);
    const qint64 length = qFromLittleEndian<quint32>(head.constData() + kTagSize);
    if (!snapshot) {
        if (length > kMaxMetadataBytes)
            return false;
        myMetadataPending = true;
    } else if (myPendingDescription) {
        // The length must match the described picture exactly, since handleSnapshot() builds the
        // image from the description and not from the body's size.
        if (length != pendingSnapshotBytes())
            return false;
        mySnapshotPending = true;
    } else {
        // Nothing describes these pixels: they are passed over without being kept.
        if (length > kMaxSnapshotBytes)
            return false;
        myDiscard = length;
        return true;
    }
    // An empty metadata block has no body to wait for, so the loop goes on with the next block.
    if (length == 0) {
        myMetadataPending = mySnapshotPending = false;
        return true;
    }
    // The narrowing is lossless: by now the length is at most kMaxSnapshotBytes, 268435456.
    myBytesWanted = int(length);
    return true;
}

qint64 RkStreamFraming::pendingSnapshotBytes() const
{
    SnapshotLayout layout;
    // The result can be ignored, because handleMetadata() keeps only descriptions that passed this
    // check.
    snapshotLayout(*myPendingDescription, layout);
    return byteCount(layout);
}

void RkStreamFraming::handleMetadata(const QByteArray& body)
{
    QDomDocument document;
    QDomElement custom;
    RkAppStatus status = RkMetadata::getXMPDocumentFromString(QString::fromUtf8(body), document, custom);
    auto* info = new RkMediaInfo;
    if (status.isOk())
        status = info->importFromXMP(document);
    if (!status.isOk()) {
        status.logStatus();
        delete info;
        return;
    }
    if (info->getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaImage) {
        SnapshotLayout layout;
        // The old description goes even if the new one is refused, so a following snapshot is
        // discarded instead of being read with the wrong layout.
        delete myPendingDescription;
        myPendingDescription = nullptr;
        if (snapshotLayout(*info, layout) && byteCount(layout) <= kMaxSnapshotBytes)
            myPendingDescription = info;
        else
            delete info;
        return;
    }
    if (QObject* receiver = myReceiver.load())
        post(receiver, new RkEvent(RkEvent::FrameTransfer, info));
    else
        delete info;
}

void RkStreamFraming::handleSnapshot(const QByteArray& body)
{
    RkMediaInfo* info = myPendingDescription;
    // A description serves one snapshot; another block without new metadata finds none and is
    // discarded.
    myPendingDescription = nullptr;
    if (!info)
        return;
    SnapshotLayout layout;
    snapshotLayout(*info, layout);
    // Loaded once, so both events reach the same object even if another thread changes the
    // receiver meanwhile.
    QObject* receiver = myReceiver.load();
    if (!receiver) {
        delete info;
        return;
    }
    auto* picture = new RkImage(layout.size.width(), layout.size.height(), layout.channels,
                                layout.bitsPerChannel == 16 ? RkImage::Depth16 : RkImage::Depth8,
                                body.constData(), 1);
    // Events of equal priority keep their order for one receiver, so the description arrives
    // before its picture.
    post(receiver, new RkEvent(RkEvent::FrameTransfer, info));
    post(receiver, new TransferCompleteEvent(new TransferData(picture), false));
}
