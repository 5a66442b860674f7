#pragma once

// One outstanding overlapped request of the bus driver: its lengths, status, data and OVERLAPPED
// record with an event of its own.
#include "win32.h"

class CVhpdBuffer
{
public:
    // Commits size bytes and owns them.
    explicit CVhpdBuffer(DWORD size);
    // Caller memory, not owned.
    CVhpdBuffer(void* data, DWORD size);
    CVhpdBuffer();
    ~CVhpdBuffer();
    CVhpdBuffer(const CVhpdBuffer&) = delete;
    CVhpdBuffer& operator=(const CVhpdBuffer&) = delete;

    void setMemory(void* data, DWORD capacity);

    DWORD mRequestLength = 0;
    DWORD mBytesTransferred = 0;
    DWORD mStatus = 0; // 0 done, 997 pending, else the error
    uint64_t mReserved[2] = {0, 0};
    CVhpdBuffer* mNext = nullptr;
    uint8_t* mData = nullptr;
    DWORD mCapacity = 0;
    OVERLAPPED mOverlapped{};
    bool mOwnsMemory = false;
};
