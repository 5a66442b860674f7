/*
 * Provides the fixture and the raw client for the camera server tests. SetUp writes a simulation
 * script, creates the devices, starts live video and builds a server that is not yet listening; a
 * test then calls start and connects its clients. The client helpers wait with a time limit and
 * report a timeout through their result, so the caller has to check it.
 */
#include "servertestenv.h"

#include "irksimphotocontrol.h"
#include "netcamjson.h"
#include "rkappsettings.h"

#include <QFile>
#include <QJsonObject>
#include <QTcpServer>

quint16 freeTcpPort()
{
    // Port 0 lets the system choose a free port; the listener closes when the function returns,
    // which frees the port for the server.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool ControlClient::connectTo(quint16 port, const QHostAddress& from)
{
    // Binding to a given address makes the server see that address as the peer; port 0 leaves the
    // source port to the system.
    if (!from.isNull())
        socket.bind(from, 0);
    socket.connectToHost(QHostAddress::LocalHost, port);
    return devhubtest::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; });
}

void ControlClient::send(const QByteArray& line)
{
    socket.write(line + '\n');
    socket.flush();
}

QByteArray ControlClient::readLine(int timeoutMs)
{
    devhubtest::waitFor([&] { return socket.canReadLine(); }, timeoutMs);
    // Asked again because the wait may have timed out. A line holding just the line feed also
    // comes back empty.
    return socket.canReadLine() ? socket.readLine().chopped(1) : QByteArray();
}

QByteArray ControlClient::readBytes(int count, int timeoutMs)
{
    devhubtest::waitFor([&] { return socket.bytesAvailable() >= count; }, timeoutMs);
    // After a timeout this returns the bytes that did arrive, possibly fewer than count.
    return socket.read(count);
}

bool ControlClient::waitClosed(int timeoutMs)
{
    return devhubtest::waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void CameraServerTest::SetUp()
{
    const QString script = devhubtest::tempPath() + QStringLiteral("/server-script.json");
    QFile file(script);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(R"({"cameras":[{"size":[1920,1080],"modes":[{"id":0,"size":[1920,1080],"kinds":15}],
                  "liveMode":0,"snapshotMode":0}],
                  "xyStage":{}, "zDrive":{"min":0,"max":1000,"position":10}, "light":{}})");
    file.close();
    qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
    DevHubTest::SetUp();
    createDevices();
    startLive();
    m_server = std::make_unique<MvCameraServer>();
    QObject::connect(m_server.get(), &MvCameraServer::signalWriteLog, [this](const QString& line) { m_log << line; });
    m_controlPort = freeTcpPort();
    m_videoPort = freeTcpPort();
}

void CameraServerTest::TearDown()
{
    // The server goes first, while the camera and the other devices still exist.
    m_server.reset();
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    RkAppSettings::remove(QStringLiteral("AllowedClients"));
    RkAppSettings::endGroup();
    DevHubTest::TearDown();
}

bool CameraServerTest::start()
{
    return m_server->startServer(QHostAddress::LocalHost, m_controlPort, m_videoPort, QHostAddress(), 0);
}

bool CameraServerTest::connectClient(ControlClient& client)
{
    if (!client.connectTo(m_controlPort))
        return false;
    const int count = netcam::intMember(netcam::parseLine(client.readLine()), QStringLiteral("num_of_params"));
    // Runs count + 1 times: with count 3 it reads three descriptions and one resolutions line.
    for (int i = 0; i <= count; ++i) { // the descriptions and the resolutions
        if (client.readLine().isEmpty())
            return false;
    }
    m_openingLines = count;
    return count > 0;
}
