/*
 * Carries the settings into SetzeParameter and back out of HoleParameter; each filter class reads
 * the fields it uses.
 */
#pragma once
// The sharpening parameter block of the interpolation facade ("ID_SCHAERFEFILTER_PRM"),
// fourteen ints with the facade's defaults.

#include <cstdint>

struct SchaerfeParameter
{
    std::int32_t FilterLen = 1;
    // Gains are a numerator over a power of two: 1 with shift 1 is one half.
    std::int32_t Verstaerkung_Zaehler = 1;
    std::int32_t Verstaerkung_Shift = 1;
    std::int32_t Entsaettigung_Zaehler = 1;
    std::int32_t Entsaettigung_Shift = 1;
    std::int32_t FilterLenGruen = 0;
    std::int32_t FilterLenRotBlau = 0;
    std::int32_t FilterTyp = 1;
    std::int32_t FilterTypGruen = 1;
    std::int32_t FilterTypRotBlau = 1;
    std::int32_t LutDaempfungSwl = 256;
    std::int32_t WurzelSchwelle = 256;
    std::int32_t LutWurzelShift = 6;
    std::int32_t LutWurzelInversShift = 6;
};
// Only the size is checked; reordered fields would still compile.
static_assert(sizeof(SchaerfeParameter) == 14 * sizeof(std::int32_t), "the sharpening block holds fourteen ints");
