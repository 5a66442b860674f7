#include "cvhpdbuffer.h"

CVhpdBuffer::CVhpdBuffer()
{
    mOverlapped.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

CVhpdBuffer::CVhpdBuffer(DWORD size) : CVhpdBuffer()
{
    if (size) {
        mData = static_cast<uint8_t*>(VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        if (mData) {
            mCapacity = size;
            mRequestLength = size;
            mOwnsMemory = true;
        }
    }
}

CVhpdBuffer::CVhpdBuffer(void* data, DWORD size) : CVhpdBuffer()
{
    setMemory(data, size);
}

CVhpdBuffer::~CVhpdBuffer()
{
    if (mOverlapped.hEvent)
        CloseHandle(mOverlapped.hEvent);
    if (mOwnsMemory && mData)
        VirtualFree(mData, 0, MEM_RELEASE);
}

void CVhpdBuffer::setMemory(void* data, DWORD capacity)
{
    mData = static_cast<uint8_t*>(data);
    mCapacity = capacity;
    mRequestLength = capacity;
}
