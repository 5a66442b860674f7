/*
 * Sums shading buffers value by value and writes out their rounded average, and gives access to
 * single header fields. The first accepted buffer after clear sets the geometry and supplies the
 * header that writeRows later copies in front of the averages. Image and extra rows lie back to
 * back in one array of sums, so both write methods share writeRows and differ only in the number
 * of rows. The functions of ShadingBufferHeader and add check a buffer through readGeometry before
 * they touch its content.
 */
#include "processing/blackreference/shadingaccumulator.h"

#include "common/base/errorcodes.h"
#include "processing/loadstoreshadingdata.h"

#include <cstring>
#include <new>

namespace LS = LoadStoreShadingData;

namespace {

constexpr size_t kWidthOffset = 144;
constexpr size_t kHeightOffset = 148;
constexpr size_t kBlackLevelOffset = 152;

// The geometry of a buffer whose magic and version fit and whose image it holds; false otherwise.
bool readGeometry(const uint8_t* buffer, size_t length, uint32_t& width, uint32_t& height)
{
    if (!buffer || length < LS::kHeaderSize || LS::readField(buffer) != LS::kHeaderMagic
        || LS::readField(buffer + 4) != LS::kVersion)
        return false;
    width = LS::readField(buffer + kWidthOffset);
    height = LS::readField(buffer + kHeightOffset);
    // Only header and image have to fit here. The end magic is not counted, so extraRows tests for
    // its 4 bytes itself.
    return LS::kHeaderSize + 2 * uint64_t{width} * height <= length;
}

} // namespace

int32_t ShadingAccumulator::add(const uint8_t* buffer, size_t length, const uint16_t* extraRows, int32_t extraRowCount)
{
    uint32_t width = 0, height = 0;
    if (!readGeometry(buffer, length, width, height))
        return E_OK;
    // Without a pointer the count is forced to 0, so the loop over the extra rows below does not
    // run.
    if (!extraRows)
        extraRowCount = 0;
    int32_t level = 0;
    // The result can be ignored because readGeometry has already accepted this buffer.
    ShadingBufferHeader::blackLevel(buffer, length, level);
    m_blackLevelSum += level;
    if (m_count == 0) {
        const size_t values = size_t{width} * (size_t{height} + static_cast<size_t>(extraRowCount));
        // An array left over from an earlier series is reused when it is large enough, so clear
        // followed by a new series of the same size allocates nothing.
        if (values > m_sumCapacity || !m_sums) {
            m_sums.reset(new (std::nothrow) uint32_t[values]);
            m_sumCapacity = m_sums ? values : 0;
            if (!m_sums) {
                // No buffer has been counted yet, so the level just added is taken out again and
                // the next add starts afresh.
                m_blackLevelSum = 0.0;
                return E_CBUFFER_ALLOC_BUFFER;
            }
        }
        std::memset(m_sums.get(), 0, values * sizeof(uint32_t));
        std::memcpy(m_header, buffer, sizeof m_header);
        m_width = static_cast<int32_t>(width);
        m_height = static_cast<int32_t>(height);
        m_extraRows = extraRowCount;
        m_size = LS::bufferSize(width, height);
        // Both sizes are fixed with the geometry, one for the image alone and one with the extra
        // rows behind it.
        m_sizeWithExtra = LS::bufferSize(width, size_t{height} + static_cast<size_t>(extraRowCount));
    } else if (static_cast<int32_t>(width) != m_width || static_cast<int32_t>(height) != m_height
               || extraRowCount != m_extraRows || m_count >= kMaxCount) {
        return E_OK;
    }
    const size_t image = size_t{width} * height;
    const auto* samples = reinterpret_cast<const uint16_t*>(buffer + LS::kHeaderSize);
    uint32_t* sums = m_sums.get();
    // 32 bits are enough because of kMaxCount: 65535 * 65535 = 4294836225 is still below 2^32.
    for (size_t i = 0; i < image; ++i)
        sums[i] += samples[i];
    sums += image;
    const size_t extra = size_t{width} * static_cast<size_t>(m_extraRows);
    for (size_t i = 0; i < extra; ++i)
        sums[i] += extraRows[i];
    ++m_count;
    return E_OK;
}

