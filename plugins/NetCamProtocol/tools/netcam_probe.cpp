// Speaks the network camera protocol raw, for tests: listens to announcements, or holds one
// control connection, prints every line, sets values, fetches a snapshot and records the stream.
#include "netcamjson.h"
#include "netcamlimits.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTextStream>
#include <QUdpSocket>

#include <cstdio>

namespace {

QElapsedTimer theClock;
qint64 theLimitMs = 10000;

qint64 remainingMs()
{
    return qMax<qint64>(0, theLimitMs - theClock.elapsed());
}

void print(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const QString& why)
{
    std::fprintf(stderr, "netcam_probe: %s\n", qPrintable(why));
    return 1;
}

bool readLine(QTcpSocket& socket, QByteArray& line)
{
    while (!socket.canReadLine()) {
        if (remainingMs() == 0 || !socket.waitForReadyRead(int(qMin<qint64>(remainingMs(), 200)))) {
            if (remainingMs() == 0 || socket.state() != QAbstractSocket::ConnectedState)
                return false;
        }
    }
    line = socket.readLine();
    line.chop(1);
    return true;
}

bool readBytes(QTcpSocket& socket, qint64 count, QByteArray& data)
{
    while (socket.bytesAvailable() < count) {
        if (remainingMs() == 0)
            return false;
        if (!socket.waitForReadyRead(int(qMin<qint64>(remainingMs(), 200))) && socket.state() != QAbstractSocket::ConnectedState)
            return false;
    }
    data = socket.read(count);
    return true;
}

int listen(const QHostAddress& group, quint16 port, int count)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return fail(QStringLiteral("cannot bind the discovery port: ") + socket.errorString());
    if (!socket.joinMulticastGroup(group))
        return fail(QStringLiteral("cannot join the group: ") + socket.errorString());
    for (int received = 0; received < count;) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMax<qint64>(1, remainingMs()))))
            return fail(QStringLiteral("time-out after %1 announcements").arg(received));
        while (socket.hasPendingDatagrams() && received < count) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            // Milliseconds since start, the sender and the datagram.
            print(QByteArray::number(theClock.elapsed()) + ' ' + datagram.senderAddress().toString().toUtf8() + ' '
                  + datagram.data());
            ++received;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    theClock.start();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Network camera protocol probe"));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"), QStringLiteral("Print announcements."));
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Announcements to wait for."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption connectOption(QStringLiteral("connect"), QStringLiteral("Control connection."),
                                           QStringLiteral("host:port"));
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Local address to connect from."),
                                        QStringLiteral("address"));
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("Set a camera value."),
                                       QStringLiteral("id=value"));
    const QCommandLineOption snapshotOption(QStringLiteral("snapshot"), QStringLiteral("Fetch a snapshot to the file."),
                                            QStringLiteral("file"));
    const QCommandLineOption streamOption(QStringLiteral("stream"), QStringLiteral("Record the stream from this port."),
                                          QStringLiteral("port"));
    const QCommandLineOption streamOnlyOption(QStringLiteral("stream-only"),
                                              QStringLiteral("Open the stream without a control connection."));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Stream file."), QStringLiteral("file"));
    const QCommandLineOption bytesOption(QStringLiteral("bytes"), QStringLiteral("Stream bytes to record."),
                                         QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"), QStringLiteral("Seconds for everything."),
                                           QStringLiteral("s"), QStringLiteral("10"));
    parser.addOptions({listenOption, countOption, connectOption, bindOption, setOption, snapshotOption, streamOption,
                       streamOnlyOption, outOption, bytesOption, timeoutOption});
    parser.process(app);
    theLimitMs = qint64(parser.value(timeoutOption).toDouble() * 1000);

    if (parser.isSet(listenOption))
        return listen(QHostAddress(QString::fromLatin1(netcam::kDiscoveryGroup)), netcam::kDiscoveryPort,
                      parser.value(countOption).toInt());
    if (!parser.isSet(connectOption)) {
        parser.showHelp(2);
    }

    const QString target = parser.value(connectOption);
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    const QHostAddress host(target.left(colon));
    const quint16 port = colon < 0 ? netcam::kDefaultTcpPort : quint16(target.mid(colon + 1).toUInt());
    const QHostAddress from(parser.value(bindOption));
    QTcpSocket control;
    // The opening lines, the sets and the snapshot; 0 when all went well.
    const auto runControl = [&]() -> int {
        if (!from.isNull() && !control.bind(from, 0))
            return fail(QStringLiteral("cannot bind to ") + from.toString());
        control.connectToHost(host, port);
        if (!control.waitForConnected(int(remainingMs())))
            return fail(QStringLiteral("cannot connect: ") + control.errorString());

        QByteArray line;
        if (!readLine(control, line))
            return fail(QStringLiteral("connection closed before the count line"));
        print(line);
        const int count = netcam::intMember(netcam::parseLine(line), QStringLiteral("num_of_params"));
        for (int i = 0; i <= count; ++i) { // descriptions, then the resolutions
            if (!readLine(control, line))
                return fail(QStringLiteral("connection closed after %1 of %2 descriptions").arg(i).arg(count));
            print(line);
        }

        for (const QString& assignment : parser.values(setOption)) {
            const int eq = assignment.indexOf(QLatin1Char('='));
            const QJsonDocument value = QJsonDocument::fromJson("[" + assignment.mid(eq + 1).toUtf8() + "]");
            QJsonObject request{{QStringLiteral("p_set"), 1}, {QStringLiteral("p_typ"), assignment.left(eq).toInt()}};
            request.insert(QStringLiteral("p_val"), value.array().isEmpty() ? QJsonValue() : value.array().first());
            control.write(netcam::jsonLine(request));
        }
        control.flush();

        if (parser.isSet(snapshotOption)) {
            control.write(netcam::jsonLine(QJsonObject{{QStringLiteral("snapshot"), 1}}));
            int length = -1;
            while (length < 0) {
                if (!readLine(control, line))
                    return fail(QStringLiteral("no snapshot length"));
                print(line);
                const QJsonObject answer = netcam::parseLine(line);
                if (answer.contains(QStringLiteral("snapshot_len")))
                    length = netcam::intMember(answer, QStringLiteral("snapshot_len"));
            }
            QByteArray picture;
            if (length > 0 && !readBytes(control, length, picture))
                return fail(QStringLiteral("snapshot incomplete"));
            QFile file(parser.value(snapshotOption));
            if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
                return fail(QStringLiteral("cannot write the snapshot"));
        }

        return 0;
    };
    if (!parser.isSet(streamOnlyOption)) {
        const int result = runControl();
        if (result != 0)
            return result;
    }

    if (parser.isSet(streamOption)) {
        // The control connection stays open: the server streams only to its control client.
        QTcpSocket stream;
        if (!from.isNull() && !stream.bind(from, 0))
            return fail(QStringLiteral("cannot bind the stream to ") + from.toString());
        stream.connectToHost(host, quint16(parser.value(streamOption).toUInt()));
        if (!stream.waitForConnected(int(remainingMs())))
            return fail(QStringLiteral("cannot connect the stream: ") + stream.errorString());
        QByteArray data;
        const bool complete = readBytes(stream, parser.value(bytesOption).toLongLong(), data);
        data += stream.readAll();
        QFile file(parser.value(outOption));
        if (parser.isSet(outOption) && (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()))
            return fail(QStringLiteral("cannot write the stream"));
        if (!complete)
            return fail(QStringLiteral("stream ended after %1 bytes").arg(data.size()));
    }
    return 0;
}
