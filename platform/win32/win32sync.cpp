#include "win32sync.h"
#include "win32object.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace win32 {

void Waitable::set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signalled = true;
    }
    if (m_manual)
        m_cv.notify_all();
    else
        m_cv.notify_one();
}

void Waitable::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

bool Waitable::wait(DWORD milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (milliseconds == INFINITE)
        m_cv.wait(lock, [this] { return m_signalled; });
    else if (!m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_signalled; }))
        return false;
    if (!m_manual)
        m_signalled = false;
    return true;
}

namespace {
struct HandleTable
{
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = 0x100;
};
HandleTable& table()
{
    static HandleTable* t = new HandleTable; // outlives every static destructor that closes handles
    return *t;
}
} // namespace

HANDLE addHandle(std::shared_ptr<Object> object)
{
    HandleTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const uintptr_t value = t.next;
    t.next += 4;
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<Object> findHandle(HANDLE handle)
{
    HandleTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

std::shared_ptr<Object> takeHandle(HANDLE handle)
{
    HandleTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end())
        return nullptr;
    std::shared_ptr<Object> object = std::move(it->second);
    t.objects.erase(it);
    return object;
}

} // namespace win32

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<win32::Object> object = win32::takeHandle(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->onClose();
    return TRUE;
}

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCSTR)
{
    return win32::addHandle(std::make_shared<win32::Waitable>(manualReset != 0, initialState != 0));
}

namespace {
std::shared_ptr<win32::Waitable> event(HANDLE handle)
{
    auto waitable = win32::findHandleAs<win32::Waitable>(handle);
    if (!waitable)
        SetLastError(ERROR_INVALID_HANDLE);
    return waitable;
}
} // namespace

BOOL SetEvent(HANDLE handle)
{
    auto e = event(handle);
    if (!e)
        return FALSE;
    e->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto e = event(handle);
    if (!e)
        return FALSE;
    e->reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto w = event(handle);
    if (!w)
        return WAIT_FAILED;
    return w->wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD SignalObjectAndWait(HANDLE toSignal, HANDLE toWaitOn, DWORD milliseconds, BOOL)
{
    auto s = event(toSignal);
    auto w = event(toWaitOn);
    if (!s || !w)
        return WAIT_FAILED;
    s->set();
    return w->wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (waitAll || count == 0 || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<win32::Waitable>> objects;
    for (DWORD i = 0; i < count; ++i) {
        objects.push_back(event(handles[i]));
        if (!objects.back())
            return WAIT_FAILED;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->wait(0))
                return WAIT_OBJECT_0 + i;
        }
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline)
            return WAIT_TIMEOUT;
        // Objects have no shared signal to sleep on: look again after a short real pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void InitializeCriticalSection(CRITICAL_SECTION* section)
{
    section->impl = new std::recursive_mutex;
}

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    delete static_cast<std::recursive_mutex*>(section->impl);
    section->impl = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    static_cast<std::recursive_mutex*>(section->impl)->lock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section)
{
    return static_cast<std::recursive_mutex*>(section->impl)->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    static_cast<std::recursive_mutex*>(section->impl)->unlock();
}
