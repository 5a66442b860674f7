/*
 * Tests the camera server over real loopback sockets against simulated devices. A test starts the
 * server, sends JSON lines through a ControlClient and compares the replies, the log lines in
 * m_log and the state of the devices. Client and server objects are used from the same thread, so
 * the server gets its turn while a helper waits. To show that a request gets no reply, a test
 * sends a query after it and expects the answer to that query as the next line.
 */
#include "servertestenv.h"

#include "irksimphotocontrol.h"
#include "mvcamerastreamer.h"
#include "netcamjson.h"
#include "netcamlimits.h"
#include "rkaccessorydriver.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "statusrecorder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <gtest/gtest.h>

using devhubtest::waitFor;
using Driver = RkPhotoDeviceDriver;

namespace {

QJsonObject json(const QByteArray& line)
{
    return netcam::parseLine(line);
}

int member(const QByteArray& line, const char* key)
{
    return netcam::intMember(json(line), QLatin1String(key));
}

} // namespace

TEST_F(CameraServerTest, ServesOpeningLinesToOneClientAtATime)
{
    int connected = 0;
    // Counts a connection just when the list holds one client and the admin flag is off, so a
    // wrong list or flag leaves the count at 0 and fails the check below.
    QObject::connect(m_server.get(), &MvCameraServer::signalClientConnected,
                     [&](MvClientsInfo& clients, bool& admin) { connected += clients.count() == 1 && !admin; });
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(client.connectTo(m_controlPort));
    const int count = member(client.readLine(), "num_of_params");
    ASSERT_GT(count, 0);
    QList<int> cameraIds;
    QList<int> accessoryIds;
    // Descriptions with a "dev" member belong to an accessory and the rest to the camera; they are
    // collected apart because their expected orders differ.
    for (int i = 0; i < count; ++i) {
        const QJsonObject d = json(client.readLine());
        ASSERT_TRUE(d.contains(QStringLiteral("p_vt"))) << i;
        (d.contains(QStringLiteral("dev")) ? accessoryIds : cameraIds) << netcam::intMember(d, QStringLiteral("p_typ"));
        if (d.value(QStringLiteral("p_typ")).toInt() == 19) {
            EXPECT_EQ(d.value(QStringLiteral("p_val")).toInt(), 110);
        }
    }
    // Comparing with a sorted copy checks that the camera parameters come in ascending order
    // without fixing the whole list.
    QList<int> sorted = cameraIds;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(cameraIds, sorted);
    EXPECT_FALSE(cameraIds.contains(4));
    EXPECT_TRUE(cameraIds.contains(19));
    // The accessory list is grouped by device and not sorted as a whole: 203 opens each of the
    // groups 203 to 207, 203 209 210 and 203 214.
    EXPECT_EQ(accessoryIds, (QList<int>{203, 204, 205, 206, 207, 203, 209, 210, 203, 214}));
    const QJsonArray modes = json(client.readLine()).value(QStringLiteral("resolutions")).toArray();
    ASSERT_EQ(modes.size(), 4); // the full-frame mode, then 1:1, 1:2 and 1:4
    // Index 2 is the 1:2 mode, so the width is 1920 / 2 = 960.
    EXPECT_EQ(modes.at(2).toObject().value(QStringLiteral("r_w")).toInt(), 960);
    EXPECT_TRUE(waitFor([&] { return connected == 1; }));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Client '127.0.0.1' connected\n")));

    ControlClient second;
    // Connects the socket directly, since connectTo waits for a connected state that the server
    // may end before it is noticed.
    second.socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
    EXPECT_TRUE(second.waitClosed());
    // Received bytes stay readable after a close, so 0 shows that the refused client was sent no
    // opening lines.
    EXPECT_EQ(second.socket.bytesAvailable(), 0);

    QString left;
    QObject::connect(m_server.get(), &MvCameraServer::signalClientDisconnected, [&](const QString& name) { left = name; });
    client.socket.disconnectFromHost();
    ASSERT_TRUE(waitFor([&] { return !left.isEmpty(); }));
    EXPECT_EQ(left, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Client '127.0.0.1' disconnected\n")));
}

TEST_F(CameraServerTest, ClosesConnectionsWhileNoCameraIsActive)
{
    ASSERT_TRUE(start());
    // The camera is switched off after the start, so the server is listening but has no active
    // camera when the client arrives.
    simCamera()->activateDevice(false, QString());
    ASSERT_EQ(m_manager->getActiveCamera(), nullptr);
    ControlClient client;
    client.socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(client.socket.bytesAvailable(), 0);
}

TEST_F(CameraServerTest, StreamScaleAndRotationRestreamAtTheirSize)
{
    // Scale 120 halves both sides and the bit rate: 1920 x 1080 at 4000000 becomes 960 x 540 at
    // 2000000. Scale 140 divides them by four, and a rotation by 90 degrees swaps width and
    // height.
    const struct
    {
        const char* name;
        int rotation;
        int scale;
        int bitRate;
        QSize size;
    } rows[] = {
        {"half at 0 degrees", 0, 120, 2000000, {960, 540}},
        {"half at 90 degrees", 90, 120, 2000000, {540, 960}},
        {"quarter", 0, 140, 1000000, {480, 270}},
        {"other scale keeps the stream", 0, 130, 4000000, {1920, 1080}},
    };
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_server->prepareStreaming(10, QSize(1920, 1080), 4000000, nullptr));
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    for (const auto& r : rows) {
        // Puts the full size and rate back for each row, so a row does not inherit the result of
        // the one before. The last row depends on it, as it expects these values unchanged.
        m_server->streamer()->setStreamProperties({4000000, QSize(1920, 1080)});
        m_manager->setCameraParam(15, r.rotation);
        client.send(QStringLiteral(R"({"p_set":1,"p_typ":19,"p_val":%1})").arg(r.scale).toUtf8());
        // The query is sent behind the set, so its answer shows that the set has been handled and
        // the stream properties can be read. The scale 130 is reported back although it leaves the
        // stream as it was.
        client.send(R"({"p_typ":19})");
        const QJsonObject answer = json(client.readLine());
        EXPECT_EQ(answer.value(QStringLiteral("p_val")).toInt(), r.scale) << r.name;
        const MvCameraStreamer::StreamProperties p = m_server->streamer()->getStreamProperties();
        EXPECT_EQ(p.bitrate, r.bitRate) << r.name;
        EXPECT_EQ(p.size, r.size) << r.name;
    }
    EXPECT_TRUE(m_server->stopStreaming());
}

