#include "t27frameheader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

struct Header
{
    uint8_t type = 11;
    uint8_t flags = 0;
    uint8_t flagsHigh = 0;
    uint16_t counter = 0;
    uint16_t y0 = 0, y1 = 0, x0 = 0, x1 = 0;
    uint32_t exposure = 0;
    uint16_t correction = 0;
    uint8_t words = 32;
};

// A frame buffer of capacity bytes with the header in front; high bytes of the words carry noise
// that must be ignored.
std::vector<uint8_t> frameWith(const Header& h, size_t capacity)
{
    // Written whole, then cut to the capacity: a short buffer holds the header's first bytes.
    std::vector<uint8_t> f(std::max<size_t>(capacity, 40), 0);
    auto word = [&](size_t k, uint8_t low) {
        f[2 * k] = low;
        f[2 * k + 1] = 0xA5;
    };
    f[0] = f[1] = 0xFF;
    word(1, h.type);
    word(2, h.words);
    word(3, 0x77);
    word(4, h.flags);
    f[9] = h.flagsHigh;
    word(5, h.counter & 0xFF);
    word(6, h.counter >> 8);
    word(7, h.y0 & 0xFF);
    word(8, h.y0 >> 8);
    word(9, h.y1 & 0xFF);
    word(10, h.y1 >> 8);
    word(11, h.x0 & 0xFF);
    word(12, h.x0 >> 8);
    word(13, h.x1 & 0xFF);
    word(14, h.x1 >> 8);
    word(15, h.exposure & 0xFF);
    word(16, (h.exposure >> 8) & 0xFF);
    word(17, (h.exposure >> 16) & 0xFF);
    word(18, h.correction & 0xFF);
    word(19, h.correction >> 8);
    f.resize(capacity);
    return f;
}

struct HeaderCase
{
    std::string name;
    Header header;
    size_t capacity;
    int32_t result;
    uint32_t exposureUs = 0;
    int32_t binnedX = 0, binnedWidth = 0, binnedY = 0, binnedHeight = 0;
};

class T27Header : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(T27Header, DecodesWhatTheCameraSent)
{
    const HeaderCase& c = GetParam();
    std::vector<uint8_t> frame = frameWith(c.header, c.capacity);
    if (c.name == "NoMarker")
        frame[1] = 0xFE;
    T27FrameInfo info{};
    ASSERT_EQ(decodeT27FrameHeader(frame.data(), frame.size(), info), c.result);
    if (c.result != 0)
        return;
    EXPECT_EQ(info.exposureUs, c.exposureUs);
    EXPECT_EQ(info.binnedX, c.binnedX);
    EXPECT_EQ(info.binnedWidth, c.binnedWidth);
    EXPECT_EQ(info.binnedY, c.binnedY);
    EXPECT_EQ(info.binnedHeight, c.binnedHeight);
    EXPECT_EQ(info.headerBytes, 2u * c.header.words);
    EXPECT_EQ(info.frameCounter, c.header.counter);
}

Header roi(Header h, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1)
{
    h.x0 = x0;
    h.x1 = x1;
    h.y0 = y0;
    h.y1 = y1;
    return h;
}

const size_t kBig = 64 + 2 * 640 * 480;

