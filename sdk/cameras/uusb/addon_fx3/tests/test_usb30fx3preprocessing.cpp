#include "cameras/common/simagemodeparameter.h"
#include "common/utils/internimagemetadata.h"
#include "defecttable.h"
#include "usb30fx3preprocessing.h"
#include "uusbcameraif.h"
#include "uusbsqrtdecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One frame of width x height 16-bit pixels (or bytes) with room for twice that.
struct Frame
{
    Frame(int32_t width, int32_t height, int32_t bits, uint16_t value = 0)
        : buffer(size_t(width) * height * 4, 0)
    {
        record.significantBits = bits;
        record.bufferSize = int32_t(buffer.size());
        metadata.roiWidth = {width, 1};
        metadata.roiHeight = {height, 1};
        metadata.roiStartX = {0, 1};
        metadata.roiStartY = {0, 1};
        metadata.blackOffset = {0, 1};
        fill(value);
    }
    void fill(uint16_t value)
    {
        for (int32_t i = 0; i < metadata.roiWidth.value * metadata.roiHeight.value; ++i)
            at(i) = value;
    }
    uint16_t& at(int32_t i) { return reinterpret_cast<uint16_t*>(buffer.data())[i]; }
    int32_t run(Usb30Fx3PreProcessing& p, int32_t channels)
    {
        frame.pixels = buffer.data();
        frame.colourChannels = channels;
        frame.record = &record;
        frame.metadata = &metadata;
        frame.mode = &mode;
        return p.process(frame);
    }
    void setMode(int32_t expand, int32_t kind, int32_t sx, int32_t sy)
    {
        mode.expandKind.value = expand;
        mode.modeKind.value = kind;
        mode.summingX.value = sx;
        mode.summingY.value = sy;
    }

    std::vector<uint8_t> buffer;
    UUsbImageRecord record{};
    InternImageMetaData metadata{};
    SImageModeParameter mode;
    UUsbPreProcessingFrame frame{};
};

std::vector<uint8_t> defectTable(int32_t row, int32_t column)
{
    CBlemishPixel2 list(10);
    list.Zeilenanzahl = 64;
    list.Spaltenanzahl = 64;
    list.points.Add(row, column);
    list.pointCount = 1;
    return defectTableBytes(list);
}

struct SumCase
{
    const char* name;
    int32_t summing;
    int32_t bits;
    int32_t black;
    uint16_t pixel;
    uint16_t expected;
    int32_t expectedBlack;
};

class MonochromeSummingTest : public ::testing::TestWithParam<SumCase>
{
};