TEST_F(CameraServerTest, SnapshotArrivesAsPngWithItsLogLines)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // Drops the lines logged while connecting, because the whole log is compared with an exact
    // list below.
    m_log.clear();
    client.send(R"({"snapshot":1})");
    const int length = member(client.readLine(), "snapshot_len");
    // The picture must be longer than the eight signature bytes checked below.
    ASSERT_GT(length, 8);
    const QByteArray png = client.readBytes(length);
    ASSERT_EQ(png.size(), length);
    EXPECT_TRUE(png.startsWith(QByteArray::fromHex("89504E470D0A1A0A")));
    const QString transfer = QStringLiteral("Picture transfer: %1 bytes\n").arg(length);
    // Checks order as well as content; an extra or missing log line fails the comparison.
    EXPECT_EQ(m_log, (QStringList{"Snapshot request\n", "Starting snapshot...\n", "Waiting for camera...\n",
                                  "Snapshot completed\n", transfer, "Picture transfer completed\n"}));
    // Live video comes back on its own after the snapshot, possibly later than the last picture
    // byte, hence the wait.
    EXPECT_TRUE(waitFor([&] { return (m_manager->getCameraParam(Driver::CamState).toInt() & Driver::StateLive) == 1; }));
}

TEST_F(CameraServerTest, FailedSnapshotsSendZeroLengthAndLiveVideoRunsAgain)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    for (const char* outcome : {"fail", "none", "abort", "garbage"}) {
        sim()->setSnapshotOutcome(QLatin1String(outcome), 5);
        // For "fail" the snapshot call itself is made to fail as well; the other outcomes rely on
        // the setting above alone.
        if (QLatin1String(outcome) == QLatin1String("fail"))
            sim()->failNext(QStringLiteral("snapshotPicture"));
        client.send(R"({"snapshot":1})");
        EXPECT_EQ(client.readLine(), QByteArray(R"({"snapshot_len":0})")) << outcome;
        // If picture bytes followed the zero length, they would spoil the next line. The exact
        // answer to this query shows that nothing came between.
        client.send(R"({"p_typ":19})");
        EXPECT_EQ(client.readLine(), QByteArray(R"({"p_typ":19,"p_val":110})")) << outcome;
        // Waiting for live video also gives the next outcome the same starting state.
        EXPECT_TRUE(waitFor([&] { return (m_manager->getCameraParam(Driver::CamState).toInt() & Driver::StateLive) == 1; })) << outcome;
    }
}

