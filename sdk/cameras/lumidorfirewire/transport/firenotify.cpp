#include "devicechange.h"
#include "fireids.h"
#include "firecamvmanager.h"
#include "firetrace.h"
#include "interfaceclasses.h"

#include <cinttypes>
#include <cstring>

namespace {

LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DEVICECHANGE:
        if (auto* manager = reinterpret_cast<FireCamVManager*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            manager->OnDeviceChange(UINT(wParam), reinterpret_cast<const void*>(lParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

DWORD MyDBTWinThreadProc(LPVOID parameter)
{
    // The manager the thread was first started for.
    static FireCamVManager* const manager = static_cast<FireCamVManager*>(parameter);
    FireCamVManager& m = *manager;
    WNDCLASSA wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = m.mInstance;
    wc.lpszClassName = m.mClassName;
    if (!RegisterClassA(&wc)) {
        fireTrace("DBTWin:MyDBTWinThreadProc RegisterClass FAILED: error = 0x%08X,\n", GetLastError());
        UnregisterClassA(m.mClassName, m.mInstance);
        SetEvent(m.mReady);
        return 0;
    }
    m.mWindow = CreateWindowExA(0, m.mClassName, "", 0, -100, -100, 100, 100, nullptr, nullptr, m.mInstance, &m);
    if (!m.mWindow) {
        fireTrace("DBTWin:MyDBTWinThreadProc BREAK: hInstance=0x%p, Class=0x%p, Event=0x%p, no instance,\n", m.mInstance,
                  static_cast<const void*>(m.mClassName), m.mReady);
        UnregisterClassA(m.mClassName, m.mInstance);
        SetEvent(m.mReady);
        return 0;
    }
    EnableWindow(m.mWindow, FALSE);
    ShowWindow(m.mWindow, SW_HIDE);
    m.mNotifications.clear();
    for (const GUID& cls : kInterfaceClasses) {
        uint8_t filter[32] = {};
        auto* f = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(filter);
        f->dbcc_size = 32;
        f->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        f->dbcc_classguid = cls;
        if (HDEVNOTIFY h = RegisterDeviceNotificationA(m.mWindow, filter, DEVICE_NOTIFY_WINDOW_HANDLE))
            m.mNotifications.push_back(h);
        else
            fireTrace("DBTWin:RegisterDeviceNotification failed, errcode:%08X\n", GetLastError());
    }
    SetEvent(m.mReady);
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    UnregisterClassA(m.mClassName, m.mInstance);
    m.mWindow = nullptr;
    return DWORD(msg.wParam);
}

} // namespace

bool FireCamVManager::startNotificationThread()
{
    if (!mWindow) {
        mThreadId = 0;
        if (mThread) {
            if (WaitForSingleObject(mThread, 0) == WAIT_TIMEOUT)
                return false;
            CloseHandle(mThread);
            mThread = nullptr;
        }
        mThread = CreateThread(nullptr, 0, MyDBTWinThreadProc, this, 0, &mThreadId);
    }
    return mThread != nullptr;
}

void FireCamVManager::stopNotificationThread()
{
    if (!mThreadRunning)
        return;
    for (void* h : mNotifications)
        UnregisterDeviceNotification(h);
    mNotifications.clear();
    if (mWindow) {
        SendMessageA(mWindow, WM_CLOSE, 0, 0);
        if (mThread && WaitForSingleObject(mThread, 10000) == WAIT_OBJECT_0) {
            CloseHandle(mThread);
            mThread = nullptr;
        }
    } else if (mThread && WaitForSingleObject(mThread, 10000) == WAIT_OBJECT_0) {
        CloseHandle(mThread);
        mThread = nullptr;
    }
    mThreadRunning = false;
}

void FireCamVManager::OnDeviceChange(UINT event, const void* data)
{
    const bool t = reports();
    FIRE_TRACE(t, "OnDeviceChange(...) event=0x%X, dwData=0x%016" PRIX64 ", data%%=0x%p \n", event,
               static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data)), data);
    if (event == DBT_DEVNODES_CHANGED && data) {
        FIRE_TRACE(t, "OnDeviceChange() => OnGenEvent(0)\n");
        OnGenEvent(1, 0);
    }
    if (!data) {
        FIRE_TRACE(t, "OnDeviceChange NULL1 \n");
        return;
    }
    const auto* b = static_cast<const DEV_BROADCAST_DEVICEINTERFACE_A*>(data);
    const char* name = b->dbcc_name;
    const size_t length = b->dbcc_size > 28 ? strnlen(name, b->dbcc_size - 28) : 0;
    if (length == 0) {
        FIRE_TRACE(t, "OnDeviceChange NULL3 \n");
        return;
    }
    if (length < 5) {
        FIRE_TRACE(t, "OnDeviceChange: lname=%d => return \n", int(length));
        return;
    }
    FIRE_TRACE(t, "OnDeviceChange: lname=%d,\n", int(length));
    FIRE_TRACE(t, " OS: size= %d, Version= %d.%d (build %d), platformId=%d,\n", int(mOs.dwOSVersionInfoSize),
               int(mOs.dwMajorVersion), int(mOs.dwMinorVersion), int(mOs.dwBuildNumber), int(mOs.dwPlatformId));
    const size_t sp = strnlen(mOs.szCSDVersion, sizeof mOs.szCSDVersion);
    if (sp < sizeof mOs.szCSDVersion)
        FIRE_TRACE(t, "     len= %d, Version: %s\n", int(sp), mOs.szCSDVersion);
    else
        FIRE_TRACE(t, "     len= %d (not terminated), Version: %.128s\n", int(sp), mOs.szCSDVersion);
    uint64_t id = 0;
    if (MyGet1394GUID(name, &id, &mOs)) {
        FIRE_TRACE(t, "OnDeviceCange: 1394-DeviceGUID=%016" PRIX64 "\n", id);
        if (event == DBT_DEVICEARRIVAL)
            OnGenEvent(4, id);
        else if (event == DBT_DEVICEREMOVECOMPLETE)
            OnGenEvent(5, id);
    } else {
        fireTrace("OnDeviceChange() MyGet1394GUID failed \n");
    }
}

void FireCamVManager::OnGenEvent(unsigned status, uint64_t id)
{
    FIRE_TRACE(reports(), "OnGenEvent(status=%d,devguid=%016" PRIX64 ")\n", int(status), id);
    if (status == 0 || status == 1)
        notify(status, 0);
    else if (status == 4 || status == 5)
        notify(isKnownCameraVendor(id) ? status - 2 : status, id);
}
