#pragma once
// Byte-order helpers for data that crosses to or from a machine of the other byte order.

#include <cstdint>

// Swaps the two bytes of each of n consecutive 16-bit values in place; 1.
int VertauscheBytes16(std::int32_t n, void* bytes);
// Reverses the byte order of one 4-byte value in place; 0.
int VertauscheBytes32(void* bytes);
// Reverses the byte order of one 8-byte value in place; 0.
int VertauscheBytes64(void* bytes);
