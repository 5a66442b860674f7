/*
 * Runs the line splitter on hand-cut pieces and on a real loopback socket. Both tests watch the
 * lines that come out, the overflow flag and the pending bytes. Together these show that complete
 * lines survive an overlong one while its own bytes are not kept.
 */
#include "netcamlimits.h"
#include "netcamlinesplitter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace netcam;

namespace {

QList<QByteArray> feed(LineSplitter& s, const QList<QByteArray>& pieces)
{
    QList<QByteArray> lines;
    for (const QByteArray& p : pieces) {
        const bool ok = s.append(p);
        QByteArray l;
        // Lines are taken even after a refused append, because those completed before the overlong
        // one are still there.
        while (s.takeLine(l))
            lines << l;
        if (!ok)
            break;
    }
    return lines;
}

} // namespace

TEST(NetCamLineSplitter, JoinsPiecesAndCapsUnfinishedLines)
{
    const struct
    {
        const char* name;
        QList<QByteArray> pieces;
        QList<QByteArray> lines;
        bool overflow;
    } rows[] = {
        {"split across pieces", {"{\"a\"", ":1}\n{}", "\n\n"}, {"{\"a\":1}", "{}", ""}, false},
        {"exactly the cap", {QByteArray(8, 'x'), "\nok\n"}, {QByteArray(8, 'x'), "ok"}, false},
        {"one past the cap", {"ok\n", QByteArray(5, 'x'), QByteArray(4, 'x')}, {"ok"}, true},
        {"long run inside one piece", {"a\n" + QByteArray(9, 'y') + "\nb\n"}, {"a"}, true},
    };
    for (const auto& r : rows) {
        // With a cap of 8, eight bytes pass as a line, while 5 + 4 unfinished bytes overflow on
        // the second append.
        LineSplitter s(8);
        EXPECT_EQ(feed(s, r.pieces), r.lines) << r.name;
        EXPECT_EQ(s.overflowed(), r.overflow) << r.name;
        EXPECT_EQ(s.pendingBytes(), 0) << r.name;
    }
}

// A peer on the loopback sends two lines and then an endless line: the reader takes the lines,
// stops at the cap and never holds more than the cap of the unfinished line.
TEST(NetCamLineSplitter, ReadsASocketAndStopsAtAnOverlongLine)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(server.waitForNewConnection(10000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    ASSERT_TRUE(client.waitForConnected(10000));

    QByteArray data = "{\"snapshot\":1}\n{\"p_typ\":8}\n" + QByteArray(70000, 'z');
    client.write(data);
    client.flush();

    LineSplitter splitter(kMaxLineBytes);
    QList<QByteArray> lines;
    int maxPending = 0;
    // qWaitFor handles events between tries, which lets the client send what flush left over.
    const bool done = QTest::qWaitFor(
        [&] {
            peer->waitForReadyRead(50);
            splitter.readFrom(*peer);
            maxPending = qMax(maxPending, splitter.pendingBytes());
            QByteArray l;
            while (splitter.takeLine(l))
                lines << l;
            return splitter.overflowed();
        },
        10000);
    ASSERT_TRUE(done);
    EXPECT_EQ(lines, (QList<QByteArray>{"{\"snapshot\":1}", "{\"p_typ\":8}"}));
    // The spare 64 bytes leave room for the two short lines, 27 bytes with their line feeds, which
    // count as pending until they are taken.
    EXPECT_LE(maxPending, kMaxLineBytes + 64);
}
