#pragma once
// Block placement along one axis for the reduction and binning kernels (internal).
//
// Blocks b = 0, 1, ... start at offset + b x pitch. A block is used only when it reads
// inside the input, inside the cut extent and writes its output cells inside the output;
// any other block is skipped and its output cells keep their values.

#include <algorithm>
#include <cstdint>

namespace blockraster
{

struct Bloecke
{
    int erster = 0;  // first block index used
    int ende = 0;    // one past the last block index used
};

// `lesen`: samples a block reads from its start; `zellen`: output cells a block writes.
// inklusiv: the block start may equal the extent end (the phase functions' loops), which
// then only limits where blocks may start; otherwise a block must end within the extent.
inline Bloecke Raster(std::int64_t offset, std::int64_t pitch, std::int64_t lesen, std::int64_t ausdehnungEnde,
                      bool inklusiv, std::int64_t eingabeLaenge, std::int64_t zellen, std::int64_t ausgabeLaenge)
{
    Bloecke ergebnis;
    if (pitch < 1 || zellen < 1)
        return ergebnis;
    std::int64_t erster = offset >= 0 ? 0 : (-offset + pitch - 1) / pitch;
    std::int64_t letzter = ausgabeLaenge / zellen - 1;  // output bound
    const std::int64_t leseEnde = inklusiv ? eingabeLaenge : std::min(eingabeLaenge, ausdehnungEnde);
    // start + lesen <= leseEnde
    if (leseEnde - lesen - offset < 0)
        return ergebnis;
    letzter = std::min(letzter, (leseEnde - lesen - offset) / pitch);
    if (inklusiv)
    {
        if (ausdehnungEnde - offset < 0)
            return ergebnis;
        letzter = std::min(letzter, (ausdehnungEnde - offset) / pitch);
    }
    if (letzter < erster)
        return ergebnis;
    ergebnis.erster = static_cast<int>(erster);
    ergebnis.ende = static_cast<int>(letzter + 1);
    return ergebnis;
}

// Reduces `ende` in steps of `schritt` until it is at most `grenze`.
inline std::int64_t ReduziereBis(std::int64_t ende, std::int64_t grenze, std::int64_t schritt)
{
    if (ende <= grenze)
        return ende;
    const std::int64_t schritte = (ende - grenze + schritt - 1) / schritt;
    return ende - schritte * schritt;
}

} // namespace blockraster
