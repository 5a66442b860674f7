/*
 * Runs MvEmailSender against a scripted SmtpTestServer on the local machine and checks the command
 * lines the server received and the states the sender reported. Each test queues its replies
 * first, in the order of the commands it expects, and then calls the fixture's send, which starts
 * the sender and waits until the sending is over. Results are then read from the server and from
 * m_states. The fixture also records Qt's messages, so that a test can look for secrets in them.
 * The last test covers MvEmailMaker alone, which passes states on.
 */
#include "mvemailmaker.h"
#include "mvemailsender.h"
#include "shelltestenv.h"
#include "smtptestserver.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSslConfiguration>

#include <memory>

namespace {

using TlsMode = MvEmailSender::TlsMode;

const QString kLogin = QStringLiteral("user@example.org");
const QString kPassword = QStringLiteral("s3cret-Pass");
const QString kLoginLine = QStringLiteral("dXNlckBleGFtcGxlLm9yZw==\r\n");
// Computed from kPassword, which therefore has to be defined above it: objects in one file are
// initialised in the order of their definitions.
const QString kPasswordLine = QString::fromLatin1(kPassword.toUtf8().toBase64()) + QStringLiteral("\r\n");

QStringList theDebugLines;

// A plain function writing to a global list, because qInstallMessageHandler takes a function
// pointer and cannot hold the fixture. While it is installed, Qt's messages are collected here and
// not printed.
void recordDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    theDebugLines << text;
}

// Trusts the test CA for every socket of the process, as a system CA would be.
void trustTestCa()
{
    // The default configuration belongs to the process, so one call is enough; without the guard
    // each test would append the same certificate again.
    static bool theDone = false;
    if (theDone)
        return;
    theDone = true;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The list is extended and not replaced, so the authorities known before stay in it.
    QList<QSslCertificate> authorities = configuration.caCertificates();
    authorities += QSslCertificate::fromPath(shelltest::dataPath(QStringLiteral("ca.crt")));
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

MvEmailSender::Receivers receivers(const QStringList& addresses)
{
    MvEmailSender::Receivers list;
    for (const QString& address : addresses)
        list.append({QStringLiteral("name"), address});
    return list;
}

// Each test gets a new sender and empty debug lines. The tests share the TLS defaults of the
// process, which stay changed after the first SetUp.
class EmailSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown also runs after a skip. m_previousHandler is still null then, and a null
        // handler makes Qt use its default one.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS library";
        trustTestCa();
        // Sockets take the TLS configuration in force when they are made.
        m_sender = std::make_unique<MvEmailSender>();
        QObject::connect(m_sender.get(), &MvEmailSender::signalProcessState, m_sender.get(),
                         [this](const QString& text, int duration) { m_states << qMakePair(text, duration); });
        theDebugLines.clear();
        m_previousHandler = qInstallMessageHandler(&recordDebug);
    }
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    // Runs one sending until the sender reports its end and the server saw the client go.
    void send(SmtpTestServer& server, TlsMode mode, const QString& login, const QStringList& to,
              const QStringList& blindCopies = {}, const QString& header = QStringLiteral("Subject: test\r\n"),
              const QString& body = QStringLiteral("Hello\r\n"))
    {
        // A test may send more than once with the same sender, so m_states has to hold the states
        // of the latest sending only.
        m_states.clear();
        // The password goes along only with kLogin; an empty login is sent with an empty password.
        m_sender->startSending(QStringLiteral("127.0.0.1"), server.port(), mode, QStringLiteral("me@example.org"), login,
                              kLogin == login ? kPassword : QString(), receivers(to), receivers(blindCopies), header,
                              body);
        // With no connection there is no client whose leaving the server could see, so a sending
        // refused before connecting is over as soon as the sender stops. Otherwise the server must
        // have seen the client go, or its lines might still be incomplete. A failed ASSERT leaves
        // only this function; the calling test goes on.
        ASSERT_TRUE(guitest::waitFor([&] { return !m_sender->isSending() && (server.connections == 0 || server.disconnected); },
                                     10000));
    }
    QStringList texts() const
    {
        QStringList found;
        for (const auto& state : m_states)
            found << state.first;
        return found;
    }
    // Queues the replies for one sending to one receiver. The server gives one reply to each
    // command, whatever the command is, so a missing or surplus reply shifts all that follow.
    // Without a login the three replies to the AUTH exchange must be left out for that reason.
    // More receivers need a script of their own.
    static void standardDialogue(SmtpTestServer& server, bool withAuth = true)
    {
        server.addReply("250 hello\r\n"); // EHLO
        if (withAuth) {
            server.addReply("334 VXNlcm5hbWU6\r\n");
            server.addReply("334 UGFzc3dvcmQ6\r\n");
            server.addReply("235 ok\r\n");
        }
        server.addReply("250 sender ok\r\n");
        server.addReply("250 receiver ok\r\n");
        server.addReply("354 go ahead\r\n");
        server.addReply("250 queued\r\n");
    }

    std::unique_ptr<MvEmailSender> m_sender;
    QList<QPair<QString, int>> m_states;
    QtMessageHandler m_previousHandler = nullptr;
};

