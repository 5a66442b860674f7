#pragma once

#include "cameraserverrecord.h"
#include "rkappstatus.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QSize>
#include <QThread>
#include <QUrl>

#include <atomic>

class MvCameraServerConnection;
class QTcpSocket;
class QTimer;
class QUdpSocket;
class RkRWLock;
class RkTcpStreamReaderFF;
class TransferData;

// Carries out the main thread's requests on the control socket, in the connection's thread.
class RequestReceiver : public QObject
{
    Q_OBJECT
public:
    explicit RequestReceiver(MvCameraServerConnection* connection) : myConnection(connection) {}

public slots:
    void slotConnectToHostRequested(const QUrl& url, const QString& name);
    void slotDisconnectFromHostRequested();
    void slotWriteToHostRequested(const QJsonObject& object);

private:
    MvCameraServerConnection* myConnection;
};

// The client side of discovery and control: keeps the list of announced servers, holds the
// control connection and the stream reader of the connected server, and posts what it learns
// as events to the target.
class MvCameraServerConnection : public QThread
{
    Q_OBJECT
    friend class RequestReceiver;

public:
    enum EventType {
        kSnapshotProgress = 1100,
        kServerFound = 1107,
        kServerLost = 1108,
        kExposureChanged = 1109,
        kGainChanged = 1110,
        kAccessoryConnection = 1200
    };

    MvCameraServerConnection(const QHostAddress& group, QObject* target);
    ~MvCameraServerConnection() override;

    RkAppStatus connectCameraServer(const QUrl& controlUrl, const QString& clientName);
    RkAppStatus disconnectCameraServer();
    QList<CameraServerRecord> getServerList() const;
    CameraServerRecord currentServer() const;
    bool isConnected() const;
    // Read after a successful connect; the server sends them once per connection.
    QList<QJsonObject> parameterDescriptions() const { return myDescriptions; }
    QJsonArray resolutions() const { return myResolutions; }
    QSize getStreamFrameSize() const;
    void sendRequest(const QJsonObject& request);
    void setTransferEnabled(bool on);
    RkAppStatus startPlayout(bool play, QObject* target);
    bool isPlayoutStopped() const;
    void setPlayoutPaused(bool paused);

    // Frees the payload of an event the connection posted; nothing for events without one.
    static void deletePayload(QEvent* event);

    // Handles a datagram in the connection's thread exactly as one received from the group.
    void injectAnnouncement(const QByteArray& datagram, const QHostAddress& sender);

signals:
    void signalConnectToHost(const QUrl& url, const QString& name);
    void signalDisconnectFromHost();
    void signalWriteToHost(const QJsonObject& object);
    void signalServerConnectionDown();

public slots:
    void slotTcpConnected();
    void slotTcpDisconnected();
    void slotTcpReadyRead();
    void slotTcpError(QAbstractSocket::SocketError socketError);
    void slotUdpReadyRead();
    void slotUdpTimerTimeout();
    void slotServerConnectionDown();

protected:
    void run() override;

private:
    void createDiscoverySocket();
    void handleDatagram(const QByteArray& datagram, const QHostAddress& sender);
    void dropOversized(const QHostAddress& sender);
    void handleAnnouncement(const CameraServerRecord& record);
    bool acceptsSender(const QHostAddress& sender) const;
    bool isRedirection(const CameraServerRecord& record) const;
    void logOnce(const QHostAddress& sender, const QString& what);
    void handleReply(const QJsonObject& object);
    void startSnapshot(qint64 length);
    void takeSnapshotBytes();
    void dropSnapshot();
    qint64 snapshotBound() const;
    // Ends the control connection as a failure: reported lost like a server that went away.
    void failControlConnection();
    void post(QEvent* event);
    void postInt(int type, int value);
    void postAccessories(int count, bool up);
    template <typename Done>
    static void waitFor(Done done, int ms);

    QObject* myTarget;
    QTcpSocket* mySocket = nullptr;
    QUdpSocket* myDiscovery = nullptr;
    QHostAddress myGroup;
    QUrl myControlUrl;
    std::atomic<int> myLastSocketError{-1};
    QList<CameraServerRecord*> myServers;
    QTimer* mySilence = nullptr;
    CameraServerRecord myCurrent;
    bool myDisconnectRequested = false;
    QList<QJsonObject> myDescriptions;
    QJsonArray myResolutions;
    std::atomic<int> myReceived{0};
    std::atomic<int> myAnnounced{-1};
    RkTcpStreamReaderFF* myReader = nullptr;
    qint64 mySnapshotLeft = 0;
    qint64 mySnapshotLength = 0;
    TransferData* mySnapshot = nullptr;
    bool myTransferEnabled = true;
    RkRWLock* myLock;
    RequestReceiver* myRequests = nullptr;
    QSet<QString> myLogged;
    QList<QPair<QHostAddress, int>> myAllowedServers;
    std::atomic<bool> myReady{false};
    // Set when a control connection that had come up ends, so a running connect stops waiting.
    std::atomic<bool> myControlEnded{false};
};
