#pragma once

// Block transfers between host memory and the camera: the data lie in a host range the camera
// reaches itself; a data request tells it where, and it writes a completion word into a second
// 8-byte range.
#include "cvhpd.h"

class Device;

class TransferData : public CVhpd
{
public:
    explicit TransferData(Device* device);
    ~TransferData() override;

    int ToCamera(uint32_t length, const void* data, uint32_t kind, uint32_t flags, const void* value, int timeoutMs);
    int FromCamera(uint32_t length, void* buffer, uint32_t kind, uint32_t flags, const void* value, int timeoutMs);
    // direction 0 host to camera, 1 camera to host.
    int Do(int direction, uint32_t length, void* data, uint32_t kind, uint32_t flags, const void* value, int timeoutMs);
    void Close();

private:
    Device* mDevice;
    CVhpd mCompletion;
    CVhpdBuffer mCompletionRequest{4116};
    CRITICAL_SECTION mLock;
};
