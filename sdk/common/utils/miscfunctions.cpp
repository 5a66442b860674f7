#include "common/utils/miscfunctions.h"

#include "common/base/errorcodes.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

} // namespace

uint32_t crc32Update(uint32_t crc, const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF];
    return crc;
}

int32_t checkIoctlBuffers(const void* inBuffer, int32_t inSize, const void* outBuffer,
                          const int32_t* outSizePointer, int32_t requiredIn, int32_t requiredOut)
{
    if (requiredIn > 0 && (!inBuffer || inSize < requiredIn))
        return E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER;
    if (requiredOut > 0 && (!outBuffer || !outSizePointer || *outSizePointer < requiredOut))
        return E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER;
    return E_OK;
}

int32_t findMarkerInBuffer(const void* data, int32_t length, const char* marker, int32_t* offset)
{
    if (!data || !marker)
        return E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER;
    const std::size_t markerLength = std::strlen(marker);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // 64-bit, so that a long marker in a short buffer gives an empty range, not a huge one.
    const int64_t end = static_cast<int64_t>(length) - static_cast<int64_t>(markerLength) - 1;
    for (int64_t i = 0; i < end; ++i) {
        if (std::memcmp(bytes + i, marker, markerLength) == 0) {
            if (offset)
                *offset = static_cast<int32_t>(i);
            return E_OK;
        }
    }
    return E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER;
}
