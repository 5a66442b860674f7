/*
 * Checks the wait time granted per image event and the slot pool that lends out image buffers. In
 * the timeout tests an exposure in microseconds becomes a wait of exposure / 1000 + 1000
 * milliseconds. The buffer tests follow pointers through get, release and resize, and tell the
 * pool's refusals apart by error code: -110601 when all slots are in use, -110602 for an unknown
 * pointer, -110603 for a resize below the number in use.
 */
#include "imagebuffermanager.h"
#include "imageeventtimeout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reading the wait time changes state: each call uses up one of the images that still get the
// longer wait.
std::vector<uint32_t> waits(ImageEventTimeout& timeout, int count)
{
    std::vector<uint32_t> result;
    for (int i = 0; i < count; ++i) {
        uint32_t ms = 0;
        timeout.getWaitTime(ms);
        result.push_back(ms);
    }
    return result;
}

} // namespace

TEST(ImageEventTimeout, ShortenedExposureDuringLiveKeepsTheLongWaitForFiveImages)
{
    ImageEventTimeout timeout(5);
    // Before any exposure is set, only the 1000 ms base applies.
    EXPECT_EQ(waits(timeout, 2), (std::vector<uint32_t>{1000, 1000}));
    timeout.set(200000, true);
    timeout.set(10000, true);
    // 200000 gives 1200 and 10000 gives 1010; the 5 from the constructor is how many reads still
    // return the older, longer wait.
    EXPECT_EQ(waits(timeout, 7), (std::vector<uint32_t>{1200, 1200, 1200, 1200, 1200, 1010, 1010}));
}

TEST(ImageEventTimeout, WithoutKeepTheNewExposureCountsAtOnce)
{
    ImageEventTimeout timeout(5);
    timeout.set(200000, true);
    timeout.set(10000, false);
    EXPECT_EQ(waits(timeout, 2), (std::vector<uint32_t>{1010, 1010}));
    // A longer exposure replaces the shorter ones even with keep.
    timeout.set(3000000, true);
    EXPECT_EQ(waits(timeout, 1), (std::vector<uint32_t>{4000}));
}

TEST(ImageBufferManager, ReusesFittingBuffersAndRefusesForeignOnes)
{
    ImageBufferManager manager(2, true);
    uint8_t* a = nullptr;
    uint8_t* b = nullptr;
    ASSERT_EQ(manager.getBuffer(&a, 1000), 0);
    ASSERT_EQ(manager.getBuffer(&b, 1000), 0);
    EXPECT_NE(a, b);
    uint8_t* none = nullptr;
    EXPECT_EQ(manager.getBuffer(&none, 10), -110601);

    EXPECT_EQ(manager.releaseBuffer(a), 0);
    EXPECT_EQ(manager.releaseBuffer(a), 0); // a second release changes nothing
    uint8_t foreign[4];
    EXPECT_EQ(manager.releaseBuffer(foreign), -110602);
    EXPECT_EQ(manager.releaseBuffer(nullptr), -110602);
    EXPECT_EQ(manager.countAllocated(), 2u);

    uint8_t* again = nullptr;
    // 800 bytes fit the free 1000-byte buffer, so the same pointer comes back.
    ASSERT_EQ(manager.getBuffer(&again, 800), 0);
    EXPECT_EQ(again, a);
    EXPECT_EQ(manager.getBuffer(&none, 10), -110601);

    // A free buffer too small is replaced.
    ASSERT_EQ(manager.releaseBuffer(b), 0);
    uint8_t* bigger = nullptr;
    ASSERT_EQ(manager.getBuffer(&bigger, 1 << 20), 0);
    // Touching the last byte shows that the buffer really has the new size.
    bigger[(1 << 20) - 1] = 1;
    EXPECT_EQ(manager.countAllocated(), 2u);
}

TEST(ImageBufferManager, WithoutKeepReleaseFreesAndFreeUnusedKeepsUsedOnes)
{
    ImageBufferManager dropping(2, false);
    uint8_t* a = nullptr;
    ASSERT_EQ(dropping.getBuffer(&a, 64), 0);
    EXPECT_EQ(dropping.countAllocated(), 1u);
    EXPECT_EQ(dropping.releaseBuffer(a), 0);
    EXPECT_EQ(dropping.countAllocated(), 0u);
    // Release dropped the slot's buffer, so its address is now unknown; a keeping pool would
    // return 0 here.
    EXPECT_EQ(dropping.releaseBuffer(a), -110602);

    ImageBufferManager keeping(3, true);
    uint8_t* used = nullptr;
    uint8_t* spare = nullptr;
    ASSERT_EQ(keeping.getBuffer(&used, 64), 0);
    ASSERT_EQ(keeping.getBuffer(&spare, 64), 0);
    ASSERT_EQ(keeping.releaseBuffer(spare), 0);
    keeping.freeUnusedBuffers();
    EXPECT_EQ(keeping.countAllocated(), 1u);
    EXPECT_EQ(keeping.releaseBuffer(used), 0);
}

TEST(ImageBufferManager, ResizeKeepsUsedThenAllocatedSlots)
{
    ImageBufferManager manager(20, true);
    std::vector<uint8_t*> buffers(20, nullptr);
    for (auto& buffer : buffers)
        ASSERT_EQ(manager.getBuffer(&buffer, 32), 0);
    for (int i = 17; i < 20; ++i)
        ASSERT_EQ(manager.releaseBuffer(buffers[i]), 0);
    // 17 buffers are still in use and cannot fit 16 slots; the refusal leaves all 20 allocated.
    EXPECT_EQ(manager.resize(16), -110603);
    EXPECT_EQ(manager.countAllocated(), 20u);

    // With 15 in use, the cut keeps the used slots and the first free buffer.
    ASSERT_EQ(manager.releaseBuffer(buffers[0]), 0);
    ASSERT_EQ(manager.releaseBuffer(buffers[1]), 0);
    // Buffers 2 to 16 are in use, 15 in all, which leaves one slot for a free buffer: 0 stays,
    // while 1 and 17 to 19 go.
    ASSERT_EQ(manager.resize(16), 0);
    EXPECT_EQ(manager.countAllocated(), 16u);
    for (int i = 2; i < 17; ++i)
        EXPECT_EQ(manager.releaseBuffer(buffers[i]), 0) << i;
    EXPECT_EQ(manager.releaseBuffer(buffers[0]), 0);
    EXPECT_EQ(manager.releaseBuffer(buffers[1]), -110602);
    EXPECT_EQ(manager.releaseBuffer(buffers[17]), -110602);

    ASSERT_EQ(manager.resize(18), 0);
    uint8_t* extra = nullptr;
    // The free 32-byte buffers are too small, yet the count rises from 16 to 17: an empty slot is
    // taken before a small buffer is replaced.
    EXPECT_EQ(manager.getBuffer(&extra, 1 << 16), 0); // an appended empty slot
    EXPECT_EQ(manager.countAllocated(), 17u);
}
