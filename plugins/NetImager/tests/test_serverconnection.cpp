#include "devhubevents.h"
#include "mvcameraserverconnection.h"
#include "netcamjson.h"
#include "netcamwire.h"
#include "servertestsupport.h"
#include "rkappsettings.h"
#include "rkevent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace netcam;
using namespace servertest;

namespace {

// What the connection posts, payloads taken over.
class EventLog : public QObject
{
public:
    struct Entry
    {
        int type;
        QVariant value;
    };
    QList<Entry> entries;
    QList<QByteArray> snapshots;
    int emptySnapshots = 0;
    QList<QPoint> positions;

    // Takes over what is still on its way, so no payload is left behind.
    ~EventLog() override { QCoreApplication::sendPostedEvents(this); }

    QList<QVariant> values(int type) const
    {
        QList<QVariant> out;
        for (const Entry& e : entries)
            if (e.type == type)
                out << e.value;
        return out;
    }

protected:
    bool event(QEvent* event) override
    {
        const int type = event->type();
        if (type == TransferCompleteEvent::kType) {
            auto* done = static_cast<TransferCompleteEvent*>(event);
            if (done->theTransferData) {
                EXPECT_TRUE(done->theKeep);
                snapshots << done->theTransferData->theData;
                delete done->theTransferData;
            } else {
                ++emptySnapshots;
            }
            return true;
        }
        if (type == ZPositionEvent::kType) {
            positions << QPoint(0, static_cast<ZPositionEvent*>(event)->theZ);
            return true;
        }
        if (type >= 1100 && type <= 1200) {
            void* data = static_cast<RkEvent*>(event)->data();
            if (type == 1200) {
                entries << Entry{type, *static_cast<bool*>(data)};
                delete static_cast<bool*>(data);
            } else if (type == 1109 || type == 1110) {
                entries << Entry{type, *static_cast<double*>(data)};
                delete static_cast<double*>(data);
            } else {
                entries << Entry{type, *static_cast<int*>(data)};
                delete static_cast<int*>(data);
            }
            return true;
        }
        return QObject::event(event);
    }
};

class ServerConnection : public ::testing::Test
{
protected:
    void announce(const QByteArray& datagram, const QHostAddress& sender = QHostAddress::LocalHost)
    {
        connection.injectAnnouncement(datagram, sender);
        settle(60);
    }

    // A server announced and serving its descriptions.
    void serve(ScriptedServer& server, int serial = 7, int accessories = 0)
    {
        if (!server.onConnect)
            server.onConnect = [](QTcpSocket* s) { sendLines(s, descriptions(2, 2)); };
        announce(server.announcement(serial, QStringLiteral("Cam%1").arg(serial), accessories));
    }

