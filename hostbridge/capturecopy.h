#pragma once

// One pass over a developed frame into a frame buffer: 24-bit pixels turn from the SDK's
// red, green, blue into the DIB's blue, green, red; other depths copy unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>

inline void CopyFrameToDib(uint8_t* __restrict target, const uint8_t* __restrict source, size_t bytes, int bits)
{
    if (bits != 24) {
        memcpy(target, source, bytes);
        return;
    }
    for (size_t i = 0; i + 2 < bytes; i += 3) {
        target[i] = source[i + 2];
        target[i + 1] = source[i + 1];
        target[i + 2] = source[i];
    }
}
