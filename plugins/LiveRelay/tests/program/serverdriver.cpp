/*
 * Checks the server from inside the running program, by reading the status label and letting an
 * external probe process connect to it. The drive method runs the steps in order and reports after
 * each one, so the reports form a transcript of the session. The SERVER_PROBE and SERVER_GRAB
 * environment variables name the probe program and the picture file.
 */
#include "serverdriver.h"

#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QToolButton>

ServerDriver::ServerDriver() : MvProgramDriver(QStringLiteral("ServerDriver")) {}

QString ServerDriver::status() const
{
    const auto* label = m_window->window()->findChild<QLabel*>(QStringLiteral("theTLServerStatus"));
    return label ? label->text() : QStringLiteral("no status label");
}

int ServerDriver::probe(const QStringList& arguments)
{
    QProcess process;
    QEventLoop loop;
    connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(qEnvironmentVariable("SERVER_PROBE"), arguments);
    if (!process.waitForStarted(5000))
        return -1;
    // The nested loop keeps this process handling events, so the server in it can answer the
    // probe; a blocking wait would stall both.
    loop.exec();
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // Output ending in a line feed splits into one empty part too many: "a\nb\n" gives three parts
    // and is reported as 2.
    report(QStringLiteral("probe lines %1").arg(lines.size() - 1));
    return process.exitCode();
}

bool ServerDriver::drive()
{
    MvToolBase* tool = MvToolBase::getTool(QStringLiteral("server"));
    report(QStringLiteral("tool active %1").arg(int(tool && tool->isActive())));
    report(QStringLiteral("status %1").arg(status()));
    const QStringList streamProbe{"--connect", "127.0.0.1:49680", "--stream", "49681", "--bytes", "5000",
                                  "--timeout", "15"};
    report(QStringLiteral("probe exit %1").arg(probe(streamProbe)));
    m_window->window()->grab().save(qEnvironmentVariable("SERVER_GRAB"));

    QToolButton* button = m_window->getCameraCtrlButton();
    button->click();
    report(QStringLiteral("after click status %1").arg(status()));
    report(QStringLiteral("probe exit %1").arg(probe({"--connect", "127.0.0.1:49680", "--timeout", "3"})));
    button->click();
    report(QStringLiteral("after second click status %1").arg(status()));
    return true;
}
