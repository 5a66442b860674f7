#include "firecamvmanager.h"
#include "firetrace.h"
#include "secndadmin.h"
#include "setupapiloader.h"
#include "usbcamvadmin.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace {
// Constructed when the library loads, destroyed when it unloads.
FireCamVManager g_manager;
}

FireCamVManager& fireCamVManager() { return g_manager; }

FireCamVManager::FireCamVManager()
{
    // Module attach: the library holding the transport answers to its Windows name.
    win32RegisterModuleName("FireCamV.dll", reinterpret_cast<const void*>(&fireCamVManager));
    mInstance = GetModuleHandleA("FireCamV.dll");
    mReady = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    InitializeCriticalSection(&mCallbackLock);
    mOs.dwOSVersionInfoSize = sizeof mOs;
    GetVersionExA(&mOs);
    // The version record: the file's date; there is no version resource here (result 7).
    char file[4096] = {};
    if (GetModuleFileNameA(GetModuleHandleA("FireCamV.DLL"), file, sizeof file)) {
        struct stat st{};
        if (stat(file, &st) == 0) {
            struct tm t{};
            localtime_r(&st.st_mtime, &t);
            mVersion.year = uint16_t(t.tm_year + 1900);
            mVersion.month = uint16_t(t.tm_mon + 1);
            mVersion.day = uint16_t(t.tm_mday);
        }
    }
    mVersion.result = 7;
    LoadLibraryA("powrprof.dll"); // kept loaded, as the power-profile library is
    // Objects the unload's cleanup uses, made now so that they are destroyed after the manager.
    SetupApiLoader::instance();
    usbCamVAdminObject();
}

FireCamVManager::~FireCamVManager()
{
    // A host that exits without FireC_Exit: the threads end before the objects they use go.
    // The power mode is left as it is.
    if (mThreadRunning)
        stopNotificationThread();
    for (DevAdmin* admin : mAdmins)
        if (admin)
            admin->FinalizeDevices();
    mAdmins[0] = mAdmins[1] = nullptr;
    destroySecndAdmin();
    mCallbacks.clear();
    DeleteCriticalSection(&mCallbackLock);
    if (mReady)
        CloseHandle(mReady);
    if (mThread)
        CloseHandle(mThread);
}

DevAdmin* FireCamVManager::owner(uint64_t nodeId)
{
    for (DevAdmin* admin : mAdmins)
        if (admin)
            if (DevAdmin* o = admin->IsConnected(nodeId))
                return o;
    return nullptr;
}

void FireCamVManager::createAdministrations()
{
    if (!mAdmins[0]) {
        mAdmins[0] = &getSecndAdmin();
        mAdmins[1] = getUsbCamVAdmin();
    }
}

void FireCamVManager::readRegistry(bool withCallback)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VeltronaLab\\FireCamV", 0, KEY_READ, &key) != ERROR_SUCCESS)
        key = nullptr;
    auto read = [&](const char* name, DWORD* value) {
        DWORD size = sizeof *value, type = 0;
        return key && RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
    };
    if (!mReportsRead) {
        DWORD bits = 0;
        const bool exists = read("REPORTS", &bits);
        mReportsRead = true;
        if (exists) {
            mReportBits = bits;
            FIRE_TRACE(reports(), "reportbits=%8.8X\n", mReportBits);
            for (DevAdmin* admin : mAdmins)
                if (admin)
                    admin->SetReportBits(mReportBits);
            FIRE_TRACE(withCallback && reports(), "Devicenotification-Thread running, ThreadID=0x%8.8X\n", mThreadId);
        }
    }
    DWORD mode = 0;
    if (read("XFERMODE", &mode))
        for (DevAdmin* admin : mAdmins)
            if (admin)
                admin->SetTransferMode(mode);
    if (key)
        RegCloseKey(key);
}

void FireCamVManager::notify(unsigned status, uint64_t nodeId)
{
    EnterCriticalSection(&mCallbackLock);
    for (const auto& [callback, context] : mCallbacks)
        callback(status, context, 0, 0, nodeId);
    LeaveCriticalSection(&mCallbackLock);
}

int FireCamVManager::deviceCount()
{
    int n = 0;
    for (DevAdmin* admin : mAdmins)
        if (admin)
            n += admin->GetDeviceCount();
    return n;
}

int FireCamVManager::connect(uint64_t nodeId, MessageHandler handler, void* argument, bool loader)
{
    int result = 13;
    for (DevAdmin* admin : mAdmins) {
        if (!admin)
            continue;
        GUID cls{};
        if (admin->CanHandle(nodeId, &cls) == 1) {
            result = admin->ConnectCamera(nodeId, handler, argument, loader, &cls);
            break;
        }
    }
    if (deviceCount() == 1)
        enterAcquisitionPowerMode();
    return result;
}

int FireCamVManager::exit()
{
    EnterCriticalSection(&mCallbackLock);
    mCallbacks.clear();
    LeaveCriticalSection(&mCallbackLock);
    stopNotificationThread();
    for (DevAdmin* admin : mAdmins)
        if (admin)
            admin->FinalizeDevices();
    mAdmins[0] = mAdmins[1] = nullptr;
    restorePowerMode();
    return 0;
}