    EventLog log;
    MvCameraServerConnection connection{QHostAddress(QStringLiteral("239.255.43.21")), &log};
};

TEST_F(ServerConnection, AValidAnnouncementListsTheServerOnce)
{
    ScriptedServer server;
    announce(QByteArray(R"({"serial":1,"name":"a","type":"t","host":"127.0.0.1","tcp":5})"));
    EXPECT_TRUE(log.entries.isEmpty());
    announce(server.announcement(42, "Cam", 1));
    announce(server.announcement(42, "Cam", 1).replace("Drive 0", "Other"));
    EXPECT_EQ(log.values(1107), QList<QVariant>{42});
    ASSERT_EQ(connection.getServerList().size(), 1);
    EXPECT_EQ(connection.getServerList()[0].accessories[0].first, "Other");

    // One accessory more is another server.
    announce(server.announcement(42, "Cam", 2));
    EXPECT_EQ(log.values(1107), (QList<QVariant>{42, 42}));
    EXPECT_EQ(connection.getServerList().size(), 2);
}

struct HostileDatagram
{
    const char* name;
    QByteArray datagram;
};

void PrintTo(const HostileDatagram& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray announcementWith(const char* key, const QJsonValue& value)
{
    QJsonObject a{{"serial", 5}, {"name", "n"}, {"type", "t"}, {"host", "127.0.0.1"}, {"tcp", 4000}, {"vp", 4001}};
    a.insert(QLatin1String(key), value);
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

QJsonArray manyDevices(int n)
{
    QJsonArray devices;
    for (int i = 0; i < n; ++i)
        devices.append(QJsonObject{{"type", 1}, {"name", "d"}});
    return devices;
}

class HostileAnnouncement : public ServerConnection, public ::testing::WithParamInterface<HostileDatagram>
{
};

TEST_P(HostileAnnouncement, IsNotListedAndTheNextValidOneIs)
{
    announce(GetParam().datagram);
    EXPECT_TRUE(connection.getServerList().isEmpty());
    EXPECT_TRUE(log.entries.isEmpty());
    announce(announcementWith("serial", 6));
    spin([this] { return !log.values(1107).isEmpty(); }, 3000);
    EXPECT_EQ(log.values(1107), QList<QVariant>{6});
}

INSTANTIATE_TEST_SUITE_P(
    Datagrams, HostileAnnouncement,
    ::testing::Values(HostileDatagram{"OtherHost", announcementWith("host", "127.0.0.9")},
                      HostileDatagram{"PortZero", announcementWith("tcp", 0)},
                      HostileDatagram{"PortTooHigh", announcementWith("tcp", 70000)},
                      HostileDatagram{"NegativeSerial", announcementWith("serial", -1)},
                      HostileDatagram{"FractionalSerial", announcementWith("serial", 1.5)},
                      HostileDatagram{"LongName", announcementWith("name", QString(300, 'n'))},
                      HostileDatagram{"NineDevices", announcementWith("devices", manyDevices(9))},
                      HostileDatagram{"Oversized", announcementWith("type", QString(9000, 't'))},
                      HostileDatagram{"NotJson", QByteArray("{\"serial\":")},
                      HostileDatagram{"RepeatedKey", QByteArray("{\"devices\":[1],\"devices\":[2]}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerConnection, AnotherSenderCannotTakeOverAListedCamera)
{
    announce(announcementWith("serial", 5));
    QJsonObject spoof = QJsonDocument::fromJson(announcementWith("host", "127.0.0.2")).object();
    announce(QJsonDocument(spoof).toJson(QJsonDocument::Compact), QHostAddress("127.0.0.2"));
    spoof.insert("serial", 99);
    announce(QJsonDocument(spoof).toJson(QJsonDocument::Compact), QHostAddress("127.0.0.2"));
    ASSERT_EQ(connection.getServerList().size(), 1);
    EXPECT_EQ(connection.getServerList()[0].host, QHostAddress("127.0.0.1"));
    EXPECT_EQ(log.values(1107), QList<QVariant>{5});
}

TEST_F(ServerConnection, TheListHoldsAtMostSixtyFourServers)
{
    for (int serial = 0; serial < 65; ++serial)
        connection.injectAnnouncement(announcementWith("serial", serial), QHostAddress::LocalHost);
    spin([this] { return log.entries.size() >= 64; });
    settle();
    EXPECT_EQ(connection.getServerList().size(), 64);
    EXPECT_EQ(log.values(1107).size(), 64);
}

TEST_F(ServerConnection, AnEntryNotHeardForMoreThanTenSecondsIsReportedLost)
{
    ScriptedServer server;
    announce(server.announcement(31, "Cam", 1));
    // One accessory more: a new entry; the old one ages out while the new one announces.
    QElapsedTimer clock;
    clock.start();
    while (log.values(1108).isEmpty() && clock.elapsed() < 13000) {
        announce(server.announcement(31, "Cam", 2));
        settle(900);
    }
    EXPECT_EQ(log.values(1107), (QList<QVariant>{31, 31}));
    EXPECT_EQ(log.values(1108), QList<QVariant>{31});
    EXPECT_GT(clock.elapsed(), 9500);
    EXPECT_EQ(connection.getServerList().size(), 1);
}

TEST_F(ServerConnection, SilenceReportsEveryServerLostAfterFiveSeconds)
{
    announce(announcementWith("serial", 3));
    announce(announcementWith("name", "other"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(spin([this] { return log.values(1108).size() == 2; }, 8000));
    EXPECT_GE(clock.elapsed(), 4500);
    EXPECT_TRUE(connection.getServerList().isEmpty());
}

TEST_F(ServerConnection, TheAllowedServersSettingRefusesOtherSenders)
{
    RkAppSettings::beginGroup("Network");
    RkAppSettings::setValue("AllowedServers", QStringList{"10.0.0.0/8"});
    RkAppSettings::endGroup();
    MvCameraServerConnection restricted(QHostAddress("239.255.43.21"), &log);
    RkAppSettings::beginGroup("Network");
    RkAppSettings::remove("AllowedServers");
    RkAppSettings::endGroup();
    restricted.injectAnnouncement(announcementWith("serial", 4), QHostAddress::LocalHost);
    settle();
    EXPECT_TRUE(restricted.getServerList().isEmpty());
}

TEST_F(ServerConnection, ConnectsToTheAnnouncedServerAndItsStream)
{
    ScriptedServer first, second;
    serve(first, 1);
    serve(second, 2, 1);
    ASSERT_TRUE(connection.connectCameraServer(second.url(), "me").isOk());
    EXPECT_EQ(connection.currentServer().serial, 2);
    EXPECT_EQ(connection.parameterDescriptions().size(), 2);
    EXPECT_EQ(connection.getStreamFrameSize(), QSize(4, 2));
    EXPECT_EQ(log.values(1200), QList<QVariant>{true});

    // A requested disconnection reports nothing; a later loss reports the server and accessories.
    connection.disconnectCameraServer();
    settle();
    EXPECT_TRUE(log.values(1108).isEmpty());
    ASSERT_TRUE(connection.connectCameraServer(second.url(), "me").isOk());
    second.client->disconnectFromHost();
    ASSERT_TRUE(spin([this] { return log.values(1108) == QList<QVariant>{2}; }));
    EXPECT_EQ(log.values(1200), (QList<QVariant>{true, true, false}));
    EXPECT_EQ(connection.getServerList().size(), 1);
}

struct ConnectFailure
{
    const char* name;
    std::function<void(ScriptedServer&)> setUp;
    QString message;
};

void PrintTo(const ConnectFailure& c, std::ostream* os)
{
    *os << c.name;
}

class FailingConnect : public ServerConnection, public ::testing::WithParamInterface<ConnectFailure>
{
};

TEST_P(FailingConnect, ReturnsTheErrorAndAllowsANewConnect)
{
    ScriptedServer server;
    GetParam().setUp(server);
    serve(server, 9);
    // The server keeps announcing itself while the connect waits, as a live one does.
    QTimer announcing;
    QObject::connect(&announcing, &QTimer::timeout, [&] {
        connection.injectAnnouncement(server.announcement(9, "Cam9"), QHostAddress::LocalHost);
    });
    announcing.start(1000);
    const RkAppStatus status = connection.connectCameraServer(server.url(), "me");
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_TRUE(status.getMessage().startsWith(GetParam().message)) << status.getMessage().toStdString();
    EXPECT_FALSE(connection.isConnected());
    settle();
    EXPECT_TRUE(log.values(1108).isEmpty());

    ScriptedServer healthy;
    serve(healthy, 10);
    EXPECT_TRUE(connection.connectCameraServer(healthy.url(), "me").isOk());
}

INSTANTIATE_TEST_SUITE_P(
    Servers, FailingConnect,
    ::testing::Values(
        ConnectFailure{"FewerDescriptions",
                       [](ScriptedServer& s) { s.onConnect = [](QTcpSocket* c) { sendLines(c, descriptions(5, 4)); }; },
                       "Wrong number of parameters read from server: 4 vs. 5"},
        ConnectFailure{"TooManyAnnounced",
                       [](ScriptedServer& s) {
                           s.onConnect = [](QTcpSocket* c) { sendLines(c, descriptions(2000, 3)); };
                       },
                       "Wrong number of parameters read from server: "},
        ConnectFailure{"NoStreamListener", [](ScriptedServer& s) { s.listenVideo = false; },
                       "Video stream connection failed"},
        ConnectFailure{"NoStreamHeader", [](ScriptedServer& s) { s.sendHeader = false; },
                       "Video stream connected, but stream header hasn't been received from server"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerConnection, AServerThatClosesAtOnceIsReportedLost)
{
    ScriptedServer server;
    server.onConnect = [](QTcpSocket* c) { c->disconnectFromHost(); };
    announce(server.announcement(11, "Closing"));
    const RkAppStatus status = connection.connectCameraServer(server.url(), "me");
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    ASSERT_TRUE(spin([this] { return log.values(1108) == QList<QVariant>{11}; }));
    EXPECT_TRUE(connection.getServerList().isEmpty());
}

TEST_F(ServerConnection, AHostInNoRecordTimesOutAndIsClosed)
{
    ScriptedServer server;
    bool closed = false;
    server.onConnect = [&closed](QTcpSocket* c) {
        QObject::connect(c, &QTcpSocket::disconnected, [&closed] { closed = true; });
    };
    const RkAppStatus status = connection.connectCameraServer(server.url(), "me");
    EXPECT_EQ(status.getMessage(), "Connection timeout");
    EXPECT_EQ(status.getCode(), -1);
    EXPECT_TRUE(spin([&closed] { return closed; }));
}

class ConnectedServer : public ServerConnection
{
protected:
    void SetUp() override
    {
        serve(server, 21, 1);
        ASSERT_TRUE(connection.connectCameraServer(server.url(), "me").isOk());
    }
    void write(const QByteArray& bytes)
    {
        server.client->write(bytes);
        server.client->flush();
        settle(80);
    }
    ScriptedServer server;
};

TEST_F(ConnectedServer, ASnapshotArrivesWithProgressAndALineAfterItIsHandled)
{
    write(jsonLine(QJsonObject{{"snapshot_len", 1000}}) + QByteArray(400, 'a'));
    write(QByteArray(400, 'b'));
    write(QByteArray(200, 'c') + jsonLine(QJsonObject{{"dev", 2}, {"p_typ", 209}, {"p_val", 12.7}}));
    write(jsonLine(QJsonObject{{"snapshot_len", 0}}));
    EXPECT_EQ(log.values(1100), (QList<QVariant>{40, 80, 100}));
    ASSERT_EQ(log.snapshots.size(), 1);
    EXPECT_EQ(log.snapshots[0], QByteArray(400, 'a') + QByteArray(400, 'b') + QByteArray(200, 'c'));
    EXPECT_EQ(log.positions, QList<QPoint>{QPoint(0, 12)});
    EXPECT_EQ(log.emptySnapshots, 1);
}

TEST_F(ConnectedServer, StopTransferIsSentOnce)
{
    connection.setTransferEnabled(false);
    connection.setTransferEnabled(false);
    settle();
    EXPECT_EQ(server.received.count("stop_transfer"), 1);
}

struct HostileLine
{
    const char* name;
    QByteArray bytes;
};

void PrintTo(const HostileLine& c, std::ostream* os)
{
    *os << c.name;
}

class HostileControl : public ConnectedServer, public ::testing::WithParamInterface<HostileLine>
{
};

TEST_P(HostileControl, EndsTheConnectionAsLostAndANewConnectWorks)
{
    write(GetParam().bytes);
    ASSERT_TRUE(spin([this] { return log.values(1108) == QList<QVariant>{21}; }));
    EXPECT_EQ(log.values(1200), (QList<QVariant>{true, false}));
    EXPECT_FALSE(connection.isConnected());
    server.onConnect = nullptr;
    serve(server, 21, 1);
    EXPECT_TRUE(connection.connectCameraServer(server.url(), "me").isOk());
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileControl,
                         ::testing::Values(HostileLine{"LongLine", QByteArray(70000, 'x')},
                                           HostileLine{"HugeSnapshot",
                                                       jsonLine(QJsonObject{{"snapshot_len", 1099511627776.0}})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerConnection, ALongLineWhileConnectingEndsTheConnect)
{
    ScriptedServer server;
    server.onConnect = [](QTcpSocket* c) { c->write(QByteArray(70000, 'x')); };
    announce(server.announcement(12, "Long"));
    const RkAppStatus status = connection.connectCameraServer(server.url(), "me");
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_FALSE(connection.isConnected());
}

} // namespace

namespace {

QByteArray mutated(QByteArray bytes, QRandomGenerator& random)
{
    const int edits = 1 + int(random.bounded(4));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const int at = int(random.bounded(bytes.size()));
        switch (random.bounded(3)) {
        case 0: bytes[at] = char(random.bounded(256)); break;
        case 1: bytes.remove(at, 1 + int(random.bounded(8))); break;
        default: bytes.insert(at, QByteArray(1 + int(random.bounded(8)), "0123456789\"{}[],:-.e"[random.bounded(20)]));
        }
    }
    return bytes;
}

// Mutated announcements: no fault, no leak (under the sanitizer build), a bounded list, and the
// next valid announcement is still listed.
TEST_F(ServerConnection, SurvivesMutatedAnnouncements)
{
    QRandomGenerator random(7001);
    const QByteArray valid = QJsonDocument(QJsonObject{{"serial", 5},
                                                       {"name", "n"},
                                                       {"type", "t"},
                                                       {"host", "127.0.0.1"},
                                                       {"tcp", 4000},
                                                       {"vp", 4001},
                                                       {"devices", manyDevices(2)}})
                                 .toJson(QJsonDocument::Compact);
    for (int i = 0; i < 400; ++i)
        connection.injectAnnouncement(mutated(valid, random), QHostAddress::LocalHost);
    settle(300);
    EXPECT_LE(connection.getServerList().size(), 64);
    announce(announcementWith("name", "after"));
    bool listed = false;
    for (const CameraServerRecord& record : connection.getServerList())
        listed = listed || record.name == "after";
    EXPECT_TRUE(listed);
}

// Mutated control lines from a connected server: the connection either stays or is reported
// lost, and a new connect works.
TEST_F(ConnectedServer, SurvivesMutatedControlLines)
{
    QRandomGenerator random(7002);
    const QList<QByteArray> lines{
        jsonLine(QJsonObject{{"dev", 1}, {"p_typ", 204}, {"p_val", QJsonArray{100, -50}}}),
        jsonLine(QJsonObject{{"dev", 2}, {"p_typ", 209}, {"p_val", 12.7}, {"p_finish", true}}),
        jsonLine(QJsonObject{{"p_typ", 8}, {"p_val", 20.5}, {"p_spont", true}}),
        jsonLine(QJsonObject{{"snapshot_len", 16}}) + QByteArray(16, 's'),
        jsonLine(QJsonObject{{"snapshot_stop", 1}}),
        jsonLine(descriptions(1, 1).first())};
    for (int i = 0; i < 300 && server.client; ++i)
        server.client->write(mutated(lines[int(random.bounded(lines.size()))], random));
    settle(500);
    if (connection.isConnected())
        connection.disconnectCameraServer();
    server.onConnect = nullptr;
    serve(server, 21, 1);
    EXPECT_TRUE(connection.connectCameraServer(server.url(), "me").isOk());
}

} // namespace
