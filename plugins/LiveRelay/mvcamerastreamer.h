#pragma once

#include <QHostAddress>
#include <QSize>
#include <QThread>

#include <atomic>

class MvTcpVideoWriterFF;
class RkProConQueue;

// Takes camera frames from its queue, keeps to the streaming rate, hands them to the network
// writer and passes them on to the preview receiver.
class MvCameraStreamer : public QThread
{
public:
    struct StreamProperties
    {
        int bitrate;
        QSize size;
    };

    static constexpr int kMaxFrameRate = 10;

    MvCameraStreamer(const QHostAddress& serverAddress, int streamPort, QObject* previewReceiver);
    ~MvCameraStreamer() override;

    void setStreamProperties(const StreamProperties& properties);
    bool startStreaming(int framesPerSecond);
    void stopStreaming();
    bool isStreaming() const { return myRunning; }

    RkProConQueue* getQueue() const { return myQueue; }
    double getFrameRate() const { return myFrameRate; }
    StreamProperties getStreamProperties() const { return {myBitRate, mySize}; }
    // Only this address may open the stream (null: nobody); kept across writer restarts.
    void setStreamPeer(const QHostAddress& peer);
    // How long the stream's client has left its backlog undrained, -1 without client; for the GUI
    // thread, which owns the writer.
    qint64 msSinceStreamDrained() const;

protected:
    void run() override;

private:
    void releaseWriter();

    MvTcpVideoWriterFF* myWriter = nullptr;
    QObject* myPreviewReceiver;
    int myStreamPort;
    QHostAddress myServerAddress;
    RkProConQueue* myQueue;
    std::atomic<bool> myStopRequest{true};
    std::atomic<bool> myRunning{false};
    double myFrameRate = 0;
    int myBitRate = 1000000;
    QSize mySize{640, 480};
    QHostAddress myStreamPeer;
};
