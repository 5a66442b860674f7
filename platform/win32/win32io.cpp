/*
 * Routes device file calls to registered device objects and carries their results back.
 * CreateFileA picks an opener by path prefix and wraps its device in a FileObject; DeviceIoControl
 * turns each call into an IoRequest, which the device completes at once or later. The result
 * travels through the request for a synchronous caller, and through the OVERLAPPED and its event
 * for an asynchronous one. Completion happens once per request, so a device and a cancellation may
 * race.
 */
#include "win32device.h"
#include "win32object.h"
#include "win32sync.h"

#include <strings.h>

#include <algorithm>
#include <map>

namespace win32 {

namespace {
// Collection hooks by the issuer's OVERLAPPED: the request object may be gone when it collects.
std::mutex g_collectedMutex;
std::map<const OVERLAPPED*, std::function<void()>>& collectedHooks()
{
    static auto* map = new std::map<const OVERLAPPED*, std::function<void()>>;
    return *map;
}

// Removes the hook before calling it, so it runs once per registration. The call is made without
// the lock, because the hook may complete or register further requests that need it.
void runCollectedHook(const OVERLAPPED* overlapped)
{
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(g_collectedMutex);
        auto it = collectedHooks().find(overlapped);
        if (it == collectedHooks().end())
            return;
        fn = std::move(it->second);
        collectedHooks().erase(it);
    }
    fn();
}
} // namespace

// The input is copied, so the caller's buffer may change afterwards. The output is kept as a
// pointer and must stay valid until completion. A null buffer counts as size 0.
IoRequest::IoRequest(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, OVERLAPPED* overlapped)
    : m_code(code),
      m_in(static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + (in ? inSize : 0)),
      m_out(static_cast<uint8_t*>(out)),
      m_outSize(out ? outSize : 0),
      m_overlapped(overlapped)
{
    if (overlapped) {
        {
            // A hook of an earlier request on this OVERLAPPED that was never collected.
            std::lock_guard<std::mutex> lock(g_collectedMutex);
            collectedHooks().erase(overlapped);
        }
        overlapped->Internal = ERROR_IO_PENDING;
        overlapped->InternalHigh = 0;
        m_event = findHandleAs<Waitable>(overlapped->hEvent);
        // Clears a signal left by an earlier request, which would otherwise look like the
        // completion of this one.
        if (m_event)
            m_event->reset();
    }
}

// The mutex is held while fill runs, so a cancellation waits and then finds the request done. For
// the same reason fill must not complete this request itself: that would deadlock.
bool IoRequest::completeWith(const std::function<DWORD(uint8_t*, DWORD, DWORD&)>& fill)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_done)
        return false;
    DWORD bytes = 0;
    const DWORD status = fill(m_out, m_outSize, bytes);
    m_status = status;
    // A count beyond the buffer is cut: 100 bytes reported for a 64-byte buffer become 64.
    m_bytes = std::min(bytes, m_outSize);
    if (m_overlapped) {
        // The byte count goes first, then the status with release order. GetOverlappedResult loads
        // the status with acquire order, so once it sees the request finished, the count and the
        // output are visible too.
        m_overlapped->InternalHigh = m_bytes;
        __atomic_store_n(&m_overlapped->Internal, static_cast<ULONG_PTR>(status), __ATOMIC_RELEASE);
    }
    m_done = true;
    lock.unlock();
    m_cv.notify_all();
    // Signalled last, so a thread woken by the event finds the status already stored.
    if (m_event)
        m_event->set();
    return true;
}

bool IoRequest::complete(DWORD status, DWORD bytes)
{
    return completeWith([&](uint8_t*, DWORD, DWORD& b) { b = bytes; return status; });
}

void IoRequest::whenCollected(std::function<void()> fn)
{
    if (!m_overlapped) {
        fn();
        return;
    }
    std::lock_guard<std::mutex> lock(g_collectedMutex);
    collectedHooks()[m_overlapped] = std::move(fn);
}

void IoRequest::waitDone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate covers a request that was completed before the wait began.
    m_cv.wait(lock, [this] { return m_done.load(); });
}

