#pragma once
// Three 16-bit planes into interleaved 8-bit pixels, v >> shift held at 255, in vector lanes:
// the shift forms of the planes' 8-bit conversion, which every frame of a set ending in it
// passes.

#include <cstdint>

// Writes the pixels of the whole groups of 16 from the start of n, the bytes of erste, zweite
// and dritte at positions 0, 1 and 2 of each pixel (alfa: four bytes a pixel, the fourth 255),
// and returns how many it wrote; the caller's scalar loop does the rest. Nothing is written
// past pixel n. None under the scalar instruction-set choice.
std::int64_t EbenenNachBytesSpuren(const std::uint16_t* erste, const std::uint16_t* zweite,
                                   const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift,
                                   bool alfa);
