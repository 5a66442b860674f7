#include "mvquitsignals.h"

#include "mvguimainwindow.h"
#include "rkappstatus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough to close a recording and write a full saver queue, short enough for a session end.
constexpr unsigned kEndBoundSeconds = 10;
constexpr int kCutEndStatus = 1;
constexpr int kModalRetryMs = 10;
constexpr int kModalRetries = 100;

int thePipe[2] = {-1, -1};
volatile sig_atomic_t theBoundArmed = 0;
// Composed before any signal: the handler of the bound may only write it.
char theCutText[128];
size_t theCutLength = 0;

QSocketNotifier* theNotifier = nullptr;
QPointer<MvGuiMainWindow> theWindow;
bool theQuitReceived = false;

extern "C" void onQuitSignal(int signal)
{
    const int savedErrno = errno;
    if (!theBoundArmed) {
        theBoundArmed = 1;
        ::alarm(kEndBoundSeconds);
    }
    const char byte = char(signal);
    // Async-signal-safe; a full pipe already holds a pending end.
    [[maybe_unused]] const ssize_t written = ::write(thePipe[1], &byte, 1);
    errno = savedErrno;
}

extern "C" void onEndBoundPassed(int)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, theCutText, theCutLength);
    ::_exit(kCutEndStatus);
}

// After the signal nobody is there to answer: a modal dialog that opens is rejected once its
// own loop runs.
class LateDialogCloser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(object);
            if (dialog && dialog->isModal())
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// A modal dialog's own event loop must unwind before the window closes: the code after its exec()
// still runs and would find the devices already released. So the dialogs are answered first and
// the window closes from the loop that opened the first of them. Without a window (a box of the
// start) answering the box is all it takes.
void closeAfterModals(int level, int tries)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        const int outside = qMin(level, QThread::currentThread()->loopLevel() - 1);
        QTimer::singleShot(0, [outside] { closeAfterModals(outside, 0); });
        return;
    }
    // A dialog opened without its own loop never lowers the level; a second later it closes anyway.
    if (QThread::currentThread()->loopLevel() > level && tries < kModalRetries) {
        QTimer::singleShot(kModalRetryMs, [level, tries] { closeAfterModals(level, tries + 1); });
        return;
    }
    if (theWindow)
        theWindow->closeUnasked();
}

QString signalName(char signal)
{
    return signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
}

// Reads what waits in the pipe; true when this made the first quit signal known.
bool takeQuitSignal()
{
    char buffer[16];
    ssize_t length = 0;
    char first = 0;
    while ((length = ::read(thePipe[0], buffer, sizeof buffer)) > 0) {
        if (!first)
            first = buffer[0];
    }
    if (!first || theQuitReceived)
        return false;
    theQuitReceived = true;
    if (qApp)
        qApp->installEventFilter(new LateDialogCloser(qApp));
    RkAppStatus::logMessage(QStringLiteral("%1: the session ends").arg(signalName(first)));
    return true;
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void catchQuitSignals()
{
    if (thePipe[0] >= 0 || ::pipe2(thePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    const int length = std::snprintf(theCutText, sizeof theCutText,
                                     "The program did not end within %u s of the quit signal; it ends now.\n",
                                     kEndBoundSeconds);
    theCutLength = length > 0 ? qMin(size_t(length), sizeof theCutText - 1) : 0;
    setHandler(SIGALRM, onEndBoundPassed);
    setHandler(SIGTERM, onQuitSignal);
    setHandler(SIGINT, onQuitSignal);
}

void installQuitSignalHandlers(MvGuiMainWindow* window)
{
    catchQuitSignals();
    if (thePipe[0] < 0)
        return;
    if (!theNotifier) {
        theNotifier = new QSocketNotifier(thePipe[0], QSocketNotifier::Read);
        QObject::connect(theNotifier, &QSocketNotifier::activated, [] {
            if (takeQuitSignal())
                closeAfterModals(QThread::currentThread()->loopLevel(), 0);
        });
    }
    theWindow = window;
    // A signal that came while the window was being made closes it once the event loop runs.
    if (window && theQuitReceived)
        QTimer::singleShot(0, window, [] { closeAfterModals(QThread::currentThread()->loopLevel(), 0); });
}

bool quitSignalReceived()
{
    if (thePipe[0] >= 0)
        takeQuitSignal();
    return theQuitReceived;
}

void removeQuitSignalHandlers()
{
    // The handler and the pipe stay to the end: a late signal is swallowed, not fatal.
    delete theNotifier;
    theNotifier = nullptr;
    theWindow = nullptr;
}
