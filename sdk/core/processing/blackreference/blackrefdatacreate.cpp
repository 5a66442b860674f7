/*
 * Builds one contiguous buffer of a fixed header, a table of 64-byte entries and equally sized
 * 16-bit image slots. create must succeed first, because it lays out the header and sets the sizes
 * and the entry count that the other methods check against. setEntry and setEntryExtra then fill
 * the table, and setEntry links an entry to its image by a byte offset from the buffer's start.
 */
#include "processing/blackreference/blackrefdatacreate.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <limits>

namespace {

// Stores the low 32 bits with the least significant byte first, whatever the host's byte order:
// 0x10001 becomes 01 00 01 00.
void putInt(uint8_t* at, int64_t value)
{
    const auto v = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t getInt(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16
        | static_cast<uint32_t>(at[3]) << 24;
}

// Rounds values of zero or more to the nearest step: 1.25 at scale 32768 gives 40960. The scaled
// value must fit int32, so at scale 65536 the input has to stay below 32768.
int32_t fixedPoint(double value, double scale)
{
    return static_cast<int32_t>(value * scale + 0.5);
}

// Entry fields.
constexpr size_t kEntryExposure = 0;
// An offset of 0 means that the entry has no image.
constexpr size_t kEntryImageOffset = 4;
constexpr size_t kEntryFirst = 8;
constexpr size_t kEntrySecond = 12;
constexpr size_t kEntryBlackLevel = 16;
constexpr size_t kEntryTwo = 20;
constexpr size_t kEntryExtraRows = 28;
constexpr size_t kEntryThird = 32;
constexpr size_t kEntryFourth = 36;
constexpr size_t kEntryExtra = 40;

} // namespace

int32_t BlackRefDataCreate::create(int32_t width, int32_t height, int32_t extraRows, int32_t entryCount,
                                   int32_t imageCount)
{
    // Clearing the buffer and the count first leaves no entry to reach when a check below fails.
    m_buffer.free();
    m_entryCount = 0;
    if (width <= 0 || height <= 0 || extraRows < 0 || entryCount < 0 || imageCount < 0) {
        VEXCAM_CHECK(E_GENERAL_INVALID_PARAMETER);
        return E_GENERAL_INVALID_PARAMETER;
    }
    // For 1920 x 1200 without extra rows, an image takes 4608000 bytes; two entries make a header
    // of 376, and with two images the total is 9216376.
    const uint64_t imageSize = 2ull * static_cast<uint64_t>(width) * (static_cast<uint64_t>(height) + extraRows);
    const uint64_t headerSize = kFixedHeaderSize + kEntrySize * static_cast<uint64_t>(entryCount);
    const uint64_t total = headerSize + imageSize * static_cast<uint64_t>(imageCount);
    // The header stores the total size in 32 bits.
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        VEXCAM_CHECK(E_GENERAL_INVALID_PARAMETER);
        return E_GENERAL_INVALID_PARAMETER;
    }
    const int32_t result = m_buffer.resize(static_cast<size_t>(total));
    if (!VEXCAM_CHECK(result))
        return result;
    uint8_t* b = m_buffer.data();
    // This covers the entry table too, so each entry starts with image offset 0.
    std::memset(b, 0, static_cast<size_t>(headerSize));
    const bool extra = extraRows > 0;
    putInt(b + 0, kMagic);
    putInt(b + 4, extra ? kVersionExtraRows : kVersion);
    putInt(b + 8, static_cast<int64_t>(headerSize));
    putInt(b + 12, static_cast<int64_t>(total));
    putInt(b + 144, extra ? kKindExtraRows : kKind);
    putInt(b + 148, width);
    putInt(b + 152, height);
    putInt(b + 156, 65535);
    putInt(b + 160, 655360);
    putInt(b + 164, 1);
    putInt(b + 168, 100000);
    putInt(b + 172, 65536);
    putInt(b + 176, 6553600);
    putInt(b + 180, extraRows);
    putInt(b + kEntryCountOffset, entryCount);
    m_entryCount = entryCount;
    m_extraRows = extraRows;
    m_headerSize = static_cast<size_t>(headerSize);
    m_imageSize = static_cast<size_t>(imageSize);
    return E_OK;
}

