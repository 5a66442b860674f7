#pragma once

class MvGuiMainWindow;

// SIGTERM and SIGINT end the session as a session end or a service stop needs it: nobody is asked.
// Open modal dialogs are answered (and any that opens afterwards), a recording is stopped and its
// file closed, the close routine runs (the saver writes what is queued) and the session is stored.
// The handler only writes a byte to a pipe; a socket notifier in the GUI thread reads it. From the
// first signal on the end is bounded: a process still running after the bound says so on standard
// error and ends with status 1, leaving its working profile for the next start.
//
// catchQuitSignals installs the handler at the very start, so a signal during start-up waits in
// the pipe. installQuitSignalHandlers adds the notifier once the application object exists; with
// no window the signals only answer dialogs, and quitSignalReceived (which also takes a signal
// still waiting in the pipe) tells the start to end; called with the window, they close it.
// removeQuitSignalHandlers drops the notifier before the application object goes, after which a
// signal is swallowed.
void catchQuitSignals();
void installQuitSignalHandlers(MvGuiMainWindow* window);
bool quitSignalReceived();
void removeQuitSignalHandlers();
