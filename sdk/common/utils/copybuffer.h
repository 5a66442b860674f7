#pragma once

#include <cstdint>

// Copies count elements from src[srcIndex] to dst[dstIndex]: -10501 for a null buffer, -10502
// when either range leaves its buffer (sizes in elements); failures are logged. For double and
// int32_t.
template <typename T>
int32_t copyTypedBuffer(T* dst, const T* src, int32_t dstIndex, int32_t srcIndex, int32_t dstSize,
                        int32_t srcSize, int32_t count);