// The 500 refuses EHLO, and the sender has to go on with HELO on the same connection. Nine replies
// cover the eight command lines and the message itself.
TEST_F(EmailSenderTest, FullDialogueWithHeloFallback)
{
    SmtpTestServer server(true);
    server.addReply("500 what\r\n");
    server.addReply("250 hello\r\n");
    server.addReply("334 VXNlcm5hbWU6\r\n");
    server.addReply("334 UGFzc3dvcmQ6\r\n");
    server.addReply("235 ok\r\n");
    server.addReply("250 sender ok\r\n");
    server.addReply("250 receiver ok\r\n");
    server.addReply("354 go ahead\r\n");
    server.addReply("250 queued\r\n");
    const QString header = QStringLiteral("Subject: test\r\n");
    const QString body = QStringLiteral("Hello\r\n");
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")}, {}, header, body);

    EXPECT_TRUE(server.encrypted);
    const QStringList expected = {QStringLiteral("EHLO user\r\n"),
                                  QStringLiteral("HELO user\r\n"),
                                  QStringLiteral("AUTH LOGIN\r\n"),
                                  kLoginLine,
                                  kPasswordLine,
                                  QStringLiteral("MAIL FROM: <me@example.org> SIZE=%1\r\n").arg(header.size() + body.size() + 4),
                                  QStringLiteral("RCPT TO: <x@y.z>\r\n"),
                                  QStringLiteral("DATA\r\n")};
    EXPECT_EQ(server.lines, expected);
    EXPECT_EQ(server.message, (header + QStringLiteral("\r\n") + body + QStringLiteral("\r\n.\r\n")).toUtf8());
    EXPECT_EQ(server.tail, QByteArray("QUIT"));
    ASSERT_EQ(m_states.size(), 1);
    EXPECT_EQ(m_states.first(), qMakePair(QStringLiteral("Successful send"), 3));
}

// The login and the password are looked for in the form in which they are sent, and the password
// also in plain text. Their line ends are trimmed, because a log line could hold the text without
// them. The check for an empty log comes first: with nothing recorded, the loop would pass without
// proving anything.
TEST_F(EmailSenderTest, SecretsNeverReachTheDebugOutput)
{
    SmtpTestServer server(true);
    standardDialogue(server);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
    ASSERT_EQ(texts(), QStringList{"Successful send"});
    EXPECT_FALSE(theDebugLines.isEmpty());
    const QString all = theDebugLines.join(QLatin1Char('\n'));
    for (const QString& secret : {kLoginLine.trimmed(), kPasswordLine.trimmed(), kPassword})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

// The 550 answers the first address and the next 250 the second. One accepted receiver is enough
// to go on to DATA, and the refusal is not reported as a state. The prompts here are "334 a" and
// "334 b", so the sender must go by the code and not by the text after it.
TEST_F(EmailSenderTest, FirstReceiverRefusedSecondTaken)
{
    SmtpTestServer server(true);
    for (const char* reply : {"250 hello\r\n", "334 a\r\n", "334 b\r\n", "235 ok\r\n", "250 sender ok\r\n",
                              "550 no such user\r\n", "250 receiver ok\r\n", "354 go ahead\r\n", "250 queued\r\n"})
        server.addReply(reply);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("bad@y.z"), QStringLiteral("good@y.z")});
    EXPECT_TRUE(server.lines.contains(QStringLiteral("DATA\r\n")));
    EXPECT_EQ(texts(), QStringList{"Successful send"});
}