size_t ShadingAccumulator::writeRows(uint8_t* target, size_t length, int32_t rows) const
{
    const size_t needed = LS::bufferSize(static_cast<uint64_t>(m_width), static_cast<uint64_t>(rows));
    // The size is returned in each case, so a caller can ask with a null target, allocate and call
    // again. Nothing is written while no buffer has been added, which also keeps the count from
    // being a zero divisor.
    if (!target || length < needed || m_count == 0)
        return needed;
    std::memcpy(target, m_header, sizeof m_header);
    auto* out = reinterpret_cast<uint16_t*>(target + LS::kHeaderSize);
    const size_t values = size_t(m_width) * static_cast<size_t>(rows);
    const uint32_t count = static_cast<uint32_t>(m_count);
    // Adding half the count rounds to the nearest value: a sum of 10 over 4 buffers gives (10 + 2)
    // / 4 = 3. Even the largest sum plus 32767 stays within 32 bits.
    const uint32_t half = count / 2;
    const uint32_t* sums = m_sums.get();
    for (size_t i = 0; i < values; ++i)
        out[i] = static_cast<uint16_t>((sums[i] + half) / count);
    LS::writeField(target + LS::kHeaderSize + 2 * values, LS::kEndMagic);
    return needed;
}

size_t ShadingAccumulator::write(uint8_t* target, size_t length) const
{
    return writeRows(target, length, m_height);
}

size_t ShadingAccumulator::writeWithExtra(uint8_t* target, size_t length) const
{
    // The copied header keeps the height of the image without the extra rows. That is how
    // ShadingBufferHeader::extraRows can find them later as data beyond the image.
    return writeRows(target, length, m_height + m_extraRows);
}

int32_t ShadingAccumulator::averageBlackLevel() const
{
    return m_count > 0 ? static_cast<int32_t>(m_blackLevelSum / m_count + 0.5) : 0;
}

void ShadingAccumulator::clear()
{
    // A count of 0 is what makes the next add take over a new header and geometry. Sizes and
    // dimensions keep their old values until then.
    m_count = 0;
    m_blackLevelSum = 0.0;
}

void ShadingAccumulator::release()
{
    clear();
    m_sums.reset();
    m_sumCapacity = 0;
}

namespace ShadingBufferHeader {

int32_t blackLevel(const uint8_t* buffer, size_t length, int32_t& value)
{
    uint32_t width = 0, height = 0;
    if (!readGeometry(buffer, length, width, height))
        return 1;
    value = static_cast<int32_t>(LS::readField(buffer + kBlackLevelOffset));
    return 0;
}

int32_t setBlackLevel(uint8_t* buffer, size_t length, int32_t value)
{
    uint32_t width = 0, height = 0;
    if (!readGeometry(buffer, length, width, height))
        return 1;
    LS::writeField(buffer + kBlackLevelOffset, static_cast<uint32_t>(value));
    return 0;
}

int32_t setExposure(uint8_t* buffer, size_t length, int32_t exposureUs)
{
    uint32_t width = 0, height = 0;
    if (!readGeometry(buffer, length, width, height))
        return 1;
    LS::writeField(buffer + LS::kExposureOffset, static_cast<uint32_t>(exposureUs));
    return 0;
}

int32_t imageData(const uint8_t* buffer, size_t length, const uint16_t*& samples, int32_t& width, int32_t& height)
{
    uint32_t w = 0, h = 0;
    if (!readGeometry(buffer, length, w, h))
        return 1;
    // The pointer leads into the caller's buffer and is valid only as long as that buffer is.
    samples = reinterpret_cast<const uint16_t*>(buffer + LS::kHeaderSize);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return 0;
}

int32_t extraRows(const uint8_t* buffer, size_t length, const uint16_t*& samples, int32_t& rows)
{
    uint32_t width = 0, height = 0;
    // A width of 0 is refused here because the number of rows is found by dividing by it.
    if (!readGeometry(buffer, length, width, height) || width == 0)
        return 1;
    const uint64_t image = 2 * uint64_t{width} * height;
    // The subtraction cannot go below 0, as readGeometry has checked that header and image fit
    // into length.
    const uint64_t rest = length - LS::kHeaderSize - image;
    if (rest < 4)
        return 1;
    // The end magic is taken off before dividing by the bytes of a row. With a width of 100, 404
    // remaining bytes give (404 - 4) / 200 = 2 rows, and a partial row is dropped.
    rows = static_cast<int32_t>((rest - 4) / (2 * uint64_t{width}));
    samples = reinterpret_cast<const uint16_t*>(buffer + LS::kHeaderSize + image);
    return 0;
}

} // namespace ShadingBufferHeader
