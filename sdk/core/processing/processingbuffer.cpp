/*
 * Gives the post-processing steps typed matrix views onto plain memory. Each view function turns
 * the image size into a byte count, has makeReady provide that many bytes, and only then points
 * the caller's matrix at them; on failure the matrix stays untouched. Growing an owned buffer
 * frees its old block, so views taken before that must not be used afterwards.
 */
#include "processing/processingbuffer.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <new>

namespace {

// Widened before multiplying, so large images do not overflow 32 bits. A side of zero or less
// gives 0 instead of a huge unsigned count.
std::size_t pixelsOf(int32_t w, int32_t h)
{
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
}

} // namespace

ProcessingBufferStorage::~ProcessingBufferStorage()
{
    delete[] m_data;
}

int32_t ProcessingBufferStorage::grow(std::size_t n)
{
    if (m_size >= n)
        return E_OK;
    // Freed before allocating, so old and new block never exist together.
    delete[] m_data;
    m_data = new (std::nothrow) uint8_t[n];
    // Size 0 after a failure makes the next grow try again.
    m_size = m_data ? n : 0;
    if (!m_data) {
        VEXCAM_CHECK(E_PROCESSING_BUFFER_NO_MEMORY);
        return E_PROCESSING_BUFFER_NO_MEMORY;
    }
    return E_OK;
}

void ProcessingBuffer::setExternal(void* data, std::size_t size)
{
    // Without a storage the buffer counts as external; the storage itself belongs to someone else
    // and is not freed.
    m_storage = nullptr;
    m_externalData = data;
    m_externalSize = size;
}

int32_t ProcessingBuffer::makeReady(std::size_t n)
{
    if (m_storage)
        return m_storage->grow(n);
    if (m_externalSize < n) {
        VEXCAM_CHECK(E_PROCESSING_BUFFER_EXTERNAL_BUFFER);
        return E_PROCESSING_BUFFER_EXTERNAL_BUFFER;
    }
    return E_OK;
}

int32_t ProcessingBuffer::viewC3I1(int32_t w, int32_t h, int32_t channelOrder, bool alpha, C3I1Matrix* view)
{
    const int32_t result = makeReady(pixelsOf(w, h) * (alpha ? 4 : 3));
    if (result < 0)
        return result;
    // The development writes three bytes a pixel and then spreads them to four (state 1 -> 2).
    view->SetzeDaten(h, w, static_cast<uint8_t*>(data()), alpha ? 1 : 0);
    view->format = channelOrder;
    return E_OK;
}

int32_t ProcessingBuffer::viewC3I2(int32_t w, int32_t h, C3I2Matrizen* view)
{
    // Counted in samples: a 4 x 2 image has its planes at 0, 8 and 16 and needs 8 * 6 = 48 bytes.
    const std::size_t plane = pixelsOf(w, h);
    const int32_t result = makeReady(plane * 6);
    if (result < 0)
        return result;
    auto* samples = static_cast<uint16_t*>(data());
    view->SetzeDaten(h, w, samples, samples + plane, samples + 2 * plane);
    return E_OK;
}

int32_t ProcessingBuffer::viewI1(int32_t w, int32_t h, I1Matrix* view)
{
    const int32_t result = makeReady(pixelsOf(w, h));
    if (result < 0)
        return result;
    view->rows = h;
    view->columns = w;
    view->pixels = static_cast<uint8_t*>(data());
    return E_OK;
}

int32_t ProcessingBuffer::viewI2(int32_t w, int32_t h, I2Matrix* view)
{
    const int32_t result = makeReady(pixelsOf(w, h) * 2);
    if (result < 0)
        return result;
    view->rows = h;
    view->columns = w;
    view->pixels = static_cast<uint16_t*>(data());
    return E_OK;
}
