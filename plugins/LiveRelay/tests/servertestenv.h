#pragma once

#include "devhubtestenv.h"
#include "mvcameraserver.h"

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>

#include <memory>

// A free TCP port on the loopback address.
quint16 freeTcpPort();

// A raw protocol peer on the control port.
class ControlClient
{
public:
    bool connectTo(quint16 port, const QHostAddress& from = QHostAddress());
    void send(const QByteArray& line);
    // The next line without its line feed; empty when none came within the time.
    QByteArray readLine(int timeoutMs = 30000);
    QByteArray readBytes(int count, int timeoutMs = 30000);
    // Whether the server closed the connection within the time.
    bool waitClosed(int timeoutMs = 30000);
    QTcpSocket socket;
};

// The simulated 1920 x 1080 camera (its kind-4 mode is the full frame) with XY stage, Z drive and
// light, live, and
// a camera server on free loopback ports that records its log lines.
class CameraServerTest : public devhubtest::DevHubTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    bool start();
    // Connects a client and reads its opening lines.
    bool connectClient(ControlClient& client);

    std::unique_ptr<MvCameraServer> m_server;
    quint16 m_controlPort = 0;
    quint16 m_videoPort = 0;
    QStringList m_log;
    int m_openingLines = 0;
};
