#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>
#include <QTextStream>

class QSslSocket;

// A small SMTP client: logs in with AUTH LOGIN over TLS, announces sender, receivers and blind
// copies, and transfers a message the caller has put together as header and body. Driven only by
// its socket's notifications in the thread that owns it; progress and failures come out as
// translated texts through signalProcessState.
class MvEmailSender : public QObject
{
    Q_OBJECT

public:
    enum class TlsMode { ImplicitTls, StartTls, None };
    // (name, address)
    using Receivers = QList<QPair<QString, QString>>;

    explicit MvEmailSender(QObject* parent = nullptr);
    ~MvEmailSender() override;

    // Checks the addresses and the login's encryption, then connects and runs the dialogue.
    void startSending(const QString& server, quint16 port, TlsMode tlsMode, const QString& senderAddress,
                      const QString& login, const QString& password, const Receivers& receivers,
                      const Receivers& blindCopies, const QString& headerText, const QString& bodyText);
    bool isSending() const { return m_sending; }

signals:
    void signalProcessState(QString stateString, int duration);

private slots:
    void slotOnRead();
    void slotStateChanged(QAbstractSocket::SocketState socketState);
    void slotErrorHappens(QAbstractSocket::SocketError socketError);
    void slotSslErrorHappens(QList<QSslError> sslErrors);
    void slotReady();

private:
    enum State {
        RequestState_Init = 0,
        RequestState_HandShake = 1,
        RequestState_Auth = 2,
        RequestState_User = 3,
        RequestState_Pass = 4,
        RequestState_Mail = 5,
        RequestState_Rcpt = 6,
        RequestState_Data = 7,
        RequestState_Body = 8,
        RequestState_Quit = 9,
        RequestState_Close = 10,
        RequestState_StartTls = 11,
        RequestState_TlsHandshake = 12
    };

    void handleReply(const QString& reply);
    void receiverLoop(const QString& reply);
    void blindCopyLoop(const QString& reply);
    void afterGreeting(const QString& reply);
    void sendCommand(const QString& command);
    void sendMailFrom();
    void sendMessage();
    void fatal(const char* text, const QString& debugLine);
    void closeConnection();
    // Takes the next complete reply from the buffer; false while none is complete.
    bool takeReply(QString& reply);

    int m_state = RequestState_Init;
    QString m_headerText;
    QString m_bodyText;
    Receivers m_receivers;
    Receivers m_blindCopies;
    QString m_senderAddress;
    QString m_login;
    QString m_password;
    bool m_receiverAccepted = false;
    bool m_sending = false;
    TlsMode m_tlsMode = TlsMode::ImplicitTls;
    int m_receiverIndex = 0;
    int m_blindCopyIndex = 0;
    int m_blindCopiesRefused = 0;
    bool m_heloTried = false;
    QByteArray m_buffer;
    QSslSocket* m_socket;
    QTextStream m_stream;
};
