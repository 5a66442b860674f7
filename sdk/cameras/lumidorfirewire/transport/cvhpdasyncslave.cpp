#include "cvhpdasyncslave.h"

CVhpdAsyncSlave::~CVhpdAsyncSlave()
{
    Release();
}

DWORD CVhpdAsyncSlave::Setup(uint64_t start, uint32_t length, uint64_t secondAddress, uint32_t access,
                             uint32_t notification, uint32_t count, uint32_t size)
{
    if (!mPool.allocate(count, size, true))
        return VHPD_NO_RESOURCES;
    mBufferCount = count;
    mBufferSize = size;
    const vhpd::RangeRecord record{1, start, length, access, notification, secondAddress};
    const DWORD status = SetupAddressRange(record);
    if (status != 0) {
        mPool.freeAll();
        return status;
    }
    mStart = start;
    mLength = length;
    mSecondAddress = secondAddress;
    mAccess = access;
    mNotification = notification;
    return 0;
}

void CVhpdAsyncSlave::Release()
{
    if (mLength) {
        FreeAddressRange();
        mStart = 0;
        mLength = 0;
        mSecondAddress = 0;
        mAccess = 0;
        mNotification = 0;
    }
    mHead = mTail = nullptr;
    mPool.freeAll();
}
