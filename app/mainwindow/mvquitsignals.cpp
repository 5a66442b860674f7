#include "mvquitsignals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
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

// A modal dialog's own event loop must unwind before the window closes: the code after its exec()
// still runs and would find the devices already released. So the dialogs are answered first and
// the window closes from the loop that opened the first of them. Without a window (a second
// instance behind its box) answering the box is all it takes.
void closeAfterModals(QPointer<QWidget> target, int level, int tries)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        const int outside = qMin(level, QThread::currentThread()->loopLevel() - 1);
        QTimer::singleShot(0, [target, outside] { closeAfterModals(target, outside, 0); });
        return;
    }
    // A dialog opened without its own loop never lowers the level; a second later it closes anyway.
    if (QThread::currentThread()->loopLevel() > level && tries < 100) {
        QTimer::singleShot(10, [target, level, tries] { closeAfterModals(target, level, tries + 1); });
        return;
    }
    if (target)
        target->close();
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
        while (::read(thePipe[0], buffer, sizeof buffer) > 0) {
        }
        closeAfterModals(target, QThread::currentThread()->loopLevel(), 0);
    });
}

void removeQuitSignalHandlers()
{
    // The handler and the pipe stay to the end: a late signal is swallowed, not fatal.
    delete theNotifier;
    theNotifier = nullptr;
}
