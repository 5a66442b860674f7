#pragma once

// The host address ranges the receptions set up in the bus address space: the first starts at
// 0x0000A00000000000, every further one where the last of the list ends.
#include "cvhpd.h"

#include <utility>
#include <vector>

class AddressRangeList
{
public:
    AddressRangeList();
    ~AddressRangeList();

    // Places the range (record.length set by the caller), asks the driver through the channel
    // to set it up and records it; false and nothing recorded when the driver refuses.
    bool allocate(CVhpd& channel, vhpd::RangeRecord& record);
    void release(uint64_t start, uint32_t length);
    void releaseLast();
    void releaseLastWhenMatching(const vhpd::RangeRecord* record);
    std::vector<std::pair<uint64_t, uint32_t>> entries();

private:
    CRITICAL_SECTION mLock;
    std::vector<std::pair<uint64_t, uint32_t>> mRanges;
};
