#include "win32thread.h"
#include "win32object.h"
#include "win32sync.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

class ThreadObject : public win32::Waitable
{
public:
    ThreadObject() : Waitable(true) {}
    ~ThreadObject() override
    {
        if (!m_thread.joinable())
            return;
        // The last holder may be the thread itself, ending.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    std::thread m_thread;
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    int m_suspendCount = 0;
    std::atomic<int> m_priority{THREAD_PRIORITY_NORMAL};
    std::atomic<DWORD> m_exitCode{STILL_ACTIVE};
    std::atomic<DWORD> m_id{0};
    pthread_t m_native{}; // written by the thread itself before m_running
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_abandoned{false};
};

// A plain pointer to the running thread's own reference: a thread_local with a destructor would
// register it at the thread's first touch under the loader's lock, and a thread starting while
// a library is being unloaded (whose destructors wait for that thread) would then never run.
thread_local const std::shared_ptr<ThreadObject>* t_current = nullptr;

HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

void applyPriority(pthread_t thread, int priority)
{
    sched_param param{};
    if (priority >= THREAD_PRIORITY_ABOVE_NORMAL) {
        param.sched_priority = priority >= THREAD_PRIORITY_HIGHEST ? 2 : 1;
        pthread_setschedparam(thread, SCHED_FIFO, &param); // refused without the right: kept as is
    } else {
        pthread_setschedparam(thread, SCHED_OTHER, &param);
    }
}

std::shared_ptr<ThreadObject> threadFor(HANDLE handle)
{
    if (handle == kCurrentThread)
        return t_current ? *t_current : nullptr;
    return win32::findHandleAs<ThreadObject>(handle);
}

std::shared_ptr<ThreadObject> threadOrError(HANDLE handle)
{
    auto object = threadFor(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, DWORD* threadId)
{
    auto object = std::make_shared<ThreadObject>();
    object->m_suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
    std::atomic<bool> idKnown{false};
    object->m_thread = std::thread([object, start, parameter, &idKnown]() mutable {
        object->m_id = static_cast<DWORD>(gettid());
        idKnown = true;
        {
            std::unique_lock<std::mutex> lock(object->m_gateMutex);
            object->m_gate.wait(lock, [&] { return object->m_suspendCount == 0; });
        }
        if (object->m_abandoned) // terminated before it ever ran
            return;
        object->m_native = pthread_self();
        object->m_running = true;
        applyPriority(pthread_self(), object->m_priority);
        t_current = &object;
        const DWORD code = start(parameter);
        if (!object->m_abandoned) {
            object->m_exitCode = code;
            object->m_running = false;
            object->set();
        }
        t_current = nullptr;
        object.reset();
    });
    while (!idKnown)
        std::this_thread::yield();
    if (threadId)
        *threadId = object->m_id;
    return win32::addHandle(object);
}

DWORD ResumeThread(HANDLE handle)
{
    auto object = threadOrError(handle);
    if (!object)
        return 0xFFFFFFFFu;
    std::lock_guard<std::mutex> lock(object->m_gateMutex);
    const int previous = object->m_suspendCount;
    if (previous > 0 && --object->m_suspendCount == 0)
        object->m_gate.notify_all();
    return static_cast<DWORD>(previous);
}

BOOL SetThreadPriority(HANDLE handle, int priority)
{
    if (handle == kCurrentThread && !t_current) {
        applyPriority(pthread_self(), priority);
        return TRUE;
    }
    auto object = threadFor(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->m_priority = priority;
    if (t_current && object == *t_current)
        applyPriority(pthread_self(), priority);
    else if (object->m_running)
        applyPriority(object->m_native, priority);
    return TRUE;
}

int GetThreadPriority(HANDLE handle)
{
    auto object = threadFor(handle);
    return object ? object->m_priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode)
{
    auto object = threadFor(handle);
    if (!object || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = object->m_exitCode;
    return TRUE;
}

HANDLE GetCurrentThread() { return kCurrentThread; }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

BOOL TerminateThread(HANDLE handle, DWORD exitCode)
{
    auto object = threadOrError(handle);
    if (!object)
        return FALSE;
    // No thread can be killed safely: it is reported ended and left to run out on its own.
    if (object->m_abandoned.exchange(true))
        return TRUE;
    object->m_exitCode = exitCode;
    object->m_running = false;
    {
        std::lock_guard<std::mutex> lock(object->m_gateMutex);
        if (object->m_thread.joinable() && object->m_thread.get_id() != std::this_thread::get_id())
            object->m_thread.detach();
        object->m_suspendCount = 0;
        object->m_gate.notify_all();
    }
    object->set();
    return TRUE;
}

DWORD SuspendThread(HANDLE handle)
{
    auto object = threadOrError(handle);
    if (!object)
        return 0xFFFFFFFFu;
    std::lock_guard<std::mutex> lock(object->m_gateMutex);
    // A running thread cannot be stopped where it stands; only one not yet started counts up.
    if (object->m_suspendCount == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFFu;
    }
    return static_cast<DWORD>(object->m_suspendCount++);
}