TEST_F(CameraServerTest, SecondSnapshotRequestWhileOneRunsIsIgnored)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // The delay keeps the first snapshot running while the second request is read; both go out in
    // one write below.
    sim()->setSnapshotOutcome(QStringLiteral("image"), 300);
    // Clears the recorded calls so that the count below starts with this test's requests.
    sim()->clearRecord();
    client.send("{\"snapshot\":1}\n{\"snapshot\":1}");
    ASSERT_GT(member(client.readLine(), "snapshot_len"), 0);
    EXPECT_EQ(sim()->callCount(QStringLiteral("snapshotPicture")), 1);
    EXPECT_TRUE(m_log.contains(QStringLiteral("Snapshot request ignored: snapshot running\n")));
}

TEST_F(CameraServerTest, SnapshotCompletingAfterItsClientLeftWritesNothing)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    sim()->setSnapshotOutcome(QStringLiteral("image"), 200);
    client.send(R"({"snapshot":1})");
    // Waits until the snapshot is under way; leaving earlier could drop the request before it had
    // started anything.
    ASSERT_TRUE(waitFor([&] { return m_log.contains(QStringLiteral("Waiting for camera...\n")); }));
    // abort drops the connection at once, whereas disconnectFromHost would first send what is
    // still pending.
    client.socket.abort();
    // The snapshot still runs to its end without the client, and this line marks the moment from
    // which a missing transfer can be checked.
    ASSERT_TRUE(waitFor([&] { return m_log.contains(QStringLiteral("Snapshot completed\n")); }));
    EXPECT_FALSE(m_log.contains(QStringLiteral("Picture transfer completed\n")));
}

TEST_F(CameraServerTest, ReportsExposureAndZMovesSpontaneously)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // One exposure event produces two lines, exposure (8) first and then gain (24). Both carry
    // p_spont, which marks them as reports nobody asked for.
    sim()->emitExposure(12.5);
    const QJsonObject exposure = json(client.readLine());
    const QJsonObject gain = json(client.readLine());
    EXPECT_EQ(exposure.value(QStringLiteral("p_typ")).toInt(), 8);
    EXPECT_EQ(gain.value(QStringLiteral("p_typ")).toInt(), 24);
    EXPECT_TRUE(exposure.value(QStringLiteral("p_spont")).toBool());
    EXPECT_TRUE(gain.value(QStringLiteral("p_spont")).toBool());

    // The set gets no direct reply. The move is reported through spontaneous lines, the last of
    // them with p_finish. 250 lies within the 0 to 1000 that the simulation script gives the Z
    // drive.
    client.send(R"({"dev":2,"p_set":1,"p_typ":209,"p_val":250})");
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":2,"p_spont":true,"p_typ":209,"p_val":250})"));
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":2,"p_finish":true,"p_spont":true,"p_typ":209,"p_val":250})"));
}

