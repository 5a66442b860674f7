/*
 * Copies a range between two typed buffers after checking pointers and both ranges, so a refused
 * call leaves the target untouched.
 */
#include "common/utils/copybuffer.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>

namespace {

bool rangeFits(int32_t index, int32_t count, int32_t size)
{
    // The sum is formed in 64 bits: index 1 with the largest int32_t count would overflow in 32
    // bits.
    return index >= 0 && count >= 0 && static_cast<int64_t>(index) + count <= size;
}

} // namespace

template <typename T>
int32_t copyTypedBuffer(T* dst, const T* src, int32_t dstIndex, int32_t srcIndex, int32_t dstSize,
                        int32_t srcSize, int32_t count)
{
    int32_t result = E_OK;
    if (!dst || !src)
        result = E_COPY_TYPED_BUFFER_NULLPOINTER;
    else if (!rangeFits(dstIndex, count, dstSize) || !rangeFits(srcIndex, count, srcSize))
        result = E_COPY_TYPED_BUFFER_INDEX;
    if (!VEXCAM_CHECK(result))
        return result;
    // memmove allows the ranges to overlap, as when shifting elements within one buffer.
    if (count > 0)
        std::memmove(dst + dstIndex, src + srcIndex, static_cast<std::size_t>(count) * sizeof(T));
    return E_OK;
}

// The template body is visible only here, so another element type needs its own line to link.
template int32_t copyTypedBuffer<double>(double*, const double*, int32_t, int32_t, int32_t, int32_t, int32_t);
template int32_t copyTypedBuffer<int32_t>(int32_t*, const int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
