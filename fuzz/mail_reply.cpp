// The replies of a mail server, as the mail sender reads them from its socket: a server on the
// loopback address sends the input as its whole side of the dialogue (in pieces, as a network
// delivers them) and closes; the sender answers each reply it takes from the stream.
#include "fuzzsupport.h"

#include "mvemailsender.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {

QTcpServer& server()
{
    static QTcpServer* instance = [] {
        auto* s = new QTcpServer;
        s->listen(QHostAddress::LocalHost);
        return s;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ensureApplication();
    QTcpServer& listener = server();
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));

    MvEmailSender sender;
    sender.startSending(QStringLiteral("127.0.0.1"), listener.serverPort(), MvEmailSender::TlsMode::None,
                        QStringLiteral("from@example.org"), QString(), QString(),
                        {{QStringLiteral("To"), QStringLiteral("to@example.org")},
                         {QStringLiteral("Two"), QStringLiteral("two@example.org")}},
                        {{QStringLiteral("Blind"), QStringLiteral("bcc@example.org")}},
                        QStringLiteral("Subject: fuzz"), QStringLiteral("body\n.\nend"));

    QElapsedTimer timer;
    timer.start();
    QTcpSocket* peer = nullptr;
    while (!peer && timer.elapsed() < 2000) {
        listener.waitForNewConnection(10);
        peer = listener.nextPendingConnection();
        QCoreApplication::processEvents();
    }
    if (!peer)
        return 0;
    // Two pieces, so that a reply may be split across reads.
    const int half = input.size() / 2;
    peer->write(input.left(half));
    peer->flush();
    QCoreApplication::processEvents();
    peer->write(input.mid(half));
    peer->flush();
    peer->disconnectFromHost();
    while (sender.isSending() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    delete peer;
    QCoreApplication::processEvents();
    return 0;
}
