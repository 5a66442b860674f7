#include "common/utils/internimage.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <new>

InternImage::InternImage() : m_core(this) {}

int64_t InternImage::pixelBytes(int32_t width, int32_t height, int32_t bits)
{
    return static_cast<int64_t>(width) * height * (bits > 8 ? 2 : 1);
}

InternImage::~InternImage()
{
    freeImage();
}

int32_t InternImage::createImage(int32_t width, int32_t height, int32_t bits, int32_t format, void* userData,
                                 InternImageMemory reuse)
{
    int32_t result = E_OK;
    if (m_buffer)
        result = E_INTERN_IMAGE_CREATE_POINTER_INVALID;
    else if (bits > 16 || bits < 1)
        result = E_INTERN_IMAGE_UNSUPPORTED_BITS;
    else if (width < 0 || height < 0)
        result = E_GENERAL_INVALID_PARAMETER;
    if (!VEXCAM_CHECK(result))
        return result;

    const int64_t size = std::max<int64_t>(pixelBytes(width, height, bits), 1);
    if (reuse.bytes && reuse.size >= size) {
        m_capacity = reuse.size;
        m_buffer = reuse.bytes.release();
    } else {
        uint8_t* buffer = new (std::nothrow) uint8_t[static_cast<std::size_t>(size)];
        if (!buffer) {
            VEXCAM_CHECK(E_INTERN_IMAGE_ALLOC_INTERN);
            return E_INTERN_IMAGE_ALLOC_INTERN;
        }
        m_capacity = size;
        m_buffer = buffer;
    }
    m_pixelOffset = 0;
    m_internalMemory = true;
    m_reserved = 0;
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_format = format;
    m_userData = userData;
    return E_OK;
}

int32_t InternImage::assignImage(void* buffer, int32_t width, int32_t height, int32_t bits, int32_t format,
                                 void* userData, int32_t offset)
{
    if (!m_metaData.isValid())
        return E_INTERN_IMAGE_ASSIGN_INVALID_METADATA;
    if (m_buffer)
        return E_INTERN_IMAGE_ASSIGN_POINTER_INVALID;
    if (!buffer)
        return E_INTERN_IMAGE_ASSIGN_POINTER_INVALID_2;
    m_buffer = static_cast<uint8_t*>(buffer);
    m_pixelOffset = offset;
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_format = format;
    m_userData = userData;
    m_internalMemory = false;
    return E_OK;
}

int32_t InternImage::removeImage()
{
    if (m_internalMemory || !m_buffer) {
        VEXCAM_CHECK(E_INTERN_IMAGE_REMOVE_ERROR);
        return E_INTERN_IMAGE_REMOVE_ERROR;
    }
    m_buffer = nullptr;
    m_internalMemory = true;
    m_metaData.clearMandatory();
    return E_OK;
}

void InternImage::freeImage()
{
    if (m_internalMemory)
        delete[] m_buffer;
    m_buffer = nullptr;
    m_internalMemory = true;
    m_capacity = 0;
    m_lut.clear();
}

InternImageMemory InternImage::takeMemory()
{
    InternImageMemory memory;
    if (!m_internalMemory || !m_buffer)
        return memory;
    memory.bytes.reset(m_buffer);
    memory.size = m_capacity;
    m_buffer = nullptr;
    freeImage();
    return memory;
}

int32_t InternImage::setBlackLines(void* data, int32_t count)
{
    if (m_blackLines)
        return E_INTERN_IMAGE_BLACK_LINES_SET;
    m_blackLines = data;
    m_blackLineCount = count;
    return E_OK;
}

int32_t InternImage::getBlackLines(void** data, int32_t* width, int32_t* count) const
{
    if (!m_blackLines)
        return E_INTERN_IMAGE_BLACK_LINES_NOT_ASSIGNED;
    if (data)
        *data = m_blackLines;
    if (width)
        *width = m_width;
    if (count)
        *count = m_blackLineCount;
    return E_OK;
}

int32_t InternImage::getBitsPerPixel() const
{
    return m_lut.isConfigured() ? m_lut.inputBits() : m_bits;
}

int64_t InternImage::getBufferSize() const
{
    return pixelBytes(m_width, m_height, getBitsPerPixel());
}

