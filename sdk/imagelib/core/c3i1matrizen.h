#pragma once

#include <cstdint>

class C3I2Matrizen;

// Three 8-bit planes of one size; frees nothing.
class C3I1Matrizen
{
public:
    virtual ~C3I1Matrizen() = default;

    // Bit replication per plane into the target's planes (their allocated size), low 16 bits
    // (defined with the further filters); 0, or 1 on a size mismatch, a size below 1 or a
    // negative shift.
    int KonvertiereNachC3I2Matrizen(C3I2Matrizen& ziel, int shift) const;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};
};
