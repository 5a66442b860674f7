#include "uusbsqrtdecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TableCase
{
    int32_t bits;
    int index;
    uint16_t value;
};

class SqrtTableTest : public ::testing::TestWithParam<TableCase>
{
};

} // namespace

TEST_P(SqrtTableTest, Entry)
{
    const uint16_t* table = UUsbSqrtDecoder::table(GetParam().bits);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[GetParam().index], GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SqrtTableTest,
    ::testing::Values(TableCase{12, 0, 0}, TableCase{12, 100, 625}, TableCase{12, 254, 4032}, TableCase{12, 255, 4095},
                      TableCase{14, 3, 2}, TableCase{14, 254, 16129}, TableCase{14, 255, 16383},
                      TableCase{10, 43, 43}, TableCase{10, 44, 45}, TableCase{10, 80, 117}, TableCase{10, 81, 120},
                      TableCase{10, 254, 1019}, TableCase{10, 255, 1023}),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        return "Bits" + std::to_string(info.param.bits) + "Index" + std::to_string(info.param.index);
    });

TEST(UUsbSqrtDecoderTest, TenBitTableRisesByItsSteps)
{
    const uint16_t* t = UUsbSqrtDecoder::table(10);
    const int ends[] = {43, 80, 116, 147, 178, 209, 240, 254};
    int step = 1;
    for (int i = 1; i <= 254; ++i) {
        if (i > ends[step - 1])
            ++step;
        EXPECT_EQ(t[i] - t[i - 1], step) << i;
    }
}

TEST(UUsbSqrtDecoderTest, DecodesEveryPixelInPlace)
{
    const uint16_t* t = UUsbSqrtDecoder::table(12);
    for (uint64_t count : {0u, 1u, 15u, 16u, 37u, 4096u}) {
        std::vector<uint8_t> buffer(2 * count + 1, 0xEE);
        for (uint64_t i = 0; i < count; ++i)
            buffer[i] = uint8_t(i * 31 + 5);
        ASSERT_EQ(UUsbSqrtDecoder::decode(buffer.data(), count, 2 * count, 12), 0);
        for (uint64_t i = 0; i < count; ++i)
            ASSERT_EQ(uint16_t(buffer[2 * i] | buffer[2 * i + 1] << 8), t[uint8_t(i * 31 + 5)]) << count << " " << i;
        EXPECT_EQ(buffer[2 * count], 0xEE);
    }
}

TEST(UUsbSqrtDecoderTest, RefusesOtherBitCountsAndSmallDestinations)
{
    std::vector<uint8_t> buffer(64, 7);
    EXPECT_EQ(UUsbSqrtDecoder::decode(buffer.data(), 32, 64, 11), -110902);
    EXPECT_EQ(UUsbSqrtDecoder::decode(buffer.data(), 32, 63, 12), -110901);
    EXPECT_EQ(buffer[63], 7);
}

TEST(UUsbSqrtDecoderTest, WidensEightToTwelveBits)
{
    for (uint64_t count : {1u, 17u, 48u}) {
        std::vector<uint8_t> buffer(2 * count);
        for (uint64_t i = 0; i < count; ++i)
            buffer[i] = uint8_t(0xAB + i);
        UUsbSqrtDecoder::widen8To12(buffer.data(), count);
        for (uint64_t i = 0; i < count; ++i) {
            const uint8_t b = uint8_t(0xAB + i);
            ASSERT_EQ(uint16_t(buffer[2 * i] | buffer[2 * i + 1] << 8), uint16_t(b << 4 | b >> 4));
        }
        EXPECT_EQ(buffer[0] | buffer[1] << 8, 0xABA);
    }
}
