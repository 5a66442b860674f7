// The byte buffer the reference records live in.
#include "common/utils/cbuffer.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(CBuffer, ResizeKeepsAnEqualSizeAndReallocatesOtherwise)
{
    CBuffer buffer;
    ASSERT_EQ(buffer.resize(64), E_OK);
    buffer.data()[0] = 7;
    const uint8_t* first = buffer.data();
    ASSERT_EQ(buffer.resize(64), E_OK);
    EXPECT_EQ(buffer.data(), first);
    EXPECT_EQ(buffer.data()[0], 7);
    ASSERT_EQ(buffer.resize(128), E_OK);
    EXPECT_EQ(buffer.size(), 128u);
    buffer.free();
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(CBuffer, AFailedAllocationLeavesItEmpty)
{
    CBuffer buffer;
    ASSERT_EQ(buffer.resize(16), E_OK);
    EXPECT_EQ(buffer.resize(SIZE_MAX / 2), E_CBUFFER_ALLOC_BUFFER);
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
}

} // namespace
