#include "mvcameraserverconnection.h"

#include "devhubevents.h"
#include "netcamaddress.h"
#include "netcamjson.h"
#include "netcamlimits.h"
#include "rkappsettings.h"
#include "rkevent.h"
#include "rkrwlock.h"
#include "rktcpstreamreaderff.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <climits>

using namespace netcam;

namespace {

constexpr int kWaitMs = 5000;
constexpr int kMaxDatagramBytes = 8192;
constexpr int kMaxServers = 64;
constexpr int kMaxDescriptions = 1024;
constexpr qint64 kMiB = 1 << 20;
constexpr qint64 kMaxSnapshotBytes = 512 * kMiB;
constexpr int kMaxSide = 16384;
const char* const kConnectSource = "MvCameraServerConnection::connectCameraServer";

RkAppStatus connectError(int code, const QString& message)
{
    return RkAppStatus(RkAppStatus::Error, code, message, QLatin1String(kConnectSource));
}

// Times of day wrap at midnight.
int ageMs(const QTime& seen, const QTime& now)
{
    constexpr int kDayMs = 86400000;
    return (seen.msecsTo(now) + kDayMs) % kDayMs;
}

bool wholeIn(const QJsonValue& value, double low, double high)
{
    const double d = value.toDouble(-1.0);
    return value.isDouble() && d >= low && d <= high && d == double(qint64(d));
}

// The subnets whose senders may announce: the setting's entries, or by default the loopback net
// and the subnets of this computer's interfaces.
QList<QPair<QHostAddress, int>> allowedServers()
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    const QStringList entries = RkAppSettings::value(QStringLiteral("AllowedServers")).toStringList();
    RkAppSettings::endGroup();
    QList<QPair<QHostAddress, int>> subnets;
    for (const QString& raw : entries) {
        const QString text = raw.trimmed();
        const auto subnet = text.contains(QLatin1Char('/')) ? QHostAddress::parseSubnet(text)
                                                             : qMakePair(QHostAddress(text), 32);
        if (subnet.first.protocol() == QAbstractSocket::IPv4Protocol && subnet.second >= 0 && subnet.second <= 32)
            subnets.append(subnet);
    }
    if (!entries.isEmpty())
        return subnets;
    subnets.append({QHostAddress(QHostAddress::LocalHost), 8});
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : netInterface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && entry.prefixLength() >= 0)
                subnets.append({entry.ip(), entry.prefixLength()});
    return subnets;
}

} // namespace

void RequestReceiver::slotConnectToHostRequested(const QUrl& url, const QString&)
{
    myConnection->myDisconnectRequested = false;
    myConnection->myControlUrl = url;
    myConnection->mySocket->connectToHost(QHostAddress(url.host()), quint16(url.port()), QIODevice::ReadWrite);
}

void RequestReceiver::slotDisconnectFromHostRequested()
{
    myConnection->myDisconnectRequested = true;
    myConnection->mySocket->disconnectFromHost();
}

void RequestReceiver::slotWriteToHostRequested(const QJsonObject& object)
{
    myConnection->mySocket->write(jsonLine(object));
}

MvCameraServerConnection::MvCameraServerConnection(const QHostAddress& group, QObject* target)
    : myTarget(target), myGroup(group), myLock(new RkRWLock), myAllowedServers(allowedServers())
{
    start();
    while (!myReady.load()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(1);
    }
}

MvCameraServerConnection::~MvCameraServerConnection()
{
    quit();
    wait();
    delete myReader;
    qDeleteAll(myServers);
    delete myLock;
}

