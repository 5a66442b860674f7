// The control connection's bounds: a client that asks and never reads, and one that stays silent,
// lose the connection, so neither grows the server nor keeps other clients out.
#include "servertestenv.h"

#include "irksimphotocontrol.h"
#include "rkappsettings.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using devhubtest::waitFor;

namespace {

void setNetwork(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

class ControlLimitsTest : public CameraServerTest
{
protected:
    void TearDown() override
    {
        RkAppSettings::beginGroup(QStringLiteral("Network"));
        RkAppSettings::remove(QStringLiteral("ControlBacklogLimit"));
        RkAppSettings::remove(QStringLiteral("ControlIdleTimeout"));
        RkAppSettings::endGroup();
        CameraServerTest::TearDown();
    }

    bool logged(const QString& line) const { return m_log.contains(line); }
};

// A plain socket with a small receive buffer that writes requests and never reads.
class DeafClient
{
public:
    explicit DeafClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~DeafClient() { ::close(m_fd); }

    bool connected() const { return m_connected; }
    // Sends what the socket takes now; false once the server has closed the connection.
    bool send(const QByteArray& bytes)
    {
        const ssize_t sent = ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

TEST_F(ControlLimitsTest, ClientThatNeverReadsItsAnswersIsDroppedAtTheBacklogLimit)
{
    setNetwork(QStringLiteral("ControlBacklogLimit"), 1 << 20);
    ASSERT_TRUE(start());
    DeafClient deaf(m_controlPort);
    ASSERT_TRUE(deaf.connected());
    ASSERT_TRUE(waitFor([&] { return logged(QStringLiteral("Client '127.0.0.1' connected\n")); }));
    // Each request is answered with a line about twice its length.
    const QByteArray requests = QByteArray("{\"p_typ\":8}\n").repeated(4096);
    const QString dropped = QStringLiteral("Client '127.0.0.1': answers not read, connection closed\n");
    QElapsedTimer clock;
    clock.start();
    while (!logged(dropped) && clock.elapsed() < 60000 && deaf.send(requests))
        waitFor([&] { return logged(dropped); }, 5);
    EXPECT_TRUE(logged(dropped));
    ControlClient next;
    EXPECT_TRUE(connectClient(next));
}

TEST_F(ControlLimitsTest, SilentClientIsDroppedAfterTheIdleTimeoutAndTheNextIsServed)
{
    setNetwork(QStringLiteral("ControlIdleTimeout"), 1);
    ASSERT_TRUE(start());
    ControlClient silent;
    ASSERT_TRUE(connectClient(silent));
    EXPECT_TRUE(silent.waitClosed(10000));
    EXPECT_TRUE(logged(QStringLiteral("Client '127.0.0.1': idle for 1 s, connection closed\n")));
    ControlClient next;
    EXPECT_TRUE(connectClient(next));
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("ControlIdleTimeout")).toInt(), 1);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("ControlBacklogLimit")).toLongLong(), 50000000);
    RkAppSettings::endGroup();
}

TEST_F(ControlLimitsTest, ClientThatAsksOrWatchesTheStreamStaysPastTheIdleTimeout)
{
    setNetwork(QStringLiteral("ControlIdleTimeout"), 1);
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_server->prepareStreaming(10, QSize(1920, 1080), 1000000, nullptr));
    simCamera()->setTargetQueue(m_server->getFrameQueue());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    QElapsedTimer clock;
    clock.start();
    // Three time-outs long, a request every 400 ms, each answered.
    for (qint64 next = 400; next <= 3000; next += 400) {
        client.send(R"({"p_typ":8})");
        ASSERT_FALSE(client.readLine().isEmpty());
        waitFor([&] { return clock.elapsed() >= next; }, 1000);
    }
    EXPECT_EQ(client.socket.state(), QAbstractSocket::ConnectedState);

    // Silent on the control connection, but the stream is open and its frames arrive.
    QTcpSocket stream;
    stream.connectToHost(QHostAddress::LocalHost, m_videoPort);
    ASSERT_TRUE(waitFor([&] { return stream.state() == QAbstractSocket::ConnectedState; }));
    clock.restart();
    qint64 received = 0;
    while (clock.elapsed() < 3000) {
        ASSERT_TRUE(waitFor([&] { return sim()->stepFrames(1) >= 0 && stream.bytesAvailable() > 0; }));
        received += stream.readAll().size();
    }
    EXPECT_GT(received, 0);
    EXPECT_EQ(client.socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_FALSE(m_log.filter(QStringLiteral("idle for")).size() > 0);
    simCamera()->setTargetQueue(nullptr);
}

} // namespace
