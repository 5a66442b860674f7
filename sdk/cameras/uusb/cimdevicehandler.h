#pragma once

#include "cimaddonhandler.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class PollThread;
class UUsbCameraIf;

// The one device handler of the process, shared by the USB camera-class libraries: lists the
// attached USB devices, keeps up to eight camera families and polls for cameras coming and going.
// A handle is a family's index.
class CimDeviceHandler
{
public:
    static constexpr uint32_t kMaxHandlers = 8;
    static constexpr int32_t kMaxDevices = 16;

    CimDeviceHandler();
    ~CimDeviceHandler();
    static CimDeviceHandler* instance();

    int32_t createDeviceLister();
    int32_t addAddonHandler(const CimDeviceDescription& description, int32_t* handle, int32_t handlerId);
    int32_t setAddonEventCallback(int32_t handle, CimAddonEventCallback callback, void* userData);
    int32_t listHandlerDevices(int32_t handle, CameraGuidList& list);
    int32_t listHandlerCameras(int32_t handle, ConnectedCameraList& list);
    int32_t listAllDevices(CameraGuidList& list);
    // Lists the attached devices again and hands each to every family.
    int32_t refreshDevices();
    // Starts the poll thread once; 0 when it runs already.
    int32_t startPolling();

    static int32_t pollDevices(int32_t classIndex, ConnectedCameraList* list);
    static void onDeviceEvent(const ConnectedCameraEntry* camera, int32_t classIndex, int32_t event, void* context);

private:
    int32_t checkHandle(int32_t handle);

    std::recursive_mutex m_lock;
    std::array<std::unique_ptr<CimAddonHandler>, kMaxHandlers> m_handlers;
    // Grows only after the handler it publishes is stored: the poll thread reads without the lock.
    std::atomic<uint32_t> m_count{0};
    UUsbCameraIf* m_lister = nullptr;
    std::unique_ptr<PollThread> m_poll;
};
