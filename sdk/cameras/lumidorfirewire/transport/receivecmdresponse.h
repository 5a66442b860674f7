#pragma once

// Responses to listed commands: a buffered range whose "Command-Thread" matches each response to
// its pending command by tag and calls the response callback.
#include "commandrecords.h"
#include "cvhpddataslave.h"

#include <map>

class Device;

class ReceiveCmdResponse : public CVhpdDataSlave
{
public:
    explicit ReceiveCmdResponse(Device* device);
    ~ReceiveCmdResponse() override;

    bool PrepareReception();
    void ExitReception();
    int processBuffer(CVhpdBuffer* buffer) override;
    void onExit() override;

    struct Pending
    {
        uint8_t target;
        uint8_t kind;
        uint16_t tag;
        CommandRecord* record;
    };
    // Under mLock: the next tag (0..0x1FFF, then 0 again) entered as pending.
    uint16_t enterPending(CommandRecord* record);

    CRITICAL_SECTION mLock;
    CommandResponseCallback mCallback = nullptr;
    void* mContext = nullptr;
    uint16_t mNextTag = 0;
    std::map<uint16_t, Pending> mPending;
    uint64_t mRangeStart = 0;
    uint32_t mRangeLength = 0;

private:
    Device* mDevice;
};
