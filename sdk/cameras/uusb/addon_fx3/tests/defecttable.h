#pragma once

#include "core/cblemishpixel2.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The bytes of a defect list's 16-bit table, as a camera stores it.
inline std::vector<uint8_t> defectTableBytes(CBlemishPixel2& list)
{
    const int n = -list.SchreibeBinaer(0, nullptr);
    std::vector<uint16_t> words(size_t(n), 0);
    list.SchreibeBinaer(n, words.data());
    std::vector<uint8_t> bytes(words.size() * 2);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}