void MvCameraServerConnection::run()
{
    myRequests = new RequestReceiver(this);
    if (!myDiscovery && !qEnvironmentVariableIsSet("KESTRIX_NO_DISCOVERY"))
        createDiscoverySocket();
    if (!mySilence) {
        mySilence = new QTimer;
        mySilence->setSingleShot(true);
        mySilence->setInterval(kServerListSilenceMs);
        connect(mySilence, &QTimer::timeout, this, &MvCameraServerConnection::slotUdpTimerTimeout,
                Qt::DirectConnection);
    }
    if (!mySocket) {
        connect(this, &MvCameraServerConnection::signalConnectToHost, myRequests,
                &RequestReceiver::slotConnectToHostRequested, Qt::QueuedConnection);
        connect(this, &MvCameraServerConnection::signalDisconnectFromHost, myRequests,
                &RequestReceiver::slotDisconnectFromHostRequested, Qt::QueuedConnection);
        connect(this, &MvCameraServerConnection::signalWriteToHost, myRequests,
                &RequestReceiver::slotWriteToHostRequested, Qt::QueuedConnection);
        mySocket = new QTcpSocket;
        connect(mySocket, &QAbstractSocket::errorOccurred, this, &MvCameraServerConnection::slotTcpError,
                Qt::DirectConnection);
        connect(mySocket, &QTcpSocket::connected, this, &MvCameraServerConnection::slotTcpConnected,
                Qt::DirectConnection);
        connect(mySocket, &QTcpSocket::disconnected, this, &MvCameraServerConnection::slotTcpDisconnected,
                Qt::DirectConnection);
        connect(mySocket, &QTcpSocket::readyRead, this, &MvCameraServerConnection::slotTcpReadyRead,
                Qt::DirectConnection);
    }
    myReady.store(true);
    exec();
    delete mySilence;
    mySilence = nullptr;
    // Ends a connection without reports: nobody listens any more.
    mySocket->disconnect(this);
    delete mySocket;
    mySocket = nullptr;
    delete myDiscovery;
    myDiscovery = nullptr;
    delete myRequests;
    myRequests = nullptr;
    delete mySnapshot;
    mySnapshot = nullptr;
}

void MvCameraServerConnection::createDiscoverySocket()
{
    myDiscovery = new QUdpSocket;
    // Several clients on one computer share the port.
    if (!myDiscovery->bind(QHostAddress::AnyIPv4, kDiscoveryPort,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Discovery socket bind failed"),
                    QStringLiteral("MvCameraServerConnection::run"))
            .logStatus();
    }
    bool joined = myDiscovery->joinMulticastGroup(myGroup);
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces())
        if (netInterface.flags() & QNetworkInterface::IsLoopBack)
            joined = myDiscovery->joinMulticastGroup(myGroup, netInterface) || joined;
    if (!joined)
        RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Joining the discovery group failed"),
                    QStringLiteral("MvCameraServerConnection::run"))
            .logStatus();
    connect(myDiscovery, &QUdpSocket::readyRead, this, &MvCameraServerConnection::slotUdpReadyRead,
            Qt::DirectConnection);
}

template <typename Done>
void MvCameraServerConnection::waitFor(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
    }
}

bool MvCameraServerConnection::isConnected() const
{
    RkSharedLocker lock(myLock);
    return myCurrent.serial >= 0;
}

CameraServerRecord MvCameraServerConnection::currentServer() const
{
    RkSharedLocker lock(myLock);
    return myCurrent;
}

QList<CameraServerRecord> MvCameraServerConnection::getServerList() const
{
    RkSharedLocker lock(myLock);
    QList<CameraServerRecord> list;
    for (const CameraServerRecord* record : myServers)
        list.append(*record);
    return list;
}

