#pragma once
// The colour step's table indices (as FarbschrittIndizes gives them) in 16-bit lanes with pair
// products, for blocks whose samples keep the green, both differences and the colours within
// 16 bits, as camera data of up to 14 bits do: twice the pixels a vector of the 32-bit lanes
// holds, and one multiply for two products.

#include "development/farbschrittindizes.h"

#include <cstddef>
#include <cstdint>

// Whether the pair form may run this step: the instruction set has lanes, every coefficient
// fits a signed 16-bit half and each matrix row's absolute sum times 32767 fits 32 bits.
bool FarbschrittPaareMoeglich(const FarbschrittQuelle& q);

// The indices of the whole vectors of pixels from von (of anzahl) into r, g and b; returns the
// pixels it took: none where a sample of them leaves the bounds, which leaves them to the
// 32-bit lanes. Only with FarbschrittPaareMoeglich.
std::size_t FarbschrittPaare(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                             std::int32_t* g, std::int32_t* b);

// The pair forms of one instruction set (for the vector sources).
struct FarbschrittPaarKerne
{
    std::size_t (*indizes)(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                           std::int32_t* g, std::int32_t* b);
    std::size_t (*uyvy)(const std::int32_t y[9], const std::uint32_t* erste, const std::uint32_t* dritte,
                        std::size_t von, std::size_t anzahl, std::uint8_t* o);
};

// Whether every lane held its true value, from the largest green, desaturation amount and
// difference and the smallest difference of the pixels taken (for the vector sources).
bool FarbschrittPaareImBereich(const FarbschrittQuelle& q, std::int64_t gruenMax, std::int64_t zugMax,
                               std::int64_t differenzMin, std::int64_t differenzMax);

// UYVY's bytes (as FarbschrittUyvy writes them) from the table's byte values, erste holding the
// first and the second (first | second << 16), dritte the third, for the whole groups of two
// vectors' pixels from pixel number von of the loop; returns the pixels taken. Only with
// UyvyInSpuren.
std::size_t FarbschrittUyvyPaare(const std::int32_t y[9], const std::uint32_t* erste, const std::uint32_t* dritte,
                                 std::size_t von, std::size_t anzahl, std::uint8_t* o);
