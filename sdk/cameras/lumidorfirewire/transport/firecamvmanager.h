#pragma once

// The one object behind the FireC_ functions: the two administrations, the callback list, the
// device-notification thread and the power mode while cameras are connected.
#include "devadmin.h"
#include "win32.h"

#include <utility>
#include <vector>

class FireCamVManager
{
public:
    FireCamVManager();
    ~FireCamVManager();

    // Dispatch: the administration holding the camera, or null.
    DevAdmin* owner(uint64_t nodeId);
    void createAdministrations();
    void readRegistry(bool withCallback);
    void notify(unsigned status, uint64_t nodeId);
    int connect(uint64_t nodeId, MessageHandler handler, void* argument, bool loader);
    int deviceCount();
    int exit();

    // Device notification (its thread and window).
    bool startNotificationThread();
    void stopNotificationThread();
    int enterAcquisitionPowerMode();
    int restorePowerMode();
    void OnDeviceChange(UINT event, const void* data);
    void OnGenEvent(unsigned status, uint64_t id);
    bool reports() const { return mReportBits & 0x40000000u; }

    FireCamVManager* mSelf = this;
    HINSTANCE mInstance = nullptr;
    HANDLE mThread = nullptr;
    DWORD mThreadId = 0;
    HANDLE mReady = nullptr;
    HWND mWindow = nullptr;
    std::vector<void*> mNotifications;
    const char* mClassName = "FireCamVDBTWin";
    CRITICAL_SECTION mCallbackLock;
    uint32_t mReportBits = 0;
    bool mThreadRunning = false;
    bool mReportsRead = false;
    std::vector<std::pair<FireCCallback, void*>> mCallbacks;
    OSVERSIONINFOA mOs{};
    struct VersionRecord
    {
        uint16_t major = 0, minor = 0;
        uint16_t year = 0, month = 0, day = 0;
        char text[128] = {};
        int result = 7;
    } mVersion;
    DevAdmin* mAdmins[2] = {nullptr, nullptr};
};

FireCamVManager& fireCamVManager();