RkAppStatus MvCameraServerConnection::connectCameraServer(const QUrl& controlUrl, const QString& clientName)
{
    if (isConnected())
        return RkAppStatus();
    myControlEnded.store(false);
    emit signalConnectToHost(controlUrl, clientName);
    myLastSocketError.store(-1);
    QElapsedTimer clock;
    clock.start();
    waitFor(
        [this] {
            return myControlEnded.load() || myAnnounced.load() > kMaxDescriptions ||
                   (isConnected() && (myLastSocketError.load() != -1 || myReceived.load() == myAnnounced.load()));
        },
        kWaitMs);
    if (!isConnected()) {
        if (clock.elapsed() < kWaitMs)
            return connectError(myLastSocketError.load(), QStringLiteral("Socket error"));
        // The server stays silent towards a connection that matched no record: close it.
        emit signalDisconnectFromHost();
        return connectError(-1, QStringLiteral("Connection timeout"));
    }
    if (myReceived.load() != myAnnounced.load() || myAnnounced.load() > kMaxDescriptions) {
        const int received = myReceived.load();
        const int announced = myAnnounced.load();
        disconnectCameraServer();
        return connectError(-1, QStringLiteral("Wrong number of parameters read from server: %1 vs. %2")
                                    .arg(received)
                                    .arg(announced));
    }
    const CameraServerRecord server = currentServer();
    delete myReader;
    myReader = new RkTcpStreamReaderFF(
        QUrl(QStringLiteral("tcp://%1:%2").arg(server.host.toString()).arg(server.videoPort)));
    if (!myReader->isConnected() || !myReader->hasStreamHeader()) {
        const bool connected = myReader->isConnected();
        disconnectCameraServer();
        return connectError(-1, connected ? QStringLiteral(
                                                "Video stream connected, but stream header hasn't been received from server")
                                          : QStringLiteral("Video stream connection failed"));
    }
    connect(this, &MvCameraServerConnection::signalServerConnectionDown, this,
            &MvCameraServerConnection::slotServerConnectionDown, Qt::UniqueConnection);
    return RkAppStatus();
}

RkAppStatus MvCameraServerConnection::disconnectCameraServer()
{
    if (isConnected()) {
        emit signalDisconnectFromHost();
        myLastSocketError.store(-1);
        waitFor([this] { return !isConnected(); }, kWaitMs);
    }
    return RkAppStatus();
}

QSize MvCameraServerConnection::getStreamFrameSize() const
{
    return myReader ? myReader->streamSize() : QSize();
}

void MvCameraServerConnection::sendRequest(const QJsonObject& request)
{
    emit signalWriteToHost(request);
}

void MvCameraServerConnection::setTransferEnabled(bool on)
{
    if (on == myTransferEnabled)
        return;
    myTransferEnabled = on;
    if (!on && isConnected())
        sendRequest(QJsonObject{{QStringLiteral("stop_transfer"), 1}});
}

RkAppStatus MvCameraServerConnection::startPlayout(bool play, QObject* target)
{
    if (!myReader)
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("Stream reader null"),
                           QStringLiteral("MvCameraServerConnection::startPlayout"));
    if (play == myReader->isSuspended()) {
        if (play)
            myReader->setReceiver(target);
        myReader->setSuspended(!play);
    }
    return RkAppStatus();
}

bool MvCameraServerConnection::isPlayoutStopped() const
{
    return myReader && myReader->isSuspended();
}

void MvCameraServerConnection::setPlayoutPaused(bool paused)
{
    if (myReader)
        myReader->setNoDelivery(paused);
}

void MvCameraServerConnection::slotServerConnectionDown()
{
    delete myReader;
    myReader = nullptr;
}

void MvCameraServerConnection::slotTcpConnected()
{
    {
        RkExclusiveLocker lock(myLock);
        const QHostAddress host(myControlUrl.host());
        for (const CameraServerRecord* record : myServers) {
            if (record->host == host && record->controlPort == myControlUrl.port()) {
                myCurrent = *record;
                break;
            }
        }
        myDescriptions.clear();
        myAnnounced.store(-1);
        myReceived.store(0);
        postAccessories(myCurrent.accessories.size(), true);
    }
}

