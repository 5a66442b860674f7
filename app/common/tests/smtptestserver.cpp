/*
 * Plays the server side of an SMTP dialogue from a prepared list of replies and records what the
 * client sends. Incoming bytes collect in a buffer, onReadyRead cuts them into command lines or a
 * message body, and each such unit uses up one reply. A reply may be sent in several chunks and
 * may switch the connection to TLS after its last one.
 */
#include "smtptestserver.h"

#include "shelltestenv.h"

#include <QFile>
#include <QSslKey>
#include <QTimer>

SmtpTestServer::SmtpTestServer(bool implicitTls, const QString& certificateName)
    : m_implicitTls(implicitTls), m_certificateName(certificateName)
{
    m_greeting = {{"220 test ESMTP\r\n"}};
    // No port is given, so the system picks a free one.
    listen(QHostAddress::LocalHost);
}

void SmtpTestServer::configureTls(QSslSocket* socket)
{
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(shelltest::dataPath(m_certificateName + QStringLiteral(".crt")));
    QFile keyFile(shelltest::dataPath(m_certificateName + QStringLiteral(".key")));
    keyFile.open(QIODevice::ReadOnly);
    // value(0) yields a null certificate instead of failing if no file was found.
    socket->setLocalCertificate(certificates.value(0));
    socket->setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
}

// Resets the state of the parser for the new client; the recorded lines and the remaining replies
// carry over from earlier connections.
void SmtpTestServer::incomingConnection(qintptr descriptor)
{
    ++connections;
    disconnected = false;
    m_buffer.clear();
    m_inData = false;
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    m_socket = socket;
    configureTls(socket);
    connect(socket, &QSslSocket::readyRead, this, &SmtpTestServer::onReadyRead);
    connect(socket, &QSslSocket::encrypted, this, [this] { encrypted = true; });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        // Keeps the bytes that never formed a complete unit.
        tail = m_buffer + socket->readAll();
        disconnected = true;
    });
    if (m_implicitTls) {
        // With TLS from the start, the greeting has to wait for the handshake.
        connect(socket, &QSslSocket::encrypted, this, [this] { send(m_greeting); });
        socket->startServerEncryption();
    } else {
        send(m_greeting);
    }
}

void SmtpTestServer::onReadyRead()
{
    m_buffer += m_socket->readAll();
    // One read may bring several units or only part of one, so the loop runs until no complete
    // unit is left.
    for (;;) {
        if (m_inData) {
            const int end = m_buffer.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            // The terminator's five bytes stay in the message: for "Hi" the match is at 2 and 7
            // bytes are taken.
            message = m_buffer.left(end + 5);
            m_buffer.remove(0, end + 5);
            m_inData = false;
        } else {
            const int end = m_buffer.indexOf("\r\n");
            if (end < 0)
                return;
            const QByteArray line = m_buffer.left(end + 2);
            m_buffer.remove(0, end + 2);
            lines << QString::fromUtf8(line);
            if (line.startsWith("DATA"))
                m_inData = true;
        }
        // Without a prepared reply the client gets no answer, but its input is still recorded.
        if (m_replies.isEmpty())
            continue;
        send(m_replies.takeFirst());
    }
}

void SmtpTestServer::send(const Reply& reply)
{
    writeChunks(reply.chunks, reply.startTls);
}

// Sends one chunk and schedules the rest 50 ms later, so three chunks leave at about 0, 50 and 100
// ms and the client has to join partial lines.
void SmtpTestServer::writeChunks(QList<QByteArray> chunks, bool startTls)
{
    if (!m_socket || chunks.isEmpty())
        return;
    m_socket->write(chunks.takeFirst());
    m_socket->flush();
    if (!chunks.isEmpty()) {
        QTimer::singleShot(50, this, [this, chunks, startTls] { writeChunks(chunks, startTls); });
        return;
    }
    if (startTls) {
        // Whatever the client sends next is the TLS handshake.
        m_buffer.clear();
        m_socket->startServerEncryption();
    }
}
