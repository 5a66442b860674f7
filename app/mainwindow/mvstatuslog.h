#pragma once

#include "rkappstatus.h"

#include <QByteArray>

class MvGuiMainWindowBase;

// The process's log writer, installed as RkAppStatus::theLogCB: errlog.txt, standard output, the
// tool bar's help panel and message boxes by the status's destination bits. Plain messages stay in
// errlog.txt unless there is no window. Any thread.
void writeStatusLog(RkAppStatus status);
// A line the console shows whatever the mode, such as the session's banners.
void writeConsoleLine(const QByteArray& line);

// Process-wide state the writer reads; written once during start-up (null/false at first).
void setStatusLogMainWindow(MvGuiMainWindowBase* window);
MvGuiMainWindowBase* statusLogMainWindow();
void setNoGuiMode(bool noGui);
bool isNoGuiMode();