TEST_P(MonochromeSummingTest, SumsBlocksAboveTheShiftedBlackLevel)
{
    const SumCase& c = GetParam();
    Frame f(8, 8, c.bits, c.pixel);
    f.metadata.blackOffset.value = c.black;
    f.setMode(0, 2, c.summing, c.summing);
    Usb30Fx3PreProcessing p;
    ASSERT_EQ(f.run(p, 1), 0);
    const int32_t out = 8 / c.summing;
    EXPECT_EQ(f.metadata.roiWidth.value, out);
    EXPECT_EQ(f.metadata.roiHeight.value, out);
    for (int32_t i = 0; i < out * out; ++i)
        ASSERT_EQ(f.at(i), c.expected) << i;
    EXPECT_EQ(f.metadata.blackOffset.value, c.expectedBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, MonochromeSummingTest,
    ::testing::Values(SumCase{"TwoByTwoBlack100", 2, 12, 100, 300, 1000, 200},
                      SumCase{"SumAtShiftIsZero", 2, 12, 100, 50, 0, 200},
                      SumCase{"SumAboveRangeClips", 2, 12, 100, 4000, 4095, 200},
                      SumCase{"FourByFourPasses16Bits", 4, 14, 0, 5000, 16383, 0}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(Usb30Fx3PreProcessingTest, BayerBinningHalvesTheFrame)
{
    Frame f(8, 4, 12);
    for (int32_t i = 0; i < 32; ++i)
        f.at(i) = uint16_t(10 * i);
    f.metadata.roiStartX.value = 3;
    f.metadata.roiStartY.value = 5;
    f.setMode(0, 2, 2, 2);
    Usb30Fx3PreProcessing p;
    ASSERT_EQ(f.run(p, 4), 0);
    EXPECT_EQ(f.metadata.roiWidth.value, 4);
    EXPECT_EQ(f.metadata.roiHeight.value, 2);
    EXPECT_EQ(f.metadata.roiStartX.value, 2);
    EXPECT_EQ(f.metadata.roiStartY.value, 3);
    // Top left of the first block: (3 * (p(0,2) + p(2,0)) + 8 * p(0,0) + 2 * p(2,2)) >> 2.
    EXPECT_EQ(f.at(0), (3 * (20 + 160) + 0 + 2 * 180) >> 2);
    // Bottom right of the second block: h = p(3,7), a = p(3,5), b = p(1,7), d = p(1,5).
    EXPECT_EQ(f.at(7), (3 * (290 + 150) + 8 * 310 + 2 * 130) >> 2);
}

TEST(Usb30Fx3PreProcessingTest, ModesThatLeaveTheFrameAlone)
{
    Usb30Fx3PreProcessing p;
    struct Case
    {
        int32_t expand, kind, summing, channels;
    };
    // Bayer summing 3 x 3, defect mode on a colour camera, unknown kinds.
    for (const Case& c : {Case{0, 2, 3, 4}, Case{0, 3, 2, 4}, Case{1, 3, 2, 4}, Case{0, 5, 2, 1}, Case{3, 2, 2, 1},
                          Case{1, -1, 2, 1}}) {
        Frame f(8, 4, 12, 77);
        f.setMode(c.expand, c.kind, c.summing, c.summing);
        const std::vector<uint8_t> before = f.buffer;
        EXPECT_EQ(f.run(p, c.channels), 0);
        EXPECT_EQ(f.buffer, before);
        EXPECT_EQ(f.metadata.roiWidth.value, 8);
    }
}

TEST(Usb30Fx3PreProcessingTest, CompressedFrames)
{
    Usb30Fx3PreProcessing p;
    // Expand kind 2: the table goes out, the pixels stay compressed.
    Frame keep(8, 4, 12);
    std::memset(keep.buffer.data(), 9, 32);
    keep.setMode(2, 2, 2, 2);
    const std::vector<uint8_t> before = keep.buffer;
    ASSERT_EQ(keep.run(p, 1), 0);
    EXPECT_EQ(keep.frame.decodingTable, UUsbSqrtDecoder::table(12));
    EXPECT_EQ(keep.buffer, before);

    // 8-bit summing with both factors 1 decodes in place.
    const uint16_t* table = UUsbSqrtDecoder::table(12);
    Frame plain(4, 2, 12);
    std::memset(plain.buffer.data(), 40, 8);
    plain.metadata.blackOffset.value = 5;
    plain.setMode(1, 2, 1, 1);
    ASSERT_EQ(plain.run(p, 1), 0);
    EXPECT_EQ(plain.frame.extraOffset, 0u);
    EXPECT_EQ(plain.at(7), table[40]);
    EXPECT_EQ(plain.metadata.blackOffset.value, table[5]);

    // 8-bit 2 x 2 summing writes its 16-bit result behind the input.
    Frame summed(4, 2, 12);
    std::memset(summed.buffer.data(), 40, 8);
    summed.setMode(1, 2, 2, 2);
    ASSERT_EQ(summed.run(p, 1), 0);
    EXPECT_EQ(summed.frame.extraOffset, 8u);
    uint16_t first;
    std::memcpy(&first, summed.buffer.data() + 8, 2);
    EXPECT_EQ(first, std::min(4 * table[40], 4095));
    EXPECT_EQ(summed.metadata.roiWidth.value, 2);

    for (int32_t kind : {2, 0}) {
        Frame bad(4, 2, 8);
        bad.setMode(1, kind, 2, 2);
        EXPECT_EQ(bad.run(p, 1), -110902) << kind;
    }
}

TEST(Usb30Fx3PreProcessingTest, DefectsAreRepairedAndABadTableKeepsTheList)
{
    Usb30Fx3PreProcessing p;
    const std::vector<uint8_t> table = defectTable(2, 3);
    ASSERT_EQ(p.setDefectData(table.data(), uint32_t(table.size())), 0);
    EXPECT_EQ(p.setDefectData(table.data(), 0), -114701);
    EXPECT_EQ(p.setDefectData(table.data(), 7), -114701);
    const std::vector<uint8_t> garbage(16, 0xFF);
    EXPECT_LT(p.setDefectData(garbage.data(), uint32_t(garbage.size())), 0);

    Frame f(8, 8, 12, 500);
    f.at(2 * 8 + 3) = 4000;
    f.setMode(0, 3, 1, 1);
    ASSERT_EQ(f.run(p, 1), 0);
    EXPECT_EQ(f.at(2 * 8 + 3), 500);
    EXPECT_EQ(f.metadata.defectsCorrected.value, 1);
    EXPECT_EQ(f.metadata.defectsCorrected.valid, 1);
}

// Random defect blocks give codes, never a crash.
TEST(Usb30Fx3PreProcessingTest, RandomDefectBlocks)
{
    Usb30Fx3PreProcessing p;
    const std::vector<uint8_t> good = defectTable(1, 1);
    uint32_t seed = 104;
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> block = good;
        seed = seed * 1103515245u + 12345u;
        block.resize(2 + (seed >> 8) % (good.size() + 8));
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            block[(seed >> 8) % block.size()] = uint8_t(seed >> 20);
        }
        const int32_t r = p.setDefectData(block.data(), uint32_t(block.size()));
        EXPECT_TRUE(r == 0 || r == -114701 || r == -114704) << r;
        Frame f(8, 8, 12, 500);
        f.setMode(0, 3, 1, 1);
        f.run(p, 1);
    }
}

} // namespace
