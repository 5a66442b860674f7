#pragma once

// Worker threads of the MFC stand-in: AfxBeginThread with a thread function.
#include "mfcthread.h"
#include "win32thread.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

// Runs function(parameter) on a new thread; the result is its exit code. The object deletes itself
// at the end unless the caller clears m_bAutoDelete (start suspended to do so safely). Null when
// the thread cannot be made.
CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority = 0, UINT stackSize = 0,
                           DWORD flags = 0);
