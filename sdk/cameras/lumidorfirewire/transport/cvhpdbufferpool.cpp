#include "cvhpdbufferpool.h"

CVhpdBufferPool::CVhpdBufferPool()
{
    InitializeCriticalSection(&mLock);
}

CVhpdBufferPool::~CVhpdBufferPool()
{
    freeAll();
    DeleteCriticalSection(&mLock);
}

int CVhpdBufferPool::allocate(DWORD n, DWORD size, bool pageAlign)
{
    EnterCriticalSection(&mLock);
    if (!mRecords.empty() || n == 0) {
        LeaveCriticalSection(&mLock);
        return 0;
    }
    for (DWORD i = 0; i < n; ++i)
        mRecords.push_back(new CVhpdBuffer());
    if (size) {
        DWORD stride = size;
        if (pageAlign) {
            SYSTEM_INFO info;
            GetSystemInfo(&info);
            stride = (size + info.dwPageSize - 1) / info.dwPageSize * info.dwPageSize;
        }
        mRegion = static_cast<uint8_t*>(VirtualAlloc(nullptr, size_t(stride) * n, MEM_COMMIT, PAGE_READWRITE));
        if (!mRegion) {
            for (CVhpdBuffer* b : mRecords)
                delete b;
            mRecords.clear();
            LeaveCriticalSection(&mLock);
            return 0;
        }
        for (DWORD i = 0; i < n; ++i)
            mRecords[i]->setMemory(mRegion + size_t(stride) * i, size);
    }
    mFree = mTotal = n;
    mSize = size;
    mHead = nullptr;
    for (DWORD i = 0; i < n; ++i) {
        mRecords[i]->mNext = mHead;
        mHead = mRecords[i];
    }
    LeaveCriticalSection(&mLock);
    return 1;
}

CVhpdBuffer* CVhpdBufferPool::get()
{
    EnterCriticalSection(&mLock);
    CVhpdBuffer* b = mHead;
    if (b) {
        mHead = b->mNext;
        b->mNext = nullptr;
        --mFree;
    }
    LeaveCriticalSection(&mLock);
    return b;
}

void CVhpdBufferPool::put(CVhpdBuffer* buffer)
{
    if (!buffer)
        return;
    EnterCriticalSection(&mLock);
    buffer->mNext = mHead;
    mHead = buffer;
    ++mFree;
    LeaveCriticalSection(&mLock);
}

DWORD CVhpdBufferPool::freeCount()
{
    EnterCriticalSection(&mLock);
    const DWORD n = mFree;
    LeaveCriticalSection(&mLock);
    return n;
}

DWORD CVhpdBufferPool::totalCount()
{
    EnterCriticalSection(&mLock);
    const DWORD n = mTotal;
    LeaveCriticalSection(&mLock);
    return n;
}

CVhpdBuffer* CVhpdBufferPool::at(DWORD i)
{
    EnterCriticalSection(&mLock);
    CVhpdBuffer* b = i < mRecords.size() ? mRecords[i] : nullptr;
    LeaveCriticalSection(&mLock);
    return b;
}

void CVhpdBufferPool::freeAll()
{
    EnterCriticalSection(&mLock);
    for (CVhpdBuffer* b : mRecords)
        delete b;
    mRecords.clear();
    if (mRegion)
        VirtualFree(mRegion, 0, MEM_RELEASE);
    mRegion = nullptr;
    mHead = nullptr;
    mFree = mTotal = mSize = 0;
    LeaveCriticalSection(&mLock);
}

void CVhpdBufferPool::putAllBack()
{
    EnterCriticalSection(&mLock);
    mHead = nullptr;
    for (CVhpdBuffer* b : mRecords) {
        b->mNext = mHead;
        mHead = b;
    }
    mFree = DWORD(mRecords.size());
    LeaveCriticalSection(&mLock);
}
