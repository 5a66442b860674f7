#include "mvstatuslog.h"

#include "mvguimainwindowbase.h"
#include "mvstatusevents.h"
#include "rkappsettings.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTime>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<MvGuiMainWindowBase*> theMainWindow{nullptr};
std::atomic<bool> theNoGui{false};

QMutex& logMutex()
{
    static QMutex mutex;
    return mutex;
}

constexpr int kHelpSeconds = 30;

// Opened and closed per line, so every line is on disk at once and readable while we run.
void appendToLogFile(const QByteArray& line)
{
    const QString folder = RkAppSettings::getAppDataPath();
    // Before the settings store knows its folder the path would be "/errlog.txt".
    if (folder.isEmpty())
        return;
    QFile file(folder + QStringLiteral("/errlog.txt"));
    QMutexLocker lock(&logMutex());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}

// "hh:mm:ss:zzz " in fixed digits: formatting through the locale lost the time when several
// threads made its first use at once.
QByteArray timeStamp()
{
    const QTime now = QTime::currentTime();
    char stamp[16];
    const int length = std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d:%03d ", now.hour(), now.minute(),
                                     now.second(), now.msec());
    return QByteArray(stamp, length);
}

} // namespace

void writeConsoleLine(const QByteArray& line)
{
    const QByteArray out = line + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
}

void setStatusLogMainWindow(MvGuiMainWindowBase* window)
{
    theMainWindow = window;
}

MvGuiMainWindowBase* statusLogMainWindow()
{
    return theMainWindow;
}

void setNoGuiMode(bool noGui)
{
    theNoGui = noGui;
}

bool isNoGuiMode()
{
    return theNoGui;
}

void writeStatusLog(RkAppStatus status)
{
    const int destination = status.getPreferredDestination();
    const bool noGui = theNoGui;
    if (destination == 0 || (destination & RkAppStatus::DestLogFile) || noGui) {
        const bool plain = status.getCategory() == RkAppStatus::Message;
        const QByteArray text = (plain ? status.shortStatusMsg() : status.fullStatusMsg()).toUtf8();
        appendToLogFile(timeStamp() + text + '\n');
        // The console tells conditions; what a plug-in or thread reports in passing is the log
        // file's, unless the console is all there is.
        if (!plain)
            writeConsoleLine(' ' + text);
        else if (noGui)
            writeConsoleLine(text);
    }
    if (noGui)
        return;
    MvGuiMainWindowBase* window = theMainWindow;
    if ((destination & RkAppStatus::DestHelpPanel) && window)
        window->displayHelpText(status.shortStatusMsg(), kHelpSeconds);
    if (destination & RkAppStatus::DestMessageBox) {
        if (window)
            showStatusDialog(window, status);
        else
            showStatusBox(nullptr, status);
    }
}
