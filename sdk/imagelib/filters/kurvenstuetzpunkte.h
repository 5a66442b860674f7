#pragma once
// The three built-in curves that expand 8-bit values to 10, 12 or 14 bits.

#include <cstdint>

// Writes 256 entries (entry i: the expanded value of input i) for the maximum a: 1023 a
// polyline with slopes 1 to 8 and a last step of 4; 4095 floor(i^2 / 16); any
// other value floor(i^2 / 4); entry 255 is the maximum of the curve. 0.
int KopiereKurvenStuetzpunkte(int a, std::uint16_t* ziel);
