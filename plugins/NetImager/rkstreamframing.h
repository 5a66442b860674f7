#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>

class QIODevice;
class RkAVFrameCreator;
class RkMediaInfo;

// Cuts the bytes of the video stream into blocks: tagged metadata and snapshot blocks it handles
// itself, everything else goes to the frame creator. Lengths from the peer are bounded before
// anything is read or allocated; after an unusable block it searches for the next tag.
class RkStreamFraming
{
public:
    static constexpr qint64 kMaxMetadataBytes = 1 << 20;
    static constexpr qint64 kMaxSnapshotBytes = qint64(256) << 20;

    explicit RkStreamFraming(RkAVFrameCreator* creator);
    ~RkStreamFraming();

    RkStreamFraming(const RkStreamFraming&) = delete;
    RkStreamFraming& operator=(const RkStreamFraming&) = delete;

    // Reads what the device holds; false when the stream must be closed.
    bool consume(QIODevice* in);

    // Set from any thread; copied into the frame creator before each block.
    void setSuspended(bool suspended) { mySuspended.store(suspended); }
    bool isSuspended() const { return mySuspended.load(); }
    void setNoDelivery(bool noDelivery) { myNoDelivery.store(noDelivery); }
    void setReceiver(QObject* receiver) { myReceiver.store(receiver); }
    bool hasPendingDescription() const { return myPendingDescription != nullptr; }

private:
    enum class Skip { None, ToStreamHeader, ToPacketHeader };

    // Whether the block the creator asked for is all buffered and cannot begin a tag.
    bool blockCompleteWithoutTag(QIODevice* in) const;
    // False when no tag was found in what is buffered.
    bool skipToTag(QIODevice* in);
    bool takeTaggedLength(QIODevice* in, bool snapshot);
    void handleMetadata(const QByteArray& body);
    void handleSnapshot(const QByteArray& body);
    qint64 pendingSnapshotBytes() const;

    RkAVFrameCreator* myCreator;
    std::atomic<bool> mySuspended{true};
    std::atomic<bool> myNoDelivery{false};
    std::atomic<QObject*> myReceiver{nullptr};
    int myBytesWanted = 36;
    bool myMetadataPending = false;
    bool mySnapshotPending = false;
    Skip mySkip = Skip::None;
    qint64 myDiscard = 0;
    RkMediaInfo* myPendingDescription = nullptr;
};
