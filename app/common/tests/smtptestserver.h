#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>

// A scripted SMTP server on 127.0.0.1 for the mail sender's tests: it answers each command line
// with the next scripted reply, takes the message after DATA whole, and can speak TLS from the
// start or after a STARTTLS reply.
class SmtpTestServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Reply
    {
        QList<QByteArray> chunks; // written one after another, a little apart
        bool startTls = false;    // start encryption after writing the reply
    };

    // With implicitTls the greeting follows the handshake; certificateName picks the pair in the
    // test data ("server" is signed by the test CA, "untrusted" is self-signed).
    explicit SmtpTestServer(bool implicitTls, const QString& certificateName = QStringLiteral("server"));

    void setGreeting(const QByteArray& greeting) { m_greeting = {{greeting}}; }
    void addReply(const QByteArray& reply) { m_replies.append({{reply}}); }
    void addReply(const Reply& reply) { m_replies.append(reply); }

    quint16 port() const { return serverPort(); }
    // Command lines as received (with their line ends); the message after DATA; what was left
    // without a line end when the client went.
    QStringList lines;
    QByteArray message;
    QByteArray tail;
    int connections = 0;
    bool disconnected = false;
    bool encrypted = false;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead();
    void send(const Reply& reply);
    void writeChunks(QList<QByteArray> chunks, bool startTls);
    void configureTls(QSslSocket* socket);

    bool m_implicitTls;
    QString m_certificateName;
    Reply m_greeting;
    QList<Reply> m_replies;
    QPointer<QSslSocket> m_socket;
    QByteArray m_buffer;
    bool m_inData = false;
};
