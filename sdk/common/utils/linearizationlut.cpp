#include "common/utils/linearizationlut.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <new>

LinearizationLut::~LinearizationLut()
{
    clear();
}

void LinearizationLut::clear()
{
    if (m_memoryMode == OwnedCopy)
        delete[] static_cast<const uint8_t*>(m_table);
    m_table = nullptr;
    m_entries = 0;
    m_inputBits = 0;
    m_outputBits = 0;
    m_memoryMode = CallerOwned;
}

int32_t LinearizationLut::configure(const void* table, int32_t entries, int32_t inputBits, int32_t outputBits,
                                    int32_t mode)
{
    clear();
    if (outputBits > 16 || inputBits > 16 || entries > 256 || outputBits < 0 || inputBits < 0 || entries < 0
        || (!table && entries > 0)) {
        VEXCAM_CHECK(E_LINEARIZATION_LUT_INVALID_PARAMETER);
        return E_LINEARIZATION_LUT_INVALID_PARAMETER;
    }
    if (mode == OwnedCopy) {
        const std::size_t bytes = static_cast<std::size_t>(entries) * (outputBits > 8 ? 2 : 1);
        uint8_t* copy = new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1];
        if (!copy) {
            VEXCAM_CHECK(E_LINEARIZATION_LUT_ALLOC_LUT);
            return E_LINEARIZATION_LUT_ALLOC_LUT;
        }
        if (bytes > 0)
            std::memcpy(copy, table, bytes);
        m_table = copy;
    } else if (mode == CallerOwned) {
        m_table = table;
    } else {
        VEXCAM_CHECK(E_LINEARIZATION_LUT_MEMORY_MODE);
        return E_LINEARIZATION_LUT_MEMORY_MODE;
    }
    m_entries = entries;
    m_inputBits = inputBits;
    m_outputBits = outputBits;
    m_memoryMode = mode;
    return E_OK;
}

int32_t LinearizationLut::copyFrom(const LinearizationLut& other, int32_t mode)
{
    if (&other == this)
        return E_OK;
    return configure(other.m_table, other.m_entries, other.m_inputBits, other.m_outputBits, mode);
}

bool LinearizationLut::matches(int32_t entries, int32_t inputBits, int32_t outputBits) const
{
    return m_entries == entries && m_inputBits == inputBits && m_outputBits == outputBits;
}