INSTANTIATE_TEST_SUITE_P(
    Headers, T27Header,
    ::testing::Values(
        HeaderCase{"Type11SlowClock", roi({11, 0, 0, 0x1234, 0, 0, 0, 0, 1000}, 0, 640, 0, 479), kBig, 0, 145752, 0,
                   640, 0, 480},
        HeaderCase{"Type16FastClock", roi({16, 8, 0, 7, 0, 0, 0, 0, 1000, 100}, 0, 640, 0, 479), kBig, 0, 72972, 0,
                   640, 0, 480},
        // 40-bit counter 00 01 00 00 10 at 12.288 MHz: 16,777,232 ticks, plus 82 µs.
        HeaderCase{"Type16LongFormat", roi({16, 0, 2, 0, 0, 0, 0, 0, 0x10, 0x0001}, 0, 8, 0, 7), kBig, 0,
                   1365335 + 82, 0, 8, 0, 8},
        // Binning code 1 (b = 2) horizontal: x, width, y and height are rounded up halves; E = 0
        // leaves the 2303 offset ticks (187 µs) and the 15 µs of that binning.
        HeaderCase{"Type16HorizontalBinning", roi({16, 0x30, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 644, 5, 484), kBig, 0,
                   187 + 15, 2, 321, 3, 240},
        // Type 11 never bins horizontally.
        HeaderCase{"Type11Binning", roi({11, 0x20, 0, 0, 0, 0, 0, 0, 0}, 3, 644, 5, 484), kBig, 0, 0, 3, 641, 3,
                   240},
        HeaderCase{"KeepRoi", roi({16, 0x31, 0, 0, 0, 0, 0, 0, 0}, 3, 644, 5, 484), 64 + 2 * 641 * 480, 0, 187 + 15, 3,
                   641, 5, 480},
        // A correction above the count wraps the unsigned ticks: the time saturates.
        HeaderCase{"Type16CorrectionAboveCount", roi({16, 0, 0, 0, 0, 0, 0, 0, 0, 3000}, 0, 8, 0, 7), kBig, 0,
                   UINT32_MAX, 0, 8, 0, 8},
        HeaderCase{"Type12", roi({12}, 0, 8, 0, 7), kBig, -500058},
        HeaderCase{"NoMarker", roi({11}, 0, 8, 0, 7), kBig, -500058},
        HeaderCase{"EmptyWidth", roi({11}, 8, 8, 0, 7), kBig, -500058},
        HeaderCase{"YEndBeforeStart", roi({11}, 0, 8, 7, 6), kBig, -500058},
        HeaderCase{"RoiBeyondTheBuffer", roi({11}, 0, 640, 0, 480), kBig, -500058},
        HeaderCase{"ShorterThanAHeader", roi({11}, 0, 1, 0, 0), 38, -500058}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(T27Compression, SquareLawTable)
{
    const std::vector<std::pair<int, int>> cases{{0, 0}, {10, 25}, {100, 2519}, {128, 4128}, {200, 10078}, {255, 16383}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(kT27CompressionTable[in], out) << in;
    for (int i = 1; i < 256; ++i)
        EXPECT_GE(kT27CompressionTable[i], kT27CompressionTable[i - 1]);
}

TEST(T27Compression, ExpandsInPlaceAndSaturatesFeFf)
{
    Header h = roi({11, 2, 0, 0, 0, 0, 0, 0, 0}, 0, 640, 0, 479);
    h.words = 32;
    std::vector<uint8_t> frame = frameWith(h, 64 + 614400 + 16);
    std::fill(frame.end() - 16, frame.end(), 0xCC);
    uint8_t* pixels = frame.data() + 64;
    for (size_t i = 0; i < 640 * 480; ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    pixels[0] = 0xFE;
    pixels[1] = 0xFF;
    pixels[640 * 480 - 1] = 200;
    T27FrameInfo info{};
    ASSERT_EQ(decodeT27FrameHeader(frame.data(), frame.size(), info), 0);
    ASSERT_NE(info.compression, 0);
    expandT27Frame(frame.data(), info);
    auto pixel = [&](size_t i) { return uint16_t(pixels[2 * i] | pixels[2 * i + 1] << 8); };
    EXPECT_EQ(pixel(0), 16383);
    EXPECT_EQ(pixel(1), 16383);
    EXPECT_EQ(pixel(2), kT27CompressionTable[14]);
    EXPECT_EQ(pixel(1000), kT27CompressionTable[uint8_t(1000 * 7)]);
    EXPECT_EQ(pixel(640 * 480 - 1), 10078);
    for (auto it = frame.end() - 16; it != frame.end(); ++it)
        EXPECT_EQ(*it, 0xCC); // nothing written behind the 614,400 bytes
}

TEST(T27Compression, FeFfStaysAtAnOddStart)
{
    Header h = roi({11, 2, 0, 0, 0, 0, 0, 0, 0}, 0, 4, 0, 0);
    h.words = 21; // the pixels start at byte 42 of an odd buffer address
    std::vector<uint8_t> storage = frameWith(h, 64);
    std::vector<uint8_t> shifted(65);
    std::copy(storage.begin(), storage.end(), shifted.begin() + 1);
    uint8_t* frame = shifted.data() + 1;
    const bool oddStart = (reinterpret_cast<uintptr_t>(frame + 42) & 1) != 0;
    frame[42] = 0xFE;
    frame[43] = 0xFF;
    T27FrameInfo info{};
    ASSERT_EQ(decodeT27FrameHeader(frame, 64, info), 0);
    expandT27Frame(frame, info);
    const uint16_t first = uint16_t(frame[42] | frame[43] << 8);
    EXPECT_EQ(first, oddStart ? kT27CompressionTable[0xFE] : 16383);
}

} // namespace
