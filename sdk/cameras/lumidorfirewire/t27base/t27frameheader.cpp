#include "t27frameheader.h"

#include "cameras/common/cameraclasslog.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {
constexpr int32_t kUnexpectedHeader = -500058;
constexpr size_t kHeaderWords = 20;
constexpr double kSlowClock = 12288000.0;
constexpr double kFastClock = 24576000.0;
constexpr uint64_t kTicksPerCount = 1791;
constexpr uint64_t kTickOffset = 2303;

constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (uint64_t i = 0; i < 256; ++i)
        table[i] = static_cast<uint16_t>((i * i * 16383 * 2 + 65025) / (2 * 65025));
    return table;
}
constexpr std::array<uint16_t, 256> kTable = makeTable();
static_assert(kTable[255] == 16383 && kTable[128] == 4128, "square-law table");

int32_t ceilDiv(int32_t value, int32_t divisor) { return (value + divisor - 1) / divisor; }

// Fixed time the camera adds to short exposures, by binning code and clock.
uint32_t exposureAddition(int32_t m, bool fast, bool longFormat)
{
    if (m == 0)
        return longFormat ? (fast ? 41 : 82) : (fast ? 6 : 20);
    if (m == 1)
        return longFormat ? (fast ? 37 : 79) : (fast ? 5 : 15);
    return 0;
}
} // namespace

const uint16_t kT27CompressionTable[256] = {
#define ROW(i) kTable[i], kTable[i + 1], kTable[i + 2], kTable[i + 3], kTable[i + 4], kTable[i + 5], kTable[i + 6], kTable[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

int32_t decodeT27FrameHeader(const uint8_t* frame, size_t capacity, T27FrameInfo& info)
{
    info = T27FrameInfo{};
    if (!frame || capacity < kHeaderWords * 2)
        return CLASS_FAIL(kUnexpectedHeader);
    uint8_t w[kHeaderWords];
    for (size_t k = 0; k < kHeaderWords; ++k)
        w[k] = frame[2 * k];
    const uint8_t flagsHigh = frame[9];
    if (w[0] != 0xFF || frame[1] != 0xFF)
        return CLASS_FAIL(kUnexpectedHeader);
    const uint8_t type = w[1];
    if (type != 11 && type != 16)
        return CLASS_FAIL(kUnexpectedHeader);

    const uint8_t flags = w[4];
    const int32_t m = type == 16 ? (flagsHigh & 1) * 8 + (flags >> 5) : (flags >> 5);
    const bool longFormat = type == 16 && (flagsHigh & 2);
    info.binning = m + 1;
    info.horizontalBinning = type == 16 && (flags & 0x10);
    info.compression = (flags >> 1) & 3;
    info.fastClock = flags & 8;
    info.frameCounter = w[6] * 256u + w[5];
    info.headerBytes = 2u * w[2];
    const int32_t yStart = w[8] * 256 + w[7];
    const int32_t yEnd = w[10] * 256 + w[9];
    const int32_t xStart = w[12] * 256 + w[11];
    const int32_t xEnd = w[14] * 256 + w[13];
    if (xEnd <= xStart || yEnd < yStart)
        return CLASS_FAIL(kUnexpectedHeader);
    info.x = xStart;
    info.y = yStart;
    info.width = xEnd - xStart;
    info.height = yEnd - yStart + 1;

    info.binnedX = info.x;
    info.binnedY = info.y;
    info.binnedWidth = info.width;
    info.binnedHeight = info.height;
    if (!(flags & 1)) {
        if (info.horizontalBinning && info.binning >= 2) {
            info.binnedX = ceilDiv(info.x, info.binning);
            info.binnedWidth = ceilDiv(info.width, info.binning);
        }
        if (info.binning > 1) {
            info.binnedY = ceilDiv(info.y, info.binning);
            info.binnedHeight = ceilDiv(info.height, info.binning);
        }
    }
    // The camera decides how much is written in place: it must fit the buffer.
    const uint64_t pixels = uint64_t(info.binnedWidth) * uint64_t(info.binnedHeight);
    if (info.headerBytes + pixels * 2 > capacity)
        return CLASS_FAIL(kUnexpectedHeader);

    const uint64_t counter = w[17] * 65536ull + w[16] * 256ull + w[15];
    const uint64_t correction = w[19] * 256ull + w[18];
    uint32_t addition = 0;
    if (type == 11) {
        info.exposureTicks = counter * kTicksPerCount;
    } else if (longFormat) {
        info.exposureTicks = (uint64_t(w[19]) << 32) | (uint64_t(w[18]) << 24) | counter;
        addition = exposureAddition(m, info.fastClock, true);
    } else {
        info.exposureTicks = counter * kTicksPerCount - correction + kTickOffset;
        addition = exposureAddition(m, info.fastClock, false);
    }
    const double clock = info.fastClock ? kFastClock : kSlowClock;
    // A counter beyond any real exposure (or a correction above it) saturates.
    const double us = std::floor(double(info.exposureTicks) / clock * 1000000.0 + 0.5) + addition;
    info.exposureUs = us < 4294967295.0 ? static_cast<uint32_t>(us) : UINT32_MAX;
    return 0;
}

void expandT27Frame(uint8_t* frame, const T27FrameInfo& info)
{
    uint8_t* bytes = frame + info.headerBytes;
    const size_t pixels = size_t(info.binnedWidth) * size_t(info.binnedHeight);
    // FE FF in the byte data stands for two saturated pixels.
    if ((reinterpret_cast<uintptr_t>(bytes) & 1) == 0 && (info.binnedWidth & 1) == 0) {
        for (size_t i = 0; i + 1 < pixels; i += 2) {
            if (bytes[i] == 0xFE && bytes[i + 1] == 0xFF)
                bytes[i] = 0xFF;
        }
    }
    // From the last pixel down, so that no byte is overwritten before it is read; memcpy keeps
    // the stores legal at an odd pixel start.
    for (size_t i = pixels; i-- > 0;) {
        const uint16_t value = kT27CompressionTable[bytes[i]];
        std::memcpy(bytes + 2 * i, &value, sizeof value);
    }
}
