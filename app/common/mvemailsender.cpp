#include "mvemailsender.h"

#include <QDebug>
#include <QSslSocket>

namespace {

// A line longer than this without an end is no SMTP reply; it is judged as an empty one.
constexpr int kMaxReplyLine = 65536;

bool isValidAddress(const QString& address)
{
    if (address.isEmpty())
        return false;
    for (const QChar character : address) {
        const ushort code = character.unicode();
        if (code <= 0x20 || code == 0x7F || character == QLatin1Char('<') || character == QLatin1Char('>'))
            return false;
    }
    return true;
}

bool areValidAddresses(const MvEmailSender::Receivers& receivers)
{
    for (const auto& receiver : receivers) {
        if (!isValidAddress(receiver.second))
            return false;
    }
    return true;
}

// Line ends become CRLF and a dot that starts a line is doubled, so the text cannot end the
// message early.
QString toSmtpText(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    bool lineStart = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character == QLatin1Char('\r') || character == QLatin1Char('\n')) {
            if (character == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
            lineStart = true;
            continue;
        }
        if (lineStart && character == QLatin1Char('.'))
            out += QLatin1Char('.');
        out += character;
        lineStart = false;
    }
    return out;
}

QString base64Line(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64()) + QLatin1String("\r\n");
}

} // namespace

MvEmailSender::MvEmailSender(QObject* parent) : QObject(parent), m_socket(new QSslSocket(this))
{
    m_stream.setDevice(m_socket);
    m_stream.setCodec("UTF-8");
    connect(m_socket, &QSslSocket::readyRead, this, &MvEmailSender::slotOnRead);
    connect(m_socket, &QSslSocket::stateChanged, this, &MvEmailSender::slotStateChanged);
    connect(m_socket, &QSslSocket::errorOccurred, this, &MvEmailSender::slotErrorHappens);
    connect(m_socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
            &MvEmailSender::slotSslErrorHappens);
    connect(m_socket, &QSslSocket::encrypted, this, &MvEmailSender::slotReady);
}

MvEmailSender::~MvEmailSender()
{
    m_socket->disconnect(this);
}

void MvEmailSender::startSending(const QString& server, quint16 port, TlsMode tlsMode, const QString& senderAddress,
                                 const QString& login, const QString& password, const Receivers& receivers,
                                 const Receivers& blindCopies, const QString& headerText, const QString& bodyText)
{
    if (!login.isEmpty() && tlsMode == TlsMode::None) {
        emit signalProcessState(tr("Error: Login needs an encrypted connection"), 1);
        return;
    }
    if (!isValidAddress(senderAddress) || !areValidAddresses(receivers) || !areValidAddresses(blindCopies)) {
        emit signalProcessState(tr("Error: Invalid e-mail address"), 1);
        return;
    }

    m_socket->abort();
    m_buffer.clear();
    m_tlsMode = tlsMode;
    m_senderAddress = senderAddress;
    m_login = login;
    m_password = password;
    m_receivers = receivers;
    m_blindCopies = blindCopies;
    m_headerText = toSmtpText(headerText);
    m_bodyText = toSmtpText(bodyText);
    m_state = RequestState_Init;
    m_receiverAccepted = false;
    m_receiverIndex = 0;
    m_blindCopyIndex = 0;
    m_blindCopiesRefused = 0;
    m_heloTried = false;
    m_sending = true;
    if (tlsMode == TlsMode::ImplicitTls)
        m_socket->connectToHostEncrypted(server, port);
    else
        m_socket->connectToHost(server, port);
}

void MvEmailSender::sendCommand(const QString& command)
{
    m_stream << command;
    m_stream.flush();
}

bool MvEmailSender::takeReply(QString& reply)
{
    for (;;) {
        const int end = m_buffer.indexOf('\n');
        if (end < 0) {
            if (m_buffer.size() <= kMaxReplyLine)
                return false;
            m_buffer.clear();
            reply.clear();
            return true;
        }
        const QByteArray line = m_buffer.left(end + 1);
        m_buffer.remove(0, end + 1);
        // "250-..." lines come before the last line of a multi-line reply.
        if (line.size() > 3 && line.at(3) == '-')
            continue;
        reply = QString::fromUtf8(line);
        return true;
    }
}