TEST_F(CameraServerTest, RefusedRequestsChangeNothingAndGetNoReply)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    RkAccessoryDriver* z = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers().value(2);
    ASSERT_NE(z, nullptr);
    // Both values are taken before the requests, to be compared afterwards.
    const QVariant exposure = m_manager->getCameraParam(Driver::Exp);
    const QVariant zBefore = z->getParamValue(209);
    // Covers broken JSON, unknown members, wrong value types, wrong element counts, parameters
    // sent to the wrong device and values out of range. For the Z drive, 1001 is one above the
    // script's maximum of 1000.
    const char* lines[] = {
        "not json",
        "[1,2]",
        "{}",
        R"({"unknown":1})",
        R"({"p_set":1,"p_typ":0,"p_val":"x"})",
        R"({"p_set":1,"p_typ":4,"p_val":1})",
        R"({"p_set":1,"p_typ":45,"p_val":1})",
        R"({"dev":3,"p_set":1,"p_typ":204,"p_val":[1,2]})",
        R"({"dev":1,"p_set":1,"p_typ":204,"p_val":[1,2,3]})",
        R"({"dev":1,"p_set":1,"p_typ":201,"p_val":2})",
        R"({"dev":6,"p_set":1,"p_typ":214,"p_val":101})",
        R"({"p_set":1,"p_typ":8,"p_val":"20"})",
        R"({"p_set":1,"p_typ":8,"p_val":5000})",
        R"({"p_set":1,"p_typ":8,"p_val":true})",
        R"({"dev":2,"p_set":1,"p_typ":209,"p_val":1001})",
        R"({"dev":2,"p_set":1,"p_typ":209,"p_val":1.5})",
        R"({"dev":1,"OptMod":[1,2,3]})",
        R"({"dev":2,"OptMod":[1,2,3,4]})",
        R"({"dev":6,"stop":1})",
        R"({"p_typ":45})",
        R"({"dev":2,"p_typ":204})",
    };
    for (const char* line : lines)
        client.send(line);
    // A valid set and its query follow the refused lines. As the first line read must be this
    // answer, a reply to an earlier request would fail the test, and so would a closed connection.
    client.send(R"({"p_set":1,"p_typ":8,"p_val":30})");
    client.send(R"({"p_typ":8})");
    EXPECT_EQ(client.readLine(), QByteArray(R"({"p_typ":8,"p_val":30})"));
    EXPECT_EQ(z->getParamValue(209), zBefore);
    // The set to 30 proves something just when the exposure was different before.
    EXPECT_NE(exposure.toDouble(), 30.0);
    // Many requests were refused, yet the log holds a single line about it, so a client cannot
    // flood the log this way.
    EXPECT_EQ(m_log.filter(QStringLiteral("request refused")).size(), 1);
    RkAccessoryDriver* xy = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers().value(1);
    // The OptMod lines with three values, or for another device, must not have reached the stage,
    // and neither may the stop sent to device 6.
    EXPECT_TRUE(xy->property("optMods").toList().isEmpty());
    EXPECT_EQ(xy->property("stopCount").toInt(), 0);
}

