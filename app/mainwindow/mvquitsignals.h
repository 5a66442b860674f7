#pragma once

class QWidget;

// SIGTERM and SIGINT close the window through its normal close routine, as Quit does, after
// answering any open modal dialog. The handler only writes a byte to a pipe; a socket notifier
// in the GUI thread reads it. catchQuitSignals installs the handler as soon as the application
// object exists, so a signal during start-up waits in the pipe; installQuitSignalHandlers adds
// the notifier (with no window it only answers the dialogs); removeQuitSignalHandlers drops it
// before the application object goes, after which a signal is swallowed.
void catchQuitSignals();
void installQuitSignalHandlers(QWidget* window);
void removeQuitSignalHandlers();
