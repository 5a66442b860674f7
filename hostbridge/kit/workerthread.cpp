#include "workerthread.h"

#include "win32.h"

namespace {

DWORD emptyThread(LPVOID) { return 0; }

void closeAndForget(std::atomic<HANDLE>& handle)
{
    if (HANDLE h = handle.exchange(nullptr))
        CloseHandle(h);
}

} // namespace

CWorkerThread::~CWorkerThread() { Stop(false); }

DWORD CWorkerThread::Start(ThreadFunction function, void* owner, int priority, int, SIZE_T stackSize, bool useEmpty)
{
    Stop(false);
    m_owner = owner;
    for (std::atomic<HANDLE>* handle : {&m_thread, &m_ended, &m_stop, &m_wake, &m_pauseRequest, &m_pauseAcknowledge})
        *handle = nullptr;
    m_priority = priority;
    m_empty = useEmpty;
    m_function = useEmpty ? emptyThread : function;
    if (!m_function || !m_owner)
        return 0;
    for (std::atomic<HANDLE>* event : {&m_stop, &m_ended, &m_wake, &m_pauseRequest, &m_pauseAcknowledge}) {
        *event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!event->load())
            return 0;
    }
    m_thread = CreateThread(nullptr, stackSize, m_function, this, CREATE_SUSPENDED, nullptr);
    if (!m_thread)
        return 0;
    m_running = true;
    SetThreadPriority(m_thread, m_priority);
    return ResumeThread(m_thread);
}

void CWorkerThread::Stop(bool force)
{
    if (m_thread) {
        SetEvent(m_wake);
        SetEvent(m_stop);
        const bool timedOut = !force && WaitForSingleObject(m_ended, 8000) == WAIT_TIMEOUT;
        if (force || timedOut) {
            DWORD code = 0;
            GetExitCodeThread(m_thread, &code);
            TerminateThread(m_thread, code);
        }
        SetEnded();
    }
    for (std::atomic<HANDLE>* handle : {&m_stop, &m_ended, &m_wake, &m_pauseRequest, &m_pauseAcknowledge, &m_thread})
        closeAndForget(*handle);
    m_running = false;
}

bool CWorkerThread::IsStopRequested()
{
    HANDLE stop = m_stop;
    return stop && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0;
}

void CWorkerThread::SetEnded()
{
    if (HANDLE ended = m_ended)
        SetEvent(ended); // a closed handle finds nothing
    m_running = false;
}

void CWorkerThread::Wake()
{
    if (m_wake)
        SetEvent(m_wake);
}

void CWorkerThread::WaitForWake()
{
    HANDLE events[2] = {m_wake, m_stop};
    if (events[0] && events[1])
        WaitForMultipleObjects(2, events, FALSE, INFINITE);
}

void CWorkerThread::WaitEnded(DWORD milliseconds)
{
    if (HANDLE ended = m_ended)
        WaitForSingleObject(ended, milliseconds);
}

void CWorkerThread::CheckPause()
{
    HANDLE request = m_pauseRequest, acknowledge = m_pauseAcknowledge;
    if (!request || !acknowledge || WaitForSingleObject(request, 1) != WAIT_OBJECT_0)
        return;
    SetEvent(acknowledge);
    WaitForSingleObject(request, INFINITE);
    SetEvent(acknowledge);
}

void CWorkerThread::Pause()
{
    HANDLE request = m_pauseRequest, acknowledge = m_pauseAcknowledge;
    if (!request || !acknowledge)
        return;
    SetEvent(request);
    WaitForSingleObject(acknowledge, INFINITE);
}

void CWorkerThread::Suspend()
{
    if (HANDLE thread = m_thread)
        SuspendThread(thread);
}

void CWorkerThread::Resume()
{
    if (HANDLE thread = m_thread)
        ResumeThread(thread);
}
