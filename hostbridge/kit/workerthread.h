#pragma once

// A worker thread with stop, wake and pause handshakes over auto-reset events. The owning thread
// calls Start, Stop, Pause and Wake; the worker polls IsStopRequested, calls CheckPause or
// WaitForWake at its own pace and SetEnded as its last step.
#include "win32types.h"

#include <atomic>
#include <string>

class CWorkerThread
{
public:
    using ThreadFunction = DWORD (*)(LPVOID);

    CWorkerThread() = default;
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // The thread gets this object as its argument; 0 on failure.
    DWORD Start(ThreadFunction function, void* owner, int priority, int unused, SIZE_T stackSize, bool useEmpty);
    void Stop(bool force);
    bool IsStopRequested();
    void SetEnded();
    void* GetOwner() const { return m_owner; }
    bool IsRunning() const { return m_running; }
    void Wake();
    void WaitForWake();
    void WaitEnded(DWORD milliseconds);
    HANDLE GetStopEvent() const { return m_stop; }
    void CheckPause();
    void Pause();
    void Suspend();
    void Resume();
    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }

private:
    void* m_owner = nullptr;
    ThreadFunction m_function = nullptr;
    int m_priority = 0;
    // Atomic: an abandoned thread may still read them while Stop clears them.
    std::atomic<HANDLE> m_thread{nullptr};
    std::atomic<HANDLE> m_ended{nullptr};
    std::atomic<HANDLE> m_stop{nullptr};
    std::atomic<HANDLE> m_wake{nullptr};
    std::atomic<HANDLE> m_pauseRequest{nullptr};
    std::atomic<HANDLE> m_pauseAcknowledge{nullptr};
    std::atomic<bool> m_running{false};
    bool m_empty = false;
    std::string m_name;
};