// The first round has both addresses refused. In the second the list is empty, no RCPT is sent and
// the two 550 replies stay unused. Both end with the same error before DATA, and the client must
// also close the connection.
TEST_F(EmailSenderTest, NoReceiverTakenEndsTheSending)
{
    for (const QStringList& to : {QStringList{QStringLiteral("a@y.z"), QStringLiteral("b@y.z")}, QStringList{}}) {
        SmtpTestServer server(true);
        for (const char* reply : {"250 hello\r\n", "334 a\r\n", "334 b\r\n", "235 ok\r\n", "250 sender ok\r\n",
                                  "550 no\r\n", "550 no\r\n"})
            server.addReply(reply);
        send(server, TlsMode::ImplicitTls, kLogin, to);
        EXPECT_EQ(texts(), QStringList{"Error: Not one of receivers does not exists"});
        EXPECT_EQ(m_states.first().second, 1);
        EXPECT_FALSE(server.lines.contains(QStringLiteral("DATA\r\n")));
        EXPECT_TRUE(server.disconnected);
    }
}

// The receiver in the To list is asked first and accepted, then the two blind copies are refused.
// Each refusal gives an error of its own and the last one also the summary, yet the mail is sent,
// so one sending reports four states.
TEST_F(EmailSenderTest, BlindCopyRefusalsDoNotEndTheDialogue)
{
    SmtpTestServer server(true);
    for (const char* reply : {"250 hello\r\n", "334 a\r\n", "334 b\r\n", "235 ok\r\n", "250 sender ok\r\n",
                              "250 receiver ok\r\n", "550 no\r\n", "550 no\r\n", "354 go ahead\r\n", "250 queued\r\n"})
        server.addReply(reply);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")}, {QStringLiteral("b1@y.z"), QStringLiteral("b2@y.z")});
    EXPECT_TRUE(server.lines.contains(QStringLiteral("RCPT TO: <b2@y.z>\r\n")));
    EXPECT_EQ(texts(), (QStringList{"Error: Adress for blind copy not valid", "Error: Adress for blind copy not valid",
                                    "Error: All adresses for blind copy not valid", "Successful send"}));
}

// A hyphen after the code means that more lines follow; a space marks the last one. The split form
// cuts the reply inside a code, "25" and "0-8BITMIME", so the sender has to collect the pieces
// until the last line is complete. A command sent too early would use up a reply meant for a later
// one.
TEST_F(EmailSenderTest, MultiLineRepliesInOneOrTwoPieces)
{
    for (bool split : {false, true}) {
        SmtpTestServer server(true);
        SmtpTestServer::Reply ehlo;
        ehlo.chunks = split ? QList<QByteArray>{"250-test\r\n250-SIZE 1000\r\n25", "0-8BITMIME\r\n250 AUTH LOGIN\r\n"}
                            : QList<QByteArray>{"250-test\r\n250-SIZE 1000\r\n250 AUTH LOGIN\r\n"};
        server.addReply(ehlo);
        for (const char* reply : {"334 a\r\n", "334 b\r\n", "235 ok\r\n", "250 sender ok\r\n", "250 receiver ok\r\n",
                                  "354 go ahead\r\n", "250 queued\r\n"})
            server.addReply(reply);
        send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
        EXPECT_EQ(texts(), QStringList{"Successful send"}) << split;
        // value returns an empty string when there are fewer lines, so a broken dialogue fails the
        // comparison without an index out of range.
        EXPECT_EQ(server.lines.value(1), QLatin1String("AUTH LOGIN\r\n")) << split;
    }
}

// Both rounds use the same sender. The 502 makes it fall back to HELO, and the first reply of the
// standard dialogue then answers the HELO. If the fallback were remembered, the second round would
// start with HELO.
TEST_F(EmailSenderTest, EveryNewSendingTriesEhloFirst)
{
    for (int round = 0; round < 2; ++round) {
        SmtpTestServer server(true);
        server.addReply("502 no\r\n");
        standardDialogue(server);
        send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
        EXPECT_EQ(server.lines.mid(0, 2), (QStringList{"EHLO user\r\n", "HELO user\r\n"})) << round;
        EXPECT_EQ(texts(), QStringList{"Successful send"}) << round;
    }
}

