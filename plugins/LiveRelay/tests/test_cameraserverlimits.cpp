// The control connection's bounds: a client that asks and never reads, one that stays silent and
// one that holds the stream without reading it lose the connection, so none grows the server or
// keeps other clients out; a client that reads the stream slowly stays, and refusals are logged.
#include "servertestenv.h"

#include "irksimphotocontrol.h"
#include "netcamwire.h"
#include "rkappsettings.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using devhubtest::waitFor;

constexpr int kStreamBitRate = 1000000;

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

// A plain socket with a small receive buffer that reads only when told to, so the server's
// backlog for it is what it leaves unread.
class NarrowClient
{
public:
    explicit NarrowClient(quint16 port)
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
    ~NarrowClient() { ::close(m_fd); }

    bool connected() const { return m_connected; }
    // Sends what the socket takes now; false once the server has closed the connection.
    bool send(const QByteArray& bytes)
    {
        const ssize_t sent = ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }
    // Reads what has arrived, up to the count; -1 once the server has closed the connection.
    qint64 receive(int count)
    {
        QByteArray buffer(count, Qt::Uninitialized);
        const ssize_t got = ::recv(m_fd, buffer.data(), std::size_t(count), MSG_DONTWAIT);
        if (got > 0)
            return got;
        return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ? -1 : 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

TEST_F(ControlLimitsTest, ClientThatNeverReadsItsAnswersIsDroppedAtTheBacklogLimit)
{
    setNetwork(QStringLiteral("ControlBacklogLimit"), 1 << 20);
    ASSERT_TRUE(start());
    NarrowClient deaf(m_controlPort);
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

// A stream client that asks nothing on the control connection: the stream header arrives while
// the control client still asks, so neither waits on the other before the stream is open.
class StreamLimitsTest : public ControlLimitsTest
{
protected:
    void SetUp() override
    {
        ControlLimitsTest::SetUp();
        setNetwork(QStringLiteral("ControlIdleTimeout"), 1);
        ASSERT_TRUE(start());
        ASSERT_TRUE(m_server->prepareStreaming(10, QSize(1920, 1080), kStreamBitRate, nullptr));
        simCamera()->setTargetQueue(m_server->getFrameQueue());
        ASSERT_TRUE(connectClient(m_control));
    }
    void TearDown() override
    {
        simCamera()->setTargetQueue(nullptr);
        ControlLimitsTest::TearDown();
    }

    bool readStreamHeader(NarrowClient& stream)
    {
        qint64 got = 0;
        return waitFor([&] {
            m_control.send(R"({"p_typ":8})");
            m_control.readLine();
            const qint64 n = stream.receive(int(netcam::kStreamHeaderSize - got));
            got += qMax<qint64>(n, 0);
            return sim()->stepFrames(1) >= 0 && got == netcam::kStreamHeaderSize;
        });
    }

    ControlClient m_control;
};

TEST_F(StreamLimitsTest, ClientThatHoldsTheStreamAndNeverReadsItIsDroppedAndTheNextIsServed)
{
    NarrowClient stream(m_videoPort);
    ASSERT_TRUE(stream.connected());
    ASSERT_TRUE(readStreamHeader(stream));
    // Frames keep coming and fill the buffers between; from then on nothing drains.
    EXPECT_TRUE(waitFor([&] {
        return sim()->stepFrames(1) >= 0 && m_control.socket.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_TRUE(logged(QStringLiteral("Client '127.0.0.1': stream not read for 1 s, connection closed\n")));
    EXPECT_TRUE(waitFor([&] { return stream.receive(1 << 16) < 0; }));

    ControlClient next;
    ASSERT_TRUE(connectClient(next));
    QTcpSocket nextStream;
    nextStream.connectToHost(QHostAddress::LocalHost, m_videoPort);
    EXPECT_TRUE(waitFor([&] {
        return sim()->stepFrames(1) >= 0 && nextStream.bytesAvailable() >= netcam::kStreamHeaderSize;
    }));
}

TEST_F(StreamLimitsTest, ClientThatReadsTheStreamSlowlyButSteadilyStays)
{
    NarrowClient stream(m_videoPort);
    ASSERT_TRUE(stream.connected());
    ASSERT_TRUE(readStreamHeader(stream));
    // Three time-outs long, silent on the control connection, 1 KiB every 50 ms: a fraction of
    // what the stream carries, so the server always holds a backlog for this client.
    constexpr int kChunk = 1024;
    constexpr int kPaceMs = 50;
    QElapsedTimer clock;
    clock.start();
    int reads = 0;
    int fullReads = 0;
    for (qint64 next = kPaceMs; next <= 3000; next += kPaceMs) {
        waitFor([&] { return sim()->stepFrames(1) >= 0 && clock.elapsed() >= next; }, 1000);
        const qint64 got = stream.receive(kChunk);
        ASSERT_GE(got, 0) << "dropped after " << clock.elapsed() << " ms";
        ++reads;
        fullReads += got == kChunk ? 1 : 0;
    }
    EXPECT_EQ(m_control.socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(m_log.filter(QStringLiteral("connection closed")).isEmpty())
        << m_log.join(QString()).toStdString();
    // Once the first frames are in, every read finds a full chunk waiting: the reader is behind.
    EXPECT_GE(fullReads, reads * 9 / 10);
}

// A refused peer gets a closed socket and no byte, as the protocol has no word for a refusal; the
// reason goes to the log, once for a burst of refusals.
struct RefusalCase
{
    const char* name;
    QStringList allowedClients;
    bool oneServed;
    const char* line;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusalTest : public ControlLimitsTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusalTest, RefusedPeerGetsNoByteAndItsReasonIsLoggedOncePerBurst)
{
    const RefusalCase& c = GetParam();
    if (!c.allowedClients.isEmpty())
        setNetwork(QStringLiteral("AllowedClients"), c.allowedClients);
    ASSERT_TRUE(start());
    ControlClient served;
    if (c.oneServed) {
        ASSERT_TRUE(connectClient(served));
    }
    constexpr int kBurst = 3;
    for (int i = 0; i < kBurst; ++i) {
        ControlClient refused;
        refused.socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
        EXPECT_TRUE(refused.waitClosed());
        EXPECT_EQ(refused.socket.bytesAvailable(), 0);
    }
    EXPECT_EQ(m_log.filter(QStringLiteral("refused")).join(QString()).toStdString(), c.line);
}

// Each refused peer has its own interval: a second peer refused within the first one's interval
// gets its line, and the refusals an interval left out are counted when it ends, though no
// further refusal comes. The interval is shortened; the burst takes a small part of it.
TEST_F(ControlLimitsTest, EveryRefusedPeerIsLoggedAndItsCountWrittenWhenItsIntervalEnds)
{
    constexpr qint64 kIntervalMs = 3000;
    setNetwork(QStringLiteral("AllowedClients"), QStringList{QStringLiteral("10.201.0.0/24")});
    ASSERT_TRUE(start());
    m_server->setRefusalInterval(kIntervalMs);
    for (const char* from : {"127.0.0.1", "127.0.0.1", "127.0.0.2"}) {
        ControlClient refused;
        ASSERT_TRUE(refused.socket.bind(QHostAddress(QLatin1String(from)), 0)) << from;
        refused.socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
        EXPECT_TRUE(refused.waitClosed()) << from;
    }
    const QString count = QStringLiteral(
        "Connection from '127.0.0.1' refused: not an allowed client (1 more refused since the last report)\n");
    EXPECT_TRUE(waitFor([&] { return m_log.contains(count); }, int(4 * kIntervalMs))) << qPrintable(m_log.join(QString()));
    EXPECT_EQ(m_log.filter(QStringLiteral("refused")).join(QString()).toStdString(),
              "Connection from '127.0.0.1' refused: not an allowed client\n"
              "Connection from '127.0.0.2' refused: not an allowed client\n"
                  + count.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    ServerRefusals, RefusalTest,
    ::testing::Values(RefusalCase{"busy", {}, true, "Connection from '127.0.0.1' refused: busy with client '127.0.0.1'\n"},
                      RefusalCase{"notAllowed", {QStringLiteral("10.201.0.0/24")}, false,
                                  "Connection from '127.0.0.1' refused: not an allowed client\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
