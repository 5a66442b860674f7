#include "common/base/errorcodes.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "processing/processingbuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

TEST(ProcessingBufferStorage, GrowsOnlyWhenLargerAndKeepsTheBlockOtherwise)
{
    ProcessingBufferStorage storage;
    EXPECT_EQ(storage.size(), 0u);
    EXPECT_EQ(storage.grow(100), E_OK);
    void* first = storage.data();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(storage.grow(40), E_OK);
    EXPECT_EQ(storage.data(), first);
    EXPECT_EQ(storage.size(), 100u);
    EXPECT_EQ(storage.grow(200), E_OK);
    EXPECT_EQ(storage.size(), 200u);
}

TEST(ProcessingBufferStorage, FailedAllocationLeavesItEmpty)
{
    ProcessingBufferStorage storage;
    ASSERT_EQ(storage.grow(64), E_OK);
    EXPECT_EQ(storage.grow(std::numeric_limits<std::size_t>::max() / 2), E_PROCESSING_BUFFER_NO_MEMORY);
    EXPECT_EQ(storage.data(), nullptr);
    EXPECT_EQ(storage.size(), 0u);
}

TEST(ProcessingBuffer, OwnedGrowsExternalRefusesToGrow)
{
    ProcessingBufferStorage storage;
    ProcessingBuffer owned(&storage);
    EXPECT_FALSE(owned.isExternal());
    EXPECT_EQ(owned.makeReady(48), E_OK);
    EXPECT_EQ(owned.size(), 48u);
    EXPECT_EQ(owned.data(), storage.data());

    std::vector<uint8_t> memory(32);
    ProcessingBuffer external;
    external.setExternal(memory.data(), memory.size());
    EXPECT_TRUE(external.isExternal());
    EXPECT_EQ(external.makeReady(32), E_OK);
    EXPECT_EQ(external.makeReady(33), E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
    EXPECT_EQ(external.data(), memory.data());
    EXPECT_EQ(external.size(), 32u);
}

// Each view asks for its bytes and lays its pixels over the buffer's memory.
TEST(ProcessingBuffer, ViewsNeedTheirBytesAndShareTheMemory)
{
    const int32_t w = 5, h = 3;
    std::vector<uint8_t> memory(w * h * 6);
    ProcessingBuffer buffer;
    buffer.setExternal(memory.data(), memory.size());

    C3I1Matrix rgb;
    EXPECT_EQ(buffer.viewC3I1(w, h, 1, false, &rgb), E_OK);
    EXPECT_EQ(rgb.rows, h);
    EXPECT_EQ(rgb.columns, w);
    EXPECT_EQ(rgb.format, 1);
    EXPECT_EQ(rgb.alphaState, 0);
    EXPECT_EQ(rgb.pixels, memory.data());
    C3I1Matrix rgba;
    EXPECT_EQ(buffer.viewC3I1(w, h, 0, true, &rgba), E_OK);
    EXPECT_EQ(rgba.alphaState, 1);

    C3I2Matrizen planes;
    EXPECT_EQ(buffer.viewC3I2(w, h, &planes), E_OK);
    auto* samples = reinterpret_cast<uint16_t*>(memory.data());
    EXPECT_EQ(planes.planes[0], samples);
    EXPECT_EQ(planes.planes[1], samples + w * h);
    EXPECT_EQ(planes.planes[2], samples + 2 * w * h);
    EXPECT_EQ(planes.rows, h);
    EXPECT_EQ(planes.columns, w);

    I1Matrix grey8;
    EXPECT_EQ(buffer.viewI1(w, h, &grey8), E_OK);
    EXPECT_EQ(grey8.pixels, memory.data());
    I2Matrix grey16;
    EXPECT_EQ(buffer.viewI2(w, h, &grey16), E_OK);
    EXPECT_EQ(grey16.pixels, samples);

    // One pixel more than the memory holds in each view.
    EXPECT_EQ(buffer.viewC3I2(w + 1, h, &planes), E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
    EXPECT_EQ(buffer.viewC3I1(w * 2 + 1, h, 0, false, &rgb), E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
    EXPECT_EQ(buffer.viewI2(w * 3 + 1, h, &grey16), E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
    EXPECT_EQ(buffer.viewI1(w * 6 + 1, h, &grey8), E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
}