// There is no third greeting to try: a second refusal ends the sending, and it is reported once.
TEST_F(EmailSenderTest, HeloRefusedToo)
{
    SmtpTestServer server(true);
    server.addReply("502 no\r\n");
    server.addReply("502 no\r\n");
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_EQ(texts(), QStringList{"Error: Server not answered"});
}

// The connection starts unencrypted. After the handshake the sender must greet again, since what
// the server offered before encryption no longer counts; the 250 that opens the standard dialogue
// answers this second EHLO. The order of the first four lines shows that AUTH comes only after the
// upgrade.
TEST_F(EmailSenderTest, StartTlsUpgradesBeforeTheLogin)
{
    SmtpTestServer server(false);
    server.addReply("250-test\r\n250 STARTTLS\r\n");
    SmtpTestServer::Reply ready;
    ready.chunks = {"220 go ahead\r\n"};
    ready.startTls = true;
    server.addReply(ready);
    standardDialogue(server);
    send(server, TlsMode::StartTls, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_TRUE(server.encrypted);
    EXPECT_EQ(server.lines.mid(0, 4),
              (QStringList{"EHLO user\r\n", "STARTTLS\r\n", "EHLO user\r\n", "AUTH LOGIN\r\n"}));
    EXPECT_EQ(texts(), QStringList{"Successful send"});
}

// Going on without encryption would send the login in plain text, so the refusal ends the dialogue
// and STARTTLS is the last line the server gets.
TEST_F(EmailSenderTest, StartTlsRefusedIsFatal)
{
    SmtpTestServer server(false);
    server.addReply("250 hello\r\n");
    server.addReply("454 not now\r\n");
    send(server, TlsMode::StartTls, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_EQ(texts(), QStringList{"Error: Server refused STARTTLS"});
    EXPECT_EQ(server.lines, (QStringList{"EHLO user\r\n", "STARTTLS\r\n"}));
}

// The combination is refused from the arguments alone. The server counts no connection, so not
// even a greeting was exchanged.
TEST_F(EmailSenderTest, LoginWithoutEncryptionIsRefusedBeforeConnecting)
{
    SmtpTestServer server(false);
    send(server, TlsMode::None, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_EQ(m_states, (QList<QPair<QString, int>>{{QStringLiteral("Error: Login needs an encrypted connection"), 1}}));
    EXPECT_EQ(server.connections, 0);
}

TEST_F(EmailSenderTest, PlainConnectionWithoutLoginSkipsAuth)
{
    SmtpTestServer server(false);
    standardDialogue(server, false);
    send(server, TlsMode::None, QString(), {QStringLiteral("x@y.z")});
    // The second command is MAIL FROM, so it follows the EHLO directly.
    EXPECT_EQ(server.lines.mid(0, 2).last().left(10), QLatin1String("MAIL FROM:"));
    for (const QString& line : qAsConst(server.lines))
        EXPECT_FALSE(line.startsWith(QLatin1String("AUTH")));
    EXPECT_EQ(texts(), QStringList{"Successful send"});
}

// The whole dialogue is queued although none of it should be used: a sender that went on would
// find its answers and show up in the lines. Only the start of the error is compared, so the test
// does not depend on the wording of the reason.
TEST_F(EmailSenderTest, UntrustedCertificateGetsNoLogin)
{
    SmtpTestServer server(true, QStringLiteral("untrusted"));
    standardDialogue(server);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_TRUE(server.lines.isEmpty());
    ASSERT_FALSE(m_states.isEmpty());
    EXPECT_TRUE(m_states.first().first.startsWith(QLatin1String("Error: "))) << m_states.first().first.toStdString();
    EXPECT_FALSE(texts().contains(QStringLiteral("Successful send")));
}

// Addresses are written between angle brackets on a command line. A line break would end that line
// and start another command, and a ">" would close the bracket early; an empty address, a space
// and a tab are refused as well. The check has to come before the connection is made.
TEST_F(EmailSenderTest, BadAddressesAreRefusedBeforeConnecting)
{
    const QStringList bad = {QStringLiteral("x@y.z\r\nRCPT TO: <evil@y.z>"), QStringLiteral("x@y.z>"), QString(),
                             QStringLiteral("a b@y.z"), QStringLiteral("x@y.z\t")};
    for (const QString& address : bad) {
        SmtpTestServer server(true);
        send(server, TlsMode::ImplicitTls, kLogin, {address});
        EXPECT_EQ(m_states, (QList<QPair<QString, int>>{{QStringLiteral("Error: Invalid e-mail address"), 1}}));
        EXPECT_EQ(server.connections, 0);
    }
    // The same check applies to blind copies, even when the ordinary receiver is valid.
    SmtpTestServer server(true);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")}, {QStringLiteral("<b@y.z")});
    EXPECT_EQ(texts(), QStringList{"Error: Invalid e-mail address"});
}

// A lone LF, a lone CR and a CR LF pair each become one CR LF. A line that starts with a dot gets
// one more: "." becomes "..", "..two" becomes "...two" and ".end" becomes "..end", while the dot
// at the end of "last." stays single. Without this the line with the single dot would end the
// message early.
TEST_F(EmailSenderTest, BodyIsDotStuffedWithCrLfLineEnds)
{
    SmtpTestServer server(true);
    standardDialogue(server);
    const QString header = QStringLiteral("Subject: dots\n");
    const QString body = QStringLiteral("first\n.\n..two\rlast.\r\n.end");
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")}, {}, header, body);
    const QByteArray sentHeader = "Subject: dots\r\n";
    const QByteArray sentBody = "first\r\n..\r\n...two\r\nlast.\r\n..end";
    EXPECT_EQ(server.message, sentHeader + "\r\n" + sentBody + "\r\n.\r\n");
    // SIZE is taken from the converted texts: 15 for the header, 31 for the body and 4 make 50.
    EXPECT_TRUE(server.lines.contains(QStringLiteral("MAIL FROM: <me@example.org> SIZE=%1\r\n")
                                          .arg(sentHeader.size() + sentBody.size() + 4)));
    EXPECT_EQ(texts(), QStringList{"Successful send"});
}

// A greeting that is no valid reply, and the one state text it must lead to.
struct GarbageCase
{
    QByteArray greeting;
    const char* text;
};

class EmailSenderGarbageTest : public EmailSenderTest, public ::testing::WithParamInterface<GarbageCase>
{
};

// The greeting is the first thing the server says, so a bad one has to end the sending before any
// command is sent.
TEST_P(EmailSenderGarbageTest, RefusedWithoutCrashing)
{
    SmtpTestServer server(true);
    server.setGreeting(GetParam().greeting);
    send(server, TlsMode::ImplicitTls, kLogin, {QStringLiteral("x@y.z")});
    EXPECT_EQ(texts(), QStringList{QLatin1String(GetParam().text)});
    EXPECT_TRUE(server.lines.isEmpty());
}

// The greetings are a text without a code, an empty line, a single digit, and 70000 digits with no
// line end. The last one starts like a positive reply but never completes a line, so the sender
// must give up by itself and not go on collecting.
INSTANTIATE_TEST_SUITE_P(Replies, EmailSenderGarbageTest,
                         ::testing::Values(GarbageCase{"hello there\r\n", "Error: server initiating"},
                                           GarbageCase{"\r\n", "Error: server initiating"},
                                           GarbageCase{"5\r\n", "Error: server initiating"},
                                           GarbageCase{QByteArray(70000, '2'), "Error: server initiating"}));

// Calls the slot directly, with no sender or server; the text and the number must come out once,
// as they went in.
TEST(EmailMakerTest, RelaysTextsUnchanged)
{
    MvEmailMaker maker;
    QSignalSpy relayed(&maker, &MvEmailMaker::signalProcessState);
    maker.slotSendingProcessState(QStringLiteral("Successful send"), 3);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.first().at(0).toString(), QLatin1String("Successful send"));
    EXPECT_EQ(relayed.first().at(1).toInt(), 3);
}

} // namespace
