#pragma once

#include "rkappstatus.h"

class MvGuiMainWindowBase;

// The process's log writer, installed as RkAppStatus::theLogCB: errlog.txt and standard output,
// the tool bar's help panel and message boxes by the status's destination bits. Any thread.
void writeStatusLog(RkAppStatus status);

// Process-wide state the writer reads; written once during start-up (null/false at first).
void setStatusLogMainWindow(MvGuiMainWindowBase* window);
MvGuiMainWindowBase* statusLogMainWindow();
void setNoGuiMode(bool noGui);
bool isNoGuiMode();
