#include "cvhpdthread.h"

CVhpdThread::~CVhpdThread()
{
    // Derived classes stop their thread before their members go; this only closes a handle left.
    HANDLE h = mThread.exchange(nullptr);
    if (h)
        CloseHandle(h);
}

DWORD CVhpdThread::threadProc(LPVOID self)
{
    auto* thread = static_cast<CVhpdThread*>(self);
    SetThreadPriority(GetCurrentThread(), thread->mPriority);
    thread->onStart();
    thread->run();
    thread->onExit();
    return 0;
}

int CVhpdThread::start()
{
    if (mThread)
        return 0;
    mStop = false;
    HANDLE h = CreateThread(nullptr, 0, threadProc, this, 0, &mThreadId);
    mThread = h;
    return h ? 1 : 0;
}

int CVhpdThread::startWithPriority(int priority)
{
    if (mThread)
        return 0;
    mStop = false;
    HANDLE h = CreateThread(nullptr, 0, threadProc, this, CREATE_SUSPENDED, &mThreadId);
    if (!h)
        return 0;
    mThread = h;
    SetThreadPriority(h, priority);
    return ResumeThread(h) != 0xFFFFFFFFu ? 1 : 0;
}

int CVhpdThread::stop()
{
    HANDLE h = mThread.exchange(nullptr);
    if (!h)
        return 1;
    mStop = true;
    int result = 0;
    for (;;) {
        wake();
        const DWORD r = WaitForSingleObject(h, 40);
        if (r == WAIT_OBJECT_0) {
            result = 1;
            break;
        }
        if (r != WAIT_TIMEOUT)
            break;
    }
    CloseHandle(h);
    return result;
}
