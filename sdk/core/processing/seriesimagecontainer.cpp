/*
 * Collects borrowed raw images in a flat array of slots and hands them back through
 * InternImageCore::destroy. init has to make room before store can succeed, and the array is kept
 * between series unless a larger one is needed.
 */
#include "processing/seriesimagecontainer.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "main/internimagecore.h"

#include <new>

SeriesImageContainer::~SeriesImageContainer()
{
    clear();
    delete[] m_slots;
}

int32_t SeriesImageContainer::init(Camera* camera, uint32_t columns, uint32_t rows)
{
    int32_t result = clear();
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits, but here it exceeds
    // UINT32_MAX and is refused.
    const uint64_t needed = static_cast<uint64_t>(columns) * rows;
    if (m_capacity < needed) {
        delete[] m_slots;
        m_slots = needed <= UINT32_MAX ? new (std::nothrow) InternImage*[needed]() : nullptr;
        if (!m_slots) {
            // Zero capacity keeps store and clear away from the null array.
            m_capacity = 0;
            result = E_SERIES_IMAGE_CONT_ALLOC;
        } else {
            m_capacity = static_cast<uint32_t>(needed);
        }
    }
    m_camera = camera;
    m_columns = columns;
    m_rows = rows;
    return result;
}

int32_t SeriesImageContainer::store(InternImage* image, uint32_t index)
{
    if (index >= m_capacity)
        return E_SERIES_IMAGE_CONT_INVALID_INDEX;
    if (m_slots[index])
        return E_SERIES_IMAGE_CONT_INDEX_NOT_FREE;
    m_slots[index] = image;
    return E_OK;
}

InternImage* SeriesImageContainer::get(uint32_t index) const
{
    return m_slots && index < m_capacity ? m_slots[index] : nullptr;
}

int32_t SeriesImageContainer::clear()
{
    int32_t firstFailure = E_OK;
    int32_t last = E_OK;
    for (uint32_t i = 0; i < m_capacity; ++i) {
        if (!m_slots[i])
            continue;
        m_slots[i]->setProcessed(true);
        last = InternImageCore::destroy(m_slots[i]);
        // Later images are still handed back after a failure.
        if (last < 0 && firstFailure == E_OK)
            firstFailure = last;
        m_slots[i] = nullptr;
    }
    return firstFailure < 0 ? firstFailure : last;
}
