/*
 * Owns a single malloc block and keeps pointer and size in step, so an empty buffer is a null
 * pointer with size 0.
 */
#include "common/utils/cbuffer.h"

#include "common/base/errorcodes.h"

#include <cstdlib>

CBuffer::~CBuffer()
{
    free();
}

int32_t CBuffer::resize(size_t n)
{
    if (n == m_size)
        return E_OK;
    // Freeing first means that a failed malloc leaves the buffer empty, with the old bytes gone.
    free();
    if (n == 0)
        return E_OK;
    m_data = static_cast<uint8_t*>(std::malloc(n));
    if (!m_data)
        return E_CBUFFER_ALLOC_BUFFER;
    m_size = n;
    return E_OK;
}

void CBuffer::free()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}