void MvEmailSender::slotOnRead()
{
    qDebug() << "Ready read -> " << m_socket->bytesAvailable();
    m_buffer += m_socket->readAll();
    QString reply;
    while (m_sending && takeReply(reply)) {
        handleReply(reply);
        qDebug() << "Server request -> " << reply;
    }
}

void MvEmailSender::handleReply(const QString& reply)
{
    const QChar first = reply.isEmpty() ? QChar() : reply.at(0);
    switch (m_state) {
    case RequestState_Init:
        if (first != QLatin1Char('2')) {
            fatal("Error: server initiating", QStringLiteral("Servers answer not 220"));
            return;
        }
        sendCommand(QStringLiteral("EHLO user\r\n"));
        m_state = RequestState_HandShake;
        return;
    case RequestState_HandShake:
        if (first == QLatin1Char('2')) {
            afterGreeting(reply);
        } else if (!m_heloTried) {
            sendCommand(QStringLiteral("HELO user\r\n"));
            m_heloTried = true;
        } else {
            fatal("Error: Server not answered", QStringLiteral("Servers answer not 250"));
        }
        return;
    case RequestState_StartTls:
        if (first != QLatin1Char('2')) {
            fatal("Error: Server refused STARTTLS", QStringLiteral("Servers answer not 220 to STARTTLS"));
            return;
        }
        // Whatever came with the reply was sent in the clear; it must not count as encrypted.
        m_buffer.clear();
        m_state = RequestState_TlsHandshake;
        m_socket->startClientEncryption();
        return;
    case RequestState_Auth:
        if (first != QLatin1Char('3')) {
            fatal("Error: AUTH fail", QStringLiteral("Servers answer not 334"));
            return;
        }
        sendCommand(base64Line(m_login));
        m_state = RequestState_User;
        return;
    case RequestState_User:
        if (first != QLatin1Char('3')) {
            fatal("Error: Login not valid", QStringLiteral("Servers answer not 334, bad login"));
            return;
        }
        sendCommand(base64Line(m_password));
        m_state = RequestState_Pass;
        return;
    case RequestState_Pass:
        if (first != QLatin1Char('2')) {
            fatal("Error: Password not valid", QStringLiteral("Servers ansver not 235, bad pass"));
            return;
        }
        sendMailFrom();
        return;
    case RequestState_Mail:
        receiverLoop(reply);
        return;
    case RequestState_Rcpt:
        blindCopyLoop(reply);
        return;
    case RequestState_Data:
        // With blind copies this reply answers the last of them.
        if (!m_blindCopies.isEmpty() && first != QLatin1Char('2')) {
            emit signalProcessState(tr("Error: Adress for blind copy not valid"), 1);
            if (++m_blindCopiesRefused == m_blindCopies.size()) {
                qDebug() << "Adresses for blind copy not valid in case RequestState_Data: " << reply;
                emit signalProcessState(tr("Error: All adresses for blind copy not valid"), 1);
            }
        }
        sendCommand(QStringLiteral("DATA\r\n"));
        m_state = RequestState_Body;
        return;
    case RequestState_Body:
        if (first != QLatin1Char('3')) {
            fatal("Error: Server abort DATA command", QStringLiteral("Servers ansver not 354 = ") + reply);
            return;
        }
        sendMessage();
        m_state = RequestState_Quit;
        return;
    case RequestState_Quit:
        if (first != QLatin1Char('2')) {
            fatal("Error: Server abort mail sending", QStringLiteral("Servers answer not 250"));
            return;
        }
        sendCommand(QStringLiteral("QUIT"));
        closeConnection();
        m_state = RequestState_Close;
        emit signalProcessState(tr("Successful send"), 3);
        return;
    default:
        qDebug() << "In default case!!!" << reply;
        closeConnection();
        return;
    }
}

