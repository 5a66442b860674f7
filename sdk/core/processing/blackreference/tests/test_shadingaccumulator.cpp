/*
 * Checks how several shading buffers are summed into one averaged buffer, and which buffers the
 * header functions refuse. Buffers go in through add() with optional extra rows; write() and
 * writeWithExtra() then produce the average, each asked for its size first and given a target
 * second. The expected numbers are small enough to follow by hand, and fields are read back at
 * their byte offsets.
 */
#include "processing/blackreference/shadingaccumulator.h"
#include "processing/loadstoreshadingdata.h"
#include "processing/tests/blackrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace LS = LoadStoreShadingData;


TEST(ShadingAccumulator, AveragesWithRoundingAndKeepsTheFirstHeader)
{
    ShadingAccumulator accumulator;
    const std::vector<uint16_t> extraA(4, 10), extraB(4, 13);
    auto first = shadingBuffer(nullptr, 4, 2, 100, 0, 60);
    // The second buffer keeps its own exposure field, so finding 1234 in the output shows that the
    // header comes from the first.
    LS::writeField(first.data() + 160, 1234); // the first buffer's exposure is kept
    ASSERT_EQ(accumulator.add(first.data(), first.size(), extraA.data(), 1), 0);
    const auto second = shadingBuffer(nullptr, 4, 2, 103, 0, 63);
    ASSERT_EQ(accumulator.add(second.data(), second.size(), extraB.data(), 1), 0);
    // Another geometry or no shading buffer: not summed, the black level still counts for the first.
    const auto other = shadingBuffer(nullptr, 2, 2, 5000, 0, 66);
    accumulator.add(other.data(), other.size(), nullptr, 0);
    auto broken = shadingBuffer(nullptr, 4, 2, 5000, 0, 900);
    // One changed bit in the first field makes the buffer invalid, so neither its samples nor its
    // black level of 900 count.
    broken[0] ^= 1;
    accumulator.add(broken.data(), broken.size(), extraA.data(), 1);
    EXPECT_EQ(accumulator.count(), 2);
    // The sum is 189 and the divisor is the count of summed images, 2, although three black levels
    // went in: 94.5 rounds to 95.
    EXPECT_EQ(accumulator.averageBlackLevel(), 95); // (60 + 63 + 66) / 2, rounded

    // Without a target the call only reports the size: 16 bytes for 8 samples, 4 for the end mark
    // and 176 for the rest.
    EXPECT_EQ(accumulator.write(nullptr, 0), 196u);
    std::vector<uint8_t> out(196, 0);
    EXPECT_EQ(accumulator.write(out.data(), 195), 196u);
    EXPECT_EQ(out[0], 0) << "nothing written into a short target";
    ASSERT_EQ(accumulator.write(out.data(), out.size()), 196u);
    const uint16_t* samples = nullptr;
    int32_t width = 0, height = 0;
    ASSERT_EQ(ShadingBufferHeader::imageData(out.data(), out.size(), samples, width, height), 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(samples[0], 102); // (203 + 1) / 2
    EXPECT_EQ(LS::readField(out.data() + 160), 1234u);
    EXPECT_EQ(LS::readField(out.data() + 192), LS::kEndMagic);

    std::vector<uint8_t> extra(accumulator.writeWithExtra(nullptr, 0));
    // One extra row of 4 samples adds 8 bytes, 196 + 8 = 204, and moves the end mark from 192 to
    // 200.
    ASSERT_EQ(extra.size(), 204u);
    accumulator.writeWithExtra(extra.data(), extra.size());
    const uint16_t* rows = nullptr;
    int32_t rowCount = 0;
    ASSERT_EQ(ShadingBufferHeader::extraRows(extra.data(), extra.size(), rows, rowCount), 0);
    EXPECT_EQ(rowCount, 1);
    EXPECT_EQ(rows[0], 12); // (23 + 1) / 2
    EXPECT_EQ(LS::readField(extra.data() + 200), LS::kEndMagic);

    // With nothing summed the average is 0 rather than a division by zero.
    accumulator.clear();
    EXPECT_EQ(accumulator.averageBlackLevel(), 0);
}

TEST(ShadingBufferHeader, RefusesBuffersThatAreNoShadingBuffer)
{
    auto buffer = shadingBuffer(nullptr, 4, 2, 1, 0, 7);
    int32_t level = 0;
    ASSERT_EQ(ShadingBufferHeader::blackLevel(buffer.data(), buffer.size(), level), 0);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(ShadingBufferHeader::setBlackLevel(buffer.data(), buffer.size(), 9), 0);
    EXPECT_EQ(ShadingBufferHeader::setExposure(buffer.data(), buffer.size(), 500), 0);
    EXPECT_EQ(LS::readField(buffer.data() + 152), 9u);
    EXPECT_EQ(LS::readField(buffer.data() + 160), 500u);
    // Too short for its image, wrong version.
    EXPECT_EQ(ShadingBufferHeader::blackLevel(buffer.data(), 190, level), 1);
    LS::writeField(buffer.data() + 4, 0x10001);
    // A refused buffer is left untouched: the field still holds 9, not 1.
    EXPECT_EQ(ShadingBufferHeader::setBlackLevel(buffer.data(), buffer.size(), 1), 1);
    EXPECT_EQ(LS::readField(buffer.data() + 152), 9u);
}
