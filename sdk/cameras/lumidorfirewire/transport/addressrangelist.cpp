/*
 * Hands out host address ranges back to back and keeps them in order of allocation. The end of the
 * last entry decides where the next range starts, so a released range is reused only if it was at
 * the end of the list. The lock covers each access to the list.
 */
#include "addressrangelist.h"

#include <algorithm>

AddressRangeList::AddressRangeList()
{
    InitializeCriticalSection(&mLock);
}

AddressRangeList::~AddressRangeList()
{
    DeleteCriticalSection(&mLock);
}

bool AddressRangeList::allocate(CVhpd& channel, vhpd::RangeRecord& record)
{
    // Held across the driver call too, so that two callers cannot be given the same start.
    EnterCriticalSection(&mLock);
    const uint64_t start = mRanges.empty() ? vhpd::kCameraRegisterBase : mRanges.back().first + mRanges.back().second;
    record.start = start;
    // The last address is inclusive: a length of 0x200 ends at start + 0x1FF.
    record.secondAddress = start + record.length - 1;
    const bool ok = channel.SetupAddressRange(record) == 0;
    if (ok)
        mRanges.emplace_back(start, record.length);
    LeaveCriticalSection(&mLock);
    return ok;
}

void AddressRangeList::release(uint64_t start, uint32_t length)
{
    EnterCriticalSection(&mLock);
    mRanges.erase(std::remove(mRanges.begin(), mRanges.end(), std::make_pair(start, length)), mRanges.end());
    LeaveCriticalSection(&mLock);
}

void AddressRangeList::releaseLast()
{
    EnterCriticalSection(&mLock);
    if (!mRanges.empty())
        mRanges.pop_back();
    LeaveCriticalSection(&mLock);
}

void AddressRangeList::releaseLastWhenMatching(const vhpd::RangeRecord* record)
{
    EnterCriticalSection(&mLock);
    // Only the length is compared, not the start.
    if (record && !mRanges.empty() && mRanges.back().second == record->length)
        mRanges.pop_back();
    LeaveCriticalSection(&mLock);
}

std::vector<std::pair<uint64_t, uint32_t>> AddressRangeList::entries()
{
    EnterCriticalSection(&mLock);
    auto copy = mRanges;
    LeaveCriticalSection(&mLock);
    return copy;
}