void MvEmailSender::afterGreeting(const QString&)
{
    if (m_tlsMode == TlsMode::StartTls && !m_socket->isEncrypted()) {
        sendCommand(QStringLiteral("STARTTLS\r\n"));
        m_state = RequestState_StartTls;
        return;
    }
    if (m_login.isEmpty()) {
        sendMailFrom();
        return;
    }
    // The login never goes out in the clear.
    if (!m_socket->isEncrypted()) {
        fatal("Error: Login needs an encrypted connection", QStringLiteral("Login refused without encryption"));
        return;
    }
    sendCommand(QStringLiteral("AUTH LOGIN\r\n"));
    m_state = RequestState_Auth;
}

void MvEmailSender::sendMailFrom()
{
    const int size = m_headerText.size() + m_bodyText.size() + 4;
    sendCommand(QStringLiteral("MAIL FROM: <%1> SIZE=%2\r\n").arg(m_senderAddress).arg(size));
    m_state = RequestState_Mail;
}

void MvEmailSender::sendMessage()
{
    sendCommand(m_headerText);
    sendCommand(QStringLiteral("\r\n"));
    sendCommand(m_bodyText);
    sendCommand(QStringLiteral("\r\n.\r\n"));
}

void MvEmailSender::receiverLoop(const QString& reply)
{
    const bool accepted = reply.startsWith(QLatin1Char('2'));
    if (m_receiverIndex == 0 && !accepted) {
        fatal("Error: Server abort 'From' command", QStringLiteral("Servers answer not 250"));
        return;
    }
    if (m_receiverIndex > 0 && accepted)
        m_receiverAccepted = true;
    if (m_receiverIndex >= m_receivers.size()) {
        m_receiverIndex = 0;
        m_state = RequestState_Rcpt;
        blindCopyLoop(reply);
        return;
    }
    const QString& address = m_receivers.at(m_receiverIndex).second;
    sendCommand(QStringLiteral("RCPT TO: <%1>\r\n").arg(address));
    qDebug() << "Emails to -> " << address;
    ++m_receiverIndex;
}

void MvEmailSender::blindCopyLoop(const QString& reply)
{
    if (!m_receiverAccepted) {
        fatal("Error: Not one of receivers does not exists", QStringLiteral("Servers answer not 250"));
        return;
    }
    if (m_blindCopies.isEmpty()) {
        m_state = RequestState_Data;
        handleReply(reply);
        return;
    }
    // From the second blind copy on, the reply answers the one before.
    if (m_blindCopyIndex > 0 && !reply.startsWith(QLatin1Char('2'))) {
        ++m_blindCopiesRefused;
        emit signalProcessState(tr("Error: Adress for blind copy not valid"), 1);
    }
    const QString& address = m_blindCopies.at(m_blindCopyIndex).second;
    sendCommand(QStringLiteral("RCPT TO: <%1>\r\n").arg(address));
    qDebug() << "Emails to -> " << address;
    if (m_blindCopyIndex < m_blindCopies.size() - 1) {
        ++m_blindCopyIndex;
    } else {
        m_blindCopyIndex = 0;
        m_receiverAccepted = false;
        m_state = RequestState_Data;
    }
}

void MvEmailSender::fatal(const char* text, const QString& debugLine)
{
    qDebug() << debugLine;
    emit signalProcessState(tr(text), 1);
    closeConnection();
}

void MvEmailSender::closeConnection()
{
    m_socket->close();
    m_sending = false;
}

void MvEmailSender::slotStateChanged(QAbstractSocket::SocketState socketState)
{
    qDebug() << "State changed -> " << socketState;
    if (socketState == QAbstractSocket::UnconnectedState) {
        m_socket->close();
        m_sending = false;
    }
}

void MvEmailSender::slotErrorHappens(QAbstractSocket::SocketError)
{
    emit signalProcessState(tr("Error: %1").arg(m_socket->errorString()), 1);
    qDebug() << m_socket->errorString();
}

void MvEmailSender::slotSslErrorHappens(QList<QSslError> sslErrors)
{
    for (const QSslError& error : qAsConst(sslErrors))
        qDebug() << error.errorString();
}

void MvEmailSender::slotReady()
{
    qDebug() << "Hand shake succeed!";
    if (m_state != RequestState_TlsHandshake)
        return;
    // A new session starts under encryption: greet again, with the HELO fallback available.
    m_heloTried = false;
    sendCommand(QStringLiteral("EHLO user\r\n"));
    m_state = RequestState_HandShake;
}
