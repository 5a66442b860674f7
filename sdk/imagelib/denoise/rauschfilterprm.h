#pragma once
// The noise parameter block of the interpolation facade ("ID_NOISEFILTER_PRM"): forty ints.

#include <cstdint>

struct RauschfilterPrm
{
    std::int32_t andereVersionen1[4] = {};
    // Six (type, length) pairs of the low passes.
    std::int32_t tiefpassParameter[12] = {};
    // Green before the first colour plane (the filter classes hold red first).
    std::int32_t schwelleGruen = 0;
    std::int32_t schwelleRot = 0;
    std::int32_t schwelleBlau = 0;
    std::int32_t iterationenFarbDifferenzen = 0;
    std::int32_t iterationenGruen = 0;
    std::int32_t andereVersionen2[10] = {};
    std::int32_t durchlaeufeGruen = 0;
    std::int32_t durchlaeufeRot = 0;
    std::int32_t durchlaeufeBlau = 0;
    std::int32_t bias = 0;
    std::int32_t lutSchwelle = 0;
    std::int32_t lutShift1 = 0;
    std::int32_t lutShift2 = 0;
    std::int32_t weitere[2] = {};
};
static_assert(sizeof(RauschfilterPrm) == 40 * sizeof(std::int32_t), "the noise block holds forty ints");
