#pragma once

#include "cameras/common/firmwarerecords.h"
#include "common/base/classexport.h"

#include <cstdint>

class AbstractCamera;

// Base of every camera class's firmware updater: checks the Ioctl buffers and the update
// permissions once and calls one operation per code; derived classes talk to the device.
class VEXCAM_CLASS_API FirmwareUpdateBase
{
public:
    // Permission flags: a set bit refuses the update it names.
    enum Permission : int32_t
    {
        NoFullUpdate = 1,
        NoComponentUpdate = 2,
        UpdateOnlyInServiceMode = 4,
        NoUpdateInServiceMode = 8,
    };

    // camera may be null, which counts as normal mode.
    FirmwareUpdateBase(AbstractCamera* camera, int32_t permissions);
    virtual ~FirmwareUpdateBase();

    virtual int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                          int32_t* outSize);
    virtual int32_t getStatus(void* outBuffer, int32_t* outSize);
    virtual int32_t getVersionInfo(const FirmwareVersionRequest* request,
                                   FirmwareVersionReply* reply, int32_t* outSize);
    virtual int32_t update(const FirmwareImageRequest* request);
    virtual int32_t sendControlCommand();
    virtual int32_t updateComponent(const FirmwareImageRequest* request);
    virtual int32_t verify(const FirmwareImageRequest* request, void* outBuffer, int32_t* outSize);

    int32_t permissions() const { return m_permissions; }

protected:
    AbstractCamera* camera() const { return m_camera; }

private:
    int32_t checkPermission(int32_t refusedBit) const;
    int32_t versionInfo(const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize);
    int32_t imageRequest(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                         int32_t* outSize);

    int32_t m_permissions;
    AbstractCamera* m_camera;
};