namespace {

std::mutex g_openersMutex;
std::map<std::string, DeviceOpener>& openers()
{
    static auto* map = new std::map<std::string, DeviceOpener>;
    return *map;
}

class FileObject : public Object
{
public:
    explicit FileObject(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

    // Drops finished requests as new ones arrive, so the list does not grow with every call on a
    // long-lived handle.
    void track(const std::shared_ptr<IoRequest>& request)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [](const std::shared_ptr<IoRequest>& r) { return r->isDone(); }),
                        m_pending.end());
        m_pending.push_back(request);
    }

    void cancelAll()
    {
        std::vector<std::shared_ptr<IoRequest>> pending;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Takes the list out under the lock and completes the requests after releasing it, so
            // the file's mutex is not held while waiting for a fill in progress. Requests already
            // done ignore the call.
            pending.swap(m_pending);
        }
        for (auto& r : pending)
            r->complete(ERROR_OPERATION_ABORTED);
    }

    void onClose() override
    {
        cancelAll();
        m_device->closed();
    }

    std::shared_ptr<Device> m_device;

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<IoRequest>> m_pending;
};

} // namespace

void registerDeviceOpener(const std::string& prefix, DeviceOpener opener)
{
    std::lock_guard<std::mutex> lock(g_openersMutex);
    openers()[prefix] = std::move(opener);
}

} // namespace win32

HANDLE CreateFileA(LPCSTR path, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE)
{
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string p(path);
    win32::DeviceOpener opener;
    {
        std::lock_guard<std::mutex> lock(win32::g_openersMutex);
        size_t best = 0;
        for (const auto& [prefix, fn] : win32::openers()) {
            // The longest matching prefix wins: for path "dev10", "dev1" beats "dev" whatever the
            // order in the map. An empty prefix cannot match, as best starts at 0.
            if (prefix.size() > best && p.size() >= prefix.size()
                && strncasecmp(p.c_str(), prefix.c_str(), prefix.size()) == 0) {
                best = prefix.size();
                // Copied so that the opener runs after the lock is released and may itself
                // register openers.
                opener = fn;
            }
        }
    }
    DWORD error = ERROR_FILE_NOT_FOUND;
    std::shared_ptr<win32::Device> device = opener ? opener(p, error) : nullptr;
    if (!device) {
        // An opener that returns null but sets error to 0 still yields a real error code.
        SetLastError(error ? error : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return win32::addHandle(std::make_shared<win32::FileObject>(std::move(device)));
}

BOOL DeviceIoControl(HANDLE handle, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                     DWORD* bytesReturned, OVERLAPPED* overlapped)
{
    auto file = win32::findHandleAs<win32::FileObject>(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto request = std::make_shared<win32::IoRequest>(code, in, inSize, out, outSize, overlapped);
    // Tracked before the device sees it, so a CancelIo from another thread reaches it even while
    // ioControl is running.
    file->track(request);
    file->m_device->ioControl(request);
    // Still pending means two things: an asynchronous caller gets FALSE with ERROR_IO_PENDING and
    // bytesReturned untouched, while a synchronous one blocks here. A request completed inside
    // ioControl skips both and returns its result directly.
    if (!request->isDone()) {
        if (overlapped) {
            SetLastError(ERROR_IO_PENDING);
            return FALSE;
        }
        request->waitDone();
    }
    if (bytesReturned)
        *bytesReturned = request->bytes();
    if (request->status() != 0) {
        SetLastError(request->status());
        return FALSE;
    }
    return TRUE;
}

BOOL GetOverlappedResult(HANDLE handle, OVERLAPPED* overlapped, DWORD* bytes, BOOL wait)
{
    if (!overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (__atomic_load_n(&overlapped->Internal, __ATOMIC_ACQUIRE) == ERROR_IO_PENDING) {
        if (!wait) {
            SetLastError(ERROR_IO_INCOMPLETE);
            return FALSE;
        }
        // The event may have been consumed by the caller's own wait: poll the status word then.
        while (__atomic_load_n(&overlapped->Internal, __ATOMIC_ACQUIRE) == ERROR_IO_PENDING)
            WaitForSingleObject(overlapped->hEvent, 1);
    }
    (void)handle;
    if (bytes)
        *bytes = static_cast<DWORD>(overlapped->InternalHigh);
    const DWORD status = static_cast<DWORD>(overlapped->Internal);
    // Runs after the count and status have been read, since the hook may lead to the OVERLAPPED
    // being used again. It runs for failed and cancelled requests as well.
    win32::runCollectedHook(overlapped);
    if (status != 0) {
        SetLastError(status);
        return FALSE;
    }
    return TRUE;
}

BOOL CancelIo(HANDLE handle)
{
    auto file = win32::findHandleAs<win32::FileObject>(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    file->cancelAll();
    return TRUE;
}
