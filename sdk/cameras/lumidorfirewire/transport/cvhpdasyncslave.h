#pragma once

// A host address range set up in buffered mode, fed through submitted slave buffers.
#include "cvhpd.h"
#include "cvhpdbufferpool.h"

class CVhpdAsyncSlave : public CVhpd
{
public:
    ~CVhpdAsyncSlave() override;

    DWORD Setup(uint64_t start, uint32_t length, uint64_t secondAddress, uint32_t access, uint32_t notification,
                uint32_t count, uint32_t size);
    void Release();

    uint64_t mStart = 0;
    uint32_t mLength = 0;
    uint64_t mSecondAddress = 0;
    uint32_t mAccess = 0;
    uint32_t mNotification = 0;
    uint32_t mBufferCount = 0;
    uint32_t mBufferSize = 0;
    CVhpdBufferPool mPool;
    CVhpdBuffer* mHead = nullptr;
    CVhpdBuffer* mTail = nullptr;
};
