#pragma once

// Spontaneous camera messages: a buffered range whose "Message-Thread" hands each message to the
// handler.
#include "commandrecords.h"
#include "cvhpddataslave.h"

class Device;

class ReceiveMsg : public CVhpdDataSlave
{
public:
    explicit ReceiveMsg(Device* device);
    ~ReceiveMsg() override;

    bool PrepareReception(MessageHandler handler, void* argument);
    void ExitReception();
    int processBuffer(CVhpdBuffer* buffer) override;
    void onExit() override;

    std::atomic<MessageHandler> mHandler{nullptr};
    void* mArgument = nullptr;
    uint64_t mRangeStart = 0;
    uint32_t mRangeLength = 0;
    uint8_t mMessage[128] = {};

private:
    Device* mDevice;
};