void BlackRefDataCreate::setIdentification(const char* text)
{
    if (!m_buffer.data())
        return;
    char* at = reinterpret_cast<char*>(m_buffer.data() + kIdentificationOffset);
    // Clearing the whole field first removes the tail of a longer earlier text; a null text just
    // leaves it empty.
    std::memset(at, 0, kIdentificationSize);
    if (text)
        std::memcpy(at, text, strnlen(text, kIdentificationSize));
    at[kIdentificationSize - 1] = 0;
}

uint8_t* BlackRefDataCreate::entry(int32_t index)
{
    // release() frees the buffer but keeps m_entryCount, so the index check alone would not be
    // enough.
    if (!m_buffer.data() || index < 0 || index >= m_entryCount)
        return nullptr;
    return m_buffer.data() + kFixedHeaderSize + kEntrySize * static_cast<size_t>(index);
}

int32_t BlackRefDataCreate::setEntry(int32_t index, int32_t exposureUs, double first, double second, double blackLevel,
                                     double third, double fourth, const uint16_t* image)
{
    uint8_t* e = entry(index);
    if (!e)
        return 1;
    putInt(e + kEntryExposure, exposureUs);
    putInt(e + kEntryFirst, fixedPoint(first, 65536.0));
    putInt(e + kEntrySecond, fixedPoint(second, 32768.0));
    putInt(e + kEntryBlackLevel, fixedPoint(blackLevel, 65536.0));
    putInt(e + kEntryTwo, 2);
    putInt(e + kEntryExtraRows, m_extraRows);
    putInt(e + kEntryThird, fixedPoint(third, 32768.0));
    putInt(e + kEntryFourth, fixedPoint(fourth, 32768.0));
    // Without an image only the numbers change, and an image stored earlier stays linked.
    if (!image)
        return 0;

    const size_t total = m_buffer.size();
    const auto fits = [&](size_t offset) {
        // The offset is compared with total before the subtraction, which would otherwise wrap
        // around in unsigned arithmetic.
        return offset >= m_headerSize && offset <= total && m_imageSize <= total - offset;
    };
    size_t offset = getInt(e + kEntryImageOffset);
    if (offset == 0 || !fits(offset)) {
        // The entry's own offset is cleared before the search, so it cannot mark a slot as used.
        putInt(e + kEntryImageOffset, 0);
        const auto used = [&](size_t slot) {
            for (int32_t i = 0; i < m_entryCount; ++i)
                if (getInt(entry(i) + kEntryImageOffset) == slot)
                    return true;
            return false;
        };
        offset = 0;
        // Slots start at the header's end and lie m_imageSize apart. With a header of 376 and two
        // images of 4608000 bytes they are 376 and 4608376.
        for (size_t slot = m_headerSize; m_imageSize > 0 && fits(slot); slot += m_imageSize) {
            if (!used(slot)) {
                offset = slot;
                break;
            }
        }
        if (offset == 0)
            return 2;
        putInt(e + kEntryImageOffset, static_cast<int64_t>(offset));
    }
    std::memcpy(m_buffer.data() + offset, image, m_imageSize);
    return 0;
}

int32_t BlackRefDataCreate::setEntryExtra(int32_t index, double c1, double c2, double c3)
{
    uint8_t* e = entry(index);
    if (!e)
        return 1;
    putInt(e + kEntryExtra, fixedPoint(c1, 32768.0));
    putInt(e + kEntryExtra + 4, fixedPoint(c2, 32768.0));
    putInt(e + kEntryExtra + 8, fixedPoint(c3, 32768.0));
    return 0;
}
