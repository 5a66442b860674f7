#pragma once

// Averages a series of shading buffers (with optional extra rows such as black lines) into one,
// and reads and writes the header fields of a shading buffer.

#include <cstddef>
#include <cstdint>
#include <memory>

class ShadingAccumulator
{
public:
    static constexpr int32_t kMaxCount = 65535;

    // Adds a buffer of length bytes and extraRowCount rows of its width that follow its image
    // (extraRows may be null without extra rows). Buffers that are no shading buffer are ignored;
    // the first fixes the geometry and header; one of another geometry, or beyond 65535 buffers,
    // only adds its black level. 0, or -6501 when the sums cannot be allocated.
    int32_t add(const uint8_t* buffer, size_t length, const uint16_t* extraRows, int32_t extraRowCount);
    // The size needed; writes the kept header, the rounded averages and the end magic only when
    // target holds that many bytes.
    size_t write(uint8_t* target, size_t length) const;
    // The same with the extra rows after the image.
    size_t writeWithExtra(uint8_t* target, size_t length) const;
    int32_t averageBlackLevel() const;
    void clear();
    // Frees the sums as well.
    void release();

    int32_t count() const { return m_count; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t extraRows() const { return m_extraRows; }
    size_t size() const { return m_size; }
    size_t sizeWithExtra() const { return m_sizeWithExtra; }

private:
    size_t writeRows(uint8_t* target, size_t length, int32_t rows) const;

    uint8_t m_header[176] = {};
    std::unique_ptr<uint32_t[]> m_sums;
    size_t m_sumCapacity = 0;
    int32_t m_count = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_extraRows = 0;
    size_t m_size = 0;
    size_t m_sizeWithExtra = 0;
    double m_blackLevelSum = 0.0;
};

// Header fields of a shading buffer of length bytes; each returns 1 for a buffer whose magic or
// version does not fit or that is too short for what is asked, else 0.
namespace ShadingBufferHeader {
int32_t blackLevel(const uint8_t* buffer, size_t length, int32_t& value);
int32_t setBlackLevel(uint8_t* buffer, size_t length, int32_t value);
int32_t setExposure(uint8_t* buffer, size_t length, int32_t exposureUs);
int32_t imageData(const uint8_t* buffer, size_t length, const uint16_t*& samples, int32_t& width, int32_t& height);
// The rows of the image's width between the image and the end magic.
int32_t extraRows(const uint8_t* buffer, size_t length, const uint16_t*& samples, int32_t& rows);
} // namespace ShadingBufferHeader
