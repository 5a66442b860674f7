/*
 * Turns SIGTERM and SIGINT into a close of the window from Qt's event loop. The signal handler
 * only writes a byte into a pipe; a notifier on the read end empties the pipe and closes the
 * window. Catching can begin before there is a window, since an early byte waits in the pipe until
 * the notifier exists.
 */
#include "mvquitsignals.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int thePipe[2] = {-1, -1};
QSocketNotifier* theNotifier = nullptr;

extern "C" void onQuitSignal(int)
{
    const char byte = 1;
    // Async-signal-safe; a full pipe already holds a pending close.
    [[maybe_unused]] const ssize_t written = ::write(thePipe[1], &byte, 1);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

void catchQuitSignals()
{
    // The handler is set only once the pipe exists, because it writes to it.
    if (thePipe[0] >= 0 || ::pipe2(thePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    setHandler(onQuitSignal);
}

void installQuitSignalHandlers(QWidget* window)
{
    catchQuitSignals();
    if (theNotifier || thePipe[0] < 0)
        return;
    theNotifier = new QSocketNotifier(thePipe[0], QSocketNotifier::Read);
    QPointer<QWidget> target(window);
    QObject::connect(theNotifier, &QSocketNotifier::activated, [target] {
        char buffer[16];
        // The pipe is emptied completely, so several signals lead to one close; being
        // non-blocking, read() ends the loop when nothing is left.
        while (::read(thePipe[0], buffer, sizeof buffer) > 0) {
        }
        if (target)
            target->close();
    });
}

void removeQuitSignalHandlers()
{
    // The handler and the pipe stay to the end: a late signal is swallowed, not fatal.
    delete theNotifier;
    theNotifier = nullptr;
}