TEST_F(CameraServerTest, StageCommandsReachTheStage)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // A line with both members is taken as a stop. The four nines must not turn up in the list
    // checked below, which holds just the next line's values.
    client.send(R"({"dev":1,"stop":1,"OptMod":[9,9,9,9]})");
    client.send(R"({"dev":1,"OptMod":[1,2.5,3,4]})");
    client.send(R"({"dev":6,"p_set":1,"p_typ":214,"p_val":70})");
    client.send(R"({"dev":6,"p_typ":214})");
    // This answer also shows that the stage lines sent before it have been handled, so the
    // counters can be read without a further wait.
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":6,"p_typ":214,"p_val":70})"));
    RkAccessoryDriver* xy = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers().value(1);
    EXPECT_EQ(xy->property("stopCount").toInt(), 1);
    EXPECT_EQ(xy->property("optMods").toList(), (QVariantList{QVariant(QVariantList{1.0, 2.5, 3.0, 4.0})}));
    client.send(R"({"dev":1,"p_set":1,"p_typ":204,"p_val":[30,-40]})");
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":1,"p_spont":true,"p_typ":204,"p_val":[30,-40]})"));
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":1,"p_finish":true,"p_spont":true,"p_typ":204,"p_val":[30,-40]})"));
    // The false leaves the position without p_finish, unlike the second line of the commanded move
    // above.
    sim()->emitAccessoryPosition(1, 31, -41, false);
    EXPECT_EQ(client.readLine(), QByteArray(R"({"dev":1,"p_spont":true,"p_typ":204,"p_val":[31,-41]})"));
}

TEST_F(CameraServerTest, OverlongLineClosesThatConnectionOnly)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // Contains no line feed, so the server never gets a complete line and has to give up on length
    // alone.
    client.socket.write(QByteArray(70000, 'a'));
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(m_log.contains(QStringLiteral("Client '127.0.0.1': line too long, connection closed\n")));
    ControlClient next;
    // Succeeds just when the closed client no longer takes up the one place for a control client.
    EXPECT_TRUE(connectClient(next));
}

TEST_F(CameraServerTest, PeersOutsideTheAllowedClientsAreRefused)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    // The range does not include the loopback address the test connects from. TearDown removes the
    // key again, so it does not carry over to later tests.
    RkAppSettings::setValue(QStringLiteral("AllowedClients"), QStringList{QStringLiteral("10.201.0.0/24")});
    RkAppSettings::endGroup();
    // Set up before the start so that it catches the warning that goes with the refusal; the last
    // check expects exactly one.
    StatusRecorder recorder(RkAppStatus::Warning);
    ASSERT_TRUE(start());
    ControlClient client;
    client.socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(client.socket.bytesAvailable(), 0);
    EXPECT_TRUE(m_log.contains(QStringLiteral("Connection from '127.0.0.1' refused: not an allowed client\n")));
    EXPECT_EQ(StatusRecorder::fromSource(QStringLiteral("MvCameraServer::slotNewConnection")).size(), 1);
}

TEST_F(CameraServerTest, StreamConnectionEndsWithItsControlClient)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_server->prepareStreaming(10, QSize(1920, 1080), 1000000, nullptr));
    simCamera()->setTargetQueue(m_server->getFrameQueue());
    // Connects to the stream port while no control client exists, so the server has to close it.
    QTcpSocket orphan;
    orphan.connectToHost(QHostAddress::LocalHost, m_videoPort);
    EXPECT_TRUE(waitFor([&] { return orphan.state() == QAbstractSocket::UnconnectedState; }));

    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    QTcpSocket stream;
    stream.connectToHost(QHostAddress::LocalHost, m_videoPort);
    // Steps a frame on each poll instead of once, so the wait does not depend on the stream
    // connection being ready for one particular frame.
    ASSERT_TRUE(waitFor([&] { return sim()->stepFrames(1) >= 0 && stream.bytesAvailable() >= 36; }));
    client.socket.disconnectFromHost();
    EXPECT_TRUE(waitFor([&] { return stream.state() == QAbstractSocket::UnconnectedState; }));
    // Takes the queue away from the camera before TearDown destroys the server that handed it out.
    simCamera()->setTargetQueue(nullptr);
}

