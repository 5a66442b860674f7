#pragma once

#include "mvallowedclients.h"
#include "mvclientsinfo.h"
#include "mvrefusallog.h"
#include "mvrequestcheck.h"

#include <QAbstractSocket>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QVariant>
#include <QVector>

class MvCameraStreamer;
class QJsonObject;
class QNetworkSession;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;
class RkImage;
class RkProConQueue;
namespace netcam {
class LineSplitter;
}

// Publishes the active camera and its accessories: announcements while nobody is served, one
// control connection with its requests, snapshots as PNG, and the streamer of the live picture.
// Lives and works in the GUI thread.
class MvCameraServer : public QObject
{
    Q_OBJECT
public:
    explicit MvCameraServer(QObject* parent = nullptr);
    ~MvCameraServer() override;

    // A null group address, or KESTRIX_NO_DISCOVERY set, leaves the announcements out.
    bool startServer(const QHostAddress& host, int controlPort, int videoPort, const QHostAddress& group,
                     int groupPort);
    void stopServer();
    bool prepareStreaming(int framesPerSecond, const QSize& size, int bitRate, QObject* previewReceiver);
    bool stopStreaming();
    RkProConQueue* getFrameQueue() const;

    MvCameraStreamer* streamer() const { return myStreamer; }
    int streamScale() const { return myStreamScale; }
    QUdpSocket* announcementSocket() const { return myAnnouncementSocket; }
    // The interval of the refusal log (MvRefusalLog::kIntervalMs unless a test shortens it);
    // counts so far are forgotten.
    void setRefusalInterval(qint64 ms);

signals:
    void signalClientConnected(MvClientsInfo& aClientInfo, bool& anAdmin);
    void signalClientDisconnected(QString aName);
    void signalWriteLog(QString aMsg);

public slots:
    void slotSessionOpened();
    void slotDisconnected();
    void slotBroadcastInfo();
    void slotNewConnection();
    void slotServerReadyRead();
    void slotDisplayError(QAbstractSocket::SocketError socketError);
    void slotTransferComplete(RkImage* aImage, QVector<QVariant> aCameraParams, bool aFormatKnown, int aCancelled);
    void slotCameraAutoexposure(double);
    void slotZPosition(int);
    void slotZMoveFinished(int);
    void slotXYPosition(int, int);
    void slotXYMoveFinished(int, int);

private:
    bool startAnnouncements(const QHostAddress& group, int groupPort);
    void sendOpeningLines(QTcpSocket* socket);
    // The camera's exposure and the stages' positions while a client is served.
    void connectDeviceSignals(bool on);
    void reportSocketError(QAbstractSocket* socket, QAbstractSocket::SocketError socketError);
    void dispatchLine(QTcpSocket* socket, const QByteArray& line);
    void refuse(QTcpSocket* socket);
    enum class Refusal { NotAllowed, Busy, NoCamera };
    // Closes a connection that is not served; the protocol has no word for why, so the reason
    // goes to the log, a line per reason, peer and interval.
    void refuseConnection(QTcpSocket* socket, const QHostAddress& peer, Refusal reason);
    // Writes the counts of refusals left out whose interval ended (with `all`, every count) and
    // waits for the next end.
    void writeRefusalCounts(bool all = false);
    bool handleAccessoryRequest(const QJsonObject& object);
    bool setCameraParamFromRequest(const QJsonObject& object);
    void restream(int rotation);
    bool sendCameraParamValue(int id, bool spontaneous);
    bool sendAccessoryParamValue(int kind, int id, bool spontaneous, bool finished);
    void takePicture();
    void sendPicture(RkImage* image);
    void endSnapshot();
    void writeToClient(const QByteArray& data);
    void readClientLimits();
    // Drops the control client with a log line; its disconnection does the rest.
    void dropClient(QTcpSocket* socket, const QString& reason);
    // When the idle time is up: drops the client unless its stream drained within that time.
    void dropIdleClient();
    void log(const QString& text);
    void setStreamPeer(const QHostAddress& peer);

    int myControlPort = -1;
    int myVideoPort = -1;
    MvCameraStreamer* myStreamer = nullptr;
    QNetworkSession* myNetworkSession = nullptr;
    QTcpServer* myControlServer = nullptr;
    QUdpSocket* myAnnouncementSocket = nullptr;
    QTimer* myAnnouncementTimer = nullptr;
    QHostAddress myHostAddress;
    MvClientsInfo myClients;
    QSize myStreamSize;
    int myStreamBitRate = 0;
    int myStreamScale = 110;
    QHostAddress myGroupAddress;
    int myGroupPort = -1;

    // What the current client was told, and what it may therefore set or query.
    MvAllowedClients myAllowedClients;
    QMap<int, MvDescribedParam> myDescribedCamera;
    QMap<int, QMap<int, MvDescribedParam>> myDescribedAccessories;
    QHash<QTcpSocket*, netcam::LineSplitter*> myLines;
    bool myRefusalLogged = false;
    bool mySnapshotRunning = false;
    QHostAddress myStreamPeer;
    QList<QMetaObject::Connection> myDeviceConnections;
    QMetaObject::Connection mySnapshotConnection;
    // From the settings when serving starts; restarted by every request of the client.
    qint64 myBacklogLimit = 0;
    int myIdleMs = 0;
    QTimer* myIdleTimer = nullptr;
    MvRefusalLog myRefusalLog;
    QTimer* myRefusalTimer = nullptr;
};
