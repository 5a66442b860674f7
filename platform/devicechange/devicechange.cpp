#include "devicechange.h"
#include "win32object.h"
#include "win32sync.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

static_assert(offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name) == 28, "broadcast header");

namespace {
class Registration : public win32::Object
{
public:
    HWND window;
    GUID interfaceClass;
};

std::mutex g_mutex;
std::vector<HDEVNOTIFY>& registrations()
{
    static auto* v = new std::vector<HDEVNOTIFY>;
    return *v;
}
std::atomic<bool> g_fail{false};
} // namespace

void devicechangeFailNextRegistration() { g_fail = true; }

int devicechangeRegistrations()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(registrations().size());
}

HDEVNOTIFY RegisterDeviceNotificationA(HANDLE recipient, LPVOID filter, DWORD flags)
{
    auto* f = static_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(filter);
    if (!f || f->dbcc_size != 32 || f->dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE
        || flags != DEVICE_NOTIFY_WINDOW_HANDLE || !IsWindow(recipient) || g_fail.exchange(false)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto r = std::make_shared<Registration>();
    r->window = recipient;
    r->interfaceClass = f->dbcc_classguid;
    HDEVNOTIFY h = win32::addHandle(r);
    std::lock_guard<std::mutex> lock(g_mutex);
    registrations().push_back(h);
    return h;
}

BOOL UnregisterDeviceNotification(HDEVNOTIFY notification)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto& all = registrations();
        auto it = std::find(all.begin(), all.end(), notification);
        if (it == all.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        all.erase(it);
    }
    return CloseHandle(notification);
}

void devicechangeBroadcast(DWORD event, const GUID& interfaceClass, const char* path)
{
    std::vector<HWND> windows;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (HDEVNOTIFY h : registrations()) {
            auto r = win32::findHandleAs<Registration>(h);
            if (r && r->interfaceClass == interfaceClass
                && std::find(windows.begin(), windows.end(), r->window) == windows.end())
                windows.push_back(r->window);
        }
    }
    const size_t length = path ? strlen(path) : 0;
    std::vector<uint8_t> record(28 + length + 1, 0);
    auto* b = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(record.data());
    b->dbcc_size = DWORD(record.size());
    b->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    b->dbcc_classguid = interfaceClass;
    if (length)
        memcpy(b->dbcc_name, path, length);
    for (HWND w : windows)
        SendMessageA(w, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(b));
}
