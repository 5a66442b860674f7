#pragma once

#include "netcamwire.h"
#include "rkimage.h"
#include "rkrwlock.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class RkProConQueue;

// Reassembles the packets of the network camera's video stream, decodes them and hands the
// pictures to the receiver through a bounded queue announced by PreviewReadyEvent.
// Everything but the flag setters and the header queries runs in the stream reader's thread.
class RkAVFrameCreator : public QObject
{
public:
    // Answers of processBlock besides a byte count: the reader drops input up to the next
    // stream header, or up to the next packet or stream header.
    static constexpr int kSkipToStreamHeader = -1;
    static constexpr int kSkipToPacketHeader = -2;

    RkAVFrameCreator();
    ~RkAVFrameCreator() override;

    // Consumes one block; the number of bytes to read next or one of the skip answers.
    int processBlock(const QByteArray& block);

    void setSuspended(bool suspended);
    bool isSuspended() const { return mySuspended; }
    void setNoDelivery(bool noDelivery) { myNoDelivery = noDelivery; }
    bool isNoDelivery() const { return myNoDelivery; }
    void setReceiver(QObject* receiver) { myReceiver = receiver; }
    void reset();

    bool hasStreamHeader() const;
    QSize streamSize() const;
    QSharedPointer<RkProConQueue> pictureQueue() const { return myQueue; }

    // The largest payload a packet of this header may declare.
    static qint64 payloadBound(const netcam::StreamHeader& header);
    // Whether a received stream header can be used at all.
    static bool isUsableHeader(const QByteArray& block, netcam::StreamHeader& out);

private:
    int takeStreamHeader(const QByteArray& block);
    int takePacketHeader(const QByteArray& block);
    int takeChunk(const char* data, int size);
    int packetComplete();
    int nextRead() const;
    void deliver();
    RkImage* decodePicture();
    RkImage* convertFrame(const AVFrame* frame);
    void drainDecoder();
    void closeDecoder();
    void freePacket();

    AVCodecContext* myContext = nullptr;
    AVFrame* myFrame = nullptr;
    SwsContext* mySws = nullptr;
    bool myHasHeader = false;
    netcam::StreamHeader myHeader;
    AVPacket* myPacket = nullptr;
    qint64 myImageTimestamp = 0;
    bool myInFirstPiece = false;
    int myBytesReceived = 0;
    QObject* myReceiver = nullptr;
    bool mySuspended = true;
    bool myNoDelivery = false;
    bool myWaitForGopStart = true;
    QSharedPointer<RkProConQueue> myQueue;
    mutable RkRWLock myLock;
};
