#pragma once

#include <cstdint>

// The camera's square-root compression: 8-bit codes back to 10, 12 or 14 significant bits, and the
// plain widening of 8-bit pixels to 12 bits. Both work in place, from the last pixel to the first.
class UUsbSqrtDecoder
{
public:
    // The 256-entry table for 14, 12 or 10 significant bits, else null.
    static const uint16_t* table(int32_t significantBits);
    // Decodes count codes at buffer into 16-bit little-endian values at the same place; capacity is
    // the buffer's size in bytes.
    static int32_t decode(uint8_t* buffer, uint64_t count, uint64_t capacity, int32_t significantBits);
    // Every byte b becomes (b << 4) | (b >> 4) as a 16-bit value.
    static void widen8To12(uint8_t* buffer, uint64_t count);
};
