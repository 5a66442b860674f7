/*
 * Runs a TCP control server for one client at a time, announces it by UDP while nobody is
 * connected, and owns the video streamer. startServer reads the limits and the allowed peers,
 * listens, then starts the announcements. slotNewConnection either refuses a peer or registers it,
 * which stops the announcements, starts the idle timer and connects the camera and accessory
 * signals; slotDisconnected undoes all that. Clients dropped for idling or for unread answers
 * leave by the same slotDisconnected path. stopServer takes everything down and is also the
 * destructor's work.
 */
#include "mvcameraserver.h"

#include "mvcamerastreamer.h"
#include "mvdevicesetmanager.h"
#include "netcamaddress.h"
#include "netcamjson.h"
#include "netcamlimits.h"
#include "netcamlinesplitter.h"
#include "rkaccessorydriver.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <limits>

namespace {

const char* const kBoxTitle = "Camera Server";

RkPhotoDevice* activeCamera()
{
    return MvDeviceSetManager::getInstance()->getActiveCamera();
}

// The interface that carries the address; an invalid one lets the system choose.
QNetworkInterface interfaceOf(const QHostAddress& address)
{
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces()) {
        // Interfaces that are down are skipped, even if they still list the address.
        if (!netInterface.isValid() || !(netInterface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : netInterface.addressEntries()) {
            if (netcam::plainAddress(entry.ip()) == netcam::plainAddress(address))
                return netInterface;
        }
    }
    return QNetworkInterface();
}

// abort discards unsent data instead of waiting for it; the object itself is deleted later, from
// the event loop.
void closeAtOnce(QTcpSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

MvCameraServer::MvCameraServer(QObject* parent) : QObject(parent) {}

MvCameraServer::~MvCameraServer()
{
    stopServer();
}

// False means that nothing is listening: either the control port could not be opened, or the
// announcement socket failed and took the control server with it. Address and ports are stored
// first because the steps below read them from the members.
bool MvCameraServer::startServer(const QHostAddress& host, int controlPort, int videoPort, const QHostAddress& group,
                                 int groupPort)
{
    myHostAddress = netcam::plainAddress(host);
    myControlPort = controlPort;
    myVideoPort = videoPort;
    myAllowedClients = MvAllowedClients::fromSettings(myHostAddress);
    readClientLimits();
    for (RkAccessoryDriver* driver : RkDeviceDirector::getInstance()->getLocalAccessoryDrivers()) {
        if (driver->isPresent())
            driver->activate(true);
    }
    // Linux needs no network session.
    slotSessionOpened();
    // slotSessionOpened returns nothing; a null server pointer is its sign of failure.
    if (!myControlServer)
        return false;
    return startAnnouncements(group, groupPort);
}

void MvCameraServer::readClientLimits()
{
    // Below 1 MiB even the opening lines could pass the limit; a day is the longest time-out.
    constexpr qint64 kSmallestBacklog = 1 << 20;
    constexpr int kLongestIdleSeconds = 24 * 3600;
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    qint64 backlog =
        RkAppSettings::value(QStringLiteral("ControlBacklogLimit"), qint64(netcam::kControlBacklogBytes)).toLongLong();
    int idle = RkAppSettings::value(QStringLiteral("ControlIdleTimeout"), netcam::kControlIdleSeconds).toInt();
    // Zero, negative and unreadable values fall back to the defaults; others are clamped. A
    // backlog of 1000 becomes 1048576 bytes, an idle time of 100000 s becomes 86400.
    backlog = backlog > 0 ? qMax(backlog, kSmallestBacklog) : netcam::kControlBacklogBytes;
    idle = idle > 0 ? qMin(idle, kLongestIdleSeconds) : netcam::kControlIdleSeconds;
    // Written back, so the profile shows the values in force.
    RkAppSettings::setValue(QStringLiteral("ControlBacklogLimit"), backlog);
    RkAppSettings::setValue(QStringLiteral("ControlIdleTimeout"), idle);
    RkAppSettings::endGroup();
    myBacklogLimit = backlog;
    // Created once and reused when the server is started again, so the time-out is connected only
    // once.
    if (!myIdleTimer) {
        myIdleTimer = new QTimer(this);
        myIdleTimer->setSingleShot(true);
        connect(myIdleTimer, &QTimer::timeout, this, &MvCameraServer::dropIdleClient);
    }
    // The longest time, 86400 s, makes 86400000 ms and fits an int.
    myIdleMs = 1000 * idle;
}

// Runs when the idle time is over. It either drops the client or, if the stream was drained
// recently, waits for the rest of the time.
void MvCameraServer::dropIdleClient()
{
    QTcpSocket* socket = myClients.first();
    if (!socket)
        return;
    // The stream counts as use only while its client takes what is sent: one that holds it open
    // and never reads must not keep the only slot.
    const qint64 undrainedMs = myStreamer ? myStreamer->msSinceStreamDrained() : -1;
    // With a limit of 60 s and a stream last drained 20 s ago, the timer runs for another 40 s.
    // The value -1, as without a streamer, counts as no use and leads to the drop.
    if (undrainedMs >= 0 && undrainedMs < myIdleMs) {
        myIdleTimer->start(int(myIdleMs - undrainedMs));
        return;
    }
    const QString reason =
        undrainedMs >= 0 ? QStringLiteral("stream not read for %1 s") : QStringLiteral("idle for %1 s");
    dropClient(socket, reason.arg(myIdleMs / 1000));
}

void MvCameraServer::dropClient(QTcpSocket* socket, const QString& reason)
{
    // The name is read before the abort: abort emits disconnected, slotDisconnected runs at once
    // and removes the record this points to.
    const MvClientsInfo::ClientRecord* record = myClients.record(socket);
    log(QStringLiteral("Client '%1': %2, connection closed\n").arg(record ? record->peerName : QString(), reason));
    socket->abort();
}

bool MvCameraServer::startAnnouncements(const QHostAddress& group, int groupPort)
{
    // Running without announcements is a valid mode, so this counts as success.
    if (group.isNull() || qEnvironmentVariableIsSet("KESTRIX_NO_DISCOVERY")) {
        log(QStringLiteral("Broadcasting server info disabled\n"));
        return true;
    }
    myAnnouncementSocket = new QUdpSocket(this);
    // Bound to the serving address, so every datagram's source is the announced host.
    if (!myAnnouncementSocket->bind(myHostAddress, 0)) {
        // Called directly because the error signal is connected only after a successful bind. The
        // control server goes too, so a failed start leaves no open port.
        reportSocketError(myAnnouncementSocket, myAnnouncementSocket->error());
        delete myAnnouncementSocket;
        myAnnouncementSocket = nullptr;
        delete myControlServer;
        myControlServer = nullptr;
        return false;
    }
    connect(myAnnouncementSocket, &QAbstractSocket::errorOccurred, this,
            &MvCameraServer::slotDisplayError);
    myGroupAddress = group;
    myGroupPort = groupPort;
    // A time-to-live of 1 keeps the datagrams within the local network.
    myAnnouncementSocket->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    // Needs a bound socket, so it has to stay after bind.
    myAnnouncementSocket->setMulticastInterface(interfaceOf(myHostAddress));
    myAnnouncementTimer = new QTimer(this);
    connect(myAnnouncementTimer, &QTimer::timeout, this, &MvCameraServer::slotBroadcastInfo);
    // The first announcement goes out one interval after the start, not immediately.
    myAnnouncementTimer->start(netcam::kAnnouncementIntervalMs);
    log(QStringLiteral("Broadcasting server info started\n"));
    return true;
}

void MvCameraServer::slotSessionOpened()
{
    myControlServer = new QTcpServer(this);
    if (myControlServer->listen(myHostAddress, quint16(myControlPort))) {
        connect(myControlServer, &QTcpServer::newConnection, this, &MvCameraServer::slotNewConnection);
        log(QStringLiteral("TCP server listen\n"));
        return;
    }
    // The box is modal and holds this call until the user closes it. The server object is still
    // needed here for its error text.
    QMessageBox::critical(nullptr, tr(kBoxTitle),
                          tr("Unable to start the server: %1.").arg(myControlServer->errorString()));
    delete myControlServer;
    myControlServer = nullptr;
    log(QStringLiteral("TCP server error: unable to start\n"));
}

// Can be called repeatedly: the deleted pointers are set to null, so the destructor finds nothing
// left to do after an explicit stop.
void MvCameraServer::stopServer()
{
    // No count is lost with the server.
    writeRefusalCounts(true);
    myControlPort = -1;
    myVideoPort = -1;
    if (mySnapshotRunning)
        endSnapshot();
    connectDeviceSignals(false);
    // Deleting the server below also deletes its sockets. Without this cut their disconnected
    // signals could reach slotDisconnected while the tables are already cleared.
    for (QTcpSocket* socket : myLines.keys())
        socket->disconnect(this);
    qDeleteAll(myLines);
    myLines.clear();
    myClients.clear();
    if (myIdleTimer)
        myIdleTimer->stop();
    delete myAnnouncementSocket;
    myAnnouncementSocket = nullptr;
    delete myControlServer; // with its client sockets
    myControlServer = nullptr;
    delete myStreamer;
    myStreamer = nullptr;
    myStreamPeer = QHostAddress();
    delete myAnnouncementTimer;
    myAnnouncementTimer = nullptr;
}

// Creates the streamer on first use and keeps it for later streams; previewReceiver therefore
// matters only in the call that creates it.
bool MvCameraServer::prepareStreaming(int framesPerSecond, const QSize& size, int bitRate, QObject* previewReceiver)
{
    if (!myStreamer)
        myStreamer = new MvCameraStreamer(myHostAddress, myVideoPort, previewReceiver);
    // The client usually connects before a streamer exists, so the remembered peer is handed over
    // here.
    myStreamer->setStreamPeer(myStreamPeer);
    myStreamSize = size;
    myStreamBitRate = bitRate;
    myStreamer->setStreamProperties({bitRate, size});
    const bool ok = myStreamer->startStreaming(framesPerSecond);
    if (!ok)
        log(QStringLiteral("Error: prepare streaming failed\n"));
    return ok;
}

bool MvCameraServer::stopStreaming()
{
    // False means no streamer was ever prepared. Stopping keeps the object, so the queue pointer
    // can still be asked for.
    if (!myStreamer)
        return false;
    myStreamer->stopStreaming();
    return true;
}

// Requires an earlier prepareStreaming: the streamer is used without a null check.
RkProConQueue* MvCameraServer::getFrameQueue() const
{
    return myStreamer->getQueue();
}

void MvCameraServer::setStreamPeer(const QHostAddress& peer)
{
    // Remembered even without a streamer; prepareStreaming passes it on. A null address stands for
    // no client.
    myStreamPeer = peer;
    if (myStreamer)
        myStreamer->setStreamPeer(peer);
}

void MvCameraServer::slotBroadcastInfo()
{
    // Without an active camera this round is skipped, but the timer keeps running and announces
    // the camera once there is one.
    RkPhotoDevice* camera = activeCamera();
    if (!camera || !myAnnouncementSocket)
        return;
    netcam::Announcement a;
    a.serial = camera->getCameraParam(RkPhotoDeviceDriver::SerialNum).toInt();
    a.cameraType = camera->getCameraParam(RkPhotoDeviceDriver::TypeName).toString();
    a.cameraName = camera->getCameraParam(RkPhotoDeviceDriver::FriendlyName).toString();
    a.hostName = QHostInfo::localHostName();
    a.host = myHostAddress.toString();
    a.tcpPort = myControlPort;
    a.videoPort = myVideoPort;
    const QMap<int, RkAccessoryDriver*> drivers = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers();
    // True as soon as drivers exist, even if none of their devices is present; the list below
    // names only those present.
    a.hasAccessoryDrivers = !drivers.isEmpty();
    for (RkAccessoryDriver* driver : drivers) {
        if (driver->isPresent())
            a.presentAccessories.append({driver->getParamValue(RkAccessoryDriver::ParamType).toInt(),
                                         driver->getParamValue(RkAccessoryDriver::ParamName).toString()});
    }
    const QByteArray datagram = QJsonDocument(netcam::buildAnnouncement(a)).toJson(QJsonDocument::Compact);
    myAnnouncementSocket->writeDatagram(datagram, myGroupAddress, quint16(myGroupPort));
}

void MvCameraServer::slotNewConnection()
{
    QTcpSocket* socket = myControlServer ? myControlServer->nextPendingConnection() : nullptr;
    if (!socket)
        return;
    const QHostAddress peer = netcam::plainAddress(socket->peerAddress());
    // The address is checked before anything else, so a peer outside the list is refused as
    // NotAllowed even while another client is being served.
    if (!myAllowedClients.allows(peer)) {
        refuseConnection(socket, peer, Refusal::NotAllowed);
        return;
    }
    // One client at a time, and only with a camera to serve.
    if (!myClients.isEmpty() || !activeCamera()) {
        // With no client registered, the missing camera must have been the cause; otherwise the
        // place is taken.
        refuseConnection(socket, peer, myClients.isEmpty() ? Refusal::NoCamera : Refusal::Busy);
        return;
    }
    myClients.add(socket, peer.toString(), false);
    // Owned by the table: slotDisconnected or stopServer deletes it.
    myLines.insert(socket, new netcam::LineSplitter(netcam::kMaxLineBytes));
    myRefusalLogged = false;
    connect(socket, &QTcpSocket::readyRead, this, &MvCameraServer::slotServerReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &MvCameraServer::slotDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            &MvCameraServer::slotDisplayError);
    log(QStringLiteral("Client '%1' connected\n").arg(peer.toString()));
    // The stream opens only for this client's address.
    setStreamPeer(peer);
    sendOpeningLines(socket);
    bool controller = false;
    emit signalClientConnected(myClients, controller);
    connectDeviceSignals(true);
    if (myAnnouncementTimer)
        myAnnouncementTimer->stop();
    // The record is looked up again, so the timer runs only for a client that is still registered
    // after the calls above.
    if (myIdleTimer && myClients.record(socket))
        myIdleTimer->start(myIdleMs);
}

// The peer is passed in separately because the socket is closed first and then no longer knows its
// address.
void MvCameraServer::refuseConnection(QTcpSocket* socket, const QHostAddress& peer, Refusal reason)
{
    closeAtOnce(socket);
    QString why;
    switch (reason) {
    case Refusal::NotAllowed:
        why = QStringLiteral("not an allowed client");
        break;
    case Refusal::Busy: {
        const MvClientsInfo::ClientRecord* served = myClients.record(myClients.first());
        why = QStringLiteral("busy with client '%1'").arg(served ? served->peerName : QString());
        break;
    }
    case Refusal::NoCamera:
        why = QStringLiteral("no active camera");
        break;
    }
    const QString text = QStringLiteral("Connection from '%1' refused: %2").arg(peer.toString(), why);
    // An empty line means this refusal is not to be logged on its own. The counts are still
    // handled before the return, so that their timer is set.
    const QString line = myRefusalLog.lineFor(int(reason), peer.toString(), text);
    writeRefusalCounts();
    if (line.isEmpty())
        return;
    log(line);
    RkAppStatus::logMessage(line);
    if (reason == Refusal::NotAllowed)
        RkAppStatus(RkAppStatus::Warning, 0, text, QStringLiteral("MvCameraServer::slotNewConnection")).logStatus();
}

// Writes the summary lines of the refusal log, then sets the timer for the next one. stopServer
// passes true to get the counts still waiting.
void MvCameraServer::writeRefusalCounts(bool all)
{
    for (const QString& line : myRefusalLog.countLines(all)) {
        log(line);
        RkAppStatus::logMessage(line);
    }
    const qint64 next = myRefusalLog.msToNextCount();
    // Negative means that no count is waiting, so no timer is needed.
    if (next < 0) {
        if (myRefusalTimer)
            myRefusalTimer->stop();
        return;
    }
    if (!myRefusalTimer) {
        myRefusalTimer = new QTimer(this);
        myRefusalTimer->setSingleShot(true);
        connect(myRefusalTimer, &QTimer::timeout, this, [this] { writeRefusalCounts(); });
    }
    // The timer takes an int; a longer wait is cut to the largest int, and the next call computes
    // the remainder.
    myRefusalTimer->start(int(qMin<qint64>(next, std::numeric_limits<int>::max())));
}

void MvCameraServer::setRefusalInterval(qint64 ms)
{
    // The new log starts empty; counts still held by the old one are dropped, and their timer with
    // them.
    myRefusalLog = MvRefusalLog(ms);
    if (myRefusalTimer)
        myRefusalTimer->stop();
}

void MvCameraServer::connectDeviceSignals(bool on)
{
    // Old connections are always removed first, so repeated calls with true never deliver a signal
    // twice.
    for (const QMetaObject::Connection& c : myDeviceConnections)
        disconnect(c);
    myDeviceConnections.clear();
    if (!on)
        return;
    if (RkPhotoDevice* camera = activeCamera())
        myDeviceConnections << connect(camera, &RkPhotoDevice::signalPhotoDeviceExposureChanged, this,
                                       &MvCameraServer::slotCameraAutoexposure);
    for (RkAccessoryDriver* driver : RkDeviceDirector::getInstance()->getLocalAccessoryDrivers()) {
        const int kind = driver->getParamValue(RkAccessoryDriver::ParamType).toInt();
        // The driver has to match both in class and in reported type; others are left unconnected.
        if (auto* xy = qobject_cast<RkXYDriver*>(driver); xy && kind == RkAccessoryDriver::KindXY) {
            myDeviceConnections << connect(xy, &RkXYDriver::signalXYPosition, this, &MvCameraServer::slotXYPosition);
            myDeviceConnections << connect(xy, &RkXYDriver::signalXYMoveFinished, this,
                                           &MvCameraServer::slotXYMoveFinished);
        } else if (auto* z = qobject_cast<RkZDriver*>(driver); z && kind == RkAccessoryDriver::KindZ) {
            myDeviceConnections << connect(z, &RkZDriver::signalZPosition, this, &MvCameraServer::slotZPosition);
            myDeviceConnections << connect(z, &RkZDriver::signalZMoveFinished, this,
                                           &MvCameraServer::slotZMoveFinished);
        }
    }
}

// Depends on sender(), so it only works when invoked by a socket's signal.
void MvCameraServer::slotDisconnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (const MvClientsInfo::ClientRecord* record = myClients.record(socket)) {
        // Copied because remove invalidates the record, while the name is still needed for the
        // signal.
        const QString name = record->peerName;
        log(QStringLiteral("Client '%1' disconnected\n").arg(name));
        if (myClients.remove(socket)) {
            setStreamPeer(QHostAddress());
            emit signalClientDisconnected(name);
        }
        // The place is free again, so announcements resume and the idle timer has nobody left to
        // watch.
        if (myAnnouncementTimer)
            myAnnouncementTimer->start(netcam::kAnnouncementIntervalMs);
        if (myIdleTimer)
            myIdleTimer->stop();
    }
    // take returns null for an unknown socket, and deleting null does nothing.
    delete myLines.take(socket);
    if (socket) {
        socket->disconnect(this);
        // The socket is still emitting the signal that led here, so it must not be deleted before
        // control returns to the event loop.
        socket->deleteLater();
    }
    connectDeviceSignals(false);
}

void MvCameraServer::slotDisplayError(QAbstractSocket::SocketError socketError)
{
    reportSocketError(qobject_cast<QAbstractSocket*>(sender()), socketError);
}

void MvCameraServer::reportSocketError(QAbstractSocket* socket, QAbstractSocket::SocketError socketError)
{
    // Only the announcement socket's errors are the user's business; a peer opens no box.
    const bool boxes = socket && socket == myAnnouncementSocket;
    QString box;
    switch (socketError) {
    // The peer simply closed the connection; slotDisconnected logs that.
    case QAbstractSocket::RemoteHostClosedError:
        return;
    case QAbstractSocket::HostNotFoundError:
        box = tr("The host was not found. Please check the host name and port settings.");
        log(QStringLiteral("The host was not found\n"));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        box = tr("The connection was refused by the peer. Make sure that the host name and port settings "
                 "are correct.");
        log(QStringLiteral("The connection was refused by the peer\n"));
        break;
    default: {
        const QString text = socket ? socket->errorString() : QString();
        box = tr("The following error occurred: %1.").arg(text);
        log(text + QStringLiteral("\n"));
        break;
    }
    }
    if (boxes)
        QMessageBox::information(nullptr, tr(kBoxTitle), box);
}

void MvCameraServer::log(const QString& text)
{
    emit signalWriteLog(text);
}

// Sends to the one registered client; without one the data is discarded. The client may be gone
// when this returns, so callers must not rely on a socket pointer they obtained before.
void MvCameraServer::writeToClient(const QByteArray& data)
{
    QTcpSocket* socket = myClients.first();
    if (!socket)
        return;
    // write only queues the data. What the peer has not taken yet stays in bytesToWrite, so the
    // check has to follow the write to include this answer.
    socket->write(data);
    // A client that asks and never reads would grow the server without end.
    if (socket->bytesToWrite() > myBacklogLimit)
        dropClient(socket, QStringLiteral("answers not read"));
}
