#pragma once

// Threads created running or suspended, their priorities, exit codes and ids (kernel ids).
#include "win32types.h"

struct SECURITY_ATTRIBUTES;
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

#define CREATE_SUSPENDED 0x4u
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, DWORD* threadId);
// Returns the previous suspend count.
DWORD ResumeThread(HANDLE thread);
// Abandons the thread: reported ended with the exit code at once, left to run out detached.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);
// Counts up only on a thread created suspended and not yet resumed; a running thread: fails.
DWORD SuspendThread(HANDLE thread);
// "Highest" and "above normal" ask for real-time scheduling; refused, the thread keeps its
// priority and the call still succeeds.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
// A pseudo handle meaning the calling thread; it needs no closing.
HANDLE GetCurrentThread();
DWORD GetCurrentThreadId();
