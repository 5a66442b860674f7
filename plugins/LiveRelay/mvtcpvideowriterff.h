#pragma once

#include "irkvideowriter.h"
#include "netcamwire.h"
#include "rkimage.h"
#include "rkrwlock.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

#include <atomic>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class QTcpServer;
class QTcpSocket;

// Serves the live stream to one client over TCP: encodes frames and posts the wire blocks to
// itself, so every socket write happens in the thread that owns the writer.
class MvTcpVideoWriterFF : public QObject, public iRkVideoWriter
{
    Q_OBJECT
public:
    static constexpr int kBlockEvent = 1001;

    explicit MvTcpVideoWriterFF(QObject* parent = nullptr);
    ~MvTcpVideoWriterFF() override;

    RkAppStatus initialize(const QString& url, const QSize& size, int frameRateNum, int frameRateDen,
                           int bitRate, FourCC codec, int mode) override;
    RkAppStatus restartStream(const QSize& size, int frameRateNum, int frameRateDen, int bitRate,
                              FourCC codec, int mode) override;
    QList<QPair<QString, FourCC>> getCodecList() override;
    RkAppStatus startRecording() override;
    RkAppStatus closeWriter(bool skipDrain) override;
    RkAppStatus writeFrame(RkImage* image, qint64 time, qint64 duration) override;

    // Only this address may open the stream; a null address refuses everyone.
    void setStreamPeer(const QHostAddress& peer);
    // Whether a client holds the stream connection; for the thread that owns the writer.
    bool clientConnected() const;
    // How long the client's backlog has not drained: 0 while nothing is pending or the client
    // takes bytes, -1 without client; for the thread that owns the writer.
    qint64 msSinceDrained();

protected:
    void customEvent(QEvent* event) override;

private slots:
    void slotNewConnection();
    void slotClientDisconnected();
    void slotTcpBytesWritten(qint64 bytes);

private:
    RkAppStatus setValuesForCodec(const QSize& size, int rateNum, int rateDen, int bitRate, FourCC codec);
    RkAppStatus initCodec(int codecId);
    void freeCodec();
    int writeFrameToFfmpegStream(RkImage* image);
    int fillFrame(RkImage* image);
    void sendPacket(const AVPacket* packet, qint64 imageTimestamp);
    void sendBlocks(const netcam::PacketHeader& header, const char* payload, int size);
    void postBlock(QByteArray block);
    void drain();
    void updateBacklog();
    // Restarts the drain clock when the client took bytes since the last look, or nothing is pending.
    void noteDrain();

    AVCodecContext* myContext = nullptr;
    AVFrame* myFrame = nullptr;
    SwsContext* mySws = nullptr;
    bool myInitialised = false;
    QSize mySize;
    int myRateNum = 0;
    int myRateDen = 0;
    int myBitRate = 0;
    int myCodecId = -1;
    RkRWLock myLock;
    QTcpSocket* myClient = nullptr;
    QTcpServer* myServer = nullptr;
    netcam::StreamHeader myHeader;
    RkImage myWork;
    // Set in the writer's thread, read by the encoding thread.
    std::atomic<bool> myClientBehind{false};
    QHostAddress myStreamPeer;
    // What the current client was handed and what it has taken, in the writer's thread.
    qint64 myQueuedBytes = 0;
    qint64 myTakenBytes = 0;
    QElapsedTimer myDrainClock;
};
