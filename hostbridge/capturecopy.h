#pragma once

// One pass over a developed frame into a frame buffer: 24-bit pixels turn from the SDK's
// red, green, blue into the DIB's blue, green, red; other depths copy unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace capturecopy {

inline void swapScalar(uint8_t* __restrict target, const uint8_t* __restrict source, size_t from, size_t bytes)
{
    for (size_t i = from; i + 2 < bytes; i += 3) {
        target[i] = source[i + 2];
        target[i + 1] = source[i + 1];
        target[i + 2] = source[i];
    }
}

// Five pixels per 16-byte shuffle; the 16th byte is rewritten by the next step.
__attribute__((target("ssse3"))) inline size_t swapShuffled(uint8_t* __restrict target,
                                                            const uint8_t* __restrict source, size_t bytes)
{
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    const Bytes order = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15};
    size_t i = 0;
    for (; i + 16 <= bytes; i += 15) {
        Bytes chunk;
        memcpy(&chunk, source + i, 16);
        chunk = __builtin_shuffle(chunk, order);
        memcpy(target + i, &chunk, 16);
    }
    return i;
}

} // namespace capturecopy

inline void CopyFrameToDib(uint8_t* __restrict target, const uint8_t* __restrict source, size_t bytes, int bits)
{
    if (bits != 24) {
        memcpy(target, source, bytes);
        return;
    }
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    const size_t done = shuffle ? capturecopy::swapShuffled(target, source, bytes) : 0;
    capturecopy::swapScalar(target, source, done, bytes);
}
