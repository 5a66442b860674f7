#pragma once

// A worker thread at a stored priority (default highest); stop wakes it until it has ended.
#include "win32.h"

#include <atomic>

class CVhpdThread
{
public:
    CVhpdThread() = default;
    virtual ~CVhpdThread();
    virtual void onStart() {}
    virtual void onExit() {}
    virtual void run() = 0;
    virtual void wake() = 0;

    // 0 when a thread exists; 1 when created.
    int start();
    // Created suspended, given the priority, resumed: 1 when resumed.
    int startWithPriority(int priority);
    // 1 when the thread has ended or none existed, 0 when a wait failed.
    int stop();
    bool stopRequested() const { return mStop; }
    DWORD threadId() const { return mThreadId; }

    int mPriority = THREAD_PRIORITY_HIGHEST;

protected:
    std::atomic<HANDLE> mThread{nullptr};
    DWORD mThreadId = 0;
    std::atomic<bool> mStop{false};
    HANDLE mWindow = nullptr;

private:
    static DWORD threadProc(LPVOID self);
};
