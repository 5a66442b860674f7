#pragma once

// The header a T27-family camera puts in front of every frame's pixels, and the expansion of
// its 8-bit square-law compressed pixels to 14-bit values in 16-bit words, in place.
#include <cstddef>
#include <cstdint>

struct T27FrameInfo
{
    int32_t x, y, width, height;                         // as sent
    int32_t binnedX, binnedY, binnedWidth, binnedHeight; // what the buffer holds
    int32_t binning;
    bool horizontalBinning;
    int32_t compression; // non-zero: one byte per pixel
    bool fastClock;      // 24,576,000 Hz instead of 12,288,000 Hz
    uint32_t frameCounter;
    uint32_t headerBytes;
    uint64_t exposureTicks;
    uint32_t exposureUs;
};

// Decodes the header of a frame in a buffer of capacity bytes. -500058 for a missing header, an
// unknown type, an empty ROI, or a frame whose 16-bit pixels would not fit the buffer.
int32_t decodeT27FrameHeader(const uint8_t* frame, size_t capacity, T27FrameInfo& info);

// Entry i = round(i² × 16383 / 65025).
extern const uint16_t kT27CompressionTable[256];

// Expands the decoded frame's byte pixels to 16-bit words in the same buffer.
void expandT27Frame(uint8_t* frame, const T27FrameInfo& info);
