#include "rkimageheader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

std::uint64_t bigEndian(const BYTE* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

// Saturates: a header may claim sizes whose product does not fit.
std::uint64_t times(std::uint64_t a, std::uint64_t b)
{
    return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                         : a * b;
}

// Bytes per pixel of the bitmap and of the decoder's planes besides it.
void takeLarger(rkfreeimage::HeaderSize& size, std::uint64_t width, std::uint64_t height,
                std::uint64_t bitmapPerPixel, std::uint64_t planesPerPixel = 0)
{
    const std::uint64_t pixels = times(width, height);
    size.pixels = std::max(size.pixels, pixels);
    size.bitmapBytes = std::max(size.bitmapBytes, times(pixels, bitmapPerPixel));
    size.decodeBytes = std::max(size.decodeBytes, times(pixels, bitmapPerPixel + planesPerPixel));
}

// Header: magic 474, storage, bytes per channel, dimension, then x, y and z size (16 bits each).
bool sgiSize(const BYTE* data, std::size_t length, rkfreeimage::HeaderSize& size)
{
    if (length < 12 || bigEndian(data, 2) != 474)
        return false;
    const std::uint64_t bytesPerChannel = std::max<std::uint64_t>(data[3], 1);
    const std::uint64_t width = bigEndian(data + 6, 2);
    const std::uint64_t height = std::max<std::uint64_t>(bigEndian(data + 8, 2), 1);
    const std::uint64_t channels = std::max<std::uint64_t>(bigEndian(data + 10, 2), 1);
    // The run-length tables hold two 32-bit values per row and channel.
    takeLarger(size, width, height, channels * bytesPerChannel);
    size.decodeBytes += height * channels * 8;
    return true;
}

// After the 512-byte preamble: the picture's size field and its frame (top, left, bottom, right).
bool pictSize(const BYTE* data, std::size_t length, rkfreeimage::HeaderSize& size)
{
    constexpr std::size_t kFrame = 512 + 2;
    if (length < kFrame + 8)
        return false;
    const auto coordinate = [data](int i) { return std::int64_t(std::int16_t(bigEndian(data + kFrame + 2 * i, 2))); };
    const std::uint64_t height = std::uint64_t(std::llabs(coordinate(2) - coordinate(0)));
    const std::uint64_t width = std::uint64_t(std::llabs(coordinate(3) - coordinate(1)));
    takeLarger(size, width, height, 4);
    return true;
}

// Every codestream's SIZ marker segment: the image area and the component count. The decoder
// keeps each component as 32-bit samples besides the bitmap.
bool jp2Size(const BYTE* data, std::size_t length, rkfreeimage::HeaderSize& size)
{
    static const BYTE kSiz[] = {0xFF, 0x4F, 0xFF, 0x51};
    constexpr std::size_t kSegment = 4 + 2 + 2 + 8 * 4 + 2;
    bool found = false;
    for (const BYTE* at = data; length - std::size_t(at - data) >= kSegment;) {
        at = static_cast<const BYTE*>(std::memchr(at, 0xFF, length - kSegment + 1 - std::size_t(at - data)));
        if (!at)
            break;
        if (std::memcmp(at, kSiz, sizeof kSiz) != 0) {
            ++at;
            continue;
        }
        const std::uint64_t right = bigEndian(at + 8, 4), bottom = bigEndian(at + 12, 4);
        const std::uint64_t left = bigEndian(at + 16, 4), top = bigEndian(at + 20, 4);
        const std::uint64_t components = std::max<std::uint64_t>(bigEndian(at + 40, 2), 1);
        if (left > right || top > bottom)
            return false;
        // Up to 16 bits per component in the bitmap.
        takeLarger(size, right - left, bottom - top, components * 2, components * 4);
        found = true;
        at += sizeof kSiz;
    }
    return found;
}

// The chunks as in PNG; the frame (MHDR) and every embedded image's header (IHDR, JHDR, BASI)
// give sizes. A chunk claiming more than the file holds is refused, as the reader would allocate it.
bool mngSize(const BYTE* data, std::size_t length, rkfreeimage::HeaderSize& size)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFrame = 12; // length, type and CRC
    std::size_t position = kSignature;
    bool framed = false;
    while (position + kFrame <= length) {
        const BYTE* chunk = data + position;
        const std::uint64_t chunkLength = bigEndian(chunk, 4);
        if (chunkLength > length - position - kFrame)
            return false;
        const BYTE* type = chunk + 4;
        if (!rkfreeimage::isChunkType(type))
            return false;
        const bool sized = std::memcmp(type, "MHDR", 4) == 0 || std::memcmp(type, "IHDR", 4) == 0
                           || std::memcmp(type, "JHDR", 4) == 0 || std::memcmp(type, "BASI", 4) == 0;
        if (sized) {
            if (chunkLength < 8)
                return false;
            // Up to 16 bits for each of four channels.
            takeLarger(size, bigEndian(chunk + 8, 4), bigEndian(chunk + 12, 4), 8);
            framed = true;
        }
        if (std::memcmp(type, "MEND", 4) == 0)
            break;
        position += kFrame + std::size_t(chunkLength);
    }
    return framed;
}

} // namespace

namespace rkfreeimage {

bool isChunkType(const BYTE* type)
{
    return std::all_of(type, type + 4, [](BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool readHeaderSize(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length, HeaderSize& size)
{
    size = HeaderSize();
    if (!data)
        return false;
    switch (format) {
    case FIF_SGI: return sgiSize(data, length, size);
    case FIF_PICT: return pictSize(data, length, size);
    case FIF_JP2: return jp2Size(data, length, size);
    case FIF_MNG: return mngSize(data, length, size);
    default: return false;
    }
}

} // namespace rkfreeimage
