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

// Coded data seldom takes more than a byte for each byte of its samples; twice that, and room for
// the tables and markers between the scans or tiles and for the end marker, bounds what a decoder
// of a real image reads. A decoder handed more reads on through whatever follows.
constexpr std::uint64_t kCodedPerSampleByte = 2;
constexpr std::size_t kTablesRoom = std::size_t(1) << 20;

std::size_t boundedEnd(std::size_t length, std::size_t dataStart, std::uint64_t sampleBytes)
{
    const std::uint64_t end = std::uint64_t(dataStart) + kTablesRoom + times(sampleBytes, kCodedPerSampleByte);
    return end < dataStart || end > length ? length : std::size_t(end);
}

// The markers before the first scan: the frame header's size, precision and component count; the
// scan's data follows its header. A walk that meets no marker where one belongs stops there, and
// the decoder gets room to find the next one.
std::size_t jpegDecodedLength(const BYTE* data, std::size_t length)
{
    constexpr std::size_t kMarkerStart = 2; // after the start-of-image marker
    constexpr std::size_t kFrameHeader = 10; // marker, length, precision, height, width, components
    std::uint64_t sampleBytes = 0;
    std::size_t at = kMarkerStart;
    while (at + 4 <= length && data[at] == 0xFF) {
        const BYTE marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a segment
            continue;
        }
        if (marker == 0xDA)
            return boundedEnd(length, at, sampleBytes);
        // Start of frame: every 0xC0..0xCF but the tables (C4, CC) and the reserved C8.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + kFrameHeader <= length) {
            const std::uint64_t bytesPerSample = (std::uint64_t(data[at + 4]) + 7) / 8;
            const std::uint64_t pixels = times(bigEndian(data + at + 5, 2), bigEndian(data + at + 7, 2));
            sampleBytes = times(times(pixels, data[at + 9]), std::max<std::uint64_t>(bytesPerSample, 1));
        }
        at += 2 + std::size_t(bigEndian(data + at + 2, 2));
    }
    return boundedEnd(length, std::min(at, length), 0);
}

// A JP2 box: its length (4 bytes, or 1 and 8 bytes after the type; 0 runs to the end of the file),
// its type and its content.
struct Box
{
    const BYTE* type = nullptr;
    std::size_t content = 0;
    std::uint64_t end = 0;
};

bool readBox(const BYTE* data, std::size_t length, std::size_t at, Box& box)
{
    constexpr std::size_t kHeader = 8, kWideHeader = 16;
    if (at > length || length - at < kHeader)
        return false;
    const std::uint64_t size = bigEndian(data + at, 4);
    box.type = data + at + 4;
    if (size == 1) {
        if (length - at < kWideHeader)
            return false;
        const std::uint64_t wide = bigEndian(data + at + kHeader, 8);
        box.content = at + kWideHeader;
        box.end = at + std::min<std::uint64_t>(wide, std::numeric_limits<std::uint64_t>::max() - at); // saturates
        return wide >= kWideHeader;
    }
    box.content = at + kHeader;
    box.end = size == 0 ? length : at + size;
    return size == 0 || size >= kHeader;
}

// The boxes up to the first codestream, which is the one the decoder reads: the size its SIZ marker
// segment gives (the image area and the component count) and where the codestream's reading ends.
// Whatever follows that codestream is trailing data. The decoder keeps each component as 32-bit
// samples besides the bitmap.
bool readJp2(const BYTE* data, std::size_t length, rkfreeimage::HeaderSize& size, std::size_t& decodedLength)
{
    // No writer puts more boxes before the codestream than a handful of descriptions and tables.
    constexpr int kMaximumBoxes = 1024;
    static const BYTE kSiz[] = {0xFF, 0x4F, 0xFF, 0x51};
    constexpr std::size_t kSegment = 4 + 2 + 2 + 8 * 4 + 2;
    // Up to 16 bits per component in the bitmap.
    constexpr std::uint64_t kBitmapBytesPerComponent = 2;
    constexpr std::uint64_t kPlaneBytesPerComponent = 4;
    std::size_t at = 0;
    Box box;
    for (int boxes = 0; boxes < kMaximumBoxes && readBox(data, length, at, box); ++boxes) {
        if (std::memcmp(box.type, "jp2c", 4) != 0) {
            // Every box but the codestream must end within the file.
            if (box.end > length || box.end <= at)
                return false;
            at = std::size_t(box.end);
            continue;
        }
        const BYTE* siz = data + box.content;
        if (length - box.content < kSegment || std::memcmp(siz, kSiz, sizeof kSiz) != 0)
            return false;
        const std::uint64_t right = bigEndian(siz + 8, 4), bottom = bigEndian(siz + 12, 4);
        const std::uint64_t left = bigEndian(siz + 16, 4), top = bigEndian(siz + 20, 4);
        const std::uint64_t components = std::max<std::uint64_t>(bigEndian(siz + 40, 2), 1);
        if (left > right || top > bottom)
            return false;
        takeLarger(size, right - left, bottom - top, components * kBitmapBytesPerComponent,
                   components * kPlaneBytesPerComponent);
        // A codestream cut short is the decoder's to report.
        const std::size_t end = std::size_t(std::min<std::uint64_t>(box.end, length));
        decodedLength = boundedEnd(end, box.content,
                                   times(times(right - left, bottom - top), components * kBitmapBytesPerComponent));
        return true;
    }
    return false;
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
    case FIF_JP2: {
        std::size_t decoded = 0;
        return readJp2(data, length, size, decoded);
    }
    case FIF_MNG: return mngSize(data, length, size);
    default: return false;
    }
}

std::size_t decodedLength(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length)
{
    if (!data)
        return 0;
    HeaderSize size;
    std::size_t decoded = length;
    switch (format) {
    case FIF_JPEG: return jpegDecodedLength(data, length);
    case FIF_JP2: return readJp2(data, length, size, decoded) ? decoded : length;
    default: return length;
    }
}

} // namespace rkfreeimage
