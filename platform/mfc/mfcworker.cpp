/*
 * Runs a plain function on a new thread by wrapping it in a CWinThread whose Run calls it.
 */
#include "mfcworker.h"


namespace {

class CWorkerWinThread : public CWinThread
{
public:
    CWorkerWinThread(AFX_THREADPROC function, LPVOID parameter) : m_function(function), m_parameter(parameter) {}
    BOOL InitInstance() override { return TRUE; }
    int Run() override { return int(m_function(m_parameter)); }

private:
    AFX_THREADPROC m_function;
    LPVOID m_parameter;
};

} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority, UINT stackSize, DWORD flags)
{
    if (!function)
        return nullptr;
    auto* thread = new CWorkerWinThread(function, parameter);
    // Creation is always suspended so that the priority is set before the function starts; a
    // caller who asked for suspension resumes it later.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize)) {
        // No thread exists to delete the object here.
        delete thread;
        return nullptr;
    }
    SetThreadPriority(thread->m_hThread, priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}
