#pragma once

#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

class QTcpSocket;
class RkAVFrameCreator;
class RkStreamFraming;

// Receives the video stream of a camera server in its own time-critical thread and hands the
// decoded pictures to the receiver. The connection's thread sets the flags; they take effect
// at the next block.
class RkTcpStreamReaderFF : public QThread
{
    Q_OBJECT
public:
    // Connects and waits, processing events except user input, at most 5000 ms for the stream
    // header.
    explicit RkTcpStreamReaderFF(const QUrl& url);
    ~RkTcpStreamReaderFF() override;

    bool isConnected() const { return myConnected.load(); }
    bool hasStreamHeader() const;
    QSize streamSize() const;
    bool isSuspended() const;
    void setSuspended(bool suspended);
    void setNoDelivery(bool noDelivery);
    // Of reader and frame creator.
    void setReceiver(QObject* receiver);

signals:
    void signalWriterDisconnected();

public slots:
    void slotConnected();
    void slotDisconnected();
    void slotReadyRead();

protected:
    void run() override;

private:
    void closeStream();

    QUrl myUrl;
    QTcpSocket* mySocket = nullptr;
    std::unique_ptr<RkAVFrameCreator> myCreator;
    std::unique_ptr<RkStreamFraming> myFraming;
    std::atomic<bool> myConnected{false};
    bool myClosed = false;
};
