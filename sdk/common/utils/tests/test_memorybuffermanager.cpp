#include "common/base/errorcodes.h"
#include "common/utils/memorybuffermanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(MemoryBufferManager, PoolOfTwoRefusesTheThird)
{
    MemoryBufferManager pool(2, true);
    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
    ASSERT_EQ(pool.getBuffer(&first, 100), E_OK);
    ASSERT_EQ(pool.getBuffer(&second, 100), E_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.getBuffer(&third, 10), E_MEM_BUF_MANA_NO_FREE_BUFFER);
    std::memset(first, 0xAB, 100);
    std::memset(second, 0xCD, 100);
    EXPECT_EQ(pool.isBufferManaged(first), E_OK);
    int32_t index = -1;
    std::memcpy(&index, static_cast<uint8_t*>(second) - 4, 4);
    EXPECT_EQ(index, 1);
}

TEST(MemoryBufferManager, KeptBlockIsReused)
{
    MemoryBufferManager pool(2, true);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(pool.getBuffer(&first, 100), E_OK);
    ASSERT_EQ(pool.getBuffer(&second, 100), E_OK);
    ASSERT_EQ(pool.releaseBuffer(first), E_OK);
    EXPECT_EQ(pool.isBufferManaged(first), E_OK);
    void* again = nullptr;
    ASSERT_EQ(pool.getBuffer(&again, 60), E_OK);
    EXPECT_EQ(again, first);
}

TEST(MemoryBufferManager, ReleasedBlockIsFreedWithoutKeepAllocated)
{
    MemoryBufferManager pool(2, false);
    void* first = nullptr;
    ASSERT_EQ(pool.getBuffer(&first, 100), E_OK);
    ASSERT_EQ(pool.releaseBuffer(first), E_OK);
    EXPECT_EQ(pool.isBufferManaged(first), E_MEM_BUF_MANA_BUFFER_NOT_MANAGED);
    void* fresh = nullptr;
    ASSERT_EQ(pool.getBuffer(&fresh, 100), E_OK);
    EXPECT_EQ(pool.isBufferManaged(fresh), E_OK);
}

TEST(MemoryBufferManager, TooSmallFreeBlockIsReplaced)
{
    MemoryBufferManager pool(1, true);
    void* small = nullptr;
    ASSERT_EQ(pool.getBuffer(&small, 16), E_OK);
    ASSERT_EQ(pool.releaseBuffer(small), E_OK);
    void* large = nullptr;
    ASSERT_EQ(pool.getBuffer(&large, 1 << 20), E_OK);
    std::memset(large, 1, 1 << 20);
    EXPECT_EQ(pool.isBufferManaged(large), E_OK);
}

TEST(MemoryBufferManager, ForeignPointersAreRefused)
{
    MemoryBufferManager pool(4, true);
    int32_t fake[2] = {7, 0};
    EXPECT_EQ(pool.releaseBuffer(&fake[1]), E_MEM_BUF_MANA_BUFFER_NOT_RELEASED);
    fake[0] = 0;
    EXPECT_EQ(pool.releaseBuffer(&fake[1]), E_MEM_BUF_MANA_BUFFER_NOT_RELEASED);
    EXPECT_EQ(pool.releaseBuffer(nullptr), E_MEM_BUF_MANA_BUFFER_NOT_RELEASED);
    EXPECT_EQ(pool.isBufferManaged(&fake[1]), E_MEM_BUF_MANA_BUFFER_NOT_MANAGED);

    void* lent = nullptr;
    ASSERT_EQ(pool.getBuffer(&lent, 8), E_OK);
    ASSERT_EQ(pool.releaseBuffer(lent), E_OK);
    EXPECT_EQ(pool.releaseBuffer(lent), E_MEM_BUF_MANA_BUFFER_NOT_RELEASED);
}

} // namespace