void MvCameraServerConnection::slotTcpDisconnected()
{
    {
        RkExclusiveLocker lock(myLock);
        const bool connected = myCurrent.serial >= 0;
        if (!myDisconnectRequested && connected) {
            for (int i = 0; i < myServers.size(); ++i) {
                if (*myServers[i] == myCurrent) {
                    delete myServers.takeAt(i);
                    break;
                }
            }
            postInt(kServerLost, myCurrent.serial);
            postAccessories(myCurrent.accessories.size(), false);
        }
        myDescriptions.clear();
        myAnnounced.store(-1);
        myReceived.store(0);
        if (connected)
            myCurrent = CameraServerRecord();
    }
    dropSnapshot();
    myControlEnded.store(true);
    emit signalServerConnectionDown();
}

void MvCameraServerConnection::slotTcpError(QAbstractSocket::SocketError socketError)
{
    myLastSocketError.store(int(socketError));
    myControlUrl.clear();
}

void MvCameraServerConnection::slotTcpReadyRead()
{
    for (;;) {
        if (mySnapshotLeft > 0) {
            takeSnapshotBytes();
            if (mySnapshotLeft > 0)
                return;
            continue;
        }
        if (!mySocket->canReadLine()) {
            // A line may not grow beyond the bound; what is longer ends the connection.
            if (mySocket->bytesAvailable() > kMaxLineBytes)
                failControlConnection();
            return;
        }
        const QByteArray line = mySocket->readLine(kMaxLineBytes + 2);
        if (!line.endsWith('\n')) {
            failControlConnection();
            return;
        }
        const QJsonObject object = parseLine(line.left(line.size() - 1));
        if (!object.isEmpty())
            handleReply(object);
        if (mySocket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void MvCameraServerConnection::failControlConnection()
{
    // Not at the client's request: reported lost, and a running connect stops waiting.
    mySocket->abort();
    if (mySocket->state() == QAbstractSocket::UnconnectedState && !myControlEnded.load())
        slotTcpDisconnected();
}

void MvCameraServerConnection::handleReply(const QJsonObject& object)
{
    const auto has = [&object](const char* key) { return object.contains(QLatin1String(key)); };
    const auto value = [&object](const char* key) { return object.value(QLatin1String(key)); };
    if (has("num_of_params"))
        myAnnounced.store(intMember(object, QStringLiteral("num_of_params")));
    if (has("p_typ") && has("p_vt")) {
        if (myDescriptions.size() < kMaxDescriptions)
            myDescriptions.append(object);
        myReceived.fetch_add(1);
    } else if (has("p_typ") && has("dev")) {
        const int id = intMember(object, QStringLiteral("p_typ"));
        const bool finished = has("p_finish");
        const QJsonArray xy = value("p_val").toArray();
        // Positions travel "as int": truncated, never rounded.
        if (id == 204 && xy.size() == 2) {
            const int x = int(xy[0].toDouble()), y = int(xy[1].toDouble());
            post(finished ? static_cast<QEvent*>(new XYMoveFinishedEvent(x, y)) : new XYPositionEvent(x, y));
        } else if (id == 209) {
            const int z = int(value("p_val").toDouble());
            post(finished ? static_cast<QEvent*>(new ZMoveFinishedEvent(z)) : new ZPositionEvent(z));
        }
    } else if (has("p_typ") && has("p_spont")) {
        const int id = intMember(object, QStringLiteral("p_typ"));
        if (id == 8 || id == 24)
            post(new RkEvent(QEvent::Type(id == 8 ? kExposureChanged : kGainChanged),
                             new double(value("p_val").toDouble())));
    }
    if (has("resolutions"))
        myResolutions = value("resolutions").toArray();
    if (has("snapshot_len"))
        startSnapshot(qint64(value("snapshot_len").toDouble()));
    if (has("snapshot_stop"))
        dropSnapshot();
}

qint64 MvCameraServerConnection::snapshotBound() const
{
    qint64 largest = 0;
    for (const QJsonValue& entry : myResolutions) {
        const QJsonObject mode = entry.toObject();
        if (!wholeIn(mode.value(QLatin1String("r_typ")), INT_MIN, INT_MAX) ||
            !wholeIn(mode.value(QLatin1String("r_mod")), INT_MIN, INT_MAX) ||
            !wholeIn(mode.value(QLatin1String("r_w")), 1, kMaxSide) ||
            !wholeIn(mode.value(QLatin1String("r_h")), 1, kMaxSide))
            continue;
        largest = std::max(largest, qint64(mode.value(QLatin1String("r_w")).toInt()) *
                                        mode.value(QLatin1String("r_h")).toInt());
    }
    return std::min(largest * 8 + kMiB, kMaxSnapshotBytes);
}

void MvCameraServerConnection::startSnapshot(qint64 length)
{
    // A new transfer replaces a running one.
    dropSnapshot();
    if (length <= 0) {
        post(new TransferCompleteEvent(nullptr, false));
        return;
    }
    if (length > snapshotBound()) {
        failControlConnection();
        return;
    }
    mySnapshotLength = mySnapshotLeft = length;
    mySnapshot = new TransferData(QByteArray(int(length), Qt::Uninitialized));
}

void MvCameraServerConnection::takeSnapshotBytes()
{
    const QByteArray bytes = mySocket->read(mySnapshotLeft);
    if (bytes.isEmpty())
        return;
    if (!myTransferEnabled || !mySnapshot) {
        mySnapshotLeft -= bytes.size();
        return;
    }
    std::copy(bytes.constBegin(), bytes.constEnd(),
              mySnapshot->theData.data() + (mySnapshotLength - mySnapshotLeft));
    mySnapshotLeft -= bytes.size();
    postInt(kSnapshotProgress, int((mySnapshotLength - mySnapshotLeft) * 100 / mySnapshotLength));
    if (mySnapshotLeft == 0) {
        post(new TransferCompleteEvent(mySnapshot, true));
        mySnapshot = nullptr;
    }
}

void MvCameraServerConnection::dropSnapshot()
{
    delete mySnapshot;
    mySnapshot = nullptr;
    mySnapshotLeft = mySnapshotLength = 0;
}

void MvCameraServerConnection::slotUdpReadyRead()
{
    while (myDiscovery->hasPendingDatagrams()) {
        const qint64 size = myDiscovery->pendingDatagramSize();
        if (size > kMaxDatagramBytes) {
            dropOversized(myDiscovery->receiveDatagram(0).senderAddress());
            continue;
        }
        const QNetworkDatagram datagram = myDiscovery->receiveDatagram(kMaxDatagramBytes);
        handleDatagram(datagram.data(), datagram.senderAddress());
    }
}

void MvCameraServerConnection::injectAnnouncement(const QByteArray& datagram, const QHostAddress& sender)
{
    QMetaObject::invokeMethod(myRequests, [this, datagram, sender] {
        if (datagram.size() > kMaxDatagramBytes)
            dropOversized(sender);
        else
            handleDatagram(datagram, sender);
    }, Qt::QueuedConnection);
}

void MvCameraServerConnection::dropOversized(const QHostAddress& sender)
{
    // Dropped unread; it still proves the group is alive.
    mySilence->start();
    logOnce(sender, QStringLiteral("Announcement too long"));
}

void MvCameraServerConnection::handleDatagram(const QByteArray& datagram, const QHostAddress& sender)
{
    mySilence->start();
    CameraServerRecord record;
    const AnnouncementFault fault = parseAnnouncement(datagram, sender, record);
    if (fault != AnnouncementFault::None) {
        logOnce(sender, QLatin1String(announcementFaultText(fault)));
        return;
    }
    if (!acceptsSender(plainAddress(sender))) {
        logOnce(sender, QStringLiteral("Announcement from a sender outside the allowed servers"));
        return;
    }
    record.lastSeen = QTime::currentTime();
    handleAnnouncement(record);
}

bool MvCameraServerConnection::acceptsSender(const QHostAddress& sender) const
{
    for (const auto& subnet : myAllowedServers)
        if (sender.isInSubnet(subnet))
            return true;
    return false;
}

bool MvCameraServerConnection::isRedirection(const CameraServerRecord& record) const
{
    for (const CameraServerRecord* listed : myServers)
        if (listed->host != record.host && (listed->serial == record.serial || listed->name == record.name))
            return true;
    return false;
}

void MvCameraServerConnection::logOnce(const QHostAddress& sender, const QString& what)
{
    const QString key = plainAddress(sender).toString() + QLatin1Char(' ') + what;
    if (myLogged.contains(key))
        return;
    myLogged.insert(key);
    RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("%1 (from %2)").arg(what, plainAddress(sender).toString()),
                QStringLiteral("MvCameraServerConnection::handleAnnouncement"))
        .logStatus();
}

void MvCameraServerConnection::handleAnnouncement(const CameraServerRecord& record)
{
    RkExclusiveLocker lock(myLock);
    const QTime now = record.lastSeen;
    if (myCurrent.serial >= 0)
        myCurrent.lastSeen = now;
    // A camera the user may have picked keeps pointing at the server it was heard from.
    if (isRedirection(record)) {
        logOnce(record.host, QStringLiteral("Announcement repeats a listed camera from another host"));
        return;
    }
    bool found = false;
    QList<CameraServerRecord*> expired;
    for (CameraServerRecord* listed : myServers) {
        if (*listed == record) {
            listed->accessories = record.accessories;
            listed->lastSeen = now;
            found = true;
        } else if (ageMs(listed->lastSeen, now) > kServerListAgeMs) {
            expired.append(listed);
        }
    }
    if (!found) {
        if (myServers.size() - expired.size() >= kMaxServers) {
            logOnce(record.host, QStringLiteral("Server list full"));
        } else {
            myServers.append(new CameraServerRecord(record));
            postInt(kServerFound, record.serial);
        }
    }
    for (CameraServerRecord* gone : expired) {
        if (*gone != myCurrent)
            postInt(kServerLost, gone->serial);
        myServers.removeOne(gone);
        delete gone;
    }
}

void MvCameraServerConnection::slotUdpTimerTimeout()
{
    RkExclusiveLocker lock(myLock);
    for (CameraServerRecord* listed : myServers)
        if (*listed != myCurrent)
            postInt(kServerLost, listed->serial);
    qDeleteAll(myServers);
    myServers.clear();
    if (myCurrent.serial >= 0)
        myServers.append(new CameraServerRecord(myCurrent));
}

void MvCameraServerConnection::post(QEvent* event)
{
    QCoreApplication::postEvent(myTarget, event);
}

void MvCameraServerConnection::postInt(int type, int value)
{
    post(new RkEvent(QEvent::Type(type), new int(value)));
}

void MvCameraServerConnection::postAccessories(int count, bool up)
{
    for (int i = 0; i < count; ++i)
        post(new RkEvent(QEvent::Type(kAccessoryConnection), new bool(up)));
}

void MvCameraServerConnection::deletePayload(QEvent* event)
{
    switch (int(event->type())) {
    case kSnapshotProgress:
    case kServerFound:
    case kServerLost:
        delete static_cast<int*>(static_cast<RkEvent*>(event)->data());
        break;
    case kExposureChanged:
    case kGainChanged:
        delete static_cast<double*>(static_cast<RkEvent*>(event)->data());
        break;
    case kAccessoryConnection:
        delete static_cast<bool*>(static_cast<RkEvent*>(event)->data());
        break;
    case TransferCompleteEvent::kType:
        deleteTransferRecord(static_cast<TransferCompleteEvent*>(event)->theTransferData);
        break;
    default:
        break;
    }
}
