#pragma once

// A free list of request records over one committed region (or records without memory).
#include "cvhpdbuffer.h"

#include <vector>

class CVhpdBufferPool
{
public:
    CVhpdBufferPool();
    ~CVhpdBufferPool();
    CVhpdBufferPool(const CVhpdBufferPool&) = delete;
    CVhpdBufferPool& operator=(const CVhpdBufferPool&) = delete;

    // 0 when records exist already, n is 0 or memory fails. Size 0: records without memory.
    int allocate(DWORD n, DWORD size, bool pageAlign);
    CVhpdBuffer* get();
    void put(CVhpdBuffer* buffer);
    DWORD freeCount();
    DWORD totalCount();
    void freeAll();
    // Every record back on the free list, in the allocation order.
    void putAllBack();
    // Record i, for binding records without memory.
    CVhpdBuffer* at(DWORD i);

private:
    CVhpdBuffer* mHead = nullptr;
    DWORD mFree = 0;
    DWORD mTotal = 0;
    DWORD mSize = 0;
    CRITICAL_SECTION mLock;
    std::vector<CVhpdBuffer*> mRecords;
    uint8_t* mRegion = nullptr;
};