TEST_F(CameraServerTest, AnnouncementSocketSendsFromTheServingAddressOnce)
{
    qunsetenv("KESTRIX_NO_DISCOVERY");
    // Port 0 gives the receiver a free port, which is passed to startServer as the group port, so
    // the announcement goes to this socket.
    QUdpSocket receiver; // the announcement arrives at the group port on the loopback
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const bool started = m_server->startServer(QHostAddress::LocalHost, m_controlPort, m_videoPort,
                                               QHostAddress::LocalHost, receiver.localPort());
    // Set again before the result is asserted, because a failed ASSERT leaves the test at once and
    // discovery would stay on for the tests after it.
    qputenv("KESTRIX_NO_DISCOVERY", "1");
    ASSERT_TRUE(started);
    ASSERT_NE(m_server->announcementSocket(), nullptr);
    // A time to live of 1 keeps multicast datagrams from being passed on by routers.
    EXPECT_EQ(m_server->announcementSocket()->socketOption(QAbstractSocket::MulticastTtlOption).toInt(), 1);
    EXPECT_EQ(m_server->announcementSocket()->localAddress(), QHostAddress(QHostAddress::LocalHost));
    ASSERT_TRUE(waitFor([&] { return receiver.hasPendingDatagrams(); }));
    QHostAddress from;
    QByteArray datagram(int(receiver.pendingDatagramSize()), 0);
    receiver.readDatagram(datagram.data(), datagram.size(), &from);
    const QJsonObject a = json(datagram);
    // The announced host has to equal the sender's address, so a receiver can use either of them
    // to reach the server.
    EXPECT_EQ(a.value(QStringLiteral("host")).toString(), from.toString());
    EXPECT_EQ(a.value(QStringLiteral("tcp")).toInt(), m_controlPort);
    EXPECT_EQ(a.value(QStringLiteral("type")).toString(), QStringLiteral("SimCam_Remote"));
    EXPECT_EQ(a.value(QStringLiteral("devices")).toArray().size(), 3);
}

TEST_F(CameraServerTest, RandomLinesGetNoReplyAndNoFault)
{
    ASSERT_TRUE(start());
    ControlClient client;
    ASSERT_TRUE(connectClient(client));
    // The fixed seed makes each run send the same lines, so a failure can be repeated.
    QRandomGenerator random(4711);
    const QByteArray seeds[] = {R"({"p_set":1,"p_typ":8,"p_val":20})", R"({"dev":2,"p_set":1,"p_typ":209,"p_val":[1,2]})",
                                R"({"dev":1,"OptMod":[1,2,3,4]})", R"({"p_set":1,"p_typ":22,"p_val":[1,2,3,4]})"};
    for (int i = 0; i < 400; ++i) {
        QByteArray line = seeds[i % 4];
        // Overwrites up to three characters with printable ones; the same position may be hit
        // twice. The upper bounds are exclusive, so the index stays inside the line and the codes
        // run from 32 to 126.
        for (int k = 0; k < 3; ++k)
            line[int(random.bounded(line.size()))] = char(random.bounded(32, 127));
        // Every tenth line, starting with the first, is replaced by up to 199 copies of one
        // character, possibly by an empty line.
        if (i % 10 == 0)
            line = QByteArray(int(random.bounded(200)), char(random.bounded(32, 127)));
        line.replace('\n', ' ');
        if (line.contains("snapshot") || line.contains("p_typ\":8"))
            continue;
        client.send(line);
    }
    client.send(R"({"p_typ":19})");
    // Valid mutants may answer a query; the marker's answer must come, nothing faulty before it.
    QByteArray reply;
    // Reads until the marker's answer turns up. A reply before it must be a JSON object with
    // p_typ, and an empty one means that the wait timed out.
    for (int i = 0; i < 500 && reply != R"({"p_typ":19,"p_val":110})"; ++i) {
        reply = client.readLine();
        ASSERT_FALSE(reply.isEmpty());
        ASSERT_TRUE(json(reply).contains(QStringLiteral("p_typ")));
    }
    // Unlike an overlong line, garbage of normal length must not cost the client its connection.
    EXPECT_EQ(client.socket.state(), QAbstractSocket::ConnectedState);
}
