#pragma once

// Frame status: the camera's 8-byte status writes, received on the "Framestatus-Thread", turned
// into calls of the camera class's frame handler with the finished frame's buffer record.
#include "cvhpddataslave.h"
#include "firecdefs.h"

#include <vector>

class Device;

class RecvFrmStatus : public CVhpdDataSlave
{
public:
    explicit RecvFrmStatus(Device* device);
    ~RecvFrmStatus() override;

    bool PrepareReception();
    void ExitReception();
    int processBuffer(CVhpdBuffer* buffer) override;
    void onExit() override;

    // At each start: handler, context, copies of the record's buffer records, counters.
    bool beginAcquisition(const ACQPARA* record, uint32_t statusesPerCycle, bool automatic);
    void reset();
    // Guards what a start replaces (buffer copies, counters, the device's frame buffer list)
    // against the status thread, which keeps running between acquisitions.
    void lockState() { EnterCriticalSection(&mStateLock); }
    void unlockState() { LeaveCriticalSection(&mStateLock); }

    std::atomic<FireCFrameHandler> mHandler{nullptr};
    void* mContext = nullptr;
    uint32_t mStatusCounter = 0;
    uint32_t mStatusesPerCycle = 0;
    uint32_t mFrameBuffers = 0;
    bool mAutomatic = false;
    std::vector<FRAME_BUFFER> mBuffers;
    uint64_t mRangeStart = 0;
    uint32_t mRangeLength = 0;

private:
    Device* mDevice;
    CRITICAL_SECTION mStateLock;
};
