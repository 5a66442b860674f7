#pragma once

#include <cstdint>

class C3I1Matrix;

// Three 16-bit planes of one size. The destructor frees nothing; Clear frees planes that
// Create allocated.
class C3I2Matrizen
{
public:
    C3I2Matrizen() = default;
    C3I2Matrizen(const C3I2Matrizen&) = default;
    C3I2Matrizen& operator=(const C3I2Matrizen&) = default;
    virtual ~C3I2Matrizen();

    // Frees the old planes and allocates three of rows x columns samples. When any
    // allocation fails (or the size is negative or too large) the image size becomes
    // 0 x 0 and 1 is returned; planes that were allocated stay until Clear.
    int Create(std::int32_t rows, std::int32_t columns);
    // Attaches three planes without ownership; 0.
    int SetzeDaten(std::int32_t rows, std::int32_t columns, std::uint16_t* plane0, std::uint16_t* plane1,
                   std::uint16_t* plane2);
    // Frees the planes and zeroes both sizes; 1.
    int Clear();

    // The four-neighbour 2x enlargement of each plane into an interleaved 3-byte image
    // (plane 0 first), every value shifted right by r and stored as a byte. An output
    // smaller than twice the planes gets the part of the full result inside it; -1 when it
    // has more than twice the plane rows or columns; 0. Defined with the general image
    // algorithms.
    int BildVerdopplungC3I1(C3I1Matrix& aus, int r) const;

    // Format conversions (defined with the further filters): 0 done; 1 when the sizes differ, a size
    // is below 1, a format is not accepted or a bit-replication shift is negative (nothing
    // written). Shifts are used modulo 32.
    // Planes (their allocated size) shifted right, clipped at 255, into three bytes a pixel in
    // the target's format order (0: first plane first; 1: third plane first).
    int KonvertiereNachC3I1(C3I1Matrix& ziel, int shift) const;
    // The same into four bytes a pixel, alpha byte 255.
    int KonvertiereNachC3I1MitAlfa(C3I1Matrix& ziel, int shift) const;
    // Low byte of tabelle[min(v, hoechsterIndex)]; also 1 without a table or with a negative
    // highest index. Re-entrant: strips may share one table.
    int KonvertiereNachC3I1MitLut(C3I1Matrix& ziel, const std::uint16_t* tabelle, int hoechsterIndex) const;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t planeRows = 0;
    std::int32_t planeColumns = 0;
    std::uint16_t* planes[3] = {nullptr, nullptr, nullptr};
};
