#pragma once

#include "cameras/common/cameraguid.h"
#include "cameras/common/connectedcamera.h"
#include "cimdeviceguidmapper.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// (camera entry, handler id, event, user data); events as the poll thread's: 1 arrived, 0 removed.
using CimAddonEventCallback = void (*)(const ConnectedCameraEntry* camera, int32_t handlerId, int32_t event,
                                       void* userData);

// What a camera-class library hands over to register one family. The handler takes over the mapper.
struct CimDeviceDescription
{
    int32_t vendorId;
    int32_t productId;
    const char* className;
    const char* modelName;
    int32_t modelSource;
    CimDeviceGuidMapper* mapper;
};

// One camera family: the identifiers of its attached cameras and the callback for their events.
class CimAddonHandler
{
public:
    CimAddonHandler(const CimDeviceDescription* descriptions, int32_t count, int32_t handlerId);

    int32_t setEventCallback(CimAddonEventCallback callback, void* userData);
    void clearDevices();
    // -114301 when no description has the device's ids.
    int32_t offerDevice(const UUsbCameraRecord& device);
    int32_t listDevices(CameraGuidList& list);
    int32_t handleEvent(const ConnectedCameraEntry* camera, const char* className, const char* modelName,
                        int32_t event);

private:
    std::vector<CimDeviceDescriptionRecord> m_descriptions;
    int32_t m_handlerId;
    // The poll thread reads the callback while a library may set it.
    std::mutex m_callbackLock;
    CimAddonEventCallback m_callback = nullptr;
    void* m_userData = nullptr;
    std::unique_ptr<CimDeviceGuidMapper> m_mapper;
    CameraGuidList m_devices;
};
