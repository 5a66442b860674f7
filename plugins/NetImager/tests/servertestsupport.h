/*
 * Plays the server's part in the test's own thread: two listening sockets on the loopback, whose
 * slots run while the event loop is pumped. Tests therefore wait through spin or settle, then read
 * what the client sent, cut into JSON objects. The announcement names the ports a client is to
 * connect to, and the free functions build the lines a test sends back.
 */
#pragma once

#include "netcamjson.h"
#include "netcamwire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <functional>

// A camera server the tests script on the loopback, and the waits they share.
namespace servertest {

using namespace netcam;

// Pumps the event loop until done holds or the time is up, because sockets and posted events make
// no progress while a test merely sleeps. The condition is asked once more at the end, so one
// fulfilled in the last round still counts.
template <typename Done>
inline bool spin(Done done, int ms = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

inline void settle(int ms = 150)
{
    // The condition cannot hold, so the full time passes: for tests that expect nothing to arrive.
    spin([] { return false; }, ms);
}

// A scripted camera server on the loopback: control lines on connection, and a stream port that
// sends an uncompressed stream header.
class ScriptedServer : public QObject
{
public:
    QTcpServer control;
    QTcpServer video;
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> stream;
    QByteArray received;
    std::function<void(QTcpSocket*)> onConnect;
    bool sendHeader = true;
    bool listenVideo = true;

    ScriptedServer()
    {
        // Port 0 lets the system pick a free port, so two servers can run in one test;
        // serverPort() tells the number afterwards.
        control.listen(QHostAddress::LocalHost, 0);
        video.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&control, &QTcpServer::newConnection, this, [this] {
            client = control.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, this, [this] { received += client->readAll(); });
            if (onConnect)
                onConnect(client);
        });
        QObject::connect(&video, &QTcpServer::newConnection, this, [this] {
            stream = video.nextPendingConnection();
            if (sendHeader)
                sendStreamHeader(4, 2);
        });
    }

    // An uncompressed stream's header, as the server sends it after a size change.
    void sendStreamHeader(int width, int height)
    {
        StreamHeader h;
        h.codecId = 0;
        h.gopSize = 1;
        h.width = width;
        h.height = height;
        h.maxBlockSize = 16384;
        if (stream)
            stream->write(h.encode());
    }

    // The lines the client sent, taken out of what was received.
    QList<QJsonObject> takeRequests()
    {
        QList<QJsonObject> lines;
        int end;
        // Only finished lines are taken. With "{}\n{" received, one object is returned and the
        // second brace waits for the rest of its line.
        while ((end = received.indexOf('\n')) >= 0) {
            lines << parseLine(received.left(end));
            received.remove(0, end + 1);
        }
        return lines;
    }

    // With listenVideo off, port 1 is announced in place of the listening video port.
    int videoPort() const { return listenVideo ? video.serverPort() : 1; }

    // Accessories of the given kinds; by default that many Z drives.
    QByteArray announcement(int serial, const QString& name, int accessories = 0, QList<int> kinds = {}) const
    {
        // The count matters only without explicit kinds: 3 accessories become the kinds 2, 2, 2.
        if (kinds.isEmpty())
            for (int i = 0; i < accessories; ++i)
                kinds << 2;
        QJsonArray devices;
        for (int i = 0; i < kinds.size(); ++i)
            devices.append(QJsonObject{{"type", kinds[i]}, {"name", QStringLiteral("Drive %1").arg(i)}});
        QJsonObject a{{"serial", serial},       {"name", name},
                      {"type", "Sim_Remote"},   {"host", "127.0.0.1"},
                      {"tcp", control.serverPort()}, {"vp", videoPort()}};
        if (!kinds.isEmpty())
            a.insert("devices", devices);
        return QJsonDocument(a).toJson(QJsonDocument::Compact);
    }

    QUrl url() const { return QUrl(QStringLiteral("tcp://127.0.0.1:%1").arg(control.serverPort())); }
};

inline void sendLines(QTcpSocket* socket, const QList<QJsonObject>& lines)
{
    for (const QJsonObject& line : lines)
        socket->write(jsonLine(line));
}

// The announced count and the lines sent are separate, so that they can disagree: (3, 2) announces
// three and sends two parameters, then the resolutions.
inline QList<QJsonObject> descriptions(int announced, int sent)
{
    QList<QJsonObject> lines{buildCountLine(announced)};
    for (int i = 0; i < sent; ++i)
        lines << QJsonObject{{"p_typ", 8}, {"p_vt", 6}, {"p_nam", "Exp"}, {"p_val", 10.0}};
    lines << QJsonObject{{"resolutions", QJsonArray{QJsonObject{
                              {"r_typ", 110}, {"r_mod", 2}, {"r_w", 100}, {"r_h", 100}, {"r_name", "1:1"}}}}};
    return lines;
}


} // namespace servertest
